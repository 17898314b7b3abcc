// Reading PDF files back with poppler's tools: a page rendered to a PNG of
// a chosen size, the text a reader finds, the boxes of its words, the
// document's facts and its bookmarks.
#pragma once
#include <string>
#include <vector>

#include "tests/svg_ws/picture_compare.h"

namespace gemkit_test {

// The file's structure checked by qpdf (cross-reference offsets, object
// and stream syntax, every stream decoded), which poppler would silently
// repair; false with qpdf's findings.
bool pdf_structure_sound(const std::string& pdf, std::string& error);

// The first page drawn at `width` x `height` pixels into `png`, after the
// structure check; false with the tool's message, or when poppler complained
// while drawing it.
bool render_pdf(const std::string& pdf, int width, int height, const std::string& png, std::string& error,
                bool antialias = true);
// The text of the whole document in the order it was drawn (pdftotext
// -raw), "" when it cannot be read.
std::string pdf_text(const std::string& pdf);
// The words' boxes on the first page, in pixels of a rendering at
// `width` x `height`.
bool pdf_word_boxes(const std::string& pdf, int width, int height, std::vector<Box>& boxes, std::string& error);
// A fact pdfinfo prints ("Pages", "Page size"), "" when it has none.
std::string pdf_info(const std::string& pdf, const std::string& key);
// The bookmarks, one line each: the depth as that many spaces, the title,
// " -> page N".
std::vector<std::string> pdf_bookmarks(const std::string& pdf);

}  // namespace gemkit_test

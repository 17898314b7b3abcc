// poppler's command-line tools, run as programs.
#include "tests/pdf_ws/pdf_read.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdlib>

#include "tests/support/test_files.h"

namespace gemkit_test {

namespace {

// The text of an XML attribute, "" when it is missing.
std::string attribute(xmlNode* node, const char* name) {
  // xmlGetProp hands back a copy the caller owns, so its text goes into a std::string before the
  // copy is released.
  xmlChar* v = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  std::string out = v ? reinterpret_cast<const char*>(v) : "";
  xmlFree(v);
  return out;
}

// Joins the text of the node and all its descendants, so a title split by inline markup still
// comes back whole.
std::string content(xmlNode* node) {
  xmlChar* v = xmlNodeGetContent(node);
  std::string out = v ? reinterpret_cast<const char*>(v) : "";
  xmlFree(v);
  return out;
}

// The type is tested first because libxml2 also names its text and comment nodes; the comparison
// is case-sensitive.
bool named(xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// Walks siblings in document order and goes one deeper for each nested outline, so an item's line
// precedes those of an outline following it: item A (page 1), then an outline holding B (page 2),
// gives "A -> page 1" and " B -> page 2".
void outline_items(xmlNode* outline, int depth, std::vector<std::string>& out) {
  for (xmlNode* n = outline->children; n; n = n->next) {
    if (named(n, "item")) out.push_back(std::string(depth, ' ') + content(n) + " -> page " + attribute(n, "page"));
    if (named(n, "outline")) outline_items(n, depth + 1, out);
  }
}

}  // namespace

bool pdf_structure_sound(const std::string& pdf, std::string& error) {
  // 0: no findings; 2: errors; 3: warnings only (a file poppler reads but
  // another reader may not).
  const RunResult r = run_program("/usr/bin/qpdf", {"--check", pdf});
  // Warnings alone (3) fail the file as well, since any status but 0 is refused.
  if (r.status != 0) {
    error = "qpdf --check " + pdf + " (status " + std::to_string(r.status) + "): " + r.out + r.err;
    return false;
  }
  return true;
}

bool render_pdf(const std::string& pdf, int width, int height, const std::string& png, std::string& error,
                bool antialias) {
  if (!pdf_structure_sound(pdf, error)) return false;
  std::string stem = png;
  // pdftoppm adds ".png" to the name it is given, so "page.png" is passed as "page"; left whole,
  // it would come out as "page.png.png".
  if (stem.size() > 4 && stem.substr(stem.size() - 4) == ".png") stem.resize(stem.size() - 4);
  // Giving both scales fixes the exact pixel size, stretching the page if its proportions differ;
  // -singlefile keeps a page number out of the file name.
  std::vector<std::string> args = {"-png", "-singlefile", "-f", "1", "-l", "1", "-scale-to-x", std::to_string(width),
                                   "-scale-to-y", std::to_string(height)};
  if (!antialias) args.insert(args.end(), {"-aa", "no", "-aaVector", "no"});
  args.insert(args.end(), {pdf, stem});
  const RunResult r = run_program("/usr/bin/pdftoppm", args);
  // Anything on stderr counts as failure, because poppler can complain about a page and still exit
  // with 0.
  if (r.status != 0 || !r.err.empty()) {
    error = "pdftoppm " + pdf + ": " + r.err;
    return false;
  }
  return true;
}

std::string pdf_text(const std::string& pdf) {
  const RunResult r = run_program("/usr/bin/pdftotext", {"-raw", "-enc", "UTF-8", pdf, "-"});
  return r.status == 0 ? r.out : "";
}

// Boxes are appended to what the vector already holds, in document order, so callers can match
// them to words by index.
bool pdf_word_boxes(const std::string& pdf, int width, int height, std::vector<Box>& boxes, std::string& error) {
  const RunResult r = run_program("/usr/bin/pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
  if (r.status != 0) {
    error = "pdftotext -bbox " + pdf + ": " + r.err;
    return false;
  }
  xmlDoc* doc = xmlReadMemory(r.out.data(), static_cast<int>(r.out.size()), "bbox.html", nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_RECOVER);
  if (!doc) {
    error = "pdftotext -bbox gave no readable page";
    return false;
  }
  double page_w = 0, page_h = 0;
  std::vector<xmlNode*> stack = {xmlDocGetRootElement(doc)};
  while (!stack.empty()) {
    xmlNode* n = stack.back();
    stack.pop_back();
    if (!n) continue;
    // Only the first page element with a width sets the scale.
    if (named(n, "page") && page_w == 0) {
      page_w = std::atof(attribute(n, "width").c_str());
      page_h = std::atof(attribute(n, "height").c_str());
    }
    if (named(n, "word") && page_w > 0) {
      // Page units become pixels: a 600-unit page at 1200 pixels gives sx = 2, so xMin 50 lands at
      // 100.
      const double sx = width / page_w, sy = height / page_h;
      boxes.push_back({std::atof(attribute(n, "xMin").c_str()) * sx, std::atof(attribute(n, "yMin").c_str()) * sy,
                       std::atof(attribute(n, "xMax").c_str()) * sx, std::atof(attribute(n, "yMax").c_str()) * sy});
    }
    // Pushed last to first, so the stack pops children in document order and a page's size is
    // known before its words.
    for (xmlNode* c = n->last; c; c = c->prev) stack.push_back(c);
  }
  xmlFreeDoc(doc);
  return true;
}

std::string pdf_info(const std::string& pdf, const std::string& key) {
  const RunResult r = run_program("/usr/bin/pdfinfo", {pdf});
  if (r.status != 0) return "";
  size_t at = 0;
  while (at < r.out.size()) {
    const size_t end = r.out.find('\n', at);
    const std::string line = r.out.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // The colon makes the key match whole: "Page" does not pick up the "Pages:" line.
    if (line.rfind(key + ":", 0) == 0) {
      size_t v = key.size() + 1;
      while (v < line.size() && line[v] == ' ') ++v;
      return line.substr(v);
    }
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return "";
}

std::vector<std::string> pdf_bookmarks(const std::string& pdf) {
  std::vector<std::string> out;
  const RunResult r = run_program("/usr/bin/pdftohtml", {"-xml", "-stdout", "-i", "-q", pdf});
  if (r.status != 0) return out;
  xmlDoc* doc = xmlReadMemory(r.out.data(), static_cast<int>(r.out.size()), "outline.xml", nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_RECOVER);
  if (!doc) return out;
  // Only outlines directly under the root start at depth 0; outline_items reaches the nested ones.
  for (xmlNode* n = xmlDocGetRootElement(doc)->children; n; n = n->next)
    if (named(n, "outline")) outline_items(n, 0, out);
  xmlFreeDoc(doc);
  return out;
}

}  // namespace gemkit_test

// The IMG files that a picture's bit images (escape 23, v_bit_image) name:
// where they are looked for, and which of them could not be drawn. Every
// workstation that draws bit images (the raster VDI, SVG, ...) finds them
// through bit_image_placement (bitimage.h), which records here each file it
// could not find or read, so that a program tells its user about a missing
// image once, whatever it draws into.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gemrt {

// The folders searched for an image, in order; "." is the current folder.
// An image named with DOS folders or a drive is looked for by its last
// part, with its case ignored (an exact match wins).
void vdi_set_image_folders(const std::vector<std::string>& folders);
const std::vector<std::string>& vdi_image_folders();
// The folder of the metafile being played, then the current folder.
void vdi_set_image_folder(const char* host_folder);

// A bit image that was not drawn: the name the picture gives, the folders
// looked in, and when a file was found, where and what was wrong with it.
struct ImageProblem {
  std::string name;                  // as the picture names it (C:\PICS\DUCK.IMG)
  std::string file;                  // the name looked for (DUCK.IMG)
  std::vector<std::string> folders;  // where it was looked for, in order
  std::string found;                 // the file found, "" when none was
  std::string why;                   // what was wrong with the file found
};

// The problems since the last clear, each file once, in the order met.
const std::vector<ImageProblem>& vdi_image_problems();
void vdi_clear_image_problems();
// One line for a user: "bit image DUCK.IMG not found (looked for DUCK.IMG in
// pics, the current folder)" or "bit image DUCK.IMG: pics/DUCK.IMG is no GEM
// IMG file ...". With `picture_folder`, that folder is named "the picture's
// folder" and a file found there by its name alone, so that the text is the
// same wherever the picture lies.
std::string image_problem_text(const ImageProblem& problem, const std::string& picture_folder = "");

// The image file `name` names, looked up in the folders: its path and bytes,
// or false with the problem recorded.
bool find_image_file(const std::string& name, std::string& path, std::vector<uint8_t>& data);
// Records that the file found for `name` at `path` could not be used.
void record_image_problem(const std::string& name, const std::string& path, const std::string& why);

}  // namespace gemrt

// Playing a metafile through the VDI onto the screen of the running runtime.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "cli/mfplay/picture.h"
#include "format/file_formats.h"

class OutputFile;

namespace mfplay {

struct PlayOptions {
  // Draw exactly what the compiled C procedure of the picture draws (the
  // procedure mf2src writes): records over the reader's capacity left out;
  // with its sizes scaled to the picture, from the first record to the end
  // mark in the viewer's frame; with them as recorded, the first record
  // dropped, reading on past end marks, the procedure head's own mapping.
  bool like_generated = false;
  // The procedure's sizes as recorded (mf2src --sizes recorded) rather than
  // scaled to the picture.
  bool recorded_sizes = false;
  // Map the picture onto the whole canvas, with neither x_saspect nor the
  // centring: the frame of mf2src --frame whole.
  bool whole_area = false;
};

struct PlayCounts {
  int played = 0;   // records handed to the VDI
  int skipped = 0;  // records left out (unknown, damaged or over capacity)
};

// Opens a virtual workstation on the screen, clears it, plays the picture
// and closes the workstation. False with a message when no workstation
// could be opened or the picture could not be read.
bool play_picture(Picture& picture, const PlayOptions& options, PlayCounts& counts,
                  std::string& error);

// Plays the picture into an SVG or PDF workstation (`format` Svg or Pdf of
// the table of file formats) whose page is a canvas
// of width x height pixels, writing the file into `output` (which the
// caller commits). False with a message when the picture could not be read
// or the file could not be written.
bool play_picture_to_file(Picture& picture, const PlayOptions& options, FileFormat format, int width, int height,
                          OutputFile& output, PlayCounts& counts, std::string& error);
// The same with what the workstation draws into chosen by `direct`, called
// with its handle before anything is drawn (a place on a page of the
// program's own PDF document: pdf_set_placement).
bool play_picture_to_device(Picture& picture, const PlayOptions& options, FileFormat format, int width, int height,
                            const std::function<void(WORD handle)>& direct, PlayCounts& counts, std::string& error);

// open_picture_bytes and play_picture in one (the fuzz target's entry).
bool play_bytes(const uint8_t* data, size_t size, const PlayOptions& options, PlayCounts& counts,
                std::string& error);

// The two ways of playing, each on an open workstation whose open result
// is `out` (57 words), reading the records from the picture's first; false
// when the input could not be read.
bool play_fitted(Picture& picture, WORD handle, WORD out[57], bool whole_area,
                 PlayCounts& counts);
bool play_like_generated(Picture& picture, WORD handle, WORD out[57], const PlayOptions& options,
                         PlayCounts& counts);
// The way the options ask for (like_generated or fitted).
bool play_records(Picture& picture, WORD handle, WORD out[57], const PlayOptions& options, PlayCounts& counts);

}  // namespace mfplay

// The widths of an outline face at a size, kept between runs: the widest
// advance and the widest glyph of its printable characters, which the text
// calls report. Measuring them renders every printable glyph of the size,
// many times what a picture's text draws, and a picture's text comes in a
// handful of sizes that the next picture asks for again.
//
// Each width is kept with the state (time, size and inode) of the face's
// file and is taken only while the file is as it was and the record was
// made under the same settings (the renderer's version and properties). A
// record that is damaged or of another version is passed over and written
// anew (cache_record.h).
#pragma once
#include <map>
#include <string>
#include <utility>

namespace gemrt {

struct FaceWidths {
  int cell_width = 0;  // the widest advance
  int char_width = 0;  // the widest glyph
  bool operator==(const FaceWidths&) const = default;
};

class FaceWidthRecord {
 public:
  FaceWidthRecord(std::string path, std::string settings) : path_(std::move(path)), settings_(std::move(settings)) {}

  // The widths of the face in `face_file` at `pixels_per_em` when the record
  // (read at the first call) or an add() of this run holds them.
  bool find(const std::string& face_file, int pixels_per_em, FaceWidths& widths);
  void add(const std::string& face_file, int pixels_per_em, const FaceWidths& widths);

  // Writes the record when this run added widths: this run's and those of
  // the record as it now is (another run may have added some) whose files
  // are unchanged, as many as a record holds.
  void save();

 private:
  using Key = std::pair<std::string, int>;  // the face's file, pixels per em
  struct Entry {
    std::string state;  // of the face's file when measured
    FaceWidths widths;
  };
  std::map<Key, Entry> read() const;
  const std::string& state_of(const std::string& face_file);

  std::string path_, settings_;
  bool loaded_ = false;
  std::map<Key, Entry> entries_;          // taken from the record
  std::map<Key, Entry> added_;            // measured in this run
  std::map<std::string, std::string> states_;  // of the face files, looked at once
};

}  // namespace gemrt

// A report taken apart as it is read, a piece at a time: each element of
// its files list on its own, and the document around them. At archive
// scale a report is hundreds of megabytes, which neither fit a parsed
// document in memory nor parse in the time of a re-run on one core; taken
// apart, its entries are parsed and checked on every core, a batch at a
// time. The bytes are outside input: the split only follows JSON's
// brackets and strings, and every piece is then parsed as JSON, so that
// what the split lets through is what a parse of the whole would.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace mfbatch {

class ReportSplit {
 public:
  // `entry(text)` for each element of the top-level "files" list, in order.
  explicit ReportSplit(std::function<void(std::string&&)> entry) : entry_(std::move(entry)) {}

  void feed(const char* data, size_t size);
  // The document with its files list empty; false when the bytes broke
  // the list's own structure (an element missing between commas, the list
  // given twice, the end of the bytes within it).
  bool finish(std::string& rest);

 private:
  void outside(char c);
  size_t in_list(const char* data, size_t size, size_t i);
  void end_element();
  std::function<void(std::string&&)> entry_;
  std::string rest_, element_, key_;
  int depth_ = 0;
  bool in_string_ = false, escape_ = false;
  bool key_string_ = false;  // the string being read is a key of the top level
  bool after_colon_ = false, files_key_ = false;
  bool in_files_ = false, files_seen_ = false, broken_ = false;
  bool in_element_ = false, want_element_ = false, element_done_ = false;
};

}  // namespace mfbatch

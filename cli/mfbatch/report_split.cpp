// Splitting a report at the elements of its files list.
#include "cli/mfbatch/report_split.h"

namespace mfbatch {
namespace {

bool space(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

}  // namespace

void ReportSplit::feed(const char* data, size_t size) {
  for (size_t i = 0; i < size;) {
    if (in_files_)
      i = in_list(data, size, i);
    else
      outside(data[i++]);
  }
}

// The document around the list: kept whole, its top-level keys followed so
// that the list is known by its key.
void ReportSplit::outside(char c) {
  rest_ += c;
  if (in_string_) {
    if (escape_) {
      escape_ = false;
    } else if (c == '\\') {
      escape_ = true;
      // A key written with an escape is not known by its name here (the
      // rest's parse finds a files list written so).
      if (key_string_) key_ += c;
    } else if (c == '"') {
      in_string_ = false;
    } else if (key_string_ && key_.size() < 8) {
      key_ += c;
    }
    if (key_string_) key_string_ = in_string_;
    return;
  }
  if (space(c)) return;
  if (c == '\0') broken_ = true;  // as in the list
  const bool value_start = depth_ == 1 && after_colon_;
  after_colon_ = false;
  if (c == '"') {
    in_string_ = true;
    key_string_ = depth_ == 1 && !value_start;
    if (key_string_) key_.clear();
  } else if (c == ':' && depth_ == 1) {
    after_colon_ = true;
    files_key_ = key_ == "files";
  } else if (c == '[' && value_start && files_key_) {
    if (files_seen_) broken_ = true;
    files_seen_ = in_files_ = true;
    want_element_ = in_element_ = element_done_ = false;
    ++depth_;
  } else if (c == '{' || c == '[') {
    ++depth_;
  } else if (c == '}' || c == ']') {
    --depth_;
  }
}

// Inside the list: each element's bytes gathered, ended by the comma or
// the bracket after it; where the list ends, or the bytes do.
size_t ReportSplit::in_list(const char* data, size_t size, size_t i) {
  size_t from = i;  // the element's bytes in this piece begin here
  while (i < size) {
    const char c = data[i];
    if (in_string_) {
      ++i;
      if (escape_) {
        escape_ = false;
      } else if (c == '\\') {
        escape_ = true;
      } else if (c == '"') {
        in_string_ = false;
      } else {
        while (i < size && data[i] != '"' && data[i] != '\\') ++i;
      }
      continue;
    }
    // A parse of one element ends at a NUL as at the end of its bytes;
    // in the whole document a NUL is an error.
    if (c == '\0') broken_ = true;
    if (depth_ == 2) {
      if (space(c)) {
        ++i;
        continue;
      }
      if (c == ',' || c == ']' || c == '}') {
        if (!in_element_ && (c == ',' || want_element_)) broken_ = true;
        if (in_element_) element_.append(data + from, i - from);
        end_element();
        ++i;
        if (c == ',') {
          want_element_ = true;
          continue;
        }
        if (c == '}') broken_ = true;
        in_files_ = false;
        --depth_;
        rest_ += ']';
        return i;
      }
      // Two values with nothing between them are one element, which its
      // parse then refuses.
      if (!in_element_) {
        in_element_ = true;
        want_element_ = false;
        from = i;
      }
    }
    if (c == '"')
      in_string_ = true;
    else if (c == '{' || c == '[')
      ++depth_;
    else if (c == '}' || c == ']')
      --depth_;
    ++i;
  }
  if (in_element_) element_.append(data + from, size - from);
  return i;
}

void ReportSplit::end_element() {
  if (!in_element_) return;
  entry_(std::move(element_));
  element_.clear();
  in_element_ = false;
}

bool ReportSplit::finish(std::string& rest) {
  if (in_files_) broken_ = true;
  rest = std::move(rest_);
  rest_.clear();
  return !broken_;
}

}  // namespace mfbatch

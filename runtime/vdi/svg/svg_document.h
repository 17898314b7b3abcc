// The SVG file of an SVG workstation, written as a stream: the file is
// created with the first thing drawn (so that the file-name and page-size
// escapes right after the open still count), elements go out through a
// buffer of fixed size, and runs of elements that share their attributes go
// into one group. What the document keeps besides the buffer is the set of
// definitions (patterns, clip rectangles) already written, so that each goes
// out once, where it is first used.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "runtime/vdi/device_file.h"

class OutputFile;

namespace gemrt {

// Numbers as the SVG writes them: integers plainly, other values with at
// most two decimals, trailing zeros dropped ("12", "-0.5", "3.25").
void svg_number(std::string& out, double v);
// A scale factor, which two decimals would put a pixel off across a page:
// six decimals, trailing zeros dropped ("0.714286").
void svg_fine_number(std::string& out, double v);

class SvgDocument {
 public:
  // `name` is the host or DOS path the file is created under.
  explicit SvgDocument(std::string name) : file_(std::move(name)) {}
  SvgDocument(const SvgDocument&) = delete;
  SvgDocument& operator=(const SvgDocument&) = delete;
  ~SvgDocument();

  // Before the first element: the file name and the page (viewBox in device
  // units; the physical size in tenths of a millimetre, 0 when unknown). A
  // name goes through the DOS services (their path mapping); an output file
  // of the host program takes the bytes instead, and the program commits it.
  void set_name(std::string name);
  void set_output(OutputFile* file);
  void set_device(int units_w, int units_h) { units_w_ = units_w, units_h_ = units_h; }
  void set_page_size(int tenths_w, int tenths_h) { page_w_ = tenths_w, page_h_ = tenths_h; }
  bool started() const { return started_; }
  const std::string& name() const { return file_.name(); }

  // Puts the next element into a group with these attributes (text such as
  // ` fill="#000000" stroke="none"`), closing the group before when it has
  // other attributes. Empty attributes put the element outside any group.
  void group(const std::string& attributes);
  // The text of one element, appended whole (`group` first).
  std::string& element() { start(); return file_.bytes; }
  // Ends an element: writes the buffer out when it is full.
  void done();

  // The id of a definition (`prefix` and a number); `write` is called with
  // the buffer and the id the first time a key is used, to write the
  // definition's element (without <defs>). Call it before `group`.
  template <typename Write>
  std::string define(const std::string& key, const char* prefix, Write write) {
    auto it = definitions_.find(key);
    if (it != definitions_.end()) return it->second;
    std::string id = prefix + std::to_string(definitions_.size() + 1);
    definitions_.emplace(key, id);
    // At the top level: a definition's content inherits the properties of
    // the groups around it, not of the element that uses it.
    group("");
    file_.bytes += "<defs>";
    write(file_.bytes, id);
    file_.bytes += "</defs>\n";
    return id;
  }

  // Closes the groups and the document and the file. False with a message
  // naming the file when any write failed; the partial file is then removed
  // (an output file is left to its program, which commits or discards it).
  bool close(std::string& error);

 private:
  void start();
  void flush();

  DeviceFile file_;      // its bytes gather in file_.bytes
  int units_w_ = 1, units_h_ = 1, page_w_ = 0, page_h_ = 0;
  bool started_ = false, closed_ = false, in_group_ = false;
  std::string group_;    // the attributes of the open group
  std::map<std::string, std::string> definitions_;
};

}  // namespace gemrt

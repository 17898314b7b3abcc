// Where a file device's bytes go (the SVG and the PDF): a file created
// through the DOS services under its name, or an output file of the host
// program, which takes them instead and commits it. The bytes gather in
// `bytes` and go out in pieces; the first failure is kept for the message.
#pragma once
#include <string>

class OutputFile;

namespace gemrt {

class DeviceFile {
 public:
  explicit DeviceFile(std::string name) : name_(std::move(name)) {}

  void set_name(std::string name) { name_ = std::move(name); }
  // The host program's output file, whose name the messages then show.
  void set_output(OutputFile* file);
  bool has_output() const { return output_ != nullptr; }
  const std::string& name() const { return name_; }

  // Creates the DOS file, unless an output file takes the bytes.
  void create();
  // Sends what `bytes` holds on, and empties it.
  void flush();
  // A failure of the device's own (`problem` is said in the message).
  void fail(std::string problem);
  // Flushes and closes; a DOS file that failed is deleted. False with
  // "NAME: the KIND file could not be written (WHY); no file kept".
  bool close(const char* kind, std::string& error);

  std::string bytes;

 private:
  std::string name_;
  OutputFile* output_ = nullptr;
  int file_ = -1;        // DOS handle, or -1 when not created (or failed)
  int dos_error_ = 0;    // the first failure: DOS error code, -1 for a full disk
  bool failed_ = false;
  std::string problem_;  // the device's own reason, when it gave one
};

}  // namespace gemrt

// Scripted headless runs of GRAVOLIN in a folder of their own, and mf2src's
// output for the same picture and options to compare with.
#pragma once
#include <string>
#include <vector>

namespace gravolin_test {

struct GemRun {
  int status = -1;
  std::string err;    // the error stream
  std::string trace;  // GEM_TRACE: what the user saw
};

class Folder {
 public:
  // A fresh scratch folder with GRAVOLIN.RSC in it (the program finds it
  // there, its current folder), unless `with_resource` is false.
  explicit Folder(const std::string& name, bool with_resource = true);

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // The DOS form of a file in the folder (C:\...).
  std::string dos(const std::string& name) const;
  // Copies the largest shared sample metafile into the folder as `name`.
  std::string picture(const std::string& name = "PIC.GEM") const;

  // Runs GRAVOLIN (or, with `seam`, the copy whose script can arm DOS
  // failures) headless in the folder with `script`.
  GemRun run(const std::string& script, const std::vector<std::string>& args = {},
             bool seam = false, const std::vector<std::string>& env = {},
             const std::string& program = "") const;

 private:
  std::string path_;
};

// The program files.
std::string gravolin_program();
std::string resource_file();
// What mf2src writes for `metafile` with `options` (its command-line
// options) and its sizes as recorded, the desktop translator's form, or ""
// when it fails.
std::string mf2src_output(const std::string& metafile, const std::vector<std::string>& options);

std::string read(const std::string& path);
bool contains(const std::string& text, const std::string& piece);
int count(const std::string& text, const std::string& piece);

}  // namespace gravolin_test

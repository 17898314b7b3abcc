// Making the input tree.
#include "tests/mfbatch/batch_fixture.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "format/metafile/description.h"

namespace batch_test {

namespace fs = std::filesystem;

namespace {

const std::string kSamples = std::string(GEMKIT_SAMPLES_DIR);

// Turns a description into metafile bytes and writes them, making the parent folders first so that
// callers need not care about order. It suits metafiles alone; text and cut files go through
// write_file directly.
void put(const std::string& path, const std::string& description) {
  fs::create_directories(fs::path(path).parent_path());
  gemkit_test::write_file(path, build_metafile(description));
}

// Any status but 0 throws, so an archiver that is missing or fails stops the making of the tree
// and the message holds the whole command.
void run_or_throw(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

// The steps have an order: the archives come last because they take LINES.GEM from the pictures
// folder made first. The batch tests count on these files by name and number, for instance on nine
// files in pictures.
std::string make_tree() {
  const std::string root = gemkit_test::scratch_path("tree");
  const std::string pictures = root + "/pictures";
  // The report test knows this picture's numbers: extents 100 by 50, a page of 2100 by 2970
  // reported as 210.0 by 297.0 mm, and five records counting the end.
  put(pictures + "/LINES.GEM",
      "header max_x=100 max_y=50 page_w=2100 page_h=2970\n"
      "v_pline pts 0 0 10 10\n"
      "v_pline pts 0 0 100 50 0 50\n"
      "vsf_interior ints 2\n"
      "v_bar pts 10 10 60 40\n"
      "end\n");
  put(pictures + "/with space.GEM", "header max_x=100 max_y=100\nv_pline pts 0 0 100 100\nend\n");
  put(pictures + "/Zo\xC3\xAB.GEM", "header max_x=100 max_y=100\nv_bar pts 0 0 50 50\nend\n");
  // A single byte that is not valid UTF-8, unlike the name before it. The literal is split because
  // a hex escape takes all the hex digits that follow, and B and E would be read as part of it.
  put(pictures + "/\x81" "BER.GEM", "header max_x=100 max_y=100\nv_bar pts 50 50 100 100\nend\n");
  // Names that one case-blind file system takes for the same, and names
  // that Windows refuses.
  put(pictures + "/A.GEM", "header max_x=100 max_y=100\nv_pline pts 0 0 100 0\nend\n");
  // One picture is a horizontal line and the other a vertical one, so a test can tell from the
  // drawings whether one output replaced the other.
  put(pictures + "/a.gem", "header max_x=100 max_y=100\nv_pline pts 0 0 0 100\nend\n");
  put(pictures + "/CON.GEM", "header max_x=100 max_y=100\nv_pline pts 0 100 100 0\nend\n");
  put(pictures + "/what?.GEM", "header max_x=100 max_y=100\nv_pline pts 0 50 100 50\nend\n");
  // Recognised by content, whatever the name says.
  put(pictures + "/picture.dat", "header max_x=100 max_y=100\nv_pline pts 50 0 50 100\nend\n");

  fs::create_directories(root + "/samples");
  // Five files here and the resource below. In the batch tests SIZES.GEM is the one that fails and
  // the other five convert, three of them as metafiles.
  for (const char* name : {"BUS.GEM", "DUCK.GEM", "DUCK.IMG", "FFT.GEM", "SIZES.GEM"})
    fs::copy_file(kSamples + "/metafiles/" + name, root + "/samples/" + name);
  fs::copy_file(kSamples + "/resources/DEMO.RSC", root + "/samples/DEMO.RSC");

  const std::string damaged = root + "/damaged";
  put(damaged + "/CUT.GEM", "header size=40 length=20\n");  // a header longer than the file
  fs::create_directories(damaged);
  // Here the name promises a metafile and the content does not, so it must fail, while the plain
  // text file in notes is merely skipped.
  gemkit_test::write_file(damaged + "/TEXT.GEM", "This is a text file, not a picture.\n");
  const std::string duck = gemkit_test::read_file(kSamples + "/metafiles/DUCK.IMG");
  // The first third of a good image: the start is intact, so it is still recognised as an image
  // and fails later, when the data ends early.
  gemkit_test::write_file(damaged + "/CUT.IMG", duck.substr(0, duck.size() / 3));
  const std::string demo = gemkit_test::read_file(kSamples + "/resources/DEMO.RSC");
  gemkit_test::write_file(damaged + "/CUT.RSC", demo.substr(0, demo.size() / 2));
  fs::create_directories(root + "/notes");
  gemkit_test::write_file(root + "/notes/README.TXT", "Pictures for the parish newsletter.\n");

  // The archives hold a folder of pictures as DOS archivers did.
  const std::string staging = gemkit_test::scratch_path("staging");
  // Leftovers of an earlier run would go into the archives, and copy_file refuses to write over a
  // file that exists.
  fs::remove_all(staging);
  fs::create_directories(staging + "/DISK/PICS");
  fs::copy_file(pictures + "/LINES.GEM", staging + "/DISK/PICS/LINES.GEM");
  fs::copy_file(kSamples + "/metafiles/FFT.GEM", staging + "/DISK/PICS/FFT.GEM");
  fs::copy_file(kSamples + "/metafiles/DUCK.IMG", staging + "/DISK/DUCK.IMG");
  gemkit_test::write_file(staging + "/DISK/READ.ME", "Disk 1 of 1\n");
  fs::create_directories(root + "/archives");
  // The archiver runs inside DISK so that members get relative names such as PICS/LINES.GEM, the
  // form in which the report names them after the archive and a colon.
  run_or_throw("cd '" + staging + "/DISK' && zip -q -X -r '" + root + "/archives/DISK1.ZIP' PICS DUCK.IMG READ.ME");
  // The members are named one by one and READ.ME is left out, so the tests expect a skipped text
  // file in the ZIP alone. The archiver's own output is discarded.
  run_or_throw("cd '" + staging + "/DISK' && jlha a '" + root + "/archives/DISK2.LZH' PICS/LINES.GEM PICS/FFT.GEM DUCK.IMG >/dev/null 2>&1");
  return root;
}

}  // namespace

// A local static is initialised at the first call, so the tree and its archives are made just when
// a test first asks for them and later calls return the same path.
const std::string& input_tree() {
  static const std::string root = make_tree();
  return root;
}

gemkit_test::RunResult mfbatch(const std::vector<std::string>& args) {
  return gemkit_test::run_program(gemkit_test::built_program("cli/mfbatch"), args);
}

// The keys are relative, so the maps of two output folders can be compared directly. Folders
// themselves do not appear, which means that an empty one makes no difference.
std::map<std::string, std::string> files_below(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    files[fs::relative(e.path(), root).string()] = gemkit_test::read_file(e.path().string());
  }
  return files;
}

// With exceptions switched off, a report that is not valid JSON gives a discarded value. That is
// no object either, so a caller's is_object() check covers a missing and an unreadable report
// alike.
Json report_of(const std::string& root) {
  std::ifstream in(root + "/report.json");
  if (!in) return nullptr;
  return Json::parse(in, nullptr, false);
}

// Returns a copy of the first match. The null for an unknown input lets tests assert is_object()
// and name the input in the message.
Json entry_for(const Json& report, const std::string& input) {
  if (!report.is_object()) return nullptr;
  for (const Json& e : report["files"])
    if (e.value("input", "") == input) return e;
  return nullptr;
}

// Removes what is there but makes nothing: the path does not exist on return. A test that puts
// files into it has to create it first, while an output folder is left for mfbatch to make.
std::string fresh_folder(const std::string& name) {
  const std::string path = gemkit_test::scratch_path(name);
  fs::remove_all(path);
  return path;
}

}  // namespace batch_test

// DOS names of host files: the aliases of names DOS cannot hold, the same
// from run to run, and every DOS call that takes a name or lists a folder
// reaching every file through them.
#include "dos/short_names.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;
using gemkit_test::read_file;
using gemkit_test::scratch_path;
using gemkit_test::write_file;

// A fresh folder holding `names` (each file holds its own name), made in the
// order given.
std::string folder_of(const std::string& what, const std::vector<std::string>& names) {
  const std::string folder = scratch_path("short-names-" + what);
  // Files left from an earlier run would take part in the numbering and shift the aliases.
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const std::string& n : names) write_file(folder + "/" + n, n);
  return folder;
}

// Keyed by host name, so the comparisons do not depend on the order of the listing.
std::map<std::string, std::string> dos_names(const std::string& folder) {
  std::map<std::string, std::string> out;
  for (const DosFolderEntry& e : dos_folder_names(folder)) out[e.host] = e.dos;
  return out;
}

TEST(ShortNames, EveryHostNameGetsAUniqueDosName) {
  // Names that already fit keep their own, and the others are numbered in byte order, skipping
  // aliases in use. So with FIRSTP~1.GEM on the disk, "First picture 2.GEM" gets ~2 and "First
  // picture.GEM" ~3, a space sorting before a dot.
  const struct {
    const char* what;
    std::vector<std::string> names;
    std::map<std::string, std::string> dos;  // host name -> DOS name
  } cases[] = {
      {"8.3 names stay, in upper case",
       {"duck.gem", "EASEL.GEM", "README", "A-B_C$.X~1"},
       {{"duck.gem", "DUCK.GEM"}, {"EASEL.GEM", "EASEL.GEM"}, {"README", "README"}, {"A-B_C$.X~1", "A-B_C$.X~1"}}},
      {"long names, and one that is already such an alias",
       {"First picture.GEM", "First picture 2.GEM", "FIRSTP~1.GEM", "Firstpicture.gem"},
       {{"FIRSTP~1.GEM", "FIRSTP~1.GEM"},
        {"First picture 2.GEM", "FIRSTP~2.GEM"},
        {"First picture.GEM", "FIRSTP~3.GEM"},
        {"Firstpicture.gem", "FIRSTP~4.GEM"}}},
      {"names that differ only in case",
       {"a.gem", "A.GEM", "A.gem"},
       {{"A.GEM", "A.GEM"}, {"A.gem", "A~1.GEM"}, {"a.gem", "A~2.GEM"}}},
      {"non-ASCII names: a UTF-8 name's characters become _, a DOS code page's bytes stay",
       {"Zo\xC3\xAB.GEM", "\xE2\x82\xAC" "uro.GEM", "\x81" "BER.GEM"},
       {{"Zo\xC3\xAB.GEM", "ZO_~1.GEM"}, {"\xE2\x82\xAC" "uro.GEM", "_URO~1.GEM"}, {"\x81" "BER.GEM", "\x81" "BER.GEM"}}},
      {"characters DOS refuses, several dots, long extensions, no extension",
       {"with space.GEM", "a+b=c.gem", "v1.2.gem", "photo.jpeg", "READ_ME_FIRST", ".hidden", "...GEM"},
       {{"with space.GEM", "WITHSP~1.GEM"},
        {"a+b=c.gem", "A_B_C~1.GEM"},
        {"v1.2.gem", "V12~1.GEM"},
        {"photo.jpeg", "PHOTO~1.JPE"},
        {"READ_ME_FIRST", "READ_M~1"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The whole map is compared, so a host name without an expected entry must be absent from the
    // listing. That is how ".hidden" and "...GEM" are checked: they get no DOS name.
    EXPECT_EQ(dos_names(folder_of(c.what, c.names)), c.dos);
  }
}

TEST(ShortNames, TheNumberTakesThePlaceOfTheNamesEnd) {
  std::vector<std::string> names;
  // Numbers from 100 to 111 have the same width, so byte order is also numeric order and the alias
  // numbers can be foretold.
  for (int i = 0; i < 12; ++i) names.push_back("Landscape number " + std::to_string(100 + i) + ".GEM");
  const auto dos = dos_names(folder_of("numbers", names));
  EXPECT_EQ(dos.at("Landscape number 100.GEM"), "LANDSC~1.GEM");
  EXPECT_EQ(dos.at("Landscape number 108.GEM"), "LANDSC~9.GEM");
  // "~10" takes three of the eight characters, so the stem shrinks from six letters to five.
  EXPECT_EQ(dos.at("Landscape number 109.GEM"), "LANDS~10.GEM");
  EXPECT_EQ(dos.at("Landscape number 111.GEM"), "LANDS~12.GEM");
}

TEST(ShortNames, TheSameFolderGivesTheSameNamesWhateverTheOrderItWasMadeIn) {
  std::vector<std::string> names = {"Harbour at night.GEM", "Harbour at dawn.GEM", "harbour.gem",
                                    "HARBOUR.GEM", "Harbour in fog.GEM"};
  const auto first = dos_names(folder_of("order-1", names));
  // The host may list a folder in an order that depends on how it was made; the aliases must not
  // follow it.
  std::reverse(names.begin(), names.end());
  EXPECT_EQ(dos_names(folder_of("order-2", names)), first);
  // It fits 8.3 as it stands and keeps its name, so "harbour.gem", which would become the same
  // name, has to take an alias.
  EXPECT_EQ(first.at("HARBOUR.GEM"), "HARBOUR.GEM");
  EXPECT_EQ(first.at("Harbour at dawn.GEM"), "HARBOU~1.GEM");
}

// Bit images and resources named in any case: the exact name first, else
// the same entry on every run, whichever order the folder was made in.
TEST(ShortNames, ANameInAnyCaseFindsTheSameEntryEveryRun) {
  std::vector<std::string> names = {"tiny.img", "Tiny.IMG", "TINY.img", "Long Name.rsc", "other.img"};
  // The second round creates the same files in reverse order and expects the same answers.
  for (int order = 0; order < 2; ++order) {
    const std::string folder = folder_of("any-case-" + std::to_string(order), names);
    const struct {
      const char* asked;
      const char* found;
    } cases[] = {
        {"Tiny.IMG", "Tiny.IMG"},  // the exact name wins
        {"TINY.IMG", "TINY.img"},  // else the first in byte order
        {"long name.RSC", "Long Name.rsc"},
        {"tiny.im", ""},
        {"missing.img", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(host_name_any_case(folder, c.asked), c.found) << c.asked;
    // A folder that does not exist gives the same empty answer as a name that is not found.
    EXPECT_EQ(host_name_any_case(folder + "/no such folder", "tiny.img"), "");
    std::reverse(names.begin(), names.end());
  }
}

class ShortNameCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = folder_of("calls", {"First picture.GEM", "first picture 2.GEM", "a.gem", "A.GEM",
                                  "Zo\xC3\xAB.GEM", "notes.txt"});
    fs::create_directories(folder_ + "/Long folder name");
    write_file(folder_ + "/Long folder name/Inside a long folder.GEM", "inside");
    // The tests pass relative names, which DOS resolves from the host's current directory.
    ASSERT_EQ(::chdir(folder_.c_str()), 0);
  }
  void TearDown() override {
    // The next SetUp deletes and remakes this same folder, so the process must not be left
    // standing in it.
    ASSERT_EQ(::chdir(GEMKIT_BINARY_DIR), 0);
    for (WORD h = 5; h < kDosMaxHandles; ++h) DosFileClose(h);
  }
  // The whole file DOS opens under `name`, or "" when it cannot.
  std::string read_dos(const char* name) {
    const WORD h = DosFileOpen(name, 0);
    if (dos_regs.error) return "";
    char buffer[256];
    // The buffer is not terminated, so the string is built from the count. Files up to 256 bytes
    // come back whole, enough for the short texts written here.
    const WORD n = DosFileRead(h, sizeof buffer, buffer);
    DosFileClose(h);
    return std::string(buffer, n);
  }
  std::string folder_;
};

TEST_F(ShortNameCalls, OpenCreateAndDeleteReachAFileByItsAlias) {
  const auto dos = dos_names(folder_);
  const struct {
    const char* name;
    std::string holds;
  } opens[] = {
      {"FIRSTP~1.GEM", "First picture.GEM"},
      {"firstp~2.gem", "first picture 2.GEM"},  // any case, as DOS takes it
      {"A~1.GEM", "a.gem"},
      {"A.GEM", "A.GEM"},
      {"ZO_~1.GEM", "Zo\xC3\xAB.GEM"},
      {"LONGFO~1\\INSIDE~1.GEM", "inside"},
      {"first picture.GEM", "First picture.GEM"},  // a long host name still reaches its file
  };
  EXPECT_EQ(dos.at("first picture 2.GEM"), "FIRSTP~2.GEM");  // 'f' sorts after 'F'

  // Files made by folder_of hold their own host name, so the text read tells which file an alias
  // reached. The name through LONGFO~1 also needs the folder part resolved by alias.
  for (const auto& o : opens) EXPECT_EQ(read_dos(o.name), o.holds) << o.name;

  // Created over: the host file behind the alias is written, no new file.
  const WORD h = DosFileCreate("FIRSTP~1.GEM", 0);
  ASSERT_EQ(dos_regs.error, 0);
  DosFileWrite(h, 3, "new");
  DosFileClose(h);
  // The three bytes are now the whole content: the create emptied the existing file before the
  // write.
  EXPECT_EQ(read_file(folder_ + "/First picture.GEM"), "new");
  EXPECT_FALSE(fs::exists(folder_ + "/FIRSTP~1.GEM"));
  DosFileDelete("ZO_~1.GEM");
  EXPECT_EQ(dos_regs.error, 0);
  EXPECT_FALSE(fs::exists(folder_ + "/Zo\xC3\xAB.GEM"));
}

TEST_F(ShortNameCalls, FindFirstAndNextListEveryFileByItsDosName) {
  const auto listed = [](const char* pattern, WORD attributes) {
    std::vector<std::string> names;
    DosFindData dta = {};
    // Both calls return 0 for a match and an error code otherwise. The search continues from what
    // the first call left in dta, so the same block is passed on unchanged.
    for (WORD r = DosFindFirst(pattern, attributes, &dta); r == 0; r = DosFindNext(&dta)) {
      EXPECT_EQ(dos_regs.error, 0);
      // A trailing backslash marks folders, so the expected lists can tell them from files.
      names.push_back(std::string(dta.name) + (dta.attribute & kDosAttributeFolder ? "\\" : ""));
    }
    EXPECT_EQ(dos_regs.error, 1);
    // Running out of matches is reported as this error, also when the pattern matched nothing at
    // all, as with "*.PAS" below.
    EXPECT_EQ(dos_regs.ax, kDosNoMoreFiles);
    return names;
  };
  // In the order of the host names.
  EXPECT_EQ(listed("*.GEM", 0),
            (std::vector<std::string>{"A.GEM", "FIRSTP~1.GEM", "ZO_~1.GEM", "A~1.GEM", "FIRSTP~2.GEM"}));
  // The folder attribute adds folders to the listing and does not leave out the files.
  EXPECT_EQ(listed("*.*", kDosAttributeFolder),
            (std::vector<std::string>{"A.GEM", "FIRSTP~1.GEM", "LONGFO~1\\", "ZO_~1.GEM", "A~1.GEM",
                                      "FIRSTP~2.GEM", "NOTES.TXT"}));
  // The folder part may itself be an alias, and the names found come back without it.
  EXPECT_EQ(listed("LONGFO~1\\*.GEM", 0), std::vector<std::string>{"INSIDE~1.GEM"});
  EXPECT_EQ(listed("*.PAS", 0), std::vector<std::string>{});
  DosFindData dta = {};
  // A missing folder is told apart from a pattern without matches, which would give
  // kDosNoMoreFiles.
  EXPECT_EQ(DosFindFirst("NOFOLDER\\*.*", 0, &dta), kDosPathNotFound);
  EXPECT_EQ(dos_regs.error, 1);
  ASSERT_EQ(DosFindFirst("NOTES.TXT", 0, &dta), 0);
  // The file holds its own name, "notes.txt", which is 9 bytes.
  EXPECT_EQ(dta.size, 9u);
}

}  // namespace

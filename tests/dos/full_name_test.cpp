// The full name of a file picked in the item selector, from its directory
// line and the selection: the folder part, a drive alone standing for its
// root, and a name that does not fit refused rather than cut. And a name in
// the current folder: one backslash at a root, the whole of a deep folder.
#include "dos/full_name.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "tests/support/test_files.h"

namespace {

// Runs dos_full_name on a heap buffer of exactly `size` bytes, so that a
// write beyond it is caught by the address sanitizer.
struct Built {
  bool ok;
  std::string path;
};
Built full_name(const std::string& path, const std::string& name, size_t size = 128) {
  std::vector<char> buffer(size, '\0');
  std::memcpy(buffer.data(), path.c_str(), std::min(path.size() + 1, size));
  bool ok = dos_full_name(buffer.data(), size, name.c_str());
  return Built{ok, std::string(buffer.data(), strnlen(buffer.data(), size))};
}

TEST(FullName, DirectoryPartUpToTheLastBackslashOrColon) {
  struct Case {
    const char* path;
    const char* name;
    const char* full;
  } cases[] = {
      {"C:\\KRELOD\\*.GEM", "PIC.GEM", "C:\\KRELOD\\PIC.GEM"},
      {"C:\\KRELOD\\SUB\\*.*", "A.GEM", "C:\\KRELOD\\SUB\\A.GEM"},
      {"C:\\*.GEM", "A.GEM", "C:\\A.GEM"},
      {"C:\\KRELOD\\", "A.GEM", "C:\\KRELOD\\A.GEM"},
      // A drive alone stands for its root.
      {"C:*.GEM", "PIC.GEM", "C:\\PIC.GEM"},
      {"D:", "PIC.GEM", "D:\\PIC.GEM"},
      {"C:\\A:B\\X:*.GEM", "P.GEM", "C:\\A:B\\X:\\P.GEM"},
      // No backslash and no colon: the current folder.
      {"*.GEM", "PIC.GEM", "PIC.GEM"},
      {"", "PIC.GEM", "PIC.GEM"},
      // An empty selection leaves the directory, which the open then refuses.
      {"C:\\KRELOD\\*.GEM", "", "C:\\KRELOD\\"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    Built b = full_name(c.path, c.name);
    EXPECT_TRUE(b.ok) << c.path << " + " << c.name;
    EXPECT_EQ(b.path, c.full) << c.path << " + " << c.name;
  }
}

TEST(FullName, ANameThatDoesNotFitIsRefusedAndThePathKept) {
  // 115 characters of directory: with a 12-character name the full name
  // takes 127 characters and its NUL, the whole buffer; one more is too many.
  std::string directory = "C:\\";
  while (directory.size() < 115) directory += "FOLDER12\\";
  directory.resize(114);
  directory += "\\";
  ASSERT_EQ(directory.size(), 115u);
  Built fits = full_name(directory + "*.GEM", "ABCDEFGH.GEM");
  EXPECT_TRUE(fits.ok);
  EXPECT_EQ(fits.path, directory + "ABCDEFGH.GEM");
  EXPECT_EQ(fits.path.size(), 127u);

  std::string line = directory + "X\\*.GEM";
  Built refused = full_name(line, "ABCDEFG.GEM");  // 115 + 2 + 11 = 128 characters
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.path, line);

  // The backslash put behind a colon counts too.
  std::string drive(125, 'A');
  drive += ":";
  Built colon = full_name(drive, "A");  // 126 + "\" + "A" = 128 characters
  EXPECT_FALSE(colon.ok);
  EXPECT_EQ(colon.path, drive);
  EXPECT_TRUE(full_name(drive, "").ok);

  // A buffer with no NUL in it is not read beyond its end.
  std::vector<char> unterminated(16, 'X');
  EXPECT_FALSE(dos_full_name(unterminated.data(), unterminated.size(), "A"));
}

// A name in the current folder, with drive D: at a scratch folder of its
// own and the host's current folder moved about in it.
class CurrentFolderName : public ::testing::Test {
 protected:
  std::string root = gemkit_test::scratch_path("current_folder_d");
  std::string old_cwd = std::filesystem::current_path().string();
  void SetUp() override {
    std::filesystem::create_directories(root);
    dos_set_drive_root('D', root);
  }
  void TearDown() override {
    std::filesystem::current_path(old_cwd);
    dos_set_drive_root('D', "");
  }
  // The folder `relative` under D:'s root made and entered.
  void enter(const std::string& relative) {
    const std::string host = relative.empty() ? root : root + "/" + relative;
    std::filesystem::create_directories(host);
    std::filesystem::current_path(host);
  }
  Built name_in(const std::string& name, size_t size = 128) {
    std::vector<char> buffer(size, '\0');
    const std::string before = "untouched";
    std::memcpy(buffer.data(), before.c_str(), std::min(before.size() + 1, size));
    bool ok = dos_current_folder_name(buffer.data(), size, name.c_str());
    return Built{ok, std::string(buffer.data(), strnlen(buffer.data(), size))};
  }
};

TEST_F(CurrentFolderName, OneBackslashAtTheRootAndTheWholeOfADeepFolder) {
  // 7 folders of 10 characters: 76 characters, beyond DOS's 63 of the
  // current-directory call, which gives the program nothing for them.
  std::string deep = "AAAAAAAAAA";
  for (int i = 0; i < 6; ++i) deep += "/AAAAAAAAAA";
  std::string deep_dos = deep;
  for (char& c : deep_dos) c = c == '/' ? '\\' : c;
  struct Case {
    std::string folder;  // under D:'s root
    std::string name;
    std::string full;
  } cases[] = {
      {"", "*.GEM", "D:\\*.GEM"},
      {"Pics", "*.GEM", "D:\\Pics\\*.GEM"},
      {"Pics/Old", "A.GEM", "D:\\Pics\\Old\\A.GEM"},
      {"Pics", "", "D:\\Pics\\"},
      {deep, "*.GEM", "D:\\" + deep_dos + "\\*.GEM"},
  };
  for (const Case& c : cases) {
    enter(c.folder);
    Built b = name_in(c.name);
    EXPECT_TRUE(b.ok) << c.folder;
    EXPECT_EQ(b.path, c.full) << c.folder;
  }
  enter(deep);
  char dir[64];
  DosCurrentDir(0, dir);
  EXPECT_EQ(dos_regs.error, 1) << "the folder is no longer too deep for DOS's call";
}

TEST_F(CurrentFolderName, ANameThatDoesNotFitOrAFolderNoDosPathCanNameIsRefused) {
  // "D:\" + 119 + "\" = 123 characters; "*.GEM" makes 128, one too many.
  std::string folder(119, 'F');
  enter(folder);
  Built refused = name_in("*.GEM");
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.path, "untouched");
  Built fits = name_in("*.GE");
  EXPECT_TRUE(fits.ok);
  EXPECT_EQ(fits.path.size(), 127u);
  EXPECT_FALSE(name_in("A", 6).ok);  // "D:\A" and its NUL need 5 bytes at the root only

  for (const char* odd : {"A\\B", "A:B"}) {
    enter(odd);
    Built b = name_in("*.GEM");
    EXPECT_FALSE(b.ok) << odd;
    EXPECT_EQ(b.path, "untouched") << odd;
  }
}

}  // namespace

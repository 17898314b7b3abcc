// The full name of a file picked in the item selector, from its directory
// line and the selection: the folder part, a drive alone standing for its
// root, and a name that does not fit refused rather than cut.
#include "dos/full_name.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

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

}  // namespace

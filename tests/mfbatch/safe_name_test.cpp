// Output names that every host file system takes, and what becomes of the
// names that DOS disks and archives hold.
#include "cli/mfbatch/safe_name.h"

#include <gtest/gtest.h>

namespace {

using mfbatch::clash_key;
using mfbatch::name_as_utf8;
using mfbatch::numbered;
using mfbatch::safe_component;
using mfbatch::split_member_path;

TEST(SafeName, NamesThatSomeFileSystemRefuses) {
  const struct {
    const char* name;
    const char* safe;
  } kCases[] = {
      {"PIC.GEM", "PIC.GEM"},
      {"with space.GEM", "with space.GEM"},
      {"Zo\xC3\xAB.GEM", "Zo\xC3\xAB.GEM"},  // UTF-8 kept
      {"what?.GEM", "what_.GEM"},
      {"a<b>c:d\"e|f*g.GEM", "a_b_c_d_e_f_g.GEM"},
      {"back\\slash", "back_slash"},
      {"tab\there", "tab_here"},
      {"CON", "_CON"},
      {"con.gem", "_con.gem"},
      {"LPT1.IMG", "_LPT1.IMG"},
      {"COM9", "_COM9"},
      {"CONSOLE.GEM", "CONSOLE.GEM"},  // only the device names themselves
      {"trailing.", "trailing_"},
      {"spaces  ", "spaces__"},
      {"", "_"},
      {".", "_"},
      {"..", "_"},
  };
  for (const auto& c : kCases) EXPECT_EQ(safe_component(c.name), c.safe) << c.name;
}

TEST(SafeName, LongNamesAreCutAtACharacterKeepingTheExtension) {
  std::string name;
  for (int i = 0; i < 150; ++i) name += "\xC3\xA9";  // 300 bytes of é
  const std::string safe = safe_component(name + ".GEM");
  EXPECT_LE(safe.size(), mfbatch::kMaxNameBytes);
  EXPECT_TRUE(safe.ends_with("\xC3\xA9.GEM")) << safe;  // no half character before it
}

// Found by the fuzz target: a cut that ends on a dot or a space gave a name
// that Windows refuses.
TEST(SafeName, ACutNeverEndsOnADotOrASpace) {
  const std::string cut = safe_component(std::string(198, 'x') + ". ." + std::string(30, 'y'));
  EXPECT_EQ(cut, std::string(198, 'x') + "__");
  EXPECT_EQ(safe_component(cut), cut);
  const std::string device = safe_component("CON." + std::string(220, 'z'));
  EXPECT_LE(device.size(), mfbatch::kMaxNameBytes);
  EXPECT_TRUE(device.starts_with("_CON.")) << device;
}

TEST(SafeName, DosCodePageNamesBecomeUtf8) {
  EXPECT_EQ(name_as_utf8("\x81" "BER.GEM"), "\xC3\xBC" "BER.GEM");  // ü in code page 437
  EXPECT_EQ(name_as_utf8("\xE1"), "\xC3\x9F");                      // ß
  EXPECT_EQ(name_as_utf8("Zo\xC3\xAB"), "Zo\xC3\xAB");              // already UTF-8
}

TEST(SafeName, ClashesAndTheirNumbers) {
  EXPECT_EQ(clash_key("Pic.GEM"), clash_key("PIC.gem"));
  EXPECT_EQ(numbered("PIC.GEM", 2), "PIC~2.GEM");
  EXPECT_EQ(numbered("README", 3), "README~3");
  EXPECT_EQ(numbered(".profile", 2), ".profile~2");
}

TEST(SafeName, ArchivePathsCannotClimbOut) {
  EXPECT_EQ(split_member_path("/etc/../x/./A.GEM"), (std::vector<std::string>{"etc", "..", "x", "A.GEM"}));
  EXPECT_EQ(safe_component(".."), "_");
  EXPECT_EQ(split_member_path("PICS\\SUB\\A.GEM"), (std::vector<std::string>{"PICS", "SUB", "A.GEM"}));
  EXPECT_TRUE(split_member_path("//").empty());
}

}  // namespace

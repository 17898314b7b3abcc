// The table of file formats: every format a program reads is recognised by
// its content whatever the file is called, names go by their extension in
// any case, and the programs' uses are the ones they act on.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "format/file_formats.h"
#include "format/metafile/description.h"
#include "format/rsc/rsc_source.h"
#include "format/rsc/rsc_writer.h"
#include "tests/support/test_files.h"

namespace {

// Parses a one-tree source text and writes it out as resource bytes, so the test needs no sample
// resource on disk. The checks are EXPECT because the function returns a value, which an ASSERT
// would not allow.
std::vector<uint8_t> small_resource() {
  rsc::Source source;
  std::string error;
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(rsc::parse_source("tree ONE\nbox ROOT size 10,4 {\n  string at 1,1 text \"Hi\"\n}\n",
                                "one.rsd", source, error))
      << error;
  EXPECT_TRUE(rsc::write_resource(source, bytes, error)) << error;
  return bytes;
}

// The same words with the high byte first, as a 68000 machine writes them.
std::vector<uint8_t> big_endian(std::vector<uint8_t> bytes) {
  // An odd last byte stays where it is: five bytes are swapped at 0 and 2, and the loop ends at k
  // = 4 because 5 < 5 is false.
  for (size_t k = 0; k + 1 < bytes.size(); k += 2) std::swap(bytes[k], bytes[k + 1]);
  return bytes;
}

TEST(FileFormats, EachReadFormatIsKnownByItsContentAlone) {
  const std::string img = gemkit_test::read_file(GEMKIT_SAMPLES_DIR "/metafiles/DUCK.IMG");
  // Without the sample's bytes the bit image row would fail as if the recognition were wrong, so
  // the test ends here.
  ASSERT_FALSE(img.empty());
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    // A row of the format table, compared by address; null means that no format may claim the
    // bytes.
    const FileFormatRow* expected;
  } cases[] = {
      {"metafile", build_metafile("header\nv_pline pts 0 0 10 10\nend\n"), &file_format(FileFormat::Metafile)},
      {"68000 metafile", big_endian(build_metafile("header\nend\n")), &file_format(FileFormat::Metafile)},
      {"bit image", std::vector<uint8_t>(img.begin(), img.end()), &file_format(FileFormat::BitImage)},
      {"resource", small_resource(), &file_format(FileFormat::Resource)},
      {"text", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', '\n'}, nullptr},
      {"empty", {}, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(identify_file_format(c.bytes.data(), c.bytes.size()), c.expected) << c.what;
  }
}

TEST(FileFormats, NamesGoByTheFilesOwnExtensionInAnyCase) {
  const struct {
    const char* name;
    const char* format;  // null: none
  } cases[] = {
      {"PIC.GEM", "metafile"}, {"pic.gmp", "metafile"}, {"DUCK.Img", "image"},
      {"GRAVOLIN.RSC", "resource"}, {"out.PNG", "png"}, {"dir/out.svg", "svg"},
      {"PIC", nullptr},        {"PIC.GEM.bak", nullptr}, {"DIR.GEM/picture", nullptr},
      {".gem", "metafile"},    {"pic.", nullptr},
  };
  // The last dot of the last path part decides: PIC.GEM.bak and DIR.GEM/picture have no format,
  // while .gem alone counts as an extension.
  for (const auto& c : cases) {
    const FileFormatRow* row = file_format_of_name(c.name);
    if (!c.format) {
      EXPECT_EQ(row, nullptr) << c.name;
    } else {
      ASSERT_NE(row, nullptr) << c.name;
      EXPECT_STREQ(row->name, c.format) << c.name;
      EXPECT_EQ(file_format_named(c.format), row);
    }
  }
}

TEST(FileFormats, EveryFormatAProgramReadsCanBeRecognisedAndEveryIdHasItsRow) {
  // Taken by reference, since the next check compares addresses and a copied row would differ from
  // the table's.
  for (const FileFormatRow& row : file_formats()) {
    EXPECT_EQ(&file_format(row.id), &row) << row.name;
    // & binds tighter than ||, so the uses of the three programs are masked with kFormatRead
    // before they are joined.
    if (row.mfplay & kFormatRead || row.rscview & kFormatRead || row.mfbatch & kFormatRead) {
      EXPECT_NE(row.identify, nullptr) << row.name;
    }
    EXPECT_NE(row.extensions[0], nullptr) << row.name;
  }
}

}  // namespace

// The device table: every device id opens the row whose range holds it, an
// id of no row opens nothing, and what the open call and the inquiries
// report of a workstation is what its row says of the device.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "runtime/vdi/device.h"
#include "tests/support/test_files.h"
#include "tests/support/vdi_call.h"

namespace {

std::string ranges_text() {
  std::string text;
  for (const gemrt::Device* d : gemrt::devices())
    text += std::string(d->name) + " " + std::to_string(d->first_id) + ".." + std::to_string(d->last_id) + "\n";
  return text;
}

TEST(DeviceTable, RowsHaveDisjointRangesAndNamesOfTheirOwn) {
  std::set<std::string> names;
  for (const gemrt::Device* d : gemrt::devices()) {
    EXPECT_TRUE(names.insert(d->name).second) << d->name << " twice";
    EXPECT_LE(d->first_id, d->last_id) << d->name;
    EXPECT_GE(d->first_id, 1) << d->name;
    EXPECT_NE(d->open, nullptr) << d->name;
    for (const gemrt::Device* other : gemrt::devices()) {
      if (other == d) continue;
      EXPECT_TRUE(d->last_id < other->first_id || other->last_id < d->first_id)
          << d->name << " and " << other->name << " share ids:\n" << ranges_text();
    }
  }
  for (int id = -1; id <= 200; ++id) {
    const gemrt::Device* row = gemrt::device_for_id(id);
    if (row) {
      EXPECT_TRUE(id >= row->first_id && id <= row->last_id) << id;
    }
  }
}

// Opens device `id` (GEM's eleven words, raster coordinates) and returns the
// open call.
VdiCall open_device(int id) {
  return vdi_call(0, 1, {}, {id, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2});
}

class DeviceRows : public ::testing::Test {
 protected:
  // Files of the devices that write one go into the scratch folder.
  void SetUp() override {
    ASSERT_NE(getcwd(previous_, sizeof previous_), nullptr);
    ASSERT_EQ(chdir(gemkit_test::scratch_dir().c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(chdir(previous_), 0); }
  char previous_[4096] = {};
};

TEST_F(DeviceRows, AnIdOfNoRowOpensNothing) {
  for (int id : {0, -5, 500, 32767}) {
    ASSERT_EQ(gemrt::device_for_id(id), nullptr) << id;
    EXPECT_EQ(open_device(id).contrl[6], 0) << id;
  }
  // Between the rows.
  for (const gemrt::Device* d : gemrt::devices()) {
    if (gemrt::device_for_id(d->last_id + 1)) continue;
    EXPECT_EQ(open_device(d->last_id + 1).contrl[6], 0) << d->name;
  }
}

TEST_F(DeviceRows, EachRowOpensWithTheFactsItStates) {
  for (const gemrt::Device* d : gemrt::devices()) {
    for (int id : {d->first_id, d->last_id}) {
      SCOPED_TRACE(std::string(d->name) + " id " + std::to_string(id));
      VdiCall open = open_device(id);
      const WORD handle = open.contrl[6];
      ASSERT_NE(handle, 0);
      const gemrt::DeviceFacts& f = d->facts;
      if (f.colours > 0) {
        EXPECT_EQ(open.intout[13], f.colours);
      }
      EXPECT_EQ(open.intout[40], f.has_inputs ? 2 : 0);
      EXPECT_EQ(open.intout[41], f.has_inputs ? 1 : 0);
      EXPECT_EQ(open.intout[44], static_cast<WORD>(f.kind));
      if (f.ideal_coordinates) {
        EXPECT_EQ(open.intout[0], 32767);
        EXPECT_EQ(open.intout[1], 32767);
      }
      VdiCall extended = vdi_call(handle, 102, {}, {1});
      EXPECT_EQ(extended.intout[0], f.on_screen ? 4 : 0);
      EXPECT_EQ(extended.intout[7], f.reads_back || f.kind == gemrt::DeviceKind::kMetafile ? 1 : 0);
      VdiCall cells = vdi_call(handle, 5, {}, {}, 1);
      EXPECT_EQ(cells.intout[0] > 0, f.on_screen);
      vdi_call(handle, 2);
      EXPECT_EQ(vdi_call(handle, 102, {}, {1}).contrl[4], 0) << "closed";
    }
  }
}

// The file-name escape (5/100) names the file of the device it is made on;
// made on a device that writes no file (the screen), it names the next
// metafile, and an SVG's name is the SVG's alone.
TEST_F(DeviceRows, TheFileNameEscapeNamesItsOwnDevicesFileOrTheNextMetafile) {
  auto name = [](const std::string& text) { return std::vector<int>(text.begin(), text.end()); };
  auto exists = [](const char* file) { return std::filesystem::exists(file); };
  for (const char* file : {"GEMFILE.GEM", "GEMFILE.SVG", "NEXT.GEM", "NEXT.SVG", "OWN.SVG", "SVGONLY.GEM"})
    std::filesystem::remove(file);
  const WORD screen = open_device(1).contrl[6];
  ASSERT_NE(screen, 0);
  vdi_call(screen, 5, {}, name("NEXT"), 100);

  const WORD svg = open_device(61).contrl[6];
  ASSERT_NE(svg, 0);
  vdi_call(svg, 5, {}, name("OWN"), 100);
  vdi_call(svg, 6, {0, 0, 10, 10});
  vdi_call(svg, 2);
  EXPECT_TRUE(exists("OWN.SVG"));
  EXPECT_FALSE(exists("NEXT.SVG"));

  WORD meta = open_device(31).contrl[6];
  ASSERT_NE(meta, 0);
  vdi_call(meta, 2);
  EXPECT_TRUE(exists("NEXT.GEM"));
  EXPECT_FALSE(exists("GEMFILE.GEM"));

  const WORD other_svg = open_device(61).contrl[6];
  ASSERT_NE(other_svg, 0);
  vdi_call(other_svg, 5, {}, name("SVGONLY"), 100);
  meta = open_device(31).contrl[6];
  ASSERT_NE(meta, 0);
  vdi_call(meta, 2);
  vdi_call(other_svg, 2);
  EXPECT_TRUE(exists("GEMFILE.GEM"));
  EXPECT_FALSE(exists("SVGONLY.GEM"));
  vdi_call(screen, 2);
}

}  // namespace

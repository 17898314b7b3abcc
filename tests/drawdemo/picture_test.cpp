// drawdemo's picture as the metafile workstation wrote it: the records of a
// GEM drawing program, in the order the translation sees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "format/metafile/kinds.h"
#include "tests/gen/memory_input.h"
#include "tests/support/test_files.h"

namespace {

struct Record {
  std::string name;  // the record kind's VDI name
  WORD item = -1;    // the application item code of v_write_meta
  WORD grouped = 0;  // a group item's count of preceding items
  int vertices = 0, integers = 0;
};

std::vector<Record> picture_records() {
  std::vector<Record> records;
  gen_test::for_each_translated_record(
      gemkit_test::read_file(DRAWDEMO_PICTURE), [&](const MetaRecord& r, const RecordReader&) {
        const RecordKind* kind = find_record_kind(r.contrl[0], r.contrl[5]);
        Record record;
        record.name = kind ? kind->name : "?";
        record.vertices = r.contrl[1];
        record.integers = r.contrl[3];
        if (kind && kind->is_item() && r.contrl[3] > 0)
          record.item = r.intin[0];
        if (record.item == kItemGroup && r.contrl[3] > 1) record.grouped = r.intin[1];
        records.push_back(record);
      });
  return records;
}

bool is_output(const Record& r) {
  return r.name == "v_pline" || r.name == "v_fillarea" || r.name == "v_ellipse" ||
         r.name == "v_ellarc";
}

// The output records of one item, as one word each: "arc", "area+outline",
// "two points", "ellipse+49", "area+49", "one point"; "?" for anything else.
std::string item_shape(const std::vector<Record>& body) {
  std::vector<const Record*> outputs;
  bool no_line_style = false;
  for (const Record& r : body) {
    if (is_output(r)) outputs.push_back(&r);
    if (r.item == kItemNoLineStyle) no_line_style = true;
  }
  if (outputs.size() == 1 && !no_line_style) {
    const Record& o = *outputs[0];
    if (o.name == "v_ellarc") return "arc";
    if (o.name == "v_pline" && o.vertices == 2) return "two points";
    if (o.name == "v_pline" && o.vertices == 1) return "one point";
  }
  if (outputs.size() == 1 && no_line_style && body.back().item == kItemNoLineStyle) {
    if (outputs[0]->name == "v_ellipse") return "ellipse+49";
    if (outputs[0]->name == "v_fillarea") return "area+49";
  }
  if (outputs.size() == 2 && !no_line_style && outputs[0]->name == "v_fillarea" &&
      outputs[1]->name == "v_pline" && outputs[0]->vertices == outputs[1]->vertices)
    return "area+outline";
  return "?";
}

TEST(DrawdemoPicture, HasTheRecordsOfADrawingProgram) {
  const std::vector<Record> records = picture_records();
  ASSERT_FALSE(records.empty());
  size_t at = 0;

  const char* const defaults[] = {
      "vsl_type",    "vsl_width",  "vsl_color",    "vsl_ends",  "vsm_type",  "vsm_height",
      "vsm_color",   "vst_height", "vst_rotation", "vst_font",  "vst_color", "vst_alignment",
      "vst_effects", "vst_point",  "vsf_interior", "vsf_style", "vsf_color", "vsf_perimeter"};
  for (const char* name : defaults) {
    ASSERT_LT(at, records.size());
    EXPECT_EQ(records[at++].name, name);
  }
  // Two items of the painter's own, without points.
  for (const auto& [code, integers] : {std::pair{101, 5}, std::pair{102, 3}}) {
    ASSERT_LT(at, records.size());
    EXPECT_EQ(records[at].item, code);
    EXPECT_EQ(records[at].integers, integers);
    EXPECT_EQ(records[at++].vertices, 0);
  }

  // Two sets of thirteen items, each closed by its group record. Every item
  // has one of the shapes below, and every shape is there.
  std::vector<std::string> shapes;
  for (int set = 0; set < 2; ++set) {
    for (int item = 0; item < 13; ++item) {
      SCOPED_TRACE("set " + std::to_string(set + 1) + " item " + std::to_string(item + 1));
      ASSERT_LT(at, records.size());
      ASSERT_EQ(records[at++].item, kItemStartDrawArea);
      std::vector<Record> body;
      while (at < records.size() && records[at].item != kItemEndDrawArea) {
        EXPECT_NE(records[at].item, kItemStartDrawArea);
        body.push_back(records[at++]);
      }
      ASSERT_LT(at, records.size());
      ++at;  // the end of the item
      // Attribute records first, then the output and what follows it.
      size_t first_output = 0;
      while (first_output < body.size() && !is_output(body[first_output])) ++first_output;
      EXPECT_GT(first_output, 0u) << "an item sets its own attributes";
      shapes.push_back(item_shape(body));
      EXPECT_NE(shapes.back(), "?");
    }
    ASSERT_LT(at, records.size());
    EXPECT_EQ(records[at].item, kItemGroup);
    EXPECT_EQ(records[at++].grouped, 13);
  }
  for (const char* shape :
       {"arc", "area+outline", "two points", "ellipse+49", "area+49", "one point"})
    EXPECT_NE(std::find(shapes.begin(), shapes.end(), shape), shapes.end()) << shape;

  ASSERT_EQ(at + 1, records.size());
  EXPECT_EQ(records[at].name, "v_clswk");  // the end mark
}

}  // namespace

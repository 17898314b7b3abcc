// The picture of the sample drawing program, rebuilt record by record: two
// sets of thirteen items behind eighteen attribute records and two
// application-dependent ones. Its C procedure must make the 154 calls of
// that picture, each behind its alert, with the coordinates, sizes and
// metafile-only blocks counted below, and must hold the worked statements.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/test_files.h"

namespace {

using gemkit_test::run_program;

struct Vertex {
  int x, y;
};

// A point list of `count` vertices, all different; `seed` keeps the lists apart.
std::vector<Vertex> vertices(int count, int seed) {
  std::vector<Vertex> list;
  // With count 2 and seed 1 this gives (101, -3001) and (108, -3006).
  for (int j = 0; j < count; ++j) list.push_back({100 + 7 * j + seed, -3000 - 5 * j - seed});
  return list;
}

// The filled area of 37 points whose first two and last vertices are known.
std::vector<Vertex> worked_area() {
  // Vertices 3 to 35 keep their generated values, so vertex 3 is (122, -3016).
  // HoldsTheWorkedStatements calls this function again to build its expected text, so input and
  // expectation change together.
  std::vector<Vertex> list = vertices(37, 1);
  list[0] = {238, -3712};
  list[1] = {182, -3672};
  list[36] = {230, -3672};
  return list;
}

// Starts with a space so that it can follow a record name directly: the single vertex (238, -3712)
// becomes " pts 238 -3712".
std::string pts(const std::vector<Vertex>& list) {
  std::string text = " pts";
  for (const Vertex& v : list) text += " " + std::to_string(v.x) + " " + std::to_string(v.y);
  return text;
}

// Selects the records an item draws with. AreaAndOutline writes a filled area, a line width and a
// polyline; the two NoLine shapes put a metafile record 49 after their figure; the others write
// one drawing record.
enum class Shape { EllArc, AreaAndOutline, TwoPoints, EllipseNoLine, AreaNoLine, OnePoint };

// One item of the picture: its attribute records are written first, in the order given, then the
// records of its shape.
struct Item {
  Shape shape;
  std::vector<std::string> attributes;
  // Read only for the area shapes; the polylines of one and two points have their size fixed in
  // the switch.
  int points = 0;  // the size of the area
};

// Builds the text that write_metafile turns into the sample. The counts in the tests below are
// worked out from these records, so a change to an item, an attribute or an area size has to be
// carried into them.
std::string description() {
  std::string d = "header min_x=0 min_y=0 max_x=0 max_y=0\n";
  d += "vswr_mode ints 1\n";  // the first record, never translated
  // The eighteen attribute records.
  d += "vsl_type ints 1\nvsl_width pts 1 0\nvsl_color ints 1\nvsl_ends ints 0 0\n"
       "vsm_type ints 1\nvsm_height pts 0 6\nvsm_color ints 1\nvst_height pts 0 8\n"
       "vst_rotation ints 0\nvst_font ints 1\nvst_color ints 1\nvst_alignment ints 0 0\n"
       "vst_effects ints 0\nvst_point ints 12\nvsf_interior ints 1\nvsf_style ints 1\n"
       "vsf_color ints 1\nvsf_perimeter ints 1\n";
  // The two application-dependent records.
  d += "v_write_meta ints 1 2 3 4 5\nv_write_meta ints 0 7 8\n";

  const std::vector<std::vector<Item>> sets = {
      {{Shape::EllArc, {"vsl_type ints 1"}},
       {Shape::AreaAndOutline, {"vsf_interior ints 2", "vsf_style ints 3"}, 37},
       {Shape::TwoPoints, {"vsl_type ints 2", "vsf_interior ints 1"}},
       {Shape::EllipseNoLine, {"vsf_interior ints 2", "vsf_color ints 3"}},
       {Shape::AreaNoLine, {"vsf_interior ints 4", "vsl_type ints 1"}, 37},
       {Shape::OnePoint, {"vsl_color ints 2"}},
       {Shape::EllArc, {"vsl_type ints 3"}},
       {Shape::AreaAndOutline, {"vsf_interior ints 2", "vsf_style ints 4"}, 21},
       {Shape::OnePoint, {"vsf_style ints 5"}},
       {Shape::EllipseNoLine, {"vsf_interior ints 1", "vsf_color ints 2"}},
       {Shape::AreaNoLine, {"vsf_interior ints 2", "vsl_type ints 1"}, 21},
       {Shape::TwoPoints, {"vsl_type ints 1", "vsf_interior ints 2"}},
       {Shape::OnePoint, {"vsl_ends ints 0 1"}}},
      {{Shape::EllArc, {"vsl_type ints 2"}},
       {Shape::AreaAndOutline, {"vsf_interior ints 3", "vsf_style ints 2"}, 13},
       {Shape::TwoPoints, {"vsf_interior ints 1"}},
       {Shape::EllipseNoLine, {"vsf_interior ints 2", "vsf_color ints 1"}},
       {Shape::AreaNoLine, {"vsf_interior ints 3", "vsl_type ints 4"}, 37},
       {Shape::OnePoint, {"vsf_style ints 1"}},
       {Shape::EllArc, {"vsl_type ints 1"}},
       {Shape::AreaAndOutline, {"vsf_interior ints 1", "vsf_style ints 2"}, 11},
       {Shape::OnePoint, {"vsf_perimeter ints 0"}},
       {Shape::EllipseNoLine, {"vsf_interior ints 2", "vsf_color ints 4"}},
       {Shape::AreaNoLine, {"vsf_interior ints 1", "vsl_type ints 2"}, 21},
       {Shape::TwoPoints, {}},
       {Shape::OnePoint, {}}},
  };
  int seed = 2;
  // These flags live outside both loops, so only the first arc, ellipse, outlined area and single
  // point of the whole picture get the worked coordinates; the second set uses the other values
  // throughout.
  bool first_arc = true, first_ellipse = true, first_area = true, first_point = true;
  for (const auto& set : sets) {
    for (const Item& item : set) {
      // Records 80 and 81 enclose the item, with its attributes inside the pair.
      d += "v_write_meta ints 80\n";
      for (const std::string& attribute : item.attributes) d += attribute + "\n";
      // Advances for each item, whether or not its shape uses the seed. The items get 5, 8, 11 and
      // so on up to 80, so no two generated lists start at the same vertex.
      seed += 3;
      switch (item.shape) {
        case Shape::EllArc:
          d += first_arc ? "v_ellarc pts 424 -3760 286 832 ints 1800 2700\n"
                         : "v_ellarc pts 500 -900 120 240 ints 0 900\n";
          first_arc = false;
          break;
        case Shape::AreaAndOutline: {
          // The worked area ignores item.points, so the first outlined item must keep its size of
          // 37 to agree with it.
          const auto list = first_area ? worked_area() : vertices(item.points, seed);
          first_area = false;
          // Fill and outline share one list, so the points of an outlined area count twice in the
          // coordinate totals.
          d += "v_fillarea" + pts(list) + "\nvsl_width pts 3 0\nv_pline" + pts(list) + "\n";
          break;
        }
        case Shape::TwoPoints:
          d += "v_pline" + pts(vertices(2, seed)) + "\n";
          break;
        case Shape::EllipseNoLine:
          d += first_ellipse ? "v_ellipse pts 728 -1578 1388 1526\n"
                             : "v_ellipse pts 300 -300 50 70\n";
          first_ellipse = false;
          d += "v_write_meta ints 49\n";
          break;
        case Shape::AreaNoLine:
          d += "v_fillarea" + pts(vertices(item.points, seed)) + "\nv_write_meta ints 49\n";
          break;
        case Shape::OnePoint:
          d += first_point ? "v_pline pts 754 -2776\n" : "v_pline" + pts(vertices(1, seed)) + "\n";
          first_point = false;
          break;
      }
      d += "v_write_meta ints 81\n";
    }
    // Closes the set with a record of two integers, the second being the number of items before
    // it.
    d += "v_write_meta ints 10 13\n";
  }
  d += "end\n";
  return d;
}

// The three lines expected before a call, with CR LF line ends like the rest of the output.
std::string alert(const std::string& name) {
  return "#ifdef DEBUG\r\n    form_alert (1, ADDR (\"[1][" + name + "][  Ok  ]\"));\r\n#endif\r\n";
}

// The arguments follow vdi_handle directly, so args has to bring its own leading comma:
// call("vsl_type", ", 1") ends in "vsl_type (vdi_handle, 1);" and a blank line.
std::string call(const std::string& name, const std::string& args) {
  return alert(name) + "    " + name + " (vdi_handle" + args + ");\r\n\r\n";
}

// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa". The piece must not be empty.
int occurrences(const std::string& text, const std::string& piece) {
  int count = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
    ++count;
  }
  return count;
}

// Splits only at CR LF, so a lone CR or LF stays inside its line, where the first test looks for
// it. Text that ends in CR LF yields a last, empty line.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

// Runs the tool once for the whole suite; the tests only read the shared output, so they do not
// depend on their order.
class SamplePicture : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string path = gemkit_test::write_metafile("PICTURE.GEM", description());
    // No --kind, --header or --form is given, so the expected texts also pin down the defaults of
    // the tool. With recorded sizes a line width of 3 is expected as a plain 3.
    const auto run = run_program(gemkit_test::built_program("cli/mf2src"),
                                 {"--name", "draw_picture", "--sizes", "recorded", "-o", "-",
                                  path});
    ASSERT_EQ(run.status, 0) << run.err;
    // The run result is local to this function, so the text is copied to the heap and lives until
    // TearDownTestSuite deletes it.
    output_ = new std::string(run.out);
  }
  static void TearDownTestSuite() { delete output_; }
  static const std::string& output() { return *output_; }
  static std::string* output_;
};

std::string* SamplePicture::output_ = nullptr;

// Walks the output line by line, counts the calls by name, checks the three lines before each, and
// sorts the calls into those inside and outside an is_metafile block.
TEST_F(SamplePicture, MakesItsCallsEachBehindItsAlert) {
  const std::vector<std::string> lines = lines_of(output());
  std::map<std::string, int> calls;
  int inside_blocks = 0, outside_blocks = 0;
  bool in_block = false;
  for (size_t k = 0; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    ASSERT_EQ(line.find('\n'), std::string::npos) << "a line end without CR near line " << k;
    ASSERT_EQ(line.find('\r'), std::string::npos) << "a CR without LF near line " << k;
    // Both block lines are compared whole, indentation included, and the flag is updated before
    // the line is examined as a call.
    if (line == "    if (is_metafile) {") in_block = true;
    if (line == "    }") in_block = false;
    // Alert lines are indented as well but do not contain " (vdi_handle", so they are not counted
    // as calls.
    if (!line.starts_with("    ") || line.find(" (vdi_handle") == std::string::npos) continue;
    // Takes the text between the four spaces of indentation and the next space: in "    v_pline
    // (vdi_handle" that space is at 11, which leaves seven characters.
    const std::string name = line.substr(4, line.find(' ', 4) - 4);
    ++calls[name];
    ++(in_block ? inside_blocks : outside_blocks);
    // k is unsigned, so k - 3 would wrap around for a call in the first three lines.
    ASSERT_GE(k, 3u);
    EXPECT_EQ(lines[k - 3], "#ifdef DEBUG") << name;
    EXPECT_EQ(lines[k - 2], "    form_alert (1, ADDR (\"[1][" + name + "][  Ok  ]\"));") << name;
    EXPECT_EQ(lines[k - 1], "#endif") << name;
  }
  // The totals add up to 154. For example, v_write_meta is 2 application records, 52 item
  // brackets, 8 records 49 and 2 set ends; v_pline is 4 outlines, 4 lines of two points and 6 of
  // one. Comparing whole maps also catches a call that is not listed.
  const std::map<std::string, int> expected = {
      {"v_write_meta", 64}, {"vsf_interior", 16}, {"v_pline", 14},    {"vsl_type", 11},
      {"v_fillarea", 8},    {"vsf_style", 7},     {"vsl_width", 5},   {"vsf_color", 5},
      {"v_ellarc", 4},      {"v_ellipse", 4},     {"vsl_color", 2},   {"vsl_ends", 2},
      {"vsf_perimeter", 2}, {"vsm_type", 1},      {"vsm_height", 1},  {"vsm_color", 1},
      {"vst_height", 1},    {"vst_rotation", 1},  {"vst_font", 1},    {"vst_color", 1},
      {"vst_alignment", 1}, {"vst_effects", 1},   {"vst_point", 1}};
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(occurrences(output(), "form_alert ("), 154);
  // With is_metafile FALSE the user sees 90 alerts.
  EXPECT_EQ(outside_blocks, 90);
  // This equals the number of v_write_meta calls, and 154 - 64 leaves the 90 outside.
  EXPECT_EQ(inside_blocks, 64);
  // The only strings are the alert texts.
  EXPECT_EQ(occurrences(output(), "\""), 2 * 154);
}

// Checks the metafile records in three ways: by their first integer, by the number of integers
// passed, and by the exact text of selected blocks.
TEST_F(SamplePicture, MetafileOnlyBlocksCarryTheItems) {
  const std::string& text = output();
  EXPECT_EQ(occurrences(text, "    if (is_metafile) {\r\n\r\n"), 64);
  EXPECT_EQ(occurrences(text, "    }\r\n\r\n"), 64);
  const struct {
    const char* code;
    // The codes 1 and 0 are the first integers of the two application-dependent records; the six
    // counts add up to 64.
    int count;
  } items[] = {{"80", 26}, {"81", 26}, {"49", 8}, {"10", 2}, {"1", 1}, {"0", 1}};
  for (const auto& item : items) {
    // Requiring the alert right behind the assignment makes element 0 the last one set before the
    // call, and counts a record once even where element 0 is assigned twice.
    EXPECT_EQ(occurrences(text, std::string("    mf_intin [0] = ") + item.code + ";\r\n" +
                                    alert("v_write_meta")),
              item.count)
        << item.code;
  }
  // None with points.
  EXPECT_EQ(occurrences(text, ", mf_intin, 0, mf_ptsin);\r\n"), 64);
  EXPECT_EQ(occurrences(text, "    mf_ptsin ["), 0);
  // The 60 calls with one integer are 26 of 80, 26 of 81 and 8 of 49. The two integers belong to
  // the set ends, the five and three to the application-dependent records.
  EXPECT_EQ(occurrences(text, "v_write_meta (vdi_handle, 1, mf_intin, 0, mf_ptsin);"), 60);
  EXPECT_EQ(occurrences(text, "v_write_meta (vdi_handle, 2, mf_intin, 0, mf_ptsin);"), 2);
  EXPECT_EQ(occurrences(text, "v_write_meta (vdi_handle, 5, mf_intin, 0, mf_ptsin);"), 1);
  EXPECT_EQ(occurrences(text, "v_write_meta (vdi_handle, 3, mf_intin, 0, mf_ptsin);"), 1);

  EXPECT_NE(text.find("    if (is_metafile) {\r\n\r\n    /* Start Draw Area Primitive */\r\n"
                      "    mf_intin [0] = 80;\r\n" + call("v_write_meta", ", 1, mf_intin, 0, mf_ptsin") +
                      "    }\r\n\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("    /* End Draw Area Primitive */\r\n    mf_intin [0] = 81;\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("    /* Set no line style */\r\n    mf_intin [0] = 49;\r\n"),
            std::string::npos);
  // The count 13 appears in the comment as well as in element 1, and element 1 is assigned before
  // element 0.
  EXPECT_NE(text.find("    if (is_metafile) {\r\n\r\n    /* Group 13 preceding items */\r\n"
                      "    mf_intin [1] = 13;\r\n    mf_intin [0] = 10;\r\n" +
                      call("v_write_meta", ", 2, mf_intin, 0, mf_ptsin") + "    }\r\n\r\n"),
            std::string::npos);
  // Here all five integers are assigned in order and element 0 is then assigned again just before
  // the call, so the repeated line is part of the expected text.
  EXPECT_NE(text.find("    /* Application Dependent Opcode */\r\n\r\n"
                      "    mf_intin [0] = 1;\r\n    mf_intin [1] = 2;\r\n    mf_intin [2] = 3;\r\n"
                      "    mf_intin [3] = 4;\r\n    mf_intin [4] = 5;\r\n    mf_intin [0] = 1;\r\n" +
                      call("v_write_meta", ", 5, mf_intin, 0, mf_ptsin")),
            std::string::npos);
}

// Checks by counting that positions go through the xform functions and radii through the scale
// functions.
TEST_F(SamplePicture, CoordinatesAndSizesPassThroughTheTransforms) {
  const std::string& text = output();
  // 294 in the point lists, 8 inline in the elliptical shapes.
  EXPECT_EQ(occurrences(text, "x_udx_xform ("), 294 + 8);
  EXPECT_EQ(occurrences(text, "x_udy_xform ("), 294 + 8);
  // The leading "] = " limits the count to array assignments and leaves out the centres passed
  // inline.
  EXPECT_EQ(occurrences(text, "] = x_udx_xform ("), 294);
  EXPECT_EQ(occurrences(text, "] = x_udy_xform ("), 294);
  // One horizontal and one vertical radius for each of the eight elliptical shapes.
  EXPECT_EQ(occurrences(text, "x_udx_scale ("), 8);
  EXPECT_EQ(occurrences(text, "x_udy_scale ("), 8);
  // 22 point lists, each from pxyarray [0].
  EXPECT_EQ(occurrences(text, "    pxyarray [0] = "), 22);
}

TEST_F(SamplePicture, HoldsTheWorkedStatements) {
  const std::string& text = output();
  // The picture is 1 by 1: the mapping from (0, 0) with width and height 1.
  // The first record of the body follows it; the first record of the file
  // (a writing mode) is never translated.
  const std::string attributes =
      call("vsl_type", ", 1") + call("vsl_width", ", 1") + call("vsl_color", ", 1") +
      call("vsl_ends", ", 0, 0") + call("vsm_type", ", 1") + call("vsm_height", ", 6") +
      call("vsm_color", ", 1") + call("vst_height", ", 8") + call("vst_rotation", ", 0") +
      call("vst_font", ", 1") + call("vst_color", ", 1") + call("vst_alignment", ", 0, 0") +
      call("vst_effects", ", 0") + call("vst_point", ", 12") + call("vsf_interior", ", 1") +
      call("vsf_style", ", 1") + call("vsf_color", ", 1") + call("vsf_perimeter", ", TRUE");
  // The header of the description gives zero for all four bounds, yet the expected width and
  // height are 1.
  EXPECT_NE(text.find("    x_sxform (0, 0, 1, 1, area -> g_x, area -> g_y, area -> g_w, "
                      "area -> g_h);\r\n\r\n" + attributes + "    if (is_metafile) {\r\n\r\n"
                      "    /* Application Dependent Opcode */\r\n\r\n"),
            std::string::npos);
  EXPECT_EQ(text.find("vswr_mode"), std::string::npos);
  EXPECT_EQ(text.find("v_clswk"), std::string::npos);

  // The centre goes through the xform functions and the radii through the scale functions, while
  // the angles 1800 and 2700 stay as recorded.
  EXPECT_NE(text.find(call("v_ellarc", ", x_udx_xform (424), x_udy_xform (-3760), "
                                       "x_udx_scale (286), x_udy_scale (832), 1800, 2700")),
            std::string::npos);
  EXPECT_NE(text.find(call("v_ellipse", ", x_udx_xform (728), x_udy_xform (-1578), "
                                        "x_udx_scale (1388), x_udy_scale (1526)")),
            std::string::npos);
  // A polyline of one point is still expected as a call, with a count of 1.
  EXPECT_NE(text.find("    pxyarray [0] = x_udx_xform (754);\r\n"
                      "    pxyarray [1] = x_udy_xform (-2776);\r\n" +
                      call("v_pline", ", 1, pxyarray")),
            std::string::npos);

  // The area of 37 points, then the line width and its outline with the
  // same points, assigned once more.
  std::string area;
  const std::vector<Vertex> list = worked_area();
  // Vertex j fills elements 2j and 2j + 1, so the last one, j = 36, ends at element 73.
  for (size_t j = 0; j < list.size(); ++j) {
    area += "    pxyarray [" + std::to_string(2 * j) + "] = x_udx_xform (" +
            std::to_string(list[j].x) + ");\r\n";
    area += "    pxyarray [" + std::to_string(2 * j + 1) + "] = x_udy_xform (" +
            std::to_string(list[j].y) + ");\r\n";
  }
  // These two assertions test the expected text itself, so an altered worked_area is noticed here
  // before the search.
  ASSERT_TRUE(area.starts_with("    pxyarray [0] = x_udx_xform (238);\r\n"
                               "    pxyarray [1] = x_udy_xform (-3712);\r\n"
                               "    pxyarray [2] = x_udx_xform (182);\r\n"
                               "    pxyarray [3] = x_udy_xform (-3672);\r\n"));
  ASSERT_TRUE(area.ends_with("    pxyarray [73] = x_udy_xform (-3672);\r\n"));
  // A single search for the joined text fixes the order: fill, width 3, then the same points again
  // for the outline, with no other statement between.
  EXPECT_NE(text.find(area + call("v_fillarea", ", 37, pxyarray") + call("vsl_width", ", 3") +
                      area + call("v_pline", ", 37, pxyarray")),
            std::string::npos);
}

}  // namespace

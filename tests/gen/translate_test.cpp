// Record translation: every record kind in C, Pascal and the text listing,
// with bare statements and in procedure form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen/translate.h"
#include "tests/gen/capture.h"

namespace {

using gen_test::Capture;

constexpr OutputKind C = kOutputC, P = kOutputPascal, L = kOutputListing;
constexpr StatementForm Bare = kStatementsBare, Proc = kStatementsProcedure, None = kStatementsNone;

// Packs the two lists the way translate_record takes them: opcode in contrl[0], vertex count in
// contrl[1], integer count in contrl[3], sub-opcode in contrl[5]. std::copy checks no bounds, so
// pts and ints must fit the record's ptsin and intin.
MetaRecord make_record(WORD opcode, WORD sub, const std::vector<WORD>& pts,
                       const std::vector<WORD>& ints) {
  // The braces zero the record, so contrl words not set below and array words past the given lists
  // hold no leftover values that could change the output.
  MetaRecord record{};
  record.contrl[0] = opcode;
  // Two point words make one vertex: the four words 1, 2, 3, 4 give 2, the count expected later in
  // "v_pline (vdi_handle, 2, pxyarray)". An odd last word would be copied but not counted, so pass
  // x and y in pairs.
  record.contrl[1] = static_cast<WORD>(pts.size() / 2);
  record.contrl[3] = static_cast<WORD>(ints.size());
  record.contrl[5] = sub;
  std::copy(pts.begin(), pts.end(), record.ptsin);
  std::copy(ints.begin(), ints.end(), record.intin);
  return record;
}

// Each call uses a fresh Capture, so the text returned belongs to this one record. The size form
// stays as Capture leaves it; expectations built on this helper have plain attribute sizes even in
// procedure form, as in "vsl_width (vdi_handle, 3)".
std::string translate(const MetaRecord& record, OutputKind kind, StatementForm form, RecordArrays arrays = {}) {
  Capture capture(kind, form);
  translate_record(capture.emitter, record, arrays);
  return capture.text;
}

// The block has no output kind parameter because the same text, with its CR LF line ends, is
// expected before a call in C and in Pascal.
std::string alert(const std::string& name) {
  return "#ifdef DEBUG\r\n    form_alert (1, ADDR (\"[1][" + name + "][  Ok  ]\"));\r\n#endif\r\n";
}

// The statement as C or Pascal writes it: assignment lines, the alert, the
// call (Pascal takes its result into ret), an empty line.
std::string statement(OutputKind kind, const std::string& name, const std::vector<std::string>& fills,
                      const std::string& call) {
  std::string text;
  // The fill is taken by value because the Pascal branch edits it; the case's own strings must
  // stay in C form for the next output kind.
  for (std::string fill : fills) {
    // "pxyarray [0] = 1" becomes "pxyarray [0] := 1". Each fill must contain " = " with both
    // spaces: without it find returns npos and replace throws std::out_of_range.
    if (kind == P) fill.replace(fill.find(" = "), 3, " := ");
    text += "    " + fill + ";\r\n";
  }
  text += alert(name) + "    " + (kind == P ? "ret := " : "") + call + ";\r\n\r\n";
  return text;
}

// One record with the text it must give. Fills and call are kept in C form, and statement() turns
// them into Pascal, so a case is written once for both languages.
struct KindCase {
  MetaRecord record;
  std::string name;
  std::vector<std::string> bare_fills;
  std::string bare_call;
  std::vector<std::string> procedure_fills;  // empty with an empty call: as bare
  std::string procedure_call;
};

std::vector<KindCase> kind_cases() {
  // Four different values, so that a swapped x and y or a wrong word order changes the expected
  // text.
  const std::vector<WORD> corners = {1, 2, 3, 4};
  const std::vector<std::string> corner_fills = {"pxyarray [0] = 1", "pxyarray [1] = 2",
                                                 "pxyarray [2] = 3", "pxyarray [3] = 4"};
  // Even positions are x and go through x_udx_xform, odd positions are y and go through
  // x_udy_xform. Bare statements keep the plain numbers.
  const std::vector<std::string> corner_fills_xform = {
      "pxyarray [0] = x_udx_xform (1)", "pxyarray [1] = x_udy_xform (2)",
      "pxyarray [2] = x_udx_xform (3)", "pxyarray [3] = x_udy_xform (4)"};
  const std::string corner_args = "1, 2, 3, 4";
  const std::string corner_args_xform =
      "x_udx_xform (1), x_udy_xform (2), x_udx_xform (3), x_udy_xform (4)";
  // Kinds with a single integer word and no points. With nothing to transform, the procedure call
  // is left empty and the bare text serves both forms. The word is printed signed, as the cases
  // with -1 and -21846 show.
  auto int1 = [](WORD opcode, const char* name, WORD value) {
    return KindCase{make_record(opcode, 0, {}, {value}), name, {},
                    std::string(name) + " (vdi_handle, " + std::to_string(value) + ")", {}, ""};
  };
  auto bare = [](WORD opcode, WORD sub, const char* name) {
    return KindCase{make_record(opcode, sub, {}, {}), name, {},
                    std::string(name) + " (vdi_handle)", {}, ""};
  };
  // The four corners are expected as separate arguments, not through pxyarray, so there are no
  // fills and the transforms appear in the call itself. The integer word 1 is in the record but
  // must not show in the output.
  auto rect = [&](WORD opcode, WORD sub, const char* name) {
    return KindCase{make_record(opcode, sub, corners, {1}), name, {},
                    std::string(name) + " (vdi_handle, " + corner_args + ")", {},
                    std::string(name) + " (vdi_handle, " + corner_args_xform + ")"};
  };
  // Here the transforms belong to the pxyarray assignments, so the call is the same in both forms
  // and only the fills differ.
  auto point_list = [&](WORD opcode, const char* name) {
    return KindCase{make_record(opcode, 0, corners, {}), name, corner_fills,
                    std::string(name) + " (vdi_handle, 2, pxyarray)", corner_fills_xform,
                    std::string(name) + " (vdi_handle, 2, pxyarray)"};
  };
  // Point words 2 to 5 are zero filler between the centre and the radius, so reading the radius
  // from a wrong place would give 0, not 50. With kSizesScaled the procedure form does pass the
  // radius through x_udx_scale; ScaledSizesInProcedureForm covers that.
  auto arc = [](WORD sub, const char* name) {
    // The radius (point word 6) is a plain argument, never scaled.
    return KindCase{make_record(11, sub, {100, 200, 0, 0, 0, 0, 50, 0}, {900, 1800}), name, {},
                    std::string(name) + " (vdi_handle, 100, 200, 50, 900, 1800)", {},
                    std::string(name) +
                        " (vdi_handle, x_udx_xform (100), x_udy_xform (200), 50, 900, 1800)"};
  };
  // Positions and extents take different functions: the first pair goes through the xform
  // functions, the second through the scale functions, as an extent has no origin to shift. The
  // negative y checks that the sign survives.
  auto ellarc = [](WORD sub, const char* name) {
    return KindCase{make_record(11, sub, {424, -3760, 286, 832}, {1800, 2700}), name, {},
                    std::string(name) + " (vdi_handle, 424, -3760, 286, 832, 1800, 2700)", {},
                    std::string(name) +
                        " (vdi_handle, x_udx_xform (424), x_udy_xform (-3760), "
                        "x_udx_scale (286), x_udy_scale (832), 1800, 2700)"};
  };
  // Several cases pin where a value is read. For v_bit_image, integer words 1, 0, 1 become TRUE,
  // FALSE, TRUE, then 2 and 3 stay numbers and the text starts at word 5; v_justified has two
  // flags and text from word 2. v_circle takes its radius from point word 4, vst_height and
  // vsm_height use point word 1, and vsl_width uses word 0. vsf_perimeter with 3 expects TRUE, so
  // a flag need not be exactly 1.
  return {
      bare(3, 0, "v_clrwk"),
      bare(4, 0, "v_updwk"),
      bare(5, 2, "v_exit_cur"),
      bare(5, 3, "v_enter_cur"),
      bare(5, 20, "v_form_adv"),
      bare(5, 21, "v_output_window"),
      bare(5, 22, "v_clear_disp_list"),
      {make_record(5, 23, corners, {1, 0, 1, 2, 3, 'A', 'B'}), "v_bit_image", corner_fills,
       "v_bit_image (vdi_handle, \"AB\", TRUE, FALSE, TRUE, 2, 3, pxyarray)", corner_fills_xform,
       "v_bit_image (vdi_handle, \"AB\", TRUE, FALSE, TRUE, 2, 3, pxyarray)"},
      point_list(6, "v_pline"),
      point_list(7, "v_pmarker"),
      {make_record(8, 0, {5, 6}, {'H', 'i'}), "v_gtext", {}, "v_gtext (vdi_handle, 5, 6, \"Hi\")",
       {}, "v_gtext (vdi_handle, x_udx_xform (5), x_udy_xform (6), \"Hi\")"},
      point_list(9, "v_fillarea"),
      {make_record(11, 1, corners, {}), "v_bar", corner_fills, "v_bar (vdi_handle, pxyarray)",
       corner_fills_xform, "v_bar (vdi_handle, pxyarray)"},
      arc(2, "v_arc"),
      arc(3, "v_pieslice"),
      {make_record(11, 4, {100, 200, 0, 0, 30, 0}, {}), "v_circle", {},
       "v_circle (vdi_handle, 100, 200, 30)", {},
       "v_circle (vdi_handle, x_udx_xform (100), x_udy_xform (200), x_udx_scale (30))"},
      {make_record(11, 5, {728, -1578, 1388, 1526}, {}), "v_ellipse", {},
       "v_ellipse (vdi_handle, 728, -1578, 1388, 1526)", {},
       "v_ellipse (vdi_handle, x_udx_xform (728), x_udy_xform (-1578), x_udx_scale (1388), "
       "x_udy_scale (1526))"},
      ellarc(6, "v_ellarc"),
      ellarc(7, "v_ellpie"),
      rect(11, 8, "v_rbox"),
      rect(11, 9, "v_rfbox"),
      {make_record(11, 10, {10, 20, 300, 0}, {1, 0, 'O', 'K'}), "v_justified", {},
       "v_justified (vdi_handle, 10, 20, \"OK\", 300, TRUE, FALSE)", {},
       "v_justified (vdi_handle, x_udx_xform (10), x_udy_xform (20), \"OK\", x_udx_scale (300), "
       "TRUE, FALSE)"},
      {make_record(12, 0, {0, 8}, {}), "vst_height", {}, "vst_height (vdi_handle, 8)", {}, ""},
      int1(13, "vst_rotation", 900),
      {make_record(14, 0, {}, {2, 1000, 500, 0}), "vs_color", {},
       "vs_color (vdi_handle, 2, 1000, 500, 0)", {}, ""},
      int1(15, "vsl_type", 1),
      {make_record(16, 0, {3, 0}, {}), "vsl_width", {}, "vsl_width (vdi_handle, 3)", {}, ""},
      int1(17, "vsl_color", 3),
      int1(18, "vsm_type", 4),
      {make_record(19, 0, {0, 12}, {}), "vsm_height", {}, "vsm_height (vdi_handle, 12)", {}, ""},
      int1(20, "vsm_color", 2),
      int1(21, "vst_font", 1),
      int1(22, "vst_color", -1),
      int1(23, "vsf_interior", 2),
      int1(24, "vsf_style", 7),
      int1(25, "vsf_color", 0),
      int1(32, "vswr_mode", 3),
      {make_record(39, 0, {}, {1, 2}), "vst_alignment", {}, "vst_alignment (vdi_handle, 1, 2)",
       {}, ""},
      {make_record(104, 0, {}, {0}), "vsf_perimeter", {}, "vsf_perimeter (vdi_handle, FALSE)", {},
       ""},
      {make_record(104, 0, {}, {3}), "vsf_perimeter", {}, "vsf_perimeter (vdi_handle, TRUE)", {},
       ""},
      int1(106, "vst_effects", 5),
      int1(107, "vst_point", 12),
      {make_record(108, 0, {}, {0, 2}), "vsl_ends", {}, "vsl_ends (vdi_handle, 0, 2)", {}, ""},
      // The pattern words are plain in both forms.
      {make_record(112, 0, {}, {21845, -1}), "vsf_udpat", {"pxyarray [0] = 21845", "pxyarray [1] = -1"},
       "vsf_udpat (vdi_handle, pxyarray)", {"pxyarray [0] = 21845", "pxyarray [1] = -1"},
       "vsf_udpat (vdi_handle, pxyarray)"},
      int1(113, "vsl_udsty", -21846),
      rect(114, 0, "vr_recfl"),
      // The clipping flag (integer word 0) is not written.
      rect(129, 0, "vs_clip"),
  };
}

TEST(TranslateRecord, EveryKindInEveryOutputKindAndForm) {
  for (const KindCase& c : kind_cases()) {
    // The call alone decides the fallback. For vsl_type it is empty, so the bare text is expected
    // in procedure form too; procedure fills given with an empty call would be ignored.
    const bool same = c.procedure_call.empty();
    const auto& pfills = same ? c.bare_fills : c.procedure_fills;
    const auto& pcall = same ? c.bare_call : c.procedure_call;
    for (OutputKind kind : {C, P}) {
      EXPECT_EQ(translate(c.record, kind, Bare), statement(kind, c.name, c.bare_fills, c.bare_call))
          << c.name << " kind " << kind;
      // With no form selected, these records must read exactly as bare statements, with no
      // transforms.
      EXPECT_EQ(translate(c.record, kind, None), statement(kind, c.name, c.bare_fills, c.bare_call))
          << c.name << " kind " << kind << ", no form selected";
      EXPECT_EQ(translate(c.record, kind, Proc), statement(kind, c.name, pfills, pcall))
          << c.name << " kind " << kind << ", procedure";
    }
    // The listing has just the call name and a line end, without alert, arguments or fills, and
    // the statement form makes no difference.
    EXPECT_EQ(translate(c.record, L, None), c.name + "\r\n") << c.name;
    EXPECT_EQ(translate(c.record, L, Proc), c.name + "\r\n") << c.name;
  }
}

// Scaled to the picture, the procedure passes the attribute sizes and an
// arc's radius through the picture's scale and sets point sizes with
// x_stpoint; the sizes of shapes keep their transforms, every other number
// stands. Bare statements keep the record's numbers in both forms.
TEST(TranslateRecord, ScaledSizesInProcedureForm) {
  // Both strings are procedure form calls, one for each size form. The circle and the colour have
  // the same text twice: a circle's radius is scaled either way, and a colour index is not a size.
  const struct {
    MetaRecord record;
    std::string name, scaled, recorded;
  } cases[] = {
      {make_record(16, 0, {200, 0}, {}), "vsl_width", "vsl_width (vdi_handle, x_udx_size (200))",
       "vsl_width (vdi_handle, 200)"},
      {make_record(19, 0, {0, -60}, {}), "vsm_height",
       "vsm_height (vdi_handle, x_udy_size (-60))", "vsm_height (vdi_handle, -60)"},
      {make_record(12, 0, {0, 0}, {}), "vst_height", "vst_height (vdi_handle, x_udy_size (0))",
       "vst_height (vdi_handle, 0)"},
      {make_record(107, 0, {}, {12}), "x_stpoint", "x_stpoint (vdi_handle, 12)",
       "vst_point (vdi_handle, 12)"},
      {make_record(11, 2, {10, 20, 0, 0, 0, 0, 400, 0}, {0, 900}), "v_arc",
       "v_arc (vdi_handle, x_udx_xform (10), x_udy_xform (20), x_udx_scale (400), 0, 900)",
       "v_arc (vdi_handle, x_udx_xform (10), x_udy_xform (20), 400, 0, 900)"},
      {make_record(11, 3, {10, 20, 0, 0, 0, 0, -300, 0}, {0, 900}), "v_pieslice",
       "v_pieslice (vdi_handle, x_udx_xform (10), x_udy_xform (20), x_udx_scale (-300), 0, 900)",
       "v_pieslice (vdi_handle, x_udx_xform (10), x_udy_xform (20), -300, 0, 900)"},
      {make_record(11, 4, {10, 20, 0, 0, 50, 0}, {}), "v_circle",
       "v_circle (vdi_handle, x_udx_xform (10), x_udy_xform (20), x_udx_scale (50))",
       "v_circle (vdi_handle, x_udx_xform (10), x_udy_xform (20), x_udx_scale (50))"},
      {make_record(17, 0, {}, {3}), "vsl_color", "vsl_color (vdi_handle, 3)",
       "vsl_color (vdi_handle, 3)"},
  };
  for (const auto& c : cases) {
    for (OutputKind kind : {C, P}) {
      // Capture is used directly, not through translate(), because the size form must be set on
      // the emitter before the record is translated.
      Capture scaled(kind, Proc);
      scaled.emitter.options.size_form = kSizesScaled;
      translate_record(scaled.emitter, c.record);
      EXPECT_EQ(scaled.text, statement(kind, c.name, {}, c.scaled)) << c.scaled;
      Capture recorded(kind, Proc);
      recorded.emitter.options.size_form = kSizesRecorded;
      translate_record(recorded.emitter, c.record);
      // Opcode 107 changes the function called, not only its argument, so the name in the alert
      // changes with it: x_stpoint when scaled, vst_point when recorded.
      const std::string recorded_name = c.name == "x_stpoint" ? "vst_point" : c.name;
      EXPECT_EQ(recorded.text, statement(kind, recorded_name, {}, c.recorded)) << c.recorded;
    }
    // Asking for scaled sizes must have no effect on bare statements: the three names belonging to
    // the procedure form may not occur anywhere in the text.
    Capture bare(C, Bare);
    bare.emitter.options.size_form = kSizesScaled;
    translate_record(bare.emitter, c.record);
    EXPECT_EQ(bare.text.find("x_udx_size"), std::string::npos) << bare.text;
    EXPECT_EQ(bare.text.find("x_udy_size"), std::string::npos) << bare.text;
    EXPECT_EQ(bare.text.find("x_stpoint"), std::string::npos) << bare.text;
  }
}

// Opcode -1 ends the metafile. Procedure form writes nothing for it, while bare statements, no
// selected form and the listing each give v_clswk.
TEST(TranslateRecord, EndMarkClosesTheWorkstationOnlyInBareStatements) {
  const MetaRecord end = make_record(-1, 0, {}, {});
  EXPECT_EQ(translate(end, C, Proc), "");
  EXPECT_EQ(translate(end, P, Proc), "");
  EXPECT_EQ(translate(end, C, Bare), alert("v_clswk") + "    v_clswk (vdi_handle);\r\n\r\n");
  EXPECT_EQ(translate(end, P, None),
            alert("v_clswk") + "    ret := v_clswk (vdi_handle);\r\n\r\n");
  EXPECT_EQ(translate(end, L, None), "v_clswk\r\n");
}

TEST(TranslateRecord, PointListsOfNoneAndOfAllVertices) {
  // With no vertices there are no assignments, but the alert and the call are still written, with
  // a count of 0.
  EXPECT_EQ(translate(make_record(6, 0, {}, {}), C, Proc),
            alert("v_pline") + "    v_pline (vdi_handle, 0, pxyarray);\r\n\r\n");

  // kPointCapacity counts words, not vertices. The expected call has 128 vertices, so the capacity
  // is 256 words; that literal and the capacity must change together.
  std::vector<WORD> points(kPointCapacity);
  // The values run from -100 at word 0 to 665 at word 255, all different and partly negative, so a
  // dropped, repeated or misplaced word shows.
  for (int i = 0; i < kPointCapacity; ++i) points[i] = static_cast<WORD>(i * 3 - 100);
  const std::string text = translate(make_record(9, 0, points, {}), C, Bare);
  std::string expected;
  for (int i = 0; i < kPointCapacity; ++i) {
    expected += "    pxyarray [" + std::to_string(i) + "] = " + std::to_string(i * 3 - 100) + ";\r\n";
  }
  expected += alert("v_fillarea") + "    v_fillarea (vdi_handle, 128, pxyarray);\r\n\r\n";
  EXPECT_EQ(text, expected);
}

TEST(TranslateRecord, BitImageNameFromIntegerWordFiveOn) {
  // Five zero words come first, giving three FALSE flags and two zeros; the eight characters after
  // them are the name. With no points there are no fills, yet pxyarray is still passed.
  MetaRecord record = make_record(5, 23, {}, {0, 0, 0, 0, 0, 'D', 'U', 'C', 'K', '.', 'I', 'M', 'G'});
  EXPECT_EQ(translate(record, C, Bare),
            alert("v_bit_image") +
                "    v_bit_image (vdi_handle, \"DUCK.IMG\", FALSE, FALSE, FALSE, 0, 0, pxyarray);"
                "\r\n\r\n");
}

// Quote and backslash each get a backslash in front, and control characters become three octal
// digits: CR, 13, is \015 and LF, 10, is \012. Pascal output uses the same escapes.
TEST(TranslateRecord, TextWithQuoteAndLineEndIsEscaped) {
  MetaRecord record = make_record(8, 0, {1, 2}, {'a', '"', '\\', '\r', '\n'});
  EXPECT_EQ(translate(record, P, Bare),
            alert("v_gtext") + "    ret := v_gtext (vdi_handle, 1, 2, \"a\\\"\\\\\\015\\012\");\r\n\r\n");
}

TEST(TranslateRecord, UnknownKindsBecomeComments) {
  // The line ends are part of the expectation and differ by kind. In C and Pascal an illegal
  // opcode or unknown GDP ends with one CR LF and an escape with two; in the listing the first two
  // have none and the escape has one. The number shown is the opcode for an illegal opcode,
  // otherwise the sub-opcode.
  const struct {
    MetaRecord record;
    OutputKind kind;
    const char* expected;
  } cases[] = {
      {make_record(1, 0, {}, {}), C, "/* Illegal opcode (1) */\r\n"},
      {make_record(200, 0, {}, {}), P, "{ Illegal opcode (200) }\r\n"},
      {make_record(2, 0, {}, {}), L, "Illegal opcode (2)"},
      {make_record(5, 7, {}, {}), C, "/* Illegal Escape Code (7) */\r\n\r\n"},
      {make_record(5, -3, {}, {}), P, "{ Illegal Escape Code (-3) }\r\n\r\n"},
      {make_record(5, 1, {}, {}), L, "Illegal Escape Code (1)\r\n"},
      {make_record(11, 12, {}, {}), C, "/* Unknown GDP (12) */\r\n"},
      {make_record(11, 0, {}, {}), L, "Unknown GDP (0)"},
  };
  for (const auto& c : cases) {
    // The comment replaces the whole statement, with no alert or call, and must be the same in
    // both forms.
    for (StatementForm form : {Bare, Proc}) {
      EXPECT_EQ(translate(c.record, c.kind, form), c.expected);
    }
  }
}

// Expected text for a metafile item: the is_metafile test, the comment, the assignments, the
// v_write_meta call and the closing line. m is the integer word count and n the vertex count. A
// kind other than C is written as Pascal, so it does not serve the listing.
std::string meta_block(OutputKind kind, StatementForm form, const std::string& comment,
                       const std::vector<std::string>& assignments, int m, int n) {
  std::string text = kind == C ? "    if (is_metafile) {\r\n\r\n" : "    if is_metafile then begin\r\n\r\n";
  // Only bare statements put the comment in the first column. Here no selected form goes with the
  // procedure form, unlike the ordinary records, where it matches bare.
  if (form != Bare) text += "    ";
  text += kind == C ? "/* " + comment + " */\r\n" : "{ " + comment + " }\r\n";
  for (std::string a : assignments) {
    if (kind == P) a.replace(a.find(" = "), 3, " := ");
    text += "    " + a + ";\r\n";
  }
  text += alert("v_write_meta") + "    " + (kind == P ? "ret := " : "") + "v_write_meta (vdi_handle, " +
          std::to_string(m) + ", mf_intin, " + std::to_string(n) + ", mf_ptsin);\r\n\r\n";
  text += kind == C ? "    }\r\n\r\n" : "    end;\r\n\r\n";
  return text;
}

TEST(TranslateMetaItem, GroupInCProcedureForm) {
  // The worked example: a group of the 13 preceding items.
  EXPECT_EQ(translate(make_record(5, 99, {}, {10, 13}), C, Proc),
            "    if (is_metafile) {\r\n\r\n"
            "    /* Group 13 preceding items */\r\n"
            "    mf_intin [1] = 13;\r\n"
            "    mf_intin [0] = 10;\r\n" +
                alert("v_write_meta") +
                "    v_write_meta (vdi_handle, 2, mf_intin, 0, mf_ptsin);\r\n\r\n"
                "    }\r\n\r\n");
}

TEST(TranslateMetaItem, NamedItemsInEveryKindAndForm) {
  const struct {
    WORD code;
    const char* comment;
  } items[] = {{49, "Set no line style"},
               {50, "Set Attribute Shadow On"},
               {51, "Set Attribute Shadow Off"},
               {80, "Start Draw Area Primitive"},
               {81, "End Draw Area Primitive"}};
  for (const auto& item : items) {
    const MetaRecord record = make_record(5, 99, {}, {item.code});
    const std::string code = std::to_string(item.code);
    for (OutputKind kind : {C, P}) {
      for (StatementForm form : {Bare, None, Proc}) {
        EXPECT_EQ(translate(record, kind, form),
                  meta_block(kind, form, item.comment, {"mf_intin [0] = " + code}, 1, 0))
            << item.code << " " << kind << " " << form;
      }
    }
    // In the listing a named item is the comment text alone, with no line end.
    EXPECT_EQ(translate(record, L, None), item.comment);
  }
  // The first column with bare statements, as in the worked example.
  EXPECT_TRUE(translate(make_record(5, 99, {}, {80}), C, Bare)
                  .starts_with("    if (is_metafile) {\r\n\r\n/* Start Draw Area Primitive */"));
  EXPECT_EQ(translate(make_record(5, 99, {}, {10, 13}), L, None), "Group 13 preceding items");
  EXPECT_EQ(translate(make_record(5, 99, {}, {10, 13}), P, Bare),
            meta_block(P, Bare, "Group 13 preceding items",
                       {"mf_intin [1] = 13", "mf_intin [0] = 10"}, 2, 0));
}

TEST(TranslateMetaItem, ApplicationDependentItemCopiesItsWords) {
  // Code 1 has no comment of its own, so the general one is expected and the record's words are
  // copied. One vertex and three integer words give the 3 and the 1 in the call.
  const MetaRecord record = make_record(5, 99, {5, 6}, {1, 7, 8});
  // The text is spelled out because meta_block() has no empty line after the comment. Points come
  // before integers, only points get transforms, and mf_intin [0] is written twice: once with the
  // copied words and again just before the call.
  EXPECT_EQ(translate(record, C, Proc),
            "    if (is_metafile) {\r\n\r\n"
            "    /* Application Dependent Opcode */\r\n\r\n"
            "    mf_ptsin [0] = x_udx_xform (5);\r\n"
            "    mf_ptsin [1] = x_udy_xform (6);\r\n"
            "    mf_intin [0] = 1;\r\n"
            "    mf_intin [1] = 7;\r\n"
            "    mf_intin [2] = 8;\r\n"
            "    mf_intin [0] = 1;\r\n" +
                alert("v_write_meta") +
                "    v_write_meta (vdi_handle, 3, mf_intin, 1, mf_ptsin);\r\n\r\n"
                "    }\r\n\r\n");
  EXPECT_EQ(translate(record, P, Bare),
            "    if is_metafile then begin\r\n\r\n"
            "{ Application Dependent Opcode }\r\n\r\n"
            "    mf_ptsin [0] := 5;\r\n"
            "    mf_ptsin [1] := 6;\r\n"
            "    mf_intin [0] := 1;\r\n"
            "    mf_intin [1] := 7;\r\n"
            "    mf_intin [2] := 8;\r\n"
            "    mf_intin [0] := 1;\r\n" +
                alert("v_write_meta") +
                "    ret := v_write_meta (vdi_handle, 3, mf_intin, 1, mf_ptsin);\r\n\r\n"
                "    end;\r\n\r\n");
  // Unlike the named items, this one ends its listing text with a line end.
  EXPECT_EQ(translate(record, L, None), "Application Dependent Opcode\r\n");
}

TEST(TranslateRecord, RecordWithArraysPassedOverBecomesAComment) {
  // The record is otherwise a valid polyline, so the flags alone must turn it into a comment.
  // Either flag is enough, as the cases with {true, false} and {false, true} show.
  const MetaRecord pline = make_record(6, 0, {1, 2}, {});
  EXPECT_EQ(translate(pline, C, Proc, {true, false}),
            "/* Record skipped as too large (opcode 6) */\r\n\r\n");
  EXPECT_EQ(translate(pline, L, None, {true, false}),
            "Record skipped as too large (opcode 6)\r\n");
  // Opcodes 5 and 11 select by sub-opcode, so the comment names it as well; for opcode 6 it is
  // left out. The flags are honoured before the metafile item is handled, so no is_metafile block
  // appears.
  EXPECT_EQ(translate(make_record(5, 99, {}, {80}), P, Bare, {false, true}),
            "{ Record skipped as too large (opcode 5, sub-opcode 99) }\r\n\r\n");
  EXPECT_EQ(translate(make_record(11, 1, {}, {}), C, Bare, {true, true}),
            "/* Record skipped as too large (opcode 11, sub-opcode 1) */\r\n\r\n");
}

TEST(TranslateRecord, StatusShowsEachCallName) {
  // One Capture serves all three records, because the status list has to build up across calls and
  // keep their order.
  Capture capture(C, Proc);
  translate_record(capture.emitter, make_record(6, 0, {1, 2}, {}));
  translate_record(capture.emitter, make_record(5, 99, {}, {80}));
  // An illegal opcode gives a comment and no call, so it must add nothing to the status list. The
  // metafile item before it shows as v_write_meta, not as its comment.
  translate_record(capture.emitter, make_record(1, 0, {}, {}));
  EXPECT_EQ(capture.status, (std::vector<std::string>{"v_pline", "v_write_meta"}));
}

}  // namespace

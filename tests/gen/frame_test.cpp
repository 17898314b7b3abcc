// The procedure frame: header words, procedure heads, the end, and the
// order of a whole output.
#include <gtest/gtest.h>

#include <string>

#include "gen/frame.h"
#include "gen/translate.h"
#include "tests/gen/capture.h"
#include "tests/gen/memory_input.h"
#include "tests/support/procedure_frame.h"
#include "format/metafile/description.h"

namespace {

using gen_test::Capture;

constexpr OutputKind C = kOutputC, P = kOutputPascal, L = kOutputListing;
constexpr StatementForm Bare = kStatementsBare, Proc = kStatementsProcedure, None = kStatementsNone;

// The whole translation as the desktop translator runs it.
std::string translate_file(const std::string& description, OutputKind kind, StatementForm form, HeaderForm header,
                           const std::string& name = "draw_TEST",
                           FrameFit fit = FrameFit::kAspect) {
  // Stays in scope until the run is over, because the memory file is set from a pointer to these
  // bytes.
  const std::vector<uint8_t> bytes = build_metafile(description);
  gen_test::set_memory_file(bytes);
  Capture capture(kind, form, header);
  capture.procedure_name = name;
  // One state serves all calls of this function, so a run starts with whatever the run before left
  // in it, and its text must not depend on that.
  static TranslationState state;
  // The returned end is not looked at here; a run that broke off would show as text that differs
  // from the expected one. FailedReadIsReported and HookSeesEveryRecordAndCanStop check the end
  // itself.
  translate_metafile(capture.emitter, gen_test::memory_input(), state, EveryRecord{}, fit);
  return capture.text;
}

// The extents are inclusive: 0 to 639 and 0 to 399 make a picture of 640 by 400. The end mark is
// the first record behind the header and so is passed over, which leaves outputs with a frame and
// no statements.
const char kVga[] = "header min_x=0 min_y=0 max_x=639 max_y=399\nend\n";

// The comparison is exact, so the spelling counts as it stands, the small y of PHYSICAL_y
// included.
const char kVgaConstants[] =
    "#define HEADER_SIZE 15\r\n#define VERSION 1\r\n#define NDC_RC_FLAG 0\r\n"
    "#define MIN_X_EXTENT 0\r\n#define MIN_Y_EXTENT 0\r\n#define MAX_X_EXTENT 639\r\n"
    "#define MAX_Y_EXTENT 399\r\n#define PHYSICAL_X 0\r\n#define PHYSICAL_y 0\r\n"
    "#define LOWER_LEFT_X 0\r\n#define LOWER_LEFT_Y 0\r\n#define UPPER_RIGHT_X 32767\r\n"
    "#define UPPER_RIGHT_Y 32767\r\n#define BIT_IMAGE_FLAG 0\r\n";

// The C head takes width and height, 639 - 0 + 1 = 640 and 399 - 0 + 1 = 400, where the Pascal
// head below takes the largest coordinates.
const std::string kVgaCHead = gemkit_test::c_frame_head("draw_TEST", 0, 0, 640, 400);

// x_sxform gets 639 and 399 here, the extents from the header without the 1 added for C.
const char kVgaPascalHead[] =
    "\r\n\r\nProcedure draw_TEST (vdi_handle : integer; area : GRECT; is_metafile : boolean);\r\n"
    "{ vdi_handle is device used to display drawing,\r\n"
    "  area is the area containing drawing, is_metafile\r\n"
    "  is TRUE if the device is a metafile. }\r\n\r\n"
    "VAR\r\n"
    "    pxyarray : ARRAY [0..511] OF integer;\r\n"
    "    mf_intin : ARRAY [0..511] OF integer;\r\n"
    "    mf_ptsin : ARRAY [0..511] OF integer;\r\n\r\n"
    "    ret : integer;\r\n\r\n"
    "BEGIN\r\n\r\n"
    "{ Prepare transformations (see XLIB in VidaRev) }\r\n"
    "    x_sxform (0, 0, 639, 399, area^.g_x, area^.g_y, area^.g_w, area^.g_h);\r\n\r\n";

TEST(ProcedureFrame, CProcedureWithConstants) {
  // The closing brace follows the head directly. There is no v_clswk, as the picture's one record
  // is the end mark and the first record is dropped.
  EXPECT_EQ(translate_file(kVga, C, Proc, kHeaderConstants),
            std::string(kVgaConstants) + kVgaCHead + "\r\n}\r\n\r\n");
}

TEST(ProcedureFrame, WholeAreaHeadLeavesOutTheFittingAndTheCentring) {
  // The last argument, false, asks for the head without the fitting and centring lines that
  // kAspect brings.
  const std::string head = gemkit_test::c_frame_head("draw_TEST", 0, 0, 640, 400, false);
  EXPECT_EQ(translate_file(kVga, C, Proc, kHeaderNone, "draw_TEST", FrameFit::kWhole),
            head + "\r\n}\r\n\r\n");
  // The Pascal head maps onto the whole area either way; bare statements
  // have no head.
  EXPECT_EQ(translate_file(kVga, P, Proc, kHeaderNone, "draw_TEST", FrameFit::kWhole),
            std::string(kVgaPascalHead) + "\r\nEND;\r\n\r\n");
  EXPECT_EQ(translate_file(kVga, C, Bare, kHeaderNone, "draw_TEST", FrameFit::kWhole),
            translate_file(kVga, C, Bare, kHeaderNone));
}

TEST(ProcedureFrame, PascalProcedureWithoutHeaderBeginsWithTheProcedureLine) {
  EXPECT_EQ(translate_file(kVga, P, Proc, kHeaderNone),
            std::string(kVgaPascalHead) + "\r\nEND;\r\n\r\n");
}

TEST(ProcedureFrame, PascalConstantsFormOneConstSection) {
  const std::string text = translate_file(kVga, P, Proc, kHeaderConstants);
  EXPECT_TRUE(text.starts_with("CONST\r\n\r\nHEADER_SIZE = 15;\r\nVERSION = 1;\r\n")) << text;
  // The search starts at 1 to step over the CONST at position 0, so a hit would be a second
  // section.
  EXPECT_EQ(text.find("CONST", 1), std::string::npos);
  // Joins the last constant to the procedure head, which shows that nothing is written between the
  // two sections.
  EXPECT_NE(text.find("BIT_IMAGE_FLAG = 0;\r\n" + std::string(kVgaPascalHead)), std::string::npos);
  // Header words as comments: no CONST section at all.
  const std::string comments = translate_file(kVga, P, Proc, kHeaderComments);
  EXPECT_TRUE(comments.starts_with("{ HEADER_SIZE is 15 }\r\n\r\n{ VERSION is 1 }\r\n\r\n"))
      << comments;
  EXPECT_EQ(comments.find("CONST"), std::string::npos);
}

TEST(ProcedureFrame, HeaderCommentsEachFollowedByAnEmptyLine) {
  // The first record is dropped; the end mark is translated.
  const std::string text = translate_file(
      "header min_x=0 min_y=0 max_x=639 max_y=399\nvsl_type ints 1\nend\n", C, Bare,
      kHeaderComments);
  // The open comment at the end of the expected text shows that the third header word follows
  // straight after the empty line.
  EXPECT_TRUE(text.starts_with("/* HEADER_SIZE is 15 */\r\n\r\n/* VERSION is 1 */\r\n\r\n/* "))
      << text;
  // Bare statements: no head and no end; the end mark closes the workstation.
  EXPECT_TRUE(text.ends_with("/* BIT_IMAGE_FLAG is 0 */\r\n\r\n#ifdef DEBUG\r\n"
                             "    form_alert (1, ADDR (\"[1][v_clswk][  Ok  ]\"));\r\n#endif\r\n"
                             "    v_clswk (vdi_handle);\r\n\r\n"))
      << text;
}

TEST(ProcedureFrame, CommentHeaderIsFollowedByTheHead) {
  const std::string text = translate_file(kVga, C, Proc, kHeaderComments);
  // The head's own first line is #ifndef WORD, so finding it behind the last comment proves the
  // order of the two.
  EXPECT_NE(text.find("/* BIT_IMAGE_FLAG is 0 */\r\n\r\n#ifndef WORD\r\n"), std::string::npos);
}

TEST(ProcedureFrame, ExtentsGiveWidthAndHeightExactlyAndClamped) {
  // Width and height are maximum - minimum + 1, held to the range of a WORD. -6450 to 6450 gives
  // 12901 and -5500 to 5800 gives 11301. From 32767 down to -32768 would be -65534 and becomes
  // -32768. Reversed extents stay negative or zero: 5 - 10 + 1 = -4 and 9 - 10 + 1 = 0.
  const struct {
    const char* header;
    const char* saspect;
    const char* sxform;
  } cases[] = {
      {"header min_x=0 min_y=0 max_x=0 max_y=0", "x_saspect (1, 1, ", "x_sxform (0, 0, 1, 1, "},
      {"header min_x=-6450 min_y=-5500 max_x=6450 max_y=5800", "x_saspect (12901, 11301, ",
       "x_sxform (-6450, -5500, 12901, 11301, "},
      // NDC pictures: 32768 does not fit a word and stays the largest width.
      {"header min_x=0 min_y=0 max_x=32767 max_y=32767", "x_saspect (32767, 32767, ",
       "x_sxform (0, 0, 32767, 32767, "},
      {"header min_x=-32768 min_y=32767 max_x=32767 max_y=-32768", "x_saspect (32767, -32768, ",
       "x_sxform (-32768, 32767, 32767, -32768, "},
      {"header min_x=10 min_y=10 max_x=5 max_y=9", "x_saspect (-4, 0, ",
       "x_sxform (10, 10, -4, 0, "},
  };
  for (const auto& c : cases) {
    const std::string text = translate_file(std::string(c.header) + "\nend\n", C, Proc, kHeaderNone);
    // The text behind the numbers is part of the search, so that a match covers the whole argument
    // list up to the area and not just its first digits.
    EXPECT_NE(text.find(std::string("    ") + c.saspect + "&area -> g_w"), std::string::npos)
        << c.header;
    EXPECT_NE(text.find(std::string("    ") + c.sxform + "area -> g_x"), std::string::npos)
        << c.header;
  }
  // Pascal passes the extents themselves.
  const std::string pascal = translate_file(
      "header min_x=0 min_y=0 max_x=32767 max_y=32767\nend\n", P, Proc, kHeaderNone);
  // Nothing is added to the maximum here, so 32767 needs no clamping.
  EXPECT_NE(pascal.find("    x_sxform (0, 0, 32767, 32767, area^.g_x"), std::string::npos);
}

TEST(ProcedureFrame, HeaderWordsPastTheDataReadZero) {
  // Six words only: word 5 is MIN_Y_EXTENT; everything after it is missing.
  const std::string text =
      translate_file("header min_x=5 min_y=3 length=6\n", C, Proc, kHeaderConstants);
  EXPECT_NE(text.find("#define MIN_X_EXTENT 5\r\n#define MIN_Y_EXTENT 3\r\n"
                      "#define MAX_X_EXTENT 0\r\n#define MAX_Y_EXTENT 0\r\n#define PHYSICAL_X 0\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("#define BIT_IMAGE_FLAG 0\r\n"), std::string::npos);
  // The missing maximum words count as 0 in the sizes too: 0 - 5 + 1 = -4 and 0 - 3 + 1 = -2.
  EXPECT_NE(text.find("x_saspect (-4, -2, "), std::string::npos);
  // An empty file: every word is 0.
  const std::string empty = translate_file("", C, Bare, kHeaderConstants);
  // With no data at all even the size and version words are 0, and the constants are still
  // written.
  EXPECT_TRUE(empty.starts_with("#define HEADER_SIZE 0\r\n#define VERSION 0\r\n")) << empty;
}

TEST(ProcedureFrame, HeaderSizeGoesToTheReader) {
  const std::vector<uint8_t> bytes = build_metafile("header size=24\nend\n");
  gen_test::set_memory_file(bytes);
  RecordReader reader;
  gen_test::open_memory_reader(reader);
  Capture capture(C, Proc, kHeaderNone);
  // Runs the header section alone, without a translation around it, so that the reader can be
  // looked at afterwards.
  emit_header_section(capture.emitter, reader);
  // The size word of the file, 24 here, must reach the reader in place of the usual 15, since the
  // reader needs it to know where the records begin.
  EXPECT_EQ(reader.header_words, 24);
}

TEST(ProcedureFrame, ProcedureNameIsWrittenUnchangedUpTo127Characters) {
  EXPECT_NE(translate_file(kVga, C, Proc, kHeaderNone, "my proc!").find("void my proc! (vdi_handle"),
            std::string::npos);
  // Longer than the name buffer. Capture's fetch_procedure_name cuts the name to size - 1
  // characters, so 127 of the 200 letters remain, and the blank and bracket right behind them show
  // that no more came through.
  const std::string long_name(200, 'n');
  const std::string text = translate_file(kVga, P, Proc, kHeaderNone, long_name);
  EXPECT_NE(text.find("Procedure " + std::string(127, 'n') + " (vdi_handle"), std::string::npos);
}

TEST(ProcedureFrame, EpilogueOnlyInProcedureForm) {
  // The listing has no end even when the procedure form is asked for: the output kind is decisive
  // there, the form for C and Pascal.
  const struct {
    OutputKind kind;
    StatementForm form;
    const char* expected;
  } cases[] = {{C, Proc, "\r\n}\r\n\r\n"}, {P, Proc, "\r\nEND;\r\n\r\n"}, {C, Bare, ""},
               {P, None, ""},              {L, None, ""},                {L, Proc, ""}};
  for (const auto& c : cases) {
    Capture capture(c.kind, c.form);
    emit_epilogue(capture.emitter);
    EXPECT_EQ(capture.text, c.expected) << c.kind << " " << c.form;
  }
}

TEST(ProcedureFrame, WholeOutputsInFileOrder) {
  // The first record behind the header is never translated.
  const char picture[] =
      "header max_x=99 max_y=49\n"
      "vsl_type ints 7\n"
      "vsl_color ints 3\n"
      "v_pline pts 10 20\n"
      "end\n";
  const std::string alert_color =
      "#ifdef DEBUG\r\n    form_alert (1, ADDR (\"[1][vsl_color][  Ok  ]\"));\r\n#endif\r\n";
  const std::string alert_pline =
      "#ifdef DEBUG\r\n    form_alert (1, ADDR (\"[1][v_pline][  Ok  ]\"));\r\n#endif\r\n";
  const std::string alert_close =
      "#ifdef DEBUG\r\n    form_alert (1, ADDR (\"[1][v_clswk][  Ok  ]\"));\r\n#endif\r\n";

  // Without a form there is neither head nor end, coordinates are plain numbers, and the end mark
  // becomes a v_clswk call.
  EXPECT_EQ(translate_file(picture, C, None, kHeaderNone),
            alert_color + "    vsl_color (vdi_handle, 3);\r\n\r\n"
                          "    pxyarray [0] = 10;\r\n    pxyarray [1] = 20;\r\n" +
                alert_pline + "    v_pline (vdi_handle, 1, pxyarray);\r\n\r\n" + alert_close +
                "    v_clswk (vdi_handle);\r\n\r\n");
  // The listing keeps one name per translated record and drops the arguments, the array lines and
  // the alert lines.
  EXPECT_EQ(translate_file(picture, L, None, kHeaderNone), "vsl_color\r\nv_pline\r\nv_clswk\r\n");

  const std::string procedure = translate_file(picture, P, Proc, kHeaderNone);
  // In procedure form the coordinates go through x_udx_xform and x_udy_xform, while the colour
  // index 3 stays a plain number.
  const std::string body = alert_color + "    ret := vsl_color (vdi_handle, 3);\r\n\r\n"
                                         "    pxyarray [0] := x_udx_xform (10);\r\n"
                                         "    pxyarray [1] := x_udy_xform (20);\r\n" +
                           alert_pline + "    ret := v_pline (vdi_handle, 1, pxyarray);\r\n\r\n";
  // END comes straight after the polyline: in procedure form the end mark writes no v_clswk,
  // unlike the outputs above. The minimum extents are not given in the description and come out as
  // 0.
  const std::string tail = "    x_sxform (0, 0, 99, 49, area^.g_x, area^.g_y, area^.g_w, area^.g_h);"
                           "\r\n\r\n" + body + "\r\nEND;\r\n\r\n";
  // Both sizes are unsigned, so a text shorter than the tail would make the subtraction below wrap
  // around; the test has to stop first.
  ASSERT_GE(procedure.size(), tail.size());
  EXPECT_EQ(procedure.substr(procedure.size() - tail.size()), tail);
}

TEST(ProcedureFrame, PictureExtentTable) {
  const struct {
    WORD minimum, maximum, extent;
  } cases[] = {{0, 639, 640},       {0, 0, 1},           {0, 32767, 32767}, {-1, 32766, 32767},
               {-32768, 32767, 32767}, {1, 0, 0},        {32767, -32768, -32768},
               {0, -32768, -32767}, {-6450, 6450, 12901}};
  // The edges lie where maximum - minimum + 1 leaves a WORD: -1 to 32766 is 32768 and gives 32767,
  // while 0 to -32768 is -32767 and still fits.
  for (const auto& c : cases) {
    EXPECT_EQ(picture_extent(c.minimum, c.maximum), c.extent) << c.minimum << " " << c.maximum;
  }
}

// The run's hook sees the header section written (records 0) and every
// record after it; stopping leaves the procedure end unwritten. (The first
// record is passed over, as the desktop translator does.)
TEST(TranslationRun, HookSeesEveryRecordAndCanStop) {
  const std::vector<uint8_t> bytes = build_metafile(
      "header min_x=0 min_y=0 max_x=99 max_y=49\nvsl_type ints 1\nvsl_color ints 3\nv_pline pts 10 20\nend\n");
  static TranslationState state;
  // -1 matches no count, so that run goes to the end; 0 stops before the first statement and 1
  // after the first translated record.
  for (long stop_after : {-1L, 0L, 1L}) {
    // Set again for each run, because the run before has moved the reading position.
    gen_test::set_memory_file(bytes);
    Capture capture(L, None, kHeaderNone);
    std::vector<long> seen;
    const TranslationEnd end = translate_metafile(
        capture.emitter, gen_test::memory_input(), state,
        [&](const RecordReader& reader, long records) {
          // Word 6 is the largest x, 99 in this picture. It can already be read at the call with
          // records 0, as the header has been taken in by then.
          EXPECT_EQ(reader.header_word(6), 99);
          seen.push_back(records);
          // False ends the run. The call that returns it has already been noted in seen, so the
          // last entry is the count the run stopped at.
          return records != stop_after;
        });
    if (stop_after < 0) {
      EXPECT_EQ(end, TranslationEnd::Finished);
      // The call after the header, then vsl_color, v_pline and the end mark; the dropped vsl_type
      // is not counted.
      EXPECT_EQ(seen, (std::vector<long>{0, 1, 2, 3}));
      EXPECT_EQ(capture.text, "vsl_color\r\nv_pline\r\nv_clswk\r\n");
    } else {
      EXPECT_EQ(end, TranslationEnd::Stopped);
      EXPECT_EQ(seen.back(), stop_after);
      EXPECT_EQ(capture.text, stop_after == 0 ? "" : "vsl_color\r\n");
    }
  }
}

TEST(TranslationRun, FailedReadIsReported) {
  static TranslationState state;
  Capture capture(L, None, kHeaderNone);
  MetafileInput input;
  // Fails from the first read on with -1, so the error turns up before a header or a record can be
  // taken in.
  input.read = [](WORD, int32_t, void*) -> int32_t { return -1; };
  input.seek = reader_memory_seek;
  // ReadFailed has to differ from Finished, or a broken file would look like a picture that is
  // merely short.
  EXPECT_EQ(translate_metafile(capture.emitter, input, state), TranslationEnd::ReadFailed);
}

}  // namespace

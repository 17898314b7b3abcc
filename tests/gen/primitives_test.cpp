// The emitter primitives: exact text for each output kind and statement form.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include "gen/emitter_impl.h"
#include "tests/gen/capture.h"

namespace {

using gen_test::Capture;

constexpr OutputKind C = kOutputC, P = kOutputPascal, L = kOutputListing;
constexpr StatementForm Bare = kStatementsBare, Proc = kStatementsProcedure, None = kStatementsNone;

// One row of the primitives table: write makes the calls on a fresh emitter of the given kind and
// form, and the text collected must equal expected to the byte. A new primitive needs a row per
// output kind whose text differs.
struct Case {
  const char* what;
  OutputKind kind;
  StatementForm form;
  std::function<void(Emitter&)> write;
  const char* expected;
};

// An odd number of values, so that a fill of three ends on an x without its y; the negative one
// shows that the sign goes inside the transform call.
const WORD kSamplePoints[] = {238, -3712, 5};

// The last number handed to emit_array_fill is how many values there are to read. With 300 asked
// for and 1 available a single line is written, and a count of 0 or -4 writes nothing.
const Case kCases[] = {
    {"number -32768", C, Proc, [](Emitter& e) { e.emit_number(-32768); }, "-32768"},
    {"number 0", L, Bare, [](Emitter& e) { e.emit_number(0); }, "0"},
    {"number 32767", P, Bare, [](Emitter& e) { e.emit_number(32767); }, "32767"},
    {"number -5", C, Bare, [](Emitter& e) { e.emit_number(-5); }, "-5"},
    {"arg", C, Bare, [](Emitter& e) { e.emit_arg(7); }, ", 7"},
    {"arg in listing", L, Bare, [](Emitter& e) { e.emit_arg(7); }, ""},
    {"flag set", P, Proc, [](Emitter& e) { e.emit_flag(5); }, ", TRUE"},
    {"flag clear", C, Bare, [](Emitter& e) { e.emit_flag(0); }, ", FALSE"},
    {"flag in listing", L, Bare, [](Emitter& e) { e.emit_flag(1); }, ""},
    {"comment open C", C, Bare, [](Emitter& e) { e.emit_comment_open(); }, "/* "},
    {"comment open Pascal", P, Bare, [](Emitter& e) { e.emit_comment_open(); }, "{ "},
    {"comment open listing", L, Bare, [](Emitter& e) { e.emit_comment_open(); }, ""},
    {"comment close C", C, Bare, [](Emitter& e) { e.emit_comment_close(); }, " */\r\n"},
    {"comment close Pascal", P, Bare, [](Emitter& e) { e.emit_comment_close(); }, " }\r\n"},
    {"comment close listing has no line end", L, Bare, [](Emitter& e) { e.emit_comment_close(); },
     ""},
    {"comment line C", C, Proc, [](Emitter& e) { e.emit_comment_line("abc", false); },
     "/* abc */\r\n"},
    {"comment line C extra", C, Proc, [](Emitter& e) { e.emit_comment_line("abc", true); },
     "/* abc */\r\n\r\n"},
    {"comment line Pascal", P, Bare, [](Emitter& e) { e.emit_comment_line("abc", false); },
     "{ abc }\r\n"},
    {"comment line listing", L, Bare, [](Emitter& e) { e.emit_comment_line("abc", false); }, "abc"},
    {"comment line listing extra", L, Bare, [](Emitter& e) { e.emit_comment_line("abc", true); },
     "abc\r\n"},
    {"assign C", C, Bare, [](Emitter& e) { e.emit_assign("t [1]"); }, "    t [1] = "},
    {"assign Pascal", P, Proc, [](Emitter& e) { e.emit_assign("t [1]"); }, "    t [1] := "},
    {"assign listing", L, Bare, [](Emitter& e) { e.emit_assign("t [1]"); }, ""},
    {"x bare", C, Bare, [](Emitter& e) { e.emit_x(5); }, "5"},
    {"x unselected form is bare", P, None, [](Emitter& e) { e.emit_x(5); }, "5"},
    {"x procedure", C, Proc, [](Emitter& e) { e.emit_x(5); }, "x_udx_xform (5)"},
    {"y procedure", P, Proc, [](Emitter& e) { e.emit_y(-5); }, "x_udy_xform (-5)"},
    {"x listing", L, Proc, [](Emitter& e) { e.emit_x(5); }, ""},
    {"point bare", C, Bare, [](Emitter& e) { e.emit_point(10, 20); }, ", 10, 20"},
    {"point procedure", C, Proc, [](Emitter& e) { e.emit_point(10, 20); },
     ", x_udx_xform (10), x_udy_xform (20)"},
    {"point listing", L, Bare, [](Emitter& e) { e.emit_point(10, 20); }, ""},
    {"x size bare", C, Bare, [](Emitter& e) { e.emit_x_size(120); }, ", 120"},
    {"x size procedure", C, Proc, [](Emitter& e) { e.emit_x_size(120); },
     ", x_udx_scale (120)"},
    {"y size procedure", P, Proc, [](Emitter& e) { e.emit_y_size(7); }, ", x_udy_scale (7)"},
    {"y size bare", P, Bare, [](Emitter& e) { e.emit_y_size(7); }, ", 7"},
    {"size listing", L, Bare, [](Emitter& e) { e.emit_x_size(7); }, ""},
    {"point fill procedure", C, Proc,
     [](Emitter& e) { e.emit_array_fill("pxyarray", 0, 3, kSamplePoints, 3, true); },
     "    pxyarray [0] = x_udx_xform (238);\r\n"
     "    pxyarray [1] = x_udy_xform (-3712);\r\n"
     "    pxyarray [2] = x_udx_xform (5);\r\n"},
    {"point fill bare", C, Bare,
     [](Emitter& e) { e.emit_array_fill("pxyarray", 0, 2, kSamplePoints, 3, true); },
     "    pxyarray [0] = 238;\r\n    pxyarray [1] = -3712;\r\n"},
    {"point fill Pascal", P, Proc,
     [](Emitter& e) { e.emit_array_fill("pxyarray", 0, 2, kSamplePoints, 3, true); },
     "    pxyarray [0] := x_udx_xform (238);\r\n    pxyarray [1] := x_udy_xform (-3712);\r\n"},
    {"plain fill stays plain in procedure form", C, Proc,
     [](Emitter& e) { e.emit_array_fill("mf_intin", 0, 2, kSamplePoints, 3, false); },
     "    mf_intin [0] = 238;\r\n    mf_intin [1] = -3712;\r\n"},
    {"fill of nothing", C, Proc,
     [](Emitter& e) { e.emit_array_fill("pxyarray", 0, 0, kSamplePoints, 3, true); }, ""},
    {"fill of a negative count", C, Proc,
     [](Emitter& e) { e.emit_array_fill("pxyarray", 0, -4, kSamplePoints, 3, true); }, ""},
    {"fill stops at the array's capacity", C, Bare,
     [](Emitter& e) { e.emit_array_fill("pxyarray", 0, 300, kSamplePoints, 1, true); },
     "    pxyarray [0] = 238;\r\n"},
    {"fill listing", L, Proc,
     [](Emitter& e) { e.emit_array_fill("pxyarray", 0, 3, kSamplePoints, 3, true); }, ""},
    {"array arg", P, Bare, [](Emitter& e) { e.emit_array_arg(); }, ", pxyarray"},
    {"array arg listing", L, Bare, [](Emitter& e) { e.emit_array_arg(); }, ""},
    {"call head C", C, Proc, [](Emitter& e) { e.emit_call_head("vsl_type"); },
     "#ifdef DEBUG\r\n    form_alert (1, ADDR (\"[1][vsl_type][  Ok  ]\"));\r\n#endif\r\n"
     "    vsl_type (vdi_handle"},
    {"call head Pascal keeps the alert lines", P, Bare,
     [](Emitter& e) { e.emit_call_head("vsl_type"); },
     "#ifdef DEBUG\r\n    form_alert (1, ADDR (\"[1][vsl_type][  Ok  ]\"));\r\n#endif\r\n"
     "    ret := vsl_type (vdi_handle"},
    {"call head listing", L, None, [](Emitter& e) { e.emit_call_head("vsl_type"); },
     "vsl_type\r\n"},
    {"call end", C, Bare, [](Emitter& e) { e.emit_call_end(); }, ");\r\n\r\n"},
    {"call end listing", L, Bare, [](Emitter& e) { e.emit_call_end(); }, ""},
    {"bare call", C, Proc, [](Emitter& e) { e.emit_bare_call("v_clrwk"); },
     "#ifdef DEBUG\r\n    form_alert (1, ADDR (\"[1][v_clrwk][  Ok  ]\"));\r\n#endif\r\n"
     "    v_clrwk (vdi_handle);\r\n\r\n"},
    {"call1 Pascal", P, Proc, [](Emitter& e) { e.emit_call1("vsl_color", 3); },
     "#ifdef DEBUG\r\n    form_alert (1, ADDR (\"[1][vsl_color][  Ok  ]\"));\r\n#endif\r\n"
     "    ret := vsl_color (vdi_handle, 3);\r\n\r\n"},
    {"call1 listing", L, Bare, [](Emitter& e) { e.emit_call1("vsl_color", 3); }, "vsl_color\r\n"},
    {"constant C", C, Bare, [](Emitter& e) { e.emit_constant("HEADER_SIZE", "24"); },
     "#define HEADER_SIZE 24"},
    {"constants Pascal: CONST once", P, Bare,
     [](Emitter& e) {
       // Both constants belong to one case because the CONST line depends on what was written
       // before: the first call brings it, the second must not. The line ends are left to the
       // caller, so the two constants stand on one line.
       e.emit_constant("A", "1");
       e.emit_constant("B", "-2");
     },
     "CONST\r\n\r\nA = 1;B = -2;"},
    {"constant listing", L, Bare, [](Emitter& e) { e.emit_constant("A", "1"); }, ""},
    {"header word constant C", C, Proc,
     [](Emitter& e) { e.emit_header_word("HEADER_SIZE", 24); }, "#define HEADER_SIZE 24\r\n"},
    {"header word comment C", C, Proc,
     [](Emitter& e) {
       // A case carries the kind and the form alone, so the header form is changed here, after
       // Capture has set its default of constants.
       e.options.header_form = kHeaderComments;
       e.emit_header_word("HEADER_SIZE", 24);
     },
     "/* HEADER_SIZE is 24 */\r\n\r\n"},
    {"header word comment Pascal", P, Proc,
     [](Emitter& e) {
       // Same switch for Pascal. With comments chosen no CONST line appears, though const_pending
       // is still set.
       e.options.header_form = kHeaderComments;
       e.emit_header_word("MIN_X_EXTENT", -6450);
     },
     "{ MIN_X_EXTENT is -6450 }\r\n\r\n"},
    {"header word constant Pascal", P, Proc,
     [](Emitter& e) { e.emit_header_word("HEADER_SIZE", 24); },
     "CONST\r\n\r\nHEADER_SIZE = 24;\r\n"},
};

TEST(EmitterPrimitives, WriteTheirExactText) {
  for (const Case& c : kCases) {
    // A new Capture per case keeps options changed by one case, such as header_form, from reaching
    // the next.
    Capture capture(c.kind, c.form);
    c.write(capture.emitter);
    EXPECT_EQ(capture.text, c.expected) << c.what;
  }
}

// One sink call per literal, name and number: the desktop translator makes
// one DOS write of each.
TEST(EmitterPrimitives, EveryPieceIsOneSinkCall) {
  Capture capture(C, Proc);
  capture.emitter.emit_call1("vsl_type", 1);
  // Eleven pieces for one call. The name is a piece of its own both times, and the comma is
  // separate from the number. Comparing the joined text would not notice two pieces merged into
  // one or one split in two.
  const std::vector<std::string> expected = {
      "#ifdef DEBUG\r\n", "    form_alert (1, ADDR (\"[1][", "vsl_type", "][  Ok  ]\"));\r\n",
      "#endif\r\n",       "    ",                            "vsl_type", " (vdi_handle",
      ", ",               "1",                              ");\r\n\r\n"};
  EXPECT_EQ(capture.pieces, expected);
}

TEST(EmitterPrimitives, CallHeadShowsTheNameInEveryKind) {
  // The listing is included because its text has no call at all, yet the status display must still
  // show the name, and show it once.
  for (OutputKind kind : {C, P, L}) {
    Capture capture(kind, Bare);
    capture.emitter.emit_call_head("v_pline");
    EXPECT_EQ(capture.status, std::vector<std::string>{"v_pline"}) << kind;
  }
}

// first and end mark a half-open range of the record's integer words: 2 and 4 take words 2 and 3.
// An end at or below first gives an empty literal, not a missing argument.
struct QuotedCase {
  const char* what;
  std::vector<WORD> words;
  int first, end;
  const char* expected;
};

TEST(EmitterPrimitives, QuotedTextIsASafeStringLiteral) {
  // Control bytes are written with three octal digits in full. The zero byte before '1' becomes
  // \000, so the text reads \0001; a C octal escape takes at most three digits, and the 1 stays a
  // character. A shorter \0 would swallow it. The high byte of a word is ignored: 0x4141 gives A
  // and 0x0142 gives B. Escaping sets in at 0x7F, and '~', one below, is written as it is.
  const QuotedCase cases[] = {
      {"plain", {'H', 'i'}, 0, 2, ", \"Hi\""},
      {"empty", {'H', 'i'}, 0, 0, ", \"\""},
      {"end not above first", {'H', 'i'}, 2, 1, ", \"\""},
      {"from the middle", {1, 2, 'a', 'b'}, 2, 4, ", \"ab\""},
      {"low byte of each word", {0x4141, 0x0142}, 0, 2, ", \"AB\""},
      {"quote and backslash", {'a', '"', '\\', 'b'}, 0, 4, ", \"a\\\"\\\\b\""},
      {"control bytes in three octal digits", {'x', 10, 0, '1'}, 0, 4, ", \"x\\012\\0001\""},
      {"bytes from 0x7F up", {0x7F, 0x80, 0xFF, '~'}, 0, 4, ", \"\\177\\200\\377~\""},
  };
  for (const QuotedCase& c : cases) {
    // Pascal gets the same literal as C, escapes and double quotes included, so one expected text
    // serves both.
    for (OutputKind kind : {C, P}) {
      Capture capture(kind, Proc);
      MetaRecord record{};
      // std::copy does not check the room in intin, so a new case has to keep its words within
      // kIntegerCapacity.
      std::copy(c.words.begin(), c.words.end(), record.intin);
      // emit_quoted takes its words from emitter.record, not from an argument, so the pointer must
      // be set before the call and the record must outlive it.
      capture.emitter.record = &record;
      capture.emitter.emit_quoted(c.first, c.end);
      EXPECT_EQ(capture.text, c.expected) << c.what;
    }
  }
}

TEST(EmitterPrimitives, QuotedTextStopsAtTheRecordsCapacity) {
  Capture capture(C, Bare);
  MetaRecord record{};
  // The whole array is filled, so a literal that ends early is as visible as one that runs past
  // the end.
  std::fill(std::begin(record.intin), std::end(record.intin), 'x');
  capture.emitter.record = &record;
  // The end of 200 lies beyond the array. The literal must stop after kIntegerCapacity characters
  // and still get its closing quote.
  capture.emitter.emit_quoted(0, 200);
  EXPECT_EQ(capture.text, ", \"" + std::string(kIntegerCapacity, 'x') + "\"");
}

TEST(EmitterPrimitives, QuotedTextInTheListingIsNothing) {
  Capture capture(L, Bare);
  MetaRecord record{};
  // A printable character is there to be quoted, so the empty result comes from the output kind
  // and not from an empty record.
  record.intin[0] = 'a';
  capture.emitter.record = &record;
  capture.emitter.emit_quoted(0, 1);
  EXPECT_EQ(capture.text, "");
}

}  // namespace

namespace {

// A host that lends its buffer: the array fills write their lines straight
// into it (as mf2src's output does).
struct BufferHost {
  // Must be set before the first write, since emit and advance go through it without a check for
  // null.
  std::string* text = nullptr;
  char room[512];
  void emit(const char* piece, int length) { text->append(piece, static_cast<size_t>(length)); }
  void show(const char*) {}
  void fetch_name(char* buffer, int) { buffer[0] = '\0'; }
  // The writer asks for room, fills it from the start and hands back the end of what it wrote. The
  // request is an upper limit; one above 512 fails the test here, before the lines are written.
  // The same room is lent again each time, so what was written has to be taken over by advance
  // first.
  char* reserve(int size) {
    EXPECT_LE(size, static_cast<int>(sizeof room));
    return room;
  }
  // Takes over the bytes from the start of room up to end, however many were reserved: 30 written
  // out of 100 reserved append 30.
  void advance(char* end) { text->append(room, static_cast<size_t>(end - room)); }
};
// The test below compares two ways of writing, and these checks keep them apart. If BufferHost
// stopped meeting DirectHost, or EmitterHost began to, both emitters would go the same way and
// agree without proving anything.
static_assert(DirectHost<BufferHost>);
static_assert(!DirectHost<EmitterHost>);

}  // namespace

TEST(EmitterPrimitives, ArrayLinesWrittenIntoTheBufferAreThePiecesExactly) {
  // Numbers of one to five digits, with steps at 9 to 10 and 99 to 100, and both ends of the WORD
  // range. -32768 has no positive counterpart in a WORD, so code that negates before writing the
  // digits can go wrong there.
  const WORD values[] = {0, -1, 32767, -32768, 9, 10, 99, 100, -100, 12345};
  const std::string long_name(120, 'n');  // cut to leave room, past the 32-byte head
  for (OutputKind kind : {kOutputC, kOutputPascal, kOutputListing})
    for (StatementForm form : {kStatementsProcedure, kStatementsBare})
      for (bool as_points : {true, false})
        for (const char* name : {"pxyarray", "mf_intin", long_name.c_str()}) {
          // 3 kinds, 2 forms, 2 ways of filling and 3 names make 36 runs; the trace names the one
          // that failed. The length of the name stands in for the name itself, which is 120
          // letters in one case.
          SCOPED_TRACE(testing::Message() << "kind " << kind << ", form " << form << ", points "
                                          << as_points << ", name " << std::strlen(name));
          gen_test::Capture pieces(kind, form);
          // The piecewise text is the measure. Its form has been fixed by the table of cases
          // above, so agreeing with it is enough for the direct way.
          pieces.emitter.emit_array_fill(name, 1, 10, values, 10, as_points);
          std::string direct_text;
          BasicEmitter<BufferHost> direct;
          // Copied from the first emitter, so that the host is the one thing in which the two runs
          // differ.
          direct.options = pieces.emitter.options;
          direct.host.text = &direct_text;
          direct.emit_array_fill(name, 1, 10, values, 10, as_points);
          // For the listing both texts are empty, which shows that the direct way does not put
          // bytes into the buffer there either.
          EXPECT_EQ(direct_text, pieces.text);
        }
}

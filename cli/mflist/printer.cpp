// The statement printer: record kinds from the shared table, texts of the
// C and Pascal listing forms here.
#include <cstdio>
#include <cstring>

#include "cli/mflist/listing.h"
#include "cli/mflist/listing_output.h"
#include "format/metafile/comment_texts.h"
#include "format/metafile/text_words.h"

WORD listing_form = kListingC;
MetaRecord record;
RecordReader reader;

namespace {

// The lines that differ between the two forms, all in one place.
struct FormTexts {
  const char* constant_start;   // before the name
  const char* constant_middle;  // between name and value
  const char* constant_end;
  const char* element_middle;   // between index and value
  const char* comment_open;
  const char* comment_close;
};

const FormTexts kForms[2] = {
    {"#define ", " ", "", "] = ", "/* ", " */"},  // C:      #define NAME v / pxyarray [k] = v;
    {"", " = ", ";", "] := ", "{ ", " }"},       // Pascal: NAME = v;      / pxyarray [k] := v;
};

const FormTexts& form() { return kForms[listing_form == kListingPascal ? 1 : 0]; }

// p[k] and i[k]: the record's point and integer words, as the statements
// name them.
const WORD* p = record.ptsin;
const WORD* i = record.intin;

}  // namespace

void print_call_head(const char* name) {
  out_text(name);
  out_text(" (vdi_handle");
}

void print_int_arg(int value) {
  out_bytes(", ", 2);
  out_int(value);
}

void print_bool_arg(int value) { out_text(value ? ", TRUE" : ", FALSE"); }

// The text is written as a C string literal that is safe to compile: a
// quote or backslash from the file would otherwise end the literal or
// escape its closing quote, and control bytes would break the line.
void print_text_arg(int first, int end) {
  if (end > kIntegerCapacity) end = kIntegerCapacity;
  char text[kEscapedBytesPerWord * kIntegerCapacity];
  const int length = escape_text_words(record.intin, first, end, text);
  out_bytes(", \"", 3);
  out_bytes(text, length);
  out_char('"');
}

void print_pxy_arg() { out_bytes(", pxyarray", 10); }

void print_call_end() {
  out_bytes(");", 2);
  out_line_end();
}

// Element lines are most of a listing: their heads ("pxyarray [k] = ") are
// made once per form and copied, and the room for all the lines of one call
// is asked for once.
void print_pxy_elements(const WORD* words, int count) {
  constexpr int kHeadRoom = 24;   // longest head: "pxyarray [255] := " (18)
  constexpr int kLineRoom = kHeadRoom + kDecimalMaxChars + 3;
  struct Heads {
    char text[kPointCapacity][kHeadRoom];
    unsigned char length[kPointCapacity];
  };
  static Heads heads[2];
  static bool made[2];
  const int f = listing_form == kListingPascal ? 1 : 0;
  if (!made[f]) {
    for (int k = 0; k < kPointCapacity; ++k) {
      char* text = heads[f].text[k];
      std::memcpy(text, "pxyarray [", 10);
      char* end = write_decimal(k, text + 10);
      size_t middle = std::strlen(kForms[f].element_middle);
      std::memcpy(end, kForms[f].element_middle, middle);
      heads[f].length[k] = static_cast<unsigned char>(end + middle - text);
    }
    made[f] = true;
  }
  // No array holds more words than the point array.
  if (count > kPointCapacity) count = kPointCapacity;
  if (count <= 0) return;
  char* p = out_reserve(static_cast<size_t>(count) * kLineRoom);
  for (int k = 0; k < count; ++k) {
    std::memcpy(p, heads[f].text[k], kHeadRoom);
    p += heads[f].length[k];
    p = write_decimal(words[k], p);
    std::memcpy(p, ";\r\n", 3);
    p += 3;
  }
  out_commit(p);
}

void print_comment(const char* text) {
  const FormTexts& f = form();
  out_text(f.comment_open);
  out_text(text);
  out_text(f.comment_close);
  out_line_end();
  out_line_end();
}

void print_constant(const char* name, WORD value) {
  const FormTexts& f = form();
  out_text(f.constant_start);
  out_text(name);
  out_text(f.constant_middle);
  out_int(value);
  out_text(f.constant_end);
  out_line_end();
}

void print_header_section() {
  reader.fill_buffer();
  reader.header_words = reader.header_word(kHeaderSizeWord);
  for (int k = kHeaderSizeWord; k < kHeaderWordsRead; ++k) print_constant(kHeaderWordNames[k], reader.header_word(k));
}

namespace {

// A record whose array was over capacity had it passed over unread: the
// arrays still hold an earlier record's words. Its element lines and array
// arguments are left out and this comment stands in their place.
void print_skip_comment(const char* what, int words) {
  char comment_text[128];
  snprintf(comment_text, sizeof comment_text, "%s array too large (%d words), skipped", what, words);
  print_comment(comment_text);
}

void print_meta_item() {
  char comment_text[128];
  if (i[0] == kItemGroup) {
    snprintf(comment_text, sizeof comment_text, "%s%d%s", kItemGroupNoteHead, i[1], kItemGroupNoteTail);
  } else if (const char* note = meta_item_note(i[0])) {
    print_comment(note);
    return;
  } else {
    snprintf(comment_text, sizeof comment_text, "Application Operation (%d)", i[0]);
  }
  print_comment(comment_text);
}

void print_unknown() {
  char comment_text[128];
  const WORD opcode = record.contrl[0];
  snprintf(comment_text, sizeof comment_text, "%s%d)", unknown_kind_head(opcode),
           unknown_kind_number(opcode, record.contrl[5]));
  print_comment(comment_text);
}

// The statement of a known kind, from its arguments in the record-kind
// table: the element lines of the array it passes whole, then the call.
void print_known(const RecordKind& kind) {
  if (kind.is_item()) {
    print_meta_item();
    return;
  }
  const int n = record.contrl[1];
  const int m = record.contrl[3];
  const bool points_ok = !reader.points_passed_over;
  const bool integers_ok = !reader.integers_passed_over;
  if (kind.reads_point_run && !points_ok) print_skip_comment("Point", 2 * n);
  if (kind.reads_integer_run && !integers_ok) print_skip_comment("Integer", m);

  if (kind.array_arg >= 0) {
    switch (kind.args[kind.array_arg].role) {
      case ArgRole::Vertices:
        if (points_ok) print_pxy_elements(p, 2 * n);
        break;
      case ArgRole::Corners:
        if (points_ok) print_pxy_elements(p, kCornerWords);
        break;
      default:  // a pattern's values
        if (integers_ok) print_pxy_elements(i, m);
        break;
    }
  }

  print_call_head(kind.name);
  for (int a = 0; a < kind.arg_count(); ++a) {
    const KindArg& arg = kind.args[a];
    const bool words_ok = arg.array == ArgArray::Ptsin ? points_ok : integers_ok;
    if (is_array_argument(arg.role)) {
      if (words_ok) print_pxy_arg();
    } else if (arg.role == ArgRole::Text) {
      if (words_ok) print_text_arg(arg.word, m);
    } else if (arg.role == ArgRole::Flag) {
      print_bool_arg(arg_word(record, arg));
    } else {
      print_int_arg(arg_word(record, arg));
    }
  }
  print_call_end();
}

}  // namespace

void print_statement() {
  const RecordKind* kind = find_record_kind(record.contrl[0], record.contrl[5]);
  if (kind)
    print_known(*kind);
  else
    print_unknown();
  out_char('.');
  out_line_end();
}

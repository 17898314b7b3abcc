// The definitions of the emitter primitives, for every kind of host. The
// library instantiates them for EmitterHost; a program with a host of its own
// includes this file.
#pragma once

#include <cstring>

#include "format/metafile/text_words.h"
#include "format/text/decimal.h"
#include "gen/emitter.h"

template <class Host>
void BasicEmitter<Host>::emit_number(WORD value) {
  char buffer[kNumberBufferSize];
  char* end = write_decimal(value, buffer);
  emit_text(buffer, static_cast<int>(end - buffer));
}

template <class Host>
void BasicEmitter<Host>::emit_arg(WORD value) {
  if (is_listing()) return;
  emit_text(", ");
  emit_number(value);
}

template <class Host>
void BasicEmitter<Host>::emit_flag(WORD value) {
  if (is_listing()) return;
  emit_text(value != 0 ? ", TRUE" : ", FALSE");
}

template <class Host>
void BasicEmitter<Host>::emit_comment_open() {
  if (options.output_kind == kOutputC) {
    emit_text("/* ");
  } else if (is_pascal()) {
    emit_text("{ ");
  }
}

template <class Host>
void BasicEmitter<Host>::emit_comment_close() {
  if (options.output_kind == kOutputC) {
    emit_text(" */");
    emit_text("\r\n");
  } else if (is_pascal()) {
    emit_text(" }");
    emit_text("\r\n");
  }
}

template <class Host>
void BasicEmitter<Host>::emit_comment_line(const char* text, bool extra_line) {
  emit_comment_open();
  emit_text(text);
  emit_comment_close();
  if (extra_line) {
    emit_text("\r\n");
  }
}

template <class Host>
void BasicEmitter<Host>::emit_assign(const char* target) {
  emit_assign(target, static_cast<int>(std::strlen(target)));
}

template <class Host>
void BasicEmitter<Host>::emit_assign(const char* target, int target_length) {
  if (is_listing()) return;
  emit_text("    ");
  emit_text(target, target_length);
  emit_text(" ");
  if (is_pascal()) {
    emit_text(":");
  }
  emit_text("= ");
}

// Quoted texts come from the integer words of a record, that is from any
// file at all. Written as they stand, a double quote or a backslash would
// end or bend the literal and a control byte (a line end among them) would
// break the line, so the text is written as a safe C string literal: \" and
// \\, and three octal digits for every byte below 0x20 and from 0x7F up (a
// zero byte included, which then ends the string at run time just where the
// text would have been cut). Three digits always, so a digit that follows
// is never taken into the escape. Pascal output gets the same literal.
template <class Host>
void BasicEmitter<Host>::emit_quoted(int first, int end) {
  if (is_listing()) return;
  char text[kEscapedBytesPerWord * kIntegerCapacity];
  if (end > kIntegerCapacity) end = kIntegerCapacity;
  const int length = record != nullptr ? escape_text_words(record->intin, first, end, text) : 0;
  emit_text(", \"");
  emit_text(text, length);
  emit_text("\"");
}

template <class Host>
void BasicEmitter<Host>::emit_mapped(const char* call_open, const char* bare_prefix, WORD value) {
  if (is_listing()) return;
  if (is_procedure_form()) {
    emit_text(call_open);
    emit_number(value);
    emit_text(")");
  } else {
    if (*bare_prefix != '\0') emit_text(bare_prefix);
    emit_number(value);
  }
}

template <class Host>
void BasicEmitter<Host>::emit_x(WORD value) {
  emit_mapped("x_udx_xform (", "", value);
}

template <class Host>
void BasicEmitter<Host>::emit_y(WORD value) {
  emit_mapped("x_udy_xform (", "", value);
}

template <class Host>
void BasicEmitter<Host>::emit_point(WORD x, WORD y) {
  if (is_listing()) return;
  emit_text(", ");
  emit_x(x);
  emit_text(", ");
  emit_y(y);
}

template <class Host>
void BasicEmitter<Host>::emit_x_size(WORD value) {
  emit_mapped(", x_udx_scale (", ", ", value);
}

template <class Host>
void BasicEmitter<Host>::emit_y_size(WORD value) {
  emit_mapped(", x_udy_scale (", ", ", value);
}

template <class Host>
void BasicEmitter<Host>::emit_x_attribute_size(WORD value) {
  emit_mapped(", x_udx_size (", ", ", value);
}

template <class Host>
void BasicEmitter<Host>::emit_y_attribute_size(WORD value) {
  emit_mapped(", x_udy_size (", ", ", value);
}

template <class Host>
void BasicEmitter<Host>::emit_array_fill(const char* name, int first, int end, const WORD* values,
                              int capacity, bool as_points) {
  if (is_listing()) return;
  if (first < 0) first = 0;
  if (end > capacity) end = capacity;
  // The target text: the name, " [", the index, "]". Array names are the
  // translator's own short names; a longer one is cut to leave room.
  char target[kNameBufferSize];
  const size_t name_length = std::strlen(name);
  const size_t kept = name_length < kNameBufferSize - 16 ? name_length : kNameBufferSize - 16;
  std::memcpy(target, name, kept);
  target[kept] = ' ';
  target[kept + 1] = '[';
  char* const index_text = target + kept + 2;
  if constexpr (DirectHost<Host>) {
    // The same line as below, in one piece: "    ", the target, " = " (or
    // " := "), the value as emit_number or emit_x / emit_y write it, ";".
    // The line's head: "    ", the name, " [". Copied in one fixed 32-byte
    // move when it fits (the room reserved holds it): a copy of variable
    // length costs more than the rest of the line.
    char head[kNameBufferSize + 8] = "    ";
    const size_t head_length = 4 + kept + 2;
    std::memcpy(head + 4, target, kept + 2);
    const bool pascal = is_pascal(), mapped = as_points && is_procedure_form();
    // The longest line: the target (its head and an index of 11 bytes and
    // "]"), " := ", "x_udx_xform (", a number of 11 bytes, ")", ";\r\n".
    constexpr int kLineRoom = kNameBufferSize + 48;
    for (int i = first; i < end; ++i) {
      char* out = host.reserve(kLineRoom);
      if (head_length <= 32) {
        std::memcpy(out, head, 32);
      } else {
        std::memcpy(out, head, head_length);
      }
      out = write_decimal(i, out + head_length);
      std::memcpy(out, "] := ", 5);
      out += pascal ? 5 : 2;
      if (!pascal) {
        std::memcpy(out, "= ", 2);
        out += 2;
      }
      if (mapped) {
        std::memcpy(out, i % 2 != 0 ? "x_udy_xform (" : "x_udx_xform (", 13);
        out = write_decimal(values[i], out + 13);
        *out++ = ')';
      } else {
        out = write_decimal(values[i], out);
      }
      std::memcpy(out, ";\r\n", 3);
      host.advance(out + 3);
    }
    return;
  }
  for (int i = first; i < end; ++i) {
    char* out = write_decimal(i, index_text);
    *out++ = ']';
    *out = '\0';
    emit_assign(target, static_cast<int>(out - target));
    if (!as_points) {
      emit_number(values[i]);
    } else if (i % 2 != 0) {
      emit_y(values[i]);
    } else {
      emit_x(values[i]);
    }
    emit_text(";\r\n");
  }
}

template <class Host>
void BasicEmitter<Host>::emit_array_arg() {
  if (is_listing()) return;
  emit_text(", pxyarray");
}

template <class Host>
void BasicEmitter<Host>::emit_call_head(const char* name) {
  host.show(name);
  if (is_listing()) {
    emit_text(name);
    emit_text("\r\n");
    return;
  }
  emit_text("#ifdef DEBUG\r\n");
  emit_text("    form_alert (1, ADDR (\"[1][");
  emit_text(name);
  emit_text("][  Ok  ]\"));\r\n");
  emit_text("#endif\r\n");
  emit_text("    ");
  if (is_pascal()) {
    emit_text("ret := ");
  }
  emit_text(name);
  emit_text(" (vdi_handle");
}

template <class Host>
void BasicEmitter<Host>::emit_call_end() {
  if (is_listing()) return;
  emit_text(");\r\n\r\n");
}

template <class Host>
void BasicEmitter<Host>::emit_bare_call(const char* name) {
  emit_call_head(name);
  emit_call_end();
}

template <class Host>
void BasicEmitter<Host>::emit_call1(const char* name, WORD value) {
  emit_call_head(name);
  emit_arg(value);
  emit_call_end();
}

template <class Host>
void BasicEmitter<Host>::emit_constant(const char* name, const char* value_text) {
  if (options.output_kind == kOutputC) {
    emit_text("#define ");
    emit_text(name);
    emit_text(" ");
    emit_text(value_text);
  } else if (is_pascal()) {
    if (options.const_pending != 0) {
      options.const_pending = 0;
      emit_text("CONST\r\n\r\n");
    }
    emit_text(name);
    emit_text(" = ");
    emit_text(value_text);
    emit_text(";");
  }
}

template <class Host>
void BasicEmitter<Host>::emit_header_word(const char* name, WORD value) {
  char value_text[kNumberBufferSize];
  *write_decimal(value, value_text) = '\0';
  if (options.header_form == kHeaderConstants) {
    emit_constant(name, value_text);
  } else if (options.header_form == kHeaderComments) {
    emit_comment_open();
    emit_text(name);
    emit_text(" is ");
    emit_text(value_text);
    emit_comment_close();
  }
  emit_text("\r\n");
}

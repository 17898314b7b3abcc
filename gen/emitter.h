// The source text emitter: the primitives in which the record translation
// and the procedure frame are written. Each primitive knows the three output
// kinds (C, Pascal, text listing) and writes the form of its piece for the
// kind chosen in the options.
//
// Every literal, name and number is one call of the output sink; nothing is
// buffered here (a host that lends its buffer gets the array lines written
// into it whole: DirectHost). The application provides the sink, the status display and
// the source of the procedure name (the desktop translator connects them to
// its retrying DOS writes and its dialog; mf2src to a file).
#pragma once
#include <concepts>
#include <cstdint>
#include <cstring>

#include "format/metafile/kinds.h"
#include "dos/word.h"
#include "gen/translation_options.h"

// Room for the decimal form of any 32-bit value with its sign and zero (12
// bytes), rounded up so that a sink may copy a number in 8-byte moves.
constexpr int kNumberBufferSize = 16;
// Buffers of the procedure name and of an array element's target text.
constexpr int kNameBufferSize = 128;

// What the application provides. Any operation may be left null: a null
// sink drops the text, a null status display shows nothing, a null name
// source gives an empty name.
//
// The emitter reaches its host through emit, show and fetch_name; a program
// may give it a host type of its own with these three (BasicEmitter<Host>),
// so that the sink is called directly rather than through a pointer.
struct EmitterHost {
  // The output sink: the text and its length (the text holds no zero byte
  // that counts; the length is exact).
  void (*write)(void* context, const char* text, int length) = nullptr;
  // Shows a short text to the user (the name of the call being written).
  void (*show_status)(void* context, const char* text) = nullptr;
  // Puts the procedure name, NUL-terminated, into a buffer of `size` bytes.
  void (*fetch_procedure_name)(void* context, char* buffer, int size) = nullptr;
  void* context = nullptr;

  void emit(const char* text, int length) {
    if (write != nullptr) write(context, text, length);
  }
  void show(const char* text) {
    if (show_status != nullptr) show_status(context, text);
  }
  void fetch_name(char* buffer, int size) {
    buffer[0] = '\0';
    if (fetch_procedure_name != nullptr) fetch_procedure_name(context, buffer, size);
  }
};

// A host may also lend its output buffer: `reserve(size)` gives room for
// `size` bytes at the end of what it holds, `advance(end)` keeps the bytes
// written there up to `end`. The array fills, which make most of a large
// translation, then write each line straight into it; a host without them
// (the desktop translator's, whose sink retries each piece) gets one sink
// call per piece as everywhere else.
template <class Host>
concept DirectHost = requires(Host& host, char* end) {
  { host.reserve(0) } -> std::same_as<char*>;
  host.advance(end);
};

template <class Host>
struct BasicEmitter {
  TranslationOptions options;
  Host host;
  // The record whose integer words emit_quoted turns into a text.
  const MetaRecord* record = nullptr;

  bool is_listing() const { return options.output_kind == kOutputListing; }
  bool is_pascal() const { return options.output_kind == kOutputPascal; }
  bool is_procedure_form() const { return options.statement_form == kStatementsProcedure; }
  // Procedure form with its sizes through the picture's scale.
  bool is_scaled() const {
    return is_procedure_form() && !is_listing() && options.size_form == kSizesScaled;
  }

  // Inline, so that the length of a literal is known where it is written.
  void emit_text(const char* text) { emit_text(text, static_cast<int>(std::strlen(text))); }
  void emit_text(const char* text, int length) { host.emit(text, length); }
  void emit_number(WORD value);
  void emit_arg(WORD value);
  void emit_flag(WORD value);
  void emit_comment_open();
  void emit_comment_close();
  void emit_comment_line(const char* text, bool extra_line);
  void emit_assign(const char* target);
  void emit_assign(const char* target, int target_length);
  void emit_quoted(int first, int end);
  void emit_x(WORD value);
  void emit_y(WORD value);
  void emit_point(WORD x, WORD y);
  void emit_x_size(WORD value);
  void emit_y_size(WORD value);
  // An attribute's size (line width; marker or character height) through
  // the picture's scale: x_udx_size / x_udy_size in procedure form, else
  // ", " and the number.
  void emit_x_attribute_size(WORD value);
  void emit_y_attribute_size(WORD value);
  // A value through a drawing transform in procedure form (`call_open`, the
  // number, ")"), else `bare_prefix` and the number: the shared part of
  // emit_x, emit_y, emit_x_size and emit_y_size.
  void emit_mapped(const char* call_open, const char* bare_prefix, WORD value);
  // One assignment line per element first .. end - 1 of `values`; elements
  // at or past `capacity` (the length of `values`) are never read.
  void emit_array_fill(const char* name, int first, int end, const WORD* values, int capacity,
                       bool as_points);
  void emit_array_arg();
  void emit_call_head(const char* name);
  void emit_call_end();
  void emit_bare_call(const char* name);
  void emit_call1(const char* name, WORD value);
  void emit_constant(const char* name, const char* value_text);
  void emit_header_word(const char* name, WORD value);
};

using Emitter = BasicEmitter<EmitterHost>;
extern template struct BasicEmitter<EmitterHost>;

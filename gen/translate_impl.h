// The definitions of record translation, for every kind of emitter host.
#pragma once

#include "format/metafile/comment_texts.h"
#include "gen/emitter_impl.h"
#include "gen/size_call.h"
#include "gen/translate.h"

namespace translate_detail {

// The call that sets a point size in a procedure scaled to the picture
// (easel.h).
constexpr const char* kScaledPointSizeCall = "x_stpoint";

inline int vertex_words(const MetaRecord& record) { return 2 * static_cast<int>(record.contrl[1]); }
inline WORD integer_count(const MetaRecord& record) { return record.contrl[3]; }

// The statement of a known record kind, written from its arguments in the
// record-kind table: the arrays it passes whole filled in first, then the
// call with each argument as its role asks.
template <class Host>
void translate_kind(BasicEmitter<Host>& e, const MetaRecord& record, const RecordKind& kind) {
  if (kind.is_item()) {
    translate_meta_item(e, record);
    return;
  }
  if (kind.array_arg >= 0) {
    if (kind.args[kind.array_arg].array == ArgArray::Ptsin) {
      // Every point word the record holds, two corners or more.
      e.emit_array_fill("pxyarray", 0, vertex_words(record), record.ptsin, kPointCapacity, true);
    } else {
      // A pattern's words are plain values in every form.
      e.emit_array_fill("pxyarray", 0, integer_count(record), record.intin, kIntegerCapacity,
                        false);
    }
  }
  const int count = kind.arg_count();
  // A point size scaled to the picture is set by the routine that picks
  // points or a character height by the face in use.
  const bool scaled_points = e.is_scaled() && kind.args[0].role == ArgRole::TextPoints;
  e.emit_call_head(scaled_points ? kScaledPointSizeCall : kind.name);
  for (int a = 0; a < count; ++a) {
    const KindArg& arg = kind.args[a];
    const WORD value = arg_word(record, arg);
    switch (arg.role) {
      case ArgRole::Vertices:
      case ArgRole::Corners:
      case ArgRole::Values:
        e.emit_array_arg();
        break;
      case ArgRole::Text:
        e.emit_quoted(arg.word, integer_count(record));
        break;
      case ArgRole::X:
        // The table gives every point as an X and the Y after it.
        if (a + 1 < count) e.emit_point(value, arg_word(record, kind.args[++a]));
        break;
      case ArgRole::Flag:
        e.emit_flag(value);
        break;
      default:
        switch (size_call(arg.role, e.is_scaled())) {
          case SizeCall::kAsRecorded: e.emit_arg(value); break;
          case SizeCall::kXScale: e.emit_x_size(value); break;
          case SizeCall::kYScale: e.emit_y_size(value); break;
          case SizeCall::kXAttributeSize: e.emit_x_attribute_size(value); break;
          case SizeCall::kYAttributeSize: e.emit_y_attribute_size(value); break;
        }
        break;
    }
  }
  e.emit_call_end();
}

template <class Host>
void unknown_kind_comment(BasicEmitter<Host>& e, const MetaRecord& record) {
  const WORD opcode = record.contrl[0];
  e.emit_comment_open();
  e.emit_text(unknown_kind_head(opcode));
  e.emit_number(unknown_kind_number(opcode, record.contrl[5]));
  e.emit_text(")");
  e.emit_comment_close();
}

// A record whose point or integer words were passed over by the reader (more
// than the record can hold) has none of them stored: what the arrays hold
// are the words of an earlier record. A statement made from them would draw
// something the picture never had, so the record becomes a comment instead.
template <class Host>
void skipped_record_comment(BasicEmitter<Host>& e, const MetaRecord& record) {
  const WORD opcode = record.contrl[0];
  e.emit_comment_open();
  e.emit_text("Record skipped as too large (opcode ");
  e.emit_number(opcode);
  if (sub_opcode_selects(opcode)) {
    e.emit_text(", sub-opcode ");
    e.emit_number(record.contrl[5]);
  }
  e.emit_text(")");
  e.emit_comment_close();
  e.emit_text("\r\n");
}

}  // namespace translate_detail

template <class Host>
void translate_record(BasicEmitter<Host>& e, const MetaRecord& record, RecordArrays arrays) {
  using namespace translate_detail;
  e.record = &record;
  const WORD opcode = record.contrl[0];
  if (opcode == kEndMarkOpcode) {
    // The end mark closes the workstation in bare statements only: a
    // procedure must not close the workstation it was handed.
    if (!e.is_procedure_form()) {
      e.emit_bare_call(find_record_kind(kEndMarkOpcode, -1)->name);
    }
    return;
  }
  if (arrays.points_passed_over || arrays.integers_passed_over) {
    skipped_record_comment(e, record);
    return;
  }
  if (opcode == kEscapeOpcode) {
    translate_escape(e, record);
    return;
  }
  if (opcode == kGdpOpcode) {
    translate_gdp(e, record);
    return;
  }
  const RecordKind* kind = find_record_kind(opcode, -1);
  if (kind == nullptr) {
    unknown_kind_comment(e, record);
    return;
  }
  translate_kind(e, record, *kind);
}

template <class Host>
void translate_escape(BasicEmitter<Host>& e, const MetaRecord& record) {
  using namespace translate_detail;
  e.record = &record;
  const RecordKind* kind = find_record_kind(kEscapeOpcode, record.contrl[5]);
  if (kind == nullptr) {
    unknown_kind_comment(e, record);
    e.emit_text("\r\n");
    return;
  }
  translate_kind(e, record, *kind);
}

template <class Host>
void translate_gdp(BasicEmitter<Host>& e, const MetaRecord& record) {
  using namespace translate_detail;
  e.record = &record;
  const RecordKind* kind = find_record_kind(kGdpOpcode, record.contrl[5]);
  if (kind == nullptr) {
    unknown_kind_comment(e, record);
    return;
  }
  translate_kind(e, record, *kind);
}

template <class Host>
void translate_meta_item(BasicEmitter<Host>& e, const MetaRecord& record) {
  using namespace translate_detail;
  e.record = &record;
  const WORD item = record.intin[0];
  if (e.options.output_kind == kOutputC) {
    e.emit_text("    if (is_metafile) {\r\n\r\n");
  } else if (e.is_pascal()) {
    e.emit_text("    if is_metafile then begin\r\n\r\n");
  }
  if (!e.is_listing() && e.options.statement_form != kStatementsBare) {
    e.emit_text("    ");
  }
  switch (item) {
    case kItemGroup:
      e.emit_comment_open();
      e.emit_text(kItemGroupNoteHead);
      e.emit_number(record.intin[1]);
      e.emit_text(kItemGroupNoteTail);
      e.emit_comment_close();
      if (!e.is_listing()) {
        e.emit_assign("mf_intin [1]");
        e.emit_number(record.intin[1]);
        e.emit_text(";\r\n");
      }
      break;
    default:
      if (const char* note = meta_item_note(item)) {
        e.emit_comment_line(note, false);
        break;
      }
      e.emit_comment_line("Application Dependent Opcode", true);
      e.emit_array_fill("mf_ptsin", 0, vertex_words(record), record.ptsin, kPointCapacity, true);
      e.emit_array_fill("mf_intin", 0, integer_count(record), record.intin, kIntegerCapacity,
                        false);
      break;
  }
  if (e.is_listing()) return;
  e.emit_assign("mf_intin [0]");
  e.emit_number(item);
  e.emit_text(";\r\n");
  e.emit_call_head(find_record_kind(kEscapeOpcode, kWriteMetaSub)->name);
  e.emit_arg(integer_count(record));
  e.emit_text(", mf_intin");
  e.emit_arg(record.contrl[1]);
  e.emit_text(", mf_ptsin");
  e.emit_call_end();
  if (e.options.output_kind == kOutputC) {
    e.emit_text("    }\r\n\r\n");
  } else {
    e.emit_text("    end;\r\n\r\n");
  }
}

// The definitions of record translation, for every kind of emitter host.
#pragma once

#include "gen/emitter_impl.h"
#include "gen/translate.h"

namespace translate_detail {

inline int vertex_words(const MetaRecord& record) { return 2 * static_cast<int>(record.contrl[1]); }
inline WORD integer_count(const MetaRecord& record) { return record.contrl[3]; }

template <class Host>
void fill_points(BasicEmitter<Host>& e, const MetaRecord& record) {
  e.emit_array_fill("pxyarray", 0, vertex_words(record), record.ptsin, kPointCapacity, true);
}

// The statement of a known record kind, from the shape in which it is called.
template <class Host>
void translate_kind(BasicEmitter<Host>& e, const MetaRecord& record, const RecordKind& kind) {
  const WORD* p = record.ptsin;
  const WORD* i = record.intin;
  const char* name = kind.name;
  switch (kind.shape) {
    case RecordShape::None:
      e.emit_bare_call(name);
      return;
    case RecordShape::PointList:
      fill_points(e, record);
      e.emit_call_head(name);
      e.emit_arg(record.contrl[1]);
      e.emit_array_arg();
      e.emit_call_end();
      return;
    case RecordShape::Text:
      e.emit_call_head(name);
      e.emit_point(p[0], p[1]);
      e.emit_quoted(0, integer_count(record));
      e.emit_call_end();
      return;
    case RecordShape::Int1:
      e.emit_call1(name, i[0]);
      return;
    case RecordShape::Int2:
      e.emit_call_head(name);
      e.emit_arg(i[0]);
      e.emit_arg(i[1]);
      e.emit_call_end();
      return;
    case RecordShape::Int4:
      e.emit_call_head(name);
      e.emit_arg(i[0]);
      e.emit_arg(i[1]);
      e.emit_arg(i[2]);
      e.emit_arg(i[3]);
      e.emit_call_end();
      return;
    case RecordShape::PointY:
      e.emit_call1(name, p[1]);
      return;
    case RecordShape::PointX:
      e.emit_call1(name, p[0]);
      return;
    case RecordShape::Flag:
      e.emit_call_head(name);
      e.emit_flag(i[0]);
      e.emit_call_end();
      return;
    case RecordShape::Pattern:
      // The pattern words are plain values in every form.
      e.emit_array_fill("pxyarray", 0, integer_count(record), record.intin, kIntegerCapacity,
                        false);
      e.emit_call_head(name);
      e.emit_array_arg();
      e.emit_call_end();
      return;
    case RecordShape::Rect:
      e.emit_call_head(name);
      e.emit_point(p[0], p[1]);
      e.emit_point(p[2], p[3]);
      e.emit_call_end();
      return;
    case RecordShape::BitImage:
      fill_points(e, record);
      e.emit_call_head(name);
      e.emit_quoted(5, integer_count(record));
      e.emit_flag(i[0]);
      e.emit_flag(i[1]);
      e.emit_flag(i[2]);
      e.emit_arg(i[3]);
      e.emit_arg(i[4]);
      e.emit_array_arg();
      e.emit_call_end();
      return;
    case RecordShape::Arc:
      // The radius of an arc is a plain argument, never scaled.
      e.emit_call_head(name);
      e.emit_point(p[0], p[1]);
      e.emit_arg(p[6]);
      e.emit_arg(i[0]);
      e.emit_arg(i[1]);
      e.emit_call_end();
      return;
    case RecordShape::Circle:
      e.emit_call_head(name);
      e.emit_point(p[0], p[1]);
      e.emit_x_size(p[4]);
      e.emit_call_end();
      return;
    case RecordShape::Ellipse:
      e.emit_call_head(name);
      e.emit_point(p[0], p[1]);
      e.emit_x_size(p[2]);
      e.emit_y_size(p[3]);
      e.emit_call_end();
      return;
    case RecordShape::EllArc:
      e.emit_call_head(name);
      e.emit_point(p[0], p[1]);
      e.emit_x_size(p[2]);
      e.emit_y_size(p[3]);
      e.emit_arg(i[0]);
      e.emit_arg(i[1]);
      e.emit_call_end();
      return;
    case RecordShape::Justified:
      e.emit_call_head(name);
      e.emit_point(p[0], p[1]);
      e.emit_quoted(2, integer_count(record));
      e.emit_x_size(p[2]);
      e.emit_flag(i[0]);
      e.emit_flag(i[1]);
      e.emit_call_end();
      return;
    case RecordShape::Bar:
      fill_points(e, record);
      e.emit_call_head(name);
      e.emit_array_arg();
      e.emit_call_end();
      return;
    case RecordShape::MetaItem:
      translate_meta_item(e, record);
      return;
  }
}

template <class Host>
void unknown_kind_comment(BasicEmitter<Host>& e, const char* text, WORD number) {
  e.emit_comment_open();
  e.emit_text(text);
  e.emit_number(number);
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
  if (opcode == 5 || opcode == 11) {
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
  if (opcode == -1) {
    // The end mark closes the workstation in bare statements only: a
    // procedure must not close the workstation it was handed.
    if (!e.is_procedure_form()) {
      e.emit_bare_call("v_clswk");
    }
    return;
  }
  if (arrays.points_passed_over || arrays.integers_passed_over) {
    skipped_record_comment(e, record);
    return;
  }
  if (opcode == 5) {
    translate_escape(e, record);
    return;
  }
  if (opcode == 11) {
    translate_gdp(e, record);
    return;
  }
  const RecordKind* kind = find_record_kind(opcode, -1);
  if (kind == nullptr) {
    unknown_kind_comment(e, "Illegal opcode (", opcode);
    return;
  }
  translate_kind(e, record, *kind);
}

template <class Host>
void translate_escape(BasicEmitter<Host>& e, const MetaRecord& record) {
  using namespace translate_detail;
  e.record = &record;
  const RecordKind* kind = find_record_kind(5, record.contrl[5]);
  if (kind == nullptr) {
    unknown_kind_comment(e, "Illegal Escape Code (", record.contrl[5]);
    e.emit_text("\r\n");
    return;
  }
  translate_kind(e, record, *kind);
}

template <class Host>
void translate_gdp(BasicEmitter<Host>& e, const MetaRecord& record) {
  using namespace translate_detail;
  e.record = &record;
  const RecordKind* kind = find_record_kind(11, record.contrl[5]);
  if (kind == nullptr) {
    unknown_kind_comment(e, "Unknown GDP (", record.contrl[5]);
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
    case 10:
      e.emit_comment_open();
      e.emit_text("Group ");
      e.emit_number(record.intin[1]);
      e.emit_text(" preceding items");
      e.emit_comment_close();
      if (!e.is_listing()) {
        e.emit_assign("mf_intin [1]");
        e.emit_number(record.intin[1]);
        e.emit_text(";\r\n");
      }
      break;
    case 49: e.emit_comment_line("Set no line style", false); break;
    case 50: e.emit_comment_line("Set Attribute Shadow On", false); break;
    case 51: e.emit_comment_line("Set Attribute Shadow Off", false); break;
    case 80: e.emit_comment_line("Start Draw Area Primitive", false); break;
    case 81: e.emit_comment_line("End Draw Area Primitive", false); break;
    default:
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
  e.emit_call_head("v_write_meta");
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

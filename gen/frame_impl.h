// The definitions of the procedure frame, for every kind of emitter host.
#pragma once

#include <cstdio>

#include "gen/emitter_impl.h"
#include "gen/frame.h"

namespace frame_detail {

// The last byte is set to zero whatever the host wrote, so a name that fills the buffer is cut to
// 127 characters and the text calls that follow still find its end.
template <class Host>
void fetch_name(BasicEmitter<Host>& e, char (&name)[kNameBufferSize]) {
  e.host.fetch_name(name, kNameBufferSize);
  name[kNameBufferSize - 1] = '\0';
}

// Pieces that both forms of the procedure write.
template <class Host>
void emit_easel_include(BasicEmitter<Host>& e) {
  // The test is made when the generated source is compiled: easel.h is included only where WORD is
  // not yet defined as a macro.
  e.emit_text("#ifndef WORD\r\n");
  e.emit_text("#include <easel.h>\r\n");
  e.emit_text("#endif\r\n\r\n");
}

// The C procedure's head line and its parameters, after two empty lines.
template <class Host>
void emit_c_procedure_line(BasicEmitter<Host>& e, const char* name) {
  // The old C style of definition: the names stand in the head line and their types follow before
  // the body. The last parameter line is left without a line end, because whatever opens the body
  // starts with one.
  e.emit_text("\r\n\r\nvoid ");
  e.emit_text(name);
  e.emit_text(" (vdi_handle, area, is_metafile, out)\r\n");
  e.emit_text("WORD    vdi_handle;   /* device used to display drawing */\r\n");
  e.emit_text("GRECT  *area;\t      /* area containing drawing */\r\n");
  e.emit_text("BOOLEAN is_metafile;  /* TRUE if device is a metafile */\r\n");
  e.emit_text("WORD    out [];       /* result of v_opnwk () or v_opnvwk () */");
}

// The statements' arrays, opening the C body.
template <class Host>
void emit_c_arrays(BasicEmitter<Host>& e) {
  // The leading line ends finish the last parameter line. The brace opened here stays open over
  // all the statements, until emit_epilogue or emit_scaled_epilogue closes it.
  e.emit_text("\r\n\r\n{  WORD pxyarray [512];\r\n");
  e.emit_text("   WORD mf_intin [512];\r\n");
  e.emit_text("   WORD mf_ptsin [512];\r\n");
}

// Unlike the C procedure this one has no parameter for the workstation's open result, which is why
// the scaled mapping is given ", nil" in its place.
template <class Host>
void emit_pascal_procedure_line(BasicEmitter<Host>& e, const char* name) {
  e.emit_text("\r\n\r\nProcedure ");
  e.emit_text(name);
  e.emit_text(" (vdi_handle : integer; area : GRECT; is_metafile : boolean);\r\n");
  e.emit_text("{ vdi_handle is device used to display drawing,\r\n");
  e.emit_text("  area is the area containing drawing, is_metafile\r\n");
  e.emit_text("  is TRUE if the device is a metafile. }\r\n\r\n");
}

// The statements assign pxyarray up to index 255 and, in the blocks of
// the application items, mf_intin and mf_ptsin: the arrays are declared
// as large as the C procedure's, so that no statement writes past them.
template <class Host>
void emit_pascal_arrays(BasicEmitter<Host>& e) {
  e.emit_text(
      "VAR\r\n"
      "    pxyarray : ARRAY [0..511] OF integer;\r\n"
      "    mf_intin : ARRAY [0..511] OF integer;\r\n"
      "    mf_ptsin : ARRAY [0..511] OF integer;\r\n"
      "\r\n");
  // emit_call_head begins each Pascal call with "ret := ", so the procedure needs this variable to
  // take the result.
  e.emit_text("    ret : integer;\r\n\r\n");
  e.emit_text("BEGIN\r\n\r\n");
}

// The name of the records' function of a procedure scaled to the picture.
inline void records_function_name(const char (&name)[kNameBufferSize],
                                  char (&records)[kNameBufferSize + 16]) {
  // Never cut: a name of at most 127 characters, the 8 of "_records" and the zero byte make 136,
  // and the buffer has 144.
  std::snprintf(records, sizeof records, "%s_records", name);
}

// The head of the records' function: the statements' arrays, no frame.
template <class Host>
void emit_scaled_c_head(BasicEmitter<Host>& e, const char (&name)[kNameBufferSize]) {
  char records[kNameBufferSize + 16];
  records_function_name(name, records);
  emit_easel_include(e);
  // No area and no open result are passed, since the mapping is already set when this function
  // runs. It is static because only the procedure written after it in the same source calls it.
  e.emit_text("\r\n\r\nstatic void ");
  e.emit_text(records);
  e.emit_text(" (vdi_handle, is_metafile)\r\n");
  e.emit_text("WORD    vdi_handle;   /* device used to display drawing */\r\n");
  e.emit_text("BOOLEAN is_metafile;  /* TRUE if device is a metafile */");
  emit_c_arrays(e);
  e.emit_text("\r\n");
}

// The records' procedure comes first in the output, so the procedure that calls it later finds it
// already declared. Its BEGIN is closed by emit_scaled_epilogue.
template <class Host>
void emit_scaled_pascal_head(BasicEmitter<Host>& e, const char (&name)[kNameBufferSize]) {
  char records[kNameBufferSize + 16];
  records_function_name(name, records);
  e.emit_text("\r\n\r\nProcedure ");
  e.emit_text(records);
  e.emit_text(" (vdi_handle : integer; is_metafile : boolean);\r\n");
  e.emit_text("{ vdi_handle is device used to display drawing, is_metafile\r\n");
  e.emit_text("  is TRUE if the device is a metafile. }\r\n\r\n");
  emit_pascal_arrays(e);
}

// The mapping of a procedure scaled to the picture: its frame as the viewer
// makes it (x_sframe), then the page its point sizes are meant for, then
// the records' function.
template <class Host>
void emit_scaled_mapping(BasicEmitter<Host>& e, const ScaledFrame& scaled, bool aspect,
                         const char* area_fields, const char* out,
                         const char (&name)[kNameBufferSize]) {
  // The frame is computed from the survey as it stands now, so every record must have been added
  // before this point.
  const PictureFrame f = scaled.frame();
  char records[kNameBufferSize + 16];
  records_function_name(name, records);
  e.emit_text("    x_sframe (");
  // The first argument goes through emit_number because emit_arg puts ", " in front. A frame of 0,
  // 0, 100, 50 with pen 1 and aspect set gives "x_sframe (0, 0, 100, 50, 1, 1"; area_fields and
  // out bring their own leading commas.
  e.emit_number(f.x);
  e.emit_arg(f.y);
  e.emit_arg(f.w);
  e.emit_arg(f.h);
  e.emit_arg(f.pen);
  e.emit_arg(aspect ? 1 : 0);
  e.emit_text(area_fields);
  e.emit_text(out);
  e.emit_text(");\r\n");
  e.emit_text("    x_spage (");
  e.emit_number(scaled.header[kHeaderPageHeightWord]);
  e.emit_arg(scaled.header[kHeaderLowerLeftYWord]);
  e.emit_arg(scaled.header[kHeaderUpperRightYWord]);
  e.emit_text(");\r\n");
  e.emit_text("    ");
  e.emit_text(records);
  // The arguments match the heads that emit_scaled_c_head and emit_scaled_pascal_head write; a
  // parameter changed there must be changed here too.
  e.emit_text(" (vdi_handle, is_metafile);\r\n");
}

template <class Host>
void emit_c_head(BasicEmitter<Host>& e, const RecordReader& reader, FrameFit fit) {
  char name[kNameBufferSize];
  fetch_name(e, name);
  // The scaled form writes no mapping here: its frame is known only after the records have been
  // read, so emit_scaled_epilogue writes it.
  if (e.is_scaled()) {
    emit_scaled_c_head(e, name);
    return;
  }
  const WORD min_x = reader.header_word(kHeaderMinXWord);
  const WORD min_y = reader.header_word(kHeaderMinYWord);
  const WORD width = picture_extent(min_x, reader.header_word(kHeaderMaxXWord));
  const WORD height = picture_extent(min_y, reader.header_word(kHeaderMaxYWord));

  emit_easel_include(e);
  emit_c_procedure_line(e, name);
  emit_c_arrays(e);
  // The four spaces at the end indent the comment line that follows, as emit_comment_line adds no
  // indent itself.
  e.emit_text("   WORD old_width, old_height;\r\n\r\n    ");

  e.emit_comment_line("Prepare transformations (see XLIB in VidaRev)", false);

  // Kept before x_saspect, which gets the addresses of g_w and g_h and changes them in place; the
  // centring needs the sizes from before.
  e.emit_text("    old_width = area -> g_w;\r\n");
  e.emit_text("    old_height = area -> g_h;\r\n");

  if (fit == FrameFit::kAspect) {
    e.emit_text("    x_saspect (");
    e.emit_number(width);
    e.emit_arg(height);
    e.emit_text(", &area -> g_w, &area -> g_h, out);\r\n\r\n");

    // Half of the lost width goes to the left: an area 200 wide shrunk to 150 moves right by (200
    // - 150) / 2 = 25. Since area is a pointer, the caller's rectangle itself is changed.
    e.emit_text("    if (area -> g_w != old_width)\r\n");
    e.emit_text("      area -> g_x += (old_width - area -> g_w) / 2;\r\n\r\n");
    e.emit_text("    if (area -> g_h != old_height)\r\n");
    e.emit_text("      area -> g_y += (old_height - area -> g_h) / 2;\r\n\r\n");
  }

  // Written after the aspect step, so that the mapping takes the area's fields as already shrunk
  // and centred; with kWhole they are still as the caller passed them.
  e.emit_text("    x_sxform (");
  e.emit_number(min_x);
  e.emit_arg(min_y);
  e.emit_arg(width);
  e.emit_arg(height);
  e.emit_text(", area -> g_x, area -> g_y, area -> g_w, area -> g_h);\r\n\r\n");
}

template <class Host>
void emit_pascal_head(BasicEmitter<Host>& e, const RecordReader& reader) {
  char name[kNameBufferSize];
  fetch_name(e, name);
  if (e.is_scaled()) {
    emit_scaled_pascal_head(e, name);
    return;
  }

  emit_pascal_procedure_line(e, name);
  emit_pascal_arrays(e);

  e.emit_comment_line("Prepare transformations (see XLIB in VidaRev)", false);

  e.emit_text("    x_sxform (");
  e.emit_number(reader.header_word(kHeaderMinXWord));
  e.emit_arg(reader.header_word(kHeaderMinYWord));
  e.emit_arg(reader.header_word(kHeaderMaxXWord));
  e.emit_arg(reader.header_word(kHeaderMaxYWord));
  e.emit_text(", area^.g_x, area^.g_y, area^.g_w, area^.g_h);");
  e.emit_text("\r\n\r\n");
}

}  // namespace frame_detail

template <class Host>
void emit_header_section(BasicEmitter<Host>& e, RecordReader& reader, FrameFit fit) {
  // The header words are read out of the buffer, so it must be filled before the first of them is
  // asked for.
  reader.fill_buffer();
  // Header words past the end of the data read as 0.
  reader.header_words = reader.header_word(kHeaderSizeWord);
  // Never reached for a listing, because is_scaled excludes it.
  if (e.is_scaled()) {
    e.emit_comment_line(
        "Sizes scaled to the picture: line widths, marker and character heights, point sizes "
        "and arc radii pass through its mapping, which places it as the viewer shows it",
        true);
  }
  if (e.options.header_form != kHeaderNone) {
    // Word 0 is left out, and the names are indexed by the same k as the words. In Pascal the
    // first constant also writes the CONST heading, which must come before the procedure head
    // below.
    for (int k = 1; k < kHeaderWordsRead; ++k) {
      e.emit_header_word(kHeaderWordNames[k], reader.header_word(k));
    }
  }
  if (e.is_procedure_form()) {
    emit_procedure_head(e, reader, fit);
  }
}

// A listing matches neither branch and gets no head. The Pascal head takes no fit, as it maps onto
// the whole area either way.
template <class Host>
void emit_procedure_head(BasicEmitter<Host>& e, const RecordReader& reader, FrameFit fit) {
  using namespace frame_detail;
  if (e.options.output_kind == kOutputC) {
    emit_c_head(e, reader, fit);
  } else if (e.is_pascal()) {
    emit_pascal_head(e, reader);
  }
}

template <class Host>
void emit_epilogue(BasicEmitter<Host>& e) {
  // Without the procedure form no body was opened, so there is nothing to close.
  if (!e.is_procedure_form()) return;
  if (e.options.output_kind == kOutputC) {
    e.emit_text("\r\n}\r\n\r\n");
  } else if (e.is_pascal()) {
    e.emit_text("\r\nEND;\r\n\r\n");
  }
}

// Takes the place of emit_epilogue for scaled output and must follow the last record. It does not
// test the statement form itself, so the caller has to choose between the two.
template <class Host>
void emit_scaled_epilogue(BasicEmitter<Host>& e, const ScaledFrame& scaled, FrameFit fit) {
  using namespace frame_detail;
  char name[kNameBufferSize];
  // The name is fetched a second time, and the host must give the same one as for the head: the
  // call written below is built from it and has to match the records' function already in the
  // output.
  fetch_name(e, name);
  if (e.options.output_kind == kOutputC) {
    // Closes the records' function before the procedure that calls it begins.
    e.emit_text("\r\n}\r\n\r\n");
    emit_c_procedure_line(e, name);
    // This body declares no arrays, since the statements that use them are in the records'
    // function.
    e.emit_text("\r\n\r\n{\r\n    ");
    e.emit_comment_line("Prepare transformations (see XLIB in VidaRev)", false);
    emit_scaled_mapping(e, scaled, fit == FrameFit::kAspect,
                        ", area -> g_x, area -> g_y, area -> g_w, area -> g_h", ", out", name);
    e.emit_text("}\r\n\r\n");
  } else if (e.is_pascal()) {
    e.emit_text("\r\nEND;\r\n\r\n");
    emit_pascal_procedure_line(e, name);
    e.emit_text("BEGIN\r\n\r\n");
    e.emit_comment_line("Prepare transformations (see XLIB in VidaRev)", false);
    // Onto the whole area, as the Pascal head maps; it has no open result.
    emit_scaled_mapping(e, scaled, false, ", area^.g_x, area^.g_y, area^.g_w, area^.g_h",
                        ", nil", name);
    e.emit_text("\r\nEND;\r\n\r\n");
  }
}

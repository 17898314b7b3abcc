// The translation options: set by the desktop translator's options dialog
// (which maps its radio buttons to these values) or by mf2src's command line,
// and read by every emitter primitive.
#pragma once

#include <cstdint>

#include "dos/word.h"

enum OutputKind : uint8_t { kOutputListing, kOutputC, kOutputPascal };

// The extension that both translators give an output of `kind` in place of
// the metafile's own.
constexpr const char* output_extension(OutputKind kind) {
  return kind == kOutputPascal ? ".PAS" : kind == kOutputC ? ".C" : ".TXT";
}

enum HeaderForm : uint8_t { kHeaderComments, kHeaderConstants, kHeaderNone };

// The procedure form writes the procedure frame and wraps coordinates in the
// transforms; bare statements have neither. kStatementsNone, neither form
// chosen (the dialog with no button of the two selected, a listing), gives
// bare statements too.
enum StatementForm : uint8_t { kStatementsBare, kStatementsProcedure, kStatementsNone };

// The sizes a record passes (a character height, a line width, a radius, the
// x or y size among its arguments): scaled with the picture, or as the
// metafile recorded them, which is what the desktop translator writes. Only
// the procedure form scales them; bare statements keep the record's numbers.
enum SizeForm : uint8_t { kSizesScaled, kSizesRecorded };

struct TranslationOptions {
  OutputKind output_kind = kOutputC;
  HeaderForm header_form = kHeaderConstants;
  StatementForm statement_form = kStatementsProcedure;
  SizeForm size_form = kSizesRecorded;
  // Set for every translation; cleared once the Pascal keyword CONST has been
  // written, so that it stands once in an output file.
  WORD const_pending = 1;
};

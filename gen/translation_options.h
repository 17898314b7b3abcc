// The translation options: four words set by the options dialog (or by the
// command line of mf2src) and read by every emitter primitive. The values
// are the indices of the dialog's radio buttons, kept as they are.
#pragma once

#include "dos/word.h"

// output_kind
constexpr WORD kOutputText = 4;
constexpr WORD kOutputC = 5;
constexpr WORD kOutputPascal = 6;

// header_form
constexpr WORD kHeaderComments = 9;
constexpr WORD kHeaderConstants = 10;
constexpr WORD kHeaderNone = 11;

// statement_form: 15 writes the procedure frame and wraps coordinates in the
// transforms; any other value (14, or -1 when neither button is selected)
// gives bare statements.
constexpr WORD kStatementsBare = 14;
constexpr WORD kStatementsProcedure = 15;
constexpr WORD kStatementsNone = -1;

struct TranslationOptions {
  WORD output_kind = kOutputC;
  WORD header_form = kHeaderConstants;
  WORD statement_form = kStatementsProcedure;
  // Set for every translation; cleared once the Pascal keyword CONST has been
  // written, so that it stands once in an output file.
  WORD const_pending = 1;
};

// The translation options: four words set by the options dialog (or by the
// command line of mf2src) and read by every emitter primitive. The values
// are the object indices of the dialog's radio buttons, kept as they are:
// they come from the index header that rscc writes for the dialog's source
// (apps/gravolin/GRAVOLIN.rsd), so that the dialog and the translation
// cannot disagree.
#pragma once

#include "dos/word.h"
#include "gravolin_rsc.h"

// output_kind
constexpr WORD kOutputListing = KIND_LISTING;
constexpr WORD kOutputC = KIND_C;
constexpr WORD kOutputPascal = KIND_PASCAL;

// header_form
constexpr WORD kHeaderComments = HEADER_COMMENTS;
constexpr WORD kHeaderConstants = HEADER_CONSTANTS;
constexpr WORD kHeaderNone = HEADER_NONE;

// statement_form: the procedure button writes the procedure frame and wraps
// coordinates in the transforms; any other value (the statements button, or
// -1 when neither button is selected) gives bare statements.
constexpr WORD kStatementsBare = FORM_STATEMENTS;
constexpr WORD kStatementsProcedure = FORM_PROCEDURE;
constexpr WORD kStatementsNone = -1;

struct TranslationOptions {
  WORD output_kind = kOutputC;
  WORD header_form = kHeaderConstants;
  WORD statement_form = kStatementsProcedure;
  // Set for every translation; cleared once the Pascal keyword CONST has been
  // written, so that it stands once in an output file.
  WORD const_pending = 1;
};

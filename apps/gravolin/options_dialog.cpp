#include "apps/gravolin/options_dialog.h"

#include <cstddef>
#include <initializer_list>

#include "apps/gravolin/dialog.h"
#include "apps/gravolin/file_selection.h"
#include "apps/gravolin/gravolin.h"

namespace {

bool disabled(OBJECT* tree, int object) { return test_state(tree, object, DISABLED) != 0; }

// The text listing has neither header words nor a statement form.
void pick_listing(OBJECT* tree) {
  for (int object : {HEADER_CONSTANTS, FORM_PROCEDURE, HEADER_COMMENTS, FORM_STATEMENTS}) {
    change_object(kChangeLater, tree, object, DISABLED, true);
    change_object(kChangeLater, tree, object, SELECTED, false);
  }
  // The other header forms were just deselected, so this one becomes the selected header.
  change_object(kChangeLater, tree, HEADER_NONE, SELECTED, true);
  if (!disabled(tree, PROCEDURE_NAME)) change_object(kChangeLater, tree, PROCEDURE_NAME, DISABLED, true);
  // The loop only gathered areas; this one call draws them all.
  change_object(kDrawPending, tree, 0, 0, false);
}

// C or Pascal: every header and statement form can be picked again; none
// of them is selected for the user.
void pick_source_kind(OBJECT* tree) {
  for (int object : {HEADER_CONSTANTS, FORM_PROCEDURE, HEADER_COMMENTS, FORM_STATEMENTS}) {
    change_object(kChangeLater, tree, object, DISABLED, false);
  }
  change_object(kDrawPending, tree, 0, 0, false);
}

// Each radio button of the dialog and the translation's value it stands for.
template <typename Value>
struct Button {
  int object;
  Value value;
};
constexpr Button<OutputKind> kKindButtons[] = {
    {KIND_LISTING, kOutputListing}, {KIND_C, kOutputC}, {KIND_PASCAL, kOutputPascal}};
constexpr Button<HeaderForm> kHeaderButtons[] = {
    {HEADER_COMMENTS, kHeaderComments}, {HEADER_CONSTANTS, kHeaderConstants}, {HEADER_NONE, kHeaderNone}};
constexpr Button<StatementForm> kFormButtons[] = {
    {FORM_STATEMENTS, kStatementsBare}, {FORM_PROCEDURE, kStatementsProcedure}};

// The value of the group's selected button; `none` when no button of the
// group is selected.
template <typename Value, size_t N>
Value selected_value(OBJECT* tree, int group, const Button<Value> (&buttons)[N], Value none) {
  const int object = selected_child(tree, group, SELECTED, MAX_DEPTH);
  for (const Button<Value>& button : buttons) {
    if (button.object == object) return button.value;
  }
  return none;
}

void take_options(OBJECT* tree) {
  // One kind is always selected: its buttons are a radio group that starts
  // with C selected and that nothing clears.
  app.options.output_kind = selected_value(tree, OUTPUT_KIND, kKindButtons, app.options.output_kind);
  app.options.header_form = selected_value(tree, HEADER_FORM, kHeaderButtons, kHeaderNone);
  app.options.statement_form = selected_value(tree, STATEMENT_FORM, kFormButtons, kStatementsNone);
  app.options.const_pending = 1;
}

}  // namespace

int options_dialog() {
  OBJECT* tree = app.dialog_tree;
  WORD result = run_dialog(kDialogShow, tree, 0);
  for (;;) {
    // A result with the double-click bit set matches no case.
    switch (result) {
      case KIND_C:
      case KIND_PASCAL:
        pick_source_kind(tree);
        break;
      case KIND_LISTING:
        pick_listing(tree);
        break;
      case FORM_PROCEDURE:
        change_object(kChangeNow, tree, PROCEDURE_NAME, DISABLED, false);
        break;
      case FORM_STATEMENTS:
        if (!disabled(tree, PROCEDURE_NAME)) change_object(kChangeNow, tree, PROCEDURE_NAME, DISABLED, true);
        break;
      case FILENAME:
        // The dialog gives its screen area back before the file selector appears, and is centred
        // and drawn anew afterwards. A cancelled selection returns to the dialog too.
        run_dialog(kDialogFinish, tree, 0);
        set_state(tree, FILENAME, SELECTED, false);
        select_file(true);
        show_file_name();
        result = run_dialog(kDialogShow, tree, 0);
        // The show has already run the dialog, so its result goes straight to the switch, past the
        // run below.
        continue;
      case QUIT:
        return 0;
      case TRANSLATE: {
        change_object(kChangeLater, tree, TRANSLATE, SELECTED, false);
        // STATUS must lose HIDETREE before the redraw, since objc_draw passes over hidden objects.
        tree[STATUS].ob_flags = static_cast<UWORD>(tree[STATUS].ob_flags & ~HIDETREE);
        change_object(kAddArea, tree, STATUS, 0, false);
        change_object(kDrawPending, tree, 0, 0, false);
        take_options(tree);
        return 1;
      }
      default:
        break;
    }
    // Runs without drawing, as the cases above have redrawn what they changed.
    result = run_dialog(kDialogRun, tree, 0);
  }
}

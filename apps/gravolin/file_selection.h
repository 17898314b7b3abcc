// Picking the metafile: the GEM file selector, and the dialog texts that
// follow from the file picked.
#pragma once

// With the selector: shows it from the current folder with the pattern
// *.GEM and takes the file picked; 0 when the user cancelled it (the
// selector's folder and pattern then stay in input_path). Without: takes
// input_path and file_name as they are. Then puts the file name into the
// dialog and suggests the procedure name; gives 1.
int select_file(bool with_selector);
// Shows the file name in the dialog's file object (object 1), shortened
// with "..." when it is longer than the object holds.
void show_file_name();
// The part of a path after its last '\' or ':' (all of it without either).
const char* name_part(const char* path);

// Paths and names that do not fit the program's buffers are refused, with
// an alert that says so, rather than cut.
#pragma once

// Copies `text` into `buffer` of `size` bytes when it fits with its NUL;
// otherwise leaves the buffer as it was, tells the user and gives false.
bool copy_path(char* buffer, int size, const char* text);
// Tells the user that a path is too long for the program.
void alert_path_too_long();
// Tells the user that the item selector cannot start in the folder it
// should and lists the drive's root instead.
void alert_folder_not_shown();
// Tells the user that the output file would replace the metafile.
void alert_output_is_input();
// Tells the user that the output lost text it could not write.
void alert_output_incomplete();

// What the translator takes at start: a metafile handed over by another
// program (the hand-off file "EZ.$$$" in the current folder) or named on
// the command line, and its resource file.
#pragma once

// Fills app.start_name (empty when nothing was handed over) and loads the
// resource file; gives whether it is loaded.
bool read_startup();
// Where else to look for the resource file `name`: found by shel_find, in
// the folder of the environment variable RSC, or in the current folder.
// Puts the path into `result` of `size` bytes.
void find_resource(const char* name, char* result, int size);

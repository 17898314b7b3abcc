// One translation: opening the files, the header section, the records with
// the status text and the stop request, and the finish.
#pragma once

// Runs the options dialog and opens the input and the output; false when
// the user quit or gave up on a file (the sequence then ends).
bool prepare_run();
// Translates every record, until the end or the user's stop.
void translate_run();
// Closes the files around the procedure end and takes the dialog down.
void finish_run();

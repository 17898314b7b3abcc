// The translator's program-wide state: one instance for the whole run.
#pragma once

#include "aes.h"
#include "apps/gravolin/output_files.h"
#include "gen/translation_options.h"
#include "gravolin_rsc.h"

struct Gravolin {
  WORD application_id = -1;
  WORD physical_handle = 0;
  WORD char_w = 8, char_h = 16;
  WORD workstation = 0;
  // A metafile handed over at start (hand-off file or command tail).
  char start_name[kPathSize] = "";

  OBJECT* dialog_tree = nullptr;
  // The metafile's full path; also the path buffer of the file selector.
  char input_path[kPathSize] = "";
  // Its name without the folder.
  char file_name[kPathSize] = "";
  char procedure_name[kPathSize] = "";
  TranslationOptions options;

  char output_path[kPathSize] = "";
  WORD input_handle = 0;
  WORD output_handle = 0;
};

extern Gravolin app;

// Exit codes of the main sequence.
constexpr WORD kExitNoAes = -2;
constexpr WORD kExitNoResource = -1;
constexpr WORD kExitCancelled = 0;
constexpr WORD kExitDone = 1;

// The whole program after the GEM start-up.
WORD main_sequence();

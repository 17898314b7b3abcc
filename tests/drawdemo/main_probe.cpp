// Around drawdemo's main routine: every GEM call it makes is wrapped at
// link time (--wrap) and written on standard output with the values it
// was given, so that a test can hold the routine against its twelve steps.
// The drawing procedure is drawdemo's own; the calls made while it runs
// (its alerts, the AES's own mouse handling) are not written.
#include <cstdio>
#include <string>

#include "aes.h"
#include "gemtypes.h"
#include "runtime/screen/screen.h"
#include "vdi.h"

extern "C" {
WORD __real_appl_init(void);
WORD __real_appl_exit(void);
WORD __real_graf_handle(WORD* char_w, WORD* char_h, WORD* box_w, WORD* box_h);
WORD __real_graf_mouse(WORD form, void* address);
WORD __real_evnt_keybd(void);
void __real_v_opnvwk(WORD work_in[], WORD* handle, WORD work_out[]);
void __real_v_clrwk(WORD handle);
void __real_v_clsvwk(WORD handle);
void __real_draw_picture(WORD vdi_handle, GRECT* area, BOOLEAN is_metafile, WORD out[]);
}

namespace {

// Calls made inside a wrapped call (the alerts of draw_picture, the AES's
// own mouse handling) are not the routine's: only depth 0 is written.
int depth = 0;
struct Inside {
  Inside() { ++depth; }
  ~Inside() { --depth; }
};
WORD physical = 0, virtual_handle = 0;
const WORD* open_result = nullptr;

std::string handle_name(WORD h) {
  if (h != 0 && h == virtual_handle) return "virtual";
  if (h != 0 && h == physical) return "physical";
  return std::to_string(h);
}

const char* mouse() { return gemrt::screen().mouse_visible() ? "shown" : "hidden"; }

std::string area_text(const GRECT* a) {
  return std::to_string(a->g_x) + "," + std::to_string(a->g_y) + "," + std::to_string(a->g_w) +
         "," + std::to_string(a->g_h);
}

void say(const std::string& line) {
  if (depth > 0) return;
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

extern "C" {

WORD __wrap_appl_init(void) {
  say("appl_init");
  Inside inside;
  return __real_appl_init();
}

WORD __wrap_appl_exit(void) {
  say("appl_exit");
  Inside inside;
  return __real_appl_exit();
}

WORD __wrap_graf_handle(WORD* char_w, WORD* char_h, WORD* box_w, WORD* box_h) {
  const bool one = char_w == char_h && char_h == box_w && box_w == box_h;
  {
    Inside inside;
    physical = __real_graf_handle(char_w, char_h, box_w, box_h);
  }
  say(std::string("graf_handle ") + (one ? "one scratch word" : "separate words"));
  return physical;
}

WORD __wrap_graf_mouse(WORD form, void* address) {
  WORD result;
  {
    Inside inside;
    result = __real_graf_mouse(form, address);
  }
  say("graf_mouse " + std::to_string(form) + (address ? " address" : " null") + ", mouse " +
      mouse());
  return result;
}

WORD __wrap_evnt_keybd(void) {
  say(std::string("evnt_keybd, mouse ") + mouse());
  Inside inside;
  return __real_evnt_keybd();
}

void __wrap_v_opnvwk(WORD work_in[], WORD* handle, WORD work_out[]) {
  std::string in;
  for (int k = 0; k < 11; ++k) in += (k ? "," : "") + std::to_string(work_in[k]);
  const std::string given = handle_name(*handle);
  {
    Inside inside;
    __real_v_opnvwk(work_in, handle, work_out);
  }
  virtual_handle = *handle;
  open_result = work_out;
  say("v_opnvwk " + in + " handle " + given + ", result " + std::to_string(work_out[0]) + "," +
      std::to_string(work_out[1]));
}

void __wrap_v_clrwk(WORD handle) {
  say("v_clrwk " + handle_name(handle) + ", mouse " + mouse());
  Inside inside;
  __real_v_clrwk(handle);
}

void __wrap_v_clsvwk(WORD handle) {
  say("v_clsvwk " + handle_name(handle));
  Inside inside;
  __real_v_clsvwk(handle);
}

void __wrap_draw_picture(WORD vdi_handle, GRECT* area, BOOLEAN is_metafile, WORD out[]) {
  say("draw_picture " + handle_name(vdi_handle) + " area " + area_text(area) + " is_metafile " +
      std::to_string(is_metafile) + (out == open_result ? " out open result" : " out other") +
      ", mouse " + mouse());
  {
    Inside inside;
    __real_draw_picture(vdi_handle, area, is_metafile, out);
  }
  say("draw_picture returns, area " + area_text(area) + ", mouse " + mouse());
}

}  // extern "C"

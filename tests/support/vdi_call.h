// A VDI call through the dispatcher with the parameter arrays as the
// bindings fill them: for calls without a binding, for the words a binding
// does not show, and for workstations that write a file and need no screen.
#pragma once
#include <vector>

#include "runtime/vdi/dispatch.h"

// One call's parameter arrays.
struct VdiCall {
  WORD contrl[gemrt::kContrlWords] = {};
  WORD intin[256] = {};
  WORD ptsin[256] = {};
  WORD intout[256] = {};
  WORD ptsout[256] = {};
};

inline void vdi_run(VdiCall& c) {
  gemrt::VdiParams pb{c.contrl, c.intin, c.ptsin, c.intout, c.ptsout};
  gemrt::vdi_dispatch(pb);
}

// One call: opcode (and sub-opcode), point words and integer words, on
// workstation `handle`.
inline VdiCall vdi_call(WORD handle, int opcode, const std::vector<int>& pts = {},
                        const std::vector<int>& ints = {}, int sub = 0) {
  VdiCall c;
  c.contrl[0] = static_cast<WORD>(opcode);
  c.contrl[1] = static_cast<WORD>(pts.size() / 2);
  c.contrl[3] = static_cast<WORD>(ints.size());
  c.contrl[5] = static_cast<WORD>(sub);
  c.contrl[6] = handle;
  int i = 0;
  for (int v : pts) c.ptsin[i++] = static_cast<WORD>(v);
  i = 0;
  for (int v : ints) c.intin[i++] = static_cast<WORD>(v);
  vdi_run(c);
  return c;
}

// The resource loader on arbitrary bytes: it either gives a resource whose
// every pointer lies in its own storage, or refuses; never a crash. What it
// gives is drawn and searched on the headless screen as a program would.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "aes.h"
#include "format/rsc/rsrc_file.h"
#include "runtime/runtime.h"

namespace {

// Touches every text and bitmap the structures point to.
size_t touch(const LoadedResource& r) {
  size_t sum = 0;
  for (const TEDINFO& t : r.tedinfos)
    for (const char* s : {t.te_ptext, t.te_ptmplt, t.te_pvalid})
      if (s) sum += std::strlen(s);
  for (const ICONBLK& ib : r.iconblks) {
    size_t words = size_t((ib.ib_wicon + 15) / 16) * size_t(ib.ib_hicon);
    for (size_t i = 0; i < words; ++i) {
      if (ib.ib_pmask) sum += uint16_t(ib.ib_pmask[i]);
      if (ib.ib_pdata) sum += uint16_t(ib.ib_pdata[i]);
    }
    if (ib.ib_ptext) sum += std::strlen(ib.ib_ptext);
  }
  for (const BITBLK& b : r.bitblks) {
    size_t words = size_t(b.bi_wb / 2) * size_t(b.bi_hl);
    for (size_t i = 0; i < words && b.bi_pdata; ++i) sum += uint16_t(b.bi_pdata[i]);
  }
  for (const char* s : r.free_strings)
    if (s) sum += std::strlen(s);
  for (size_t t = 0; t < r.trees.size(); ++t)
    for (int i = 0; i < r.tree_sizes[t]; ++i) {
      const OBJECT& o = r.trees[t][i];
      int type = o.ob_type & 0xFF;
      if (type != G_BUTTON && type != G_STRING && type != G_TITLE) continue;
      // An INDIRECT object's real ob_spec may be null (the file held 0 there).
      const void* text = o.ob_spec && (o.ob_flags & INDIRECT) ? *static_cast<void* const*>(o.ob_spec) : o.ob_spec;
      if (text) sum += std::strlen(static_cast<const char*>(text));
    }
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gemrt::RuntimeConfig config;
  config.display = gemrt::RuntimeConfig::Display::Headless;
  if (gemrt::runtime_open(config, nullptr)) appl_init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LoadedResource r;
  if (!resource_parse(data, size, ResourceCells{}, r, nullptr)) return 0;
  volatile size_t sink = touch(r);
  (void)sink;
  for (OBJECT* tree : r.trees) {
    WORD x, y, w, h;
    form_center(tree, &x, &y, &w, &h);
    objc_draw(tree, ROOT, MAX_DEPTH, 0, 0, 640, 480);
    objc_find(tree, ROOT, MAX_DEPTH, 320, 240);
  }
  return 0;
}

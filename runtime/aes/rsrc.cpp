// Resources: loading a resource file, the addresses of its parts, freeing it.
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "aes.h"
#include "dos/dos.h"
#include "dos/short_names.h"
#include "runtime/aes/aes_state.h"
#include "format/rsc/extended_look.h"
#include "format/rsc/rsrc_file.h"
#include "runtime/aes/objc_look.h"

namespace {

// The one resource a program can have loaded. rsrc_gaddr hands out pointers into it, so they hold
// only until the next successful rsrc_load or rsrc_free.
LoadedResource g_resource;
bool g_loaded = false;

ResourceCells current_cells() {
  gemrt::aes::vdi_handle();  // the sizes of the screen when there is one
  const gemrt::aes::Metrics& m = gemrt::aes::metrics();
  return ResourceCells{m.char_w, m.char_h, m.screen_w};
}

// The error_code overload keeps a missing or unreadable path from throwing; it simply counts as no
// file.
bool is_file(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// A name found in `folder`, matching its case-insensitively as DOS would.
std::string in_folder(const std::filesystem::path& folder, const std::string& name) {
  std::error_code ec;
  std::filesystem::path exact = folder / name;
  // The exact spelling wins, so the search ignoring case matters only when no file has the name as
  // given.
  if (is_file(exact.string())) return exact.string();
  const std::string entry = host_name_any_case(folder.string(), name);
  if (entry.empty()) return "";
  const std::filesystem::path found = folder / entry;
  return std::filesystem::is_regular_file(found, ec) ? found.string() : "";
}

// Where GEM looks for a resource: the name as given (through the DOS path
// mapping), then for a bare name the program's folder, the installed
// resource folder beside it and the PATH.
std::string find_resource_file(const char* name) {
  std::string host = dos_path_to_host(name);
  if (is_file(host)) return host;
  std::string bare = name;
  // A name with a folder or drive in it, such as A:\DEMO.RSC, is looked for only where it says;
  // just a bare DEMO.RSC goes on to the other folders.
  if (bare.find_first_of("\\/:") != std::string::npos) return "";
  std::error_code ec;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When the link cannot be read, both folders derived from the program are skipped and PATH is
  // still searched.
  if (!ec) {
    std::string found = in_folder(program.parent_path(), bare);
    if (!found.empty()) return found;
    // An installed program in PREFIX/bin has its resources in
    // PREFIX/share/gemkit.
    found = in_folder(program.parent_path().parent_path() / "share" / "gemkit", bare);
    if (!found.empty()) return found;
  }
  if (const char* path = std::getenv("PATH")) {
    std::string list = path;
    size_t start = 0;
    while (start <= list.size()) {
      // Both separators end an entry, and empty entries are skipped: "/a:;/b" gives "/a" at 0,
      // nothing at 3 and "/b" at 4; then start becomes 7, past the size of 6, and the loop ends.
      size_t end = list.find_first_of(":;", start);
      if (end == std::string::npos) end = list.size();
      std::string folder = list.substr(start, end - start);
      if (!folder.empty()) {
        std::string found = in_folder(folder, bare);
        if (!found.empty()) return found;
      }
      start = end + 1;
    }
  }
  return "";
}

// T comes from the value passed, so the caller's variable at `address` must have exactly that
// pointer type; the void pointer hides any mismatch from the compiler.
template <typename T>
bool put(void* address, T value) {
  if (!address) return false;
  *static_cast<T*>(address) = value;
  return true;
}

}  // namespace

// Reads into a local first, so a file that is not found or fails to read returns 0 and leaves the
// resource loaded before it in use.
extern "C" WORD rsrc_load(const char* name) {
  if (!name || !*name) return 0;
  std::string host = find_resource_file(name);
  if (host.empty()) return 0;
  LoadedResource loaded;
  if (!resource_read_file(host, current_cells(), loaded, nullptr)) return 0;
  // The look is registered under the address of the first object, so it has to be forgotten while
  // g_resource still holds the old objects.
  if (g_loaded) gemrt::aes::look_forget(g_resource.objects.data());
  g_resource = std::move(loaded);
  g_loaded = true;
  // Registered only after the move, with the address the objects have in g_resource.
  gemrt::aes::look_register(g_resource.objects.data(), g_resource.objects.size(),
                            uses_extended_look(g_resource));
  return 1;
}

extern "C" WORD rsrc_free(void) {
  if (!g_loaded) return 0;
  // Must come before the assignment below, which drops the address the look is registered under.
  gemrt::aes::look_forget(g_resource.objects.data());
  g_resource = LoadedResource{};
  g_loaded = false;
  return 1;
}

// Indexes count from 0 through the whole file, not within one tree. An unknown type or an index
// past the end returns 0 and leaves the caller's variable untouched.
extern "C" WORD rsrc_gaddr(WORD type, WORD index, void* address) {
  if (!g_loaded || index < 0 || !address) return 0;
  LoadedResource& r = g_resource;
  size_t i = size_t(index);
  const ResourceHeader& h = r.header;
  switch (type) {
    case R_TREE:
      return i < r.trees.size() && put(address, r.trees[i]);
    case R_OBJECT:
      return i < r.objects.size() && put(address, &r.objects[i]);
    case R_TEDINFO:
      return i < h.nted && put(address, &r.tedinfos[i]);
    case R_ICONBLK:
      return i < h.nib && put(address, &r.iconblks[i]);
    case R_BITBLK:
      return i < h.nbb && put(address, &r.bitblks[i]);
    case R_STRING:
      // Gives the string's own address, while R_FRSTR below gives the address of the table entry
      // that points to it; R_IMAGEDATA and R_FRIMG differ in the same way.
      return i < r.free_strings.size() && put(address, r.free_strings[i]);
    case R_IMAGEDATA:
      return i < r.free_images.size() && put(address, r.free_images[i]);
    case R_OBSPEC:
      return i < r.objects.size() && put(address, &r.objects[i].ob_spec);
    case R_TEPTEXT:
      return i < h.nted && put(address, &r.tedinfos[i].te_ptext);
    case R_TEPTMPLT:
      return i < h.nted && put(address, &r.tedinfos[i].te_ptmplt);
    case R_TEPVALID:
      return i < h.nted && put(address, &r.tedinfos[i].te_pvalid);
    case R_IBPMASK:
      return i < h.nib && put(address, &r.iconblks[i].ib_pmask);
    case R_IBPDATA:
      return i < h.nib && put(address, &r.iconblks[i].ib_pdata);
    case R_IBPTEXT:
      return i < h.nib && put(address, &r.iconblks[i].ib_ptext);
    case R_BIPDATA:
      return i < h.nbb && put(address, &r.bitblks[i].bi_pdata);
    case R_FRSTR:
      return i < r.free_strings.size() && put(address, &r.free_strings[i]);
    case R_FRIMG:
      return i < r.free_images.size() && put(address, &r.free_images[i]);
    default:
      return 0;
  }
}

// Works on any tree, with or without a loaded resource. The tree's length is not known here, so
// `object` must be an index inside it.
extern "C" WORD rsrc_obfix(OBJECT* tree, WORD object) {
  if (!tree || object < 0) return 0;
  resource_fix_object(tree[object], current_cells());
  return 1;
}

// The program that the start-up runs when a program brings no gem_main of
// its own: a translated picture compiled on its own becomes a viewer.
// It finds the drawing procedure (the one function named draw_...) in the
// program's symbol table, draws it into the whole screen as drawdemo does
// and waits for a key.
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "aes.h"
#include "startup.h"
#include "vdi.h"

namespace {

using DrawProcedure = void (*)(WORD vdi_handle, GRECT* area, BOOLEAN is_metafile, WORD out[]);

struct Found {
  std::string name;
  ElfW(Addr) address;
};

bool read_at(int fd, void* into, size_t size, off_t offset) {
  return size == 0 ||
         (offset >= 0 && ::pread(fd, into, size, offset) == static_cast<ssize_t>(size));
}

// Every defined function of the executable whose name begins with draw_,
// from its symbol tables (the full one and the dynamic one, which also
// survives stripping when the program exports its symbols).
std::vector<Found> drawing_procedures() {
  std::vector<Found> found;
  const int fd = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return found;
  ElfW(Ehdr) header;
  std::vector<ElfW(Shdr)> sections;
  if (read_at(fd, &header, sizeof header, 0) && std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
      header.e_shentsize == sizeof(ElfW(Shdr)) && header.e_shnum > 0) {
    sections.resize(header.e_shnum);
    if (!read_at(fd, sections.data(), sections.size() * sizeof(ElfW(Shdr)),
                 static_cast<off_t>(header.e_shoff)))
      sections.clear();
  }
  for (const ElfW(Shdr)& table : sections) {
    if ((table.sh_type != SHT_SYMTAB && table.sh_type != SHT_DYNSYM) ||
        table.sh_entsize != sizeof(ElfW(Sym)) || table.sh_link >= sections.size())
      continue;
    const ElfW(Shdr)& names_section = sections[table.sh_link];
    std::vector<ElfW(Sym)> symbols(table.sh_size / sizeof(ElfW(Sym)));
    std::vector<char> names(names_section.sh_size + 1, '\0');
    if (!read_at(fd, symbols.data(), symbols.size() * sizeof(ElfW(Sym)),
                 static_cast<off_t>(table.sh_offset)) ||
        !read_at(fd, names.data(), names_section.sh_size,
                 static_cast<off_t>(names_section.sh_offset)))
      continue;
    for (const ElfW(Sym)& symbol : symbols) {
      if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_shndx == SHN_UNDEF ||
          ELF64_ST_BIND(symbol.st_info) == STB_LOCAL || symbol.st_name >= names_section.sh_size)
        continue;
      const char* name = names.data() + symbol.st_name;
      if (std::strncmp(name, "draw_", 5) != 0) continue;
      bool seen = false;
      for (const Found& f : found) seen = seen || f.name == name;
      if (!seen) found.push_back({name, symbol.st_value});
    }
  }
  ::close(fd);
  return found;
}

// Where the executable was loaded: its symbols' values are relative to it.
ElfW(Addr) executable_base() {
  ElfW(Addr) base = 0;
  dl_iterate_phdr(
      [](struct dl_phdr_info* info, size_t, void* data) {
        *static_cast<ElfW(Addr)*>(data) = info->dlpi_addr;
        return 1;  // the first object is the executable
      },
      &base);
  return base;
}

const char* program_name() {
  char** argv = gem_argv();
  return gem_argc() > 0 && argv[0] ? argv[0] : "gem program";
}

}  // namespace

extern "C" __attribute__((weak)) WORD gem_main(void) {
  const std::vector<Found> procedures = drawing_procedures();
  if (procedures.size() != 1) {
    if (procedures.empty()) {
      std::fprintf(stderr,
                   "%s: no drawing procedure: the program has neither a gem_main nor a "
                   "function named draw_...\n",
                   program_name());
    } else {
      std::string names;
      for (const Found& f : procedures) names += (names.empty() ? "" : ", ") + f.name;
      std::fprintf(stderr,
                   "%s: more than one drawing procedure (%s): write a gem_main that calls "
                   "them\n",
                   program_name(), names.c_str());
    }
    std::exit(1);
  }
  const DrawProcedure draw =
      reinterpret_cast<DrawProcedure>(executable_base() + procedures.front().address);

  WORD work_in[11], work_out[57], scratch;
  appl_init();
  for (int i = 0; i < 10; ++i) work_in[i] = 1;
  work_in[10] = 2;  // raster coordinates
  WORD handle = graf_handle(&scratch, &scratch, &scratch, &scratch);
  v_opnvwk(work_in, &handle, work_out);
  GRECT area = {0, 0, work_out[0], work_out[1]};
  graf_mouse(M_OFF, nullptr);
  v_clrwk(handle);
  draw(handle, &area, FALSE, work_out);
  graf_mouse(M_ON, nullptr);
  evnt_keybd();
  v_clsvwk(handle);
  appl_exit();
  return 0;
}

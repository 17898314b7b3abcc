// The trace file of GEM_TRACE.
#include "runtime/aes/trace.h"

#include <cstdio>

#include "runtime/aes/aes_state.h"
#include "runtime/aes/objc.h"
#include "runtime/runtime.h"

namespace gemrt::aes {

namespace {

// The trace file is opened by the first line written, not when tracing is set up. Each line asks
// again which name is wanted, the override before the runtime's setting, and a changed name closes
// the old file and opens the new one. The tree and dialog functions only build text from objects
// and areas.
std::FILE* g_file = nullptr;
std::string g_file_name;     // the file g_file writes
std::string g_override;      // set by trace_set_file
bool g_failed = false;       // the file could not be opened: say so once

std::string wanted_name() {
  if (!g_override.empty()) return g_override;
  // With the runtime closed and no override, nothing is written but the file stays open, so a
  // runtime reopened with the same name continues it.
  if (!runtime_is_open()) return "";
  return runtime_config().trace;
}

std::FILE* trace_file() {
  std::string name = wanted_name();
  if (name.empty()) return nullptr;
  if (g_file && name == g_file_name) return g_file;
  if (g_file) std::fclose(g_file);
  g_file = nullptr;
  g_file_name = name;
  // Opening empties the file, so going back to an earlier name loses what it held. After a failure
  // each further line tries again, but silently.
  g_file = std::fopen(name.c_str(), "w");
  if (!g_file && !g_failed) {
    g_failed = true;
    std::fprintf(stderr, "GEM_TRACE: cannot write %s\n", name.c_str());
  }
  return g_file;
}

}  // namespace

// Tells that a name is wanted, not that its file could be opened.
bool trace_enabled() { return !wanted_name().empty(); }

void trace_line(const std::string& line) {
  std::FILE* f = trace_file();
  if (!f) return;
  std::fputs(line.c_str(), f);
  std::fputc('\n', f);
  std::fflush(f);
}

std::string trace_quote(const std::string& text) {
  std::string out = "\"";
  // Unsigned, so bytes from 0x80 up aren't taken for control characters and pass unchanged; a tab
  // becomes \x09.
  for (unsigned char c : text) {
    if (c == '"') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20 || c == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

namespace {

// Hidden itself or inside a hidden object.
bool hidden(const OBJECT* tree, int object) {
  // The depth limit ends the walk in a tree whose links go in a circle.
  for (int i = object, depth = 0; i != NIL && depth < kMaxWalkDepth; ++depth) {
    if (tree[i].ob_flags & HIDETREE) return true;
    i = object_parent(tree, i);
  }
  return false;
}

}  // namespace

std::string trace_tree_texts(const OBJECT* tree) {
  std::string out;
  if (!tree) return out;
  // The limit stops a tree that lacks its LASTOB flag.
  for (int i = 0; i < 4096; ++i) {
    const OBJECT& o = tree[i];
    std::string text;
    bool has_text = true;
    // Only the low byte selects the type; the high byte is ignored.
    switch (o.ob_type & 0xFF) {
      case G_STRING:
      case G_BUTTON:
      case G_TITLE: {
        const char* s = static_cast<const char*>(object_spec(&o));
        text = s ? s : "";
        break;
      }
      case G_TEXT:
      case G_BOXTEXT:
      case G_FTEXT:
      case G_FBOXTEXT: {
        const TEDINFO* ted = object_tedinfo(&o);
        text = ((o.ob_type & 0xFF) == G_FTEXT || (o.ob_type & 0xFF) == G_FBOXTEXT)
                   ? formatted_text(ted)
                   : std::string(ted && ted->te_ptext ? ted->te_ptext : "");
        break;
      }
      default:
        has_text = false;
    }
    if (has_text && !text.empty() && !hidden(tree, i)) {
      if (!out.empty()) out += ' ';
      // The index leads each text, as in 3:"OK" 7:"Cancel".
      out += std::to_string(i) + ':' + trace_quote(text);
    }
    // Tested last, so that the final object's text is included.
    if (o.ob_flags & LASTOB) break;
  }
  return out;
}

void trace_form_dial(int flag, const GRECT& area) {
  if (!trace_enabled() || (flag != FMD_START && flag != FMD_FINISH)) return;
  trace_line(std::string("form_dial ") + (flag == FMD_START ? "start " : "finish ") +
             std::to_string(area.g_x) + " " + std::to_string(area.g_y) + " " +
             std::to_string(area.g_w) + " " + std::to_string(area.g_h));
}

// Even the same name starts its file afresh at the next line, and a failed opening is reported
// again.
void trace_set_file(const std::string& name) {
  g_override = name;
  if (g_file) std::fclose(g_file);
  g_file = nullptr;
  g_file_name.clear();
  g_failed = false;
}

}  // namespace gemrt::aes

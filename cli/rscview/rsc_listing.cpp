/*
 * Prints a loaded resource as plain text: a line of totals, a table of objects for the chosen tree
 * or for all of them, then the free strings and images. list_resource picks the trees and hands
 * their roots to list_objects, which recurses through the ob_head and ob_next links and writes a
 * line per object. The last column comes from contents, which reads ob_spec according to the
 * object's type. A step count shared by the recursion bounds the walk of a tree.
 */
#include "cli/rscview/rsc_listing.h"

#include <cstdint>
#include <cstdio>

#include "format/rsc/rsc_layout.h"

namespace rscview {
namespace {

// The names of the bits set in `value` ("-" for none); a bit without a
// name as its hexadecimal value.
std::string bit_names(unsigned value, const char* (*name_of)(unsigned bit)) {
  std::string out;
  // Bits are taken lowest first, so 0x0005 gives the name of 0x0001, '|', then that of 0x0004.
  // Stopping at bit 15 ignores the high bits a negative 16-bit word gains when widened.
  for (unsigned bit = 0; bit < 16; ++bit) {
    if (!(value & (1u << bit))) continue;
    if (!out.empty()) out += '|';
    if (const char* name = name_of(bit)) {
      out += name;
    } else {
      char buffer[12];
      std::snprintf(buffer, sizeof buffer, "0x%04X", 1u << bit);
      out += buffer;
    }
  }
  return out.empty() ? "-" : out;
}

// A text as C would write it, non-printing bytes escaped.
std::string quoted(const char* s) {
  if (!s) return "(none)";
  std::string out = "\"";
  // Read as unsigned so that a byte such as 0x84 prints as \x84; as a negative char it would widen
  // to FFFFFF84 and overrun the two digits.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p; ++p) {
    if (*p == '"' || *p == '\\') {
      out += '\\';
      out += char(*p);
    } else if (*p < 0x20 || *p >= 0x7F) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", *p);
      out += buffer;
    } else {
      out += char(*p);
    }
  }
  return out + "\"";
}

// The mask drops the sign bits of a widened negative word: -1 prints as 0xFFFF.
std::string hex4(unsigned v) {
  char buffer[12];
  std::snprintf(buffer, sizeof buffer, "0x%04X", v & 0xFFFF);
  return buffer;
}

std::string contents(const OBJECT& o) {
  int type = o.ob_type & 0xFF;
  const void* spec = o.ob_spec;
  // An INDIRECT object's ob_spec is the address of the real one, so one level is followed before
  // the type decides how to read it.
  if ((o.ob_flags & INDIRECT) && spec) spec = *static_cast<void* const*>(spec);
  // Box types pack colour, thickness and character into the ob_spec value itself, whose low 32
  // bits are taken here; the other types use `spec` as a pointer.
  uint32_t value = uint32_t(intptr_t(spec));
  switch (type) {
    case G_BOX:
    case G_IBOX:
    case G_BOXCHAR: {
      std::string out = "colour " + hex4(box_spec_colour(value)) + " thickness " +
                        std::to_string(box_spec_thickness(value));
      if (type == G_BOXCHAR) {
        // The second byte ends the string for quoted; a character of 0 therefore shows as "".
        char c[2] = {box_spec_character(value), 0};
        out += " char " + quoted(c);
      }
      return out;
    }
    case G_TEXT:
    case G_BOXTEXT:
    case G_FTEXT:
    case G_FBOXTEXT: {
      const TEDINFO* t = static_cast<const TEDINFO*>(spec);
      if (!t) return "(no TEDINFO)";
      std::string out = "text " + quoted(t->te_ptext);
      // Template and validation strings are shown just for the two editable text types.
      if (type == G_FTEXT || type == G_FBOXTEXT)
        out += " template " + quoted(t->te_ptmplt) + " valid " + quoted(t->te_pvalid);
      out += " font " + std::to_string(t->te_font) + " just " + std::to_string(t->te_just) +
             " colour " + hex4(UWORD(t->te_color)) + " thickness " + std::to_string(t->te_thickness) +
             " txtlen " + std::to_string(t->te_txtlen);
      return out;
    }
    case G_BUTTON:
    case G_STRING:
    case G_TITLE:
      return quoted(static_cast<const char*>(spec));
    case G_IMAGE: {
      const BITBLK* b = static_cast<const BITBLK*>(spec);
      if (!b) return "(no BITBLK)";
      // bi_wb counts bytes per row, eight pixels to a byte: 4 is printed as a width of 32.
      return "image " + std::to_string(b->bi_wb * 8) + "x" + std::to_string(b->bi_hl) + " colour " +
             std::to_string(b->bi_color);
    }
    case G_ICON: {
      const ICONBLK* ib = static_cast<const ICONBLK*>(spec);
      if (!ib) return "(no ICONBLK)";
      return "icon " + std::to_string(ib->ib_wicon) + "x" + std::to_string(ib->ib_hicon) +
             " label " + quoted(ib->ib_ptext) + " char " + hex4(UWORD(ib->ib_char));
    }
    default:
      return "";
  }
}

// Writes the object, then its children depth first. `steps` is one counter for the whole tree, so
// links that form a loop cannot print more than `count` lines: with a count of 3 the fourth call
// returns at once, and the callers unwind on seeing steps at 4.
void list_objects(const OBJECT* tree, int object, int depth, int count, int& steps,
                  std::ostream& out) {
  if (object < 0 || object >= count || ++steps > count) return;
  const OBJECT& o = tree[object];
  std::string type = std::string(size_t(depth) * 2, ' ') + object_type_name(o.ob_type & 0xFF);
  char line[200];
  // snprintf cuts the fixed columns at 199 characters if deep indentation or many flag names make
  // them long; the contents go straight to the stream and are not cut.
  std::snprintf(line, sizeof line, "  %5d  %-18s %-30s %-18s %5d %5d %5d %5d  ", object,
                type.c_str(), bit_names(o.ob_flags, object_flag_name).c_str(),
                bit_names(o.ob_state, object_state_name).c_str(), o.ob_x, o.ob_y, o.ob_width,
                o.ob_height);
  out << line << contents(o) << "\n";
  // The last child's ob_next leads back to the parent, which ends the loop; a negative or
  // out-of-range link ends it too.
  for (int child = o.ob_head; child >= 0 && child != object && child < count;
       child = tree[child].ob_next) {
    list_objects(tree, child, depth + 1, count, steps, out);
    if (steps > count) return;
  }
}

}  // namespace

void list_resource(const std::string& name, const LoadedResource& r, int tree,
                   std::ostream& out) {
  // These totals cover the whole file even when one tree is chosen.
  out << name << ": " << r.trees.size() << " trees, " << r.objects.size() << " objects, "
      << r.header.nted << " TEDINFOs, " << r.header.nib << " ICONBLKs, " << r.header.nbb
      << " BITBLKs, " << r.free_strings.size() << " free strings, " << r.free_images.size()
      << " free images\n";
  for (size_t t = 0; t < r.trees.size(); ++t) {
    if (tree >= 0 && size_t(tree) != t) continue;
    out << "\ntree " << t << ": " << r.tree_sizes[t] << " objects\n";
    out << "  index  type               flags                          state                  x     y"
           "     w     h  contents\n";
    // Starts again at 0 for each tree, since the limit is that tree's own object count.
    int steps = 0;
    list_objects(r.trees[t], 0, 0, r.tree_sizes[t], steps, out);
  }
  // Free strings and images belong to no tree, so a listing of one tree stops here.
  if (tree >= 0) return;
  if (!r.free_strings.empty()) out << "\nfree strings\n";
  for (size_t i = 0; i < r.free_strings.size(); ++i)
    out << "  " << i << "  " << quoted(r.free_strings[i]) << "\n";
  if (!r.free_images.empty()) out << "\nfree images\n";
  for (size_t i = 0; i < r.free_images.size(); ++i) {
    const BITBLK* b = r.free_images[i];
    out << "  " << i << "  ";
    if (b) out << b->bi_wb * 8 << "x" << b->bi_hl << " colour " << b->bi_color << "\n";
    else out << "(none)\n";
  }
}

}  // namespace rscview

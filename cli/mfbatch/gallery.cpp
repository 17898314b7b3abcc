// Writing the gallery's pages.
#include "cli/mfbatch/gallery.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "cli/mfbatch/entry_spool.h"
#include "cli/mfbatch/pool.h"
#include "cli/mfbatch/run_files.h"
#include "dos/output_file.h"
#include "format/text/xml_text.h"

namespace mfbatch {
namespace {

// Pages one gallery worker writes at a time: enough that a hand-out costs
// little against them, few enough that the workers end together.
constexpr size_t kPagesPerRun = 64;

// The zoom needs no script. Each .picture sits inside elements with the ids page and double, and
// the link followed makes one of them the :target. That rule then widens the image to --page-w,
// which picture_page sets on the img itself, or to twice that width. With another target or none,
// max-width: 100% fits the image to the window. The [hidden] rule is !important because .find sets
// display: flex, which would otherwise show the search form before its script is ready.
constexpr const char* kStyle = R"(body { font: 15px/1.4 system-ui, sans-serif; margin: 0 2em 2em; color: #222; background: #f4f4f0; }
header, nav { margin: 1em 0; }
nav a { margin-right: 1em; }
h1 { font-size: 1.6em; margin: .6em 0 .2em; }
h2 { font-size: 1.15em; margin: 1.6em 0 .6em; border-bottom: 1px solid #ccc; }
.grid { display: grid; grid-template-columns: repeat(auto-fill, minmax(180px, 1fr)); gap: 14px; list-style: none; padding: 0; }
.grid li { background: #fff; border: 1px solid #ddd; border-radius: 4px; padding: 8px; text-align: center; }
.grid a { color: inherit; text-decoration: none; display: block; }
.grid img { display: block; margin: 0 auto 6px; width: 160px; height: 120px; object-fit: contain; background: #fff; }
.name { display: block; font-weight: 600; overflow-wrap: anywhere; }
.size { display: block; color: #666; font-size: .85em; }
.failed li { text-align: left; }
.mark { display: block; color: #a33; font-size: .85em; }
.path { color: #666; overflow-wrap: anywhere; }
.zoom a { margin-right: .8em; }
.picture { margin: 1em 0; overflow: auto; background: #fff; border: 1px solid #ddd; padding: 8px; }
.picture img { display: block; max-width: 100%; height: auto; }
#page:target .picture img { width: var(--page-w); max-width: none; }
#double:target .picture img { width: calc(2 * var(--page-w)); max-width: none; }
table { border-collapse: collapse; margin: .5em 0 1.5em; background: #fff; }
th, td { border: 1px solid #ddd; padding: 3px 10px; text-align: left; }
td.n { text-align: right; font-variant-numeric: tabular-nums; }
.facts { display: flex; flex-wrap: wrap; align-items: flex-start; gap: 0 2.5em; }
.trees figure { display: inline-block; margin: 0 1em 1em 0; }
.trees img { max-width: 320px; height: auto; border: 1px solid #ddd; background: #fff; }
.find { margin: 0 0 1em; display: flex; flex-wrap: wrap; gap: .4em 1.2em; align-items: center; }
.find input { font: inherit; padding: 3px 6px; width: 22em; max-width: 100%; }
.find select { font: inherit; }
.sha { font-family: ui-monospace, monospace; font-size: .85em; overflow-wrap: anywhere; }
[hidden] { display: none !important; }
:root { color-scheme: light dark; }
@media (prefers-color-scheme: dark) {
  body { color: #ddd; background: #1d1d1f; }
  .grid li, table { background: #2a2a2d; border-color: #444; }
  th, td { border-color: #444; }
  h2 { border-bottom-color: #444; }
  .size, .path { color: #aaa; }
  a { color: #8cb4f5; }
  .mark { color: #f28b82; }
  .picture { background: #2a2a2d; border-color: #444; }
  .picture img { background: #fff; }
}
)";

// Search and sorting on the index, added by the page's own script to a page
// that is whole without it: the words typed must all be found in a file's
// name, folder or text; sorting orders each folder's files, the largest,
// longest or newest first, by name again as the page came.
constexpr const char* kIndexScript = R"(<script>
(() => {
  const form = document.querySelector('form.find'), find = document.getElementById('find');
  const order = document.getElementById('order'), found = document.getElementById('found');
  const items = [...document.querySelectorAll('ul.grid li')];
  items.forEach((li, i) => {
    li.dataset.i = i;
    li.dataset.find = [li.dataset.name, li.dataset.folder, li.dataset.text || ''].join(' ').toLowerCase();
  });
  const show = () => {
    const words = find.value.toLowerCase().split(/\s+/).filter(Boolean);
    let n = 0;
    for (const li of items) {
      const hit = words.every((w) => li.dataset.find.includes(w));
      li.hidden = !hit;
      n += hit;
    }
    for (const s of document.querySelectorAll('section.folder')) s.hidden = !s.querySelector('li:not([hidden])');
    found.textContent = words.length ? n + (n === 1 ? ' file' : ' files') + ' found' : '';
  };
  const sort = () => {
    const key = order.value;
    const value = (li) => key === 'date' ? li.dataset.date || '' : Number(li.dataset[key] || 0);
    for (const list of document.querySelectorAll('ul.grid')) {
      const lis = [...list.children];
      lis.sort((a, b) => {
        if (key !== 'name') {
          const x = value(a), y = value(b);
          if (x !== y) return x > y ? -1 : 1;
        }
        return a.dataset.i - b.dataset.i;
      });
      for (const li of lis) list.appendChild(li);
    }
  };
  find.addEventListener('input', show);
  order.addEventListener('change', sort);
  form.addEventListener('submit', (e) => e.preventDefault());
  form.hidden = false;
  show();
})();
</script>
)";

// A relative URL: every byte but the unreserved ones and '/' percent-encoded,
// so that spaces, '#', '%', '?' and non-ASCII names all link.
std::string url(const std::string& path) {
  // The loop variable is an unsigned char so that the two hex digits index kHex within 0 to 15; a
  // signed byte above 127 would shift to a negative index. The input must not be encoded already,
  // since its '%' would be encoded again. A space, 0x20, becomes %20, and the two UTF-8 bytes C3
  // A9 become %C3%A9.
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// The way from a page in `folder` back to the root.
std::string up_from(const std::string& folder) {
  // A page at the root needs no step up. Otherwise there is one step for the folder and one for
  // each slash in it, so "a" gives "../" and "a/b" gives "../../". This counts on a folder name
  // without a slash at either end.
  if (folder.empty()) return "";
  std::string up = "../";
  for (char c : folder)
    if (c == '/') up += "../";
  return up;
}

// `target` (relative to the root) as seen from a page in `folder`.
std::string link(const std::string& folder, const std::string& target) {
  // The path is percent-encoded first and then escaped as markup, so the result can stand in a
  // quoted attribute and callers must not escape it again. The dots and slashes of the way up pass
  // through unchanged: from folder "a/b" the target "c d.html" becomes "../../c%20d.html".
  return xml_text(url(up_from(folder) + target));
}

// The unit is chosen before rounding: 1023 gives "1023 bytes", 1536 gives "1.5 KB", and 1048575,
// one byte short of the next unit, gives "1024.0 KB".
std::string size_text(long long bytes) {
  char text[32];
  if (bytes < 1024) std::snprintf(text, sizeof text, "%lld bytes", bytes);
  else if (bytes < 1024 * 1024) std::snprintf(text, sizeof text, "%.1f KB", bytes / 1024.0);
  else std::snprintf(text, sizeof text, "%.1f MB", bytes / (1024.0 * 1024.0));
  return text;
}

// Integers are printed in full, while other numbers go through %g with its six significant digits:
// 210.0 gives "210" and 297.0389 gives "297.039". The integer test has to come first, because
// is_number is true for integers too and %g would turn 1234567 into 1.23457e+06.
std::string number_text(const Json& value) {
  if (value.is_number_integer()) return std::to_string(value.get<long long>());
  if (value.is_number()) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value.get<double>());
    return text;
  }
  // A string comes back without its JSON quotes; a boolean or a null comes back as its JSON text,
  // such as true or null.
  return value.is_string() ? value.get<std::string>() : value.dump();
}

// Compares whole contents in memory and returns before the output file is opened when they agree,
// so an unchanged file is not written to. A file that cannot be opened for reading counts as
// changed and goes on to the write. Binary mode keeps line ends from being translated before the
// comparison.
bool write_if_changed(const std::string& path, const std::string& text, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (in) {
    std::ostringstream old;
    old << in.rdbuf();
    if (old.str() == text) return true;
  }
  // When the open fails, neither the write nor the commit is tried. Otherwise the comma expression
  // drops the result of the write, and the commit alone decides what is returned.
  OutputFile out;
  // A failed write is remembered by the file: the commit says why.
  return out.open(path, error, false) && (out.write(text.data(), text.size()), out.commit(error));
}

// Leaves the body element open: picture_page and write_index end their documents with the closing
// tags. The title is passed as plain text and escaped here, and the folder is where the page
// itself lies, so that the stylesheet at the root is found from any depth.
std::string head(const std::string& title, const std::string& folder) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<meta name=\"color-scheme\" content=\"light dark\">\n<title>" + xml_text(title) +
         "</title>\n<link rel=\"stylesheet\" href=\"" + link(folder, kStyleName) + "\">\n</head>\n<body>\n";
}

// The picture a thumbnail shows: the PNG, or a resource's first tree.
std::string thumbnail_of(const Json& entry) {
  // value() returns a Json by value, and binding it to a const reference keeps that copy alive to
  // the end of the function. It also lets an entry without outputs be treated as one with an empty
  // object.
  const Json& outputs = entry.value("outputs", Json::object());
  if (outputs.contains("png")) return outputs["png"].get<std::string>();
  if (outputs.contains("trees") && !outputs["trees"].empty()) return outputs["trees"][0].get<std::string>();
  return "";
}

// The File rows are written for every entry, the Header, Image and Resource rows only when the
// entry has that part. Of the File rows, the date and the checksum are left out when the entry
// lacks them.
std::string facts_table(const Json& entry) {
  std::ostringstream html;
  const std::string kind = entry.value("kind", "");
  html << "<table>\n<tr><th colspan=\"2\">File</th></tr>\n";
  html << "<tr><td>kind</td><td>" << xml_text(kind) << "</td></tr>\n";
  html << "<tr><td>size</td><td>" << size_text(entry.value("size", 0LL)) << "</td></tr>\n";
  if (entry.contains("modified"))
    html << "<tr><td>modified</td><td>" << xml_text(entry["modified"].get<std::string>()) << "</td></tr>\n";
  if (entry.contains("sha256"))
    html << "<tr><td>SHA-256</td><td class=\"sha\">" << xml_text(entry["sha256"].get<std::string>()) << "</td></tr>\n";
  if (entry.contains("header")) {
    // A header that is present must be complete: apart from the byte order, its fields are read
    // with [] on a const Json, which cannot supply a missing key. The extents need four numbers
    // and page_mm two.
    const Json& h = entry["header"];
    const Json& e = h["extents"];
    html << "<tr><th colspan=\"2\">Header</th></tr>\n";
    html << "<tr><td>version</td><td>" << number_text(h["version"]) << "</td></tr>\n";
    html << "<tr><td>coordinates</td><td>" << xml_text(h["coordinates"].get<std::string>()) << "</td></tr>\n";
    html << "<tr><td>extents</td><td>" << number_text(e[0]) << ", " << number_text(e[1]) << " to "
         << number_text(e[2]) << ", " << number_text(e[3]) << "</td></tr>\n";
    html << "<tr><td>page size</td><td>" << number_text(h["page_mm"][0]) << " &times; "
         << number_text(h["page_mm"][1]) << " mm</td></tr>\n";
    html << "<tr><td>bit-image flag</td><td>" << number_text(h["bit_image"]) << "</td></tr>\n";
    html << "<tr><td>header words</td><td>" << number_text(h["header_words"]) << "</td></tr>\n";
    html << "<tr><td>byte order</td><td>" << xml_text(h.value("byte_order", "")) << "</td></tr>\n";
  }
  // Both parts are plain lists of facts, so whatever keys they hold become rows without being
  // named here. The first letter is enough to tell the two headings apart.
  for (const char* part : {"image", "resource"}) {
    if (!entry.contains(part)) continue;
    html << "<tr><th colspan=\"2\">" << (part[0] == 'i' ? "Image" : "Resource") << "</th></tr>\n";
    for (const auto& [key, value] : entry[part].items()) {
      // An array is shown as a pair, so [640, 400] reads as 640 by 400. It must hold at least two
      // elements, and any after the second are not shown.
      std::string shown = value.is_array() ? number_text(value[0]) + " &times; " + number_text(value[1])
                                           : number_text(value);
      // The key is copied because the loop sees it as const. Its underscores become spaces, so a
      // key added to the entry as "some_key" shows as "some key".
      std::string name = key;
      for (char& c : name)
        if (c == '_') c = ' ';
      html << "<tr><td>" << xml_text(name) << "</td><td>" << shown << "</td></tr>\n";
    }
  }
  html << "</table>\n";
  return html.str();
}

// Returns nothing at all for an entry without record counts, so that picture_page can add the
// result unconditionally.
std::string records_table(const Json& entry) {
  if (!entry.contains("records")) return "";
  std::ostringstream html;
  html << "<table>\n<tr><th>Records by kind</th><th>count</th></tr>\n";
  for (const auto& [name, count] : entry["records"].items())
    html << "<tr><td>" << xml_text(name) << "</td><td class=\"n\">" << count.get<long>() << "</td></tr>\n";
  // The total is the entry's own record_total, not a sum of the rows above it, and it reads 0 when
  // the entry has none.
  html << "<tr><td><b>all</b></td><td class=\"n\"><b>" << entry.value("record_total", 0L) << "</b></td></tr>\n";
  html << "</table>\n";
  return html.str();
}

// The order of the links comes from this table and not from the entry, so it is the same on every
// page. An output whose key is not listed here gets no link; the trees are such a case, and
// picture_page links them from their figures.
std::string links_list(const Json& entry, const std::string& folder) {
  static const std::pair<const char*, const char*> kLinks[] = {
      {"svg", "SVG"},     {"png", "PNG"},       {"pdf", "PDF"},         {"listing", "listing"}, {"c", "C source"},
      {"pascal", "Pascal source"}, {"text", "text listing"}, {"raw", "raw file"}};
  const Json& outputs = entry.value("outputs", Json::object());
  std::ostringstream html;
  html << "<p class=\"files\">";
  bool first = true;
  for (const auto& [key, label] : kLinks) {
    if (!outputs.contains(key)) continue;
    // The separator goes before every link but the first one written, which need not be the first
    // in the table.
    html << (first ? "" : " &middot; ") << "<a href=\"" << link(folder, outputs[key].get<std::string>())
         << "\">" << label << "</a>";
    first = false;
  }
  html << "</p>\n";
  return html.str();
}

// The link to #failed is written under the same condition as the section in write_index that
// carries this id; the two must change together.
std::string index_head(size_t shown, size_t failed) {
  std::ostringstream html;
  html << head("GEM gallery", "");
  html << "<header><h1>GEM gallery</h1><p>" << shown << " files converted";
  if (failed) html << ", <a href=\"#failed\">" << failed << " failed</a>";
  html << ".</p></header>\n";
  // The form starts hidden and kIndexScript shows it, so a reader without scripts sees no dead
  // controls. The ids find, order and found are looked up by that script. Apart from "name", which
  // restores the order the page came in, each option's value is the name of a data attribute that
  // index_item writes.
  html << "<form class=\"find\" role=\"search\" hidden><input type=\"search\" id=\"find\" "
          "placeholder=\"Search names, folders and text\" aria-label=\"Search names, folders and text\">"
          "<label>Sort by <select id=\"order\"><option value=\"name\">name</option><option value=\"size\">size</option>"
          "<option value=\"records\">records</option><option value=\"date\">date</option></select></label>"
          "<span id=\"found\" role=\"status\"></span></form>\n";
  return html.str();
}

// Passed to copy_items as a plain function pointer, so it can capture nothing and has only the
// folder's name to work from. The root folder has an empty name and is headed "(top)". The script
// finds these elements by section.folder and ul.grid.
std::string folder_open(const std::string& f) {
  return "<section class=\"folder\">\n<h2>" + xml_text(f.empty() ? "(top)" : f) + "</h2>\n<ul class=\"grid\">\n";
}

// Closes the two elements folder_open opens, in reverse order.
constexpr const char* kFolderClose = "</ul>\n</section>\n";

// The index: the pictures by folder, the folders by name (a folder before
// the folders in it), then the files that failed.
bool write_index(const std::string& path, const EntrySpool& entries, std::string& error) {
  const std::string top = index_head(entries.pages().size(), entries.failures());
  const std::string open = "<section id=\"failed\" class=\"failed\">\n<h2>Not converted</h2>\n<ul>\n";
  const std::string close = "</ul>\n</section>\n";
  const std::string end = std::string(kIndexScript) + "</body>\n</html>\n";
  // Streams the document piece by piece, so the items and failures pass from the scratch files to
  // the sink without the whole index being built as one string. The first piece that fails ends
  // the copy with false. It keeps no state between calls, so running it again over the same spool
  // gives the same bytes.
  const auto copy = [&](const Sink& sink) {
    if (!sink(top.data(), top.size()) || !entries.copy_items(sink, folder_open, kFolderClose)) return false;
    // Without failures the whole section is left out, heading included.
    if (entries.failures() &&
        !(sink(open.data(), open.size()) && entries.copy_failures(sink) && sink(close.data(), close.size())))
      return false;
    return sink(end.data(), end.size());
  };
  return write_gathered(path, copy, entries, error);
}

}  // namespace

// A file can be converted and still get no page when its kind is "other". A missing status counts
// as not converted, while a missing kind does not by itself rule a page out.
bool has_page(const Json& entry) {
  return entry.value("status", "") == "converted" && entry.value("kind", "") != "other";
}

// The data attributes are the interface to kIndexScript: it searches name, folder and text, and
// sorts by size, records and date. Renaming one here breaks the search or a sort order there. The
// entry must be one that has_page accepts, since page_of gives an empty link for others.
std::string index_item(const Json& entry) {
  const Json* e = &entry;
  const std::string f = entry["folder"].get<std::string>();
  const std::string thumb = thumbnail_of(*e);
  // The texts are joined with single spaces and anything that is not a string is skipped, so ["A",
  // 3, "B"] gives "A B".
  std::string text;
  for (const Json& t : e->value("texts", Json::array()))
    if (t.is_string()) text += (text.empty() ? "" : " ") + t.get<std::string>();
  std::ostringstream html;
  html << "<li data-name=\"" << xml_text((*e)["name"].get<std::string>()) << "\" data-folder=\"" << xml_text(f)
       << "\" data-size=\"" << e->value("size", 0LL) << "\" data-records=\"" << e->value("record_total", 0L) << "\"";
  if (e->contains("modified")) html << " data-date=\"" << xml_text((*e)["modified"].get<std::string>()) << "\"";
  if (!text.empty()) html << " data-text=\"" << xml_text(text) << "\"";
  // The index lies at the root, so links are made from the empty folder and need no way up.
  html << "><a href=\"" << link("", page_of(*e)) << "\">";
  if (!thumb.empty())
    html << "<img src=\"" << link("", thumb) << "\" loading=\"lazy\" width=\"160\" height=\"120\" alt=\"\">";
  html << "<span class=\"name\">" << xml_text((*e)["name"].get<std::string>()) << "</span><span class=\"size\">"
       << size_text((*e).value("size", 0LL)) << "</span>";
  // A picture drawn without one of its bit images is not what it shows.
  if (e->contains("missing_images") && !(*e)["missing_images"].empty())
    html << "<span class=\"mark\">bit image missing</span>";
  html << "</a></li>\n";
  return html.str();
}

// The input path must be present; a missing reason leaves just the path and the colon.
std::string failure_item(const Json& entry) {
  return "<li>" + xml_text(entry["input"].get<std::string>()) + ": " + xml_text(entry.value("reason", "")) + "</li>\n";
}

// The result is a plain path, not yet encoded: write_gallery appends it to the root as a file
// name, and links pass it through link(). Folder "a/b" and name "x" give "a/b/x.html", while a
// file at the top gives "x.html".
std::string page_of(const Json& entry) {
  if (!has_page(entry)) return "";
  const std::string folder = entry["folder"].get<std::string>();
  const std::string name = entry["name"].get<std::string>() + ".html";
  return folder.empty() ? name : folder + "/" + name;
}

// The page depends on nothing but its three arguments, which is why pages can be made in any order
// and by any process with the same bytes. The neighbours may lie in other folders; link() goes up
// to the root from this page's folder before going down to theirs.
std::string picture_page(const Json& entry, const Json* previous, const Json* next) {
  const std::string folder = entry["folder"].get<std::string>();
  const std::string name = entry["name"].get<std::string>();
  std::ostringstream html;
  html << head(name, folder);
  html << "<nav><a href=\"" << link(folder, kIndexName) << "\">Index</a>";
  if (previous) html << "<a href=\"" << link(folder, page_of(*previous)) << "\" rel=\"prev\">&larr; " << xml_text((*previous)["name"].get<std::string>()) << "</a>";
  if (next) html << "<a href=\"" << link(folder, page_of(*next)) << "\" rel=\"next\">" << xml_text((*next)["name"].get<std::string>()) << " &rarr;</a>";
  html << "</nav>\n<h1>" << xml_text(name) << "</h1>\n<p class=\"path\">" << xml_text(entry["input"].get<std::string>()) << "</p>\n";
  const Json& outputs = entry.value("outputs", Json::object());
  // Trees come first: an entry that has them shows them all, numbered from 0, even if it has an
  // SVG or PNG as well. An entry with none of these gets no picture, only its links and facts.
  if (outputs.contains("trees")) {
    html << "<div class=\"trees\">\n";
    int t = 0;
    for (const Json& tree : outputs["trees"]) {
      html << "<figure><a href=\"" << link(folder, tree.get<std::string>()) << "\"><img src=\""
           << link(folder, tree.get<std::string>()) << "\" alt=\"tree " << t << "\"></a><figcaption>tree " << t
           << "</figcaption></figure>\n";
      ++t;
    }
    html << "</div>\n";
  } else if (outputs.contains("svg") || outputs.contains("png")) {
    // The page prefers the SVG, which stays sharp when zoomed, whereas the index thumbnail uses
    // the PNG.
    const std::string shown = outputs.contains("svg") ? outputs["svg"].get<std::string>() : outputs["png"].get<std::string>();
    // At page size when the header gives one; at the canvas size otherwise.
    std::string page_w = "640px";
    // The header decides by being there, not by its width: with a header whose width is 0 the
    // 640px stay, and the image's width is not consulted. A header width of 210 gives "210mm", an
    // image 320 wide without a header "320px". The unit is part of the value, because the
    // stylesheet uses it directly as a CSS length.
    if (entry.contains("header")) {
      const double w = entry["header"]["page_mm"][0].get<double>();
      if (w > 0) page_w = number_text(Json(w)) + "mm";
    } else if (entry.contains("image")) {
      page_w = std::to_string(entry["image"]["width"].get<int>()) + "px";
    }
    html << "<p class=\"zoom\">Zoom: <a href=\"#fit\">fit</a><a href=\"#page\">page size</a><a href=\"#double\">twice page size</a></p>\n";
    // The wrappers are nested so that either the page or the double target is an ancestor of the
    // picture, as the stylesheet's rules need. The fit id is on the picture's own element and
    // matches no zoom rule, so following it drops the zoom.
    html << "<div id=\"double\"><div id=\"page\"><div id=\"fit\" class=\"picture\"><img src=\"" << link(folder, shown)
         << "\" alt=\"" << xml_text(name) << "\" style=\"--page-w: " << page_w << "\"></div></div></div>\n";
  }
  html << links_list(entry, folder);
  html << "<div class=\"facts\">\n" << facts_table(entry) << records_table(entry) << "</div>\n";
  if (entry.contains("warnings") && !entry["warnings"].empty()) {
    html << "<h2>Warnings</h2>\n<ul>\n";
    for (const Json& w : entry["warnings"]) html << "<li>" << xml_text(w.get<std::string>()) << "</li>\n";
    html << "</ul>\n";
  }
  html << "</body>\n</html>\n";
  return html.str();
}

// The stylesheet is written first, then the pages, and the index last, so a failure in an earlier
// step returns before the index is touched. The spool must be flushed beforehand, since the
// workers read entries back from its scratch files.
bool write_gallery(const std::string& root, const EntrySpool& entries, std::string& error, int workers) {
  const std::vector<uint32_t>& shown = entries.pages();
  if (!write_if_changed(root + "/" + kStyleName, kStyle, error)) return false;
  // The pages are written by worker processes, a run of neighbours each (so
  // that a worker mostly holds the lock of one folder), each reading its
  // entries back from the spool: written one by one they kept the whole run
  // waiting on a single process at its end.
  const size_t runs = (shown.size() + kPagesPerRun - 1) / kPagesPerRun;
  // The number of runs is rounded up: 130 pages make three, of 64, 64 and 2, and no pages make
  // none. Each job is simply the number of its run, from which write_run works out its pages.
  std::vector<size_t> jobs(runs);
  for (size_t k = 0; k < runs; ++k) jobs[k] = k;
  std::vector<std::string> problems(runs);
  // Runs in a worker, so its outcome must travel in the returned string, empty for success; a
  // change to a captured variable would stay in the worker process.
  const auto write_run = [&](size_t k) -> std::string {
    // With 130 pages, run 1 covers positions 64 up to but not including 128, and run 2 is cut off
    // at 130. These are positions in the list of pages; shown[i] turns one into the entry's index
    // in the spool.
    const size_t first = k * kPagesPerRun, end = std::min(shown.size(), (k + 1) * kPagesPerRun);
    // The run's entries and one on either side.
    std::vector<Json> near;
    // Run 1 of 130 pages reads positions 63 to 128, 66 entries for its 64 pages. The first run has
    // no entry before it and the last none after it, so the range is held to the list at both
    // ends.
    const size_t from = first ? first - 1 : 0, to = std::min(shown.size(), end + 1);
    for (size_t i = from; i < to; ++i) {
      near.emplace_back();
      if (!entries.entry(shown[i], near.back())) return "cannot write the gallery pages: a scratch file cannot be read back";
    }
    std::string problem;
    for (size_t i = first; i < end; ++i) {
      // near starts at position from, hence the subtraction: in run 1, position 64 is near[1] and
      // its predecessor near[0]. The pointers to the neighbours are taken only now that near has
      // stopped growing, as a reallocation would leave them dangling.
      const Json& entry = near[i - from];
      const std::string page = picture_page(entry, i > 0 ? &near[i - 1 - from] : nullptr,
                                            i + 1 < shown.size() ? &near[i + 1 - from] : nullptr);
      const std::string path = root + "/" + page_of(entry);
      // The first failure ends the run and leaves its later pages unwritten. An empty problem
      // would read as success, so a failure without a message gets one here.
      if (!write_if_changed(path, page, problem)) return problem.empty() ? "cannot write " + path : problem;
    }
    return "";
  };
  // Makes the message for a run whose worker gave no answer of its own. It names the run's first
  // page as a guide to the place, which need not be the page that failed; if even that entry
  // cannot be read back, it speaks of the gallery as a whole.
  const auto crashed = [&](size_t k, const std::string& why) {
    Json first;
    const std::string page = entries.entry(shown[k * kPagesPerRun], first) ? page_of(first) : "the gallery";
    return "cannot write the gallery pages of " + page + ": " + why;
  };
  // Results are stored by run number, so the order in which the workers finish does not affect
  // which problem is reported below.
  if (runs) run_pool(jobs, workers, write_run, [&](size_t k, std::string&& problem) { problems[k] = std::move(problem); },
                     crashed);
  // The first page that could not be written, as one process would report it.
  for (const std::string& problem : problems)
    if (!problem.empty()) {
      error = problem;
      return false;
    }
  // Reached only when every run returned an empty problem, so the index does not get rewritten to
  // link to pages that failed.
  return write_index(root + "/" + kIndexName, entries, error);
}

}  // namespace mfbatch

/*
 * Parses an SVG with libxml2 and flattens its tree into one vector, which the lookups then scan
 * from front to back. The walk stores a parent before its children and records depth, so the
 * tree's shape can be recovered from order and depth alone. Lookups return pointers into that
 * vector, so they stay valid only while it lives and is not changed.
 */
#include "tests/svg_ws/svg_xml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>

namespace gemkit_test {

namespace {

bool inheritable(const std::string& name) {
  // Geometry and ids stay with their element.
  static const char* const kOwnOnly[] = {"x", "y", "width", "height", "d", "cx", "cy", "r", "rx", "ry", "id",
                                         "viewBox", "transform", "textLength", "lengthAdjust", "href",
                                         "patternUnits", "letter-spacing", "preserveAspectRatio"};
  for (const char* own : kOwnOnly)
    if (name == own) return false;
  return true;
}

struct Walk {
  SvgFile& file;
  // Siblings are handled by the loop and children by recursion; in_defs stays true for everything
  // below a defs element.
  void node(xmlNode* n, const std::map<std::string, std::string>& inherited, int depth, bool in_defs) {
    for (; n; n = n->next) {
      if (n->type != XML_ELEMENT_NODE) continue;
      SvgElement e;
      e.name = reinterpret_cast<const char*>(n->name);
      e.depth = depth;
      e.effective = inherited;
      for (xmlAttr* a = n->properties; a; a = a->next) {
        xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
        const std::string value = v ? reinterpret_cast<const char*>(v) : "";
        xmlFree(v);
        // The name comes without its namespace prefix, so xlink:href is stored as href.
        e.own[reinterpret_cast<const char*>(a->name)] = value;
        e.effective[reinterpret_cast<const char*>(a->name)] = value;
      }
      if (e.name == "text" || e.name == "tspan") {
        xmlChar* t = xmlNodeGetContent(n);
        e.text = t ? reinterpret_cast<const char*>(t) : "";
        xmlFree(t);
      }
      // Built from effective, not own, so a group's fill also reaches grandchildren.
      std::map<std::string, std::string> down;
      for (auto& [k, v] : e.effective)
        if (inheritable(k)) down[k] = v;
      // An XML attribute name cannot contain @, so this marker never collides with a real one.
      // drawn() reads it with at(), which throws if the key is absent.
      e.own["@in-defs"] = in_defs ? "1" : "";
      file.elements.push_back(e);
      node(n->children, down, depth + 1, in_defs || e.name == "defs");
    }
  }
};

}  // namespace

SvgFile read_svg(const std::string& path) {
  SvgFile file;
  xmlDoc* doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
  if (!doc) {
    file.error = path + ": not well-formed XML";
    return file;
  }
  file.well_formed = true;
  Walk walk{file};
  walk.node(xmlDocGetRootElement(doc), {}, 0, false);
  xmlFreeDoc(doc);
  return file;
}

std::vector<const SvgElement*> SvgFile::all(const std::string& name) const {
  std::vector<const SvgElement*> out;
  for (const auto& e : elements)
    if (e.name == name) out.push_back(&e);
  return out;
}

std::vector<const SvgElement*> SvgFile::drawn() const {
  std::vector<const SvgElement*> out;
  for (const auto& e : elements) {
    if (e.name == "svg" || e.name == "g" || e.name == "defs" || e.name == "tspan") continue;
    if (e.own.at("@in-defs") == "1") continue;
    out.push_back(&e);
  }
  return out;
}

const SvgElement* SvgFile::definition(const std::string& id) const {
  for (const auto& e : elements) {
    auto it = e.own.find("id");
    if (it != e.own.end() && it->second == id) return &e;
  }
  return nullptr;
}

std::vector<const SvgElement*> SvgFile::definition_children(const std::string& id) const {
  std::vector<const SvgElement*> out;
  for (size_t i = 0; i < elements.size(); ++i) {
    auto it = elements[i].own.find("id");
    if (it == elements[i].own.end() || it->second != id) continue;
    // A subtree ends at the first element no deeper than its root: with depths 2, 3, 4, 3, 2 the
    // two 3s are taken.
    for (size_t k = i + 1; k < elements.size() && elements[k].depth > elements[i].depth; ++k)
      if (elements[k].depth == elements[i].depth + 1) out.push_back(&elements[k]);
    break;
  }
  return out;
}

std::string url_id(const std::string& value) {
  // The prefix test comes first, so back() never sees an empty string. For "url(#p1)", 8
  // characters, substr(5, 2) gives "p1".
  if (value.rfind("url(#", 0) != 0 || value.back() != ')') return "";
  return value.substr(5, value.size() - 6);
}

}  // namespace gemkit_test

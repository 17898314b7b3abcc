// An SVG file read back with libxml2 for tests: every element in document
// order with its own attributes and those it inherits from its groups.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace gemkit_test {

struct SvgElement {
  std::string name;
  std::map<std::string, std::string> own;        // its attributes
  std::map<std::string, std::string> effective;  // with those of its ancestors (own ones win)
  std::string text;                              // the text content (text elements)
  int depth = 0;
  std::string get(const std::string& attribute) const {
    auto it = effective.find(attribute);
    return it == effective.end() ? "" : it->second;
  }
};

struct SvgFile {
  bool well_formed = false;
  std::string error;
  std::vector<SvgElement> elements;  // the root first
  // The elements of a name, in document order.
  std::vector<const SvgElement*> all(const std::string& name) const;
  // The drawn elements: those outside <defs>, other than <svg>, <g> and <defs>.
  std::vector<const SvgElement*> drawn() const;
  // The definition with this id (a <pattern> or <clipPath>), or nullptr.
  const SvgElement* definition(const std::string& id) const;
  // The children of the definition with this id.
  std::vector<const SvgElement*> definition_children(const std::string& id) const;
};

SvgFile read_svg(const std::string& path);

// The id inside "url(#id)".
std::string url_id(const std::string& value);

}  // namespace gemkit_test

// Text as XML and HTML character data and attribute values: the five special
// characters as entities, and the characters below 32 that XML 1.0 does not
// allow (all but tab and line end) as spaces, so that any name or text a
// metafile or a file system holds makes a well-formed document.
#pragma once
#include <string>
#include <string_view>

inline void append_xml_text(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        if (static_cast<unsigned char>(c) < 32 && c != '\t' && c != '\n')
          out += ' ';
        else
          out += c;
    }
  }
}

inline std::string xml_text(std::string_view text) {
  std::string out;
  append_xml_text(out, text);
  return out;
}

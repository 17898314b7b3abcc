// Build-time tool: turns a program's manual page source (scdoc) into the
// text that the program prints for --help, so that the two cannot differ.
//
//   gemkit_helptext PAGE.scd OUTPUT.c
//
// The usage lines are the page's synopsis (shown after a bad command line);
// the help is those, the page's short description (NAME), and its OPTIONS
// and EXIT STATUS sections as plain text; the other sections stay in the
// manual. The markup is taken off as scdoc reads it
// (*bold*, _underline_ where an underscore is not inside a word, \ escapes,
// ++ line breaks) and every paragraph is filled to 79 columns.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr size_t kWidth = 79;
constexpr size_t kTermIndent = 2;
constexpr size_t kBodyIndent = 8;

struct Section {
  std::string title;
  std::vector<std::string> lines;
};

// The text of one source line without its markup. `last` is the last
// character written, which decides whether an underscore is markup; it is
// carried from line to line of a paragraph.
std::string plain(const std::string& line, char& last, bool& underline) {
  std::string out;
  for (size_t k = 0; k < line.size(); ++k) {
    const char c = line[k];
    if (c == '\\' && k + 1 < line.size()) {
      out += line[++k];
    } else if (c == '*') {
      // bold on or off: no text of its own
    } else if (c == '_') {
      const char next = k + 1 < line.size() ? line[k + 1] : '\n';
      if (!std::isalnum(static_cast<unsigned char>(last)) ||
          (underline && !std::isalnum(static_cast<unsigned char>(next)))) {
        underline = !underline;
      } else {
        out += c;
        last = c;
      }
    } else {
      out += c;
      last = c;
    }
  }
  last = '\n';
  return out;
}

// Fills `words` into lines of kWidth columns, the first starting at
// `first_column` (after text already on that line), the others indented by
// `indent`.
void fill(std::string& out, const std::string& text, size_t indent, size_t first_column) {
  std::istringstream in(text);
  std::string word;
  size_t column = first_column;
  bool line_empty = true;
  while (in >> word) {
    if (!line_empty && column + 1 + word.size() > kWidth) {
      out += '\n';
      out.append(indent, ' ');
      column = indent;
      line_empty = true;
    }
    if (!line_empty) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    line_empty = false;
  }
  out += '\n';
}

// A paragraph: its lines joined, with "++" breaks kept as line ends.
std::vector<std::string> paragraph_pieces(const std::vector<std::string>& lines) {
  std::vector<std::string> pieces(1);
  char last = '\n';
  bool underline = false;
  for (std::string line : lines) {
    const bool hard_break = line.size() >= 2 && line.compare(line.size() - 2, 2, "++") == 0;
    if (hard_break) line.resize(line.size() - 2);
    size_t start = 0;
    while (start < line.size() && line[start] == '\t') ++start;
    pieces.back() += ' ' + plain(line.substr(start), last, underline);
    if (hard_break) pieces.emplace_back();
  }
  return pieces;
}

// A section of terms (unindented lines) each followed by an indented body,
// with plain paragraphs between them: OPTIONS and EXIT STATUS.
void render_terms(std::string& out, const std::vector<std::string>& lines) {
  size_t k = 0;
  while (k < lines.size()) {
    if (lines[k].empty()) {
      ++k;
      continue;
    }
    std::vector<std::string> head, body;
    while (k < lines.size() && !lines[k].empty() && lines[k][0] != '\t') head.push_back(lines[k++]);
    while (k < lines.size() && !lines[k].empty() && lines[k][0] == '\t') body.push_back(lines[k++]);
    if (body.empty()) {
      // A paragraph of its own, such as a note after the options.
      for (const std::string& piece : paragraph_pieces(head)) {
        out.append(kTermIndent, ' ');
        fill(out, piece, kTermIndent, kTermIndent);
      }
      continue;
    }
    if (head.empty()) {
      // A further paragraph of the term above.
      for (const std::string& piece : paragraph_pieces(body)) {
        out.append(kBodyIndent, ' ');
        fill(out, piece, kBodyIndent, kBodyIndent);
      }
      continue;
    }
    std::string term;
    for (const std::string& piece : paragraph_pieces(head)) term += piece;
    std::istringstream words(term);
    std::string word, joined;
    while (words >> word) joined += (joined.empty() ? "" : " ") + word;
    out.append(kTermIndent, ' ');
    out += joined;
    size_t column = kTermIndent + joined.size();
    bool first = true;
    for (const std::string& piece : paragraph_pieces(body)) {
      if (first && column + 2 <= kBodyIndent) {
        out.append(kBodyIndent - column, ' ');
        fill(out, piece, kBodyIndent, kBodyIndent);
      } else {
        if (first) out += '\n';
        out.append(kBodyIndent, ' ');
        fill(out, piece, kBodyIndent, kBodyIndent);
      }
      first = false;
    }
  }
}

std::string c_literal(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n\"\n    \""; break;
      default: out += c;
    }
  }
  return out + "\"";
}

bool fail(const std::string& message) {
  std::fprintf(stderr, "gemkit_helptext: %s\n", message.c_str());
  return false;
}

bool make_help(const std::string& source_path, std::string& usage, std::string& help) {
  std::ifstream in(source_path);
  if (!in) return fail("cannot read " + source_path);
  std::vector<Section> sections;
  std::string line;
  std::string page_name;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (page_name.empty() && sections.empty()) {
      page_name = line.substr(0, line.find('('));
      continue;
    }
    if (line.rfind("# ", 0) == 0) {
      sections.push_back({line.substr(2), {}});
    } else if (!sections.empty()) {
      sections.back().lines.push_back(line);
    }
  }
  auto find = [&](const char* title) -> const Section* {
    for (const Section& s : sections)
      if (s.title == title) return &s;
    return nullptr;
  };
  const Section* name = find("NAME");
  const Section* synopsis = find("SYNOPSIS");
  const Section* options = find("OPTIONS");
  if (!name || !synopsis || !options)
    return fail(source_path + ": a page needs NAME, SYNOPSIS and OPTIONS sections");

  std::vector<std::string> usages;
  std::vector<std::string> paragraph;
  auto flush_usage = [&] {
    if (paragraph.empty()) return;
    for (const std::string& piece : paragraph_pieces(paragraph)) usages.push_back(piece);
    paragraph.clear();
  };
  for (const std::string& l : synopsis->lines) {
    if (l.empty()) flush_usage();
    else paragraph.push_back(l);
  }
  flush_usage();
  for (size_t k = 0; k < usages.size(); ++k) {
    const char* lead = k == 0 ? "Usage: " : "   or: ";
    usage += lead;
    fill(usage, usages[k], kBodyIndent, std::string(lead).size());
  }
  help = usage;

  std::string summary;
  for (const std::string& l : name->lines) summary += l + " ";
  const size_t dash = summary.find(" - ");
  if (dash == std::string::npos) return fail(source_path + ": NAME needs 'name - description'");
  std::vector<std::string> summary_lines = {summary.substr(dash + 3)};
  std::string description = paragraph_pieces(summary_lines).front();
  size_t first = description.find_first_not_of(' ');
  if (first != std::string::npos) {
    description = description.substr(first);
    description[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(description[0])));
    while (!description.empty() && description.back() == ' ') description.pop_back();
    fill(help, description + ".", 0, 0);
  }

  help += "\nOptions:\n";
  render_terms(help, options->lines);
  if (const Section* status = find("EXIT STATUS")) {
    help += "\nExit status:\n";
    render_terms(help, status->lines);
  }
  help += "\nThe manual page has the rest: man " + page_name + "\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gemkit_helptext PAGE.scd OUTPUT.c\n");
    return 2;
  }
  std::string usage, help;
  if (!make_help(argv[1], usage, help)) return 1;
  const std::string partial = std::string(argv[2]) + ".part";
  std::ofstream out(partial, std::ios::binary | std::ios::trunc);
  out << "/* The usage lines and the --help text, made from the manual page\n"
      << " * source at build time. */\n"
      << "const char gemkit_usage_text[] =\n    " << c_literal(usage) << ";\n"
      << "const char gemkit_help_text[] =\n    " << c_literal(help) << ";\n";
  out.close();
  if (!out || std::rename(partial.c_str(), argv[2]) != 0) {
    std::remove(partial.c_str());
    std::fprintf(stderr, "gemkit_helptext: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}

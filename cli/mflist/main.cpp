// mflist: lists a GEM metafile on standard output as the VDI calls that
// redraw it, in C or Pascal form.
//
//   mflist [-p | -c] [file]      -p Pascal, -c or nothing C; no file: prompt
#include <cctype>
#include <cstdio>
#include <cstring>

#include "cli/mflist/listing.h"
#include "cli/mflist/listing_output.h"
#include "dos/dos.h"
#include "dos/output_file.h"

namespace {

constexpr int kNameCapacity = 128;  // a name is at most 127 characters
constexpr int kExitCannotOpen = 1;
constexpr int kExitNoName = 2;
constexpr int kExitWriteFailed = 3;
constexpr int kExitReadFailed = 4;

char file_name[kNameCapacity];

// A message on the error stream, as one CR LF line. The streams are text
// streams of DOS: a line feed inside the text (from a file name) goes out
// as CR LF too.
void error_line(const char* text) {
  out_flush();
  for (; *text; ++text) {
    if (*text == '\n') fputc('\r', stderr);
    fputc(*text, stderr);
  }
  fputs("\r\n", stderr);
}

bool take_name(const char* name) {
  if (std::strlen(name) >= kNameCapacity) {
    error_line("mflist: file name longer than 127 characters");
    return false;
  }
  std::strcpy(file_name, name);
  return true;
}

// The prompt: one whitespace-delimited word from standard input.
bool prompt_for_name() {
  out_text("File : ");
  out_flush();
  int c;
  do {
    c = getchar();
  } while (c != EOF && std::isspace(c));
  if (c == EOF) {
    error_line("mflist: no file name given");
    return false;
  }
  int length = 0;
  while (c != EOF && !std::isspace(c)) {
    if (length == kNameCapacity - 1) {
      error_line("mflist: file name longer than 127 characters");
      return false;
    }
    file_name[length++] = static_cast<char>(c);
    c = getchar();
  }
  file_name[length] = '\0';
  return true;
}

// Options and the file name; false when no usable name was given.
bool read_command_line(int argc, char** argv) {
  // Only the first two words count; further words are ignored.
  if (argc < 2) return prompt_for_name();
  const char* first = argv[1];
  if (first[0] != '-') return take_name(first);
  char option = first[1];
  if (option == 'p') {
    listing_form = kListingPascal;
  } else if (option == 'c') {
    listing_form = kListingC;
  } else {
    out_text("Unknown option '");
    if (option == '\n')
      out_line_end();  // a line feed goes out as CR LF like every other
    else if (option)
      out_char(option);  // a lone "-" names no character
    out_text("'.");
    out_line_end();
  }
  // An option without a file name behind it asks for one.
  if (argc >= 3 && argv[2][0]) return take_name(argv[2]);
  return prompt_for_name();
}

}  // namespace

int main(int argc, char** argv) {
  output_ignore_file_size_signal();
  if (!read_command_line(argc, argv)) return kExitNoName;

  reader.init(128, reader_dos_read, reader_dos_seek);
  reader.input_handle = DosFileOpen(file_name, 0);
  reader.input_ready = true;
  if (dos_regs.error) {
    char message[kNameCapacity + 64];
    snprintf(message, sizeof message, "Can't open file %s (error %d).", file_name, dos_regs.ax);
    error_line(message);
    return kExitCannotOpen;
  }

  print_header_section();
  reader.start_records(record);
  while (reader.read_record(record, kIntegerCapacity, kPointCapacity) != 0) print_statement();
  // The reader ends at a failed read as at the end of the data; a listing
  // cut short by a failed read or rewind (a pipe cannot go back to the
  // records) is no success. The DOS error code is the failed call's.
  const bool read_failed = reader.read_failed;
  const uint16_t read_error = dos_regs.ax;
  DosFileClose(reader.input_handle);

  out_flush();
  if (read_failed) {
    char message[kNameCapacity + 64];
    snprintf(message, sizeof message, "mflist: cannot read %s (error %d).", file_name, read_error);
    error_line(message);
    return kExitReadFailed;
  }
  // A listing cut short (a full disk behind the redirection) is no success.
  if (ferror(stdout) || fclose(stdout) != 0) {
    fputs("mflist: error writing the listing\r\n", stderr);
    return kExitWriteFailed;
  }
  return 0;
}

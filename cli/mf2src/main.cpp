// mf2src: the desktop translator's core on the command line. Reads one
// metafile and writes the same text the desktop translator writes for the
// same options: header words, drawing procedure, one statement per record.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cli/mf2src/mf2src_options.h"
#include "cli/mf2src/source_sink.h"
#include "dos/dos.h"
#include "dos/output_file.h"
#include "format/metafile/record_reader.h"
#include "gen/translate_metafile.h"
#include "cmdline/about.h"

namespace {

// The reader's block size in the desktop translator.
constexpr int kBlockBytes = 4096;

// The emitter's host: the output file as the sink, called directly (the
// translation makes hundreds of millions of calls for a large picture), and
// the procedure name as the dialog's name field would hold it.
template <bool kCountCalls>
struct FileHost {
  SourceSink* output = nullptr;
  const std::string* procedure_name = nullptr;

  void emit(const char* text, int length) {
    if constexpr (kCountCalls) {
      output->counting_sink(output, text, length);
    } else {
      output->write(text, length);
    }
  }
  // The array lines are written straight into the buffer (one call a line).
  char* reserve(int size) { return output->reserve(static_cast<size_t>(size)); }
  void advance(char* end) {
    if constexpr (kCountCalls) output->count_call();
    output->advance(end);
  }
  void show(const char*) {}
  void fetch_name(char* buffer, int size) {
    std::snprintf(buffer, static_cast<size_t>(size), "%s", procedure_name->c_str());
  }
};

TranslationState state;

// The desktop translator's run. The translation does not test the header
// (neither does the desktop translator), but a file that lacks the metafile
// mark is most likely no metafile at all: say so, and translate it all the
// same.
template <class Host>
TranslationEnd translate(const Host& host, const Mf2srcOptions& options, int input) {
  BasicEmitter<Host> emitter;
  emitter.options = options.translation;
  emitter.host = host;
  const MetafileInput source{static_cast<WORD>(input), reader_fd_read, reader_fd_seek, kBlockBytes};
  const auto warn_about_the_header = [&](const RecordReader& reader, long records) {
    if (records != 0) return true;
    if (reader.header_word(kHeaderMarkWord) != kMetafileMark) {
      std::fprintf(stderr, "mf2src: warning: %s does not begin with the metafile mark -1\n",
                   options.input.c_str());
    }
    if (reader.header_words <= 0) {
      std::fprintf(stderr,
                   "mf2src: warning: %s gives a header size of %d words: its header words are "
                   "read as records\n",
                   options.input.c_str(), reader.header_words);
    }
    return true;
  };
  return translate_metafile(emitter, source, state, warn_about_the_header, options.frame);
}

int fail(const std::string& message) {
  std::fprintf(stderr, "mf2src: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Mf2srcOptions options;
  std::string error;
  if (!parse_mf2src_options(argc, argv, options, error)) {
    std::fprintf(stderr, "mf2src: %s\nTry 'mf2src --help' for more information.\n",
                 error.c_str());
    return 2;
  }
  if (options.help) return exit_after_standard_output("mf2src", gemkit_print_help());
  if (options.version) return exit_after_standard_output("mf2src", gemkit_print_version("mf2src"));

  std::string input_path;
  const int input = dos_open_named_input(options.input, input_path, error);
  if (input < 0) return fail(error);
  if (input > 32767) {
    ::close(input);
    return fail("cannot read " + options.input + ": too many open files");
  }
  output_protect_input(input);

  // Beside the file as it was found (`easel.gem` may be `EASEL.GEM`).
  const std::string output_path = options.output.empty()
                                      ? default_output_path(input_path,
                                                            options.translation.output_kind)
                                      : options.output;
  const std::string procedure_name = options.procedure_name.empty()
                                         ? default_procedure_name(input_path)
                                         : options.procedure_name;
  SourceSink output;
  if (!output.open(output_path, error)) {
    ::close(input);
    return fail(error);
  }

  const char* report = std::getenv("MF2SRC_REPORT_SINK_CALLS");
  const bool count_calls = report != nullptr && *report != '\0';
  const TranslationEnd end = count_calls
                                 ? translate(FileHost<true>{&output, &procedure_name}, options, input)
                                 : translate(FileHost<false>{&output, &procedure_name}, options, input);
  ::close(input);

  if (end == TranslationEnd::ReadFailed) {
    output.discard();
    return fail("cannot read " + options.input + ": " + std::strerror(reader_fd_errno()));
  }
  if (!output.commit(error)) return fail(error);
  if (count_calls) {
    std::fprintf(stderr, "mf2src: %lld sink calls, %lld bytes\n", output.sink_calls(),
                 output.bytes());
  }
  return exit_after_standard_output("mf2src", 0);
}

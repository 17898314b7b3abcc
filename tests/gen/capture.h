// An emitter whose sink keeps every piece of text, for exact comparisons.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "gen/emitter.h"

namespace gen_test {

struct Capture {
  std::string text;                  // everything written
  std::vector<std::string> pieces;   // one entry per sink call
  std::vector<std::string> status;   // every text shown on the status display
  std::string procedure_name = "draw_TEST";
  Emitter emitter;

  // Fills in the options and points the host's callbacks at this object. const_pending starts at 1
  // so that a Pascal run still has its CONST line to write.
  explicit Capture(OutputKind output_kind = kOutputC, StatementForm statement_form = kStatementsProcedure,
                   HeaderForm header_form = kHeaderConstants) {
    emitter.options.output_kind = output_kind;
    emitter.options.statement_form = statement_form;
    emitter.options.header_form = header_form;
    emitter.options.const_pending = 1;
    // The callbacks below capture nothing and get this object back as self.
    emitter.host.context = this;
    emitter.host.write = [](void* self, const char* text, int length) {
      auto* c = static_cast<Capture*>(self);
      c->text.append(text, static_cast<size_t>(length));
      c->pieces.emplace_back(text, static_cast<size_t>(length));
    };
    emitter.host.show_status = [](void* self, const char* text) {
      static_cast<Capture*>(self)->status.emplace_back(text);
    };
    emitter.host.fetch_procedure_name = [](void* self, char* buffer, int size) {
      const std::string& name = static_cast<Capture*>(self)->procedure_name;
      // std::string::copy writes no terminator, so the next line adds one, at the name's end or at
      // size - 1: a 200-letter name in a 128-byte buffer keeps 127.
      name.copy(buffer, static_cast<size_t>(size - 1));
      buffer[std::min(name.size(), static_cast<size_t>(size - 1))] = '\0';
    };
  }
  // A copy's host.context would still point at the first object, and its text would land there.
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
};

}  // namespace gen_test

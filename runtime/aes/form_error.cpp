// form_error: GEM's alert for a DOS error code, with Cancel and Retry.
#include <cstdio>

#include "runtime/aes/form_alert.h"
#include "runtime/aes/trace.h"

namespace gemrt::aes {

// The alert string GEM shows for a DOS error code; empty for codes above 63,
// for which nothing is shown.
std::string form_error_text(int code) {
  const char* buttons = "[Cancel|Retry]";
  switch (code) {
    case 2:
    case 3:
    case 18:
      return std::string("[2][This application cannot find the|folder or document you are "
                         "trying to|open. Check the name you have entered.]") +
             buttons;
    case 4:
      return std::string("[1][This application does not|have room to open another|document.  "
                         "To make room,|close any document that|you do not need.]") +
             buttons;
    case 5:
      return std::string("[1][An item with this name|already exists in the|directory, or this "
                         "item|is set to Read Only status.]") +
             buttons;
    case 15:
      return std::string("[1][The drive you specified|does not exist.]") + buttons;
    case 8:
    case 10:
    case 11:
      return std::string("[1][There is not enough memory|in your computer for the|application "
                         "you just tried|to run.]") +
             buttons;
    default:
      if (code < 0 || code > 63) return "";
      return "[3][DOS error #" + std::to_string(code) + ".]" + buttons;
  }
}

}  // namespace gemrt::aes

extern "C" WORD form_error(WORD error_code) {
  using namespace gemrt::aes;
  std::string text = form_error_text(error_code);
  if (trace_enabled()) trace_line("form_error " + std::to_string(error_code));
  if (text.empty()) return 0;
  return form_alert(1, text.c_str());
}

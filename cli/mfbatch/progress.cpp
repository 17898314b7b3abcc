// Progress and summary on the error stream.
#include "cli/mfbatch/progress.h"

#include <unistd.h>

#include <cmath>

namespace mfbatch {
namespace {

// NaN, infinite or negative seconds print as "-:--"; draw relies on this when it has no rate to
// estimate from. Rounding comes before the split into fields, so 59.6 gives 60 and prints as 1:00,
// and 3725 prints as 1:02:05.
std::string clock_text(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) return "-:--";
  const long s = std::lround(seconds);
  char text[32];
  if (s >= 3600)
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
  return text;
}

}  // namespace

Progress::Progress(size_t total, bool quiet, std::FILE* stream)
    : total_(total), quiet_(quiet), terminal_(::isatty(::fileno(stream)) == 1), stream_(stream),
      start_(std::chrono::steady_clock::now()) {}

void Progress::file_done(const std::string& status, const std::string& input, const std::string& reason,
                         bool up_to_date) {
  ++done_;
  const bool failed = status == "failed";
  if (quiet_ && !failed) return;
  // With quiet set no bar is ever drawn, so a failure on a terminal falls through to the plain
  // line below.
  if (terminal_ && !quiet_) {
    if (failed) {
      // The bar is erased before the message so that no leftovers of it trail the text. The forced
      // draw then puts a new bar on the line below.
      std::fprintf(stream_, "\r\033[Kfailed: %s: %s\n", input.c_str(), reason.c_str());
      draw(true);
    } else {
      draw(false);
    }
    return;
  }
  if (failed)
    std::fprintf(stream_, "failed: %s: %s\n", input.c_str(), reason.c_str());
  else if (status == "skipped")
    std::fprintf(stream_, "skipped: %s: %s\n", input.c_str(), reason.c_str());
  else
    std::fprintf(stream_, "%s: %s\n", up_to_date ? "up to date" : "converted", input.c_str());
}

void Progress::draw(bool force) {
  const auto now = std::chrono::steady_clock::now();
  // At most about ten redraws a second, except that the last file always draws, or the bar could
  // stop short of full.
  if (!force && done_ != total_ && now - last_draw_ < std::chrono::milliseconds(100)) return;
  last_draw_ = now;
  const double elapsed = std::chrono::duration<double>(now - start_).count();
  const double rate = elapsed > 0 ? static_cast<double>(done_) / elapsed : 0;
  // The subtraction is unsigned, so done_ must not pass total_. With 50 of 200 files after 10 s
  // the rate is 5 and 30 s are left.
  const double left = rate > 0 ? static_cast<double>(total_ - done_) / rate : NAN;
  constexpr int kWidth = 30;
  // Integer division rounds down: 50 of 200 fills 7 of the 30 places, and the last place fills
  // only when every file is done. An empty run counts as full, which avoids dividing by zero.
  const int filled = total_ ? static_cast<int>(kWidth * done_ / total_) : kWidth;
  std::string bar(static_cast<size_t>(filled), '#');
  bar.resize(kWidth, '.');
  std::fprintf(stream_, "\r\033[K[%s] %zu/%zu  %.1f files/s  %s gone  %s left", bar.c_str(), done_, total_,
               rate, clock_text(elapsed).c_str(), clock_text(left).c_str());
  // The bar ends without a line break, so a buffered stream could hold it back.
  std::fflush(stream_);
}

void Progress::finish() {
  if (terminal_ && !quiet_) std::fprintf(stream_, "\r\033[K");
  std::fflush(stream_);
}

long Tally::count(const std::string& status) const {
  long n = 0;
  for (const auto& [kind, statuses] : by_kind) {
    auto found = statuses.find(status);
    if (found != statuses.end()) n += found->second;
  }
  return n;
}

void print_summary(std::FILE* stream, const Tally& tally, double seconds) {
  std::fprintf(stream, "%-10s %10s %8s %7s\n", "", "converted", "skipped", "failed");
  auto row = [&](const std::string& name, const std::map<std::string, long>& s) {
    auto get = [&](const char* k) {
      auto f = s.find(k);
      return f == s.end() ? 0L : f->second;
    };
    std::fprintf(stream, "%-10s %10ld %8ld %7ld\n", name.c_str(), get("converted"), get("skipped"), get("failed"));
  };
  // Summed by status over all kinds, so the last row goes through the same lambda and column
  // widths as the others; a status that is absent prints as 0.
  std::map<std::string, long> total;
  for (const auto& [kind, statuses] : tally.by_kind) {
    row(kind, statuses);
    for (const auto& [status, n] : statuses) total[status] += n;
  }
  row("total", total);
  std::fprintf(stream, "%ld up to date (not redone), %.1f s\n", tally.up_to_date, seconds);
}

}  // namespace mfbatch

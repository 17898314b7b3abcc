// Records kept between runs in the user's cache folder
// ($XDG_CACHE_HOME/gemkit/, else ~/.cache/gemkit/): answers that cost more
// to find again than a small picture takes to draw. A record is text, its
// kind and version on the first line and a checksum of everything above it
// on the last, so that a torn or edited record is told from a whole one and
// passed over. It is written beside itself and renamed over, so that runs
// at the same time each read a whole record, the old or the new.
#pragma once
#include <string>
#include <string_view>

namespace gemrt {

// The record NAME's path; "" when neither folder is known.
std::string cache_record_path(std::string_view name);

// What a change to the path would change: its time, size and inode, or
// "absent". A record keeps this beside each answer that rests on the path.
std::string cache_path_state(const std::string& path);

// The lines between the first line and the checksum (each ending in a
// newline). False when the record is missing, larger than a megabyte, torn
// or edited, or begins with another line than `first_line`.
bool read_cache_record(const std::string& path, std::string_view first_line, std::string& body);

// Writes `first_line`, the `body` and the checksum. A record that cannot be
// written is left out: the answers are found again next time.
void write_cache_record(const std::string& path, std::string_view first_line, std::string_view body);

}  // namespace gemrt

// fontconfig's answers kept between runs. Loading fontconfig's configuration
// costs more than drawing a small picture, and its answers change only when
// its configuration, a font folder or a chosen file changes: the record keeps
// the state of each of those paths, and is taken only while every one of
// them is as it was. A record that is damaged, of another version or made
// under other settings is passed over and written again.
#pragma once
#include <string>
#include <vector>

namespace gemrt {

// $XDG_CACHE_HOME/gemkit/face-files, else ~/.cache/gemkit/face-files; ""
// when neither folder is known.
std::string face_cache_path();

// The files by font id kept at `path`, made under `settings` (the environment
// that steers fontconfig). False when there is no record that may be taken.
bool read_face_cache(const std::string& path, const std::string& settings, std::vector<std::string>& files);

// Keeps `files` with the present state of every path of `watched`. Written
// beside the record and renamed over it, so that a run at the same time
// reads the old record or the new one, never a part. A record that cannot
// be written is left out: the answers are fontconfig's again next time.
void write_face_cache(const std::string& path, const std::string& settings, const std::vector<std::string>& files,
                      const std::vector<std::string>& watched);

}  // namespace gemrt

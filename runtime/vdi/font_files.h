// Where the files of the outline faces come from. Natively fontconfig finds
// them by family, weight and slant; a build without fontconfig (a web page,
// which carries its fonts beside it) takes them from a folder by their file
// names. Opening them is font_outline.cpp's.
#pragma once
#include <string>

namespace gemrt {

// The file of the face that draws font id `id` (kFirstOutlineFace to
// kLastOutlineFace), "" when this machine has none.
std::string outline_face_file(int id);

// The file of one of the faces that stand for the outline ids, by its family
// and style, from the same answers as outline_face_file (the record of an
// earlier run while it holds); "" when no id is drawn in that face.
std::string outline_family_file(const std::string& family, bool bold, bool italic);

// Takes the face files from `folder` by their file names instead of asking
// fontconfig; an empty folder goes back to fontconfig. Before the first
// text is drawn: faces already opened stay.
void set_outline_font_folder(const std::string& folder);

// Loads fontconfig's configuration once (released at exit), for the code
// that asks fontconfig for faces by name (the PDF workstation);
// false when fontconfig cannot start or this build has none.
bool fontconfig_started();

}  // namespace gemrt

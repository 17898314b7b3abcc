// The later desktop's pictures for system font codes that its resource
// (DESKTOP.RSC) shows differently from GEM's classic screens: the scroll
// arrows with a shaft at codes 1 and 2 (d8_desktop_install_application_dialog)
// and the small diamond with a dot that marks the Alt key in its menus at
// code 7 (m_desktop_menu_File). The classic pictures at those codes (the
// triangles and the filled diamond of the item selector, b2, b3) stay in the
// system font; the AES draws these in place of them in the trees of that
// look only (docs/fidelity.md).
//
// One string per row, '#' set, for the 8x16 cell; the 8x14 cell takes them
// without their first and last row, the 8x8 cell has its own.
#pragma once

namespace gemrt::aes {

struct LaterGlyph {
  unsigned char code;
  const char* rows16[16];
  const char* rows8[8];
};

// clang-format off
inline constexpr LaterGlyph kLaterGlyphs[] = {
    {1,  // up arrow with a shaft
     {"........", "........", "........", "....#...", "...###..", "..#####.", ".#######", "...###..",
      "...###..", "...###..", "...###..", "...###..", "...###..", "...###..", "........", "........"},
     {"....#...", "...###..", "..#####.", ".#######", "...###..", "...###..", "...###..", "........"}},
    {2,  // down arrow with a shaft
     {"........", "........", "........", "...###..", "...###..", "...###..", "...###..", "...###..",
      "...###..", "...###..", ".#######", "..#####.", "...###..", "....#...", "........", "........"},
     {"...###..", "...###..", "...###..", ".#######", "..#####.", "...###..", "....#...", "........"}},
    {7,  // the Alt key's mark: a diamond of five with a dot
     {"........", "........", "........", "........", "........", "...#....", "..#.#...", ".#.#.#..",
      "..#.#...", "...#....", "........", "........", "........", "........", "........", "........"},
     {"........", "...#....", "..#.#...", ".#.#.#..", "..#.#...", "...#....", "........", "........"}},
};
// clang-format on

// The later picture of a code, or nullptr where the system font's own stands.
inline const LaterGlyph* later_glyph(unsigned char code) {
  for (const LaterGlyph& g : kLaterGlyphs)
    if (g.code == code) return &g;
  return nullptr;
}

}  // namespace gemrt::aes

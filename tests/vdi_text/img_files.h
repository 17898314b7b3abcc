// Small hand-made GEM IMG files for the tests and the fuzz seeds.
#pragma once
#include <cstdint>
#include <vector>

// A header of eight big-endian words followed by the scan-line bytes.
inline std::vector<uint8_t> img_file(int planes, int pixel_w_um, int pixel_h_um, int width, int lines,
                                     const std::vector<uint8_t>& data, int pattern_length = 2) {
  const int words[8] = {1, 8, planes, pattern_length, pixel_w_um, pixel_h_um, width, lines};
  std::vector<uint8_t> out;
  for (int w : words) {
    out.push_back(static_cast<uint8_t>((w >> 8) & 0xFF));
    out.push_back(static_cast<uint8_t>(w & 0xFF));
  }
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// 16 x 3, one plane: row 0 is eight set pixels then eight clear ones (two
// solid runs); rows 1 and 2 are one bit string AA 55 under a vertical
// replication of 2.
inline std::vector<uint8_t> img_mono_16x3(int pixel_w_um = 372, int pixel_h_um = 372) {
  return img_file(1, pixel_w_um, pixel_h_um, 16, 3,
                  {0x81, 0x01, 0x00, 0x00, 0xFF, 0x02, 0x80, 0x02, 0xAA, 0x55});
}

// 8 x 2, four planes (lowest bit first). Row 0: plane 0 all set, plane 1
// clear, plane 2 F0 as a bit string, plane 3 clear: values 5 5 5 5 1 1 1 1.
// Row 1: plane 0 a pattern run of 0F, planes 1..3 set: values 14 x 4, 15 x 4.
inline std::vector<uint8_t> img_colour_8x2() {
  return img_file(4, 372, 372, 8, 2,
                  {0x81, 0x01, 0x80, 0x01, 0xF0, 0x01,
                   0x00, 0x01, 0x0F, 0x81, 0x81, 0x81},
                  1);
}

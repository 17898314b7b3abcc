// Writes a synthetic metafile of polyline records for the listing benchmark.
//
//   make_polylines OUTPUT MEGABYTES
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_polylines OUTPUT MEGABYTES\n");
    return 2;
  }
  long megabytes = std::atol(argv[2]);
  FILE* out = std::fopen(argv[1], "wb");
  if (!out || megabytes <= 0) {
    std::fprintf(stderr, "make_polylines: cannot write %s\n", argv[1]);
    return 1;
  }
  std::vector<unsigned char> bytes;
  auto word = [&](int v) {
    bytes.push_back(static_cast<unsigned char>(v & 0xFF));
    bytes.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
  };
  // The header goes out on its own: the buffer below is refilled for every
  // block of records.
  const int header[15] = {-1, 15, 1, 2, 0, 0, 32767, 32767, 0, 0, 0, 0, 32767, 32767, 0};
  for (int w : header) word(w);
  long written = static_cast<long>(std::fwrite(bytes.data(), 1, bytes.size(), out));
  const long target = megabytes * 1024 * 1024;
  long records = 0;
  while (written < target) {
    bytes.clear();
    for (int r = 0; r < 1024; ++r, ++records) {
      int vertices = 2 + static_cast<int>(records % 15);  // 2..16 vertices
      word(6);
      word(vertices);
      word(0);
      word(0);
      for (int v = 0; v < 2 * vertices; ++v) word(static_cast<int>((records * 37 + v * 1013) % 32000) - 500);
    }
    written += static_cast<long>(std::fwrite(bytes.data(), 1, bytes.size(), out));
  }
  const unsigned char end_mark[2] = {0xFF, 0xFF};
  std::fwrite(end_mark, 1, 2, out);
  if (std::fclose(out) != 0) return 1;
  std::printf("%ld\n", records);
  return 0;
}

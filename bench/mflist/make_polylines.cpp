// Writes a synthetic metafile of polyline records for the listing benchmark.
//
//   make_polylines OUTPUT MEGABYTES
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "format/metafile/header.h"
#include "format/metafile/writer.h"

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
  std::vector<uint8_t> bytes;
  // The header goes out on its own: the buffer below is refilled for every
  // block of records. Raster coordinates, NDC-sized extents and window.
  WORD header[kHeaderWordsRead] = {};
  header[kHeaderMarkWord] = kMetafileMark;
  header[kHeaderSizeWord] = kHeaderWordsRead;
  header[kHeaderVersionWord] = 1;
  header[kHeaderNdcFlagWord] = 2;
  header[kHeaderMaxXWord] = header[kHeaderMaxYWord] = 32767;
  header[kHeaderUpperRightXWord] = header[kHeaderUpperRightYWord] = 32767;
  put_metafile_words(bytes, header, kHeaderWordsRead);
  long written = static_cast<long>(std::fwrite(bytes.data(), 1, bytes.size(), out));
  const long target = megabytes * 1024 * 1024;
  long records = 0;
  WORD points[32];
  while (written < target) {
    bytes.clear();
    for (int r = 0; r < 1024; ++r, ++records) {
      int vertices = 2 + static_cast<int>(records % 15);  // 2..16 vertices
      for (int v = 0; v < 2 * vertices; ++v)
        points[v] = static_cast<WORD>((records * 37 + v * 1013) % 32000 - 500);
      put_metafile_record(bytes, 6, static_cast<WORD>(vertices), 0, 0, points,
                          static_cast<size_t>(2 * vertices), nullptr, 0);  // v_pline
    }
    written += static_cast<long>(std::fwrite(bytes.data(), 1, bytes.size(), out));
  }
  bytes.clear();
  put_metafile_end(bytes);
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  if (std::fclose(out) != 0) return 1;
  std::printf("%ld\n", records);
  return 0;
}

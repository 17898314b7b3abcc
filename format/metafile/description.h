// The readable description language of metafiles: metafile bytes from a
// text, for the mkmeta tool, the tests and the fuzz seeds.
//
// A description is text, one item per line; `#` starts a comment that runs
// to the end of the line; words are separated by blanks. Every value written
// is a 16-bit word, low byte first. Numbers are decimal (may be negative) or
// hexadecimal (0x8000); `V*K` stands for K copies of V (e.g. `0*40`).
//
//   header [key=value ...]
//       The file header. Without keys: 15 words
//         -1 15 1 0  0 0 32767 32767  0 0  0 0 32767 32767  0
//       Keys (the header words by name): mark size version ndc
//       min_x min_y max_x max_y page_w page_h ll_x ll_y ur_x ur_y bit_image.
//       `size=N` also sets how many words are written: N words, the first 15
//       as above and 0 for every word past 15; fewer than 15 when N < 15.
//       `length=N` writes exactly N words whatever `size` says (e.g. a header
//       that claims more words than the file holds).
//
//   <VDI name> [sub=S] [n=N] [m=M] [pts V ...] [ints V ...] [text "..."]
//   op <opcode> [sub=S] ...same keys...
//       One record: opcode, vertex count n, integer count m, sub-opcode,
//       the point words, the integer words. The VDI names are those of the
//       record-kind table (v_pline, vsl_type, v_bar, v_write_meta, ...); a
//       name that needs a sub-opcode (v_bar, v_bit_image, ...) brings it.
//       `pts` and `ints` take the numbers that follow them; `text "..."`
//       appends one integer word per character (C escapes \" \\ \n \t \r
//       \xHH and \ooo are understood). n defaults to half the number of
//       point words and m to the number of integer words; `n=` and `m=` set
//       the count words alone, so a record can claim more words than it has.
//       Keys may come in any order, and `pts`, `ints`, `text` may repeat.
//
//   A description yields at most 64 MB.
//
//   end            the end mark, the single word -1
//   words V ...    raw words
//   bytes V ...    raw bytes (0..255), e.g. an odd last byte
//
// Example: a header and two polylines, the first of which the translators
// never show:
//
//   header max_x=100 max_y=50
//   v_pline pts 0 0 10 10
//   v_pline pts 10 20 30 40
//   end
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A description that cannot be read: the message names the line.
struct DescriptionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The metafile bytes of `description`; throws DescriptionError.
std::vector<uint8_t> build_metafile(std::string_view description);

// The same, without exceptions: false and `error` set on a bad description.
bool build_metafile(std::string_view description, std::vector<uint8_t>& out, std::string& error);

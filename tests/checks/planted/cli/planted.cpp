// Lines for scripts/check-opcode-numbers to judge, never built: each line
// marked "flagged" must be reported, and no other line.
#include "format/metafile/kinds.h"

void planted(const MetaRecord& record, const WholeRecord& r, const RecordKind* kind, WORD opcode,
             WORD sub, WORD call[12], WORD intout[8]) {
  if (record.contrl[0] == 5) return;                      // flagged
  if (record.contrl[5] != 23) return;                     // flagged
  if (opcode == -1) return;                               // flagged
  if (opcode == - 1) return;                              // flagged
  if (r.opcode >= 0x70) return;                           // flagged
  if (kind->sub<3) return;                                // flagged
  if (11 == opcode) return;                               // flagged
  if (sub == 99 || opcode == kGdpOpcode) return;          // flagged
  call[0] = 12, record.contrl[0] = 12;                    // flagged
  (void)find_record_kind(5, record.contrl[5]);            // flagged
  (void)find_record_kind(kEscapeOpcode, 99);              // flagged
  (void)find_record_kind(next(r, 2), 1);                  // flagged
  switch (record.contrl[0]) {
    case kEscapeOpcode: break;
    case 6: {                                             // flagged
      switch (intout[0]) {
        case 7: break;
      }
      break;
    }
  }
  switch (r.sub) {
    case 3: break;                                        // flagged
  }

  // Named, or no opcode at all:
  if (record.contrl[0] == kEscapeOpcode || sub_opcode_selects(opcode)) return;
  if (r.opcode == kTextFaceOpcode) return;
  if (intout[0] != 1 || record.contrl[1] > 0 || record.contrl[3] == 0) return;
  if (opcode >> 8 == 1 || opcode << 2 == 4) return;
  if (x2 == opcode || a[1] == sub) return;
  record.contrl[5] == record.contrl[0];
  (void)find_record_kind(opcode, -1);
  (void)find_record_kind(record.contrl[0], record.contrl[5]);
  // opcode == 5 in a comment, and in a string:
  puts("opcode == 5");
  /* contrl[0] = 12
     sub == 3 */
  const char c = '5';
  switch (code) {
    case 5: break;
  }
}

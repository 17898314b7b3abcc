// The record-kind table: the arguments that the listing, the translation
// and the player write each kind's call from, the lookup of a record's row,
// and the box an output record covers by the arguments' roles.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <set>
#include <string>
#include <vector>

#include "format/metafile/kinds.h"

namespace {

int capacity(ArgArray array) {
  switch (array) {
    case ArgArray::Contrl: return static_cast<int>(sizeof(MetaRecord{}.contrl) / sizeof(WORD));
    case ArgArray::Ptsin: return kPointCapacity;
    case ArgArray::Intin: return kIntegerCapacity;
  }
  return 0;
}

// The words of its array an argument reads: one, or a run (a vertex list, a
// pattern and a text run to the array's last word, two corners are four).
std::pair<int, int> words_read(const KindArg& arg) {
  switch (arg.role) {
    case ArgRole::Corners: return {arg.word, arg.word + kCornerWords};
    case ArgRole::Vertices:
    case ArgRole::Values:
    case ArgRole::Text: return {arg.word, capacity(arg.array)};
    default: return {arg.word, arg.word + 1};
  }
}

std::string where(const RecordKind& kind, int a) {
  return std::string(kind.name) + " argument " + std::to_string(a + 1);
}

// A word out of its array would be read past the record; two arguments on
// one word (a text's run taking in a flag after it, a row copied with its
// index unchanged) would write one word twice and another never.
TEST(RecordKindTable, EveryArgumentReadsWordsOfItsOwnInItsArray) {
  for (int k = 0; k < kRecordKindCount; ++k) {
    const RecordKind& kind = kRecordKinds[k];
    for (int a = 0; a < kind.arg_count(); ++a) {
      const KindArg& arg = kind.args[a];
      const auto [first, end] = words_read(arg);
      EXPECT_LE(end, capacity(arg.array)) << where(kind, a);
      for (int b = 0; b < a; ++b) {
        const KindArg& other = kind.args[b];
        if (other.array != arg.array) continue;
        const auto [other_first, other_end] = words_read(other);
        EXPECT_TRUE(end <= other_first || other_end <= first)
            << where(kind, a) << " reads a word of argument " << b + 1;
      }
    }
  }
}

// The writers fill one pxyarray before the call and quote one text.
TEST(RecordKindTable, AKindPassesOneArrayAndOneTextAtMost) {
  for (int k = 0; k < kRecordKindCount; ++k) {
    const RecordKind& kind = kRecordKinds[k];
    int arrays = 0, texts = 0;
    for (int a = 0; a < kind.arg_count(); ++a) {
      arrays += is_array_argument(kind.args[a].role);
      texts += kind.args[a].role == ArgRole::Text;
    }
    EXPECT_LE(arrays, 1) << kind.name;
    EXPECT_LE(texts, 1) << kind.name;
  }
}

// A vertex list is passed after its count, as the bindings take them; two
// corners are a fixed four words and have none.
TEST(RecordKindTable, AVertexListComesAfterItsCount) {
  for (int k = 0; k < kRecordKindCount; ++k) {
    const RecordKind& kind = kRecordKinds[k];
    int count_at = -1, vertices_at = -1;
    for (int a = 0; a < kind.arg_count(); ++a) {
      if (kind.args[a].role == ArgRole::Count) count_at = a;
      if (kind.args[a].role == ArgRole::Vertices) vertices_at = a;
    }
    EXPECT_EQ(count_at >= 0, vertices_at >= 0) << kind.name;
    if (count_at >= 0 && vertices_at >= 0) { EXPECT_LT(count_at, vertices_at) << kind.name; }
  }
}

// Every row is reached by its own codes: a row that selects by opcode alone
// before one that needs its sub-opcode would shadow it.
TEST(RecordKindTable, EveryKindIsFoundByItsOwnCodesAndName) {
  std::set<std::string> names;
  for (int k = 0; k < kRecordKindCount; ++k) {
    const RecordKind& kind = kRecordKinds[k];
    EXPECT_EQ(find_record_kind(kind.opcode, kind.sub), &kind) << kind.name;
    EXPECT_TRUE(names.insert(kind.name).second) << kind.name << " twice";
    // An application item is written by code; its one argument says which.
    if (kind.is_item()) { EXPECT_EQ(kind.arg_count(), 1) << kind.name; }
    for (int a = 1; a < kind.arg_count(); ++a)
      EXPECT_NE(kind.args[a].role, ArgRole::Item) << where(kind, a);
  }
}

// The lookup goes through an index by opcode; it must find what a reading of
// the rows from the top finds: the first row of the opcode whose sub-opcode
// is -1 or the record's.
TEST(RecordKindTable, TheLookupFindsTheFirstRowThatSelectsTheRecord) {
  auto first_row = [](WORD opcode, WORD sub) -> const RecordKind* {
    for (int k = 0; k < kRecordKindCount; ++k) {
      const RecordKind& kind = kRecordKinds[k];
      if (kind.opcode == opcode && (kind.sub == -1 || kind.sub == sub)) return &kind;
    }
    return nullptr;
  };
  std::vector<int> opcodes = {-32768, -32767, -2, 32766, 32767};
  std::vector<int> subs = {-32768, -2, -1, 32767};
  for (int v = -1; v <= 300; ++v) opcodes.push_back(v);
  for (int v = 0; v <= 130; ++v) subs.push_back(v);
  for (const int opcode : opcodes) {
    for (const int sub : subs) {
      const auto o = static_cast<WORD>(opcode), s = static_cast<WORD>(sub);
      ASSERT_EQ(find_record_kind(o, s), first_row(o, s)) << "opcode " << opcode << " sub " << sub;
    }
  }
}

bool is_size(ArgRole role) {
  return role == ArgRole::Radius || role == ArgRole::ArcRadius || role == ArgRole::XRadius ||
         role == ArgRole::YRadius || role == ArgRole::Width;
}

TEST(RecordKindRoles, RolesSitInTheArraysThatHoldThem) {
  for (int k = 0; k < kRecordKindCount; ++k) {
    const RecordKind& kind = kRecordKinds[k];
    bool after_point = false;
    bool has_place = false;
    for (int a = 0; a < kind.arg_count(); ++a) {
      const KindArg& arg = kind.args[a];
      const std::string where = std::string(kind.name) + " argument " + std::to_string(a + 1);
      switch (arg.role) {
        case ArgRole::Count:
          EXPECT_EQ(arg.array, ArgArray::Contrl) << where;
          EXPECT_EQ(arg.word, 1) << where;
          break;
        case ArgRole::Vertices:
        case ArgRole::Corners:
          EXPECT_EQ(arg.array, ArgArray::Ptsin) << where;
          EXPECT_EQ(arg.word, 0) << where;
          has_place = true;
          break;
        case ArgRole::X:
          // A point: an X and the Y in the word after it.
          EXPECT_EQ(arg.array, ArgArray::Ptsin) << where;
          EXPECT_EQ(arg.word % 2, 0) << where;
          ASSERT_LT(a + 1, kind.arg_count()) << where;
          EXPECT_EQ(kind.args[a + 1].role, ArgRole::Y) << where;
          EXPECT_EQ(kind.args[a + 1].word, arg.word + 1) << where;
          after_point = has_place = true;
          break;
        case ArgRole::Y:
          EXPECT_GT(a, 0) << where;
          if (a > 0) { EXPECT_EQ(kind.args[a - 1].role, ArgRole::X) << where; }
          break;
        case ArgRole::XSize:
        case ArgRole::YSize:
          EXPECT_EQ(arg.array, ArgArray::Ptsin) << where;
          EXPECT_FALSE(kind.output) << where << ": attribute sizes belong to attributes";
          break;
        case ArgRole::Text:
        case ArgRole::Values:
        case ArgRole::Angle:
        case ArgRole::Flag:
        case ArgRole::Value:
        case ArgRole::TextPoints:
        case ArgRole::Item:
          EXPECT_EQ(arg.array, ArgArray::Intin) << where;
          break;
        default:
          // A shape's size reaches out from the point named before it.
          ASSERT_TRUE(is_size(arg.role)) << where;
          EXPECT_EQ(arg.array, ArgArray::Ptsin) << where;
          EXPECT_TRUE(after_point) << where;
          break;
      }
    }
    if (kind.output) { EXPECT_TRUE(has_place) << kind.name << " draws, but nowhere"; }
  }
}

TEST(RecordKindRoles, AnOutputRecordCoversItsPointsAndWhatItsSizesReach) {
  struct Case {
    const char* what;
    WORD opcode, sub;
    std::initializer_list<WORD> points;
    CoveredBox box;  // empty when it covers nothing
  };
  const Case cases[] = {
      {"polyline", 6, 0, {10, 20, -5, 40, 7, 1}, {-5, 1, 10, 40}},
      {"text at its point", 8, 0, {3, 4}, {3, 4, 3, 4}},
      {"ellipse: radii along each axis, signs ignored", 11, 5, {100, 50, -30, 10}, {70, 40, 130, 60}},
      {"circle: radius along both axes", 11, 4, {0, 0, 0, 0, 5, 0}, {-5, -5, 5, 5}},
      {"arc: radius in the fourth vertex", 11, 2, {10, 10, 0, 0, 0, 0, 3, 0}, {7, 7, 13, 13}},
      {"arc without its radius: the centre", 11, 2, {10, 10}, {10, 10, 10, 10}},
      {"justified: the length to the right", 11, 10, {10, 10, 50, 0}, {10, 10, 60, 10}},
      {"rounded box with one corner held", 11, 8, {1, 2}, {1, 2, 1, 2}},
      {"no point at all", 11, 5, {}, {}},
      {"clip rectangle: bounds, draws nothing", 129, 0, {0, 0, 99, 99}, {}},
      {"line width: an attribute", 16, 0, {500, 0}, {}},
  };
  for (const Case& c : cases) {
    const RecordKind* kind = find_record_kind(c.opcode, c.sub);
    ASSERT_NE(kind, nullptr) << c.what;
    const std::vector<WORD> points(c.points);
    CoveredBox box;
    add_covered(*kind, points.data(), static_cast<int>(points.size()), box);
    if (c.box.empty()) {
      EXPECT_TRUE(box.empty()) << c.what;
    } else {
      EXPECT_EQ(box.x0, c.box.x0) << c.what;
      EXPECT_EQ(box.y0, c.box.y0) << c.what;
      EXPECT_EQ(box.x1, c.box.x1) << c.what;
      EXPECT_EQ(box.y1, c.box.y1) << c.what;
    }
  }
}

}  // namespace

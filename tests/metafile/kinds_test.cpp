// The record-kind table's argument roles, checked against the shapes in
// which the translators write each kind, and the box an output record
// covers by those roles.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "format/metafile/kinds.h"

namespace {

// The words each shape's statement takes (p k = ptsin[k], i k = intin[k],
// c k = contrl[k]; "p*" the vertex array, "i*" the integer array, "t k" the
// text from intin[k]), as the shapes are documented beside RecordShape.
std::set<std::string> shape_words(RecordShape shape) {
  using S = RecordShape;
  switch (shape) {
    case S::None: return {};
    case S::PointList: return {"c1", "p*"};
    case S::Text: return {"p0", "p1", "t0"};
    case S::Int1: return {"i0"};
    case S::Int2: return {"i0", "i1"};
    case S::Int4: return {"i0", "i1", "i2", "i3"};
    case S::PointY: return {"p1"};
    case S::PointX: return {"p0"};
    case S::Flag: return {"i0"};
    case S::Pattern: return {"i*"};
    case S::Rect: return {"p0", "p1", "p2", "p3"};
    case S::BitImage: return {"p*", "t5", "i0", "i1", "i2", "i3", "i4"};
    case S::Arc: return {"p0", "p1", "p6", "i0", "i1"};
    case S::Circle: return {"p0", "p1", "p4"};
    case S::Ellipse: return {"p0", "p1", "p2", "p3"};
    case S::EllArc: return {"p0", "p1", "p2", "p3", "i0", "i1"};
    case S::Justified: return {"p0", "p1", "t2", "p2", "i0", "i1"};
    case S::Bar: return {"p*"};
    case S::MetaItem: return {"i0"};
  }
  return {"?"};
}

std::string word_of(const KindArg& arg) {
  if (arg.role == ArgRole::Vertices || arg.role == ArgRole::Corners) return "p*";
  if (arg.role == ArgRole::Values) return "i*";
  if (arg.role == ArgRole::Text) return "t" + std::to_string(arg.word);
  const char* array = arg.array == ArgArray::Contrl ? "c" : arg.array == ArgArray::Ptsin ? "p" : "i";
  return array + std::to_string(arg.word);
}

bool is_size(ArgRole role) {
  return role == ArgRole::Radius || role == ArgRole::ArcRadius || role == ArgRole::XRadius ||
         role == ArgRole::YRadius || role == ArgRole::Width;
}

TEST(RecordKindRoles, EveryKindNamesTheWordsItsShapeTakes) {
  for (int k = 0; k < kRecordKindCount; ++k) {
    const RecordKind& kind = kRecordKinds[k];
    std::set<std::string> words;
    for (int a = 0; a < kind.arg_count(); ++a) {
      EXPECT_TRUE(words.insert(word_of(kind.args[a])).second) << kind.name << ": a word twice";
    }
    EXPECT_EQ(words, shape_words(kind.shape)) << kind.name;
  }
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
          if (a > 0) EXPECT_EQ(kind.args[a - 1].role, ArgRole::X) << where;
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
    if (kind.output) EXPECT_TRUE(has_place) << kind.name << " draws, but nowhere";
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

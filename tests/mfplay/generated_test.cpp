// What a translated picture draws once compiled. In each size form the
// compiled procedure draws pixel for pixel what mfplay --like-generated
// draws for that form; with its sizes scaled to the picture (mf2src's
// default) it draws what mfplay shows, with the differences kScaledRules
// names.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/png_reader.h"
#include "tests/support/test_files.h"

namespace {

using gemkit_test::built_program;
using gemkit_test::run_program;
using gemkit_test::scratch_path;

// A picture the build translated and compiled in both size forms.
struct Compiled {
  std::string metafile, scaled, recorded;
};

void PrintTo(const Compiled& c, std::ostream* os) { *os << c.metafile; }

std::vector<Compiled> compiled_pictures() {
  std::vector<Compiled> all;
  for (const auto& line : gemkit_test::read_tab_separated(GENERATED_PROGRAMS))
    if (line.size() == 3) all.push_back({line[0], line[1], line[2]});
  return all;
}

std::string stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }
std::string folder(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}

// The screen the program leaves, as a PNG: it runs headless on the default
// 640x480 screen, in the picture's folder (where a bit image's file, named
// without a folder, is found), until its one key.
std::string run_compiled(const std::string& program, const std::string& metafile,
                         const std::string& out) {
  const std::string script = gemkit_test::write_file(scratch_path("one-key.txt"), "key Esc\n");
  auto run = run_program(program, {}, {}, folder(metafile),
                         {"GEM_DISPLAY=headless", "GEM_SCRIPT=" + script, "GEM_SNAPSHOT=" + out});
  EXPECT_EQ(run.status, 0) << program << ": " << run.err;
  return out;
}

std::string run_mfplay(const std::vector<std::string>& options, const std::string& metafile,
                       const std::string& out) {
  std::vector<std::string> args = options;
  args.insert(args.end(), {"-o", out, metafile});
  auto play = run_program(built_program("cli/mfplay"), args);
  EXPECT_EQ(play.status, 0) << play.err;
  return out;
}

struct Difference {
  long pixels = 0, total = 0;
  int first_x = -1, first_y = -1;
  double share() const { return total == 0 ? 0 : 100.0 * static_cast<double>(pixels) / total; }
};

Difference compare(const std::string& a_png, const std::string& b_png) {
  RgbImage a, b;
  std::string error;
  Difference d;
  if (!read_png(a_png, a, error) || !read_png(b_png, b, error)) {
    ADD_FAILURE() << error;
    return d;
  }
  if (a.width != b.width || a.height != b.height) {
    ADD_FAILURE() << a_png << " and " << b_png << " differ in size";
    return d;
  }
  d.total = static_cast<long>(a.width) * a.height;
  for (size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
    if (a.rgb[i] == b.rgb[i] && a.rgb[i + 1] == b.rgb[i + 1] && a.rgb[i + 2] == b.rgb[i + 2])
      continue;
    if (d.pixels++ == 0) {
      d.first_x = static_cast<int>((i / 3) % static_cast<size_t>(a.width));
      d.first_y = static_cast<int>((i / 3) / static_cast<size_t>(a.width));
    }
  }
  return d;
}

class GeneratedProcedure : public ::testing::TestWithParam<Compiled> {};

TEST_P(GeneratedProcedure, EachSizeFormDrawsWhatMfplayLikeGeneratedDraws) {
  const Compiled& c = GetParam();
  const std::string name = gemkit_test::test_param_name(stem(c.metafile));
  struct Form {
    const std::string& program;
    std::vector<std::string> options;
  };
  for (const Form& form : {Form{c.scaled, {"--like-generated"}},
                           Form{c.recorded, {"--like-generated", "--sizes", "recorded"}}}) {
    SCOPED_TRACE(form.program);
    const std::string compiled = run_compiled(form.program, c.metafile, scratch_path(name + "-compiled.png"));
    const std::string played =
        run_mfplay(form.options, c.metafile, scratch_path(name + "-played.png"));
    const Difference d = compare(compiled, played);
    EXPECT_EQ(d.pixels, 0) << "first difference at " << d.first_x << "," << d.first_y;
  }
}

// The compiled scaled procedure against the picture as mfplay shows it at
// the same screen size; the recorded form's share is printed beside it.
TEST_P(GeneratedProcedure, ScaledDrawsThePictureMfplayShows) {
  const Compiled& c = GetParam();
  const std::string name = gemkit_test::test_param_name(stem(c.metafile));
  const std::string shown = run_mfplay({}, c.metafile, scratch_path(name + "-shown.png"));
  const Difference scaled =
      compare(run_compiled(c.scaled, c.metafile, scratch_path(name + "-scaled.png")), shown);
  const Difference recorded =
      compare(run_compiled(c.recorded, c.metafile, scratch_path(name + "-recorded.png")), shown);
  std::printf("%s: pixels unlike mfplay's view: recorded %.2f %%, scaled %.2f %%\n",
              stem(c.metafile).c_str(), recorded.share(), scaled.share());
  EXPECT_EQ(scaled.pixels, 0) << "first difference at " << scaled.first_x << ","
                              << scaled.first_y;
}

INSTANTIATE_TEST_SUITE_P(Pictures, GeneratedProcedure, ::testing::ValuesIn(compiled_pictures()),
                         [](const auto& info) {
                           return gemkit_test::test_param_name(stem(info.param.metafile));
                         });

// The build compiled every shared sample.
TEST(GeneratedPictures, EverySampleIsAmongThem) {
  const std::vector<Compiled> all = compiled_pictures();
  for (const std::string& sample : gemkit_test::sample_metafiles()) {
    bool listed = false;
    for (const Compiled& c : all) listed = listed || c.metafile == sample;
    EXPECT_TRUE(listed) << sample;
  }
}

}  // namespace

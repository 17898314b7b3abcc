// The toolkit installed into a prefix of its own (the fixture that runs
// `cmake --install`), used as a user would: translate a picture with the
// installed mf2src, compile it with the one pkg-config line or with
// find_package, run it headless, and compare what it drew with what the
// installed mfplay draws for the same picture. Then the Debian package.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/png_reader.h"
#include "tests/support/test_files.h"

namespace {

using gemkit_test::RunResult;
using gemkit_test::scratch_path;
using gemkit_test::write_file;

const std::string kPrefix = INSTALL_PREFIX;
const std::string kLib = kPrefix + "/" + INSTALL_LIBDIR;
const std::string kEasel = std::string(GEMKIT_SOURCE_DIR) + "/examples/EASEL.GEM";

// `command` run by the shell in `dir`, with the installed pkg-config file
// and library found and GEM running headless.
RunResult sh(const std::string& command, const std::string& dir = scratch_path("")) {
  return gemkit_test::run_program(
      "/bin/sh", {"-c", command}, {}, dir,
      {"PKG_CONFIG_PATH=" + kLib + "/pkgconfig", "LD_LIBRARY_PATH=" + kLib,
       "PATH=" + kPrefix + "/bin:/usr/bin:/bin", "GEM_DISPLAY=headless", "GEM_SCREEN=",
       "GEM_TRACE="});
}

bool exists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

// A fresh folder with the example picture translated into PIC.C by the
// installed mf2src and a script with the key that ends the viewer.
std::string translated_picture(const std::string& name) {
  const std::string dir = scratch_path(name);
  ::mkdir(dir.c_str(), 0755);
  EXPECT_EQ(sh("cp '" + kEasel + "' PIC.GEM && mf2src PIC.GEM && printf 'key Return\\n' > keys",
               dir)
                .status,
            0);
  return dir;
}

// Runs the compiled picture `program` in `dir` and expects it to draw what
// the installed mfplay --like-generated draws.
void expect_draws_the_picture(const std::string& dir, const std::string& program) {
  const RunResult run =
      sh("GEM_SCRIPT=keys GEM_SNAPSHOT=drawn.png '" + program + "'", dir);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(sh("mfplay --like-generated -o played.png PIC.GEM", dir).status, 0);
  RgbImage drawn, played;
  std::string error;
  ASSERT_TRUE(read_png(dir + "/drawn.png", drawn, error)) << error;
  ASSERT_TRUE(read_png(dir + "/played.png", played, error)) << error;
  EXPECT_EQ(drawn.width, played.width);
  EXPECT_EQ(drawn.height, played.height);
  EXPECT_TRUE(drawn.rgb == played.rgb) << "the compiled picture draws something else than mfplay";
  // Something was drawn at all: not every pixel is the background.
  EXPECT_NE(std::count(drawn.rgb.begin(), drawn.rgb.end(), drawn.rgb[0]),
            static_cast<long>(drawn.rgb.size()));
}

TEST(Install, PutsEachPartWhereItBelongs) {
  const char* const parts[] = {
      "bin/mflist", "bin/mf2src", "bin/mfplay", "bin/rscview", "bin/rscc", "bin/mkmeta",
      "bin/pagefix",
      "include/gemkit/easel.h", "include/gemkit/aes.h", "include/gemkit/vdi.h",
      "include/gemkit/gemtypes.h", "include/gemkit/startup.h", "include/gemkit/xform.h",
      "LIB/libgemkit.a", "LIB/libgemkit.so", "LIB/pkgconfig/gemkit.pc",
      "LIB/cmake/gemkit/gemkitConfig.cmake", "LIB/cmake/gemkit/gemkitConfigVersion.cmake",
      "LIB/cmake/gemkit/gemkitTargets.cmake",
      "share/man/man1/mflist.1.gz", "share/man/man1/mf2src.1.gz", "share/man/man1/mfplay.1.gz",
      "share/man/man1/rscview.1.gz", "share/man/man1/rscc.1.gz", "share/man/man1/mkmeta.1.gz",
      "share/man/man1/pagefix.1.gz", "share/man/man3/gemkit.3.gz",
      "share/doc/gemkit/README.md", "share/doc/gemkit/docs/mf2src.md",
      "share/doc/gemkit/docs/images/mfplay-easel.png", "share/doc/gemkit/apps/drawdemo/README.md",
  };
  for (std::string part : parts) {
    if (part.rfind("LIB/", 0) == 0) part = std::string(INSTALL_LIBDIR) + part.substr(3);
    EXPECT_TRUE(exists(kPrefix + "/" + part)) << part;
  }
  // Each installed GEM program with a resource has it in share/gemkit.
  const RunResult resources = sh("ls '" + kPrefix + "/share/gemkit' 2>/dev/null");
  for (const char* gem_program : {"GRAVOLIN"}) {
    if (exists(kPrefix + "/bin/" + gem_program)) {
      EXPECT_NE(resources.out.find(std::string(gem_program) + ".RSC"), std::string::npos);
    }
  }
}

// Every installed program has its manual page.
TEST(Install, EveryProgramHasAManualPage) {
  const RunResult programs = sh("ls '" + kPrefix + "/bin'");
  std::istringstream names(programs.out);
  std::string name;
  int count = 0;
  while (std::getline(names, name)) {
    ++count;
    EXPECT_TRUE(exists(kPrefix + "/share/man/man1/" + name + ".1.gz")) << name;
  }
  EXPECT_GE(count, 7);
}

TEST(Install, LibraryHasItsSonameAndVersion) {
  const std::string real = kLib + "/libgemkit.so." GEMKIT_VERSION;
  ASSERT_TRUE(exists(real));
  const RunResult dynamic = sh("readelf -d '" + real + "'");
  EXPECT_NE(dynamic.out.find("Library soname: [libgemkit.so.0]"), std::string::npos)
      << dynamic.out;
  EXPECT_EQ(dynamic.out.find("RUNPATH"), std::string::npos) << dynamic.out;
  // It links only what it calls at every start: no SDL2 (loaded when a
  // window opens), no HarfBuzz, FreeType or fontconfig (at their first use).
  for (const char* unused : {"libSDL2", "libharfbuzz", "libfreetype", "libfontconfig"})
    EXPECT_EQ(dynamic.out.find(unused), std::string::npos) << unused << " in\n" << dynamic.out;
  EXPECT_EQ(sh("readlink '" + kLib + "/libgemkit.so'").out, "libgemkit.so.0\n");
  EXPECT_EQ(sh("readlink '" + kLib + "/libgemkit.so.0'").out,
            "libgemkit.so." GEMKIT_VERSION "\n");
}

TEST(Install, LibraryExportsWhatTheHeadersDeclare) {
  std::set<std::string> declared = {"main"};
  const RunResult headers = sh("cat '" + kPrefix + "'/include/gemkit/*.h");
  std::istringstream lines(headers.out);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || !std::isalpha(static_cast<unsigned char>(line[0]))) continue;
    if (line.rfind("static", 0) == 0 || line.rfind("typedef", 0) == 0 ||
        line.rfind("struct", 0) == 0 || line.rfind("extern \"C\"", 0) == 0)
      continue;
    const size_t end = line.find_first_of("([;");
    if (end == std::string::npos) continue;
    size_t start = end;
    while (start > 0 && (std::isalnum(static_cast<unsigned char>(line[start - 1])) ||
                         line[start - 1] == '_'))
      --start;
    if (start < end) declared.insert(line.substr(start, end - start));
  }
  std::set<std::string> exported;
  const RunResult symbols = sh("nm -D --defined-only '" + kLib + "/libgemkit.so'");
  std::istringstream entries(symbols.out);
  std::string address, kind, name;
  while (entries >> address >> kind >> name) {
    name = name.substr(0, name.find('@'));
    if (name != "GEMKIT_0") exported.insert(name);
  }
  EXPECT_GT(declared.size(), 100u);
  EXPECT_EQ(exported, declared);
}

TEST(Install, EveryHeaderCompilesAloneAsCAndCxx) {
  const RunResult headers = sh("ls '" + kPrefix + "/include/gemkit'");
  ASSERT_EQ(headers.status, 0);
  std::istringstream names(headers.out);
  std::string name;
  int count = 0;
  while (std::getline(names, name)) {
    ++count;
    for (const char* language : {"c", "c++"}) {
      SCOPED_TRACE(name + " as " + language);
      const std::string unit = scratch_path("alone-" + name + "." + language);
      write_file(unit, "#include <" + name + ">\n");
      const RunResult compile =
          sh(std::string("'") + C_COMPILER + "' -x " + language +
             " -Wall -Wextra -Werror -fsyntax-only $(pkg-config --cflags gemkit) '" + unit + "'");
      EXPECT_EQ(compile.status, 0) << compile.err;
    }
  }
  EXPECT_EQ(count, 6);
}

TEST(Install, OnePkgConfigLineCompilesATranslatedPicture) {
  const std::string dir = translated_picture("pkg-config");
  const RunResult compile = sh(std::string("'") + C_COMPILER +
                                   "' -x c PIC.C $(pkg-config --cflags --libs gemkit) -o pic",
                               dir);
  ASSERT_EQ(compile.status, 0) << compile.err;
  // It runs on the installed shared library, not on anything of the build.
  const RunResult libraries = sh("ldd ./pic", dir);
  EXPECT_NE(libraries.out.find(kLib + "/libgemkit.so.0"), std::string::npos) << libraries.out;
  expect_draws_the_picture(dir, "./pic");
}

// The README's CMake example, as it stands there, builds a translated
// picture; the same text with a minimum below 3.20 compiles PIC.C as C++
// and fails, which is why the example asks for 3.20.
std::string readme_cmake_example() {
  const std::string readme = gemkit_test::read_file(GEMKIT_SOURCE_DIR "/README.md");
  const size_t start = readme.find("```cmake\n");
  if (start == std::string::npos) return "";
  const size_t end = readme.find("```", start + 9);
  return end == std::string::npos ? "" : readme.substr(start + 9, end - start - 9);
}

TEST(Install, FindPackageBuildsATranslatedPicture) {
  const std::string example = readme_cmake_example();
  ASSERT_NE(example.find("cmake_minimum_required(VERSION 3.20)"), std::string::npos) << example;
  const auto configure_and_build = [](const std::string& dir) {
    const RunResult configure =
        sh(std::string("'") + CMAKE_PROGRAM + "' -S . -B build -DCMAKE_C_COMPILER='" + C_COMPILER +
               "' -DCMAKE_PREFIX_PATH='" + kPrefix + "' > configure.log",
           dir);
    if (configure.status != 0) return configure;
    return sh(std::string("'") + CMAKE_PROGRAM + "' --build build 2>&1", dir);
  };
  const std::string dir = translated_picture("find-package");
  write_file(dir + "/CMakeLists.txt", example);
  const RunResult build = configure_and_build(dir);
  ASSERT_EQ(build.status, 0) << build.out << build.err;
  expect_draws_the_picture(dir, "build/pic");

  std::string older = example;
  older.replace(older.find("VERSION 3.20"), 12, "VERSION 3.19");
  const std::string old_dir = translated_picture("find-package-3.19");
  write_file(old_dir + "/CMakeLists.txt", older);
  EXPECT_NE(configure_and_build(old_dir).status, 0) << "PIC.C built below 3.20: the README's reason no longer holds";
}

TEST(Install, StaticLibraryLinksWithWhatThePkgConfigFileNames) {
  const std::string dir = translated_picture("static");
  const RunResult compile =
      sh(std::string("'") + C_COMPILER + "' -x c PIC.C $(pkg-config --cflags gemkit) -x none '" +
             kLib + "/libgemkit.a' $(pkg-config --static --libs-only-l gemkit | sed 's/-lgemkit//')"
             " -o pic",
         dir);
  ASSERT_EQ(compile.status, 0) << compile.err;
  EXPECT_EQ(sh("ldd ./pic | grep -c libgemkit", dir).out, "0\n");
  expect_draws_the_picture(dir, "./pic");
}

// The library's main runs a gem_main of the program's own when it has one,
// and says so when a program has neither that nor a drawing procedure.
TEST(Install, TheProgramsOwnGemMainRuns) {
  const std::string dir = scratch_path("own-main");
  ::mkdir(dir.c_str(), 0755);
  write_file(dir + "/own.c",
             "#include <stdio.h>\n#include <aes.h>\n#include <startup.h>\n"
             "WORD gem_main(void) {\n"
             "  printf(\"own gem_main, %d arguments\\n\", gem_argc());\n"
             "  return 0;\n}\n");
  write_file(dir + "/none.c", "int unused = 1;\n");
  write_file(dir + "/keys", "key Return\n");
  for (const char* name : {"own", "none"}) {
    const RunResult compile = sh(std::string("'") + C_COMPILER + "' -Wall -Werror " + name +
                                     ".c $(pkg-config --cflags --libs gemkit) -o " + name,
                                 dir);
    ASSERT_EQ(compile.status, 0) << compile.err;
  }
  const RunResult own = sh("GEM_SCRIPT=keys ./own one two", dir);
  EXPECT_EQ(own.status, 0) << own.err;
  EXPECT_EQ(own.out, "own gem_main, 3 arguments\n");
  const RunResult none = sh("GEM_SCRIPT=keys ./none", dir);
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("no drawing procedure"), std::string::npos) << none.err;
}

// The library's gem_main finds the procedure in the symbol table: a
// stripped program still has it when linked with -rdynamic, and says what
// is missing when it has not.
TEST(Install, AStrippedPictureNeedsItsSymbolsExported) {
  const std::string dir = translated_picture("stripped");
  for (const char* flags : {"-rdynamic", ""}) {
    SCOPED_TRACE(flags);
    const RunResult compile =
        sh(std::string("'") + C_COMPILER + "' -x c PIC.C $(pkg-config --cflags --libs gemkit) " +
               flags + " -o pic && strip pic",
           dir);
    ASSERT_EQ(compile.status, 0) << compile.err;
    const RunResult run = sh("GEM_SCRIPT=keys ./pic", dir);
    if (*flags) {
      EXPECT_EQ(run.status, 0) << run.err;
    } else {
      EXPECT_EQ(run.status, 1);
      EXPECT_NE(run.err.find("no drawing procedure"), std::string::npos) << run.err;
    }
  }
}

// A GEM program in PREFIX/bin loads its resource by name from
// PREFIX/share/gemkit, where the toolkit installs the resource files.
TEST(Install, AnInstalledProgramFindsItsResourceFile) {
  const std::string dir = scratch_path("resource");
  ::mkdir(dir.c_str(), 0755);
  write_file(dir + "/PROBE.rsd",
             "tree MAIN box size 10,4 { string at 1,1 text \"probe\" }\n");
  write_file(dir + "/probe.c",
             "#include <stdio.h>\n#include <aes.h>\n#include <startup.h>\n"
             "WORD gem_main(void) {\n"
             "  appl_init();\n"
             "  printf(\"%d\\n\", rsrc_load(\"PROBE.RSC\"));\n"
             "  appl_exit();\n"
             "  return 0;\n}\n");
  write_file(dir + "/keys", "key Return\n");
  const std::string program = kPrefix + "/bin/gemkit-test-probe";
  const std::string resource = kPrefix + "/share/gemkit/PROBE.RSC";
  ASSERT_EQ(sh("mkdir -p '" + kPrefix + "/share/gemkit' && rscc PROBE.rsd -o '" + resource +
                   "' && '" + C_COMPILER +
                   "' probe.c $(pkg-config --cflags --libs gemkit) -o '" + program + "'",
               dir)
                .status,
            0);
  const RunResult run = sh("GEM_SCRIPT='" + dir + "/keys' '" + program + "'", scratch_path(""));
  ::unlink(program.c_str());
  ::unlink(resource.c_str());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "1\n") << run.err;
}

// The installed desktop translator, started from a folder without its
// resource file, loads it from share/gemkit and goes on to its item
// selector (without it, it shows the missing file and GEM's alert).
TEST(Install, TheInstalledTranslatorFindsItsResourceFile) {
  const std::string program = kPrefix + "/bin/GRAVOLIN";
  if (!exists(program)) GTEST_SKIP() << "GRAVOLIN is not built";
  const std::string dir = scratch_path("translator");
  ::mkdir(dir.c_str(), 0755);
  write_file(dir + "/script", "wait 10\n");
  sh("GEM_SCRIPT=script GEM_TRACE=trace '" + program + "'", dir);
  const std::string trace = gemkit_test::read_file(dir + "/trace");
  EXPECT_NE(trace.find("fsel_input"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("form_error"), std::string::npos) << trace;
}

TEST(Install, InstalledManualPagesAreFound) {
  const RunResult page = sh("MANPATH='" + kPrefix + "/share/man' MANWIDTH=80 man mf2src");
  EXPECT_EQ(page.status, 0) << page.err;
  EXPECT_NE(page.out.find("pkg-config --cflags --libs gemkit"), std::string::npos);
  const RunResult library = sh("MANPATH='" + kPrefix + "/share/man' MANWIDTH=80 man 3 gemkit");
  EXPECT_NE(library.out.find("gem_main"), std::string::npos);
}

// cpack -G DEB: the package holds the installed files under /usr and
// declares the shared libraries it links (from dpkg-shlibdeps) and the
// fonts it loads.
// The three Debian packages as Debian users expect them: the programs, the
// shared library and its development files, each holding its own part, each
// with no lintian error; unpacked together they list, translate, draw and
// compile.
TEST(Deb, ThreePackagesEachWithItsPartAndNoLintianError) {
  const std::string dir = scratch_path("deb");
  sh("rm -rf '" + dir + "'");
  ::mkdir(dir.c_str(), 0755);
  const RunResult pack =
      sh(std::string("'") + CPACK_PROGRAM + "' -G DEB --config '" GEMKIT_BINARY_DIR
             "/CPackConfig.cmake' -B '" + dir + "' > cpack.log 2>&1 || cat cpack.log",
         dir);
  ASSERT_EQ(pack.status, 0) << pack.out << pack.err;
  const std::string lib = "./usr/" + std::string(INSTALL_LIBDIR);
  const struct {
    const char* package;
    std::vector<std::string> holds, not_holds;
    std::vector<std::string> depends;
  } packages[] = {
      {"gemkit",
       {"./usr/bin/mf2src", "./usr/bin/mflist", "./usr/bin/mfplay", "./usr/bin/mfbatch", "./usr/bin/rscview",
        "./usr/bin/GRAVOLIN", "./usr/bin/pagefix", "./usr/share/gemkit/GRAVOLIN.RSC",
        "./usr/share/man/man1/mf2src.1.gz", "./usr/share/doc/gemkit/copyright", "./usr/share/doc/gemkit/README.md"},
       {"./usr/include/", "libgemkit", "man3"},
       {"libc6", "libstdc++6", "libsdl2-2.0-0", "libpng16-16", "libfreetype6", "libfontconfig1", "libharfbuzz-subset0",
        "fonts-dejavu-core"}},
      {"libgemkit0",
       {lib + "/libgemkit.so.0", lib + "/libgemkit.so." GEMKIT_VERSION, "./usr/share/doc/libgemkit0/copyright"},
       {"./usr/bin/", "./usr/include/", lib + "/libgemkit.so ", lib + "/libgemkit.a"},
       {"libc6", "libpng16-16", "libfreetype6", "libfontconfig1", "libharfbuzz-subset0", "libsdl2-2.0-0"}},
      {"libgemkit-dev",
       {"./usr/include/gemkit/easel.h", lib + "/libgemkit.so", lib + "/libgemkit.a", lib + "/pkgconfig/gemkit.pc",
        lib + "/cmake/gemkit/gemkitConfig.cmake", "./usr/share/man/man3/gemkit.3.gz",
        "./usr/share/doc/libgemkit-dev/copyright"},
       {"./usr/bin/", lib + "/libgemkit.so.0"},
       {"libgemkit0 (= " GEMKIT_VERSION ")", "libpng-dev"}},
  };
  for (const auto& p : packages) {
    SCOPED_TRACE(p.package);
    const std::string file = std::string(p.package) + "_" GEMKIT_VERSION "_amd64.deb";
    ASSERT_TRUE(exists(dir + "/" + file)) << sh("ls", dir).out;
    // Each line of the listing ends in its path; a space after it marks the
    // end of a name.
    std::string contents = sh("dpkg-deb -c '" + file + "' | awk '{print $6 \" \"}'", dir).out;
    for (const std::string& path : p.holds) EXPECT_NE(contents.find(path), std::string::npos) << path;
    for (const std::string& path : p.not_holds) EXPECT_EQ(contents.find(path), std::string::npos) << path;
    const std::string depends = sh("dpkg-deb -f '" + file + "' Depends", dir).out;
    for (const std::string& d : p.depends) EXPECT_NE(depends.find(d), std::string::npos) << d << " in " << depends;
    EXPECT_EQ(sh("dpkg-deb -f '" + file + "' Maintainer", dir).out, "gemkit developers <gemkit@example.org>\n");
    // Debian's own check of the package: warnings are allowed, errors not.
    const RunResult lintian = sh("lintian --tag-display-limit 0 '" + file + "' 2>&1", dir);
    std::istringstream lines(lintian.out);
    std::string line;
    while (std::getline(lines, line)) EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
  }
  // The description names every program, SVG and the batch converter.
  const std::string description = sh("dpkg-deb -f gemkit_" GEMKIT_VERSION "_amd64.deb Description", dir).out;
  for (const char* word : {"mflist", "mf2src", "mfplay", "rscview", "mfbatch", "GRAVOLIN", "drawdemo", "pagefix",
                           "mkmeta", "rscc", "SVG", "batch converter"})
    EXPECT_NE(description.find(word), std::string::npos) << word;

  // The packages' files on their own (unpacked, not installed: that needs
  // root and is the README's manual step) list, translate, draw and compile.
  for (const char* package : {"gemkit", "libgemkit0", "libgemkit-dev"})
    ASSERT_EQ(sh(std::string("dpkg-deb -x ") + package + "_" GEMKIT_VERSION "_amd64.deb unpacked", dir).status, 0);
  const std::string usr = dir + "/unpacked/usr";
  const std::string libdir = usr + "/" + INSTALL_LIBDIR;
  const std::string env = "export PATH='" + usr + "/bin':/usr/bin:/bin PKG_CONFIG_PATH='" + libdir +
                          "/pkgconfig' LD_LIBRARY_PATH='" + libdir + "'; ";
  const RunResult run = sh(
      env + "cp '" + kEasel + "' PIC.GEM && mflist PIC.GEM > PIC.LST && mf2src PIC.GEM && "
      "mfplay -o PIC.png PIC.GEM && mfplay -o PIC.pdf PIC.GEM && '" + C_COMPILER +
      "' -x c PIC.C $(pkg-config --cflags --libs gemkit) -o pic && ldd ./pic",
      dir);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(libdir + "/libgemkit.so.0"), std::string::npos) << run.out;
  EXPECT_NE(gemkit_test::read_file(dir + "/PIC.LST").find("v_pline"), std::string::npos);
  EXPECT_TRUE(exists(dir + "/PIC.png"));
  // HarfBuzz's subsetter, which mfplay opens only for a PDF, is found from
  // the package too.
  EXPECT_EQ(gemkit_test::read_file(dir + "/PIC.pdf").rfind("%PDF-", 0), 0u);
}

}  // namespace

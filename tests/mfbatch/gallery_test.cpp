// The gallery as a browser shows it: headless Chromium walks every page
// from index.html and checks each image (it must decode) and each link (it
// must lead to a file); then screenshots of the index and one picture page.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "format/metafile/description.h"
#include "tests/mfbatch/batch_fixture.h"

namespace {

namespace fs = std::filesystem;
using batch_test::fresh_folder;
using batch_test::input_tree;
using batch_test::mfbatch;
using gemkit_test::run_program;

// Loads each page in a frame (file pages may reach each other with
// --allow-file-access-from-files), tries every image and every link, and
// writes what it found into its own page, which Chromium then dumps.
constexpr const char* kChecker = R"(<!DOCTYPE html><html><body><pre id="log"></pre><script>
const log = (t) => { document.getElementById('log').textContent += t + '\n'; };
const exists = (url) => new Promise((done) => {
  const x = new XMLHttpRequest(); x.onload = () => done(true); x.onerror = () => done(false);
  try { x.open('GET', url); x.send(); } catch (e) { done(false); } });
const decodes = (url) => new Promise((done) => {
  const i = new Image(); i.onload = () => done(i.naturalWidth > 0); i.onerror = () => done(false); i.src = url; });
const frame = (url) => new Promise((done) => {
  const f = document.createElement('iframe'); f.onload = () => done(f); f.src = url; document.body.appendChild(f); });
(async () => {
  const start = new URL('GALLERY/index.html', location.href).href;
  const seen = new Set([start]), queue = [start];
  let pages = 0, images = 0, links = 0;
  while (queue.length) {
    const page = queue.shift(), f = await frame(page), doc = f.contentDocument; ++pages;
    if (!doc) { log('BROKEN page ' + page); continue; }
    for (const img of doc.querySelectorAll('img')) {
      ++images; if (!(await decodes(img.src))) log('BROKEN image ' + img.src + ' on ' + page); }
    for (const a of doc.querySelectorAll('a[href]')) {
      const target = new URL(a.getAttribute('href'), page).href.split('#')[0];
      if (target === page) continue;
      ++links;
      if (!(await exists(target))) { log('BROKEN link ' + target + ' on ' + page); continue; }
      if (target.endsWith('.html') && !seen.has(target)) { seen.add(target); queue.push(target); }
    }
    f.remove();
  }
  log('CHECKED ' + pages + ' pages ' + images + ' images ' + links + ' links');
})();
</script></body></html>
)";

std::vector<std::string> chromium_flags(const std::string& profile) {
  std::vector<std::string> flags = {"--headless", "--disable-gpu", "--no-first-run",
                                    "--disable-background-networking", "--disable-component-update",
                                    "--disable-sync", "--user-data-dir=" + profile};
  if (::geteuid() == 0) flags.push_back("--no-sandbox");
  return flags;
}

// Debian's package (scripts/setup installs it).
constexpr const char* kChromium = "/usr/bin/chromium";

bool have_chromium() { return ::access(kChromium, X_OK) == 0; }

// What the checker found in `gallery` (a folder beside the checker page).
std::string check_gallery(const std::string& folder, const std::string& gallery) {
  std::string page = kChecker;
  page.replace(page.find("GALLERY"), 7, gallery);
  const std::string checker = folder + "/check.html";
  gemkit_test::write_file(checker, page);
  auto flags = chromium_flags(fresh_folder("chromium-profile"));
  flags.insert(flags.end(), {"--allow-file-access-from-files", "--virtual-time-budget=60000",
                             "--dump-dom", "file://" + checker});
  // The log alone: the dumped page holds the checker's source too.
  const std::string dom = run_program(kChromium, flags).out;
  const std::string open = "<pre id=\"log\">";
  const size_t start = dom.find(open), end = dom.find("</pre>");
  if (start == std::string::npos || end == std::string::npos || end < start) return dom;
  return dom.substr(start + open.size(), end - start - open.size());
}

TEST(Gallery, BrowserFindsNoBrokenImageOrLink) {
  ASSERT_TRUE(have_chromium()) << kChromium << " is missing (scripts/setup installs it)";
  const std::string folder = fresh_folder("gallery");
  const std::string out = folder + "/out";
  mfbatch({"-o", out, input_tree()});
  const std::string found = check_gallery(folder, "out");
  ASSERT_NE(found.find("CHECKED"), std::string::npos) << found;
  EXPECT_EQ(found.find("BROKEN"), std::string::npos) << found;
  // Every picture page was reached: the index and one page per converted file.
  const auto report = batch_test::report_of(out);
  const int pages = 1 + report["summary"]["converted"].get<int>();
  EXPECT_NE(found.find("CHECKED " + std::to_string(pages) + " pages"), std::string::npos) << found;

  // The checker sees what is missing.
  fs::remove(out + "/tree/samples/BUS.GEM.png");
  fs::remove(out + "/tree/samples/BUS.GEM.c");
  const std::string broken = check_gallery(folder, "out");
  EXPECT_NE(broken.find("BROKEN image file://" + out + "/tree/samples/BUS.GEM.png"), std::string::npos) << broken;
  EXPECT_NE(broken.find("BROKEN link file://" + out + "/tree/samples/BUS.GEM.c"), std::string::npos) << broken;
}

// The index's search and sorting as a reader uses them: the checker types
// into the search box and picks an order, and writes down the names shown.
constexpr const char* kFinder = R"(<!DOCTYPE html><html><body><pre id="log"></pre><script>
const log = (t) => { document.getElementById('log').textContent += t + '\n'; };
const shown = (doc) => [...doc.querySelectorAll('ul.grid li')].filter((li) => !li.closest('[hidden]'))
    .map((li) => li.querySelector('.name').textContent).join(',');
const f = document.createElement('iframe');
f.onload = () => {
  const doc = f.contentDocument, find = doc.getElementById('find'), order = doc.getElementById('order');
  log('FORM ' + (doc.querySelector('form.find').hidden ? 'hidden' : 'shown'));
  log('ALL ' + shown(doc));
  for (const words of ['harbour', 'LIGHTS harbour', 'boats', 'hills', 'nowhere']) {
    find.value = words; find.dispatchEvent(new Event('input'));
    log('FIND ' + words + ': ' + shown(doc) + ' | ' + doc.getElementById('found').textContent);
  }
  find.value = ''; find.dispatchEvent(new Event('input'));
  for (const key of ['records', 'size', 'name']) {
    order.value = key; order.dispatchEvent(new Event('change'));
    log('ORDER ' + key + ': ' + shown(doc));
  }
};
f.src = 'GALLERY/index.html';
document.body.appendChild(f);
</script></body></html>
)";

TEST(Gallery, SearchFindsByTextAndSortingReorders) {
  ASSERT_TRUE(have_chromium()) << kChromium << " is missing (scripts/setup installs it)";
  const std::string folder = fresh_folder("gallery-find");
  const auto put = [](const std::string& path, const std::string& description) {
    fs::create_directories(fs::path(path).parent_path());
    gemkit_test::write_file(path, build_metafile(description));
  };
  // Names in one order, sizes and record counts in others; the words in the
  // pictures' own text, and one only in a folder's name.
  put(folder + "/in/coast/ALPHA.GEM",
      "header max_x=100 max_y=100\nv_gtext pts 1 2 text \"Harbour lights\"\nv_bar pts 0 0 9 9\nend\n");
  put(folder + "/in/coast/BETA.GEM",
      "header max_x=100 max_y=100\nv_bar pts 0 0 9 9\nv_bar pts 1 1 9 9\nv_bar pts 2 2 9 9\n"
      "v_bar pts 3 3 9 9\nv_bar pts 4 4 9 9\nv_gtext pts 1 2 text \"fishing boats\"\nend\n");
  std::string zigzag = "header max_x=100 max_y=100\nv_pline pts";
  for (int i = 0; i < 40; ++i) zigzag += " " + std::to_string(i * 2) + (i % 2 ? " 10" : " 0");
  put(folder + "/in/coast/GAMMA.GEM", zigzag + "\nv_bar pts 0 0 9 9\nv_bar pts 0 0 8 8\nend\n");
  put(folder + "/in/hills/DELTA.GEM", "header max_x=100 max_y=100\nv_bar pts 0 0 9 9\nend\n");
  const std::string out = folder + "/out";
  const auto run = mfbatch({"-o", out, folder + "/in"});
  ASSERT_EQ(run.status, 0) << run.err;

  std::string page = kFinder;
  page.replace(page.find("GALLERY"), 7, "out");
  gemkit_test::write_file(folder + "/find.html", page);
  auto flags = chromium_flags(fresh_folder("chromium-find"));
  flags.insert(flags.end(), {"--allow-file-access-from-files", "--virtual-time-budget=20000", "--dump-dom",
                             "file://" + folder + "/find.html"});
  const std::string found = run_program(kChromium, flags).out;
  const struct {
    const char* line;
  } kExpected[] = {
      {"FORM shown"},
      {"ALL ALPHA.GEM,BETA.GEM,GAMMA.GEM,DELTA.GEM"},
      {"FIND harbour: ALPHA.GEM | 1 file found"},
      {"FIND LIGHTS harbour: ALPHA.GEM | 1 file found"},
      {"FIND boats: BETA.GEM | 1 file found"},
      {"FIND hills: DELTA.GEM | 1 file found"},
      {"FIND nowhere:  | 0 files found"},
      {"ORDER records: BETA.GEM,GAMMA.GEM,ALPHA.GEM,DELTA.GEM"},
      {"ORDER size: GAMMA.GEM,BETA.GEM,ALPHA.GEM,DELTA.GEM"},
      {"ORDER name: ALPHA.GEM,BETA.GEM,GAMMA.GEM,DELTA.GEM"},
  };
  for (const auto& e : kExpected) EXPECT_NE(found.find(e.line), std::string::npos) << e.line << "\n" << found;

  // Without scripting the page is whole as written: every file listed, and
  // the search box (which needs the script) not shown.
  const std::string dom = gemkit_test::read_file(out + "/index.html");
  for (const char* name : {"ALPHA.GEM", "BETA.GEM", "GAMMA.GEM", "DELTA.GEM"})
    EXPECT_NE(dom.find(std::string("<span class=\"name\">") + name + "<"), std::string::npos) << name;
  EXPECT_NE(dom.find("<form class=\"find\" role=\"search\" hidden>"), std::string::npos);

  // The report and each page carry the file's SHA-256 and date.
  const auto report = batch_test::report_of(out);
  const auto alpha = batch_test::entry_for(report, "in/coast/ALPHA.GEM");
  ASSERT_TRUE(alpha.is_object()) << report.dump();
  EXPECT_EQ(alpha.value("sha256", "").size(), 64u);
  EXPECT_EQ(alpha.value("modified", "").size(), 20u) << alpha.dump();
  EXPECT_EQ(alpha.value("texts", decltype(alpha)::array()).dump(), "[\"Harbour lights\"]");
  const std::string alpha_page = gemkit_test::read_file(out + "/in/coast/ALPHA.GEM.html");
  EXPECT_NE(alpha_page.find(alpha.value("sha256", "?")), std::string::npos);
  EXPECT_NE(alpha_page.find(alpha.value("modified", "?")), std::string::npos);
}

TEST(Gallery, ScreenshotsOfTheIndexAndAPicturePage) {
  ASSERT_TRUE(have_chromium()) << kChromium << " is missing (scripts/setup installs it)";
  const char* wanted = std::getenv("MFBATCH_SCREENSHOT_DIR");
  const std::string shots = wanted && *wanted ? wanted : GEMKIT_SCREENSHOT_DIR;
  fs::create_directories(shots);
  // The README shows the project's own files only: the example picture,
  // drawdemo's picture, the example and GRAVOLIN resource files, and the
  // test's own pictures, loose and in a ZIP archive.
  const std::string own = fresh_folder("gallery-own");
  fs::create_directories(own + "/examples");
  fs::create_directories(own + "/programs");
  fs::copy_file(std::string(GEMKIT_SOURCE_DIR) + "/examples/EASEL.GEM", own + "/examples/EASEL.GEM");
  fs::copy_file(std::string(GEMKIT_BINARY_DIR) + "/examples/ALBUM.RSC", own + "/examples/ALBUM.RSC");
  fs::copy_file(std::string(GEMKIT_BINARY_DIR) + "/apps/drawdemo/PALETTE.GEM", own + "/programs/PALETTE.GEM");
  fs::copy_file(std::string(GEMKIT_BINARY_DIR) + "/apps/gravolin/GRAVOLIN.RSC", own + "/programs/GRAVOLIN.RSC");
  fs::create_directories(own + "/tests");
  ASSERT_EQ(std::system(("cd '" + input_tree() + "' && zip -q -X -r '" + own + "/tests/PICTURES.ZIP' pictures")
                            .c_str()),
            0);
  const std::string out = fresh_folder("gallery-shots");
  mfbatch({"-o", out, own + "/examples", own + "/programs", own + "/tests"});
  const struct {
    std::string page, picture, size;
  } kShots[] = {
      {out + "/index.html", shots + "/mfbatch-gallery.png", "1100,900"},
      {out + "/examples/EASEL.GEM.html", shots + "/mfbatch-picture.png", "1100,1200"},
  };
  for (const auto& s : kShots) {
    fs::remove(s.picture);
    auto flags = chromium_flags(fresh_folder("chromium-shots"));
    flags.insert(flags.end(), {"--window-size=" + s.size, "--hide-scrollbars", "--virtual-time-budget=5000",
                               "--screenshot=" + s.picture, "file://" + s.page});
    const auto run = run_program(kChromium, flags);
    EXPECT_TRUE(fs::is_regular_file(s.picture)) << run.err;
    EXPECT_GT(fs::file_size(s.picture), 10000u) << s.picture;
  }
}

}  // namespace

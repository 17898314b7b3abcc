// The page in headless Chromium (Debian's, from PATH), opened from file://:
// each shared sample is dropped on it, and the canvas pixels and the PNG,
// SVG, C, Pascal and listing downloads are compared with what the console
// programs of the native build write for the same file. Also: a damaged
// file's message, the resource view, the keyboard and a phone's width.
//   node run.mjs PAGE_DIR NATIVE_CLI_DIR SAMPLES_DIR WORK_DIR [--screenshot FILE.png]
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const [pageDir, cliDir, samplesDir, workDir] = process.argv.slice(2, 6).map((p) => p && path.resolve(p));
const shotAt = process.argv.indexOf('--screenshot');
const screenshot = shotAt > 0 ? process.argv[shotAt + 1] : null;
if (!workDir) {
  console.error('usage: node run.mjs PAGE_DIR NATIVE_CLI_DIR SAMPLES_DIR WORK_DIR [--screenshot FILE.png]');
  process.exit(2);
}

let failures = 0;
// Keeps what the page gave when it differs, for a look afterwards.
function same(got, expected, what) {
  const ok = got.equals(expected);
  if (!ok) fs.writeFileSync(path.join(workDir, 'differs-' + what.replace(/[^A-Za-z0-9.-]+/g, '_')), got);
  return ok;
}
function check(ok, what) {
  if (ok) return;
  failures++;
  console.error(`FAIL ${what}`);
}

function which(program) {
  const found = spawnSync('sh', ['-c', `command -v ${program}`], { encoding: 'utf8' });
  return found.status === 0 ? found.stdout.trim() : null;
}

// What a console program writes for a file, run in a folder of its own with
// the sample's neighbours (its bit images) beside it.
function native(program, args, input) {
  const dir = fs.mkdtempSync(path.join(workDir, 'native-'));
  for (const name of fs.readdirSync(path.dirname(input))) {
    const from = path.join(path.dirname(input), name);
    if (fs.statSync(from).isFile()) fs.copyFileSync(from, path.join(dir, name));
  }
  const run = spawnSync(path.join(cliDir, program), [...args, path.basename(input)], { cwd: dir, encoding: 'buffer' });
  return { dir, status: run.status, stderr: run.stderr.toString() };
}

fs.mkdirSync(workDir, { recursive: true });
const executablePath = which('chromium') || which('chromium-browser');
if (!executablePath) {
  console.error('run.mjs: no chromium on PATH');
  process.exit(1);
}
const browser = await chromium.launch({ executablePath, args: ['--no-sandbox'] });
const context = await browser.newContext({ acceptDownloads: true, viewport: { width: 1280, height: 900 } });
const page = await context.newPage();
const pageErrors = [];
page.on('pageerror', (e) => pageErrors.push(e.message));
const url = pathToFileURL(path.join(pageDir, 'index.html')).href;
await page.goto(url);
await page.waitForFunction(() => window.gemkitReady === true, null, { timeout: 60000 });

// Gives the page files as a drop does, and waits for what it shows.
async function give(files) {
  const before = await page.evaluate(() => window.gemkitShown || 0);
  await page.setInputFiles('#pick', files);
  await page.waitForFunction((n) => (window.gemkitShown || 0) > n, before, { timeout: 60000 });
}

// What a button gives for download; nothing (and the page's message) when
// it gives no file. Headless Chromium now and then drops a download that
// follows another closely: the button is pressed again then.
async function download(button) {
  for (let attempt = 0; attempt < 3; attempt++) {
    try {
      const [d] = await Promise.all([page.waitForEvent('download', { timeout: 5000 }), page.click(button)]);
      const file = path.join(workDir, 'download-' + d.suggestedFilename());
      await d.saveAs(file);
      return { name: d.suggestedFilename(), bytes: fs.readFileSync(file) };
    } catch (e) {
      if (!(await page.isHidden('#messages'))) break;
    }
  }
  const shown = await page.textContent('#messages');
  return { name: null, bytes: Buffer.from(`no download from ${button}: ${shown}`) };
}

// The canvas's pixels, and those of a PNG decoded by the same browser.
const canvasPixels = () => page.evaluate(() => {
  const c = document.getElementById('canvas');
  return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data).join(',');
});
const pngPixels = (bytes) => page.evaluate(async (b64) => {
  const blob = await (await fetch('data:image/png;base64,' + b64)).blob();
  const bitmap = await createImageBitmap(blob);
  const c = new OffscreenCanvas(bitmap.width, bitmap.height);
  const g = c.getContext('2d');
  g.drawImage(bitmap, 0, 0);
  return Array.from(g.getImageData(0, 0, bitmap.width, bitmap.height).data).join(',');
}, bytes.toString('base64'));

// Sets the translator's lists (option -> value); the others to their first
// value as the page preselects it: mf2src's default.
async function chooseSource(choices) {
  for (const select of await page.locator('#translator-options select').all()) {
    const option = await select.getAttribute('data-option');
    const preselected = await select.evaluate((e) => [...e.options].find((o) => o.defaultSelected)?.value ?? e.options[0].value);
    await select.selectOption(choices[option] ?? preselected);
  }
}

// Every shared picture, given with the other files of its folder.
const pictureDir = path.join(samplesDir, 'metafiles');
const neighbours = fs.readdirSync(pictureDir).map((n) => path.join(pictureDir, n));
const pictures = neighbours.filter((n) => /\.gem$/i.test(n)).sort();
// All of them at once, as a drop of a whole folder gives them.
await give(neighbours);
const listed = await page.locator('#files li').count();
check(listed === neighbours.length, `${neighbours.length} files given at once, ${listed} listed`);
for (const picture of pictures) {
  const name = path.basename(picture);
  await give([picture]);
  const messages = await page.textContent('#messages');
  const png = native('mfplay', ['-o', 'out.png'], picture);
  if (png.status !== 0) {
    check(messages.trim() === png.stderr.trim(), `${name}: the page says ${JSON.stringify(messages)}, mfplay ${JSON.stringify(png.stderr)}`);
    continue;
  }
  const nativePng = fs.readFileSync(path.join(png.dir, 'out.png'));
  const got = await download('#get-png');
  check(got.bytes.equals(nativePng), `${name}: the PNG differs from mfplay -o's`);
  check(await canvasPixels() === await pngPixels(nativePng), `${name}: the canvas differs from mfplay's pixels`);

  const svg = native('mfplay', ['-o', 'out.svg'], picture);
  const gotSvg = await download('#get-svg');
  check(svg.status === 0 && same(gotSvg.bytes, fs.readFileSync(path.join(svg.dir, 'out.svg')), `${name}.svg`), `${name}: the SVG differs from mfplay -o's`);

  // The translator's choices as mf2src takes them on its command line.
  for (const choices of [{ '--kind': 'c' }, { '--kind': 'pascal', '--header': 'comments', '--form': 'bare' },
    { '--kind': 'c', '--sizes': 'recorded', '--frame': 'whole' }, { '--kind': 'listing' }]) {
    const offered = await page.locator('#translator-options select').evaluateAll((all) => all.map((e) => e.dataset.option));
    check(Object.keys(choices).every((o) => offered.includes(o)), `the page offers ${offered.join(' ')}`);
    await chooseSource(choices);
    const args = [...Object.entries(choices).flat(), '-o', 'out.src'];
    const src = native('mf2src', args, picture);
    const gotSrc = await download('#get-source');
    check(src.status === 0 && same(gotSrc.bytes, fs.readFileSync(path.join(src.dir, 'out.src')), `${name}-${Object.values(choices).join('-')}`), `${name}: mf2src ${args.join(' ')} differs`);
  }
  await chooseSource({});
  const listing = native('mf2src', ['--kind', 'listing', '-o', 'out.txt'], picture);
  const gotListing = await download('#get-listing');
  check(gotListing.bytes.equals(fs.readFileSync(path.join(listing.dir, 'out.txt'))), `${name}: the listing differs`);
  check(gotListing.name === name.replace(/\.[^.]*$/, '') + '.TXT', `${name}: the listing is named ${gotListing.name}`);
}

// Damaged files: the console program's message, word for word.
const damaged = [
  ['TEXT.GEM', Buffer.from('This is a letter, not a picture.\n')],
  ['CUT.GEM', fs.readFileSync(path.join(pictureDir, 'DEMO.GEM')).subarray(0, 20)],
  ['EMPTY.GEM', Buffer.alloc(0)],
];
const damagedDir = path.join(workDir, 'damaged');
fs.mkdirSync(damagedDir, { recursive: true });
for (const [name, bytes] of damaged) {
  const file = path.join(damagedDir, name);
  fs.writeFileSync(file, bytes);
  await give([file]);
  const shown = (await page.textContent('#messages')).trim();
  const run = native('mfplay', ['-o', 'out.png'], file);
  check(run.status !== 0 || shown === '', `${name}: mfplay draws it (status ${run.status})`);
  check(shown === run.stderr.trim(), `${name}: the page says ${JSON.stringify(shown)}, mfplay ${JSON.stringify(run.stderr.trim())}`);
  check(await page.isVisible('#messages') === (run.stderr.trim() !== ''), `${name}: the message is not shown`);
}

// Resource files: every tree listed and drawn as rscview --tree draws it.
const resourceDir = path.join(samplesDir, 'resources');
for (const resource of fs.readdirSync(resourceDir).filter((n) => /\.rsc$/i.test(n)).sort()) {
  const file = path.join(resourceDir, resource);
  await give([file]);
  const trees = await page.locator('#tree-list button').count();
  const expected = spawnSync(path.join(cliDir, 'rscview'), ['--list', file], { encoding: 'utf8' }).stdout;
  const count = (expected.match(/^tree \d+/gim) || []).length;
  check(trees === count, `${resource}: ${trees} trees listed, rscview lists ${count}`);
  for (let t = 0; t < trees; t++) {
    if (t > 0) {
      const before = await page.evaluate(() => window.gemkitShown);
      await page.locator('#tree-list button').nth(t).click();
      await page.waitForFunction((n) => window.gemkitShown > n, before);
    }
    const run = native('rscview', ['--tree', String(t), '-o', 'out.png'], file);
    const shown = (await page.textContent('#messages')).trim();
    if (run.status !== 0) {
      check(shown === run.stderr.trim(), `${resource} tree ${t}: the page says ${JSON.stringify(shown)}, rscview ${JSON.stringify(run.stderr.trim())}`);
      continue;
    }
    const nativePng = fs.readFileSync(path.join(run.dir, 'out.png'));
    check(await canvasPixels() === await pngPixels(nativePng), `${resource} tree ${t}: the canvas differs from rscview's pixels`);
    const got = await download('#get-png');
    check(same(got.bytes, nativePng, `${resource}-${t}.png`), `${resource} tree ${t}: the PNG differs from rscview's`);
  }
}
// A picture given as a resource file gets rscview's message.
{
  const file = path.join(damagedDir, 'PICTURE.RSC');
  fs.copyFileSync(path.join(pictureDir, 'DEMO.GEM'), file);
  await give([file]);
  const run = native('rscview', ['--list'], file);
  check((await page.textContent('#messages')).trim() === run.stderr.trim(), 'a metafile named .RSC: not rscview\'s message');
}

// A ZIP of pictures: its members are given as files.
if (which('zip')) {
  const zipFile = path.join(workDir, 'pictures.zip');
  fs.rmSync(zipFile, { force: true });
  execFileSync('zip', ['-q', '-j', zipFile, path.join(pictureDir, 'DUCK.GEM'), path.join(pictureDir, 'DUCK.IMG')]);
  await give([zipFile]);
  const run = native('mfplay', ['-o', 'out.png'], path.join(pictureDir, 'DUCK.GEM'));
  const got = await download('#get-png');
  check(got.bytes.equals(fs.readFileSync(path.join(run.dir, 'out.png'))), 'DUCK.GEM from a ZIP: not mfplay\'s PNG');
  // A damaged archive is named with what is wrong, and nothing is taken from it.
  const whole = fs.readFileSync(zipFile);
  for (const [name, bytes, message] of [
    ['LETTER.ZIP', Buffer.from('Not an archive at all.\n'), 'LETTER.ZIP: not a ZIP archive (no end of central directory)'],
    ['CUT.ZIP', Buffer.concat([whole.subarray(0, 40), whole.subarray(whole.length - 22)]), 'CUT.ZIP: a damaged ZIP directory'],
  ]) {
    const file = path.join(damagedDir, name);
    fs.writeFileSync(file, bytes);
    await page.setInputFiles('#pick', [file]);
    await page.waitForFunction((m) => document.getElementById('messages').textContent === m, message, { timeout: 10000 })
      .catch(async () => check(false, `${name}: the page says ${JSON.stringify(await page.textContent('#messages'))}, not ${JSON.stringify(message)}`));
  }
}

// A drop of two files at once on the drop area: both are taken, and the
// picture finds its bit image.
{
  const fresh = await context.newPage();
  await fresh.goto(url);
  await fresh.waitForFunction(() => window.gemkitReady === true);
  const files = ['DUCK.GEM', 'DUCK.IMG'].map((n) => [n, fs.readFileSync(path.join(pictureDir, n)).toString('base64')]);
  const dataTransfer = await fresh.evaluateHandle((list) => {
    const dt = new DataTransfer();
    for (const [name, b64] of list) dt.items.add(new File([Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))], name));
    return dt;
  }, files);
  await fresh.dispatchEvent('#drop', 'drop', { dataTransfer });
  await fresh.waitForFunction(() => window.gemkitShown > 0);
  const shown = await fresh.locator('#files li').allTextContents();
  check(shown.length === 2 && (await fresh.textContent('#messages')) === '', `a drop of DUCK.GEM and DUCK.IMG: ${JSON.stringify(shown)}, ${await fresh.textContent('#messages')}`);
  await fresh.close();
}

// The keyboard: the drop area and every control are reached with Tab, and
// the zoom keys work in whole steps.
await give([path.join(pictureDir, 'DEMO.GEM')]);
// The canvas is named by the program's window title, which names the picture.
const label = await page.getAttribute('#canvas', 'aria-label');
check(label.includes('DEMO.GEM'), `the canvas is labelled ${JSON.stringify(label)}`);
await page.evaluate(() => document.activeElement && document.activeElement.blur());
const width = () => page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().width);
const fitted = await width();
await page.keyboard.press('+');
const larger = await width();
check(larger === fitted + 640, `the + key: ${fitted} px wide, then ${larger}`);
await page.keyboard.press('0');
check(await width() === fitted, 'the 0 key does not fit the picture again');
await page.keyboard.press('s');
check(await page.isVisible('#svg') && !(await page.isVisible('#canvas')), 'the s key does not show the SVG');
await page.keyboard.press('r');
check(await page.isVisible('#canvas'), 'the r key does not show the raster');
const reached = new Set();
for (let k = 0; k < 40; k++) {
  await page.keyboard.press('Tab');
  reached.add(await page.evaluate(() => document.activeElement.id || document.activeElement.textContent.trim()));
}
for (const id of ['drop', 'show-svg', 'zoom-in', 'get-png', 'get-svg', 'get-source']) {
  check(reached.has(id) || reached.has(document_text(id)), `Tab never reaches ${id}`);
}
function document_text(id) { return { 'get-png': 'PNG', 'get-svg': 'SVG', 'get-source': 'Source' }[id]; }

// A picture given without its bit image: mfplay's word on the missing image,
// on a page that has not been given it.
{
  const alone = path.join(workDir, 'alone');
  fs.mkdirSync(alone, { recursive: true });
  fs.copyFileSync(path.join(pictureDir, 'DUCK.GEM'), path.join(alone, 'DUCK.GEM'));
  const fresh = await context.newPage();
  await fresh.goto(url);
  await fresh.waitForFunction(() => window.gemkitReady === true);
  await fresh.setInputFiles('#pick', [path.join(alone, 'DUCK.GEM')]);
  await fresh.waitForFunction(() => window.gemkitShown > 0);
  const run = native('mfplay', ['-o', 'out.png'], path.join(alone, 'DUCK.GEM'));
  const shown = (await fresh.textContent('#messages')).trim();
  check(run.stderr.trim() !== '' && shown === run.stderr.trim(), `DUCK.GEM alone: the page says ${JSON.stringify(shown)}, mfplay ${JSON.stringify(run.stderr.trim())}`);
  await fresh.close();
}

// The README's picture: the page with the example picture and its downloads.
if (screenshot) {
  const fresh = await context.newPage();
  await fresh.setViewportSize({ width: 1180, height: 660 });
  await fresh.goto(url);
  await fresh.waitForFunction(() => window.gemkitReady === true);
  const example = path.join(path.dirname(new URL(import.meta.url).pathname), '..', '..', 'examples', 'EASEL.GEM');
  await fresh.setInputFiles('#pick', [example]);
  await fresh.waitForFunction(() => window.gemkitShown > 0);
  await fresh.screenshot({ path: screenshot });
  await fresh.close();
}

// A phone: nothing wider than the screen.
await page.setViewportSize({ width: 375, height: 740 });
await page.keyboard.press('0');
const overflow = await page.evaluate(() => document.documentElement.scrollWidth);
check(overflow <= 375, `at a phone's width the page is ${overflow} px wide`);

check(pageErrors.length === 0, `errors in the page: ${pageErrors.join('; ')}`);
await browser.close();
if (failures) {
  console.error(`page tests: ${failures} failed`);
  process.exit(1);
}
console.log(`page tests: ${pictures.length} pictures and the resource files as the console programs draw them`);

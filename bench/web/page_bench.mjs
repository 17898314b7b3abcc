// The page in headless Chromium: load to first picture, drawing times of
// pictures (the canvas, and the PNG mfplay -o writes) and the page's memory
// over 50 pictures. Prints one line per figure; bench/web/run sets them
// beside the native figures of the same run.
//   node page_bench.mjs PAGE_DIR PICTURE... (the first is drawn first, the
//   rest for the memory)
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from '../../web/test/node_modules/playwright-core/index.mjs';

const [pageDir, ...pictures] = process.argv.slice(2);
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--enable-precise-memory-info', '--js-flags=--expose-gc'],
});
const page = await browser.newPage();
await page.goto(pathToFileURL(path.join(pageDir, 'index.html')).href);
await page.waitForFunction(() => window.gemkitReady === true, null, { polling: 1 });
const ready = await page.evaluate(() => performance.now());
await page.setInputFiles('#pick', pictures);  // the first one is shown
await page.waitForFunction(() => window.gemkitShown > 0, null, { polling: 1 });
const first = await page.evaluate(() => window.gemkitFirstFrame);
console.log(`load_to_ready_ms ${ready.toFixed(1)}`);
console.log(`load_to_first_picture_ms ${first.toFixed(1)}`);

// The best of five of each: a drawing on the canvas and a PNG written.
const times = await page.evaluate((names) => names.map((file) => {
  const name = file.split('/').pop();
  const best = (argv) => {
    let min = Infinity;
    for (let k = 0; k < 5; k++) {
      const t = performance.now();
      if (page.run(argv) !== 0) throw new Error(argv.join(' ') + ': ' + errors.join(' / '));
      min = Math.min(min, performance.now() - t);
    }
    return min;
  };
  return [name, best(['mfplay', name]), best(['mfplay', '-o', '/out/bench.png', name])];
}), pictures.slice(0, 2));
for (const [name, canvas, png] of times) {
  console.log(`draw_ms ${name} ${canvas.toFixed(2)}`);
  console.log(`png_ms ${name} ${png.toFixed(2)}`);
}

// Memory: 50 pictures shown one after another.
const memory = await page.evaluate((names) => {
  const rows = [];
  for (let k = 0; k < 50; k++) {
    page.show(names[k % names.length].split('/').pop());
    if (window.gc) window.gc();
    rows.push([Module.HEAP8.length, performance.memory.usedJSHeapSize]);
  }
  return rows;
}, pictures.slice(1));
for (const k of [0, 9, 49]) console.log(`memory_after ${k + 1} ${memory[k][0]} ${memory[k][1]}`);
console.log(`memory_peak ${Math.max(...memory.map((r) => r[0]))} ${Math.max(...memory.map((r) => r[1]))}`);
await browser.close();

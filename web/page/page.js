// The page: files given by drop or pick go into the module's input folder;
// the one chosen is drawn (a picture by mfplay's playback, a resource file
// tree by tree as rscview draws it) and can be taken away as the console
// programs write it.
'use strict';

const $ = (id) => document.getElementById(id);
const errors = [];  // the module's error stream since the last call
const output = [];  // and its standard output

var Module = {
  print: (line) => output.push(line),
  printErr: (line) => errors.push(line),
  // The page backend hands over each frame (R, G, B, A bytes).
  showFrame: (rgba, width, height) => {
    if (window.gemkitFirstFrame === undefined) window.gemkitFirstFrame = performance.now();
    const canvas = $('canvas');
    canvas.width = width;
    canvas.height = height;
    canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
  },
  // The program's window title names the picture drawn.
  setTitle: (title) => $('canvas').setAttribute('aria-label', title),
  onRuntimeInitialized: () => page.ready(),
};

const page = {
  files: new Map(),  // name -> 'picture' | 'resource' | 'image' | 'other'
  current: null,     // the name shown
  kind: null,
  zoom: 0,           // whole pixels per screen pixel; 0 fits
  svgShown: false,
  svgText: null,
  tree: 0,
  trees: 0,

  ready() {
    // mfplay's own screen first (its size when given none), then larger ones.
    $('size').add(new Option('mfplay\'s', ''));
    for (const [sw, sh] of [[800, 600], [1024, 768], [1280, 960]]) $('size').add(new Option(`${sw} × ${sh}`, `${sw}x${sh}`));
    this.buildTranslatorOptions();
    $('status').textContent = 'Ready: give me a GEM picture or a resource file.';
    window.gemkitReady = true;
  },

  // Calls fn(argc, argv) of the module with these strings as argv.
  withArgv(argv, fn) {
    errors.length = 0;
    output.length = 0;
    const pointers = argv.map((arg) => {
      const size = Module.lengthBytesUTF8(arg) + 1;
      const p = Module._malloc(size);
      Module.stringToUTF8(arg, p, size);
      return p;
    });
    const array = Module._malloc(4 * (argv.length + 1));
    pointers.forEach((p, i) => Module.HEAP32[(array >> 2) + i] = p);
    Module.HEAP32[(array >> 2) + argv.length] = 0;
    try {
      return fn(argv.length, array);
    } finally {
      pointers.forEach((p) => Module._free(p));
      Module._free(array);
    }
  },

  // Runs a console program (its name first) with these arguments in the
  // input folder; its exit status. Its error stream is in `errors`.
  run(argv) { return this.withArgv(argv, Module._web_run); },

  // The translator's options with a list of values, each with its values
  // (from the translator's own message for a value it does not take), the
  // one it takes when not told preselected.
  buildTranslatorOptions() {
    const names = Module.UTF8ToString(Module._web_translator_options()).split('\n').filter(Boolean);
    const box = $('translator-options');
    for (const name of names) {
      this.run(['mf2src', name, '\u0001', 'x']);
      const m = /\(one of ([^)]*)\)/.exec(errors.join('\n'));
      if (!m) continue;
      const label = document.createElement('label');
      label.textContent = name.replace(/^--/, '') + ' ';
      const select = document.createElement('select');
      select.dataset.option = name;
      for (const v of m[1].split(', ')) {
        const chosen = this.withArgv(['mf2src', name, v, 'x'], Module._web_translator_default) === 1;
        select.add(new Option(v, v, chosen, chosen));
      }
      label.append(select);
      box.append(label);
    }
  },

  translatorArguments() {
    const argv = ['mf2src'];
    for (const select of $('translator-options').querySelectorAll('select')) argv.push(select.dataset.option, select.value);
    const name = $('procedure-name').value.trim();
    if (name) argv.push('--name', name);
    return argv;
  },

  async addFiles(list) {
    let first = null;
    for (const file of list) {
      const bytes = new Uint8Array(await file.arrayBuffer());
      if (/\.zip$/i.test(file.name)) {
        let members;
        try {
          members = await unzip(bytes);
        } catch (e) {
          this.showMessages([`${file.name}: ${e.message}`]);
          continue;
        }
        for (const [name, data] of members) {
          const shown = this.addFile(name, data);
          first = first || shown;
        }
      } else {
        const shown = this.addFile(file.name, bytes);
        first = first || shown;
      }
    }
    this.listFiles();
    if (first) this.show(first);
    else if (this.files.size) $('status').textContent = 'Bit images are drawn by the pictures given with them.';
  },

  // One file into the input folder (a name given again replaces the file);
  // the name when it can be shown, else null.
  addFile(path, bytes) {
    const name = path.split(/[\\/]/).pop();
    if (!name || name === '.' || name === '..') return null;
    try { Module.FS.unlink('/in/' + name); } catch (e) { /* a new name */ }
    Module.FS.writeFile('/in/' + name, bytes);
    const kind = /\.gem$/i.test(name) ? 'picture' : /\.rsc$/i.test(name) ? 'resource' : /\.img$/i.test(name) ? 'image' : 'other';
    this.files.set(name, kind);
    return kind === 'picture' || kind === 'resource' ? name : null;
  },

  listFiles() {
    const ul = $('files');
    ul.replaceChildren();
    for (const [name, kind] of [...this.files].sort()) {
      const li = document.createElement('li');
      if (kind === 'picture' || kind === 'resource') {
        const b = document.createElement('button');
        b.textContent = name;
        b.title = kind === 'picture' ? 'A GEM picture' : 'A resource file';
        b.setAttribute('aria-current', String(name === this.current));
        b.addEventListener('click', () => this.show(name));
        li.append(b);
      } else {
        li.textContent = name + (kind === 'image' ? ' (bit image for the pictures)' : '');
      }
      ul.append(li);
    }
  },

  showMessages(lines) {
    const box = $('messages');
    box.textContent = lines.join('\n');
    box.hidden = lines.length === 0;
  },

  // mfplay's --size, when one is chosen.
  sizeArguments() { return $('size').value ? ['--size', $('size').value] : []; },

  show(name) {
    this.current = name;
    this.kind = this.files.get(name);
    this.listFiles();
    this.svgText = null;
    $('svg').hidden = true;
    $('canvas').hidden = false;
    $('about').hidden = true;
    $('toolbar').hidden = true;
    const canvas = $('canvas');
    canvas.width = canvas.height = 0;
    document.body.classList.toggle('picture', this.kind === 'picture');
    document.body.classList.toggle('resource', this.kind === 'resource');
    if (this.kind === 'picture') this.showPicture(name); else this.showResource(name);
    window.gemkitShown = (window.gemkitShown || 0) + 1;
  },

  showPicture(name) {
    const started = performance.now();
    const status = this.run(['mfplay', ...this.sizeArguments(), '--verbose', name]);
    this.drawMs = performance.now() - started;
    // --verbose's lines are the record counts; the rest is mfplay's say.
    const counts = errors.map((l) => /: (\d+) records played, (\d+) left out$/.exec(l)).find(Boolean);
    this.showMessages(errors.filter((l) => !l.startsWith(`mfplay: ${name}: words `) && !/ records played, \d+ left out$/.test(l)));
    if (status !== 0) {
      $('status').textContent = `${name} could not be drawn.`;
      return;
    }
    Module.ccall('web_open_picture', 'number', ['string'], [name]);
    const word = (i) => Module.UTF8ToString(Module._web_header_word(i));
    const n = (i) => Number(word(i));
    fillList($('header'), [
      ['Version', word(2)], ['Coordinates', n(3) === 0 ? 'NDC (0 to 32767)' : 'raster (RC)'],
      ['Extent', `(${word(4)}, ${word(5)}) to (${word(6)}, ${word(7)})`],
      ['Page', n(8) > 0 && n(9) > 0 ? `${n(8) / 10} × ${n(9) / 10} mm` : 'not given'],
      ['Header words', word(1)], ['Words', word(15)],
    ]);
    fillList($('counts'), counts ? [['Played', counts[1]], ['Left out', counts[2]]] : []);
    $('facts').hidden = false;
    $('trees').hidden = true;
    $('about').hidden = false;
    $('toolbar').hidden = false;
    $('status').textContent = `${name}: drawn in ${Math.round(this.drawMs)} ms.`;
    this.fitView();
  },

  showResource(name) {
    const status = this.run(['rscview', '--list', name]);
    this.showMessages(errors.slice());
    if (status !== 0) {
      $('status').textContent = `${name} could not be read.`;
      return;
    }
    this.listing = output.join('\n') + '\n';
    const titles = output.filter((l) => /^tree \d+/.test(l));
    this.trees = titles.length;
    const list = $('tree-list');
    list.replaceChildren();
    titles.forEach((title, t) => {
      const li = document.createElement('li');
      li.value = t;
      const b = document.createElement('button');
      b.textContent = title;
      b.addEventListener('click', () => this.showTree(t));
      li.append(b);
      list.append(li);
    });
    $('facts').hidden = true;
    $('trees').hidden = false;
    $('about').hidden = false;
    $('toolbar').hidden = false;
    this.showTree(0);
  },

  showTree(t) {
    this.tree = t;
    $('tree-list').querySelectorAll('button').forEach((b, i) => b.setAttribute('aria-current', String(i === t)));
    const status = this.run(['rscview', '--tree', String(t), this.current]);
    this.showMessages(errors.slice());
    if (status === 0) $('status').textContent = `${this.current}: tree ${t} of ${this.trees}.`;
    window.gemkitShown = (window.gemkitShown || 0) + 1;
    this.fitView();
  },

  // Whole screen pixels per page pixel: the largest that fits the stage.
  fitZoom() {
    const canvas = $('canvas');
    if (!canvas.width) return 1;
    const room = $('stage').clientWidth || canvas.width;
    const tall = Math.max(200, window.innerHeight - $('stage').getBoundingClientRect().top - 16);
    return Math.max(1, Math.floor(Math.min(room / canvas.width, tall / canvas.height)));
  },

  fitView() { this.zoom = 0; this.applyZoom(); },

  applyZoom() {
    const canvas = $('canvas');
    const factor = this.zoom || this.fitZoom();
    const room = $('stage').clientWidth;
    // Narrower than the screen (a phone): the whole picture at the page's width.
    const narrow = this.zoom === 0 && room > 0 && room < canvas.width;
    canvas.style.width = narrow ? '100%' : `${canvas.width * factor}px`;
    canvas.style.height = narrow ? 'auto' : `${canvas.height * factor}px`;
    const img = $('svg');
    img.style.width = canvas.style.width;
    img.style.height = canvas.style.height;
    $('zoom').textContent = narrow ? 'fit' : `${factor}×`;
  },

  zoomBy(step) {
    const now = this.zoom || this.fitZoom();
    this.zoom = Math.min(16, Math.max(1, now + step));
    this.applyZoom();
  },

  // A file a program writes into /out for these arguments, or null (the
  // program's message shown).
  written(argv, name) {
    const path = '/out/' + name;
    try { Module.FS.unlink(path); } catch (e) { /* not there */ }
    const status = this.run([argv[0], ...argv.slice(1, -1), '-o', path, argv[argv.length - 1]]);
    this.showMessages(errors.slice());
    return status === 0 ? Module.FS.readFile(path) : null;
  },

  svg() {
    if (this.svgText === null) this.svgText = this.written(['mfplay', ...this.sizeArguments(), this.current], 'picture.svg');
    return this.svgText;
  },

  showSvg(on) {
    if (this.kind !== 'picture') on = false;
    const bytes = on ? this.svg() : null;
    on = on && bytes !== null;
    this.svgShown = on;
    $('show-svg').setAttribute('aria-pressed', String(on));
    $('show-raster').setAttribute('aria-pressed', String(!on));
    if (on) $('svg').src = URL.createObjectURL(new Blob([bytes], { type: 'image/svg+xml' }));
    $('svg').hidden = !on;
    $('canvas').hidden = on;
  },

  stem() { return this.current.replace(/\.[^.]*$/, ''); },

  downloadPng() {
    const bytes = this.kind === 'resource'
      ? this.written(['rscview', '--tree', String(this.tree), this.current], 'picture.png')
      : this.written(['mfplay', ...this.sizeArguments(), this.current], 'picture.png');
    const name = this.kind === 'resource' ? `${this.stem()}-tree${this.tree}.png` : `${this.stem()}.png`;
    if (bytes) save(name, bytes, 'image/png');
  },

  downloadSvg() {
    const bytes = this.svg();
    if (bytes) save(`${this.stem()}.svg`, bytes, 'image/svg+xml');
  },

  // The translation as mf2src writes it, under the name mf2src gives it.
  downloadSource(argv) {
    const name = this.withArgv([...argv, this.current], (argc, p) => Module.UTF8ToString(Module._web_output_name(argc, p)));
    const bytes = this.written([...argv, this.current], name);
    if (bytes) save(name, bytes, 'text/plain');
  },

  downloadListing() {
    const argv = this.translatorArguments();
    const k = argv.indexOf('--kind');
    if (k >= 0) argv[k + 1] = 'listing'; else argv.push('--kind', 'listing');
    this.downloadSource(argv);
  },

  downloadResourceListing() {
    save(`${this.stem()}.txt`, this.listing, 'text/plain');
  },
};

function fillList(dl, pairs) {
  dl.replaceChildren();
  for (const [term, value] of pairs) {
    const dt = document.createElement('dt');
    dt.textContent = term;
    const dd = document.createElement('dd');
    dd.textContent = String(value);
    dl.append(dt, dd);
  }
}

function save(name, data, type) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([data], { type }));
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
}

// The members of a ZIP archive (stored or deflated), by the browser's own
// inflater: [name, bytes] pairs, folders left out.
async function unzip(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  let end = -1;
  for (let i = bytes.length - 22; i >= Math.max(0, bytes.length - 65557); i--) {
    if (view.getUint32(i, true) === 0x06054b50) { end = i; break; }
  }
  if (end < 0) throw new Error('not a ZIP archive (no end of central directory)');
  const count = view.getUint16(end + 10, true);
  let at = view.getUint32(end + 16, true);
  const members = [];
  for (let k = 0; k < count; k++) {
    if (at + 46 > bytes.length || view.getUint32(at, true) !== 0x02014b50) throw new Error('a damaged ZIP directory');
    const method = view.getUint16(at + 10, true);
    const packed = view.getUint32(at + 20, true);
    const nameLength = view.getUint16(at + 28, true);
    const extra = view.getUint16(at + 30, true), comment = view.getUint16(at + 32, true);
    const local = view.getUint32(at + 42, true);
    const name = new TextDecoder().decode(bytes.subarray(at + 46, at + 46 + nameLength));
    at += 46 + nameLength + extra + comment;
    if (name.endsWith('/')) continue;
    if (local + 30 > bytes.length) throw new Error(`${name}: outside the archive`);
    const start = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
    const data = bytes.subarray(start, start + packed);
    if (method === 0) {
      members.push([name, data]);
    } else if (method === 8) {
      const stream = new Blob([data]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
      members.push([name, new Uint8Array(await new Response(stream).arrayBuffer())]);
    } else {
      throw new Error(`${name}: packed by method ${method}, which this page does not unpack`);
    }
  }
  return members;
}

// Input: drop, pick, and the keyboard.
const drop = $('drop');
drop.addEventListener('dragover', (e) => { e.preventDefault(); drop.classList.add('over'); });
drop.addEventListener('dragleave', () => drop.classList.remove('over'));
document.addEventListener('dragover', (e) => e.preventDefault());
document.addEventListener('drop', (e) => {
  e.preventDefault();
  drop.classList.remove('over');
  // The list is emptied when the event ends: its files are taken now.
  if (window.gemkitReady && e.dataTransfer.files.length) page.addFiles([...e.dataTransfer.files]);
});
drop.addEventListener('keydown', (e) => {
  if (e.key === 'Enter' || e.key === ' ') { e.preventDefault(); $('pick').click(); }
});
$('pick').addEventListener('change', (e) => {
  if (window.gemkitReady) page.addFiles([...e.target.files]);
  e.target.value = '';  // the same file picked again is a change too
});
$('show-raster').addEventListener('click', () => page.showSvg(false));
$('show-svg').addEventListener('click', () => page.showSvg(true));
$('zoom-in').addEventListener('click', () => page.zoomBy(1));
$('zoom-out').addEventListener('click', () => page.zoomBy(-1));
$('zoom-fit').addEventListener('click', () => page.fitView());
$('size').addEventListener('change', () => { if (page.current) page.show(page.current); });
$('get-png').addEventListener('click', () => page.downloadPng());
$('get-svg').addEventListener('click', () => page.downloadSvg());
$('get-source').addEventListener('click', () => page.downloadSource(page.translatorArguments()));
$('get-listing').addEventListener('click', () => page.downloadListing());
$('get-resource-listing').addEventListener('click', () => page.downloadResourceListing());
window.addEventListener('resize', () => page.applyZoom());
document.addEventListener('keydown', (e) => {
  if (!page.current || e.target.matches('input, select, textarea') || e.ctrlKey || e.metaKey || e.altKey) return;
  const keys = { '+': () => page.zoomBy(1), '=': () => page.zoomBy(1), '-': () => page.zoomBy(-1),
    '0': () => page.fitView(), r: () => page.showSvg(false), s: () => page.showSvg(true) };
  if (keys[e.key]) { e.preventDefault(); keys[e.key](); }
});

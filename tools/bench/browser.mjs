// The browser rows of the benchmark, in the headless Chromium of the browser layer: the time
// from navigation to the first frame shown, the frame time and the renderer's main-thread CPU per
// frame over a steady stretch, for the program's page, the same scene written directly on
// Emscripten's HTML5 API, and a bare WebGL 2 clear page (the ceiling), in interleaved rounds,
// each load in a fresh browser with an empty cache; then the pages' download sizes.
// Usage: node browser.mjs BUILD_WEB   (environment: BENCH_ROUNDS (5), BENCH_SECONDS (5), BENCH_WARMUP (1))
import {spawn} from 'node:child_process';
import {once} from 'node:events';
import {readFileSync, statSync} from 'node:fs';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {gzipSync} from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));
const buildWeb = resolve(process.argv[2]);
const {default: puppeteer} = await import(pathToFileURL(
  join(buildWeb, 'browser-tests/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js')).href);
const {launchChromium} = await import(pathToFileURL(join(buildWeb, 'browser-tests/chromium.mjs')).href);
const rounds = Number(process.env.BENCH_ROUNDS || 5);
const seconds = Number(process.env.BENCH_SECONDS || 5);
const warmup = Number(process.env.BENCH_WARMUP || 1);
const viewport = {width: 960, height: 540};

// What each page says of its frames: how many were shown, and when the first was.
const pages = [
  {name: 'lumarel (web driver)', file: 'lumarel', files: ['lumarel.html', 'lumarel.js', 'lumarel.wasm', 'lumarel.data'],
   read: () => ({frames: Module.lumarel.frames(), first: Module.lumarel.firstFrameAt()})},
  {name: 'scene on the HTML5 API', file: 'web_scene',
   files: ['web_scene.html', 'web_scene.js', 'web_scene.wasm', 'web_scene.data'],
   read: () => ({frames: window.bench.frames, first: window.bench.first})},
  {name: 'bare WebGL 2 clear', file: 'webgl_clear', files: ['webgl_clear.html'],
   read: () => ({frames: window.bench.frames, first: window.bench.first})},
];

const sleep = (s) => new Promise((done) => setTimeout(done, s * 1000));

async function measure(address, page) {
  const {browser, close} = await launchChromium(puppeteer, viewport);
  try {
    const tab = await browser.newPage();
    const read = () => tab.evaluate(page.read).catch(() => ({frames: 0, first: null}));
    await tab.goto(`${address}${page.file}.html`);
    const end = Date.now() + 60000;
    let state = await read();
    while (state.first === null || state.first === undefined) {
      if (Date.now() > end) throw new Error(`${page.file}: no first frame`);
      await sleep(0.01);
      state = await read();
    }
    const first = state.first;
    await sleep(warmup);
    const session = await tab.createCDPSession();
    await session.send('Performance.enable');
    const busy = async () => (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const [frames0, busy0, time0] = [(await read()).frames, await busy(), performance.now()];
    await sleep(seconds);
    const [frames1, busy1, time1] = [(await read()).frames, await busy(), performance.now()];
    const frames = frames1 - frames0;
    return {first, frameMs: (time1 - time0) / frames, cpuMs: (1000 * (busy1 - busy0)) / frames};
  } finally {
    await close();
  }
}

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const spread = (values) => `${median(values).toFixed(1)} (${Math.min(...values).toFixed(1)}-${Math.max(...values).toFixed(1)})`;

const server = spawn('python3', [join(here, '../web/serve.py'), buildWeb, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
try {
  const [line] = await once(server.stdout, 'data');
  const address = new URL('.', line.toString().trim()).href;
  const results = new Map(pages.map((page) => [page.name, []]));
  for (let round = 0; round <= rounds; ++round)
    for (const page of pages) {
      const result = await measure(address, page);
      if (round > 0) results.get(page.name).push(result);  // round 0 warms the machine's caches
    }
  const bare = median(results.get('bare WebGL 2 clear').map((r) => r.first));
  console.log(`\nBrowser rows: headless Chromium on SwiftShader, ${viewport.width}x${viewport.height} viewport, ` +
              `the canvas half of it; medians (min-max) of ${rounds} rounds`);
  console.log('| page | first frame (ms) | vs bare page | frame time (ms) | main-thread CPU per frame (ms) |');
  console.log('| --- | --- | --- | --- | --- |');
  for (const page of pages) {
    const rows = results.get(page.name);
    const first = rows.map((r) => r.first);
    console.log(`| ${page.name} | ${spread(first)} | ${(median(first) / bare).toFixed(2)} | ` +
                `${spread(rows.map((r) => r.frameMs))} | ${spread(rows.map((r) => r.cpuMs))} |`);
  }
  console.log('\n| page | file | bytes | gzipped |');
  console.log('| --- | --- | --- | --- |');
  for (const page of pages) {
    let raw = 0, gzipped = 0;
    for (const file of page.files) {
      const bytes = statSync(join(buildWeb, file)).size;
      const packed = gzipSync(readFileSync(join(buildWeb, file)), {level: 9}).length;
      raw += bytes;
      gzipped += packed;
      console.log(`| ${page.name} | ${file} | ${bytes} | ${packed} |`);
    }
    console.log(`| ${page.name} | all | ${raw} | ${gzipped} |`);
  }
} finally {
  server.kill();
}

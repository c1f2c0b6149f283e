// The browser layer: the program's page from build-web/ in headless Chromium (Debian's, drawing
// WebGL 2 on SwiftShader), driven over the DevTools protocol by puppeteer-core, against a server
// on 127.0.0.1 that each row starts and stops.
// Usage: node browser_rows.mjs SERVE_PY BUILD_WEB_DIR ROW   (the rows are the keys of the tables below)
import {spawn} from 'node:child_process';
import {once} from 'node:events';
import puppeteer from 'puppeteer-core';

import {launchChromium} from './chromium.mjs';
import {gif, png, tiff} from './pictures.mjs';

const [servePy, buildWeb, rowName] = process.argv.slice(2);
const viewport = {width: 960, height: 540};
const client = {width: viewport.width / 2, height: viewport.height / 2};

// --- the server and the browser ---------------------------------------------------------------

async function startServer() {
  const server = spawn('python3', [servePy, buildWeb, '0'],
                       {stdio: ['ignore', 'pipe', 'inherit']});
  const [line] = await once(server.stdout, 'data');
  return {server, address: new URL('.', line.toString().trim()).href};
}

// The page of a program; `beforeMain` runs in the page once its files are in place, before main.
// The page notes each canvas that a WebGL context is made on.
async function openProgram(browser, address, program, beforeMain) {
  const page = await browser.newPage();
  const console = [];
  page.on('console', (message) => console.push(message.text()));
  page.on('pageerror', (error) => console.push(`page error: ${error.message}`));
  await page.evaluateOnNewDocument(() => {
    window.webglCanvases = [];
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, attributes) {
      const made = getContext.call(this, type, attributes);
      if (made && type.startsWith('webgl') && !window.webglCanvases.includes(this.id)) window.webglCanvases.push(this.id);
      return made;
    };
  });
  if (beforeMain)
    await page.evaluateOnNewDocument(`window.Module = {onRuntimeInitialized: () => { (${beforeMain})(); }};`);
  await page.goto(new URL(`${program}.html`, address).href);
  page.log = console;
  return page;
}

// --- what the page shows ------------------------------------------------------------------------

const frames = (page) => page.evaluate(() => Module.lumarel.frames());
const exitCode = (page) => page.evaluate(() => document.documentElement.getAttribute('data-exit-code'));

async function waitUntil(what, test, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

async function waitFrames(page, count) {
  const start = await frames(page);
  await waitUntil(`${count} frames`, async () => (await frames(page)) >= start + count);
}

const sleep = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));

// The window's canvas: its drawing-buffer size and its box on the page.
function canvas(page) {
  return page.evaluate(() => {
    const shown = [...document.querySelectorAll('canvas.lumarel-window')].find((c) => c.style.display !== 'none');
    if (!shown) return null;
    const box = shown.getBoundingClientRect();
    return {width: shown.width, height: shown.height, box: {x: box.x, y: box.y, width: box.width, height: box.height},
            fullScreen: document.fullscreenElement === shown};
  });
}

// The pixels of the canvas as the page shows them (a screenshot), 0xRRGGBB, top row first.
async function picture(page) {
  const shown = await canvas(page);
  const png = await page.screenshot({clip: shown.box, encoding: 'base64'});
  const pixels = await page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const context = new OffscreenCanvas(image.width, image.height).getContext('2d');
    context.drawImage(image, 0, 0);
    const rgba = context.getImageData(0, 0, image.width, image.height).data;
    const out = new Array(image.width * image.height);
    for (let i = 0; i < out.length; ++i) out[i] = (rgba[4 * i] << 16) | (rgba[4 * i + 1] << 8) | rgba[4 * i + 2];
    return {width: image.width, height: image.height, pixels: out};
  }, png);
  return pixels;
}

const sameFrame = (a, b) => a.width === b.width && a.height === b.height && a.pixels.every((p, i) => p === b.pixels[i]);

// The mean brightness (0..255) of the square at the frame's centre, a quarter of its height across.
function centreBrightness(frame) {
  const half = Math.floor(frame.height / 8);
  let sum = 0;
  for (let y = frame.height / 2 - half; y < frame.height / 2 + half; ++y)
    for (let x = frame.width / 2 - half; x < frame.width / 2 + half; ++x) {
      const p = frame.pixels[Math.floor(y) * frame.width + Math.floor(x)];
      sum += ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff);
    }
  return sum / (3 * 4 * half * half);
}

// The scenes' clear colour (0.3, 0.5, 0.9), shown opaque as on the desktop whatever its alpha.
const isClearColour = (p) => Math.abs(((p >> 16) & 0xff) - 77) <= 3 && Math.abs(((p >> 8) & 0xff) - 128) <= 3 &&
                     Math.abs((p & 0xff) - 230) <= 3;

// The share of the frame that is not the colour the scene clears to.
function coveredShare(frame, isBackground = isClearColour) {
  return frame.pixels.filter((p) => !isBackground(p)).length / frame.pixels.length;
}

// A key held until the program has drawn frames with it down, as a person's press lasts.
async function press(page, key, times = 1, modifiers = []) {
  for (let i = 0; i < times; ++i) {
    for (const modifier of modifiers) await page.keyboard.down(modifier);
    await page.keyboard.down(key);
    await waitFrames(page, 3);
    await page.keyboard.up(key);
    for (const modifier of modifiers.slice().reverse()) await page.keyboard.up(modifier);
    await waitFrames(page, 2);
  }
}

// A key that ends the program, held until it has ended (no frames come after the end).
async function holdUntilEnd(page, key) {
  await page.keyboard.down(key);
  await waitUntil('the end', () => exitCode(page));
  await page.keyboard.up(key);
}

// The program running: its first frames drawn.
async function running(page) {
  await waitUntil('the first frames', async () => (await page.evaluate(() => window.Module && Module.lumarel &&
                                                                          Module.lumarel.frames())) >= 5);
}

function check(condition, message) {
  if (!condition) throw new Error(message);
  console.log(`ok: ${message}`);
}

// --- the rows -------------------------------------------------------------------------------------

const sceneRows = {
  async LitCubeAtTheClientSize(page) {
    await running(page);
    const shown = await canvas(page);
    check(shown.width === client.width && shown.height === client.height,
          `the client area is half the viewport (${shown.width}x${shown.height})`);
    check(Math.abs(shown.box.x - client.width / 2) <= 1 && Math.abs(shown.box.y - client.height / 2) <= 1,
          `the window is centred (${shown.box.x},${shown.box.y})`);
    const frame = await picture(page);
    check(frame.width === client.width && frame.height === client.height, 'the page shows the canvas 1:1');
    const share = coveredShare(frame);
    check(share > 0.02 && share < 0.5, `the cube covers part of the window (${(100 * share).toFixed(1)}%)`);
    check(centreBrightness(frame) > 40, `the cube is lit (${centreBrightness(frame).toFixed(1)})`);
    const reddish = frame.pixels.filter((p) => ((p >> 16) & 0xff) > ((p & 0xff) + 30)).length;
    check(reddish > 200, `the texture's red tiles show (${reddish} pixels)`);
  },

  // The start-up's dummy windows are only asked for the WGL extension functions and strings: only
  // the program's window, and the canvas that takes GL calls while no context is current, get a
  // WebGL context, each of which costs the GPU process dearly before the first frame.
  async WebGLContextsOnlyWhereGLDraws(page) {
    await running(page);
    const shown = await page.evaluate(() =>
      [...document.querySelectorAll('canvas.lumarel-window')].find((c) => c.style.display !== 'none').id);
    const made = await page.evaluate(() => window.webglCanvases);
    check(made.filter((id) => id !== 'lumarel-no-context').join() === shown,
          `a WebGL context on the program's window alone (${made.join(', ')})`);
  },

  // At twice the pixel density the window keeps its place on the page with twice the pixels.
  async PhysicalPixelsAtTwiceTheDensity(page) {
    await running(page);
    const shown = await canvas(page);
    check(shown.width === 2 * client.width && shown.height === 2 * client.height,
          `the canvas has the physical pixels (${shown.width}x${shown.height})`);
    check(shown.box.width === client.width && shown.box.height === client.height,
          `at half the viewport's CSS size (${shown.box.width}x${shown.box.height})`);
    const frame = await picture(page);
    check(frame.width === shown.width, 'the page shows them 1:1');
    const share = coveredShare(frame);
    check(share > 0.02 && share < 0.5, `the cube covers part of the window (${(100 * share).toFixed(1)}%)`);
  },

  async SpacePausesTheArrowsMoveTheLightEscapeEnds(page) {
    await running(page);
    const turning = await picture(page);
    await waitFrames(page, 10);
    check(!sameFrame(await picture(page), turning), 'the cube turns');
    await press(page, 'Space');
    const paused = await picture(page);
    await waitFrames(page, 20);
    check(sameFrame(await picture(page), paused), 'Space pauses');
    await press(page, 'ArrowDown', 4);
    const farther = centreBrightness(await picture(page));
    check(farther + 3 < centreBrightness(paused), `the light moved away (${farther.toFixed(1)})`);
    await press(page, 'ArrowUp', 6);
    const nearer = centreBrightness(await picture(page));
    check(nearer > centreBrightness(paused) + 3, `the light came nearer (${nearer.toFixed(1)})`);
    await press(page, 'Space');
    const resumed = await picture(page);
    await waitFrames(page, 10);
    check(!sameFrame(await picture(page), resumed), 'Space resumes');
    await holdUntilEnd(page, 'Escape');
    check(await waitUntil('the end', () => exitCode(page)) === '0', 'Escape ends the program with exit code 0');
    check((await page.title()).includes('exit code 0'), 'the title says how it ended');
  },

  async AltEnterGoesFullScreenAndBack(page) {
    await running(page);
    await press(page, 'Enter', 1, ['Alt']);
    const full = await waitUntil('full screen', async () => {
      const shown = await canvas(page);
      return shown.fullScreen && shown.width === viewport.width ? shown : null;
    });
    check(full.height === viewport.height, `Alt+Enter: full screen at ${full.width}x${full.height}`);
    await waitFrames(page, 5);
    check(coveredShare(await picture(page)) > 0.02, 'the cube draws in full screen');
    await press(page, 'Enter', 1, ['Alt']);
    const back = await waitUntil('the window again', async () => {
      const shown = await canvas(page);
      return !shown.fullScreen && shown.width === client.width ? shown : null;
    });
    check(back.height === client.height, 'Alt+Enter again: the window at its size');
    await press(page, 'Enter', 1, ['Alt']);
    await waitUntil('full screen', async () => (await canvas(page)).fullScreen);
    await holdUntilEnd(page, 'Escape');
    check(await waitUntil('the end', () => exitCode(page)) === '0', 'Escape ends the program in full screen');
  },

  async HiddenPageDrawsNothing(page, browser) {
    await running(page);
    const session = await page.createCDPSession();
    const other = await browser.newPage();
    await other.bringToFront();
    await waitUntil('the page hidden', () => page.evaluate(() => document.hidden));
    await sleep(0.5);
    const cpu = async () => {
      const {metrics} = await session.send('Performance.getMetrics');
      return metrics.find((m) => m.name === 'TaskDuration').value;
    };
    await session.send('Performance.enable');
    const [framesBefore, cpuBefore] = [await frames(page), await cpu()];
    await sleep(2);
    const [framesAfter, cpuAfter] = [await frames(page), await cpu()];
    check(framesAfter === framesBefore, `no frames while hidden (${framesAfter - framesBefore})`);
    check(cpuAfter - cpuBefore < 0.1, `no processor time while hidden (${((cpuAfter - cpuBefore) * 1000).toFixed(1)} ms in 2 s)`);
    await other.close();
    await page.bringToFront();
    await waitFrames(page, 10);
    check(true, 'drawing resumes when the page comes back');
  },

  // The canvas without the focus is the window deactivated; a click on it activates it again.
  async ClickBesideTheCanvasDeactivates(page) {
    await running(page);
    await page.mouse.click(20, 20);
    await sleep(0.3);
    const before = await frames(page);
    await sleep(1);
    check((await frames(page)) === before, `no frames while the canvas has no focus (${(await frames(page)) - before})`);
    const shown = await canvas(page);
    await page.mouse.click(shown.box.x + shown.box.width / 2, shown.box.y + shown.box.height / 2);
    await waitFrames(page, 10);
    check(true, 'a click on the canvas brings the drawing back');
  },
};

// The orbit example: a drag with the left button turns the camera (raw motion from the page's
// movementX/Y), the right button resets it. It keeps its cursor, so the pointer is not locked.
const orbitRows = {
  async OrbitTurnsOnADrag(page) {
    await running(page);
    const shown = await canvas(page);
    const start = await picture(page);
    const centre = {x: shown.box.x + shown.box.width / 2, y: shown.box.y + shown.box.height / 2};
    await page.mouse.move(centre.x, centre.y);
    await page.mouse.down();
    await waitFrames(page, 3);
    const locked = await page.evaluate(() => document.pointerLockElement !== null);
    for (let step = 1; step <= 10; ++step) {
      await page.mouse.move(centre.x + 6 * step, centre.y);
      await waitFrames(page, 1);
    }
    await page.mouse.up();
    await waitFrames(page, 3);
    const turned = await picture(page);
    check(!locked, 'the pointer stays free while the example shows its cursor');
    check(!sameFrame(turned, start), 'a drag turns the cube');
    const share = coveredShare(turned);
    await page.mouse.wheel({deltaY: -100});
    await waitFrames(page, 5);
    const nearer = coveredShare(await picture(page));
    check(nearer > share, `a wheel notch brings the cube nearer (${(100 * share).toFixed(1)}% to ${(100 * nearer).toFixed(1)}%)`);
    await page.mouse.down({button: 'right'});
    await waitFrames(page, 3);
    await page.mouse.up({button: 'right'});
    await waitFrames(page, 3);
    check(sameFrame(await picture(page), start), 'the right button turns it back');
    await holdUntilEnd(page, 'Escape');
    check((await exitCode(page)) === '0', 'Escape ends the example with exit code 0');
  },
};

const vertexCompileText = "Error compiling GLSL vertex shader: 'Content\\Shaders\\phong_point.vert'\n\nShader info log:\n";
const fragmentCompileText =
  "Error compiling GLSL fragment shader: 'Content\\Shaders\\phong_point.frag'\n\nShader info log:\n";
const textureText = 'Unable to load texture: classic_floor_tile_diffuse.jpg';

// Content broken in the page's file system before main: the dialog, then exit code 1 after OK.
const brokenRows = {
  VertexShaderIsMissing: {
    beforeMain: () => FS.unlink('/Content/Shaders/phong_point.vert'), text: vertexCompileText, exact: false,
    close: 'Enter'},
  TextureIsNotAPicture: {
    beforeMain: () => FS.writeFile('/Content/Textures/classic_floor_tile_diffuse.jpg', 'not a picture'),
    text: textureText, exact: true, close: 'Escape'},
  FragmentShaderDoesNotCompile: {
    beforeMain: () => FS.writeFile('/Content/Shaders/phong_point.frag',
                                   '#version 130\nout vec4 c;\nvoid main() { c = undeclared; }\n'),
    text: fragmentCompileText, exact: false, close: 'click'},
};

// The texture in another format under the JPEG's name: GDI+ tells the format by the first bytes.
const pictureRows = {TextureIsAPng: png(), TextureIsATiff: tiff(false), TextureIsADeflatedTiff: tiff(true),
                     TextureIsAGif: gif()};
const writeTexture = (bytes) => `() => FS.writeFile('/Content/Textures/classic_floor_tile_diffuse.jpg', ` +
                                `Uint8Array.from(atob('${bytes.toString('base64')}'), (c) => c.charCodeAt(0)))`;

async function texturedCube(page) {
  await running(page);
  const frame = await picture(page);
  check(coveredShare(frame) > 0.02, 'the cube shows');
  const red = frame.pixels.filter((p) => ((p >> 16) & 0xff) > ((p & 0xff) + 30)).length;
  const white = frame.pixels.filter((p) => Math.min((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff) > 100).length;
  check(red > 200 && white > 200, `with the picture's red and white tiles (${red} and ${white} pixels)`);
}

async function brokenContent(page, broken) {
  const shown = await waitUntil('the dialog', () => page.evaluate(() => {
    const dialog = document.getElementById('message-box');
    return dialog.open ? {caption: dialog.querySelector('h1').textContent, text: dialog.querySelector('pre').textContent}
                       : null;
  }));
  check(shown.caption.length > 0, `the dialog has the caption "${shown.caption}"`);
  if (broken.exact) check(shown.text === broken.text, `the dialog says: ${shown.text}`);
  else check(shown.text.startsWith(broken.text) && /error/i.test(shown.text.slice(broken.text.length)),
             `the dialog says the design's text and the compiler's log: ${JSON.stringify(shown.text)}`);
  check((await canvas(page)) === null, "the scene's window never showed");
  check((await exitCode(page)) === null, 'the program waits for the dialog');
  if (broken.close === 'click') await page.click('#message-box button');
  else await page.keyboard.press(broken.close);
  check(await waitUntil('the end', () => exitCode(page)) === '1',
        `OK (${broken.close}) ends the program with exit code 1`);
}

async function main() {
  const broken = brokenRows[rowName];
  const picture = pictureRows[rowName];
  const row = sceneRows[rowName] || orbitRows[rowName] || (picture && texturedCube);
  if (!broken && !row) throw new Error(`no row ${rowName}`);
  const {server, address} = await startServer();
  const density = rowName === 'PhysicalPixelsAtTwiceTheDensity' ? 2 : 1;
  const {browser, close} = await launchChromium(puppeteer, {...viewport, deviceScaleFactor: density});
  try {
    const program = orbitRows[rowName] ? 'orbit' : 'lumarel';
    const beforeMain = broken ? broken.beforeMain.toString() : picture ? writeTexture(picture) : undefined;
    const page = await openProgram(browser, address, program, beforeMain);
    try {
      if (broken) await brokenContent(page, broken);
      else await row(page, browser);
    } catch (error) {
      console.log(page.log.join('\n'));
      throw error;
    }
  } finally {
    await close();
    server.kill();
  }
}

main().then(() => process.exit(0), (error) => {
  console.error(`FAILED: ${error.message}`);
  process.exit(1);
});

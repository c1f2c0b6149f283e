// Debian's Chromium, headless, drawing WebGL 2 on SwiftShader, with a profile of its own that
// goes when it closes: for the browser layer and the benchmark's browser rows.
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

export async function launchChromium(puppeteer, viewport) {
  const profile = mkdtempSync(join(tmpdir(), 'lumarel-chromium-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-first-run',
                `--window-size=${viewport.width},${viewport.height}`];
  // NOTE: Chromium's sandbox refuses to start as root; as any other user it stays on.
  if (process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: process.env.LUMAREL_CHROMIUM || '/usr/bin/chromium',
                                          headless: true, args, userDataDir: profile, defaultViewport: viewport});
  const close = async () => {
    await browser.close();
    rmSync(profile, {recursive: true, force: true});
  };
  return {browser, close};
}

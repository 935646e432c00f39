// The page in a phone-sized headless Chromium, played by touch: consent, the lobby, the five
// suit items dragged onto the character, the joystick, the autopilot to a result, a reload
// that must keep the level and the coins, and a second tab that must leave the profile alone. Saves screenshots and prints the figures.
//
//   node tools/web/page_test.mjs [--build build/web] [--shots docs] [--chromium PATH]
//
// The page is read through its window.kestrel hooks (plain JSON), never from its pixels.
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
const buildDir = args.build ?? 'build/web';
const shotsDir = args.shots ?? 'docs';
const viewport = { width: 412, height: 915 };
const results = { passed: 0, failed: 0 };

function findChromium() {
  if (args.chromium) return args.chromium;
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (make web-deps installs it)');
}

function check(name, ok, detail = '') {
  if (ok) {
    results.passed++;
    console.log(`ok: ${name}${detail ? ` (${detail})` : ''}`);
  } else {
    results.failed++;
    console.log(`FAILED: ${name}${detail ? ` (${detail})` : ''}`);
  }
  return ok;
}

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['tools/web/serve.py', buildDir, '--port', '0', '--quiet'], { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.setEncoding('utf8');
    server.stdout.on('data', (text) => {
      const m = /http:\/\/([\d.]+):(\d+)\//.exec(text);
      if (m) resolve({ server, url: `http://127.0.0.1:${m[2]}/` });
    });
    server.on('exit', (code) => reject(new Error(`the page server stopped (${code})`)));
  });
}

const state = (page) => page.evaluate(() => (window.kestrel && window.kestrel.running() ? window.kestrel.state() : null));

async function waitFor(page, what, predicate, timeout = 30000) {
  const started = Date.now();
  for (;;) {
    const s = await state(page);
    if (s && predicate(s)) return s;
    if (Date.now() - started > timeout) throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(s && { ...s, profile: undefined })}`);
    await page.waitForTimeout(50);
  }
}

// One finger, through the browser's touch events: down at `from`, along to `to` in `steps`
// moves over `ms`, then (unless `hold`) up.
async function touchDrag(cdp, from, to, { steps = 12, ms = 400, hold = false, id = 1 } = {}) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: from.x, y: from.y, id }] });
  for (let i = 1; i <= steps; i++) {
    const x = from.x + ((to.x - from.x) * i) / steps;
    const y = from.y + ((to.y - from.y) * i) / steps;
    await new Promise((r) => setTimeout(r, ms / steps));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y, id }] });
  }
  if (!hold) await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function touchTap(cdp, at) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y, id: 1 }] });
  await new Promise((r) => setTimeout(r, 80));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function tapObject(page, cdp, objectPath) {
  const at = await page.evaluate((p) => window.kestrel.screenPoint(p), objectPath);
  if (!at) throw new Error(`${objectPath} is not on screen`);
  await touchTap(cdp, at);
}

// The time from navigation start to the first moment `predicate` holds, read in the page.
async function msSinceNavigation(page) {
  return page.evaluate(() => performance.now());
}

// The page's visibility as the browser reports it when the tab goes to the background.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Closes what the lobby opened by itself: a popup's close button, or the one that takes its
// reward (the daily VIP reward only has "Collect").
async function closePopups(page, cdp, s) {
  for (const popup of s.popups) {
    const buttons = [`${popup}/Panel/CloseButton`, `${popup}/Panel/GetButton`];
    await page.waitForFunction((list) => list.some((b) => window.kestrel.screenPoint(b) !== null), buttons,
      { timeout: 5000 }).catch(() => {});
    const button = await page.evaluate((list) => list.find((b) => window.kestrel.screenPoint(b) !== null), buttons);
    await tapObject(page, cdp, button || buttons[0]);
  }
}

async function main() {
  for (const f of ['index.html', 'kestrel.js', 'kestrel.wasm', 'kestrel.data']) {
    if (!existsSync(path.join(buildDir, f))) throw new Error(`${buildDir}/${f} is missing: run make web`);
  }
  mkdirSync(shotsDir, { recursive: true });
  const compressed = ['kestrel.wasm.br', 'kestrel.js.br', 'kestrel.data.br'].map((f) => path.join(buildDir, f));
  if (compressed.every((f) => existsSync(f))) {
    const bytes = compressed.reduce((sum, f) => sum + statSync(f).size, 0);
    console.log(`figure: transfer size (wasm + js + data, Brotli) ${bytes} bytes = ${(bytes / 1e6).toFixed(2)} MB (goal: at most 0.8 MB)`);
  }
  const { server, url } = await startServer();
  const browser = await chromium.launch({
    executablePath: findChromium(),
    args: ['--enable-unsafe-swiftshader', '--use-gl=angle', '--use-angle=swiftshader', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic', '--autoplay-policy=no-user-gesture-required'],
  });
  const errors = [];
  try {
    const context = await browser.newContext({ viewport, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    const page = await context.newPage();
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    page.on('response', (r) => { if (r.status() >= 400) errors.push(`${r.status()} ${r.url()}`); });
    const cdp = await context.newCDPSession(page);

    // First visit: the consent dialog, then the lobby.
    await page.goto(`${url}?seed=7`);
    let s = await waitFor(page, 'the consent dialog', (st) => st.consent, 20000);
    const consentMs = await msSinceNavigation(page);
    check('the consent dialog shows on a first visit', s.consent, `${consentMs.toFixed(0)} ms after navigation`);
    await page.waitForFunction(() => window.kestrel.screenPoint('ConsentDialog/Panel/Box/AcceptButton') !== null);
    await tapObject(page, cdp, 'ConsentDialog/Panel/Box/AcceptButton');
    s = await waitFor(page, 'an interactive lobby', (st) => st.lobbyInteractive, 20000);
    check('the lobby takes input after consent', s.lobbyInteractive);
    // The first lobby of a day opens the daily reward after 2 s: a player closes it.
    await page.waitForTimeout(2600);
    // A tap that lands while the popup still eases in is not taken, as on a phone: tap again.
    for (let attempt = 0; attempt < 3; attempt++) {
      s = await state(page);
      if (!s.popups.length) break;
      await closePopups(page, cdp, s);
      await page.waitForTimeout(1000);
    }
    s = await waitFor(page, 'the lobby without popups', (st) => st.lobbyInteractive, 10000);
    await page.waitForTimeout(400);
    await page.screenshot({ path: path.join(shotsDir, 'web-lobby.png') });

    // The five items, each dragged up from the table onto the character by one finger.
    for (let step = 1; step <= 5; step++) {
      let next = await page.evaluate(() => window.kestrel.nextSuit());
      if (!next) break;
      for (let turns = 0; next && !next.point && turns < 5; turns++) {
        await tapObject(page, cdp, next.page > next.currentPage ? 'Lobby/RightArrowButton' : 'Lobby/LeftArrowButton');
        await page.waitForTimeout(500);
        next = await page.evaluate(() => window.kestrel.nextSuit());
      }
      if (!check(`step ${next.step}: ${next.item} lies on the table`, next.point !== null)) break;
      const from = next.point;
      await touchDrag(cdp, from, { x: from.x, y: from.y - viewport.height * 0.37 }, { steps: 16, ms: 600 });
      const before = next.step;
      await page.waitForFunction((b) => { const n = window.kestrel.nextSuit(); return n === null || n.step !== b; }, before, { timeout: 8000 })
        .then(() => check(`step ${before} took ${next.item} by touch`, true))
        .catch(() => check(`step ${before} took ${next.item} by touch`, false));
    }
    s = await waitFor(page, 'the level to start', (st) => st.phase === 'level', 20000);
    check('the level starts once the suit is on', s.phase === 'level');

    // The joystick: a finger held below the UI pushes the character along.
    await page.waitForTimeout(300);
    const before = (await state(page)).character;
    const centre = { x: viewport.width / 2, y: viewport.height * 0.72 };
    await touchDrag(cdp, centre, { x: centre.x + 40, y: centre.y - 90 }, { steps: 8, ms: 200, hold: true, id: 2 });
    await page.waitForTimeout(900);
    await page.screenshot({ path: path.join(shotsDir, 'web-level.png') });
    const after = (await state(page)).character;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const moved = Math.hypot(after.x - before.x, after.z - before.z);
    check('the joystick steers the character', moved > 0.5, `moved ${moved.toFixed(2)} m`);

    // Hiding the page (another app, a locked phone) pauses the game and puts the profile into
    // the browser's storage at once.
    const writes = await page.evaluate(() => Module.kestrelProfileWrites || 0);
    await setHidden(page, true);
    await page.waitForFunction((w) => (Module.kestrelProfileWrites || 0) > w && window.kestrel.profileStored(), writes, { timeout: 5000 })
      .then(() => check('hiding the page stores the profile', true))
      .catch(() => check('hiding the page stores the profile', false));
    check('nothing waits to be saved while hidden', (await state(page)).saved);
    await setHidden(page, false);

    // The autopilot plays the level out.
    check('the autopilot takes over', await page.evaluate(() => window.kestrel.autoplay()));
    s = await waitFor(page, 'a result screen', (st) => st.phase === 'result', 240000);
    await page.waitForTimeout(1500);
    await page.screenshot({ path: path.join(shotsDir, 'web-result.png') });
    check('the game reaches a result', s.phase === 'result', `CurrentLevel ${s.profile.CurrentLevel}`);

    // From the result the autopilot continues: a new main scene, the next level, its result.
    const firstLevel = s.profile.CurrentLevel;
    await waitFor(page, 'the autopilot to hand back', (st) => !st.autopilot, 10000);
    check('the autopilot plays on from a result', await page.evaluate(() => window.kestrel.autoplay()));
    s = await waitFor(page, 'the next game', (st) => st.phase !== 'result', 60000);
    s = await waitFor(page, 'the next result', (st) => st.phase === 'result', 240000);
    const level = s.profile.CurrentLevel;
    const coins = s.profile.TotalCoins;
    check('the next game ends in a result too', level === firstLevel + 1 || level === firstLevel,
          `CurrentLevel ${level}, TotalCoins ${coins}`);

    // Saved and in the browser's storage before the reload.
    await waitFor(page, 'the profile to be saved', (st) => st.saved, 15000);
    await page.waitForFunction(() => window.kestrel.profileStored(), null, { timeout: 10000 });
    await page.reload();
    s = await waitFor(page, 'the lobby after the reload', (st) => st.phase === 'lobby' && !st.consent, 20000);
    const lobbyMs = await msSinceNavigation(page);
    check('the reload goes straight to the lobby', !s.consent, `${lobbyMs.toFixed(0)} ms after navigation`);
    check('the level survives the reload', s.profile.CurrentLevel === level, `${s.profile.CurrentLevel}`);
    check('the coins survive the reload', s.profile.TotalCoins === coins, `${s.profile.TotalCoins}`);
    // A second tab on the same profile is told it is in use and saves nothing, not even when
    // hidden, so it cannot put its copy over the first tab's.
    const second = await context.newPage();
    const secondLog = [];
    second.on('console', (m) => secondLog.push(m.text()));
    second.on('pageerror', (e) => errors.push(String(e)));
    await second.goto(`${url}?seed=8`);
    await waitFor(second, 'the second tab\'s lobby', (st) => st.phase === 'lobby', 20000);
    check('a second tab is told the profile is in use',
          secondLog.some((t) => t.includes('is in use by another instance of the game')));
    await setHidden(second, true);
    await second.waitForTimeout(1000);
    check('a hidden second tab copies nothing to storage',
          (await second.evaluate(() => window.Module.kestrelProfileWrites || 0)) === 0);
    await second.close();
    // A figure, not a check: timings belong to measurements, not to pass or fail.
    console.log(`figure: navigation to an interactive lobby ${lobbyMs.toFixed(0)} ms (goal: at most 2000 ms); ` +
                `first visit to the consent dialog ${consentMs.toFixed(0)} ms`);
    check('the page reported no error', errors.length === 0, errors.slice(0, 3).join(' | '));
  } finally {
    await browser.close();
    server.kill();
  }
}

main()
  .catch((e) => {
    results.failed++;
    console.log(`FAILED: ${e.message}`);
  })
  .finally(() => {
    console.log(`${results.passed} passed, ${results.failed} failed`);
    process.exitCode = results.failed === 0 ? 0 : 1;
  });

// Loads the web build in headless Chromium as a phone would show it (touch only, landscape)
// and plays mission 0:0 to a win with touches: PLAY, raise the scope, drag the view onto the
// deer's lungs, fire. Prints the page's download size, its load time to the first frame and
// its frame times; writes screenshots when --shots DIR is given.
//
//   node tests/web/play-mission.mjs [--page build/web/app] [--shots DIR] [--size 960x540]
import { mkdirSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { launchChromium } from './cdp.mjs';
import { serveFolder } from './serve.mjs';

const argv = process.argv.slice(2);
const opt = (name, fallback) => {
  const i = argv.indexOf(name);
  return i >= 0 && i + 1 < argv.length ? argv[i + 1] : fallback;
};
const root = resolve(new URL('../..', import.meta.url).pathname);
const pageDir = resolve(opt('--page', join(root, 'build/web/app')));
const shots = opt('--shots', '');
const [cssW, cssH] = opt('--size', '960x540').split('x').map(Number);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const steps = [];
function step(name, ok, detail = '') {
  steps.push({ name, ok });
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  if (!ok) throw new Error(`${name} failed${detail ? ': ' + detail : ''}`);
}

const files = readdirSync(pageDir).filter((f) => /^quillmoor\.(html|js|wasm|data)$/.test(f));
const bytes = Object.fromEntries(files.map((f) => [f, statSync(join(pageDir, f)).size]));
const total = Object.values(bytes).reduce((a, b) => a + b, 0);
console.log(`page download: ${(total / 1048576).toFixed(1)} MiB (${files.map((f) => `${f} ${(bytes[f] / 1048576).toFixed(2)}`).join(', ')})`);

const server = await serveFolder(pageDir);
const browser = await launchChromium();
let page;
try {
  page = await browser.newPage();
  const problems = [];
  page.on((m) => {
    if (m.method === 'Runtime.exceptionThrown') problems.push(m.params.exceptionDetails.exception?.description || m.params.exceptionDetails.text);
    if (m.method === 'Runtime.consoleAPICalled' && process.env.QM_WEB_VERBOSE) {
      console.log('page:', m.params.args.map((a) => a.value ?? a.description).join(' '));
    }
  });
  await page.send('Runtime.enable');
  await page.send('Page.enable');
  await page.send('Emulation.setDeviceMetricsOverride', {
    width: cssW, height: cssH, deviceScaleFactor: 1, mobile: true,
    screenOrientation: { type: 'landscapePrimary', angle: 90 },
  });
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });

  const shot = async (name) => {
    if (!shots) return;
    mkdirSync(shots, { recursive: true });
    const { data } = await page.send('Page.captureScreenshot', { format: 'png' });
    writeFileSync(join(shots, name), Buffer.from(data, 'base64'));
  };
  const waitFor = async (what, fn, seconds) => {
    for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(100)) {
      const v = await fn();
      if (v) return v;
    }
    if (problems.length) throw new Error(`${what}: page errors: ${problems.join(' | ')}`);
    return null;
  };
  const peek = () => page.eval('Module._qm_peek(), Module.qmPeek');
  // Game screen pixels (origin bottom left) to the page's CSS pixels.
  const toPage = (p, view) => ({ x: (p[0] * cssW) / view.screen[0], y: cssH - (p[1] * cssH) / view.screen[1] });
  const touch = (type, points) => page.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const tap = async (x, y) => {
    await touch('touchStart', [{ x, y, id: 1 }]);
    await sleep(60);
    await touch('touchEnd', []);
  };
  const frameCount = () => page.eval('Module.qmFrames ? Module.qmFrames.count : 0');
  const nextFrame = async () => {
    const start = await frameCount();
    while ((await frameCount()) === start) await sleep(5);
  };
  // A drag counts from the move that crosses the look area's drag threshold (10 px), so the
  // first move jumps 12 px the other way; every later pixel then turns the view. One move
  // per frame, and the finger rests a frame before it lifts, as a hand's does.
  const drag = async (x, y, dx, dy) => {
    const len = Math.hypot(dx, dy) || 1;
    const w = { x: (-dx / len) * 12, y: (-dy / len) * 12 };
    await touch('touchStart', [{ x, y, id: 2 }]);
    await nextFrame();
    await touch('touchMove', [{ x: x + w.x, y: y + w.y, id: 2 }]);
    const n = 6;
    for (let i = 1; i <= n; i++) {
      await nextFrame();
      await touch('touchMove', [{ x: x + w.x + ((dx - w.x) * i) / n, y: y + w.y + ((dy - w.y) * i) / n, id: 2 }]);
    }
    await nextFrame();
    await nextFrame();
    await touch('touchEnd', []);
  };
  // The look loses the first pixels of a drag (its threshold and the frame the finger
  // starts in), so a short turn is made of two long drags that differ by it.
  const turnBy = async (x, y, dx, dy) => {
    const len = Math.hypot(dx, dy);
    if (len >= 60) return drag(x, y, dx, dy);
    const u = len > 0 ? { x: dx / len, y: dy / len } : { x: 1, y: 0 };
    await drag(x, y, dx + u.x * 60, dy + u.y * 60);
    await sleep(200);
    await drag(x, y, -u.x * 60, -u.y * 60);
  };
  const tapControl = async (name) => {
    const v = await peek();
    const c = v.controls[name];
    if (!c) return false;
    const p = toPage(c, v);
    await tap(p.x, p.y);
    return true;
  };

  // 1. Load: the first frame drawn, measured from the start of navigation.
  await page.send('Page.navigate', { url: `${server.url}quillmoor.html?mission=0:0&seed=7` });
  const firstFrame = await waitFor('first frame', () => page.eval('window.Module && Module.qmFirstFrameMs'), 90);
  step('page loads and draws', !!firstFrame, firstFrame ? `first frame ${Math.round(firstFrame)} ms after navigation` : 'no frame');
  const intro = await waitFor('intro', async () => ((await peek()).controls.Play ? true : null), 30);
  step('mission intro shows PLAY', !!intro);
  await sleep(1500); // let the intro camera settle for the picture
  await shot('web-mission-intro.png');
  const audioBefore = await page.eval('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');

  // 2. PLAY by touch; sound starts with that first touch.
  step('PLAY is on screen', await tapControl('Play'));
  const started = await waitFor('game phase', async () => (await peek()).mission?.started, 10);
  step('PLAY starts the hunt', !!started);
  const audioAfter = await waitFor('audio', () => page.eval('Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === "running" ? "running" : null'), 5);
  step('sound starts on the first touch', audioAfter === 'running', `audio ${audioBefore} before the touch, ${audioAfter || 'not running'} after`);
  await sleep(1500); // the rifle comes up

  // 3. Frame time while the hunt runs.
  const f0 = await page.eval('({count: Module.qmFrames.count, totalMs: Module.qmFrames.totalMs, at: performance.now()})');
  await sleep(5000);
  const f1 = await page.eval('({count: Module.qmFrames.count, totalMs: Module.qmFrames.totalMs, at: performance.now()})');
  const frames = f1.count - f0.count;
  console.log(`frame time: ${((f1.totalMs - f0.totalMs) / frames).toFixed(1)} ms of game code per frame, ` +
              `${(frames / ((f1.at - f0.at) / 1000)).toFixed(1)} frames per second over ${frames} frames`);

  // 4. Raise the scope and bring the aim onto the deer's lungs by dragging the view.
  step('the Aim control is on screen', await tapControl('Aim'));
  const aiming = await waitFor('scope', async () => (await peek()).mission?.aiming, 5);
  step('the Aim control raises the scope', !!aiming);
  await sleep(1500); // the scope's zoom settles
  await shot('web-mission-scope.png');
  const from = { x: cssW * 0.4, y: cssH * 0.45 }; // open ground of the look area, clear of the controls
  let gain = { x: -3, y: -3 }; // screen pixels the aim moves per page pixel dragged (learnt as we go)
  let won = false;
  for (let attempt = 0; attempt < 60 && !won; attempt++) {
    const v = await peek();
    if (v.mission.ended) break;
    const deer = v.targets.find((t) => t.health > 0);
    // No live deer or no controls: the bullet camera is following the shot.
    if (!deer || !v.aim || !v.controls.Fire) { await sleep(300); continue; }
    const spot = deer.zones.Lungs || deer.zones.Main;
    const off = { x: spot[0] - v.aim[0], y: spot[1] - v.aim[1] };
    if (process.env.QM_WEB_VERBOSE) console.log(`aim: off ${off.x.toFixed(1)},${off.y.toFixed(1)} gain ${gain.x.toFixed(2)},${gain.y.toFixed(2)} depth ${spot[2].toFixed(1)} aiming ${v.mission.aiming}`);
    if (spot[2] > 0 && Math.hypot(off.x, off.y) < 10) { // the turn moves in steps of about 4 px here
      await tapControl('Fire');
      await sleep(1500);
      const w = await peek();
      won = w.mission.won;
      if (!w.targets.some((t) => t.health > 0) || w.mission.ended) break;
      continue;
    }
    // Short drags: the look's yaw is bounded, and a long one can run into the bound.
    const limit = 120;
    const dx = Math.max(-limit, Math.min(limit, (-off.x / gain.x) * 0.8));
    const dy = Math.max(-limit, Math.min(limit, (-off.y / gain.y) * 0.8));
    await turnBy(from.x, from.y, dx, -dy); // page y runs down, screen y up
    await sleep(400); // the view eases onto its new heading
    const after = await peek();
    const spot2 = after.targets.find((t) => t.health > 0)?.zones.Lungs;
    if (spot2 && after.aim) {
      // Learn the turn per dragged pixel from large drags only: the sway hides small ones.
      const moved = { x: (spot2[0] - after.aim[0]) - off.x, y: (spot2[1] - after.aim[1]) - off.y };
      const clampGain = (g) => Math.max(-4, Math.min(-0.5, g));
      if (Math.abs(dx) >= 60) gain.x = clampGain(moved.x / dx);
      if (Math.abs(dy) >= 60) gain.y = clampGain(moved.y / dy);
    }
    won = after.mission.won;
  }
  const end = await waitFor('mission end', async () => {
    const v = await peek();
    return v.mission?.ended ? v.mission : null;
  }, 30);
  step('the deer is shot and the mission is won', !!end && end.won, end ? `killed ${end.killed}` : 'the mission did not end');
  await sleep(2500);
  await shot('web-mission-won.png');

  // 5. The profile is in the browser's storage once every write has been synced.
  const saved = await waitFor('profile sync', () => page.eval('Module.qmProfileSaves > 0 && !Module.qmProfilePending'), 10);
  step('the profile reaches IndexedDB', !!saved);
  await page.send('Page.reload');
  const again = await waitFor('reload', () => page.eval('window.Module && Module.qmFirstFrameMs && FS.analyzePath(Module.qmProfileDir + "/prefs.db").exists'), 60);
  step('after a reload the profile is read back from IndexedDB', !!again);
  // The won level's reward is paid by the result screen; once it exists, read the reward's
  // key here and compare it with its value before the reload.
  step('no page errors', problems.length === 0, problems.join(' | '));
} finally {
  await browser.close();
  await server.close();
}
console.log(`${steps.filter((s) => s.ok).length} passed, ${steps.filter((s) => !s.ok).length} failed`);

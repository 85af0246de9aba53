// A small Chrome DevTools Protocol client over --remote-debugging-pipe: Debian's chromium,
// driven with no browser download and no package beyond node itself.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export async function launchChromium({ binary = 'chromium', extraArgs = [], log = () => {} } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'qm-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--no-default-browser-check',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-extensions', '--mute-audio', '--autoplay-policy=user-gesture-required',
    // WebGL 2 on the CPU: this machine has no GPU.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    `--user-data-dir=${profile}`, '--remote-debugging-pipe', ...extraArgs, 'about:blank',
  ];
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox'); // root has no sandbox
  const proc = spawn(binary, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  proc.stderr.on('data', (d) => log(String(d)));
  const out = proc.stdio[3], inp = proc.stdio[4];
  let buffer = '', nextId = 1;
  const waiting = new Map(), listeners = [];
  inp.on('data', (chunk) => {
    buffer += chunk.toString('utf8');
    let end;
    while ((end = buffer.indexOf('\0')) >= 0) {
      const msg = JSON.parse(buffer.slice(0, end));
      buffer = buffer.slice(end + 1);
      if (msg.id && waiting.has(msg.id)) {
        const { resolve, reject, method } = waiting.get(msg.id);
        waiting.delete(msg.id);
        if (msg.error) reject(new Error(`${method}: ${msg.error.message}`));
        else resolve(msg.result);
      } else if (msg.method) {
        for (const l of listeners) l(msg);
      }
    }
  });
  const exited = new Promise((resolve) => proc.on('exit', resolve));
  const send = (method, params = {}, sessionId) => new Promise((resolve, reject) => {
    const id = nextId++;
    waiting.set(id, { resolve, reject, method });
    out.write(JSON.stringify({ id, method, params, ...(sessionId ? { sessionId } : {}) }) + '\0');
  });
  const browser = {
    send,
    on: (fn) => listeners.push(fn),
    async newPage() {
      const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
      const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
      const page = {
        sessionId,
        send: (method, params) => send(method, params, sessionId),
        on: (fn) => listeners.push((m) => { if (m.sessionId === sessionId) fn(m); }),
        async eval(expression) {
          const r = await page.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
          if (r.exceptionDetails) throw new Error(`page: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
          return r.result.value;
        },
      };
      return page;
    },
    async close() {
      try { await Promise.race([send('Browser.close'), new Promise((r) => setTimeout(r, 3000))]); } catch { /* gone */ }
      if (proc.exitCode === null) proc.kill('SIGKILL');
      await exited;
      // The browser's helper processes may still be writing for a moment after it exits.
      try { rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 }); } catch { /* left in tmp */ }
    },
  };
  return browser;
}

// Starting the designer and the browser, for the browser tests, the benchmark and the
// README's picture alike. Nothing here belongs to a test runner.

import { spawn, spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import { delimiter, join, resolve as absolute } from 'node:path';
import { createInterface } from 'node:readline';

// CORVANE_CHROMIUM, else chromium (or chromium-browser) on PATH; '' when there is none.
export function findChromium() {
  if (process.env.CORVANE_CHROMIUM) return process.env.CORVANE_CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(delimiter))
    for (const name of ['chromium', 'chromium-browser'])
      if (dir && existsSync(join(dir, name))) return join(dir, name);
  return '';
}

// playwright-core from CORVANE_NODE_MODULES (where `npm ci` put it); throws when it is not there.
export function loadPlaywright(nodeModules = process.env.CORVANE_NODE_MODULES) {
  if (!nodeModules) throw new Error('CORVANE_NODE_MODULES does not name the folder that holds playwright-core');
  return createRequire(absolute(nodeModules, 'noop.js'))('playwright-core');
}

// Runs the tool; answers its exit status, standard output (bytes) and standard error.
export function runTool(tool, args) {
  const result = spawnSync(tool, args, { maxBuffer: 1 << 28 });
  return { status: result.status, stdout: result.stdout, stderr: result.stderr.toString() };
}

// Starts `corvane design FILE --no-browser --port 0` and answers the address its first line
// gives, once it is there; `stop()` ends it with Ctrl+C (SIGINT), as a user would.
export async function startDesigner(tool, file) {
  const server = spawn(tool, ['design', file, '--no-browser', '--port', '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
  let stderr = '';
  server.stderr.on('data', (chunk) => { stderr += chunk; });
  const exited = new Promise((resolve) => server.on('exit', (code, signal) => resolve({ code, signal })));
  const stop = async () => {
    if (server.exitCode === null && server.signalCode === null) server.kill('SIGINT');
    const timer = setTimeout(() => server.kill('SIGKILL'), 5000);
    await exited;
    clearTimeout(timer);
  };
  const lines = createInterface({ input: server.stdout });
  const first = await Promise.race([
    new Promise((resolve) => lines.once('line', resolve)),
    exited.then(({ code }) => { throw new Error(`corvane design ended (${code}) before its address: ${stderr}`); }),
  ]);
  const match = /^Designer: (http:\/\/127\.0\.0\.1:\d+\/\?token=\S+)$/.exec(first);
  if (!match) {
    await stop();
    throw new Error(`unexpected first line: ${first}`);
  }
  return { url: match[1], server, exited, stop, stderr: () => stderr };
}

// Waits until no request runs and every tile received is shown.
export async function idle(page) {
  await page.waitForFunction(() => document.body.dataset.ready !== undefined && !('busy' in document.body.dataset));
}

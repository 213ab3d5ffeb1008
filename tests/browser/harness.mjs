// What the browser tests share: the tool, a designer started on a copy of a form in a
// temporary folder, and Debian's chromium driven by playwright-core. Without chromium or the
// installed playwright-core the test file exits with 77, which CTest counts as skipped.

import { copyFileSync, existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';

import { findChromium, idle, loadPlaywright, runTool, startDesigner as start } from './launch.mjs';

export { idle };
export const TOOL = process.env.CORVANE_TOOL;
export const EXAMPLES = process.env.CORVANE_EXAMPLES;
export const CHROMIUM = findChromium();

function skip(why) {
  console.log(`skipped: ${why}`);
  process.exit(77);
}

if (!TOOL || !existsSync(TOOL)) skip('CORVANE_TOOL does not name the corvane tool');
if (!CHROMIUM || !existsSync(CHROMIUM)) skip('chromium not found (set CORVANE_CHROMIUM or put it on PATH)');
let playwright;
try {
  playwright = loadPlaywright();
} catch (error) {
  skip(`playwright-core is not installed (the browser_npm_ci test installs it): ${error.message}`);
}

export const corvane = (...args) => runTool(TOOL, args);
if (!/^ {2}design\s/m.test(corvane('--help').stdout.toString())) skip('this corvane has no design command');

// Runs `fn` when the test ends, what was set up last first (a page before its server, a
// server before its folder).
const cleanups = new WeakMap();
function defer(t, fn) {
  if (!cleanups.has(t)) {
    const stack = [];
    cleanups.set(t, stack);
    t.after(async () => {
      const errors = [];
      while (stack.length) await stack.pop()().catch((error) => errors.push(error));
      if (errors.length) throw errors[0];
    });
  }
  cleanups.get(t).push(async () => fn());
}

// A temporary folder holding a copy of FORM (a path) or a file NAME with CONTENT (or nothing,
// given neither); `canonical` rewrites the file as `corvane format` writes it first.
export function workFolder(t, { form, name, content, canonical = false }) {
  const dir = mkdtempSync(join(tmpdir(), 'corvane-design-'));
  defer(t, () => rmSync(dir, { recursive: true, force: true }));
  if (!form && !name) return { dir };
  const file = join(dir, name ?? basename(form));
  if (form) copyFileSync(form, file);
  else if (content !== undefined) writeFileSync(file, content, 'latin1');
  if (canonical) {
    const formatted = corvane('format', file, '-o', file);
    if (formatted.status !== 0) throw new Error(`corvane format: ${formatted.stderr}`);
  }
  return { dir, file };
}

// Starts the designer on FILE for the length of the test; it must end cleanly on Ctrl+C
// (exit status 0: under the sanitizers, also no leak and no fault on the way out).
export async function startDesigner(t, file) {
  const started = await start(TOOL, file);
  defer(t, async () => {
    await started.stop();
    const { code, signal } = await started.exited;
    if (code !== 0) throw new Error(`corvane design ended with ${signal ?? code}: ${started.stderr()}`);
  });
  return started;
}

export async function launchBrowser() {
  return playwright.chromium.launch({ executablePath: CHROMIUM, headless: true });
}

// Opens the designer's address in a fresh window of 1600 x 1000 at one device pixel per
// CSS pixel (the surface is compared pixel for pixel) and waits until the form is shown.
// Script errors on the page fail the test.
// With `beside`, the window opens in the same browser profile as that page (one cookie jar,
// one clipboard), as a user's second window would.
export async function openPage(t, browser, url, { beside } = {}) {
  let context = beside?.context();
  if (!context) {
    context = await browser.newContext({
      viewport: { width: 1600, height: 1000 },
      deviceScaleFactor: 1,
      permissions: ['clipboard-read', 'clipboard-write'],
    });
    defer(t, () => context.close());
  }
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  defer(t, () => {
    if (errors.length) throw new Error(`script errors on the page: ${errors.join('; ')}`);
  });
  await page.goto(url);
  await page.waitForSelector('body[data-ready]');
  await idle(page);
  return page;
}

// A designer on a copy of FORM (or on CONTENT written as NAME), open in the browser (in the
// same profile as the page `beside`, if given).
export async function designer(t, browser, options) {
  const { dir, file } = workFolder(t, options);
  const started = await startDesigner(t, file);
  const page = await openPage(t, browser, started.url, options);
  return { page, dir, file, ...started };
}

// Waits until the preview frame shows the revision the designer shows, and has loaded it.
export async function previewCurrent(page) {
  await idle(page);
  await page.waitForFunction(() => {
    const frame = document.querySelector('[data-preview]');
    return frame.dataset.revision === document.body.dataset.revision && frame.dataset.loaded === frame.dataset.revision;
  });
}

// The screen point of a design pixel (its centre, at the current zoom).
export async function at(page, x, y) {
  const box = await page.locator('[data-surface]').boundingBox();
  const zoom = Number(await page.locator('[data-setting="zoom"]').inputValue());
  return { x: box.x + x * zoom + zoom / 2, y: box.y + y * zoom + zoom / 2 };
}

// Presses at design pixel `from`, moves in steps to `to` and releases there.
export async function drag(page, from, to, { steps = 8, modifiers = [] } = {}) {
  const a = await at(page, from.x, from.y);
  const b = await at(page, to.x, to.y);
  for (const key of modifiers) await page.keyboard.down(key);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move(b.x, b.y, { steps });
  await page.mouse.up();
  for (const key of modifiers) await page.keyboard.up(key);
  await idle(page);
}

// The state the designer serves, read through the page (which holds the session's cookie).
export function serverState(page) {
  return page.evaluate(async () => (await fetch('/api/state')).json());
}

export async function nodeNamed(page, name) {
  const state = await serverState(page);
  return state.nodes.find((n) => n.name.toLowerCase() === name.toLowerCase());
}

// The property rows of a component, by path (collection items' rows included).
export async function propertiesOf(page, name) {
  const node = await nodeNamed(page, name);
  const { rows } = await page.evaluate(async (id) => (await fetch(`/api/properties?ids=${id}`)).json(), node.id);
  const byPath = new Map();
  const walk = (list) => {
    for (const row of list) {
      byPath.set(row.path, row);
      for (const item of row.items ?? []) walk(item.rows);
    }
  };
  walk(rows);
  return byPath;
}

// Selects a component by clicking its row in the component tree.
export async function select(page, name) {
  await page.click(`[data-tree-item="${name}"] > .label`);
  await page.waitForSelector(`[data-selected="${name}"]`);
  await idle(page);
}

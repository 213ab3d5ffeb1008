// How fast the designer answers in a real browser, on a form of 1,000 components and, as the
// baseline measured in the same run, on one of 10 (the same page, 990 components fewer):
//
//   open      from loading the page to the whole surface shown
//   frames    while one component is dragged: from each pointer move to the frame that shows
//             it; the share within 20 ms
//   release   from releasing a dragged component to its corrected tiles shown (request: the
//             move request's part of it; answered: the part after its answer arrived;
//             rendered: up to the end of that frame's style, layout and paint)
//   edit      from setting a property in the inspector to its new tiles and warnings shown
//   preview   the longest task on the designer's thread from a change until the preview has
//             loaded it (0 when none took 50 ms)
//
//   node bench/designer_bench.mjs [--tool build/release/tools/corvane/corvane] [--runs N]
//
// playwright-core comes from CORVANE_NODE_MODULES (default: the dev build's, which the
// browser tests' `npm ci` fills); the browser is Debian's chromium (CORVANE_CHROMIUM).

import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
process.env.CORVANE_NODE_MODULES ??= join(root, 'build/dev/tests/browser/deps/node_modules');
const { findChromium, idle, loadPlaywright, startDesigner } = await import('../tests/browser/launch.mjs');

const { values: options } = parseArgs({
  options: {
    tool: { type: 'string', default: join(root, 'build/release/tools/corvane/corvane') },
    runs: { type: 'string', default: '40' },
  },
});
const runs = Number(options.runs);

// A page of `count` components in rows of 25, 64 x 32 px apart: text blocks, fields, check
// boxes, buttons and drop-down lists in turn; every tenth row inside a panel.
function form(count) {
  const classes = [
    ['TCVString', "Text.Strings = (\n'Label')"],
    ['TCVTextInputField', "FieldName = 'f'"],
    ['TCVCheckBox', "FieldName = 'c'"],
    ['TCVSubmitButton', "value = 'Go'"],
    ['TCVDropDownlist', "OptionValues.Strings = (\n'a=A'\n'b=B')"],
  ];
  const rows = Math.ceil(count / 25);
  const lines = ['object Window: TForm', '  Width = 1640', `  Height = ${rows * 32 + 60}`,
    '  object Page: TCVPage', '  Left = 0', '  Top = 0', '  Width = 1620', `  Height = ${rows * 32 + 40}`,
    '  BackGroundColor = clWhite'];
  for (let i = 0; i < count; ++i) {
    const [cls, extra] = classes[i % classes.length];
    const column = i % 25;
    const row = Math.floor(i / 25);
    lines.push(`object C${i}: ${cls}`, `Left = ${10 + column * 64}`, `Top = ${10 + row * 32}`,
      'Width = 56', 'Height = 24', extra, 'end');
  }
  lines.push('end', 'end');
  return `${lines.join('\n')}\n`;
}

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
};
const median = (values) => percentile(values, 50);

async function measure(browser, count) {
  const dir = mkdtempSync(join(tmpdir(), 'corvane-bench-'));
  const file = join(dir, `form${count}.dfm`);
  writeFileSync(file, form(count), 'latin1');
  const designer = await startDesigner(options.tool, file);
  const context = await browser.newContext({ viewport: { width: 1800, height: 1100 }, deviceScaleFactor: 1 });
  try {
    const page = await context.newPage();
    // Opening: the first load logs in; each later one is timed from navigation to the last tile.
    await page.goto(designer.url);
    await idle(page);
    const address = page.url();
    const open = [];
    for (let i = 0; i < Math.min(runs, 8); ++i) {
      const start = Date.now();
      await page.goto(address);
      await idle(page);
      open.push(Date.now() - start);
    }

    // One component in the middle, dragged back and forth in small steps.
    const target = page.locator(`[data-name="C${Math.floor(count / 2)}"]`);
    await target.scrollIntoViewIfNeeded();
    await page.evaluate(() => {
      window.benchLatencies = [];
      const surface = document.querySelector('[data-surface]');
      surface.addEventListener('pointermove', (e) => {
        if (!e.buttons) return;
        const at = e.timeStamp;
        requestAnimationFrame((frame) => window.benchLatencies.push(frame - at));
      });
      // Release: from pointerup to the moment the dragged copy gives way to the new tiles.
      window.benchReleases = [];
      surface.addEventListener('pointerup', (e) => {
        const at = e.timeStamp;
        const layer = document.querySelector('[data-layer="drag"]');
        const watch = new MutationObserver(() => {
          if (layer.childElementCount) return;
          watch.disconnect();
          requestAnimationFrame((frame) => {
            // A message posted now is handled once the frame's style, layout and paint are
            // done: the part of the frame the page's thread spends.
            const channel = new MessageChannel();
            channel.port1.onmessage = () => window.benchReleases.push({ at, shown: frame, rendered: performance.now() });
            channel.port2.postMessage(null);
          });
        });
        watch.observe(layer, { childList: true });
      });
    });
    for (let i = 0; i < runs; ++i) {
      const box = await target.boundingBox(); // where the last drag (and its snapping) left it
      const x = box.x + 10;
      const y = box.y + 10;
      const dx = i % 2 ? -24 : 24;
      await page.mouse.move(x, y);
      await page.mouse.down();
      await page.mouse.move(x + dx, y + (i % 4 < 2 ? 5 : -5), { steps: 12 });
      await page.mouse.up();
      await idle(page);
    }
    const frames = await page.evaluate(() => window.benchLatencies);
    // The server's part of a release: the move request, from sending to the last byte.
    const requests = await page.evaluate(() => performance.getEntriesByType('resource')
      .filter((e) => e.name.endsWith('/api/move')).map((e) => e.responseEnd - e.requestStart));
    // Each release, and the part of it after the move's answer arrived (the browser's own).
    const { releases, afterAnswer, rendered } = await page.evaluate(() => {
      const moves = performance.getEntriesByType('resource').filter((e) => e.name.endsWith('/api/move'));
      const out = { releases: [], afterAnswer: [], rendered: [] };
      for (const { at, shown, rendered } of window.benchReleases) {
        out.releases.push(shown - at);
        out.rendered.push(rendered - at);
        const move = moves.find((m) => m.startTime >= at);
        if (move) out.afterAnswer.push(shown - move.responseEnd);
      }
      return out;
    });

    // Property edits: from the change to the inspector's field until the record that answers
    // it is applied (the warnings listed, `data-revision` set) and its new tiles are on the
    // screen. The inspector reads its rows after that, and is not timed.
    const edits = [];
    const size = page.locator('[data-inspector] [data-property="Height"]');
    for (let i = 0; i < runs; ++i) {
      await idle(page);
      await size.fill(String(i % 2 ? 24 : 30));
      const ms = await size.evaluate((input) => new Promise((done) => {
        const start = performance.now();
        const revision = document.body.dataset.revision;
        const tiles = document.querySelector('[data-layer="tiles"]');
        let applied = false;
        let tiled = false;
        const finish = () => {
          if (!applied || !tiled) return;
          watch.disconnect();
          requestAnimationFrame(() => done(performance.now() - start));
        };
        const watch = new MutationObserver(() => {
          applied ||= document.body.dataset.revision !== revision;
          finish();
        });
        watch.observe(document.body, { attributes: true, attributeFilter: ['data-revision'] });
        new MutationObserver((_, self) => {
          self.disconnect();
          tiled = true;
          finish();
        }).observe(tiles, { childList: true });
        input.dispatchEvent(new Event('change', { bubbles: true }));
      }));
      edits.push(ms);
    }
    // The preview loads a moment after a burst of changes: the longest task the designer's
    // thread runs from a change until the preview has loaded it (a drag begun meanwhile
    // waits that long for its first frame).
    const stalls = [];
    for (let i = 0; i < Math.min(runs, 10); ++i) {
      await idle(page);
      await size.fill(String(i % 2 ? 24 : 30));
      stalls.push(await size.evaluate((input) => new Promise((done) => {
        let longest = 0;
        const observer = new PerformanceObserver((list) => {
          for (const entry of list.getEntries()) longest = Math.max(longest, entry.duration);
        });
        observer.observe({ type: 'longtask' });
        const frame = document.querySelector('[data-preview]');
        const revision = document.body.dataset.revision;
        const check = () => {
          const now = document.body.dataset.revision;
          if (now !== revision && frame.dataset.loaded === now) {
            // Its first layout may come after the load event, and the entries later still.
            setTimeout(() => { observer.disconnect(); done(longest); }, 300);
          } else setTimeout(check, 10);
        };
        input.dispatchEvent(new Event('change', { bubbles: true }));
        check();
      })));
    }
    return { open, frames, releases, rendered, afterAnswer, requests, edits, stalls };
  } finally {
    await context.close();
    await designer.stop();
    rmSync(dir, { recursive: true, force: true });
  }
}

const browser = await loadPlaywright().chromium.launch({ executablePath: findChromium(), headless: true });
try {
  const base = await measure(browser, 10);
  const full = await measure(browser, 1000);
  const within = (values, ms) => values.filter((v) => v <= ms).length / values.length;
  const row = (what, key, p, target) => {
    const values = full[key];
    const b = base[key];
    console.log(`${what.padEnd(8)} median ${median(values).toFixed(1).padStart(7)} ms  p${p} ${percentile(values, p).toFixed(1).padStart(7)} ms` +
      `  target ${target}  baseline (10) p${p} ${percentile(b, p).toFixed(1).padStart(6)} ms` +
      (percentile(b, p) > 0 ? `  x${(percentile(values, p) / percentile(b, p)).toFixed(2)}` : ''));
  };
  console.log(`1,000 components, ${runs} runs each (the baseline: the same page with 10)`);
  row('open', 'open', 50, '1500 ms');
  row('frames', 'frames', 95, '20 ms');
  console.log(`frames   within 20 ms: ${(100 * within(full.frames, 20)).toFixed(1)} % of ${full.frames.length}` +
    ` (baseline ${(100 * within(base.frames, 20)).toFixed(1)} %; target 95 %)`);
  row('release', 'releases', 95, '50 ms');
  row('request', 'requests', 95, '(the move request alone)');
  row('answered', 'afterAnswer', 95, '(the answer to the tile shown)');
  row('rendered', 'rendered', 95, '(release and the style, layout and paint of its frame)');
  row('edit', 'edits', 95, '100 ms');
  row('preview', 'stalls', 95, '(the longest task on the designer\'s thread while the preview loads)');
} finally {
  await browser.close();
}

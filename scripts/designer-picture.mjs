// The designer as a user sees it, for the README: node designer-picture.mjs TOOL FORM OUT.png
import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';

import { findChromium, idle, loadPlaywright, startDesigner } from '../tests/browser/launch.mjs';

const [tool, form, out] = process.argv.slice(2);
const dir = mkdtempSync(join(tmpdir(), 'corvane-picture-'));
const file = join(dir, basename(form));
copyFileSync(form, file);
const designer = await startDesigner(tool, file);
const browser = await loadPlaywright().chromium.launch({ executablePath: findChromium(), headless: true });
try {
  const page = await browser.newPage({ viewport: { width: 1440, height: 1000 }, deviceScaleFactor: 1 });
  await page.goto(designer.url);
  await idle(page);
  await page.click('[data-tree-item="NameField"] > .label');
  await idle(page);
  await page.frameLocator('[data-preview]').locator('body').waitFor();
  await page.screenshot({ path: out });
} finally {
  await browser.close();
  await designer.stop();
  rmSync(dir, { recursive: true, force: true });
}

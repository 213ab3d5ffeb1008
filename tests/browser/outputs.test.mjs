// What the designer shows and writes equals what the tool gives for the same form: the
// preview `corvane html` (both profiles), the saved file `corvane format`, the surface at
// 100 % `corvane paint`, pixel for pixel.

import assert from 'node:assert/strict';
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { corvane, designer, drag, EXAMPLES, idle, launchBrowser, previewCurrent, select } from './harness.mjs';
import { decodePng, differingPixels } from './png.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(() => browser?.close());

// The bytes the preview frame shows, fetched again at its address.
async function previewBytes(page) {
  await previewCurrent(page);
  const bytes = await page.evaluate(async () => {
    const response = await fetch(document.querySelector('[data-preview]').src);
    return [...new Uint8Array(await response.arrayBuffer())];
  });
  return Buffer.from(bytes);
}

async function previewProfile(page, profile) {
  await page.selectOption('[data-setting="preview-profile"]', profile);
  await previewCurrent(page);
}

// The surface at 100 % with nothing drawn over the tiles: no grid, no warnings' marks, no
// selection.
async function surfacePicture(page) {
  await page.locator('[data-setting="grid-visible"]').uncheck();
  await page.locator('[data-setting="marks-visible"]').uncheck();
  await page.locator('[data-surface]').focus();
  while (await page.locator('[data-selected]').count()) await page.keyboard.press('Escape');
  await idle(page);
  const png = await page.locator('[data-surface]').screenshot();
  return { png, ...decodePng(png) };
}

function paint(file, dir) {
  const out = join(dir, 'paint.png');
  const result = corvane('paint', file, '-o', out);
  assert.equal(result.status, 0, result.stderr);
  const png = readFileSync(out);
  return { png, ...decodePng(png) };
}

// A mismatch leaves both pictures in CORVANE_ACTUAL_DIR (the build tree's) to look at.
function assertSamePicture(actual, expected, what) {
  const diff = differingPixels(actual, expected);
  const keep = process.env.CORVANE_ACTUAL_DIR;
  if (diff.count && keep) {
    mkdirSync(keep, { recursive: true });
    writeFileSync(join(keep, `${what.replaceAll(' ', '-')}.surface.png`), actual.png);
    writeFileSync(join(keep, `${what.replaceAll(' ', '-')}.paint.png`), expected.png);
  }
  assert.equal(diff.count, 0, `${what}: ${diff.count} pixels differ, first at ${diff.first.join(' ')}`);
}

test('the preview shows the images beside the form, in a frame of an opaque origin', async (t) => {
  const { page, dir } = await designer(t, browser, { form: join(EXAMPLES, 'product.dfm') });
  mkdirSync(join(dir, 'images'));
  copyFileSync(join(EXAMPLES, 'images/navbar.png'), join(dir, 'images/navbar.png'));
  await page.selectOption('[data-setting="preview-profile"]', 'fidelity'); // loads it again, now with the image there
  await previewCurrent(page);
  const preview = page.frameLocator('[data-preview]');
  await preview.locator('img[src="images/navbar.png"]').first().waitFor();
  const shown = await preview.locator('body').evaluate(async () => {
    await Promise.all([...document.images].map((image) => image.decode().catch(() => {})));
    return { origin: self.origin, images: [...document.images].map((image) => image.naturalWidth) };
  });
  assert.equal(shown.origin, 'null');
  assert.ok(shown.images.length > 0 && shown.images.every((width) => width > 0), JSON.stringify(shown.images));
  assert.equal(await page.locator('[data-preview]').evaluate((frame) => frame.contentDocument), null);
});

test('a save without changes writes what corvane format writes', async (t) => {
  const { page, file } = await designer(t, browser, { form: join(EXAMPLES, 'guestbook.dfm') });
  const formatted = corvane('format', file).stdout;
  await page.click('[data-command="save"]');
  await idle(page);
  assert.deepEqual(readFileSync(file), formatted);
  assert.equal(await page.locator('[data-unsaved]').isHidden(), true);
});

test('surface, preview and saved file equal paint, html and format after edits and undo', async (t) => {
  const { page, file, dir } = await designer(t, browser, { form: join(EXAMPLES, 'guestbook.dfm'), canonical: true });
  const original = readFileSync(file);
  assertSamePicture(await surfacePicture(page), paint(file, dir), 'as opened');

  await drag(page, { x: 200, y: 375 }, { x: 236, y: 395 }); // the drop-down list
  await select(page, 'Title');
  await page.fill('[data-property="Text"]', 'Sign our <I>guest</I> book');
  await page.press('[data-property="Text"]', 'Control+Enter');
  await page.selectOption('[data-property="Font.Color"]', 'clMaroon');
  await select(page, 'Comment');
  await page.fill('[data-property="Rows"]', '3');
  await page.press('[data-property="Rows"]', 'Enter');
  await idle(page);
  const shown = await previewBytes(page);
  await previewProfile(page, 'fidelity');
  const shownFidelity = await previewBytes(page);
  const picture = await surfacePicture(page);

  await page.keyboard.press('Control+s');
  await idle(page);
  assert.deepEqual(readFileSync(file), corvane('format', file).stdout, 'the saved file is canonical');
  assert.deepEqual(shown, corvane('html', file).stdout, 'preview = corvane html');
  assert.deepEqual(shownFidelity, corvane('html', file, '--profile', 'fidelity').stdout, 'preview = corvane html --profile fidelity');
  assertSamePicture(picture, paint(file, dir), 'after the edits');
  assert.match(await page.frameLocator('[data-preview]').locator('body').innerText(), /guest/);

  // Undone step by step, the tiles that change come back exactly.
  while (!(await page.locator('[data-command="undo"]').isDisabled())) {
    await page.keyboard.press('Control+z');
    await idle(page);
  }
  await page.keyboard.press('Control+s');
  await idle(page);
  assert.deepEqual(readFileSync(file), original);
  assertSamePicture(await surfacePicture(page), paint(file, dir), 'after undoing everything');
});

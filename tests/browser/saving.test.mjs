// Saving: the unsaved mark, asking before a tab with unsaved changes closes, the question when
// the file changed on disk, and the recovery offer after the designer stopped unsaved.

import assert from 'node:assert/strict';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { corvane, designer, drag, idle, launchBrowser, nodeNamed, openPage, serverState, startDesigner, workFolder } from './harness.mjs';
import { SMALL_FORM } from './fixtures.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(() => browser?.close());

test('the unsaved mark, and closing the tab with unsaved changes asks first', async (t) => {
  const { page, file } = await designer(t, browser, { name: 'menu.dfm', content: SMALL_FORM, canonical: true });
  assert.equal(await page.locator('[data-unsaved]').isHidden(), true);
  await drag(page, { x: 200, y: 80 }, { x: 220, y: 96 });
  assert.equal(await page.locator('[data-unsaved]').isVisible(), true);
  assert.match(await page.title(), /^● menu\.dfm/);

  const asked = new Promise((resolve) => page.once('dialog', async (dialog) => {
    resolve(dialog.type());
    await dialog.dismiss(); // stay on the page
  }));
  await page.close({ runBeforeUnload: true });
  assert.equal(await asked, 'beforeunload');
  assert.equal(page.isClosed(), false);

  await page.keyboard.press('Control+s');
  await idle(page);
  assert.equal(await page.locator('[data-unsaved]').isHidden(), true);
  assert.match(readFileSync(file, 'latin1'), /Left = 1[0-9][0-9]/);
});

test('a file changed on disk is overwritten only when the user says so', async (t) => {
  const { page, file } = await designer(t, browser, { name: 'menu.dfm', content: SMALL_FORM, canonical: true });
  await drag(page, { x: 200, y: 80 }, { x: 220, y: 96 });
  const theirs = readFileSync(file, 'latin1').replace("'Today'", "'Changed elsewhere'");
  writeFileSync(file, theirs, 'latin1');

  await page.click('[data-command="save"]');
  const dialog = page.locator('[data-dialog]');
  await dialog.waitFor({ state: 'visible' });
  assert.match(await dialog.locator('[data-dialog-text]').textContent(), /Overwrite/);
  // The dialog's close event, which carries the answer, comes in a task of its own after the
  // click: wait for what the answer does, not only for the page to be idle.
  await dialog.locator('[data-answer="cancel"]').click();
  await page.locator('[data-message]', { hasText: 'Not saved.' }).waitFor();
  await idle(page);
  assert.equal(readFileSync(file, 'latin1'), theirs);
  assert.equal(await page.locator('[data-unsaved]').isVisible(), true);

  await page.click('[data-command="save"]');
  await dialog.locator('[data-answer="overwrite"]').click();
  await page.locator('[data-message]', { hasText: 'Saved' }).waitFor();
  await idle(page);
  assert.doesNotMatch(readFileSync(file, 'latin1'), /Changed elsewhere/);
  assert.equal(await page.locator('[data-unsaved]').isHidden(), true);
});

test('changes left unsaved when the designer stops are offered on the next start', async (t) => {
  const { dir, file } = workFolder(t, { name: 'menu.dfm', content: SMALL_FORM, canonical: true });
  const original = readFileSync(file);
  const first = await startDesigner(t, file);
  const page = await openPage(t, browser, first.url);
  await drag(page, { x: 200, y: 80 }, { x: 240, y: 120 }, { modifiers: ['Alt'] });
  const moved = await nodeNamed(page, 'NameField');
  first.server.kill('SIGINT');
  await first.exited;
  assert.equal(existsSync(join(dir, '.menu.dfm.recovery')), true);
  assert.deepEqual(readFileSync(file), original, 'the form itself is not written');

  const second = await startDesigner(t, file);
  const again = await openPage(t, browser, second.url);
  const dialog = again.locator('[data-dialog]');
  await dialog.waitFor({ state: 'visible' });
  await dialog.locator('[data-answer="restore"]').click();
  await again.locator('[data-unsaved]').waitFor({ state: 'visible' });
  await idle(again);
  const restored = await nodeNamed(again, 'NameField');
  assert.deepEqual([restored.left, restored.top], [moved.left, moved.top]);
  assert.equal(await again.locator('[data-unsaved]').isVisible(), true);
});

test('a file that does not exist starts a new form with one page, written on save', async (t) => {
  const { dir } = workFolder(t, {});
  const file = join(dir, 'new.dfm');
  const started = await startDesigner(t, file);
  const page = await openPage(t, browser, started.url);
  const state = await serverState(page);
  assert.deepEqual(state.nodes.map((n) => n.class), ['TForm', 'TCVPage']);
  assert.equal(existsSync(file), false);
  const pageNode = state.nodes[1];
  await page.click('.palette [data-class="TCVString"]');
  await drag(page, { x: pageNode.x + 16, y: pageNode.y + 16 }, { x: pageNode.x + 96, y: pageNode.y + 40 });
  const text = await nodeNamed(page, 'CVString1');
  assert.equal(text.parent, pageNode.id);
  await page.keyboard.press('Control+s');
  await idle(page);
  assert.equal(existsSync(file), true);
  assert.deepEqual(readFileSync(file), corvane('format', file).stdout);
  assert.match(readFileSync(file, 'latin1'), /object CVString1: TCVString/);
});

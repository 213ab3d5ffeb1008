// Selecting, moving, resizing and nudging on the surface; moving into another container;
// delete, order, copy and paste between two designers; undo back to the original bytes.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';

import { at, designer, drag, idle, launchBrowser, nodeNamed, serverState } from './harness.mjs';
import { EMPTY_PAGE, SMALL_FORM } from './fixtures.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(() => browser?.close());

const open = (t) => designer(t, browser, { name: 'menu.dfm', content: SMALL_FORM, canonical: true });
const rect = (n) => [n.left, n.top, n.width, n.height];
const selected = (page) => page.locator('[data-selected]').evaluateAll((frames) => frames.map((f) => f.dataset.selected).sort());

async function clickAt(page, x, y, modifiers = []) {
  const p = await at(page, x, y);
  for (const key of modifiers) await page.keyboard.down(key);
  await page.mouse.click(p.x, p.y);
  for (const key of modifiers) await page.keyboard.up(key);
  await idle(page);
}

test('a drag moves a copy of the pixels along and makes one move on release', async (t) => {
  const { page } = await open(t);
  const from = await at(page, 200, 80);
  const to = await at(page, 245, 117);
  await page.keyboard.down('Alt'); // no snapping: exactly where the pointer goes
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps: 6 });
  await page.evaluate(() => new Promise(requestAnimationFrame));
  assert.equal(await page.locator('.ghost').count(), 1);
  assert.equal(await page.locator('.ghost').evaluate((g) => g.style.transform), 'translate(45px, 37px)');
  const during = await serverState(page);
  await page.mouse.up();
  await page.keyboard.up('Alt');
  await idle(page);
  assert.deepEqual(rect(await nodeNamed(page, 'NameField')), [165, 47, 200, 25]);
  const now = await serverState(page);
  assert.equal(now.revision, during.revision + 1, 'one command for the whole drag');
  assert.equal(await page.locator('.ghost').count(), 0);
  await page.keyboard.press('Control+z');
  await idle(page);
  assert.deepEqual(rect(await nodeNamed(page, 'NameField')), [120, 10, 200, 25]);
});

test('moved and resized edges snap to siblings\' edges and to the grid', async (t) => {
  const { page } = await open(t);
  // The field's left edge comes 2 px from the label's right edge (110) and goes onto it.
  await drag(page, { x: 200, y: 80 }, { x: 188, y: 80 });
  assert.deepEqual(rect(await nodeNamed(page, 'NameField')), [110, 10, 200, 25]);
  // Resizing by the bottom-right handle: the right edge goes onto the form's grid of 8, the
  // bottom edge onto the label's.
  await drag(page, { x: 320, y: 95 }, { x: 343, y: 96 });
  assert.deepEqual(rect(await nodeNamed(page, 'NameField')), [110, 10, 226, 25]);
  await page.fill('[data-setting="grid-size"]', '20');
  await page.dispatchEvent('[data-setting="grid-size"]', 'change');
  await drag(page, { x: 150, y: 80 }, { x: 163, y: 126 });
  assert.deepEqual(rect(await nodeNamed(page, 'NameField')), [120, 60, 226, 25]);
});

test('the handles resize, arrows nudge and Shift+arrows go by the grid', async (t) => {
  const { page } = await open(t);
  await clickAt(page, 200, 80);
  assert.deepEqual(await selected(page), ['NameField']);
  assert.equal(await page.locator('[data-handle]').count(), 8);
  await page.keyboard.down('Alt');
  await drag(page, { x: 330, y: 95 }, { x: 360, y: 100 }); // the bottom-right handle
  await page.keyboard.up('Alt');
  assert.deepEqual(rect(await nodeNamed(page, 'NameField')), [120, 10, 230, 30]);
  await drag(page, { x: 130, y: 70 }, { x: 140, y: 65 }, { modifiers: ['Alt'] }); // the top-left one
  assert.deepEqual(rect(await nodeNamed(page, 'NameField')), [130, 5, 220, 35]);
  const keys = [
    ['ArrowRight', [131, 5, 220, 35]],
    ['Shift+ArrowDown', [131, 13, 220, 35]],
    ['ArrowLeft', [130, 13, 220, 35]],
    ['Control+ArrowRight', [130, 13, 221, 35]],
    ['Control+Shift+ArrowUp', [130, 13, 221, 27]],
  ];
  for (const [key, expected] of keys) {
    await page.keyboard.press(key);
    await idle(page);
    assert.deepEqual(rect(await nodeNamed(page, 'NameField')), expected, key);
  }
  // An arrow held down moves on with each repeat, and one undo takes it all back.
  for (let i = 0; i < 4; ++i) await page.keyboard.down('ArrowDown');
  await page.keyboard.up('ArrowDown');
  await idle(page);
  assert.deepEqual(rect(await nodeNamed(page, 'NameField')), [130, 17, 221, 27]);
  await page.keyboard.press('Control+z');
  await idle(page);
  assert.deepEqual(rect(await nodeNamed(page, 'NameField')), [130, 13, 221, 27]);
});

test('Shift+click adds to the selection, a rubber band selects what it touches', async (t) => {
  const { page } = await open(t);
  await clickAt(page, 50, 80);
  await clickAt(page, 200, 80, ['Shift']);
  assert.deepEqual(await selected(page), ['NameField', 'NameLabel']);
  await clickAt(page, 50, 80, ['Shift']);
  assert.deepEqual(await selected(page), ['NameField']);
  // On the page a drag from an empty place draws the band; inside a form, Ctrl+drag does.
  await drag(page, { x: 600, y: 20 }, { x: 770, y: 570 });
  assert.deepEqual(await selected(page), ['Photo', 'Side']);
  await drag(page, { x: 15, y: 65 }, { x: 140, y: 90 }, { modifiers: ['Control'] });
  assert.deepEqual(await selected(page), ['NameField', 'NameLabel']);
  // The tree shows the same selection.
  const rows = await page.locator('[data-tree-item][aria-selected="true"]').evaluateAll((li) => li.map((r) => r.dataset.treeItem).sort());
  assert.deepEqual(rows, ['NameField', 'NameLabel']);
  // Two selected move together by one drag.
  await drag(page, { x: 50, y: 80 }, { x: 90, y: 120 }, { modifiers: ['Alt'] });
  assert.deepEqual(rect(await nodeNamed(page, 'NameLabel')), [50, 50, 100, 25]);
  assert.deepEqual(rect(await nodeNamed(page, 'NameField')), [160, 50, 200, 25]);
  // Aligning and same size follow the last one selected, here in another container.
  await clickAt(page, 60, 120);
  await clickAt(page, 50, 20, ['Shift']);
  await page.click('[data-command="align-right"]');
  await idle(page);
  assert.deepEqual(rect(await nodeNamed(page, 'NameLabel')), [200, 50, 100, 25]);
  await page.click('[data-command="same-size"]');
  await idle(page);
  assert.deepEqual(rect(await nodeNamed(page, 'NameLabel')), [200, 50, 300, 30]);
  // Dragged together, components of two containers each stay in their own.
  const entry = await nodeNamed(page, 'Entry');
  await drag(page, { x: 50, y: 20 }, { x: 58, y: 24 }, { modifiers: ['Alt'] });
  assert.deepEqual(rect(await nodeNamed(page, 'Heading')), [18, 14, 300, 30]);
  const label = await nodeNamed(page, 'NameLabel');
  assert.deepEqual(rect(label), [208, 54, 300, 30]);
  assert.equal(label.parent, entry.id);
});

test('a drag into another container moves the component there; a refused one changes nothing', async (t) => {
  const { page } = await open(t);
  const side = await nodeNamed(page, 'Side');
  await drag(page, { x: 30, y: 80 }, { x: 460, y: 100 }, { modifiers: ['Alt'] });
  const label = await nodeNamed(page, 'NameLabel');
  assert.equal(label.parent, side.id);
  assert.deepEqual(rect(label), [10, 30, 100, 25]);
  assert.equal(await page.locator(`[data-name="Side"] [data-name="NameLabel"]`).count(), 1);

  const before = await serverState(page);
  await drag(page, { x: 460, y: 320 }, { x: 600, y: 530 }, { modifiers: ['Alt'] });
  assert.equal(await page.locator('[data-message]').textContent(), 'Imagemaps can only be put on images');
  const now = await serverState(page);
  assert.equal(now.revision, before.revision);
  assert.deepEqual(rect(await nodeNamed(page, 'Spot')), [10, 10, 50, 25]);
  assert.equal(await page.locator('.ghost').count(), 0);
});

test('Delete, bring to front and send to back', async (t) => {
  const { page } = await open(t);
  await clickAt(page, 50, 20);
  await page.click('[data-command="back"]');
  await idle(page);
  const pageNode = await nodeNamed(page, 'Page');
  assert.equal((await nodeNamed(page, 'Heading')).index, 0);
  await page.click('[data-command="front"]');
  await idle(page);
  const kids = (await serverState(page)).nodes.filter((n) => n.parent === pageNode.id);
  assert.equal((await nodeNamed(page, 'Heading')).index, kids.length - 1);
  const id = (await nodeNamed(page, 'Heading')).id;
  await page.locator('[data-surface]').focus();
  await page.keyboard.press('Delete');
  await idle(page);
  assert.equal(await nodeNamed(page, 'Heading'), undefined);
  assert.equal(await page.locator('[data-name="Heading"]').count(), 0);
  await page.keyboard.press('Control+z');
  await idle(page);
  assert.equal((await nodeNamed(page, 'Heading')).id, id, 'the same component comes back');
});

test('copy in one designer and paste in another, through the system clipboard', async (t) => {
  const a = await open(t);
  // A second designer (another form, another port) in a window of the same browser.
  const b = await designer(t, browser, { name: 'other.dfm', content: EMPTY_PAGE, beside: a.page });
  await clickAt(a.page, 50, 80);
  await clickAt(a.page, 200, 80, ['Shift']);
  await a.page.keyboard.press('Control+c');
  await idle(a.page);
  const text = await a.page.evaluate(() => navigator.clipboard.readText());
  assert.match(text, /object NameLabel: TCVString/);
  assert.match(text, /object NameField: TCVTextInputField/);

  await b.page.bringToFront();
  await clickAt(b.page, 500, 400); // the page
  await b.page.keyboard.press('Control+v');
  await idle(b.page);
  const pasted = (await serverState(b.page)).nodes.filter((n) => n.class !== 'TForm' && n.class !== 'TCVPage');
  assert.deepEqual(pasted.map((n) => n.name).sort(), ['NameField', 'NameLabel']);
  assert.deepEqual((await selected(b.page)), ['NameField', 'NameLabel'], 'the pasted components are selected');

  // Pasted again in the first one, the names are taken and new ones are given.
  await a.page.bringToFront();
  await a.page.locator('[data-surface]').focus();
  await a.page.keyboard.press('Control+v');
  await idle(a.page);
  const fields = (await serverState(a.page)).nodes.filter((n) => n.class === 'TCVTextInputField');
  assert.equal(fields.length, 2);
  await a.page.keyboard.press('Control+d');
  await idle(a.page);
  assert.equal((await serverState(a.page)).nodes.filter((n) => n.class === 'TCVTextInputField').length, 3);
  // Cut: onto the clipboard and out of the form.
  await a.page.keyboard.press('Control+x');
  await idle(a.page);
  assert.equal((await serverState(a.page)).nodes.filter((n) => n.class === 'TCVTextInputField').length, 2);
  assert.match(await a.page.evaluate(() => navigator.clipboard.readText()), /: TCVTextInputField/);
});

test('undo back to the start gives the original bytes; redo does it all again', async (t) => {
  const { page, file } = await open(t);
  const original = readFileSync(file);
  await drag(page, { x: 200, y: 80 }, { x: 230, y: 100 });
  await drag(page, { x: 30, y: 80 }, { x: 460, y: 100 }, { modifiers: ['Alt'] });
  await page.keyboard.press('Control+d');
  await page.keyboard.press('Delete');
  await idle(page);
  await clickAt(page, 50, 20);
  await page.keyboard.press('ArrowRight');
  await idle(page);
  await page.fill('[data-property="Name"]', 'Caption');
  await page.press('[data-property="Name"]', 'Enter');
  await idle(page);
  const edited = await serverState(page);
  assert.equal(await page.locator('[data-unsaved]').isVisible(), true);
  await page.locator('[data-surface]').focus();
  let steps = 0;
  while (!(await page.locator('[data-command="undo"]').isDisabled())) {
    await page.keyboard.press('Control+z');
    await idle(page);
    ++steps;
  }
  assert.ok(steps >= 6, `${steps} steps undone`);
  await page.keyboard.press('Control+s');
  await idle(page);
  assert.deepEqual(readFileSync(file), original);
  for (let i = 0; i < steps; ++i) {
    await page.keyboard.press('Control+Shift+z');
    await idle(page);
  }
  const redone = await serverState(page);
  assert.deepEqual(redone.nodes.map((n) => [n.name, ...rect(n)]), edited.nodes.map((n) => [n.name, ...rect(n)]));
});

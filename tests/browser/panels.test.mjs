// The panels beside the surface and the keyboard: the component tree in step with the
// selection and renaming in place, warnings listed and marked, zoom, and a session without
// a mouse.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { at, corvane, designer, drag, idle, launchBrowser, nodeNamed, serverState } from './harness.mjs';
import { SMALL_FORM } from './fixtures.mjs';
import { decodePng } from './png.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(() => browser?.close());

const open = (t) => designer(t, browser, { name: 'menu.dfm', content: SMALL_FORM, canonical: true });
const selected = (page) => page.locator('[data-selected]').evaluateAll((frames) => frames.map((f) => f.dataset.selected).sort());
const focused = (page) => page.evaluate(() => {
  const el = document.activeElement;
  return { surface: 'surface' in el.dataset, tree: 'tree' in el.dataset, property: el.dataset.property, outline: getComputedStyle(el).outlineStyle, shadow: getComputedStyle(el).boxShadow };
});

test('the tree follows the selection, and renames in place with the reader\'s rules', async (t) => {
  const { page } = await open(t);
  await page.click('[data-name="NameField"]', { position: { x: 5, y: 5 } });
  await idle(page);
  assert.equal(await page.getAttribute('[data-tree-item="NameField"]', 'aria-selected'), 'true');
  await page.click('[data-tree-item="Heading"] > .label');
  assert.deepEqual(await selected(page), ['Heading']);
  await page.keyboard.press('F2');
  await page.keyboard.type('heading2'); // the field starts with the old name selected
  await page.keyboard.press('Enter');
  await idle(page);
  assert.equal((await serverState(page)).nodes.filter((n) => n.name === 'heading2').length, 1);
  assert.equal(await page.locator('[data-name="heading2"]').count(), 1);
  // Taken without regard to case: refused, and the field stays for a correction.
  await page.keyboard.press('F2');
  await page.keyboard.type('NAMEFIELD');
  await page.keyboard.press('Enter');
  await idle(page);
  assert.equal(await page.locator('[data-message]').getAttribute('data-kind'), 'error');
  assert.equal(await page.locator('input.rename').inputValue(), 'NAMEFIELD');
  await page.keyboard.press('Escape');
  assert.equal(await page.locator('input.rename').count(), 0);
  assert.equal(await nodeNamed(page, 'heading2').then((n) => n.name), 'heading2');
});

test('warnings are listed and marked on the surface; choosing one selects its component', async (t) => {
  const { page } = await open(t);
  // A field far wider in a browser than its box: the check warns about it.
  await page.click('[data-tree-item="NameField"] > .label');
  await page.fill('[data-property="Size"]', '90');
  await page.press('[data-property="Size"]', 'Enter');
  await idle(page);
  const listed = page.locator('[data-warning][data-for="NameField"]');
  assert.ok(await listed.count() >= 1);
  const field = await nodeNamed(page, 'NameField');
  const marks = await page.locator('[data-layer="marks"] .mark').evaluateAll((m) => m.map((e) => [e.offsetLeft, e.offsetTop, e.offsetWidth, e.offsetHeight]));
  assert.deepEqual(marks.filter(([x, y]) => x === field.x && y === field.y).length, 1);
  await page.click('[data-tree-item="Heading"] > .label');
  await listed.first().click();
  assert.deepEqual(await selected(page), ['NameField']);
});

test('zoom scales the pixels by whole factors without blending, and the pointer still hits', async (t) => {
  const { page, file, dir } = await open(t);
  await page.selectOption('[data-setting="zoom"]', '2');
  await page.locator('[data-setting="grid-visible"]').uncheck();
  await page.locator('[data-setting="marks-visible"]').uncheck();
  await idle(page);
  // The part of the surface that its pane shows, from the top-left corner.
  const clip = await page.evaluate(() => {
    const surface = document.querySelector('[data-surface]').getBoundingClientRect();
    const pane = document.querySelector('.surface-scroll');
    const view = pane.getBoundingClientRect();
    return {
      x: surface.left, y: surface.top,
      width: Math.min(surface.right, view.left + pane.clientWidth) - surface.left,
      height: Math.min(surface.bottom, view.top + pane.clientHeight) - surface.top,
    };
  });
  const shot = decodePng(await page.screenshot({ clip }));
  const out = join(dir, 'paint.png');
  assert.equal(corvane('paint', file, '-o', out).status, 0);
  const paint = decodePng(readFileSync(out));
  assert.ok(shot.width > 400 && shot.height > 300, `${shot.width} x ${shot.height} shown`);
  let differing = 0;
  for (let y = 0; y < shot.height; ++y)
    for (let x = 0; x < shot.width; ++x) {
      const a = (y * shot.width + x) * 4;
      const b = ((y >> 1) * paint.width + (x >> 1)) * 4;
      if (shot.rgba[a] !== paint.rgba[b] || shot.rgba[a + 1] !== paint.rgba[b + 1] || shot.rgba[a + 2] !== paint.rgba[b + 2]) ++differing;
    }
  assert.equal(differing, 0, 'each pixel is a 2 x 2 block of the same colour');
  // At 200 % a drag of 20 screen pixels moves by 10 design pixels.
  await drag(page, { x: 200, y: 80 }, { x: 210, y: 85 }, { modifiers: ['Alt'] });
  const moved = await nodeNamed(page, 'NameField');
  assert.deepEqual([moved.left, moved.top], [130, 15]);
  const p = await at(page, 20, 20);
  assert.equal(await page.evaluate(([x, y]) => document.elementFromPoint(x, y).closest('[data-name]').dataset.name, [p.x, p.y]), 'Heading');
});

test('a session without a mouse: panels, selection, nudging, resizing and the inspector', async (t) => {
  const { page } = await open(t);
  // F6 goes round the panels; whatever has the focus shows it.
  const seen = new Set();
  for (let i = 0; i < 7; ++i) {
    await page.keyboard.press('F6');
    const f = await focused(page);
    assert.ok(f.outline !== 'none' || f.shadow !== 'none', `the focus is visible (${JSON.stringify(f)})`);
    if (f.surface) seen.add('surface');
    if (f.tree) seen.add('tree');
  }
  assert.deepEqual([...seen].sort(), ['surface', 'tree']);
  while (!(await focused(page)).surface) await page.keyboard.press('F6');
  // Tab goes through the components in tree order, Escape to the container.
  const order = [];
  for (let i = 0; i < 4; ++i) {
    await page.keyboard.press('Tab');
    order.push((await selected(page))[0]);
  }
  assert.deepEqual(order, ['Page', 'Heading', 'Entry', 'NameLabel']);
  await page.keyboard.press('Escape');
  assert.deepEqual(await selected(page), ['Entry']);
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab'); // NameField
  await page.keyboard.press('Shift+ArrowRight');
  await page.keyboard.press('Control+ArrowDown');
  await idle(page);
  const field = await nodeNamed(page, 'NameField');
  assert.deepEqual([field.left, field.top, field.width, field.height], [128, 10, 200, 26]);
  // Enter goes to the inspector; a value typed there is set with Enter.
  await page.keyboard.press('Enter');
  assert.equal((await focused(page)).property, 'Name');
  while ((await focused(page)).property !== 'FieldName') await page.keyboard.press('Tab');
  await page.keyboard.press('Control+a');
  await page.keyboard.type('visitor');
  await page.keyboard.press('Enter');
  await idle(page);
  const { rows } = await page.evaluate(async (id) => (await fetch(`/api/properties?ids=${id}`)).json(), field.id);
  assert.equal(rows.find((r) => r.path === 'FieldName').value, 'visitor');
  // Undo works from the keyboard too, once the focus is out of the text field.
  await page.keyboard.press('F6');
  await page.keyboard.press('Control+z');
  await idle(page);
  const undone = await page.evaluate(async (id) => (await fetch(`/api/properties?ids=${id}`)).json(), field.id);
  assert.equal(undone.rows.find((r) => r.path === 'FieldName').value, 'name');
});

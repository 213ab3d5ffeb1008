// Placing components: every class of the palette by mouse, one by keyboard alone, and a
// drop that the placement check refuses.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { at, designer, drag, idle, launchBrowser, serverState } from './harness.mjs';
import { EMPTY_PAGE } from './fixtures.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(() => browser?.close());

const open = (t) => designer(t, browser, { name: 'page.dfm', content: EMPTY_PAGE });

test('the palette shows the page "Corvane" with its 17 classes in order, each with its bitmap', async (t) => {
  const { page } = await open(t);
  assert.equal(await page.locator('[data-palette-page]').textContent(), 'Corvane');
  const classes = await page.locator('.palette [data-class]').evaluateAll((items) => items.map((b) => b.dataset.class));
  assert.deepEqual(classes, ['TCVTable', 'TCVPage', 'TCVImageMap', 'TCVListBox', 'TCVCheckBox', 'TCVTextInputField',
    'TCVTextArea', 'TCVTemplate', 'TCVSubmitButton', 'TCVString', 'TCVStandardComponent', 'TCVRadioButton',
    'TCVPanel', 'TCVJavaApplet', 'TCVImage', 'TCVForm', 'TCVDropDownlist']);
  const sizes = await page.locator('.palette [data-class] img').evaluateAll((imgs) => imgs.map((i) => `${i.naturalWidth}x${i.naturalHeight}`));
  assert.deepEqual(new Set(sizes), new Set(['32x32']));
});

test('every class is placed by clicking it on the palette and drawing its rectangle', async (t) => {
  const { page } = await open(t);
  const classes = await page.locator('.palette [data-class]').evaluateAll((items) => items.map((b) => b.dataset.class));
  // Each class in a cell of its own; the image map goes onto the image, drawn before it.
  const order = classes.filter((c) => c !== 'TCVImageMap');
  order.splice(order.indexOf('TCVImage') + 1, 0, 'TCVImageMap');
  const placed = new Map();
  let cell = 0;
  for (const className of order) {
    let rect;
    if (className === 'TCVImageMap') {
      const image = placed.get('TCVImage');
      rect = { x: image.x + 16, y: image.y + 16, width: 32, height: 24 };
    } else {
      // Corners on the grid of 8, where drawing puts them.
      rect = { x: 16 + (cell % 7) * 136, y: 16 + Math.floor(cell / 7) * 120, width: 96 + 8 * (cell % 3), height: 64 };
      ++cell;
    }
    await page.click(`.palette [data-class="${className}"]`);
    assert.equal(await page.getAttribute(`.palette [data-class="${className}"]`, 'aria-pressed'), 'true');
    await drag(page, { x: rect.x, y: rect.y }, { x: rect.x + rect.width, y: rect.y + rect.height });
    placed.set(className, rect);
  }
  const state = await serverState(page);
  const byName = new Map(state.nodes.map((n) => [n.name, n]));
  for (const [className, rect] of placed) {
    const name = `${className.slice(1)}1`;
    const node = byName.get(name);
    assert.ok(node, `${name} was placed`);
    assert.equal(node.class, className);
    assert.deepEqual([node.x, node.y, node.width, node.height], [rect.x, rect.y, rect.width, rect.height], name);
    assert.equal(byName.get(className === 'TCVImageMap' ? 'CVImage1' : 'Page').id, node.parent, `${name}'s parent`);
    assert.equal(await page.locator(`[data-name="${name}"]`).getAttribute('data-class'), className);
  }
  assert.equal(await page.locator('.palette [aria-pressed="true"]').count(), 0, 'the palette is disarmed');
});

test('a class dragged from the palette lands where it is dropped, at its default size', async (t) => {
  const { page } = await open(t);
  const item = page.locator('.palette [data-class="TCVSubmitButton"]');
  const box = await item.boundingBox();
  const target = await at(page, 208, 152); // on the grid of 8, where a drop snaps to
  await page.mouse.move(box.x + 16, box.y + 16);
  await page.mouse.down();
  await page.mouse.move(target.x, target.y, { steps: 10 });
  await page.mouse.up();
  await idle(page);
  const button = (await serverState(page)).nodes.find((n) => n.name === 'CVSubmitButton1');
  assert.deepEqual([button.x, button.y, button.width, button.height], [208, 152, 70, 20]);
  assert.equal(await page.locator('[data-selected]').getAttribute('data-selected'), 'CVSubmitButton1');
});

test('a refused drop shows the placement check\'s message and changes nothing', async (t) => {
  const { page } = await open(t);
  const before = await serverState(page);
  await page.click('.palette [data-class="TCVImageMap"]');
  await drag(page, { x: 100, y: 100 }, { x: 150, y: 130 });
  assert.equal(await page.locator('[data-message]').textContent(), 'Imagemaps can only be put on images');
  assert.equal(await page.locator('[data-message]').getAttribute('data-kind'), 'error');
  const now = await serverState(page);
  assert.equal(now.revision, before.revision);
  assert.equal(now.nodes.length, before.nodes.length);
  assert.equal(await page.locator('[data-unsaved]').isHidden(), true);
});

test('a component is placed with the keyboard alone', async (t) => {
  const { page } = await open(t);
  // F6 goes from panel to panel until a palette button has the focus.
  for (let i = 0; i < 8 && !(await page.evaluate(() => document.activeElement?.dataset.class)); ++i)
    await page.keyboard.press('F6');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.class), 'TCVTable');
  while (await page.evaluate(() => document.activeElement.dataset.class) !== 'TCVTextInputField')
    await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.surface), '');
  const frame = page.locator('[data-preview="place"]');
  assert.equal(await frame.isVisible(), true);
  for (let i = 0; i < 3; ++i) await page.keyboard.press('Shift+ArrowRight'); // by the grid of 8
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Control+ArrowRight');
  await page.keyboard.press('Control+ArrowRight');
  await page.keyboard.press('Enter');
  await idle(page);
  const field = (await serverState(page)).nodes.find((n) => n.name === 'CVTextInputField1');
  assert.deepEqual([field.left, field.top, field.width, field.height], [32, 9, 122, 25]);
  // Then it moves on, still without a mouse.
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('Shift+ArrowDown');
  await idle(page);
  const moved = (await serverState(page)).nodes.find((n) => n.name === 'CVTextInputField1');
  assert.deepEqual([moved.left, moved.top], [31, 17]);
});

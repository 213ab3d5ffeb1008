// A first session as a new user has it: open the guest book, add a text field and a submit
// button to its form, give them their captions, move them, look at the preview, save. The
// saved form's HTML shows both where they were placed.

import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { at, corvane, designer, drag, EXAMPLES, idle, launchBrowser, nodeNamed, previewCurrent } from './harness.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(() => browser?.close());

test('the guest book gets a text field and a submit button', async (t) => {
  const { page, file } = await designer(t, browser, { form: join(EXAMPLES, 'guestbook.dfm') });
  const entry = await nodeNamed(page, 'Entry');

  // A text field drawn in the free space at the bottom left of the form.
  await page.click('.palette [data-class="TCVTextInputField"]');
  await drag(page, { x: 40, y: 448 }, { x: 200, y: 472 });
  assert.equal((await nodeNamed(page, 'CVTextInputField1')).parent, entry.id);
  await page.fill('[data-property="Value"]', 'Your city');
  await page.press('[data-property="Value"]', 'Enter');
  await page.fill('[data-property="FieldName"]', 'city');
  await page.press('[data-property="FieldName"]', 'Enter');

  // A submit button dragged from the palette beside it.
  const item = await page.locator('.palette [data-class="TCVSubmitButton"]').boundingBox();
  const drop = await at(page, 260, 452);
  await page.mouse.move(item.x + 16, item.y + 16);
  await page.mouse.down();
  await page.mouse.move(drop.x, drop.y, { steps: 10 });
  await page.mouse.up();
  await idle(page);
  assert.equal((await nodeNamed(page, 'CVSubmitButton1')).parent, entry.id);
  await page.fill('[data-property="value"]', 'Send it');
  await page.press('[data-property="value"]', 'Enter');
  await idle(page);

  // Moved: the field by dragging, the button with the arrow keys.
  const fieldBefore = await nodeNamed(page, 'CVTextInputField1');
  await drag(page, { x: fieldBefore.x + 10, y: fieldBefore.y + 5 }, { x: fieldBefore.x + 26, y: fieldBefore.y + 5 },
    { modifiers: ['Alt'] }); // Alt: exactly 16 px, no snapping
  await page.keyboard.press('Shift+ArrowRight');
  await page.keyboard.press('ArrowUp');
  await page.click('[data-tree-item="CVSubmitButton1"] > .label');
  await page.locator('[data-surface]').focus();
  await page.keyboard.press('Shift+ArrowRight');
  await page.keyboard.press('Shift+ArrowRight');
  await idle(page);
  const field = await nodeNamed(page, 'CVTextInputField1');
  const button = await nodeNamed(page, 'CVSubmitButton1');
  assert.deepEqual([field.x - fieldBefore.x, field.y - fieldBefore.y], [24, -1]);

  // The preview shows them.
  await previewCurrent(page);
  const preview = page.frameLocator('[data-preview]');
  assert.equal(await preview.locator('input[name="city"]').getAttribute('value'), 'Your city');
  assert.equal(await preview.locator('input[type="submit"][value="Send it"]').count(), 1);

  await page.keyboard.press('Control+s');
  await idle(page);
  assert.equal(await page.locator('[data-unsaved]').isHidden(), true);
  const html = corvane('html', file).stdout.toString('latin1');
  assert.match(html, /VALUE="Your city"/);
  assert.match(html, /VALUE="Send it"/);
  // Measured in a browser, with the profile that keeps positions, each is where it was put.
  const report = JSON.parse(corvane('fidelity', file, '--json', '--profile', 'fidelity').stdout);
  for (const node of [field, button]) {
    const row = report.rows.find((r) => r.name === node.name);
    assert.deepEqual(row.design, { left: node.x, top: node.y, width: node.width, height: node.height }, node.name);
    assert.equal(row.withinTolerance, true, `${node.name} drifts ${row.drift} px: ${row.cause}`);
  }
});

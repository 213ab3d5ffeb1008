// The inspector: an edit with each editor type, defaults marked and reset, refusals that
// change nothing, a multiple selection, and text shown and edited as Unicode.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';

import { designer, idle, launchBrowser, propertiesOf, select, serverState } from './harness.mjs';
import { SMALL_FORM } from './fixtures.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(() => browser?.close());

const open = (t) => designer(t, browser, { name: 'menu.dfm', content: SMALL_FORM, canonical: true });
const field = (page, path) => page.locator(`[data-inspector] [data-property="${path}"]`);

async function type(page, path, text) {
  await field(page, path).fill(text);
  await field(page, path).press('Enter');
  await idle(page);
}

test('each editor type sets its property', async (t) => {
  const { page } = await open(t);

  await select(page, 'NameField');
  assert.deepEqual(await field(page, 'MaxLength').evaluate((i) => [i.type, i.min, i.max]), ['number', '0', '65535']);
  await type(page, 'MaxLength', '60'); // integer
  await type(page, 'FieldName', 'visitor'); // string
  let props = await propertiesOf(page, 'NameField');
  assert.equal(props.get('MaxLength').value, 60);
  assert.equal(props.get('FieldName').value, 'visitor');

  await select(page, 'Heading');
  await field(page, 'AutoLineBreak').check(); // boolean
  await idle(page);
  await type(page, 'Font.Size', '5'); // a nested object's integer
  await type(page, 'OnBeforePut', 'HeadingBeforePut'); // event handler name
  await field(page, 'Text').fill('Today\nTomorrow'); // string list, set when the field is left
  await field(page, 'Text').press('Control+Enter');
  await idle(page);
  props = await propertiesOf(page, 'Heading');
  assert.equal(props.get('AutoLineBreak').value, true);
  assert.equal(props.get('Font.Size').value, 5);
  assert.equal(props.get('OnBeforePut').value, 'HeadingBeforePut');
  assert.deepEqual(props.get('Text').value, ['Today', 'Tomorrow']);

  await select(page, 'Entry');
  await field(page, 'Method').selectOption('Get'); // enumeration
  await idle(page);
  assert.equal((await propertiesOf(page, 'Entry')).get('Method').value, 'Get');

  await select(page, 'Side'); // colour: a named one, any by the picker, none
  await field(page, 'BackGroundColor').selectOption('clNavy');
  await idle(page);
  assert.equal((await propertiesOf(page, 'Side')).get('BackGroundColor').value, 'clNavy');
  await page.locator('[data-picker="BackGroundColor"]').fill('#12ab56');
  await idle(page);
  assert.equal((await propertiesOf(page, 'Side')).get('BackGroundColor').value, '#12AB56');
  await field(page, 'BackGroundColor').selectOption('clNone');
  await idle(page);
  props = await propertiesOf(page, 'Side');
  assert.equal(props.get('BackGroundColor').value, 'clNone');
  assert.equal(props.get('BackGroundColor').rgb, null);
});

test('a collection\'s items are added, edited, reordered and removed', async (t) => {
  const { page } = await open(t);
  await select(page, 'Prices');
  const headers = async () => {
    const props = await propertiesOf(page, 'Prices');
    return props.get('ColumnList').items.map((item) => item.rows.find((r) => r.path.endsWith('.Header')).value);
  };
  const start = await headers();
  await page.click('[data-property="ColumnList"] [data-collection="add"]');
  await idle(page);
  const last = start.length;
  await type(page, `ColumnList[${last}].Header`, 'Total');
  assert.deepEqual(await headers(), [...start, 'Total']);
  await page.click(`[data-property="ColumnList"] [data-collection="up"][data-index="${last}"]`);
  await idle(page);
  assert.deepEqual(await headers(), [...start.slice(0, -1), 'Total', start[start.length - 1]]);
  await page.click('[data-property="ColumnList"] [data-collection="delete"][data-index="0"]');
  await idle(page);
  assert.deepEqual(await headers(), [...start.slice(1, -1), 'Total', start[start.length - 1]]);
  // A nested object inside an item.
  await type(page, 'ColumnList[0].HeaderFont.Size', '4');
  assert.equal((await propertiesOf(page, 'Prices')).get('ColumnList[0].HeaderFont.Size').value, 4);
});

test('values that differ from the default are marked and reset', async (t) => {
  const { page } = await open(t);
  await select(page, 'Heading');
  const row = page.locator('[data-inspector] .row[data-row="Font.Size"]');
  assert.equal(await row.evaluate((r) => r.classList.contains('changed')), false);
  await type(page, 'Font.Size', '6');
  assert.equal(await row.evaluate((r) => r.classList.contains('changed')), true);
  await page.click('[data-reset="Font.Size"]');
  await idle(page);
  assert.equal((await propertiesOf(page, 'Heading')).get('Font.Size').isDefault, true);
  assert.equal(await field(page, 'Font.Size').inputValue(), '2');
  assert.equal(await page.locator('[data-inspector] .row[data-row="Font.Size"]').evaluate((r) => r.classList.contains('changed')), false);
});

test('a refused value shows its message, and the field and the form keep the old value', async (t) => {
  const { page } = await open(t);
  await select(page, 'NameField');
  const before = (await serverState(page)).revision;
  await type(page, 'MaxLength', '70000');
  assert.notEqual(await page.locator('[data-message]').textContent(), '');
  assert.equal(await page.locator('[data-message]').getAttribute('data-kind'), 'error');
  assert.equal(await field(page, 'MaxLength').inputValue(), '15');
  assert.equal((await serverState(page)).revision, before);
  // A name that is no identifier, or is taken (without regard to case), is refused too.
  for (const name of ['2fields', 'heading']) {
    await type(page, 'Name', name);
    assert.equal(await page.locator('[data-message]').getAttribute('data-kind'), 'error', name);
    assert.equal(await field(page, 'Name').inputValue(), 'NameField');
  }
  assert.equal((await serverState(page)).revision, before);
});

test('a multiple selection edits what its members share', async (t) => {
  const { page } = await open(t);
  await select(page, 'Heading');
  await page.click('[data-tree-item="NameLabel"] > .label', { modifiers: ['Shift'] });
  await idle(page);
  assert.match(await page.locator('[data-inspector-subject]').textContent(), /2 components/);
  assert.equal(await field(page, 'Name').count(), 0);
  assert.equal(await field(page, 'Text').getAttribute('data-mixed'), '');
  await field(page, 'Font.Color').selectOption('clRed');
  await idle(page);
  for (const name of ['Heading', 'NameLabel'])
    assert.equal((await propertiesOf(page, name)).get('Font.Color').value, 'clRed', name);
  // One step undoes it for both.
  await page.locator('[data-surface]').focus();
  await page.keyboard.press('Control+z');
  await idle(page);
  for (const name of ['Heading', 'NameLabel'])
    assert.equal((await propertiesOf(page, name)).get('Font.Color').value, 'clBlack', name);
});

test('texts are shown and edited as Unicode; a character the code page lacks is refused', async (t) => {
  const { page, file } = await open(t);
  await select(page, 'Page');
  assert.equal(await field(page, 'PageTitle').inputValue(), 'Café menu');
  await type(page, 'PageTitle', 'Café – menu ≠');
  assert.equal(await page.locator('[data-message]').getAttribute('data-kind'), 'error');
  assert.equal((await propertiesOf(page, 'Page')).get('PageTitle').value, 'Café menu');
  await type(page, 'PageTitle', 'Café – menu €');
  assert.equal((await propertiesOf(page, 'Page')).get('PageTitle').value, 'Café – menu €');
  await page.keyboard.press('Control+s');
  await idle(page);
  // Windows-1252: é is 233, the en dash 150, the euro sign 128.
  const saved = readFileSync(file, 'latin1');
  assert.match(saved, /PageTitle = 'Caf'#233' '#150' menu '#128/);
});

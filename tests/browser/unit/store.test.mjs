// The browser's copy of the session, kept up to date from change records.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Store } from '../../../tools/corvane/design/web/store.js';

const node = (id, parent, name, extra = {}) => ({ id, parent, name, class: 'TCVString', index: 0, left: 1, top: 1, width: 10, height: 10, x: 0, y: 0, container: false, ...extra });
const full = {
  revision: 1, full: true, file: 'a.dfm', modified: false, tiles: [], removed: [], warnings: [],
  nodes: [node(1, 0, 'Window', { class: 'TForm', container: true }), node(2, 1, 'Page', { class: 'TCVPage', container: true }),
    node(3, 2, 'Box', { class: 'TCVPanel', container: true }), node(4, 2, 'Text')],
  order: [1, 2, 3, 4],
};

test('a full record, then changes: children by index, moves, removals, warnings', () => {
  const store = new Store();
  const seen = [];
  store.addEventListener('change', (e) => seen.push(e.detail));
  store.apply(full);
  assert.equal(store.root, 1);
  assert.deepEqual(store.children(2), [3, 4]);
  assert.equal(store.pageOf(4), 2);
  assert.equal(seen[0].warningsChanged, true, 'a full record shows the warnings, even none');

  // Text moves into Box, the last child: the order stays the same, the children do not.
  store.apply({ revision: 2, nodes: [node(4, 3, 'Text')], order: [1, 2, 3, 4], warnings: [] });
  assert.deepEqual(store.children(2), [3]);
  assert.deepEqual(store.children(3), [4]);
  assert.equal(store.holds(2, 4), true);
  assert.deepEqual(store.topmost([4, 3, 2]), [2]);
  assert.equal(seen[1].orderChanged, false);
  assert.equal(seen[1].structureChanged, true);
  assert.equal(seen[1].warningsChanged, false);
  // Moved within its parent: nothing to put elsewhere.
  store.apply({ revision: 3, nodes: [node(4, 3, 'Text', { left: 5 })], order: [1, 2, 3, 4], warnings: [] });
  assert.equal(seen[2].structureChanged, false);
  seen.pop();

  store.apply({ revision: 4, removed: [3, 4], order: [1, 2], warnings: [{ id: 2, code: 'x', message: 'm' }] });
  assert.equal(store.node(4), undefined);
  assert.deepEqual(store.children(2), []);
  assert.deepEqual([...seen[2].removed].sort(), [3, 4]);
  assert.equal(seen[2].warningsChanged, true);
  assert.equal(store.byName('PAGE').id, 2, 'names compare without regard to case');

  // A record without warnings leaves them as they were; the count may exceed those sent.
  store.apply({ revision: 5, nodes: [], order: [1, 2], warnings: null });
  assert.equal(seen[3].warningsChanged, false);
  assert.deepEqual(store.warnings, [{ id: 2, code: 'x', message: 'm' }]);
  assert.equal(store.warningCount, 1);
  store.apply({ revision: 6, nodes: [], order: [1, 2], warnings: [{ id: 2, code: 'x', message: 'm' }], warningCount: 1500 });
  assert.equal(seen[4].warningsChanged, true);
  assert.equal(store.warningCount, 1500);
  seen.splice(3, 2);

  // A later full record drops what it does not hold.
  store.apply({ ...full, revision: 7, nodes: full.nodes.slice(0, 2), order: [1, 2] });
  assert.deepEqual([...store.nodes.keys()], [1, 2]);
  assert.deepEqual([...seen[3].removed], [], 'only what went away is removed');
});

test("a record's tiles come once, ahead of its change, whether handed on early or not", () => {
  const store = new Store();
  const seen = [];
  store.addEventListener('tiles', (e) => seen.push(['tiles', e.detail.length]));
  store.addEventListener('change', () => seen.push(['change']));
  const tiles = [{ column: 0, row: 0, png: '' }, { column: 1, row: 0, png: '' }];
  const early = { ...full, tiles };
  store.showTiles(early);
  store.apply(early);
  store.apply({ ...full, revision: 2, tiles });
  store.apply({ ...full, revision: 3 }); // no tiles: no event
  assert.deepEqual(seen, [['tiles', 2], ['change'], ['tiles', 2], ['change'], ['change']]);
});

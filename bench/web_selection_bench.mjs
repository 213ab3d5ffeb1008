// The designer's front end over a selection of many components, without a browser: the
// store's topmost members of a selection (what a move, copy or delete acts on), adding them
// to the selection and asking it for each of them, as the tree does for every row. A page of
// n components, half of them selected; the fastest of five rounds, in ms.
//
//   node bench/web_selection_bench.mjs

import { performance } from 'node:perf_hooks';

import { Selection } from '../tools/corvane/design/web/selection.js';
import { Store } from '../tools/corvane/design/web/store.js';

const node = (id, parent, extra = {}) => ({ id, parent, name: `C${id}`, class: 'TCVStandardComponent', index: 0, left: 1,
  top: 1, width: 20, height: 20, x: 0, y: 0, container: false, ...extra });

function fastest(work) {
  let best = Infinity;
  for (let i = 0; i < 5; ++i) {
    const start = performance.now();
    work();
    best = Math.min(best, performance.now() - start);
  }
  return best;
}

for (const n of [1000, 4000, 16000]) {
  const nodes = [node(1, 0, { class: 'TForm', container: true }), node(2, 1, { class: 'TCVPage', container: true })];
  for (let i = 0; i < n; ++i) nodes.push(node(3 + i, 2, { index: i }));
  const store = new Store();
  store.apply({ revision: 1, full: true, tiles: [], removed: [], warnings: [], nodes, order: nodes.map((x) => x.id) });
  const half = nodes.slice(2).filter((x, i) => i % 2 === 0).map((x) => x.id);
  const topmost = fastest(() => store.topmost(half));
  const selection = new Selection(store);
  const add = fastest(() => {
    selection.clear();
    selection.add(half.slice(0, half.length / 2));
    selection.add(half);
  });
  const asked = fastest(() => {
    let count = 0;
    for (const x of nodes) if (selection.has(x.id)) ++count;
    return count;
  });
  console.log(`n=${n}  topmost_ms=${topmost.toFixed(2)}  add_ms=${add.toFixed(2)}  has_each_ms=${asked.toFixed(2)}`);
}

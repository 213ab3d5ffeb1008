// The surface's rectangle arithmetic, without a browser.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { arranged, resized, snapMove, spanned } from '../../../tools/corvane/design/web/geometry.js';

const rect = (left, top, width, height) => ({ left, top, width, height });

test('a moved rectangle snaps to a sibling edge near it, else its corner to the grid', () => {
  const siblings = [rect(100, 40, 50, 20)];
  const cases = [
    // moved to, options, expected left/top, guides
    [rect(13, 22, 30, 10), { grid: 8 }, [16, 24], []],
    [rect(12, 20, 30, 10), { grid: 8 }, [16, 24], []], // halves round up
    [rect(13, 22, 30, 10), { grid: 0 }, [13, 22], []],
    [rect(97, 22, 30, 10), { grid: 8, siblings, threshold: 4 }, [100, 24], [{ axis: 'x', at: 100 }]],
    // the right edge meets the sibling's left edge; the nearer of two candidates wins
    [rect(68, 22, 30, 10), { grid: 8, siblings, threshold: 4 }, [70, 24], [{ axis: 'x', at: 100 }]],
    [rect(151, 58, 30, 10), { grid: 8, siblings, threshold: 4 }, [150, 60], [{ axis: 'x', at: 150 }, { axis: 'y', at: 60 }]],
    [rect(95, 22, 30, 10), { grid: 8, siblings, threshold: 4 }, [96, 24], []], // 5 away: the grid
  ];
  for (const [moved, options, [left, top], guides] of cases) {
    const out = snapMove(moved, options);
    assert.deepEqual([out.left, out.top], [left, top], JSON.stringify({ moved, options }));
    assert.deepEqual(out.guides, guides);
    assert.deepEqual([out.width, out.height], [moved.width, moved.height]);
  }
});

test('resizing by a handle moves only its edges and keeps at least one pixel', () => {
  const from = rect(10, 20, 40, 30);
  const cases = [
    ['se', 5, 7, rect(10, 20, 45, 37)],
    ['nw', 5, 7, rect(15, 27, 35, 23)],
    ['n', 5, -7, rect(10, 13, 40, 37)],
    ['e', -100, 0, rect(10, 20, 1, 30)], // past the opposite edge: one pixel wide
    ['w', 100, 0, rect(49, 20, 1, 30)],
    ['s', 3, 100, rect(10, 20, 40, 130)],
    ['sw', -3, -3, rect(7, 20, 43, 27)],
  ];
  for (const [handle, dx, dy, expected] of cases) {
    const { guides, ...out } = resized(from, handle, dx, dy);
    assert.deepEqual(out, expected, handle);
    assert.deepEqual(guides, []);
  }
  const snapped = resized(from, 'se', 3, 3, { grid: 8, siblings: [rect(0, 55, 10, 10)], threshold: 4 });
  assert.deepEqual([snapped.width, snapped.height], [46, 35]); // right edge on 56, bottom on the sibling's top
  assert.deepEqual(snapped.guides, [{ axis: 'y', at: 55 }]);
});

test('aligning and same size follow the reference, across parents', () => {
  const reference = { id: 1, x: 100, y: 50, left: 100, top: 50, width: 60, height: 20 };
  // A component in a container at surface (20, 10): its own left/top are relative to it.
  const item = { id: 2, x: 30, y: 70, left: 10, top: 60, width: 21, height: 11 };
  const cases = [
    ['align-left', [80, 60, 21, 11]],
    ['align-right', [119, 60, 21, 11]],
    ['align-hcenter', [100, 60, 21, 11]],
    ['align-top', [10, 40, 21, 11]],
    ['align-bottom', [10, 49, 21, 11]],
    ['align-vcenter', [10, 45, 21, 11]],
    ['same-width', [10, 60, 60, 11]],
    ['same-height', [10, 60, 21, 20]],
    ['same-size', [10, 60, 60, 20]],
  ];
  for (const [how, [left, top, width, height]] of cases)
    assert.deepEqual(arranged([item], reference, how), [{ id: 2, left, top, width, height }], how);
  assert.throws(() => arranged([item], reference, 'align-diagonal'));
});

test('a rubber band or a drawn rectangle spans its two corners either way round', () => {
  assert.deepEqual(spanned({ x: 30, y: 5 }, { x: 10, y: 25 }), { x: 10, y: 5, width: 20, height: 20 });
  assert.deepEqual(spanned({ x: 7, y: 7 }, { x: 7, y: 7 }), { x: 7, y: 7, width: 1, height: 1 });
});

// Rectangles of the design surface: snapping, resizing by a handle, aligning, rubber bands.
// Plain functions on {left, top, width, height} (relative to the parent) or {x, y, width,
// height} (on the surface), all in whole design pixels.

export const HANDLES = ['nw', 'n', 'ne', 'e', 'se', 's', 'sw', 'w'];

// The rectangle spanned by two points, at least 1 x 1.
export function spanned(a, b) {
  const x = Math.min(a.x, b.x);
  const y = Math.min(a.y, b.y);
  return { x, y, width: Math.max(1, Math.abs(a.x - b.x)), height: Math.max(1, Math.abs(a.y - b.y)) };
}

export function intersects(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

export function contains(r, x, y) {
  return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

// The nearest edge among `targets` to any of `edges`, within `threshold`: the shift that puts
// that edge on it, and where it lies; null when none is that close.
function nearestEdge(edges, targets, threshold) {
  let best = null;
  for (const edge of edges)
    for (const target of targets) {
      const shift = target - edge;
      if (Math.abs(shift) <= threshold && (!best || Math.abs(shift) < Math.abs(best.shift)))
        best = { shift, at: target };
    }
  return best;
}

function roundTo(value, step) { return step > 1 ? Math.round(value / step) * step : value; }

function siblingEdges(siblings, axis) {
  const out = [];
  for (const s of siblings)
    if (axis === 'x') out.push(s.left, s.left + s.width);
    else out.push(s.top, s.top + s.height);
  return out;
}

// Snaps a moved rectangle: an edge within `threshold` of a sibling's edge goes onto it (a guide
// is shown there), otherwise the top-left corner goes onto the grid.
export function snapMove(rect, { grid = 0, siblings = [], threshold = 0 } = {}) {
  const out = { ...rect, guides: [] };
  for (const axis of ['x', 'y']) {
    const [pos, size] = axis === 'x' ? ['left', 'width'] : ['top', 'height'];
    const near = nearestEdge([rect[pos], rect[pos] + rect[size]], siblingEdges(siblings, axis), threshold);
    if (near) {
      out[pos] = rect[pos] + near.shift;
      out.guides.push({ axis, at: near.at });
    } else {
      out[pos] = roundTo(rect[pos], grid);
    }
  }
  return out;
}

// The rectangle after dragging `handle` by (dx, dy) from `start`; the edges the handle moves
// snap as in snapMove. The size stays at least 1, the opposite edges stay where they were.
export function resized(start, handle, dx, dy, { grid = 0, siblings = [], threshold = 0 } = {}) {
  let left = start.left;
  let top = start.top;
  let right = start.left + start.width;
  let bottom = start.top + start.height;
  const guides = [];
  const snapEdge = (value, axis) => {
    const near = nearestEdge([value], siblingEdges(siblings, axis), threshold);
    if (near) {
      guides.push({ axis, at: near.at });
      return near.at;
    }
    return roundTo(value, grid);
  };
  if (handle.includes('w')) left = Math.min(snapEdge(left + dx, 'x'), right - 1);
  if (handle.includes('e')) right = Math.max(snapEdge(right + dx, 'x'), left + 1);
  if (handle.includes('n')) top = Math.min(snapEdge(top + dy, 'y'), bottom - 1);
  if (handle.includes('s')) bottom = Math.max(snapEdge(bottom + dy, 'y'), top + 1);
  return { left, top, width: right - left, height: bottom - top, guides };
}

// Rectangles after aligning `items` (surface rectangles with `left` and `top` relative to
// their parents) to `reference`, or giving them its size. Returns {id, left, top, width,
// height} for each item.
export function arranged(items, reference, how) {
  const centre = (pos, size) => pos + Math.floor(size / 2);
  return items.map((item) => {
    let { x, y, width, height } = item;
    switch (how) {
      case 'align-left': x = reference.x; break;
      case 'align-right': x = reference.x + reference.width - width; break;
      case 'align-hcenter': x = centre(reference.x, reference.width) - Math.floor(width / 2); break;
      case 'align-top': y = reference.y; break;
      case 'align-bottom': y = reference.y + reference.height - height; break;
      case 'align-vcenter': y = centre(reference.y, reference.height) - Math.floor(height / 2); break;
      case 'same-width': width = reference.width; break;
      case 'same-height': height = reference.height; break;
      case 'same-size': width = reference.width; height = reference.height; break;
      default: throw new Error(`unknown arrangement ${how}`);
    }
    return { id: item.id, left: item.left + x - item.x, top: item.top + y - item.y, width, height };
  });
}

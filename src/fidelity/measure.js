// The measuring document's script (FidelityMeasure.h). Before it, the document defines
// frameWidth, frameHeight and plans: one list per page of one entry per component,
//   [container, order, written, table colour, is a container, boxed, place, tag]
// where container is the index of the entry whose table holds the component's cell (-1 for
// the measured container itself), order the cell's place among the cells that container's
// layout wrote for its children, boxed whether the fidelity profile put the cell's content in
// its box, place how the design shows the element (1 box, 2 figure, 3 flow; 0 no answer) and
// tag the element's name ('' for everything in the cell). It loads page0.html, page1.html ...
// each into a frame of the window's size and prints into #corvane-result one line per page
// ("P page mode BackCompat"), where the measured table stands in its frame ("B page left
// top"), and the rectangle of every cell ("C page entry left top width height") and visible
// element ("E ..."), relative to that table; then "END".

function attr(t, n) { var v = t.getAttribute(n); return v === null ? null : v.toUpperCase(); }

function isLayoutTable(t, bg) {
  if (attr(t, 'border') !== '0' || attr(t, 'cellspacing') !== '0' || attr(t, 'cellpadding') !== '0') return false;
  var b = attr(t, 'bgcolor');
  return bg === '' ? b === null : b === '#' + bg;
}

function findTable(scope, bg) {
  var ts = scope.getElementsByTagName('table');
  for (var i = 0; i < ts.length; i++) if (isLayoutTable(ts[i], bg)) return ts[i];
  return null;
}

// The cells a layout table holds its children in, in the order they were written: after row 0,
// which sizes the columns, every row starts with the cell that sizes it, and of the rest only a
// child's cell carries a HEIGHT. Found by the document's order, not by columns, so a child is
// found wherever the browser moves its cell (children that overlap collide in their rows).
function childCells(t) {
  var out = [];
  for (var r = 1; r < t.rows.length; r++) {
    var cells = t.rows[r].cells;
    for (var k = 1; k < cells.length; k++) if (cells[k].hasAttribute('height')) out.push(cells[k]);
  }
  return out;
}

function area(r) { return r.width > 0 && r.height > 0; }

// What shows of the element: its rectangle, cut by every box between it and its cell that
// clips its content. Content pushed out of sight altogether keeps its own rectangle, so that
// its distance shows.
function visibleRect(node, rect, td) {
  var left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
  for (var a = node.parentElement; a && a !== td; a = a.parentElement) {
    if (getComputedStyle(a).overflow === 'visible') continue;
    var c = a.getBoundingClientRect();
    left = Math.max(left, c.left); top = Math.max(top, c.top);
    right = Math.min(right, c.right); bottom = Math.min(bottom, c.bottom);
  }
  if (right <= left || bottom <= top) return rect;
  return { left: left, top: top, width: right - left, height: bottom - top };
}

function elementRect(doc, td, entry) {
  var boxed = entry[5], place = entry[6], tag = entry[7];
  var root = td;
  if (boxed) root = td.firstElementChild && td.firstElementChild.firstElementChild;
  if (!root) return null;
  var node = null, rect;
  if (tag) {
    node = root.getElementsByTagName(tag)[0];
    if (!node) return null;
    rect = node.getBoundingClientRect();
  } else {
    var range = doc.createRange();
    range.selectNodeContents(root);
    rect = range.getBoundingClientRect();
    node = root.firstChild || root;
  }
  if (!area(rect)) return null;
  return place === 3 ? visibleRect(node, rect, td) : rect;
}

function n(x) { return (Math.round(x * 1000) / 1000).toString(); }

function measure(p, doc) {
  var plan = plans[p], lines = ['P ' + p + ' mode ' + doc.compatMode];
  var tables = [], cellsOf = [];
  tables[0] = findTable(doc, plan[0][3]);
  if (!tables[0]) return lines;
  var base = tables[0].getBoundingClientRect();
  lines.push('B ' + p + ' ' + n(base.left) + ' ' + n(base.top));
  var emit = function (kind, i, r) {
    lines.push(kind + ' ' + p + ' ' + i + ' ' + n(r.left - base.left) + ' ' + n(r.top - base.top) + ' ' +
               n(r.width) + ' ' + n(r.height));
  };
  emit('C', 0, base);
  emit('E', 0, base);
  for (var i = 1; i < plan.length; i++) {
    var c = plan[i], parent = c[0];
    if (!c[2] || !tables[parent]) continue;
    if (!cellsOf[parent]) cellsOf[parent] = childCells(tables[parent]);
    var td = cellsOf[parent][c[1]];
    if (!td) continue;
    emit('C', i, td.getBoundingClientRect());
    if (c[4]) {
      tables[i] = findTable(td, c[3]);
      if (tables[i]) emit('E', i, tables[i].getBoundingClientRect());
      continue;
    }
    var r = elementRect(doc, td, c);
    if (r) emit('E', i, r);
  }
  return lines;
}

var results = [], pending = plans.length;
function done() {
  var all = [];
  for (var i = 0; i < results.length; i++) all = all.concat(results[i] || []);
  document.getElementById('corvane-result').textContent = all.join('\n') + '\nEND';
}
// Each page gets a frame of the window's size. The frames are made here, each with its load
// handler set before its page is asked for, and lie on top of each other inside the window, so
// that none counts as out of sight; each measures in its own viewport.
for (var p = 0; p < plans.length; p++) (function (p) {
  var frame = document.createElement('iframe');
  frame.width = frameWidth;
  frame.height = frameHeight;
  frame.style.cssText = 'border:0;position:absolute;left:0;top:0';
  frame.addEventListener('load', function () {
    try { results[p] = measure(p, frame.contentDocument); } catch (e) { results[p] = ['P ' + p + ' error']; }
    if (--pending === 0) done();
  });
  frame.src = 'page' + p + '.html';
  document.body.appendChild(frame);
})(p);
if (pending === 0) done();

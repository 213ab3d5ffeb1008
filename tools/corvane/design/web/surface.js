// The design surface: the server's tiles as images (exact at 100 %, zoomed by whole factors
// with nearest-neighbour sampling), one transparent element per component above them, nested
// and clipped as the components are, and on top the grid, warning marks, selection frames
// and handles. Everything is placed at whole multiples of the zoom, so no pixel is blended.

import { HANDLES } from './geometry.js';

export class Surface extends EventTarget {
  constructor(root, store, selection) {
    super();
    this.root = root;
    this.store = store;
    this.selection = selection;
    this.zoom = 1;
    this.grid = 8;
    this.gridVisible = true;
    this.layers = {};
    for (const name of ['tiles', 'grid', 'components', 'marks', 'selection'])
      this.layers[name] = root.querySelector(`[data-layer="${name}"]`);
    this.drag = document.createElement('div');
    this.drag.className = 'drag';
    this.drag.dataset.layer = 'drag';
    this.layers.components.after(this.drag);
    this.tiles = new Map(); // "column,row" -> img
    this.elements = new Map(); // id -> element
    this.marks = new Map(); // id -> {element, title, place}: its warnings' outline
    this.pending = new Set(); // records' tiles being decoded, not yet shown
    this.latest = new Map(); // "column,row" -> the newest tile asked for there
    this.offset = null; // {ids, dx, dy} while a drag shows moved frames
    this.preview = null; // a rectangle shown while resizing or placing
    store.addEventListener('tiles', (e) => this.#showTiles(e.detail));
    store.addEventListener('change', (e) => this.#apply(e.detail));
    selection.addEventListener('change', () => this.#drawOverlay());
    new ResizeObserver(() => this.alignToPixels()).observe(document.body);
  }

  // Puts the surface's corner on a whole device pixel, so that at 100 % every pixel of a tile
  // is one pixel of the screen, whatever the panels around it measure.
  alignToPixels() {
    this.root.style.translate = '';
    const box = this.root.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const shift = (v) => (Math.ceil(v * ratio - 1e-6) - v * ratio) / ratio;
    const dx = shift(box.left);
    const dy = shift(box.top);
    if (dx || dy) this.root.style.translate = `${dx}px ${dy}px`;
  }

  setZoom(zoom) {
    this.zoom = Math.max(1, Math.min(16, Math.round(zoom)));
    this.#layoutAll();
    this.dispatchEvent(new Event('zoom'));
  }

  setGrid(size, visible) {
    this.grid = size;
    this.gridVisible = visible;
    this.#drawGrid();
  }

  element(id) { return this.elements.get(id); }

  // The design pixel under a pointer event (may lie outside the surface).
  pointAt(event) {
    const box = this.root.getBoundingClientRect();
    return { x: Math.floor((event.clientX - box.left) / this.zoom), y: Math.floor((event.clientY - box.top) / this.zoom) };
  }

  // Resolves once every tile received so far is decoded and shown.
  async settled() {
    while (this.pending.size) await Promise.all([...this.pending]);
  }

  // A canvas holding a copy of the surface's pixels in a rectangle, to move while dragging.
  copyPixels(rect) {
    const canvas = document.createElement('canvas');
    canvas.width = Math.max(1, rect.width);
    canvas.height = Math.max(1, rect.height);
    const g = canvas.getContext('2d');
    const size = this.store.surface.tileSize;
    for (const [key, img] of this.tiles) {
      const [column, row] = key.split(',').map(Number);
      const tx = column * size;
      const ty = row * size;
      if (tx >= rect.x + rect.width || ty >= rect.y + rect.height || tx + size <= rect.x || ty + size <= rect.y) continue;
      if (img.complete && img.naturalWidth) g.drawImage(img, tx - rect.x, ty - rect.y);
    }
    return canvas;
  }

  // Shows the listed components' frames shifted (while they are dragged); null: as stored.
  setOffset(offset) {
    this.offset = offset;
    this.#drawOverlay();
  }

  // A frame on the surface (a rectangle being drawn, resized or placed by keyboard) and the
  // snap guides that go with it; null hides them.
  setPreview(preview) {
    this.preview = preview;
    this.#drawOverlay();
  }

  // The rectangle of a component on the surface. A host window stored without a size has
  // the whole surface, as it is painted.
  rectOf(id) {
    const n = this.store.node(id);
    if (!n) return null;
    if (n.parent) return { x: n.x, y: n.y, width: n.width, height: n.height };
    const { surface } = this.store;
    return { x: n.x, y: n.y, width: n.width || surface.width, height: n.height || surface.height };
  }

  #apply(change) {
    const { store } = this;
    this.offset = null; // a dragged selection lands where the record puts it
    if (change.full || change.surfaceChanged) this.#sizeSurface();
    for (const id of change.removed) {
      this.elements.get(id)?.remove();
      this.elements.delete(id);
    }
    for (const id of change.nodes) this.#updateElement(store.node(id));
    // A window without a size of its own takes the surface's.
    if (change.surfaceChanged && store.node(store.root)) this.#updateElement(store.node(store.root));
    if (change.structureChanged) this.#arrange();
    this.#drawOverlay();
    if (change.warningsChanged || store.warnings.some((w) => change.nodes.has(w.id))) this.#drawMarks();
  }

  #sizeSurface() {
    const { width, height, columns, rows } = this.store.surface;
    this.root.style.width = `${width * this.zoom}px`;
    this.root.style.height = `${height * this.zoom}px`;
    for (const [key, img] of this.tiles) {
      const [c, r] = key.split(',').map(Number);
      if (c >= columns || r >= rows) {
        img.remove();
        this.tiles.delete(key);
      }
    }
    for (const [key, img] of this.tiles) this.#placeTile(img, ...key.split(',').map(Number));
    this.#drawGrid();
  }

  // A record's tiles replace the ones shown all in the same moment, once every one of them is
  // decoded, so no frame shows half of a change.
  #showTiles(tiles) {
    const images = tiles.map(({ column, row, png }) => {
      const key = `${column},${row}`;
      const image = new Image();
      image.alt = '';
      image.draggable = false;
      image.src = `data:image/png;base64,${png}`;
      // A later tile for the same place wins, even if it decodes first.
      this.latest.set(key, image);
      return { key, column, row, image };
    });
    const shown = Promise.all(images.map(({ image }) => image.decode().catch(() => {}))).then(() => {
      this.pending.delete(shown);
      if (!this.pending.size) this.dispatchEvent(new Event('busy'));
      for (const { key, column, row, image } of images) {
        if (this.latest.get(key) !== image) continue;
        this.latest.delete(key);
        const old = this.tiles.get(key);
        this.#placeTile(image, column, row);
        if (old) old.replaceWith(image);
        else this.layers.tiles.append(image);
        this.tiles.set(key, image);
      }
    });
    this.pending.add(shown);
    if (this.pending.size === 1) this.dispatchEvent(new Event('busy'));
  }


  #placeTile(img, column, row) {
    const { width, height, tileSize } = this.store.surface;
    const z = this.zoom;
    img.style.left = `${column * tileSize * z}px`;
    img.style.top = `${row * tileSize * z}px`;
    img.style.width = `${Math.min(tileSize, width - column * tileSize) * z}px`;
    img.style.height = `${Math.min(tileSize, height - row * tileSize) * z}px`;
  }

  #updateElement(node) {
    let el = this.elements.get(node.id);
    if (!el) {
      el = document.createElement('div');
      el.className = 'component';
      el.id = `component-${node.id}`;
      el.dataset.id = node.id;
      this.elements.set(node.id, el);
    }
    el.dataset.name = node.name;
    el.dataset.class = node.class;
    el.setAttribute('aria-label', `${node.name} (${node.class})`);
    el.classList.toggle('container', Boolean(node.container));
    el.classList.toggle('root', !node.parent);
    this.#place(el, node);
  }

  #place(el, node) {
    const z = this.zoom;
    const rect = this.rectOf(node.id);
    // Placed by `translate`, not `left` and `top`: a move then needs no layout of the parent's
    // other children (a page's thousand) and repaints only what moved.
    el.style.translate = `${(node.parent ? node.left : rect.x) * z}px ${(node.parent ? node.top : rect.y) * z}px`;
    el.style.width = `${Math.max(0, rect.width) * z}px`;
    el.style.height = `${Math.max(0, rect.height) * z}px`;
  }

  // Puts every element under its parent's, children in their order (later ones on top).
  #arrange() {
    const { store } = this;
    const visit = (parentEl, ids) => {
      let prev = null;
      for (const id of ids) {
        const el = this.elements.get(id);
        if (!el) continue;
        if (el.parentNode !== parentEl || el.previousElementSibling !== prev)
          parentEl.insertBefore(el, prev ? prev.nextSibling : parentEl.firstChild);
        prev = el;
        visit(el, store.children(id));
      }
    };
    visit(this.layers.components, store.root ? [store.root] : []);
  }

  #layoutAll() {
    this.#sizeSurface();
    for (const [id, el] of this.elements) this.#place(el, this.store.node(id));
    this.#drawOverlay();
    this.#drawMarks();
  }

  #drawGrid() {
    const layer = this.layers.grid;
    const step = this.grid * this.zoom;
    layer.hidden = !this.gridVisible || this.grid < 2;
    if (layer.hidden) return;
    if (this.gridStep !== step) {
      // One dot per grid point, drawn once per step size as a repeating background.
      const canvas = document.createElement('canvas');
      canvas.width = canvas.height = step;
      const g = canvas.getContext('2d');
      g.fillStyle = 'rgba(0, 0, 0, 0.45)';
      g.fillRect(0, 0, 1, 1);
      layer.style.backgroundImage = `url(${canvas.toDataURL()})`;
      layer.style.backgroundSize = `${step}px ${step}px`;
      this.gridStep = step;
    }
    // The grid lies in the coordinates of the container whose children are being edited.
    const parent = this.store.node(this.store.node(this.selection.primary)?.parent);
    const origin = parent ?? { x: 0, y: 0 };
    layer.style.backgroundPosition = `${origin.x * this.zoom}px ${origin.y * this.zoom}px`;
  }

  #frame(rect, className) {
    const z = this.zoom;
    const div = document.createElement('div');
    div.className = className;
    div.style.left = `${rect.x * z}px`;
    div.style.top = `${rect.y * z}px`;
    div.style.width = `${rect.width * z}px`;
    div.style.height = `${rect.height * z}px`;
    return div;
  }

  #drawOverlay() {
    const layer = this.layers.selection;
    layer.replaceChildren();
    const { ids } = this.selection;
    const single = ids.length === 1;
    const shifted = new Set(this.offset?.ids ?? []);
    for (const id of ids) {
      const rect = this.rectOf(id);
      if (!rect) continue;
      if (shifted.has(id)) {
        rect.x += this.offset.dx;
        rect.y += this.offset.dy;
      }
      const frame = this.#frame(rect, id === this.selection.primary ? 'frame primary' : 'frame');
      frame.dataset.selected = this.store.node(id).name;
      if (this.store.node(id).parent) {
        for (const handle of HANDLES) {
          const h = document.createElement('div');
          h.className = `handle ${handle}`;
          if (single) h.dataset.handle = handle;
          frame.append(h);
        }
      }
      layer.append(frame);
    }
    if (this.preview) {
      if (this.preview.rect) {
        const frame = this.#frame(this.preview.rect, `frame preview ${this.preview.kind ?? ''}`);
        frame.dataset.preview = this.preview.kind ?? '';
        if (this.preview.label) frame.dataset.label = this.preview.label;
        layer.append(frame);
      }
      if (this.preview.target) layer.append(this.#frame(this.preview.target, 'frame target'));
      for (const guide of this.preview.guides ?? []) layer.append(this.#guide(guide));
    }
    this.#drawGrid();
    const primary = this.elements.get(this.selection.primary);
    if (primary) this.root.setAttribute('aria-activedescendant', primary.id);
    else this.root.removeAttribute('aria-activedescendant');
  }

  #guide({ axis, at, origin }) {
    const z = this.zoom;
    const div = document.createElement('div');
    div.className = `guide ${axis}`;
    if (axis === 'x') div.style.left = `${(at + origin.x) * z}px`;
    else div.style.top = `${(at + origin.y) * z}px`;
    return div;
  }

  // One outline per component with warnings, kept by component: only those that came, went
  // or moved change.
  #drawMarks() {
    const layer = this.layers.marks;
    const messages = new Map();
    for (const w of this.store.warnings) {
      if (!messages.has(w.id)) messages.set(w.id, []);
      messages.get(w.id).push(w.message);
    }
    for (const [id, mark] of this.marks) {
      if (messages.has(id)) continue;
      mark.element.remove();
      this.marks.delete(id);
    }
    const z = this.zoom;
    for (const [id, list] of messages) {
      const rect = this.rectOf(id);
      if (!rect) continue;
      let mark = this.marks.get(id);
      if (!mark) {
        const element = document.createElement('div');
        element.className = 'mark';
        layer.append(element);
        this.marks.set(id, (mark = { element, title: '', place: '' }));
      }
      // Most marks stay as they were, and setting one again costs a style change all the same.
      const title = list.join('\n');
      if (mark.title !== title) mark.element.title = mark.title = title;
      const place = [rect.x * z, rect.y * z, rect.width * z, rect.height * z];
      if (mark.place === place.join()) continue;
      mark.place = place.join();
      const [left, top, width, height] = place.map((v) => `${v}px`);
      Object.assign(mark.element.style, { left, top, width, height });
    }
  }
}

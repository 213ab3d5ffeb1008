// What the pointer does on the design surface: select (click, Shift+click, rubber band), move
// by dragging (a copy of the pixels follows the pointer; one move on release), resize by a
// handle, draw the rectangle of a component chosen on the palette, and drop one dragged from
// the palette. Snapping is on unless Alt is held: moved and resized edges go to the siblings'
// edges near them or to the grid, drawn and dropped corners to the grid.

import { contains, intersects, resized, snapMove, spanned } from './geometry.js';

const SLOP = 3; // screen pixels a press may wander and still be a click

export class Interaction extends EventTarget {
  constructor({ surface, store, selection, commands, settings }) {
    super();
    Object.assign(this, { surface, store, selection, commands, settings });
    this.armed = '';
    this.gesture = null;
    const el = surface.root;
    el.addEventListener('pointerdown', (e) => this.#down(e));
    el.addEventListener('pointermove', (e) => this.gesture?.move(e));
    el.addEventListener('pointerup', (e) => this.#up(e));
    el.addEventListener('pointercancel', () => this.cancel());
    el.addEventListener('lostpointercapture', () => this.gesture && this.cancel());
    window.addEventListener('keydown', (e) => {
      if (e.key === 'Escape' && this.gesture) {
        e.preventDefault();
        e.stopPropagation();
        this.cancel();
      }
    }, true);
  }

  // Chooses the class that the next press on the surface draws ('' for none).
  arm(className) {
    this.armed = className;
    this.surface.root.classList.toggle('armed', Boolean(className));
    this.dispatchEvent(new Event('arm'));
  }

  cancel() {
    const g = this.gesture;
    this.gesture = null;
    g?.cancel?.();
    this.surface.setOffset(null);
    this.surface.setPreview(null);
  }

  // The deepest container under a surface point, topmost first among siblings, leaving out
  // the listed components and what they hold.
  containerAt(p, excluded = new Set()) {
    let current = this.store.root;
    for (let descended = true; descended;) {
      descended = false;
      const kids = this.store.children(current);
      for (let i = kids.length - 1; i >= 0; --i) {
        const n = this.store.node(kids[i]);
        if (excluded.has(n.id) || !n.container || !contains(n, p.x, p.y)) continue;
        current = n.id;
        descended = true;
        break;
      }
    }
    return current;
  }

  snapOptions(event, parent, excluded) {
    const on = this.settings.snap && !event.altKey;
    return {
      grid: on ? this.settings.gridSize : 0,
      threshold: on ? Math.ceil(5 / this.surface.zoom) : 0,
      siblings: on ? this.store.children(parent).filter((id) => !excluded.has(id)).map((id) => this.store.node(id)) : [],
    };
  }

  // A point put onto the grid of the container under it (for drawing and dropping).
  snapPoint(p, event) {
    const g = this.settings.gridSize;
    if (!this.settings.snap || event.altKey || g < 2) return p;
    const origin = this.store.node(this.containerAt(p));
    const onGrid = (v, o) => o + Math.round((v - o) / g) * g;
    return { x: onGrid(p.x, origin.x), y: onGrid(p.y, origin.y) };
  }

  #down(e) {
    if (e.button !== 0 || this.gesture) return;
    this.surface.root.focus({ preventScroll: true });
    const gesture = this.#gestureFor(e);
    if (!gesture) return;
    e.preventDefault();
    this.surface.root.setPointerCapture(e.pointerId);
    this.gesture = gesture;
  }

  // What a press starts, by what it hits and the keys held; null when the press alone did it.
  #gestureFor(e) {
    const p = this.surface.pointAt(e);
    if (e.target.dataset?.handle) return this.#resize(e, e.target.dataset.handle);
    if (this.armed) return this.#draw(this.snapPoint(p, e));
    const el = e.target.closest?.('.component');
    const node = this.store.node(el ? Number(el.dataset.id) : this.store.root);
    if (!node) return null;
    if (e.ctrlKey || e.metaKey) return this.#band(p, node.container ? node.id : node.parent || node.id, e.shiftKey);
    if (e.shiftKey) {
      this.selection.toggle(node.id);
      return null;
    }
    const select = () => this.selection.set([node.id]);
    // The window and its pages fill the surface: a drag on them draws a band, it does not move them.
    if (!node.parent || node.class === 'TCVPage') return this.#pending(e, select, () => this.#band(p, node.id, false));
    if (!this.selection.has(node.id)) select();
    return this.#pending(e, select, () => this.#drag(p, node.id));
  }

  async #up(e) {
    const g = this.gesture;
    if (!g) return;
    this.gesture = null;
    await g.up(e);
  }

  // A press that becomes `drag()` once it wanders, or stays a click.
  #pending(e, click, drag) {
    const sx = e.clientX;
    const sy = e.clientY;
    const self = this;
    return {
      move(ev) {
        if (Math.abs(ev.clientX - sx) <= SLOP && Math.abs(ev.clientY - sy) <= SLOP) return;
        self.gesture = drag();
        self.gesture?.move(ev);
      },
      up() { click(); },
    };
  }

  #band(start, containerId, add) {
    const self = this;
    let rect = null;
    return {
      move(e) {
        rect = spanned(start, self.surface.pointAt(e));
        self.surface.setPreview({ rect, kind: 'band' });
      },
      up() {
        self.surface.setPreview(null);
        if (!rect) return;
        const ids = self.store.children(containerId).filter((id) => intersects(self.store.node(id), rect));
        if (add) self.selection.add(ids);
        else self.selection.set(ids);
      },
    };
  }

  #draw(start) {
    const self = this;
    const className = this.armed;
    let rect = null;
    return {
      move(e) {
        const p = self.snapPoint(self.surface.pointAt(e), e);
        if (Math.abs(p.x - start.x) < 2 && Math.abs(p.y - start.y) < 2) return;
        rect = spanned(start, p);
        self.surface.setPreview({ rect, kind: 'place', label: className });
      },
      async up() {
        self.surface.setPreview(null);
        self.arm('');
        await self.commands.place(className, rect ?? { x: start.x, y: start.y });
      },
      cancel() { self.arm(''); },
    };
  }

  #drag(start, grabbed) {
    const self = this;
    const { store, surface } = this;
    const ids = store.topmost(this.selection.ids).filter((id) => store.node(id)?.parent);
    if (!ids.length) return null;
    // The dragged component that snaps: the one grabbed, or the selected one holding it.
    const lead = ids.find((id) => id === grabbed || store.holds(id, grabbed)) ?? ids[0];
    const excluded = new Set(ids);
    const ghosts = ids.map((id) => {
      const n = store.node(id);
      const canvas = surface.copyPixels(n);
      canvas.className = 'ghost';
      const z = surface.zoom;
      Object.assign(canvas.style, { left: `${n.x * z}px`, top: `${n.y * z}px`, width: `${n.width * z}px`, height: `${n.height * z}px` });
      surface.drag.append(canvas);
      return canvas;
    });
    let state = { dx: 0, dy: 0, parent: store.node(lead).parent };
    let queued = null;
    let active = true;
    const frame = () => {
      const e = queued;
      queued = null;
      if (!e || !active) return;
      const p = surface.pointAt(e);
      const n = store.node(lead);
      const parent = self.containerAt(p, excluded);
      const origin = store.node(parent);
      const moved = {
        left: n.x + p.x - start.x - origin.x, top: n.y + p.y - start.y - origin.y, width: n.width, height: n.height,
      };
      const snapped = snapMove(moved, self.snapOptions(e, parent, excluded));
      state = { dx: snapped.left + origin.x - n.x, dy: snapped.top + origin.y - n.y, parent };
      const z = surface.zoom;
      for (const g of ghosts) g.style.transform = `translate(${state.dx * z}px, ${state.dy * z}px)`;
      surface.setOffset({ ids, dx: state.dx, dy: state.dy });
      surface.setPreview({
        target: parent !== n.parent ? surface.rectOf(parent) : null,
        guides: snapped.guides.map((g) => ({ ...g, origin })),
      });
    };
    const clear = () => {
      active = false;
      for (const g of ghosts) g.remove();
      surface.setOffset(null);
      surface.setPreview(null);
    };
    const gesture = {
      move(e) {
        if (!queued) requestAnimationFrame(frame);
        queued = e;
      },
      async up() {
        frame(); // the last position, if no frame showed it yet
        active = false;
        const { dx, dy, parent } = state;
        // Released over another container than the grabbed one's, they all move into it;
        // otherwise each stays in its own.
        const reparent = parent !== store.node(lead).parent;
        if (!dx && !dy && !reparent) return clear();
        const origin = store.node(parent);
        const items = ids.map((id) => {
          const n = store.node(id);
          return reparent
            ? { id, left: n.x + dx - origin.x, top: n.y + dy - origin.y, width: n.width, height: n.height }
            : { id, left: n.left + dx, top: n.top + dy, width: n.width, height: n.height };
        });
        await self.commands.move(items, reparent ? parent : undefined);
        surface.setOffset(null);
        surface.setPreview(null);
        // The copies stay until the corrected tiles are shown, so nothing flickers.
        await surface.settled();
        for (const g of ghosts) g.remove();
      },
      cancel: clear,
    };
    return gesture;
  }

  #resize(e, handle) {
    const self = this;
    const { store, surface } = this;
    const id = this.selection.primary;
    const n = store.node(id);
    if (!n?.parent) return null;
    const start = surface.pointAt(e);
    const from = { left: n.left, top: n.top, width: n.width, height: n.height };
    let rect = null;
    return {
      move(ev) {
        const p = surface.pointAt(ev);
        rect = resized(from, handle, p.x - start.x, p.y - start.y, self.snapOptions(ev, n.parent, new Set([id])));
        const origin = store.node(n.parent);
        surface.setPreview({
          rect: { x: origin.x + rect.left, y: origin.y + rect.top, width: rect.width, height: rect.height },
          kind: 'resize', label: `${rect.width} × ${rect.height}`,
          guides: rect.guides.map((g) => ({ ...g, origin })),
        });
      },
      async up() {
        if (!rect) return surface.setPreview(null);
        const { left, top, width, height } = rect;
        await self.commands.move([{ id, left, top, width, height }]);
        surface.setPreview(null);
      },
    };
  }

  // A palette item pressed: dragged onto the surface it places its class where it is
  // dropped; clicked it arms the class for drawing.
  paletteDrag(e, className, size) {
    if (e.button !== 0) return;
    const item = e.currentTarget;
    const sx = e.clientX;
    const sy = e.clientY;
    let dragging = false;
    item.setPointerCapture(e.pointerId);
    const over = (ev) => document.elementFromPoint(ev.clientX, ev.clientY)?.closest('[data-surface]');
    const move = (ev) => {
      if (!dragging && Math.abs(ev.clientX - sx) <= SLOP && Math.abs(ev.clientY - sy) <= SLOP) return;
      dragging = true;
      if (!over(ev)) return this.surface.setPreview(null);
      const p = this.snapPoint(this.surface.pointAt(ev), ev);
      this.surface.setPreview({ rect: { x: p.x, y: p.y, ...size }, kind: 'place', label: className });
    };
    const up = async (ev) => {
      item.removeEventListener('pointermove', move);
      item.removeEventListener('pointerup', up);
      this.surface.setPreview(null);
      if (!dragging) {
        this.arm(this.armed === className ? '' : className);
        return;
      }
      if (!over(ev)) return;
      this.arm('');
      await this.commands.place(className, this.snapPoint(this.surface.pointAt(ev), ev));
    };
    item.addEventListener('pointermove', move);
    item.addEventListener('pointerup', up);
  }
}

// The keyboard map (docs/DESIGNER.md, "Keyboard"). Everything the pointer does has a key:
// placing from the palette, moving through the components, nudging and resizing.

// F6 goes round the panels: each one's container and what takes the focus in it.
const PANELS = [
  ['.toolbar', 'button'], ['.palette', '.palette-item[tabindex="0"]'], ['.surface-pane', '[data-surface]'],
  ['.tree-pane', '[data-tree]'], ['.inspector-pane', '[data-property], button'], ['.preview-pane', 'select'],
  ['.warnings-pane', 'button'],
];

export class Keyboard {
  constructor({ store, selection, commands, surface, interaction, palette, tree, settings, ui, hint, run }) {
    Object.assign(this, { store, selection, commands, surface, interaction, palette, tree, settings, ui, hint, run });
    this.placing = null; // {className, rect} while a component is placed by keyboard
    // Arrow presses so far: the moves of one key held down share a gesture, one undo step.
    this.presses = 0;
    this.gestures = Math.random().toString(36).slice(2); // unique to this page
    window.addEventListener('keydown', (e) => this.#global(e));
    surface.root.addEventListener('keydown', (e) => this.#surfaceKey(e));
    tree.root.addEventListener('keydown', (e) => {
      if (!editable(e.target)) this.#commandKey(e);
    });
    // Placing by keyboard ends when the class is no longer chosen (drawn by pointer instead).
    interaction.addEventListener('arm', () => {
      if (this.placing && interaction.armed !== this.placing.className) {
        this.placing = null;
        this.#showHint();
      }
    });
    surface.root.addEventListener('focus', () => this.#showHint());
    surface.root.addEventListener('blur', () => this.#showHint());
    document.addEventListener('paste', (e) => {
      if (editable(e.target)) return;
      e.preventDefault();
      this.commands.paste(e.clipboardData?.getData('text/plain') ?? '');
    });
  }

  // Starts placing `className` with the keyboard: a frame of the class's size appears in the
  // container being edited; arrows move it, Ctrl+arrows size it, Enter places, Escape stops.
  place(className) {
    const { store } = this;
    const selected = store.node(this.selection.primary);
    let container = selected?.container ? selected : store.node(selected?.parent);
    if (!container) container = store.node(store.pageOf(0)) ?? store.node(store.root);
    if (!container) return;
    const g = this.settings.gridSize;
    const size = this.palette.size(className);
    this.placing = { className, rect: { x: container.x + g, y: container.y + g, ...size } };
    this.interaction.arm(className);
    this.#showPlacing();
    this.surface.root.focus();
  }

  #showPlacing() {
    const p = this.placing;
    this.surface.setPreview(p ? { rect: p.rect, kind: 'place', label: p.className } : null);
    this.#showHint();
  }

  #showHint() {
    const focused = document.activeElement === this.surface.root;
    this.hint.textContent = this.placing
      ? `Placing ${this.placing.className}: arrows move it, Ctrl+arrows size it (Shift: by the grid), Enter places it, Escape stops.`
      : focused
        ? 'Arrows move the selection (Shift: by the grid), Ctrl+arrows resize it; Tab goes to the next component, Escape to the container; F6 goes to the next panel.'
        : '';
  }

  #global(e) {
    const ctrl = e.ctrlKey || e.metaKey;
    const key = e.key.length === 1 ? e.key.toLowerCase() : e.key;
    if (ctrl && key === 's') {
      e.preventDefault();
      const active = document.activeElement;
      if (editable(active)) {
        active.blur(); // sets a value being typed in first
        active.focus();
      }
      return this.run('save');
    }
    if (e.key === 'F6') {
      e.preventDefault();
      return this.#nextPanel(e.shiftKey ? -1 : 1);
    }
    if (editable(e.target)) return;
    if (ctrl && !e.altKey && (key === 'z' || key === 'y')) {
      e.preventDefault();
      return this.run(key === 'y' || e.shiftKey ? 'redo' : 'undo');
    }
  }

  #surfaceKey(e) {
    if (editable(e.target)) return;
    const ctrl = e.ctrlKey || e.metaKey;
    const key = e.key.length === 1 ? e.key.toLowerCase() : e.key;
    const arrow = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] }[e.key];
    const step = e.shiftKey ? this.settings.gridSize : 1;
    if (this.placing) return this.#placingKey(e, arrow, step, ctrl);
    const done = () => e.preventDefault();
    if (arrow) {
      done();
      if (!e.repeat) ++this.presses;
      return this.commands.nudge(arrow[0] * step, arrow[1] * step, { grow: ctrl, gesture: `${this.gestures}-${this.presses}` });
    }
    if (e.key === 'Tab') {
      done();
      return this.#cycle(e.shiftKey ? -1 : 1);
    }
    if (e.key === 'Escape') {
      done();
      const n = this.store.node(this.selection.primary);
      return this.selection.set(n?.parent ? [n.parent] : []);
    }
    if (this.#commandKey(e)) return;
    if (e.key === 'Enter') {
      done();
      return document.querySelector('[data-inspector] [data-property]')?.focus();
    }
    if (e.key === 'F2') {
      done();
      return this.selection.primary && this.tree.rename(this.selection.primary);
    }
    if (!ctrl && (key === '+' || key === '=' || key === '-' || key === '0')) {
      done();
      const zoom = key === '0' ? 1 : this.surface.zoom + (key === '-' ? -1 : 1);
      return this.settings.setZoom(zoom);
    }
  }

  // The commands on the selection, on the surface and in the tree alike; true when `e` was one.
  #commandKey(e) {
    const ctrl = e.ctrlKey || e.metaKey;
    const key = e.key.length === 1 ? e.key.toLowerCase() : e.key;
    let command = '';
    if (e.key === 'Delete' || e.key === 'Backspace') command = 'delete';
    else if (ctrl && e.shiftKey && (e.key === 'Home' || e.key === 'End')) command = e.key === 'Home' ? 'front' : 'back';
    else if (ctrl && !e.shiftKey && !e.altKey) command = { c: 'copy', x: 'cut', d: 'duplicate', a: 'select-all' }[key] ?? '';
    if (!command) return false;
    e.preventDefault();
    if (command === 'select-all') this.#selectAll();
    else this.run(command);
    return true;
  }

  #placingKey(e, arrow, step, ctrl) {
    const p = this.placing;
    if (arrow) {
      e.preventDefault();
      if (ctrl) {
        p.rect.width = Math.max(1, p.rect.width + arrow[0] * step);
        p.rect.height = Math.max(1, p.rect.height + arrow[1] * step);
      } else {
        p.rect.x = Math.max(0, p.rect.x + arrow[0] * step);
        p.rect.y = Math.max(0, p.rect.y + arrow[1] * step);
      }
      return this.#showPlacing();
    }
    if (e.key === 'Enter') {
      e.preventDefault();
      this.placing = null;
      this.interaction.arm('');
      this.#showPlacing();
      return this.commands.place(p.className, p.rect);
    }
    if (e.key === 'Escape') {
      e.preventDefault();
      this.placing = null;
      this.interaction.arm('');
      this.#showPlacing();
      document.querySelector(`.palette-item[data-class="${p.className}"]`)?.focus();
    }
  }

  // Selects the next (or previous) component in tree order, the root window left out.
  #cycle(direction) {
    const ids = this.store.order.filter((id) => this.store.node(id)?.parent);
    if (!ids.length) return;
    const i = ids.indexOf(this.selection.primary);
    const next = i < 0 ? (direction > 0 ? 0 : ids.length - 1) : (i + direction + ids.length) % ids.length;
    this.selection.set([ids[next]]);
    this.surface.element(ids[next])?.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  }

  #selectAll() {
    const n = this.store.node(this.selection.primary);
    const parent = n?.parent ?? this.store.pageOf(0);
    this.selection.set(this.store.children(parent));
  }

  #nextPanel(direction) {
    const panels = PANELS.map(([panel, target]) => [document.querySelector(panel), target]);
    const i = panels.findIndex(([panel]) => panel?.contains(document.activeElement));
    for (let k = 1; k <= panels.length; ++k) {
      const [panel, target] = panels[(i + direction * k + panels.length * k) % panels.length];
      const el = panel?.querySelector(target);
      if (el) return el.focus();
    }
  }
}

// Whether the key goes to a field that takes text (and has its own undo, copy and paste).
function editable(target) {
  if (!(target instanceof HTMLElement)) return false;
  if (target.isContentEditable || target.tagName === 'TEXTAREA') return true;
  return target.tagName === 'INPUT' && !['checkbox', 'radio', 'button', 'color'].includes(target.type);
}

// The designer's commands, as the toolbar, the keyboard and the surface call them. Each runs
// one request; a refusal shows the server's message on the message line and changes nothing.

import { arranged } from './geometry.js';

export class Commands {
  constructor({ store, api, selection, ui, settings }) {
    Object.assign(this, { store, api, selection, ui, settings });
    this.localClipboard = '';
  }

  // Runs a command; answers the change record, or null after showing why it was refused.
  async run(route, body = {}, options) {
    try {
      const record = await this.api.command(route, body, options);
      this.ui.message('');
      return record;
    } catch (error) {
      this.ui.message(error.message, 'error');
      return null;
    }
  }

  #selectCreated(record) {
    if (record?.created?.length) this.selection.set(record.created);
    return record;
  }

  place(className, rect) {
    const body = { class: className, x: rect.x, y: rect.y };
    if (rect.width && rect.height) Object.assign(body, { width: rect.width, height: rect.height });
    return this.run('/api/place', body).then((r) => this.#selectCreated(r));
  }

  // items: [{id, left, top, width, height}] relative to the parent (the new one if given).
  move(items, parent) {
    if (!items.length) return Promise.resolve(null);
    return this.run('/api/move', parent ? { items, parent } : { items });
  }

  // The selected components that commands on the tree act on: the root window never moves.
  movable() {
    return this.store.topmost(this.selection.ids).filter((id) => this.store.node(id)?.parent);
  }

  // Moves (or, with `grow`, resizes) the selection by dx, dy. The rectangles are read when
  // the request is sent, so key repeats build on each other's results; moves with the same
  // `gesture` (one key held down) make one step to undo.
  nudge(dx, dy, { grow = false, gesture } = {}) {
    const ids = this.movable();
    if (!ids.length) return Promise.resolve(null);
    return this.run('/api/move', () => ({
      ...(gesture ? { gesture } : {}),
      items: ids.map((id) => {
        const n = this.store.node(id);
        return grow
          ? { id, left: n.left, top: n.top, width: Math.max(1, n.width + dx), height: Math.max(1, n.height + dy) }
          : { id, left: n.left + dx, top: n.top + dy, width: n.width, height: n.height };
      }),
    }));
  }

  arrange(how) {
    const ids = this.movable();
    const reference = this.store.node(this.selection.primary);
    if (ids.length < 2 || !reference) {
      this.ui.message('Select two components or more; the last one selected is the reference.', 'error');
      return Promise.resolve(null);
    }
    const items = arranged(ids.filter((id) => id !== reference.id).map((id) => this.store.node(id)), reference, how);
    return this.move(items);
  }

  delete() {
    const ids = this.movable();
    if (!ids.length) return Promise.resolve(null);
    return this.run('/api/delete', { ids });
  }

  order(where) {
    const id = this.selection.primary;
    const node = this.store.node(id);
    if (!node?.parent) return Promise.resolve(null);
    const last = this.store.children(node.parent).length - 1;
    return this.run('/api/order', { id, index: where === 'front' ? last : 0 });
  }

  rename(id, name) { return this.run('/api/rename', { id, name }); }

  setProperty(ids, path, value) { return this.run('/api/property', { ids, path, value }); }
  reset(ids, path) { return this.run('/api/reset', { ids, path }); }
  collection(id, path, op, index, to) {
    const body = { id, path, op };
    if (index !== undefined) body.index = index;
    if (to !== undefined) body.to = to;
    return this.run('/api/collection', body);
  }

  undo() { return this.store.canUndo ? this.run('/api/undo') : Promise.resolve(null); }
  redo() { return this.store.canRedo ? this.run('/api/redo') : Promise.resolve(null); }

  async copy({ cut = false } = {}) {
    const ids = this.movable();
    if (!ids.length) return null;
    const answer = await this.run('/api/copy', { ids }, { apply: false });
    if (!answer) return null;
    this.localClipboard = answer.text;
    try {
      await navigator.clipboard.writeText(answer.text);
    } catch {
      this.ui.message('The system clipboard is not available; the copy is kept in this window only.');
    }
    return cut ? this.run('/api/delete', { ids }) : answer;
  }

  cut() { return this.copy({ cut: true }); }

  // Pastes stored-form text (the system clipboard's when none is given) into the selected
  // container, or beside the selected component.
  async paste(text) {
    if (text === undefined) {
      try {
        text = await navigator.clipboard.readText();
      } catch {
        text = this.localClipboard;
      }
    }
    if (!text || !text.trim()) {
      this.ui.message('The clipboard holds no components.', 'error');
      return null;
    }
    const body = { text };
    const target = this.store.node(this.selection.primary);
    if (target) body.parent = target.container && target.parent ? target.id : (target.parent || target.id);
    return this.#selectCreated(await this.run('/api/paste', body));
  }

  async duplicate() {
    const ids = this.movable();
    if (!ids.length) return null;
    return this.#selectCreated(await this.run('/api/duplicate', { ids }));
  }

  async save() {
    try {
      const record = await this.api.command('/api/save', {});
      this.ui.message(`Saved ${this.store.file}.`);
      return record;
    } catch (error) {
      if (error.code !== 'changed-on-disk') {
        this.ui.message(error.message, 'error');
        return null;
      }
      const answer = await this.ui.ask(`${error.message}\nOverwrite it with the form shown here?`,
        [{ value: 'overwrite', label: 'Overwrite' }, { value: 'cancel', label: 'Cancel', default: true }]);
      if (answer !== 'overwrite') {
        this.ui.message('Not saved.');
        return null;
      }
      const record = await this.run('/api/save', { force: true });
      if (record) this.ui.message(`Saved ${this.store.file}.`);
      return record;
    }
  }

  recovery(action) { return this.run('/api/recovery', { action }); }
}

// The inspector: the published property rows the selected components share, in published
// order, each with the editor of its type. A value that differs from the class's default is
// marked and has a reset button; a multiple selection edits every member at once; a value
// the component refuses shows the server's message and the field goes back to what it holds.

import { editorFor } from './editors.js';

export class Inspector extends EventTarget {
  // `settled` resolves once the surface shows the latest change: the rows are read after it.
  constructor(root, { store, selection, api, commands, ui, subject, settled }) {
    super();
    Object.assign(this, { root, store, selection, api, commands, ui, subject });
    this.waiting = 0; // loads asked for and not done; "busy" fires when it changes
    this.rows = [];
    this.ids = [];
    this.ticket = 0;
    this.colors = [];
    selection.addEventListener('change', () => this.load());
    store.addEventListener('change', () => {
      this.#wait(1);
      settled().then(() => this.load()).finally(() => this.#wait(-1));
    });
  }

  #wait(delta) {
    this.waiting += delta;
    this.dispatchEvent(new Event('busy'));
  }

  async loadColors() {
    try {
      this.colors = (await this.api.get('/api/colors')).colors ?? [];
    } catch {
      this.colors = [];
    }
  }

  async load() {
    const ids = [...this.selection.ids];
    const ticket = ++this.ticket;
    if (!ids.length) {
      this.ids = [];
      this.rows = [];
      this.subject.textContent = '';
      this.root.replaceChildren(hint('Select a component to see its properties.'));
      return;
    }
    let rows;
    try {
      ({ rows } = await this.api.get(`/api/properties?ids=${ids.join(',')}`));
    } catch (error) {
      if (ticket === this.ticket) this.root.replaceChildren(hint(error.message));
      return;
    }
    if (ticket !== this.ticket) return;
    const same = ids.length === this.ids.length && ids.every((id, i) => id === this.ids[i]) && samePaths(rows, this.rows);
    const before = this.rows;
    this.ids = ids;
    this.rows = rows;
    if (same) this.#refresh(rows, before);
    else this.#render(rows);
    this.committed = '';
  }

  #render(rows) {
    const { store, ids } = this;
    const first = store.node(ids[0]);
    this.subject.textContent = ids.length === 1 ? `of ${first.name}` : `shared by ${ids.length} components`;
    const focusedPath = document.activeElement?.dataset?.property;
    const list = document.createElement('div');
    list.className = 'rows';
    if (ids.length === 1) list.append(this.#nameRow(first));
    for (const row of rows) list.append(this.#row(row));
    this.root.replaceChildren(list);
    if (focusedPath) this.root.querySelector(`[data-property="${CSS.escape(focusedPath)}"]`)?.focus();
  }

  // Same rows as shown: new editors for the rows whose values changed (all of them when
  // `before` is not given), leaving a field that is being typed in as it is, and keeping the
  // focus where it was.
  #refresh(rows, before) {
    const byPath = new Map(rows.map((row) => [row.path, row]));
    const old = new Map((before ?? []).map((row) => [row.path, JSON.stringify(row)]));
    const active = document.activeElement;
    for (const el of this.root.querySelectorAll('.rows > .row[data-row]')) {
      const row = byPath.get(el.dataset.row);
      if (!row || (old.get(row.path) === JSON.stringify(row) && row.path !== this.committed)) continue;
      const focused = el.contains(active) ? active : null;
      if (focused?.dataset.dirty) continue;
      const next = this.#row(row);
      el.replaceWith(next);
      if (focused?.dataset.property)
        next.querySelector(`[data-property="${CSS.escape(focused.dataset.property)}"]`)?.focus();
    }
    const nameField = this.root.querySelector('[data-property="Name"]');
    const n = this.store.node(this.ids[0]);
    if (nameField && n && document.activeElement !== nameField) nameField.value = n.name;
  }

  #nameRow(node) {
    const row = document.createElement('div');
    row.className = 'row name';
    const label = document.createElement('label');
    label.textContent = 'Name';
    const input = document.createElement('input');
    input.type = 'text';
    input.value = node.name;
    input.dataset.property = 'Name';
    input.spellcheck = false;
    label.htmlFor = input.id = 'property-Name';
    input.addEventListener('change', async () => {
      if (input.value === node.name) return;
      if (!(await this.commands.rename(node.id, input.value))) input.value = this.store.node(node.id)?.name ?? node.name;
    });
    row.append(label, input, document.createElement('span'));
    return row;
  }

  // One row: its label, its editor and, where the value differs from the default, a reset
  // button. A collection row holds its items' rows; an object row is a heading for its own.
  #row(row) {
    const el = document.createElement('div');
    el.className = `row type-${row.type}`;
    el.dataset.row = row.path;
    const depth = (row.path.match(/[.[]/g) ?? []).length;
    el.style.setProperty('--depth', depth);
    const changed = row.isDefault === false;
    el.classList.toggle('changed', changed);
    el.classList.toggle('mixed', Boolean(row.mixed));
    const label = document.createElement('label');
    label.textContent = lastPart(row.path);
    label.title = row.path;
    const id = `property-${row.path}`;
    label.htmlFor = id;
    if (row.type === 'object') {
      el.append(label);
      return el;
    }
    const editor = editorFor(row, {
      id,
      colors: this.colors,
      commit: (value) => this.#commit(row, value),
      collection: (op, index, to) => this.commands.collection(this.ids[0], row.path, op, index, to),
      ui: this.ui,
      render: (child) => this.#row(child),
      single: this.ids.length === 1,
    });
    el.append(label, editor);
    if (row.type === 'collection') return el; // its items have their own rows
    const reset = document.createElement('button');
    reset.type = 'button';
    reset.className = 'reset';
    reset.dataset.reset = row.path;
    reset.textContent = '↺';
    reset.title = `Reset ${row.path} to its default${row.default !== undefined ? ` (${shown(row.default)})` : ''}`;
    reset.setAttribute('aria-label', reset.title);
    // Hidden but keeping its grid cell, so the rows stay in their columns.
    reset.style.visibility = changed ? 'visible' : 'hidden';
    reset.addEventListener('click', () => this.commands.reset(this.ids, row.path));
    el.append(reset);
    return el;
  }

  async #commit(row, value) {
    this.committed = row.path; // shown afresh even when the value comes back as it was
    const record = await this.commands.setProperty(this.ids, row.path, value);
    if (!record) this.#refresh(this.rows); // refused: show the value it keeps
    return record;
  }
}

function samePaths(a, b) {
  const paths = (rows) => rows.flatMap((r) => [r.path, ...(r.items ?? []).flatMap((item) => paths(item.rows))]);
  const pa = paths(a);
  const pb = paths(b);
  return pa.length === pb.length && pa.every((p, i) => p === pb[i]);
}

function lastPart(path) {
  const dot = path.lastIndexOf('.');
  return dot < 0 ? path : path.slice(dot + 1);
}

function shown(value) {
  if (Array.isArray(value)) return value.length ? `${value.length} lines` : 'empty';
  if (value === '') return 'empty';
  return String(value);
}

function hint(text) {
  const p = document.createElement('p');
  p.className = 'hint';
  p.textContent = text;
  return p;
}

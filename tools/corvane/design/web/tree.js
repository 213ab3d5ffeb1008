// The component tree beside the surface, in step with the selection. Click selects (Shift
// or Ctrl adds), arrows move through it, F2 or a double click renames in place with the
// reader's rules (the server checks them).

export class Tree {
  constructor(root, { store, selection, commands, ui }) {
    Object.assign(this, { root, store, selection, commands, ui });
    this.collapsed = new Set();
    this.rows = new Map(); // id -> li
    this.editing = 0;
    store.addEventListener('change', (e) => this.#changed(e.detail));
    selection.addEventListener('change', () => this.#showSelection());
    root.addEventListener('click', (e) => this.#click(e));
    root.addEventListener('dblclick', (e) => {
      const id = this.#idOf(e.target);
      if (id) this.rename(id);
    });
    root.addEventListener('keydown', (e) => this.#key(e));
  }

  #changed(change) {
    const renamed = [...change.nodes].some((id) => this.rows.get(id)?.dataset.treeItem !== this.store.node(id).name);
    if ((change.structureChanged || renamed) && !this.editing) this.#render();
  }

  #render() {
    const focused = this.root.contains(document.activeElement);
    this.rows = new Map();
    const build = (ids, level) => {
      const ul = document.createElement('ul');
      ul.setAttribute('role', level === 1 ? 'none' : 'group');
      for (const id of ids) {
        const n = this.store.node(id);
        const li = document.createElement('li');
        li.id = `tree-${id}`;
        li.setAttribute('role', 'treeitem');
        li.setAttribute('aria-level', String(level));
        li.dataset.treeItem = n.name;
        li.dataset.id = id;
        li.dataset.parent = n.parent;
        const label = document.createElement('span');
        label.className = 'label';
        const name = document.createElement('span');
        name.className = 'name';
        name.textContent = n.name;
        const cls = document.createElement('span');
        cls.className = 'class';
        cls.textContent = n.class;
        label.append(name, cls);
        li.append(label);
        const kids = this.store.children(id);
        if (kids.length) {
          const open = !this.collapsed.has(id);
          li.setAttribute('aria-expanded', String(open));
          if (open) li.append(build(kids, level + 1));
        }
        this.rows.set(id, li);
        ul.append(li);
      }
      return ul;
    };
    const top = build(this.store.root ? [this.store.root] : [], 1);
    this.root.replaceChildren(...top.childNodes);
    this.#showSelection();
    if (focused) this.root.focus();
  }

  #showSelection() {
    for (const li of this.root.querySelectorAll('[aria-selected="true"]')) li.setAttribute('aria-selected', 'false');
    for (const [id, li] of this.rows) li.setAttribute('aria-selected', String(this.selection.has(id)));
    const primary = this.rows.get(this.selection.primary);
    if (primary) {
      this.root.setAttribute('aria-activedescendant', primary.id);
      primary.scrollIntoView({ block: 'nearest' });
    } else this.root.removeAttribute('aria-activedescendant');
  }

  #idOf(target) { return Number(target.closest?.('[role="treeitem"]')?.dataset.id) || 0; }

  #click(e) {
    const id = this.#idOf(e.target);
    if (!id || this.editing) return;
    if (e.shiftKey || e.ctrlKey || e.metaKey) this.selection.toggle(id);
    else this.selection.set([id]);
  }

  // The ids of the rows shown, top to bottom.
  #visible() {
    return [...this.root.querySelectorAll('[role="treeitem"]')].map((li) => Number(li.dataset.id));
  }

  #key(e) {
    if (this.editing) return;
    const id = this.selection.primary;
    const visible = this.#visible();
    const i = visible.indexOf(id);
    const n = this.store.node(id);
    const go = (next) => {
      e.preventDefault();
      if (!next) return;
      if (e.shiftKey) this.selection.add([next]);
      else this.selection.set([next]);
    };
    switch (e.key) {
      case 'ArrowDown': return go(visible[i < 0 ? 0 : Math.min(i + 1, visible.length - 1)]);
      case 'ArrowUp': return go(visible[i < 0 ? 0 : Math.max(i - 1, 0)]);
      case 'Home': return go(visible[0]);
      case 'End': return go(visible[visible.length - 1]);
      case 'ArrowRight':
        if (!n || !this.store.children(id).length) return;
        e.preventDefault();
        if (this.collapsed.delete(id)) this.#render();
        else go(this.store.children(id)[0]);
        return;
      case 'ArrowLeft':
        if (!n) return;
        e.preventDefault();
        if (this.store.children(id).length && !this.collapsed.has(id)) {
          this.collapsed.add(id);
          this.#render();
        } else if (n.parent) go(n.parent);
        return;
      case 'F2':
        if (!n) return;
        e.preventDefault();
        this.rename(id);
        return;
      default:
    }
  }

  // Replaces the row's name by a field; Enter renames, Escape or leaving the field keeps the
  // old name. A refused name shows the server's message and the field stays for a correction.
  rename(id) {
    const li = this.rows.get(id);
    const n = this.store.node(id);
    if (!li || !n) return;
    this.editing = id;
    const nameEl = li.querySelector('.name');
    const input = document.createElement('input');
    input.type = 'text';
    input.className = 'rename';
    input.value = n.name;
    input.dataset.rename = n.name;
    input.setAttribute('aria-label', `New name for ${n.name}`);
    input.spellcheck = false;
    nameEl.replaceWith(input);
    input.focus();
    input.select();
    const done = () => {
      if (this.editing !== id) return;
      this.editing = 0;
      this.#render();
      this.root.focus();
    };
    input.addEventListener('keydown', async (e) => {
      e.stopPropagation();
      if (e.key === 'Escape') {
        e.preventDefault();
        done();
      } else if (e.key === 'Enter') {
        e.preventDefault();
        if (input.value === n.name) return done();
        if (await this.commands.rename(id, input.value)) done();
        else input.select();
      }
    });
    input.addEventListener('blur', () => setTimeout(done, 0));
  }
}

// The selected components: a set of ids and the primary one (the last clicked), which
// aligning and same-size take as their reference. "change" fires after every change.

export class Selection extends EventTarget {
  constructor(store) {
    super();
    this.store = store;
    this.ids = [];
    this.members = new Set(); // the same ids, for has(): a tree of thousands asks it per row
    store.addEventListener('change', () => this.#dropMissing());
  }

  get primary() { return this.ids.length ? this.ids[this.ids.length - 1] : 0; }
  has(id) { return this.members.has(id); }
  get size() { return this.ids.length; }

  set(ids) {
    const next = [...new Set(ids)].filter((id) => this.store.node(id));
    if (next.length === this.ids.length && next.every((id, i) => id === this.ids[i])) return;
    this.ids = next;
    this.members = new Set(next);
    this.dispatchEvent(new Event('change'));
  }

  toggle(id) {
    this.set(this.has(id) ? this.ids.filter((x) => x !== id) : [...this.ids, id]);
  }

  add(ids) {
    const adding = new Set(ids);
    this.set([...this.ids.filter((id) => !adding.has(id)), ...ids]);
  }
  clear() { this.set([]); }

  #dropMissing() {
    if (this.ids.some((id) => !this.store.node(id))) this.set(this.ids);
  }
}

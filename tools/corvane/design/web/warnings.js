// The layout warnings: listed with their components; choosing one selects its component.
// A change usually adds or drops a warning or two, so the rows are kept by warning and only
// those that came or went are touched: a list of hundreds is not laid out again for each.

export class Warnings {
  constructor(list, count, { store, selection, surface }) {
    Object.assign(this, { list, count, store, selection, surface });
    this.rows = new Map(); // "id code message" -> {li, name}
    this.empty = document.createElement('li');
    this.empty.className = 'hint';
    this.empty.textContent = 'No warnings: every component will be where it was placed.';
    this.more = document.createElement('li');
    this.more.className = 'hint';
    this.more.dataset.warningsMore = '';
    store.addEventListener('change', ({ detail }) => {
      // Most changes leave the list as it was; a rename changes the names it shows.
      if (detail.warningsChanged || store.warnings.some((w) => detail.nodes.has(w.id))) this.render();
    });
  }

  render() {
    const { warnings, warningCount } = this.store;
    this.count.textContent = warningCount ? `(${warningCount})` : '';
    const keys = warnings.map((w) => `${w.id} ${w.code} ${w.message}`);
    // The rows that went go first, so the ones after them need not move.
    const kept = new Set(keys);
    for (const [key, row] of this.rows) if (!kept.has(key)) row.li.remove();
    const rows = new Map();
    let at = this.list.firstElementChild;
    warnings.forEach((w, i) => {
      const key = keys[i];
      const row = this.rows.get(key) ?? { li: this.#row(w), name: null };
      rows.set(key, row);
      const { li } = row;
      const name = this.store.node(w.id)?.name ?? '';
      if (row.name !== name) {
        row.name = name;
        const button = li.firstElementChild;
        button.dataset.for = name;
        button.firstElementChild.textContent = name;
      }
      if (li === at) at = at.nextElementSibling;
      else this.list.insertBefore(li, at);
    });
    this.rows = rows;
    if (warnings.length) this.empty.remove();
    else this.list.append(this.empty);
    if (warningCount > warnings.length) {
      this.more.textContent = `and ${warningCount - warnings.length} more, not listed`;
      this.list.append(this.more);
    } else {
      this.more.remove();
    }
  }

  #row(w) {
    const li = document.createElement('li');
    const button = document.createElement('button');
    button.type = 'button';
    button.dataset.warning = w.code;
    button.append(document.createElement('strong'), ` ${w.message}`);
    button.addEventListener('click', () => {
      this.selection.set([w.id]);
      this.surface.element(w.id)?.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    });
    li.append(button);
    return li;
  }
}

// The layout warnings: listed with their components; choosing one selects its component.

export class Warnings {
  constructor(list, count, { store, selection, surface }) {
    Object.assign(this, { list, count, store, selection, surface });
    store.addEventListener('change', ({ detail }) => {
      // Most changes leave the list as it was; a rename changes the names it shows.
      if (detail.warningsChanged || store.warnings.some((w) => detail.nodes.has(w.id))) this.render();
    });
  }

  render() {
    const { warnings } = this.store;
    this.count.textContent = warnings.length ? `(${warnings.length})` : '';
    this.list.replaceChildren(...warnings.map((w) => {
      const li = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      const name = this.store.node(w.id)?.name ?? '';
      button.dataset.warning = w.code;
      button.dataset.for = name;
      const who = document.createElement('strong');
      who.textContent = name;
      button.append(who, ` ${w.message}`);
      button.addEventListener('click', () => {
        this.selection.set([w.id]);
        this.surface.element(w.id)?.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      });
      li.append(button);
      return li;
    }));
    if (!warnings.length) {
      const li = document.createElement('li');
      li.className = 'hint';
      li.textContent = 'No warnings: every component will be where it was placed.';
      this.list.append(li);
    }
  }
}

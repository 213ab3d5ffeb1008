// The palette: its page's classes in their order, each a button with the class's bitmap.
// Pointer: drag one onto the surface, or click it and draw a rectangle. Keyboard: arrows move
// between the buttons, Enter or Space starts placing the class on the surface.

export class Palette {
  constructor(root, { api, interaction, onKeyboardPlace }) {
    Object.assign(this, { root, api, interaction, onKeyboardPlace });
    this.items = root.querySelector('.palette-items');
    this.classes = new Map(); // class name -> {width, height}
    interaction.addEventListener('arm', () => this.#showArmed());
    this.items.addEventListener('keydown', (e) => this.#key(e));
  }

  async load() {
    const { pages } = await this.api.get('/api/palette');
    const page = pages[0];
    this.root.querySelector('[data-palette-page]').textContent = page?.name ?? '';
    this.items.replaceChildren();
    for (const entry of page?.classes ?? []) {
      const size = { width: entry.width ?? 64, height: entry.height ?? 24 };
      this.classes.set(entry.class, size);
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'palette-item';
      button.dataset.class = entry.class;
      button.title = entry.class;
      button.tabIndex = this.items.children.length ? -1 : 0;
      button.setAttribute('aria-pressed', 'false');
      const img = document.createElement('img');
      img.src = entry.icon;
      img.alt = '';
      img.width = img.height = 32;
      const label = document.createElement('span');
      label.textContent = entry.class.replace(/^TCV/, '');
      button.append(img, label);
      button.addEventListener('pointerdown', (e) => this.interaction.paletteDrag(e, entry.class, size));
      this.items.append(button);
    }
  }

  size(className) { return this.classes.get(className) ?? { width: 64, height: 24 }; }

  #buttons() { return [...this.items.querySelectorAll('.palette-item')]; }

  #key(e) {
    const buttons = this.#buttons();
    const i = buttons.indexOf(document.activeElement);
    if (i < 0) return;
    const go = (j) => {
      e.preventDefault();
      const next = buttons[(j + buttons.length) % buttons.length];
      buttons[i].tabIndex = -1;
      next.tabIndex = 0;
      next.focus();
    };
    switch (e.key) {
      case 'ArrowDown': case 'ArrowRight': return go(i + 1);
      case 'ArrowUp': case 'ArrowLeft': return go(i - 1);
      case 'Home': return go(0);
      case 'End': return go(buttons.length - 1);
      case 'Enter': case ' ':
        e.preventDefault();
        return this.onKeyboardPlace(buttons[i].dataset.class);
      default:
    }
  }

  #showArmed() {
    for (const b of this.#buttons()) b.setAttribute('aria-pressed', String(b.dataset.class === this.interaction.armed));
  }
}

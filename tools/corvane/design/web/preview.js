// The preview: the HTML of the page being edited, byte for byte what `corvane html` writes,
// in a sandboxed frame (no script of the page runs), loaded again after every change.
//
// The frame shares the designer's thread, and a large page takes a good part of a second to
// lay out, so it loads once a burst of changes is over: a moment after the last one, and not
// while a pointer button is held (dragging, resizing). `data-revision` on the frame says
// which revision it shows.

const SETTLE_MS = 400;

export class Preview {
  constructor(frame, profileSelect, { store, selection }) {
    Object.assign(this, { frame, profileSelect, store, selection });
    this.profile = profileSelect.value;
    this.src = '';
    this.timer = 0;
    this.held = false;
    store.addEventListener('change', () => this.#later());
    selection.addEventListener('change', () => this.#later());
    profileSelect.addEventListener('change', () => {
      this.profile = profileSelect.value;
      this.update();
    });
    window.addEventListener('pointerdown', () => { this.held = true; }, true);
    window.addEventListener('pointerup', () => { this.held = false; }, true);
    window.addEventListener('pointercancel', () => { this.held = false; }, true);
  }

  #later() {
    clearTimeout(this.timer);
    this.timer = setTimeout(() => (this.held ? this.#later() : this.update()), this.src ? SETTLE_MS : 0);
  }

  // The address the frame shows: the page of the selection (else the first page) at the
  // current revision, so each change loads afresh.
  address() {
    const page = this.store.pageOf(this.selection.primary);
    if (!page) return '';
    return `/preview/page.html?page=${page}&profile=${this.profile}&r=${this.store.revision}`;
  }

  update() {
    clearTimeout(this.timer);
    const src = this.address();
    if (src === this.src) return;
    this.src = src;
    this.frame.dataset.page = this.store.node(this.store.pageOf(this.selection.primary))?.name ?? '';
    this.frame.dataset.revision = this.store.revision;
    if (src) this.frame.src = src;
    else this.frame.removeAttribute('src');
  }
}

// The preview: the HTML of the page being edited, byte for byte what `corvane html` writes,
// in a sandboxed frame of an opaque origin (no script of the page runs, and it reaches
// nothing of the designer's), loaded again after every change.
//
// A large page takes a good part of a second to parse and lay out. Chromium does that in a
// process of its own for such a frame, but another browser may share the designer's thread
// with it, and each load costs the server a put: it loads once a burst of changes is over, a
// moment after the last one, when the thread is idle, and not while a pointer button is held
// (dragging, resizing). `data-revision` on the frame says which revision it loads,
// `data-loaded` which one it has loaded (its document is not the designer's to look into).

const SETTLE_MS = 400;

export class Preview {
  constructor(frame, profileSelect, { store, selection }) {
    Object.assign(this, { frame, profileSelect, store, selection });
    this.profile = profileSelect.value;
    this.src = '';
    this.timer = 0;
    this.held = false;
    frame.addEventListener('load', () => {
      if (this.src) frame.dataset.loaded = frame.dataset.revision;
    });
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
    const quiet = () => requestIdleCallback(() => (this.held ? this.#later() : this.update()), { timeout: 1000 });
    this.timer = setTimeout(quiet, this.started ? SETTLE_MS : 0); // the first one at once
  }

  // The address the frame shows: the page of the selection (else the first page) at the
  // current revision, so each change loads afresh.
  address() {
    const page = this.store.pageOf(this.selection.primary);
    if (!page || !this.store.preview) return '';
    return `${this.store.preview}page.html?page=${page}&profile=${this.profile}&r=${this.store.revision}`;
  }

  update() {
    clearTimeout(this.timer);
    const src = this.address();
    if (src === this.src) return;
    this.src = src;
    this.frame.dataset.page = this.store.node(this.store.pageOf(this.selection.primary))?.name ?? '';
    this.frame.dataset.revision = this.store.revision;
    this.started = true;
    if (src) this.frame.src = src;
    else this.frame.removeAttribute('src');
  }
}

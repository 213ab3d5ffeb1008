// The preview: the HTML of the page being edited, byte for byte what `corvane html` writes,
// in a sandboxed frame (no script of the page runs), loaded again after every change.
//
// The frame shares the designer's thread, and a large page takes a good part of a second to
// parse and lay out, so it loads once a burst of changes is over: a moment after the last
// one, when the thread is idle, and not while a pointer button is held (dragging,
// resizing); a press stops a load under way, to start again after the next pause.
// `data-revision` on the frame says which revision it shows.

const SETTLE_MS = 400;

export class Preview {
  constructor(frame, profileSelect, { store, selection }) {
    Object.assign(this, { frame, profileSelect, store, selection });
    this.profile = profileSelect.value;
    this.src = '';
    this.timer = 0;
    this.held = false;
    this.loading = false;
    frame.addEventListener('load', () => { this.loading = false; });
    store.addEventListener('change', () => this.#later());
    selection.addEventListener('change', () => this.#later());
    profileSelect.addEventListener('change', () => {
      this.profile = profileSelect.value;
      this.update();
    });
    window.addEventListener('pointerdown', () => {
      this.held = true;
      if (!this.loading) return;
      this.frame.contentWindow?.stop();
      this.loading = false;
      // It does not show that revision; loaded again once the pointer is released and things
      // are quiet.
      this.src = '';
      delete this.frame.dataset.revision;
      this.#later();
    }, true);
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
    this.loading = Boolean(src);
    this.started = true;
    if (src) this.frame.src = src;
    else this.frame.removeAttribute('src');
  }
}

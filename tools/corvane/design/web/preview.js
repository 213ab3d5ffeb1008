// The preview: the HTML of the page being edited, byte for byte what `corvane html` writes,
// in a sandboxed frame (no script of the page runs), loaded again after every change.

export class Preview {
  constructor(frame, profileSelect, { store, selection }) {
    Object.assign(this, { frame, profileSelect, store, selection });
    this.profile = profileSelect.value;
    this.src = '';
    store.addEventListener('change', () => this.update());
    selection.addEventListener('change', () => this.update());
    profileSelect.addEventListener('change', () => {
      this.profile = profileSelect.value;
      this.update();
    });
  }

  // The address the frame shows: the page of the selection (else the first page) at the
  // current revision, so each change loads afresh.
  address() {
    const page = this.store.pageOf(this.selection.primary);
    if (!page) return '';
    return `/preview/page.html?page=${page}&profile=${this.profile}&r=${this.store.revision}`;
  }

  update() {
    const src = this.address();
    if (src === this.src) return;
    this.src = src;
    this.frame.dataset.page = this.store.node(this.store.pageOf(this.selection.primary))?.name ?? '';
    if (src) this.frame.src = src;
    else this.frame.removeAttribute('src');
  }
}

// The browser's copy of the design session: the components' records, their order, the
// warnings and the command state, kept up to date from the server's change records.
// Listeners get one "change" event per applied record, with what it touched, and before it a
// "tiles" event with the record's tiles (which may come a microtask earlier: see showTiles).

export class Store extends EventTarget {
  constructor() {
    super();
    this.revision = -1;
    this.file = '';
    this.modified = false;
    this.canUndo = false;
    this.canRedo = false;
    this.undoLabel = '';
    this.redoLabel = '';
    this.surface = { width: 0, height: 0, tileSize: 256, columns: 0, rows: 0 };
    this.nodes = new Map();
    this.order = [];
    this.warnings = []; // the first of them, as many as the server sends
    this.warningsText = '[]';
    this.warningCount = 0; // all of them
    this.recovery = null;
    this.preview = ''; // the address the preview's page and images lie below
    this.childIds = new Map(); // parent id -> child ids by index
    this.root = 0;
  }

  #tilesShown = new WeakSet();

  // Hands the record's tiles on ("tiles"), once per record, ahead of applying it, so that their
  // decoding can start before the rest of the page deals with the record.
  showTiles(record) {
    if (this.#tilesShown.has(record)) return;
    this.#tilesShown.add(record);
    if (record.tiles?.length) this.dispatchEvent(new CustomEvent('tiles', { detail: record.tiles }));
  }

  // Applies a change record (a full state when `full`); returns and dispatches what changed.
  apply(record) {
    this.showTiles(record);
    const change = {
      full: Boolean(record.full),
      nodes: new Set(),
      removed: new Set(record.removed ?? []),
      orderChanged: false,
      structureChanged: Boolean(record.full), // a component came, went or changed its parent or index
      surfaceChanged: false,
      warningsChanged: false,
    };
    if (record.full) {
      for (const id of this.nodes.keys()) change.removed.add(id);
      this.nodes.clear();
    }
    for (const id of record.removed ?? []) this.nodes.delete(id);
    for (const node of record.nodes ?? []) {
      const before = this.nodes.get(node.id);
      if (!before || before.parent !== node.parent || before.index !== node.index) change.structureChanged = true;
      this.nodes.set(node.id, node);
      change.nodes.add(node.id);
      change.removed.delete(node.id);
    }
    if (record.surface && !sameSurface(record.surface, this.surface)) {
      this.surface = record.surface;
      change.surfaceChanged = true;
    }
    if (record.order && !sameArray(record.order, this.order)) {
      this.order = record.order;
      change.orderChanged = true;
    }
    if (change.removed.size || change.orderChanged) change.structureChanged = true;
    // A move into another parent may leave the order as it was: the parents tell.
    if (change.structureChanged) this.#indexChildren();
    this.revision = record.revision;
    this.file = record.file ?? this.file;
    this.preview = record.preview ?? this.preview;
    this.modified = Boolean(record.modified);
    this.canUndo = Boolean(record.canUndo);
    this.canRedo = Boolean(record.canRedo);
    this.undoLabel = record.undo ?? '';
    this.redoLabel = record.redo ?? '';
    // The list comes whole when it changed after the revision the record starts from, else not
    // at all.
    const warnings = record.warnings ? JSON.stringify(record.warnings) : this.warningsText;
    const warningCount = record.warnings ? record.warningCount ?? record.warnings.length : this.warningCount;
    if (warnings !== this.warningsText || warningCount !== this.warningCount || record.full) {
      this.warnings = record.warnings ?? [];
      this.warningsText = warnings;
      this.warningCount = warningCount;
      change.warningsChanged = true;
    }
    this.recovery = record.recovery ?? null;
    this.dispatchEvent(new CustomEvent('change', { detail: change }));
    return change;
  }

  #indexChildren() {
    this.childIds = new Map();
    this.root = 0;
    for (const id of this.order) {
      const node = this.nodes.get(id);
      if (!node) continue;
      if (!node.parent) {
        if (!this.root) this.root = id;
        continue;
      }
      let list = this.childIds.get(node.parent);
      if (!list) this.childIds.set(node.parent, (list = []));
      list.push(id);
    }
  }

  node(id) { return this.nodes.get(id); }
  children(id) { return this.childIds.get(id) ?? []; }
  byName(name) {
    const lower = name.toLowerCase();
    for (const node of this.nodes.values()) if (node.name.toLowerCase() === lower) return node;
    return undefined;
  }

  // Whether `ancestor` holds `id`, at any depth (a component does not hold itself).
  holds(ancestor, id) {
    for (let n = this.nodes.get(id); n && n.parent; n = this.nodes.get(n.parent))
      if (n.parent === ancestor) return true;
    return false;
  }

  // The selection's members that no other member holds: the ones a move or copy acts on. Each
  // member's ancestors are looked up in the selection, so thousands cost no more than their
  // depth each.
  topmost(ids) {
    const set = new Set(ids);
    return [...set].filter((id) => {
      for (let n = this.nodes.get(id); n && n.parent; n = this.nodes.get(n.parent)) if (set.has(n.parent)) return false;
      return true;
    });
  }

  // The nearest page holding the component (or the component itself), else the first page.
  pageOf(id) {
    for (let n = this.nodes.get(id); n; n = this.nodes.get(n.parent)) if (n.class === 'TCVPage') return n.id;
    for (const pid of this.order) if (this.nodes.get(pid)?.class === 'TCVPage') return pid;
    return 0;
  }
}

function sameArray(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}

function sameSurface(a, b) {
  return a.width === b.width && a.height === b.height && a.tileSize === b.tileSize &&
    a.columns === b.columns && a.rows === b.rows;
}

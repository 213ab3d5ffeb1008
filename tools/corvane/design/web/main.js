// The designer's page: connects the store, the surface and the panels, and runs the toolbar.

import { Api } from './api.js';
import { Commands } from './commands.js';
import { Inspector } from './inspector.js';
import { Interaction } from './interact.js';
import { Keyboard } from './keyboard.js';
import { Palette } from './palette.js';
import { Preview } from './preview.js';
import { Selection } from './selection.js';
import { Store } from './store.js';
import { Surface } from './surface.js';
import { Tree } from './tree.js';
import { Ui } from './ui.js';
import { Warnings } from './warnings.js';

const $ = (selector) => document.querySelector(selector);

const store = new Store();
const api = new Api(store);
const ui = new Ui(document);
const selection = new Selection(store);
const surface = new Surface($('[data-surface]'), store, selection);

const settings = {
  gridSize: 8,
  gridVisible: true,
  snap: true,
  setZoom(zoom) {
    surface.setZoom(zoom);
    const select = $('[data-setting="zoom"]');
    if (![...select.options].some((o) => Number(o.value) === surface.zoom))
      select.append(new Option(`${surface.zoom * 100} %`, String(surface.zoom)));
    select.value = String(surface.zoom);
  },
};

const commands = new Commands({ store, api, selection, ui, settings });
const interaction = new Interaction({ surface, store, selection, commands, settings });
const palette = new Palette($('.palette'), {
  api, interaction, onKeyboardPlace: (className) => keyboard.place(className),
});
const tree = new Tree($('[data-tree]'), { store, selection, commands, ui });
const inspector = new Inspector($('[data-inspector]'), {
  store, selection, api, commands, ui, subject: $('[data-inspector-subject]'),
  // The rows are read once the new tiles are on the screen, so they never hold up that frame.
  settled: () => surface.settled().then(() => new Promise(requestAnimationFrame)),
});
new Preview($('[data-preview]'), $('[data-setting="preview-profile"]'), { store, selection });
new Warnings($('[data-warnings]'), $('[data-warning-count]'), { store, selection, surface });

const actions = {
  save: () => commands.save(),
  undo: () => commands.undo(),
  redo: () => commands.redo(),
  cut: () => commands.cut(),
  copy: () => commands.copy(),
  paste: () => commands.paste(),
  duplicate: () => commands.duplicate(),
  delete: () => commands.delete(),
  front: () => commands.order('front'),
  back: () => commands.order('back'),
};
for (const how of ['align-left', 'align-hcenter', 'align-right', 'align-top', 'align-vcenter', 'align-bottom',
  'same-width', 'same-height', 'same-size']) actions[how] = () => commands.arrange(how);
const run = (name) => actions[name]?.();

const keyboard = new Keyboard({
  store, selection, commands, surface, interaction, palette, tree, settings, ui, hint: $('[data-hint]'), run,
});

// The toolbar: each button runs its command; the ones that need a selection wait for one.
for (const button of document.querySelectorAll('.toolbar [data-command]'))
  button.addEventListener('click', () => run(button.dataset.command));

// Each property is set only when it changes: setting a text or an attribute again costs the
// page a style and layout pass all the same, after every command.
const commandButtons = new Map([...document.querySelectorAll('.toolbar [data-command]')].map((b) => [b.dataset.command, b]));
const update = (object, key, value) => {
  if (object[key] !== value) object[key] = value;
};
const fileName = $('[data-file-name]');
const unsaved = $('[data-unsaved]');
function showCommandState() {
  const set = (name, enabled, title) => {
    const b = commandButtons.get(name);
    update(b, 'disabled', !enabled);
    if (title) update(b, 'title', title);
  };
  const some = commands.movable().length > 0;
  const several = some && selection.size > 1;
  set('undo', store.canUndo, store.canUndo ? `Undo ${store.undoLabel} (Ctrl+Z)` : 'Nothing to undo');
  set('redo', store.canRedo, store.canRedo ? `Redo ${store.redoLabel} (Ctrl+Shift+Z)` : 'Nothing to redo');
  for (const name of ['cut', 'copy', 'duplicate', 'delete', 'front', 'back']) set(name, some);
  for (const name of commandButtons.keys()) if (/^(align|same)-/.test(name)) set(name, several);
  update(fileName, 'textContent', store.file);
  update(unsaved, 'hidden', !store.modified);
  update(document, 'title', `${store.modified ? '● ' : ''}${store.file} - Corvane designer`);
}
store.addEventListener('change', showCommandState);
store.addEventListener('change', () => { document.body.dataset.revision = store.revision; });

// `data-busy` on the body while a request runs, a tile is being decoded or the inspector
// waits to read its rows.
const showBusy = () => {
  document.body.toggleAttribute('data-busy', api.running > 0 || surface.pending.size > 0 || inspector.waiting > 0);
};
for (const part of [api, surface, inspector]) part.addEventListener('busy', showBusy);
selection.addEventListener('change', showCommandState);

// View settings.
$('[data-setting="zoom"]').addEventListener('change', (e) => settings.setZoom(Number(e.target.value)));
const gridVisible = $('[data-setting="grid-visible"]');
const gridSize = $('[data-setting="grid-size"]');
const showGrid = () => {
  const size = Math.round(Number(gridSize.value));
  if (Number.isFinite(size) && size >= 2 && size <= 64) settings.gridSize = size;
  settings.gridVisible = gridVisible.checked;
  surface.setGrid(settings.gridSize, settings.gridVisible);
};
gridVisible.addEventListener('change', showGrid);
gridSize.addEventListener('change', showGrid);
$('[data-setting="snap"]').addEventListener('change', (e) => { settings.snap = e.target.checked; });
$('[data-setting="marks-visible"]').addEventListener('change', (e) => { surface.layers.marks.hidden = !e.target.checked; });

// Closing the tab with unsaved changes asks first.
window.addEventListener('beforeunload', (e) => {
  if (!store.modified) return;
  e.preventDefault();
  e.returnValue = '';
});

// Another window may have changed the form meanwhile.
window.addEventListener('focus', () => api.refresh().catch(() => {}));

async function offerRecovery() {
  if (!store.recovery) return;
  const when = new Date(store.recovery.savedAt);
  const answer = await ui.ask(
    `Changes to ${store.file} that were not saved (kept at ${when.toLocaleString()}) can be restored.`,
    [{ value: 'restore', label: 'Restore them' }, { value: 'discard', label: 'Discard them' },
      { value: 'later', label: 'Not now', default: true }]);
  if (answer === 'restore' || answer === 'discard') await commands.recovery(answer);
}

async function start() {
  try {
    await Promise.all([api.refresh({ full: true }), palette.load(), inspector.loadColors()]);
  } catch (error) {
    ui.message(`The designer could not load the form: ${error.message}`, 'error');
    return;
  }
  showGrid();
  inspector.load();
  document.body.dataset.ready = '';
  await offerRecovery();
}

start();

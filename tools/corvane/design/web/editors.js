// One editor per property type. Each carries `data-property` with the property's path on the
// element that holds the value, commits on change (Enter, leaving the field, a choice), and
// Escape puts back the value the component holds. `data-dirty` marks a field being typed in.

const BASIC_COLORS = ['clBlack', 'clMaroon', 'clGreen', 'clOlive', 'clNavy', 'clPurple', 'clTeal', 'clGray',
  'clSilver', 'clRed', 'clLime', 'clYellow', 'clBlue', 'clFuchsia', 'clAqua', 'clWhite', 'clNone'];

export function editorFor(row, ctx) {
  switch (row.type) {
    case 'integer': return integerEditor(row, ctx);
    case 'boolean': return booleanEditor(row, ctx);
    case 'enumeration': return choiceEditor(row, ctx, row.identifiers ?? []);
    case 'color': return colorEditor(row, ctx);
    case 'strings': return stringsEditor(row, ctx);
    case 'collection': return collectionEditor(row, ctx);
    case 'event': return textEditor(row, ctx, { placeholder: '(no handler)' });
    default: return textEditor(row, ctx, {});
  }
}

function mark(el, row, ctx) {
  el.dataset.property = row.path;
  el.id = ctx.id;
  if (row.mixed) el.dataset.mixed = '';
  return el;
}

// Typing marks the field; Escape puts back `reset()` and leaves the field clean.
function typed(el, reset) {
  el.addEventListener('input', () => { el.dataset.dirty = '1'; });
  el.addEventListener('keydown', (e) => {
    if (e.key !== 'Escape' || !el.dataset.dirty) return;
    e.preventDefault();
    e.stopPropagation();
    delete el.dataset.dirty;
    reset();
  });
}

async function commit(el, ctx, value) {
  delete el.dataset.dirty;
  await ctx.commit(value);
}

function textEditor(row, ctx, { placeholder }) {
  const input = mark(document.createElement('input'), row, ctx);
  input.type = 'text';
  input.spellcheck = false;
  const reset = () => { input.value = row.mixed ? '' : row.value ?? ''; };
  reset();
  input.placeholder = row.mixed ? '(mixed)' : placeholder ?? '';
  typed(input, reset);
  input.addEventListener('change', () => commit(input, ctx, input.value));
  return input;
}

function integerEditor(row, ctx) {
  const input = mark(document.createElement('input'), row, ctx);
  input.type = 'number';
  input.step = '1';
  if (row.min !== undefined) input.min = String(row.min);
  if (row.max !== undefined) input.max = String(row.max);
  input.title = row.min !== undefined ? `A whole number from ${row.min} to ${row.max}` : 'A whole number';
  const reset = () => { input.value = row.mixed ? '' : String(row.value); };
  reset();
  if (row.mixed) input.placeholder = '(mixed)';
  typed(input, reset);
  input.addEventListener('change', () => {
    const text = input.value.trim();
    if (!/^-?\d+$/.test(text)) {
      delete input.dataset.dirty;
      reset();
      if (text || !row.mixed) ctx.ui.message(`${row.path} takes ${input.title.toLowerCase()}.`, 'error');
      return;
    }
    commit(input, ctx, Number(text));
  });
  return input;
}

function booleanEditor(row, ctx) {
  const input = mark(document.createElement('input'), row, ctx);
  input.type = 'checkbox';
  input.checked = Boolean(row.value) && !row.mixed;
  input.indeterminate = Boolean(row.mixed);
  input.addEventListener('change', () => commit(input, ctx, input.checked));
  return input;
}

function choiceEditor(row, ctx, choices, { extra } = {}) {
  const select = mark(document.createElement('select'), row, ctx);
  const values = [...choices];
  if (extra && !values.includes(extra)) values.push(extra);
  if (row.mixed) {
    const option = new Option('(mixed)', '', true, true);
    option.disabled = true;
    select.append(option);
  }
  for (const value of values) select.append(new Option(value, value, false, !row.mixed && value === row.value));
  select.addEventListener('change', () => commit(select, ctx, select.value));
  return select;
}

// A colour: the named colours and clNone to choose from, a picker for any other colour,
// and a swatch of the colour as the surface shows it.
function colorEditor(row, ctx) {
  const box = document.createElement('span');
  box.className = 'color';
  const names = ctx.colors.length ? ctx.colors.map((c) => c.name) : BASIC_COLORS;
  const select = choiceEditor(row, ctx, names, { extra: row.mixed ? undefined : row.value });
  const swatch = document.createElement('span');
  swatch.className = 'swatch';
  if (row.rgb && !row.mixed) swatch.style.backgroundColor = row.rgb;
  else swatch.classList.add('none');
  swatch.title = row.rgb ?? 'no colour of its own';
  const picker = document.createElement('input');
  picker.type = 'color';
  picker.value = row.rgb && !row.mixed ? row.rgb.toLowerCase() : '#000000';
  picker.dataset.picker = row.path;
  picker.setAttribute('aria-label', `Pick ${row.path}`);
  picker.addEventListener('change', () => commit(picker, ctx, picker.value.toUpperCase()));
  box.append(swatch, select, picker);
  return box;
}

function stringsEditor(row, ctx) {
  const area = mark(document.createElement('textarea'), row, ctx);
  const lines = row.mixed ? [] : row.value ?? [];
  const reset = () => { area.value = lines.join('\n'); };
  reset();
  area.rows = Math.min(8, Math.max(2, lines.length + 1));
  area.spellcheck = false;
  area.wrap = 'off';
  if (row.mixed) area.placeholder = '(mixed)';
  area.title = 'One line per entry; Ctrl+Enter or leaving the field sets it';
  typed(area, reset);
  const set = () => commit(area, ctx, area.value === '' ? [] : area.value.split('\n'));
  area.addEventListener('change', set);
  area.addEventListener('keydown', (e) => {
    if (e.key === 'Enter' && (e.ctrlKey || e.metaKey)) {
      e.preventDefault();
      if (area.dataset.dirty) set();
    }
  });
  return area;
}

// A collection: its items one below the other, each with its own rows and buttons to move it
// up or down or delete it, and a button that adds an item at the end.
function collectionEditor(row, ctx) {
  const box = document.createElement('div');
  box.className = 'collection';
  box.dataset.property = row.path;
  box.id = ctx.id;
  const items = row.items ?? [];
  const button = (text, label, op, index, to) => {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = text;
    b.title = label;
    b.setAttribute('aria-label', label);
    b.dataset.collection = op;
    if (index !== undefined) b.dataset.index = index;
    b.disabled = !ctx.single;
    b.addEventListener('click', () => ctx.collection(op === 'up' || op === 'down' ? 'move' : op, index, to));
    return b;
  };
  items.forEach((item, i) => {
    const section = document.createElement('div');
    section.className = 'item';
    section.dataset.item = i;
    const head = document.createElement('div');
    head.className = 'item-head';
    const title = document.createElement('span');
    title.textContent = `${i}: ${item.rows.find((r) => r.type === 'string')?.value ?? ''}`;
    const up = button('↑', `Move item ${i} up`, 'up', i, i - 1);
    up.disabled ||= i === 0;
    const down = button('↓', `Move item ${i} down`, 'down', i, i + 1);
    down.disabled ||= i === items.length - 1;
    head.append(title, up, down, button('✕', `Delete item ${i}`, 'delete', i));
    section.append(head, ...item.rows.map((child) => ctx.render(child)));
    box.append(section);
  });
  box.append(button('Add item', `Add an item to ${row.path}`, 'add', items.length));
  return box;
}

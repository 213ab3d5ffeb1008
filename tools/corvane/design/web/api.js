// The JSON API of `corvane design` (docs/DESIGNER.md). Commands run one after another, each
// with the revision the browser last saw; every answer is a change record applied to the store.

export class ApiError extends Error {
  constructor(status, code, message) {
    super(message);
    this.status = status;
    this.code = code;
  }
}

export class Api extends EventTarget {
  constructor(store) {
    super();
    this.store = store;
    this.queue = Promise.resolve();
    this.running = 0; // requests queued or under way; "busy" fires when it changes
  }

  async get(path) {
    this.#count(1);
    try {
      const response = await send(path, { headers: { Accept: 'application/json' }, cache: 'no-store' });
      return await decode(response);
    } finally {
      this.#count(-1);
    }
  }

  // Loads everything (or what changed since the last revision) and applies it.
  refresh({ full = false } = {}) {
    return this.#enqueue(async () => {
      const since = full || this.store.revision < 0 ? '' : `?since=${this.store.revision}`;
      const record = await this.get(`/api/state${since}`);
      if (full || record.revision !== this.store.revision || record.full) await this.#apply(record);
      return record;
    });
  }

  // Runs a command; a refusal throws an ApiError and changes nothing. A stale revision (the
  // form changed in another window) brings the store up to date before it throws. `body` may
  // be a function, called when the command's turn comes, to build on the commands before it.
  command(route, body = {}, { apply = true } = {}) {
    return this.#enqueue(async () => {
      if (typeof body === 'function') body = body();
      const response = await send(route, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', Accept: 'application/json' },
        body: JSON.stringify({ revision: this.store.revision, ...body }),
      });
      try {
        const record = await decode(response);
        if (apply && record.revision !== undefined) await this.#apply(record);
        return record;
      } catch (error) {
        if (error.code === 'stale') {
          const record = await this.get(`/api/state?since=${this.store.revision}`);
          await this.#apply(record);
          throw new ApiError(409, 'stale',
            'The form was changed in another window; it is shown as it is now. Nothing was done.');
        }
        throw error;
      }
    });
  }

  // Applies a record, its tiles first. An image starts loading only at the next microtask:
  // without the pause, its loading and decoding would wait behind all that the rest of the page
  // does with the record (the tree, the warnings, the toolbar).
  async #apply(record) {
    this.store.showTiles(record);
    await null;
    this.store.apply(record);
  }

  #enqueue(task) {
    this.#count(1);
    const run = this.queue.then(task, task).finally(() => this.#count(-1));
    this.queue = run.catch(() => {});
    return run;
  }

  #count(delta) {
    this.running += delta;
    this.dispatchEvent(new Event('busy'));
  }
}

async function send(url, init) {
  try {
    return await fetch(url, init);
  } catch {
    throw new ApiError(0, 'offline', 'The designer does not answer: is `corvane design` still running? Nothing was changed.');
  }
}

async function decode(response) {
  let body = null;
  const text = await response.text();
  try { body = text ? JSON.parse(text) : {}; } catch { body = null; }
  if (response.ok && body) return body;
  if (body && body.error) throw new ApiError(response.status, body.error, body.message ?? body.error);
  throw new ApiError(response.status, 'http', `The designer answered ${response.status} ${response.statusText}.`);
}

// The message line and the question dialog.

export class Ui {
  constructor(root) {
    this.line = root.querySelector('[data-message]');
    this.dialog = root.querySelector('[data-dialog]');
  }

  // Shows a message ('' clears it); an error stays until the next command.
  message(text, kind = 'info') {
    this.line.textContent = text;
    this.line.dataset.kind = kind;
    this.line.setAttribute('role', kind === 'error' ? 'alert' : 'status');
  }

  // Asks a question; resolves to the chosen button's value (the default one on Escape).
  ask(text, buttons) {
    const { dialog } = this;
    dialog.querySelector('[data-dialog-text]').textContent = text;
    const menu = dialog.querySelector('[data-dialog-buttons]');
    menu.replaceChildren(...buttons.map((b) => {
      const button = document.createElement('button');
      button.value = b.value;
      button.textContent = b.label;
      button.dataset.answer = b.value;
      if (b.default) button.autofocus = true;
      return button;
    }));
    const fallback = buttons.find((b) => b.default)?.value ?? buttons[buttons.length - 1].value;
    return new Promise((resolve) => {
      dialog.addEventListener('close', () => resolve(dialog.returnValue || fallback), { once: true });
      dialog.returnValue = '';
      dialog.showModal();
    });
  }
}

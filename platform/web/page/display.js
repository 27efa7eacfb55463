// The page's half of the display (platform/web). The program's core describes every window,
// menu and control; this builds them as HTML elements, shows the pictures it presents, and
// queues what the person does until the program takes it (nextEvent). Nothing here keeps state
// of the program's own: each element is rebuilt or brought up to date from a description.
"use strict";

globalThis.LathoraDisplay = (() => {
  // The numbers of platform/web/PageEvents.cpp's EventKind.
  const EventKind = {
    Wake: 0, Press: 1, Move: 2, Release: 3, MenuCommand: 4, Click: 5, Arrow: 6, ScrollHorizontal: 7,
    ReplaceText: 8, CloseBox: 9, Escape: 10, Enter: 11, Key: 12, ControlKey: 13, Activate: 14,
  };
  // platform/Readback.h's WindowKind and platform/Resources.h's ControlKind, in their order.
  const WindowKind = { TopLevel: 0, Popup: 1, ModelessDialog: 2, ModalDialog: 3 };
  const ControlKind = {
    GroupBox: 0, Label: 1, CentredLabel: 2, RadioButton: 3, CheckBox: 4, PushButton: 5,
    DefaultPushButton: 6, Edit: 7, VerticalArrows: 8, HorizontalScrollBar: 9, Picture: 10,
    ProgressBar: 11,
  };
  const Flag = { FirstOfGroup: 1, DigitsOnly: 2, ReadOnly: 4, RightAligned: 8, Border: 16 };
  const VirtualKey = {
    ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28, PageUp: 0x21,
    PageDown: 0x22, " ": 0x20, "+": 0xbb, "=": 0xbb, "-": 0xbd,
  };
  const SB_THUMBPOSITION = 4;
  // An arrow held down repeats after this long, this often (milliseconds).
  const kRepeatDelay = 400;
  const kRepeatInterval = 80;

  const queue = [];
  let wake = null;
  const windows = new Map();
  let mainWindow = 0;
  let topmost = 10;
  let messageBox = null;
  const downloads = [];

  function desk() {
    return document.getElementById("desk");
  }

  function post(event) {
    queue.push(event);
    if (wake) {
      const resume = wake;
      wake = null;
      resume();
    }
  }

  // "&File" as "File" with the F underlined; answers the element and the mnemonic.
  function mnemonicText(caption) {
    const span = document.createElement("span");
    let mnemonic = "";
    const tab = caption.indexOf("\t");
    const text = tab >= 0 ? caption.slice(0, tab) : caption;
    for (let i = 0; i < text.length; ++i) {
      if (text[i] === "&" && i + 1 < text.length) {
        ++i;
        if (text[i] === "&") {
          span.append("&");
        } else {
          const u = document.createElement("u");
          u.textContent = text[i];
          span.append(u);
          if (!mnemonic) mnemonic = text[i].toLowerCase();
        }
      } else {
        span.append(text[i]);
      }
    }
    if (tab >= 0) {
      const shortcut = document.createElement("span");
      shortcut.className = "shortcut";
      shortcut.textContent = caption.slice(tab + 1);
      span.append(shortcut);
    }
    return { element: span, mnemonic, plain: text.replace(/&(.)/g, "$1") };
  }

  // Windows

  function showWindow(view) {
    let record = windows.get(view.id);
    if (!record) {
      record = makeWindow(view);
      windows.set(view.id, record);
    }
    record.view = view;
    const box = record.box;
    box.style.left = `${view.left}px`;
    box.style.top = `${view.top}px`;
    box.style.width = `${view.width}px`;
    box.style.height = `${view.height}px`;
    box.hidden = !view.visible;
    box.inert = !view.enabled;
    const border = Math.max(0, Math.round((view.width - view.clientWidth) / 2));
    const above = view.clientY - border;
    const captionHeight = view.hasMenu && view.hasCaption ? Math.round(above / 2) : above;
    record.caption.hidden = !view.hasCaption;
    record.caption.style.cssText =
      `left:${border}px;top:${border}px;right:${border}px;height:${captionHeight}px`;
    record.title.textContent = view.caption;
    record.close.hidden = !view.hasCloseBox;
    record.menuBar.style.cssText = `left:${border}px;top:${border + captionHeight}px;` +
      `right:${border}px;height:${above - captionHeight}px`;
    record.menuBar.hidden = !view.hasMenu;
    record.client.style.cssText = `left:${view.clientX}px;top:${view.clientY}px;` +
      `width:${view.clientWidth}px;height:${view.clientHeight}px`;
    if (record.canvas.width !== view.clientWidth || record.canvas.height !== view.clientHeight) {
      record.canvas.width = view.clientWidth;
      record.canvas.height = view.clientHeight;
    }
    box.setAttribute("aria-label", view.caption);
  }

  function makeWindow(view) {
    const box = document.createElement("section");
    box.className = "window";
    box.dataset.window = String(view.id);
    box.setAttribute("role", view.kind >= WindowKind.ModelessDialog ? "dialog" : "region");
    if (view.kind === WindowKind.ModalDialog) box.setAttribute("aria-modal", "true");
    const caption = document.createElement("div");
    caption.className = "caption";
    const title = document.createElement("span");
    title.className = "title";
    const close = document.createElement("button");
    close.className = "close";
    close.type = "button";
    close.textContent = "\u00d7";
    close.setAttribute("aria-label", "Close");
    close.addEventListener("click", () => post({ kind: EventKind.CloseBox, window: view.id }));
    caption.append(title, close);
    dragByCaption(box, caption);
    const menuBar = document.createElement("div");
    menuBar.className = "menubar";
    menuBar.setAttribute("role", "menubar");
    const client = document.createElement("div");
    client.className = "client";
    const canvas = document.createElement("canvas");
    canvas.className = "image";
    client.append(canvas);
    const isMain = !mainWindow && view.kind === WindowKind.TopLevel && view.hasMenu;
    if (isMain) {
      mainWindow = view.id;
      canvas.id = "picture";
      canvas.tabIndex = 0;
      canvas.setAttribute("role", "img");
      canvas.setAttribute("aria-label", "The surface of revolution; drag or use the arrow keys to turn it");
      takeMouse(view.id, canvas);
    } else if (view.kind >= WindowKind.ModelessDialog) {
      // A dialog's picture is only its background behind the controls.
      canvas.setAttribute("aria-hidden", "true");
    } else {
      canvas.setAttribute("role", "img");
      canvas.setAttribute("aria-label", view.caption);
    }
    box.addEventListener("pointerdown", () => post({ kind: EventKind.Activate, window: view.id }),
                         true);
    box.append(caption, menuBar, client);
    desk().append(box);
    return { box, caption, title, close, menuBar, client, canvas, controls: new Map(), view };
  }

  // The caption moves the box on the page, as a window's caption moves it on a screen.
  function dragByCaption(box, caption) {
    caption.addEventListener("pointerdown", (event) => {
      if (event.target.closest("button")) return;
      caption.setPointerCapture(event.pointerId);
      const startX = event.clientX - box.offsetLeft;
      const startY = event.clientY - box.offsetTop;
      const move = (e) => {
        box.style.left = `${e.clientX - startX}px`;
        box.style.top = `${e.clientY - startY}px`;
      };
      caption.addEventListener("pointermove", move);
      caption.addEventListener("pointerup", () => caption.removeEventListener("pointermove", move),
                               { once: true });
    });
  }

  // The picture takes the mouse, and holds it from press to release wherever it goes (the
  // pointer's capture stands for the window's).
  function takeMouse(id, canvas) {
    const at = (event) => {
      const rect = canvas.getBoundingClientRect();
      return {
        a: Math.floor((event.clientX - rect.left) * canvas.width / rect.width),
        b: Math.floor((event.clientY - rect.top) * canvas.height / rect.height),
      };
    };
    canvas.addEventListener("pointerdown", (event) => {
      if (event.button !== 0) return;
      canvas.focus();
      canvas.setPointerCapture(event.pointerId);
      post({ kind: EventKind.Press, window: id, ...at(event) });
      event.preventDefault();
    });
    canvas.addEventListener("pointermove", (event) => {
      post({ kind: EventKind.Move, window: id, ...at(event) });
    });
    canvas.addEventListener("pointerup", (event) => {
      if (event.button !== 0) return;
      post({ kind: EventKind.Release, window: id, ...at(event) });
    });
  }

  function removeWindow(id) {
    const record = windows.get(id);
    if (!record) return;
    closeMenus();
    record.box.remove();
    windows.delete(id);
    const at = modals.indexOf(id);
    if (at >= 0) modals.splice(at, 1);
    if (id === mainWindow) mainWindow = 0;
  }

  function setVisible(id, visible) {
    const record = windows.get(id);
    if (record) record.box.hidden = !visible;
  }

  function activate(id) {
    const record = windows.get(id);
    if (!record) return;
    record.box.style.zIndex = String(++topmost);
    if (!record.box.contains(document.activeElement)) {
      const first = id === mainWindow ? record.canvas
                                      : record.box.querySelector(".client [data-focus='1']") ||
                                        record.box.querySelector(".client input, .client button");
      if (first) first.focus({ preventScroll: true });
    }
  }

  // Modal dialogs in the order they started: the innermost has the keyboard.
  const modals = [];

  function setModal(id, modal) {
    const record = windows.get(id);
    if (!record) return;
    record.box.classList.toggle("modal", modal);
    const at = modals.indexOf(id);
    if (at >= 0) modals.splice(at, 1);
    if (modal) {
      modals.push(id);
      record.box.style.zIndex = String(++topmost);
      const first = record.box.querySelector(".client [data-focus='1']") ||
                    record.box.querySelector(".client button.default") ||
                    record.box.querySelector(".client input, .client button");
      if (first) first.focus({ preventScroll: true });
    }
  }

  // Menus

  let openPopup = null;

  function showMenu(id, lines) {
    const record = windows.get(id);
    if (!record) return;
    const bar = record.menuBar;
    bar.replaceChildren();
    record.popups = [];
    let popup = null;
    for (const line of lines.split("\n")) {
      if (!line) continue;
      const parts = line.split("\t");
      if (parts[0] === "P") {
        const label = mnemonicText(parts[1]);
        const button = document.createElement("button");
        button.type = "button";
        button.className = "menutitle";
        button.setAttribute("role", "menuitem");
        button.setAttribute("aria-haspopup", "menu");
        button.append(label.element);
        popup = { button, mnemonic: label.mnemonic, items: [] };
        const index = record.popups.length;
        button.addEventListener("click", () => togglePopup(id, index));
        button.addEventListener("keydown", (event) => {
          if (event.key === "ArrowDown" || event.key === "Enter" || event.key === " ") {
            event.preventDefault();
            openMenu(id, index);
          } else if (event.key === "ArrowRight" || event.key === "ArrowLeft") {
            event.preventDefault();
            const count = record.popups.length;
            record.popups[(index + (event.key === "ArrowRight" ? 1 : count - 1)) % count].button.focus();
          }
        });
        record.popups.push(popup);
        bar.append(button);
      } else if (parts[0] === "I" && popup) {
        popup.items.push({ caption: parts.slice(1, -2).join("\t"), command: Number(parts.at(-2)),
                           checked: parts.at(-1) === "1" });
      }
    }
  }

  function togglePopup(id, index) {
    if (openPopup && openPopup.window === id && openPopup.index === index) {
      closeMenus();
    } else {
      openMenu(id, index);
    }
  }

  function openMenu(id, index) {
    closeMenus();
    const record = windows.get(id);
    const popup = record.popups[index];
    const list = document.createElement("div");
    list.className = "menu";
    list.setAttribute("role", "menu");
    const entries = [];
    for (const item of popup.items) {
      if (!item.caption || item.command === 0) {
        const rule = document.createElement("hr");
        rule.setAttribute("role", "separator");
        list.append(rule);
        continue;
      }
      const label = mnemonicText(item.caption);
      const entry = document.createElement("button");
      entry.type = "button";
      entry.className = "menuitem";
      entry.setAttribute("role", "menuitemcheckbox");
      entry.setAttribute("aria-checked", item.checked ? "true" : "false");
      entry.append(label.element);
      entry.dataset.mnemonic = label.mnemonic;
      entry.addEventListener("click", () => {
        closeMenus();
        post({ kind: EventKind.MenuCommand, window: id, a: item.command });
        focusWindow(id);
      });
      entries.push(entry);
      list.append(entry);
    }
    list.addEventListener("keydown", (event) => {
      const at = entries.indexOf(document.activeElement);
      if (event.key === "ArrowDown" || event.key === "ArrowUp") {
        event.preventDefault();
        const step = event.key === "ArrowDown" ? 1 : entries.length - 1;
        entries[(at + step) % entries.length].focus();
      } else if (event.key === "Escape") {
        event.preventDefault();
        closeMenus();
        popup.button.focus();
      } else if (event.key === "ArrowRight" || event.key === "ArrowLeft") {
        event.preventDefault();
        const count = record.popups.length;
        openMenu(id, (index + (event.key === "ArrowRight" ? 1 : count - 1)) % count);
      } else if (event.key.length === 1 && !event.ctrlKey) {
        const hit = entries.find((e) => e.dataset.mnemonic === event.key.toLowerCase());
        if (hit) {
          event.preventDefault();
          hit.click();
        }
      }
    });
    const bar = record.menuBar.getBoundingClientRect();
    const title = popup.button.getBoundingClientRect();
    const box = record.box.getBoundingClientRect();
    list.style.left = `${title.left - box.left}px`;
    list.style.top = `${bar.bottom - box.top}px`;
    record.box.append(list);
    popup.button.setAttribute("aria-expanded", "true");
    openPopup = { window: id, index, list, button: popup.button };
    if (entries.length) entries[0].focus();
  }

  function closeMenus() {
    if (!openPopup) return;
    openPopup.list.remove();
    openPopup.button.setAttribute("aria-expanded", "false");
    openPopup = null;
  }

  function focusWindow(id) {
    const record = windows.get(id);
    if (record && id === mainWindow) record.canvas.focus({ preventScroll: true });
  }

  // Controls

  function showControl(view) {
    const record = windows.get(view.dialog);
    if (!record) return;
    let control = record.controls.get(view.handle);
    if (!control || control.kind !== view.kind) {
      if (control) control.element.remove();
      control = makeControl(record, view);
      record.controls.set(view.handle, control);
      if (view.focused) control.focusTarget.dataset.focus = "1";
    }
    control.view = view;
    const element = control.element;
    element.style.left = `${view.left}px`;
    element.style.top = `${view.top}px`;
    element.style.width = `${view.right - view.left}px`;
    element.style.height = `${view.bottom - view.top}px`;
    element.style.fontSize = `${view.textSize}px`;
    control.update(view);
  }

  // A control's name is the label on its left on the same line, as a person reads the dialog,
  // or else the label just above it; without either, the caption of the group box around it.
  function precedingLabel(record, view) {
    const middle = (view.top + view.bottom) / 2;
    let best = null;
    let above = null;
    let group = null;
    for (const control of record.controls.values()) {
      const v = control.view;
      if (v.handle === view.handle || !v.text) continue;
      const isLabel = control.kind === ControlKind.Label || control.kind === ControlKind.CentredLabel;
      if (isLabel && v.top <= middle && middle <= v.bottom && v.right <= view.left + 4 &&
          (!best || v.right > best.right)) {
        best = v;
      }
      const overlaps = v.left < view.right && view.left < v.right;
      if (isLabel && overlaps && v.bottom <= view.top + 2 && view.top - v.bottom < view.bottom - view.top &&
          (!above || v.bottom > above.bottom)) {
        above = v;
      }
      if (control.kind === ControlKind.GroupBox && v.left <= view.left && view.right <= v.right &&
          v.top <= view.top && view.bottom <= v.bottom) {
        group = v;
      }
    }
    const chosen = best || above || group;
    return chosen ? chosen.text.replace(/&(.)/g, "$1").replace(/:\s*$/, "") : "";
  }

  function makeControl(record, view) {
    const dialog = view.dialog;
    const id = view.id;
    const click = () => post({ kind: EventKind.Click, window: dialog, a: id });
    let element;
    let focusTarget;
    let update = () => {};
    switch (view.kind) {
      case ControlKind.GroupBox: {
        element = document.createElement("fieldset");
        const legend = document.createElement("legend");
        element.append(legend);
        element.setAttribute("role", "group");
        update = (v) => {
          legend.replaceChildren(mnemonicText(v.text).element);
          legend.hidden = !v.text;
          element.setAttribute("aria-label", v.text.replace(/&(.)/g, "$1"));
        };
        break;
      }
      case ControlKind.Label:
      case ControlKind.CentredLabel: {
        element = document.createElement("label");
        if (view.kind === ControlKind.CentredLabel) element.classList.add("centred");
        if (view.flags & Flag.Border) element.classList.add("bordered");
        update = (v) => {
          const label = mnemonicText(v.text);
          element.replaceChildren(label.element);
          element.dataset.mnemonic = label.mnemonic;
          // A label's mnemonic reaches the control after it.
          const next = nextControl(record, v.handle);
          if (next && next.focusTarget && next.focusTarget.id) element.htmlFor = next.focusTarget.id;
        };
        break;
      }
      case ControlKind.RadioButton:
      case ControlKind.CheckBox: {
        element = document.createElement("label");
        element.className = "choice";
        const input = document.createElement("input");
        input.type = view.kind === ControlKind.RadioButton ? "radio" : "checkbox";
        input.id = `control-${view.handle}`;
        const text = document.createElement("span");
        element.append(input, text);
        input.addEventListener("click", (event) => {
          // The program decides the check; the box shows what it says.
          event.preventDefault();
          click();
        });
        input.addEventListener("keydown", (event) => {
          if (view.kind === ControlKind.RadioButton &&
              ["ArrowDown", "ArrowUp", "ArrowLeft", "ArrowRight"].includes(event.key)) {
            event.preventDefault();
            moveInGroup(record, view.handle, event.key === "ArrowDown" || event.key === "ArrowRight" ? 1 : -1);
          }
        });
        focusTarget = input;
        update = (v) => {
          const label = mnemonicText(v.text);
          text.replaceChildren(label.element);
          element.dataset.mnemonic = label.mnemonic;
          input.checked = v.checked;
          input.name = `group-${dialog}-${groupOf(record, v.handle)}`;
        };
        break;
      }
      case ControlKind.PushButton:
      case ControlKind.DefaultPushButton: {
        element = document.createElement("button");
        element.type = "button";
        element.id = `control-${view.handle}`;
        element.addEventListener("click", click);
        update = (v) => {
          const label = mnemonicText(v.text);
          element.replaceChildren(label.element);
          element.dataset.mnemonic = label.mnemonic;
          element.classList.toggle("default", v.isDefault || v.kind === ControlKind.DefaultPushButton);
        };
        break;
      }
      case ControlKind.Edit: {
        element = document.createElement("input");
        element.type = "text";
        element.id = `control-${view.handle}`;
        element.autocomplete = "off";
        element.spellcheck = false;
        if (view.flags & Flag.DigitsOnly) element.inputMode = "numeric";
        element.addEventListener("input", () => {
          post({ kind: EventKind.ReplaceText, window: dialog, a: id, text: element.value });
        });
        update = (v) => {
          if (element.value !== v.text) element.value = v.text;
          element.maxLength = v.limit;
          element.readOnly = (v.flags & Flag.ReadOnly) !== 0;
          element.classList.toggle("right", (v.flags & Flag.RightAligned) !== 0);
          if (document.activeElement !== element || element.readOnly) {
            element.setSelectionRange(v.selectionStart, v.selectionEnd);
          }
          element.setAttribute("aria-label", precedingLabel(record, v));
        };
        break;
      }
      case ControlKind.VerticalArrows: {
        element = document.createElement("div");
        element.className = "arrows";
        const up = document.createElement("button");
        const down = document.createElement("button");
        up.type = down.type = "button";
        up.textContent = "\u25b2";
        down.textContent = "\u25bc";
        for (const [button, isUp] of [[up, 1], [down, 0]]) {
          let timer = 0;
          const press = () => post({ kind: EventKind.Arrow, window: dialog, a: id, b: isUp });
          const stop = () => {
            clearTimeout(timer);
            clearInterval(timer);
            timer = 0;
          };
          button.addEventListener("pointerdown", (event) => {
            event.preventDefault();
            press();
            timer = setTimeout(() => { timer = setInterval(press, kRepeatInterval); }, kRepeatDelay);
          });
          button.addEventListener("pointerup", stop);
          button.addEventListener("pointerleave", stop);
          button.addEventListener("keydown", (event) => {
            if (event.key === "Enter" || event.key === " ") {
              event.preventDefault();
              press();
            }
          });
        }
        element.append(up, down);
        focusTarget = up;
        update = (v) => {
          const name = precedingLabel(record, v);
          up.setAttribute("aria-label", `${name} up`.trim());
          down.setAttribute("aria-label", `${name} down`.trim());
        };
        break;
      }
      case ControlKind.HorizontalScrollBar: {
        element = document.createElement("input");
        element.type = "range";
        element.id = `control-${view.handle}`;
        element.addEventListener("input", () => {
          post({ kind: EventKind.ScrollHorizontal, window: dialog, a: id, b: SB_THUMBPOSITION,
                 c: Number(element.value) });
        });
        update = (v) => {
          element.min = String(v.scrollMin);
          element.max = String(Math.max(v.scrollMin, v.scrollMax - Math.max(0, v.scrollPage - 1)));
          element.value = String(v.scrollPos);
          element.setAttribute("aria-label", precedingLabel(record, v));
        };
        break;
      }
      case ControlKind.Picture: {
        element = document.createElement("canvas");
        element.className = "picture";
        element.setAttribute("role", "img");
        update = (v) => {
          const bitmap = LathoraDisplay.bitmaps.get(v.bitmapId);
          if (!bitmap) return;
          element.width = bitmap.width;
          element.height = bitmap.height;
          element.style.width = `${bitmap.width}px`;
          element.style.height = `${bitmap.height}px`;
          element.getContext("2d").putImageData(bitmap, 0, 0);
          element.setAttribute("aria-label", v.text || "picture");
        };
        break;
      }
      case ControlKind.ProgressBar: {
        element = document.createElement("progress");
        update = (v) => {
          element.max = Math.max(1, v.scrollMax - v.scrollMin);
          element.value = v.scrollPos - v.scrollMin;
          element.setAttribute("aria-label", precedingLabel(record, v) || "Progress");
        };
        break;
      }
      default:
        element = document.createElement("div");
    }
    element.classList.add("control");
    element.dataset.id = String(id);
    record.client.append(element);
    return { kind: view.kind, element, focusTarget: focusTarget || element, update, view };
  }

  function nextControl(record, handle) {
    let seen = false;
    for (const control of record.controls.values()) {
      if (seen) return control;
      if (control.view.handle === handle) seen = true;
    }
    return null;
  }

  function groupOf(record, handle) {
    let group = 0;
    for (const control of record.controls.values()) {
      if (control.view.flags & Flag.FirstOfGroup) group = control.view.handle;
      if (control.view.handle === handle) break;
    }
    return group;
  }

  // Arrow keys in a group of radio buttons move to the next one and choose it.
  function moveInGroup(record, handle, step) {
    const group = groupOf(record, handle);
    const members = [...record.controls.values()].filter(
        (c) => c.kind === ControlKind.RadioButton && groupOf(record, c.view.handle) === group);
    const at = members.findIndex((c) => c.view.handle === handle);
    const next = members[(at + step + members.length) % members.length];
    next.focusTarget.focus();
    post({ kind: EventKind.Click, window: next.view.dialog, a: next.view.id });
  }

  // Pictures

  function present(id, rgba, width, height) {
    const record = windows.get(id);
    if (!record) return;
    const canvas = record.canvas;
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    canvas.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    if (LathoraDisplay.presented === 0) LathoraDisplay.firstPresentAt = performance.now();
    LathoraDisplay.presented += 1;
  }

  // Boxes of the page's own: the message box and the save box.

  function openMessageBox(owner, text, caption) {
    const box = document.createElement("div");
    box.className = "window messagebox";
    box.setAttribute("role", "alertdialog");
    box.setAttribute("aria-modal", "true");
    box.setAttribute("aria-label", caption);
    const title = document.createElement("div");
    title.className = "caption";
    title.textContent = caption;
    const body = document.createElement("p");
    body.textContent = text;
    const ok = document.createElement("button");
    ok.type = "button";
    ok.textContent = "OK";
    ok.className = "default";
    box.append(title, body, ok);
    box.style.zIndex = String(++topmost);
    desk().append(box);
    messageBox = box;
    const close = () => {
      box.remove();
      messageBox = null;
      post({ kind: EventKind.Wake, window: 0 });
    };
    ok.addEventListener("click", close);
    box.addEventListener("keydown", (event) => {
      if (event.key === "Escape" || event.key === "Enter") {
        event.preventDefault();
        close();
      }
    });
    ok.focus();
  }

  function chooseDownload(titleText, filterLines, filterIndex, name) {
    return new Promise((resolve) => {
      const box = document.createElement("form");
      box.className = "window savebox";
      box.setAttribute("role", "dialog");
      box.setAttribute("aria-modal", "true");
      box.setAttribute("aria-label", titleText);
      const title = document.createElement("div");
      title.className = "caption";
      title.textContent = titleText;
      const nameLabel = document.createElement("label");
      nameLabel.textContent = "File name: ";
      const field = document.createElement("input");
      field.type = "text";
      field.name = "name";
      field.value = name;
      field.required = true;
      nameLabel.append(field);
      const typeLabel = document.createElement("label");
      typeLabel.textContent = "Save as type: ";
      const types = document.createElement("select");
      types.name = "type";
      const filters = filterLines.split("\n").filter(Boolean).map((l) => l.split("\t"));
      filters.forEach(([description], index) => {
        const option = document.createElement("option");
        option.value = String(index);
        option.textContent = description;
        types.append(option);
      });
      types.value = String(filterIndex);
      typeLabel.append(types);
      const save = document.createElement("button");
      save.type = "submit";
      save.textContent = "Save";
      save.className = "default";
      const cancel = document.createElement("button");
      cancel.type = "button";
      cancel.textContent = "Cancel";
      box.append(title, nameLabel, typeLabel, save, cancel);
      box.style.zIndex = String(++topmost);
      desk().append(box);
      const finish = (answer) => {
        box.remove();
        resolve(answer);
      };
      box.addEventListener("submit", (event) => {
        event.preventDefault();
        finish({ name: field.value, filterIndex: Number(types.value) });
      });
      cancel.addEventListener("click", () => finish(null));
      box.addEventListener("keydown", (event) => {
        if (event.key === "Escape") {
          event.preventDefault();
          finish(null);
        }
      });
      field.focus();
      field.select();
    });
  }

  function offerDownload(name, bytes) {
    const blob = new Blob([bytes], { type: "application/octet-stream" });
    downloads.push({ name, bytes: new Uint8Array(bytes) });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // Keys: the focused window's, as the program's windows take them.

  function windowOf(element) {
    const box = element && element.closest && element.closest(".window[data-window]");
    return box ? Number(box.dataset.window) : mainWindow;
  }

  document.addEventListener("keydown", (event) => {
    if (messageBox) return;
    let target = document.activeElement;
    let id = windowOf(target);
    const modal = modals.at(-1);
    if (modal && id !== modal) {
      id = modal;
      target = null;
    }
    const record = windows.get(id);
    if (!record) return;
    if (event.altKey && event.key.length === 1) {
      if (altMnemonic(record, event.key.toLowerCase())) event.preventDefault();
      return;
    }
    if (openPopup) return;
    if (event.ctrlKey && VirtualKey[event.key] >= 0xbb) {
      event.preventDefault();
      post({ kind: EventKind.ControlKey, window: id, a: VirtualKey[event.key] });
      return;
    }
    const isDialog = record.view.kind >= WindowKind.ModelessDialog;
    if (isDialog) {
      if (event.key === "Escape") {
        event.preventDefault();
        post({ kind: EventKind.Escape, window: id });
      } else if (event.key === "Enter" && !(target instanceof HTMLButtonElement) &&
                 !(target instanceof HTMLInputElement && target.type === "range")) {
        event.preventDefault();
        post({ kind: EventKind.Enter, window: id });
      }
      return;
    }
    if (event.key in VirtualKey && !event.ctrlKey && !event.metaKey) {
      event.preventDefault();
      post({ kind: EventKind.Key, window: id, a: VirtualKey[event.key] });
    }
  });

  // Alt with a letter opens the menu of that mnemonic, or in a dialog goes to the control.
  function altMnemonic(record, key) {
    const popups = record.popups || [];
    const index = popups.findIndex((p) => p.mnemonic === key);
    if (index >= 0) {
      openMenu(record.view.id, index);
      return true;
    }
    const controls = [...record.controls.values()];
    const hit = controls.findIndex((c) => c.element.dataset.mnemonic === key);
    if (hit < 0) return false;
    let control = controls[hit];
    if (control.kind === ControlKind.Label || control.kind === ControlKind.GroupBox) {
      control = controls.slice(hit + 1).find((c) => c.kind !== ControlKind.Label && c.kind !== ControlKind.GroupBox);
      if (control) control.focusTarget.focus();
    } else if (control.kind === ControlKind.PushButton || control.kind === ControlKind.DefaultPushButton ||
               control.kind === ControlKind.CheckBox || control.kind === ControlKind.RadioButton) {
      control.focusTarget.focus();
      post({ kind: EventKind.Click, window: control.view.dialog, a: control.view.id });
    }
    return true;
  }

  document.addEventListener("pointerdown", (event) => {
    if (openPopup && !event.target.closest(".menu, .menubar")) closeMenus();
  });

  // The address follows the state without a new history entry each time, and no more often
  // than browsers allow a page to change it.
  const kAddressInterval = 250;
  let pendingQuery = null;
  let addressTimer = 0;
  function showAddressQuery(query) {
    pendingQuery = query;
    if (addressTimer) return;
    const apply = () => {
      addressTimer = 0;
      if (pendingQuery === null) return;
      const url = new URL(location.href);
      url.search = pendingQuery;
      pendingQuery = null;
      history.replaceState(null, "", url);
      addressTimer = setTimeout(apply, kAddressInterval);
    };
    apply();
  }

  function showNotice(text) {
    const notice = document.getElementById("notice");
    notice.textContent = text;
    notice.hidden = !text;
  }

  function showSummary(text) {
    document.getElementById("summary").textContent = text;
  }

  return {
    // Called by the program (platform/web/PageCalls.cpp, platform/web/Page.cpp).
    showAddressQuery, showNotice, showSummary,
    showWindow, removeWindow, setVisible, activate, setModal, showMenu, showControl, present,
    openMessageBox, messageBoxOpen: () => messageBox !== null, chooseDownload, offerDownload,
    nextEvent: () => queue.shift(),
    waitForEvent: (milliseconds) => new Promise((resolve) => {
      if (queue.length) {
        resolve();
        return;
      }
      const timer = setTimeout(() => { wake = null; resolve(); }, milliseconds);
      wake = () => { clearTimeout(timer); resolve(); };
    }),
    screen: () => ({ width: desk().clientWidth, height: Math.max(desk().clientHeight, 600) }),
    reset: () => {
      for (const id of [...windows.keys()]) removeWindow(id);
    },
    bitmaps: new Map(),
    // Read by the page and its tests.
    presented: 0,
    firstPresentAt: 0,  // milliseconds since the page's navigation started
    downloads,
    mainWindow: () => mainWindow,
    windowOfTemplate: (templateId) => {
      for (const record of windows.values()) {
        if (record.view.templateId === templateId && !record.box.hidden) return record.box;
      }
      return null;
    },
  };
})();

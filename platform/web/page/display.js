// The page's half of the display (platform/web). The program's core describes every window,
// menu and control; this builds them as the parts of a web page, shows the pictures it presents,
// and queues what the person does until the program takes it (nextEvent). Nothing here keeps
// state of the program's own: each element is rebuilt or brought up to date from a description.
//
// The page lays the windows out itself rather than where the program places them on a screen:
// the main window's picture fills the stage, its menus are the page's bar, the modeless windows
// are panels beside the stage (below it on a narrow screen) and the modal ones sheets over the
// page. A dialog's controls flow in the rows the template places them in, so that they wrap on a
// narrow screen; a grid of read-only fields becomes a table.
"use strict";

globalThis.LathoraDisplay = (() => {
  // The numbers of platform/web/PageEvents.cpp's EventKind.
  const EventKind = {
    Wake: 0, Press: 1, Move: 2, Release: 3, MenuCommand: 4, Click: 5, Arrow: 6, ScrollHorizontal: 7,
    ReplaceText: 8, CloseBox: 9, Escape: 10, Enter: 11, Key: 12, ControlKey: 13, Activate: 14,
    Resize: 15,
  };
  // platform/Readback.h's WindowKind and platform/Resources.h's ControlKind, in their order.
  const WindowKind = { TopLevel: 0, Popup: 1, ModelessDialog: 2, ModalDialog: 3 };
  const ControlKind = {
    GroupBox: 0, Label: 1, CentredLabel: 2, RadioButton: 3, CheckBox: 4, PushButton: 5,
    DefaultPushButton: 6, Edit: 7, VerticalArrows: 8, HorizontalScrollBar: 9, Picture: 10,
    ProgressBar: 11,
  };
  const Flag = {
    FirstOfGroup: 1, DigitsOnly: 2, ReadOnly: 4, RightAligned: 8, Border: 16, Sunken: 32,
    Refusal: 64,
  };
  const VirtualKey = {
    ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28, PageUp: 0x21,
    PageDown: 0x22, " ": 0x20, ",": 0xbc, "<": 0xbc, ".": 0xbe, ">": 0xbe,
  };
  const SB_THUMBPOSITION = 4;
  // An arrow held down repeats after this long, this often (milliseconds).
  const kRepeatDelay = 400;
  const kRepeatInterval = 80;
  // The renderer's sides, in pixels (cli's kMinPictureSide and kMaxPictureSide).
  const kMinSide = 48;
  const kMaxSide = 4000;
  // Where the browser keeps which panels a person folded, between visits.
  const kFoldedKey = "lathora.foldedPanels";

  const queue = [];
  let wake = null;
  const windows = new Map();
  let mainWindow = 0;
  let messageBox = null;
  let pinned = null;  // { width, height } while the address pins the picture's size
  const downloads = [];

  const byId = (id) => document.getElementById(id);

  function post(event) {
    queue.push(event);
    if (wake) {
      const resume = wake;
      wake = null;
      resume();
    }
  }

  const plainText = (caption) => caption.replace(/&(.)/g, "$1");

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
    return { element: span, mnemonic, plain: plainText(text) };
  }

  // Windows

  function folded() {
    try {
      return JSON.parse(localStorage.getItem(kFoldedKey) || "{}") || {};
    } catch {
      return {};
    }
  }

  function keepFolded(name, isFolded) {
    const all = folded();
    if (isFolded) all[name] = true;
    else delete all[name];
    try {
      localStorage.setItem(kFoldedKey, JSON.stringify(all));
    } catch {
      // A browser that keeps nothing for the page still folds the panel for this visit.
    }
  }

  function showWindow(view) {
    let record = windows.get(view.id);
    if (!record) {
      record = makeWindow(view);
      windows.set(view.id, record);
    }
    record.view = view;
    const name = view.caption || record.fallbackName || "";
    if (record.role !== "main") {
      record.box.hidden = !view.visible;
      record.title.textContent = view.caption;
      record.head.hidden = !view.hasCaption && record.role === "sheet";
      record.close.hidden = !view.hasCloseBox;
      record.close.setAttribute("aria-label", `Close ${name}`.trim());
      if (name) record.box.setAttribute("aria-label", name);
    }
    record.box.inert = !view.enabled;
    if (record.role === "main") {
      byId("bar").inert = !view.enabled;
      sizePicture();
    }
    showLayers();
  }

  function makeWindow(view) {
    const isMain = !mainWindow && view.kind === WindowKind.TopLevel && view.hasMenu;
    const role = isMain ? "main" : view.kind === WindowKind.ModalDialog ? "sheet" : "panel";
    const client = document.createElement("div");
    client.className = "client";
    const canvas = document.createElement("canvas");
    canvas.className = "image";
    const record = { view, role, client, canvas, controls: new Map(), popups: [] };
    if (isMain) {
      mainWindow = view.id;
      const stage = byId("stage");
      stage.dataset.window = String(view.id);
      canvas.id = "picture";
      canvas.tabIndex = 0;
      canvas.setAttribute("role", "img");
      canvas.setAttribute("aria-label",
                          "The solid of revolution; drag or use the arrow keys to turn it");
      takeMouse(view.id, canvas);
      stage.append(canvas);
      record.box = stage;
      record.menuBar = byId("menubar");
      followStage();
    } else {
      const box = document.createElement("section");
      box.className = `window ${role}`;
      box.dataset.window = String(view.id);
      const isDialog = view.kind >= WindowKind.ModelessDialog;
      box.setAttribute("role", isDialog ? "dialog" : "region");
      if (role === "sheet") box.setAttribute("aria-modal", "true");
      const head = document.createElement("h2");
      head.className = "head";
      const title = document.createElement("span");
      title.className = "title";
      const close = document.createElement("button");
      close.className = "close";
      close.type = "button";
      close.textContent = "\u00d7";
      close.addEventListener("click", () => post({ kind: EventKind.CloseBox, window: view.id }));
      if (role === "panel") {
        // The caption folds the panel away and back; the browser keeps the choice.
        const fold = document.createElement("button");
        fold.type = "button";
        fold.className = "fold";
        fold.append(title);
        const key = view.caption || `window ${view.templateId}`;
        const setFolded = (isFolded) => {
          fold.setAttribute("aria-expanded", isFolded ? "false" : "true");
          client.hidden = isFolded;
        };
        setFolded(folded()[key] === true);
        fold.addEventListener("click", () => {
          const isFolded = fold.getAttribute("aria-expanded") === "true";
          setFolded(isFolded);
          keepFolded(key, isFolded);
        });
        head.append(fold, close);
      } else {
        head.append(title, close);
      }
      if (isDialog) {
        // A dialog's picture is only its background behind the controls.
        canvas.hidden = true;
      } else {
        canvas.setAttribute("role", "img");
        canvas.setAttribute("aria-label", view.caption);
      }
      client.append(canvas);
      box.addEventListener("pointerdown", () => post({ kind: EventKind.Activate, window: view.id }),
                           true);
      box.append(head, client);
      (role === "sheet" ? byId("sheets") : byId("panels")).append(box);
      Object.assign(record, { box, head, title, close });
    }
    return record;
  }

  // Shows the sheets' backdrop while a sheet is open, and the panels' column while a panel is.
  function showLayers() {
    const sheets = byId("sheets");
    sheets.hidden = ![...sheets.children].some((sheet) => !sheet.hidden);
    const panels = [...byId("panels").children].some((panel) => !panel.hidden);
    document.body.classList.toggle("with-panels", panels);
  }

  // The stage's size in device pixels, within the renderer's sides.
  function pictureAreaSize() {
    const stage = byId("stage");
    const ratio = window.devicePixelRatio || 1;
    const side = (css) => Math.min(kMaxSide, Math.max(kMinSide, Math.round(css * ratio)));
    return { width: side(stage.clientWidth), height: side(stage.clientHeight) };
  }

  // The picture follows the stage's size, in device pixels, unless the address pinned it: each
  // new size of the stage (a resize, a rotation, full screen, a panel opened) asks the program
  // for a picture of that size.
  let lastAsked = null;
  function followStage() {
    const ask = () => {
      sizePicture();
      const record = windows.get(mainWindow);
      if (!record || pinned) return;
      const size = pictureAreaSize();
      if (lastAsked && lastAsked.width === size.width && lastAsked.height === size.height) return;
      lastAsked = size;
      if (record.view.clientWidth === size.width && record.view.clientHeight === size.height) return;
      post({ kind: EventKind.Resize, window: mainWindow, a: size.width, b: size.height });
    };
    new ResizeObserver(ask).observe(byId("stage"));
    window.addEventListener("resize", ask);
  }

  // The canvas is shown at one CSS pixel per device pixel of the picture, or smaller where the
  // stage cannot hold it (a pinned size larger than the screen).
  function sizePicture() {
    const record = windows.get(mainWindow);
    if (!record) return;
    const canvas = record.canvas;
    const stage = byId("stage");
    const ratio = window.devicePixelRatio || 1;
    const width = canvas.width / ratio;
    const height = canvas.height / ratio;
    const scale = Math.min(1, stage.clientWidth / width || 1, stage.clientHeight / height || 1);
    canvas.style.width = `${width * scale}px`;
    canvas.style.height = `${height * scale}px`;
  }

  // The picture takes the mouse, a finger and a pen, and holds the pointer from press to
  // release wherever it goes (the pointer's capture stands for the window's). The stage does not
  // scroll the page under a finger (touch-action in page.css).
  function takeMouse(id, canvas) {
    const at = (event) => {
      const rect = canvas.getBoundingClientRect();
      return {
        a: Math.floor((event.clientX - rect.left) * canvas.width / rect.width),
        b: Math.floor((event.clientY - rect.top) * canvas.height / rect.height),
      };
    };
    let holding = null;
    canvas.addEventListener("pointerdown", (event) => {
      if (event.button !== 0 || holding !== null) return;
      holding = event.pointerId;
      canvas.focus({ preventScroll: true });
      canvas.setPointerCapture(event.pointerId);
      post({ kind: EventKind.Press, window: id, ...at(event) });
      event.preventDefault();
    });
    canvas.addEventListener("pointermove", (event) => {
      if (holding !== null && event.pointerId !== holding) return;
      post({ kind: EventKind.Move, window: id, ...at(event) });
    });
    const release = (event) => {
      if (event.pointerId !== holding) return;
      holding = null;
      post({ kind: EventKind.Release, window: id, ...at(event) });
    };
    canvas.addEventListener("pointerup", release);
    canvas.addEventListener("pointercancel", release);
  }

  function removeWindow(id) {
    const record = windows.get(id);
    if (!record) return;
    closeMenus();
    if (id === mainWindow) {
      record.canvas.remove();
      record.menuBar.replaceChildren();
      mainWindow = 0;
    } else {
      record.box.remove();
    }
    windows.delete(id);
    const at = modals.indexOf(id);
    if (at >= 0) modals.splice(at, 1);
    showLayers();
  }

  function setVisible(id, visible) {
    const record = windows.get(id);
    if (record && id !== mainWindow) {
      record.box.hidden = !visible;
      showLayers();
    }
  }

  function activate(id) {
    const record = windows.get(id);
    if (!record) return;
    // A menu open meanwhile keeps the keyboard: the person is choosing in it.
    if (!record.box.contains(document.activeElement) && !openPopup) {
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
      layOutNow(record);
      const first = record.box.querySelector(".client [data-focus='1']") ||
                    record.box.querySelector(".client button.default") ||
                    record.box.querySelector(".client input, .client button");
      if (first) first.focus({ preventScroll: true });
    }
  }

  // Full screen shows the stage alone at the screen's size; Escape, or the browser's own way
  // out, leaves it.
  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else {
      byId("stage").requestFullscreen().catch(() => {});
    }
  }

  // Menus

  let openPopup = null;

  function showMenu(id, lines) {
    const record = windows.get(id);
    if (!record || !record.menuBar) return;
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
        button.setAttribute("aria-expanded", "false");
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
    // A separator stands only between two items: one that would open or close the list, or
    // follow another, is left out (the page has no Quit after the last).
    let separator = false;
    for (const item of popup.items) {
      if (!item.caption || item.command === 0) {
        separator = entries.length > 0;
        continue;
      }
      if (separator) {
        const rule = document.createElement("hr");
        rule.setAttribute("role", "separator");
        list.append(rule);
        separator = false;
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
    // Under its title, moved left where it would pass the viewport's right edge.
    const bar = byId("bar");
    bar.append(list);
    const title = popup.button.getBoundingClientRect();
    const room = document.documentElement.clientWidth - list.offsetWidth;
    list.style.left = `${Math.max(0, Math.min(title.left, room))}px`;
    list.style.top = `${title.bottom - bar.getBoundingClientRect().top}px`;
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
      layOutSoon(record);
    }
    control.view = view;
    // The page lays the controls out in rows (layOut); only a width the template gives a
    // field is kept, in the text's own units, so that it follows the page's text size.
    if (view.kind === ControlKind.Edit || view.kind === ControlKind.HorizontalScrollBar) {
      control.element.style.width = `${((view.right - view.left) / view.textSize).toFixed(2)}em`;
    }
    control.update(view);
  }

  // A control whose words the program also gives as MathML (platform/Win32.h's
  // SetDlgItemMathML) shows them typeset, as the browser draws MathML: the formula stands for the
  // last words of the control's text, its alttext, and the words before it stay text ("Circular
  // sections of " and the integral). The formula keeps its words as its accessible name. The
  // markup is the program's own, its texts escaped, and only a <math> element of it is taken.
  // Answers whether it showed a formula.
  function showMath(container, v) {
    if (!v.mathml) return false;
    if (container.dataset.mathml === v.mathml && container.dataset.text === v.text) return true;
    const parsed = document.createElement("template");
    parsed.innerHTML = v.mathml;
    const math = parsed.content.firstElementChild;
    if (!math || math.localName !== "math") return false;
    const words = math.getAttribute("alttext") || "";
    const text = plainText(v.text);
    math.setAttribute("aria-label", words);
    container.replaceChildren(
        ...(text.endsWith(words) && text.length > words.length
              ? [document.createTextNode(text.slice(0, text.length - words.length))] : []),
        math);
    container.classList.add("math");
    container.dataset.mathml = v.mathml;
    container.dataset.text = v.text;
    return true;
  }

  function leaveMath(container) {
    container.classList.remove("math");
    delete container.dataset.mathml;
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
    // The record being made, for an update that reads what the layout gave it (a cell's name).
    const control = () => record.controls.get(view.handle) || {};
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
          if (!showMath(legend, v)) {
            leaveMath(legend);
            legend.replaceChildren(mnemonicText(v.text).element);
          }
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
        if (view.flags & Flag.Refusal) element.setAttribute("role", "alert");
        update = (v) => {
          if (showMath(element, v)) return;
          leaveMath(element);
          const label = mnemonicText(v.text);
          const fieldName = element.querySelector(":scope > .field-name");
          element.replaceChildren(...(fieldName && v.text ? [fieldName] : []), label.element);
          element.dataset.mnemonic = label.mnemonic;
          if ((v.flags & Flag.Refusal) && v.text !== (element.dataset.said || "")) {
            element.dataset.said = v.text;
            announceRefusal(record, element, v.text !== "");
          }
          // A label names the field after it, and its mnemonic reaches that field; a button or
          // a choice has a name of its own.
          const next = nextControl(record, v.handle);
          const field = next && (next.kind === ControlKind.Edit || next.kind === ControlKind.HorizontalScrollBar);
          if (field && next.focusTarget.id) element.htmlFor = next.focusTarget.id;
          else element.removeAttribute("for");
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
          element.setAttribute("aria-label", control().name || precedingLabel(record, v));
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

  // Layout: the template's places become rows of the page. Controls whose boxes share most of
  // their height form a row, read left to right; a group box holds the controls inside it; two
  // labels one under the other, as wide, are one paragraph; a grid of read-only fields (three or
  // more to a row, two or more rows) is a table whose headers are the titles above its columns
  // and the names left of its rows. Each row wraps where the panel or the sheet is narrow.

  function layOutSoon(record) {
    if (record.layoutPending) return;
    record.layoutPending = true;
    queueMicrotask(() => layOutNow(record));
  }

  function layOutNow(record) {
    if (!record.layoutPending) return;
    record.layoutPending = false;
    const controls = [...record.controls.values()];
    const table = gridTable(controls);
    const nodes = [];
    for (const control of controls) {
      if (table && table.members.has(control)) continue;
      nodes.push({ control, rect: rectOf(control.view), element: control.element, children: [] });
    }
    if (table) nodes.push({ rect: table.rect, element: table.element, children: [] });
    const flowing = paragraphs(nodes);
    const groups = flowing.filter((n) => n.control && n.control.kind === ControlKind.GroupBox);
    const top = [];
    for (const node of flowing) {
      let parent = null;
      for (const group of groups) {
        if (group !== node && inside(node.rect, group.rect) &&
            (!parent || area(group.rect) < area(parent.rect))) {
          parent = group;
        }
      }
      (parent ? parent.children : top).push(node);
    }
    for (const group of groups) fill(group.element, group.children);
    fill(record.client, top);
  }

  const rectOf = (v) => ({ left: v.left, top: v.top, right: v.right, bottom: v.bottom });
  const area = (r) => (r.right - r.left) * (r.bottom - r.top);
  const inside = (r, outer) => outer.left <= r.left && r.right <= outer.right &&
                               outer.top <= r.top && r.bottom <= outer.bottom;
  const isText = (c) => c.kind === ControlKind.Label || c.kind === ControlKind.CentredLabel;

  // Labels that continue one another down the page, as wide and as far left, become one.
  function paragraphs(nodes) {
    const labels = nodes.filter((n) => n.control && n.control.kind === ControlKind.Label &&
                                       !(n.control.view.flags & Flag.Refusal))
                        .sort((a, b) => a.rect.top - b.rect.top);
    const joined = new Set();
    const out = nodes.filter((n) => !labels.includes(n));
    for (let i = 0; i < labels.length; ++i) {
      if (joined.has(labels[i])) continue;
      const run = [labels[i]];
      for (let j = i + 1; j < labels.length; ++j) {
        const last = run.at(-1).rect;
        const next = labels[j].rect;
        const height = last.bottom - last.top;
        if (next.left === last.left && next.right === last.right &&
            Math.abs(next.top - last.bottom) <= height / 2) {
          run.push(labels[j]);
          joined.add(labels[j]);
        }
      }
      if (run.length === 1) {
        out.push(run[0]);
        continue;
      }
      const paragraph = document.createElement("div");
      paragraph.className = "paragraph";
      paragraph.append(...run.map((n) => n.element));
      out.push({ rect: { ...run[0].rect, bottom: run.at(-1).rect.bottom }, element: paragraph,
                 children: [] });
    }
    return out;
  }

  function rowsOf(nodes) {
    const sorted = [...nodes].sort((a, b) => a.rect.top - b.rect.top || a.rect.left - b.rect.left);
    const rows = [];
    for (const node of sorted) {
      const row = rows.at(-1);
      if (row) {
        const first = row[0].rect;
        const overlap = Math.min(first.bottom, node.rect.bottom) - Math.max(first.top, node.rect.top);
        const shorter = Math.min(first.bottom - first.top, node.rect.bottom - node.rect.top);
        if (overlap >= shorter / 2) {
          row.push(node);
          continue;
        }
      }
      rows.push([node]);
    }
    for (const row of rows) row.sort((a, b) => a.rect.left - b.rect.left || a.rect.top - b.rect.top);
    return rows;
  }

  function fill(container, nodes) {
    const legend = container.querySelector(":scope > legend");
    const rows = rowsOf(nodes).map((row) => {
      const div = document.createElement("div");
      div.className = "row";
      div.append(...row.map((node) => node.element));
      return div;
    });
    container.replaceChildren(...(legend ? [legend] : []), ...rows,
                              ...[...container.children].filter((c) => c.matches("canvas.image")));
  }

  function gridTable(controls) {
    const isCell = (c) => c.kind === ControlKind.Edit && (c.view.flags & Flag.ReadOnly) &&
                          (c.view.flags & Flag.Border);
    const byTop = new Map();
    for (const c of controls.filter(isCell)) {
      if (!byTop.has(c.view.top)) byTop.set(c.view.top, []);
      byTop.get(c.view.top).push(c);
    }
    const rowTops = [...byTop.keys()].filter((t) => byTop.get(t).length >= 3).sort((a, b) => a - b);
    if (rowTops.length < 2) return null;
    const cells = rowTops.flatMap((t) => byTop.get(t));
    const columns = [...new Set(cells.map((c) => c.view.left))].sort((a, b) => a - b);
    const members = new Set(cells);
    const gridTop = rowTops[0];
    const titles = columns.map((left) => controls.find(
        (c) => isText(c) && c.view.left === left && c.view.bottom <= gridTop + 1 &&
               gridTop - c.view.bottom < 2 * (c.view.bottom - c.view.top)));
    const rowNames = rowTops.map((t) => {
      const cell = byTop.get(t)[0].view;
      const middle = (cell.top + cell.bottom) / 2;
      return controls.find((c) => !isCell(c) && c.kind !== ControlKind.GroupBox &&
                                  c.view.right <= columns[0] + 2 && c.view.top <= middle &&
                                  middle <= c.view.bottom);
    });
    const groups = controls.filter((c) => c.kind === ControlKind.GroupBox &&
                                          cells.some((cell) => inside(rectOf(cell.view), rectOf(c.view))));
    for (const c of [...titles, ...rowNames, ...groups]) if (c) members.add(c);

    const table = document.createElement("table");
    table.className = "grid";
    const head = table.createTHead().insertRow();
    head.append(document.createElement("td"));
    titles.forEach((title) => {
      const th = document.createElement("th");
      th.scope = "col";
      if (title) th.append(title.element);
      head.append(th);
    });
    const titleText = (i) => (titles[i] ? plainText(titles[i].view.text) : "");
    let body = null;
    let bodyGroup;
    rowTops.forEach((top, r) => {
      const cell = byTop.get(top)[0].view;
      const group = groups.find((g) => inside(rectOf(cell), rectOf(g.view))) || null;
      if (!body || group !== bodyGroup) {
        body = table.createTBody();
        bodyGroup = group;
        if (group) {
          const th = document.createElement("th");
          th.scope = "rowgroup";
          th.colSpan = columns.length + 1;
          group.element = th;
          group.update = (v) => {
            if (showMath(th, v)) return;
            leaveMath(th);
            th.textContent = plainText(v.text);
          };
          group.update(group.view);
          body.insertRow().append(th);
        }
      }
      const row = body.insertRow();
      const name = document.createElement("th");
      name.scope = "row";
      if (rowNames[r]) name.append(rowNames[r].element);
      row.append(name);
      const rowText = rowNames[r] ? plainText(rowNames[r].view.text) : "";
      columns.forEach((left, i) => {
        const td = row.insertCell();
        const c = byTop.get(top).find((x) => x.view.left === left);
        if (!c) return;
        c.name = `${rowText}, ${titleText(i)}`;
        c.element.setAttribute("aria-label", c.name);
        td.append(c.element);
      });
    });
    const scroller = document.createElement("div");
    scroller.className = "table-scroll";
    scroller.tabIndex = 0;
    scroller.setAttribute("role", "group");
    scroller.setAttribute("aria-label", "Table");
    scroller.append(table);
    const tops = [...members].map((c) => c.view.top);
    const bottoms = [...members].map((c) => c.view.bottom);
    return {
      element: scroller, members,
      rect: { left: 0, top: Math.min(...tops), right: 1e6, bottom: Math.max(...bottoms) },
    };
  }

  // A refusal is said as an alert, with the name of the field that holds the focus (where the
  // program put the caret), which is marked as invalid until the refusal is gone.
  function announceRefusal(record, element, refused) {
    queueMicrotask(() => {
      const field = [...record.controls.values()].find(
          (c) => c.view.focused && c.kind === ControlKind.Edit);
      for (const c of record.controls.values()) {
        if (c.kind === ControlKind.Edit) c.element.removeAttribute("aria-invalid");
      }
      let prefix = element.querySelector(".field-name");
      if (!prefix) {
        prefix = document.createElement("span");
        prefix.className = "field-name";
        element.prepend(prefix);
      }
      if (!field || !refused) {
        prefix.textContent = "";
        return;
      }
      const name = field.element.getAttribute("aria-label") || "";
      prefix.textContent = name ? `${name}: ` : "";
      field.element.setAttribute("aria-invalid", "true");
      if (!element.id) element.id = `refusal-${record.view.id}-${field.view.id}`;
      field.element.setAttribute("aria-describedby", element.id);
      field.element.focus({ preventScroll: false });
    });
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
      if (id === mainWindow) sizePicture();
    }
    // A view of the program's memory, not a copy: putImageData copies it before it returns.
    const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
    canvas.getContext("2d").putImageData(new ImageData(pixels, width, height), 0, 0);
    if (LathoraDisplay.presented === 0) LathoraDisplay.firstPresentAt = performance.now();
    LathoraDisplay.presented += 1;
  }

  // Sheets of the page's own: the message box and the save box.

  function sheet(kind, role, caption) {
    const box = document.createElement(kind === "savebox" ? "form" : "section");
    box.className = `window sheet ${kind}`;
    box.setAttribute("role", role);
    box.setAttribute("aria-modal", "true");
    box.setAttribute("aria-label", caption);
    const head = document.createElement("h2");
    head.className = "head";
    head.textContent = caption;
    box.append(head);
    byId("sheets").append(box);
    showLayers();
    return box;
  }

  function openMessageBox(owner, text, caption) {
    const box = sheet("messagebox", "alertdialog", caption);
    const body = document.createElement("p");
    body.textContent = text;
    const ok = document.createElement("button");
    ok.type = "button";
    ok.textContent = "OK";
    ok.className = "default";
    box.append(body, ok);
    messageBox = box;
    const close = () => {
      box.remove();
      messageBox = null;
      showLayers();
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
      const box = sheet("savebox", "dialog", titleText);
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
      const buttons = document.createElement("div");
      buttons.className = "row";
      const save = document.createElement("button");
      save.type = "submit";
      save.textContent = "Save";
      save.className = "default";
      const cancel = document.createElement("button");
      cancel.type = "button";
      cancel.textContent = "Cancel";
      buttons.append(save, cancel);
      box.append(nameLabel, typeLabel, buttons);
      const finish = (answer) => {
        box.remove();
        showLayers();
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

  // Keys: the focused window's, as the program's windows take them. Ctrl with plus and minus is
  // left to the browser, whose zoom makes the whole page larger.

  function windowOf(element) {
    const box = element && element.closest && element.closest("[data-window]");
    return box ? Number(box.dataset.window) : mainWindow;
  }

  document.addEventListener("keydown", (event) => {
    if (messageBox || document.querySelector(".savebox")) return;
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
    if (event.ctrlKey || event.metaKey || event.altKey) return;
    const inField = target instanceof HTMLInputElement || target instanceof HTMLSelectElement;
    if (id === mainWindow && !inField && (event.key === "f" || event.key === "F")) {
      event.preventDefault();
      toggleFullScreen();
    } else if (event.key === "Escape" && document.fullscreenElement) {
      event.preventDefault();
      document.exitFullscreen().catch(() => {});
    } else if (event.key in VirtualKey && !inField) {
      event.preventDefault();
      post({ kind: EventKind.Key, window: id, a: VirtualKey[event.key] });
    }
  });

  // Alt with a letter goes to the control of that mnemonic in a panel or a sheet, or else opens
  // the menu of that mnemonic while no sheet is open.
  function altMnemonic(record, key) {
    const controls = [...record.controls.values()];
    const hit = controls.findIndex((c) => c.element.dataset.mnemonic === key);
    if (record.view.id !== mainWindow && hit >= 0) {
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
    const main = windows.get(mainWindow);
    const index = main && !modals.length ? main.popups.findIndex((p) => p.mnemonic === key) : -1;
    if (index < 0) return false;
    openMenu(mainWindow, index);
    return true;
  }

  document.addEventListener("pointerdown", (event) => {
    if (openPopup && !event.target.closest(".menu, #menubar")) closeMenus();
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
    const notice = byId("notice");
    notice.textContent = text;
    notice.hidden = !text;
  }

  function showSummary(text) {
    byId("summary").textContent = text;
  }

  function pinPicture(width, height) {
    pinned = { width, height };
    sizePicture();
  }

  document.addEventListener("DOMContentLoaded", () => {
    byId("fullscreen").addEventListener("click", toggleFullScreen);
  });

  return {
    // Called by the program (platform/web/PageCalls.cpp, platform/web/Page.cpp).
    showAddressQuery, showNotice, showSummary, pictureAreaSize, pinPicture,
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
    // The screen the program fits its windows to: the viewport, in device pixels.
    screen: () => {
      const ratio = window.devicePixelRatio || 1;
      return { width: Math.round(innerWidth * ratio), height: Math.round(innerHeight * ratio) };
    },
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

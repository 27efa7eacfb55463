// The page on every screen, from a phone to a projector: nothing outside the viewport, the
// picture drawn at the device's pixels and equal to lathora-snapshot at that size, text and touch
// targets large enough, a finger turning the solid, full screen, every window by touch, mouse and
// keyboard, the Measures table's headers, refusals announced, and what the browser keeps.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { digestOf, launch, open, pictureDigest, pictureSize, query, screens, serve, settle, snapshot } from "./harness.mjs";

let served;
let browser;

before(async () => {
  served = await serve();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  served?.server.close();
});

const screenNamed = (name) => screens.find((s) => s.name === name);

// The snapshot's flags for the page's address, at the size the picture is drawn at.
async function snapshotFlags(page) {
  const args = [];
  for (const [name, value] of new URLSearchParams(await query(page))) {
    args.push(`--${name}`);
    if (name === "rot" || name === "size") args.push(...value.split(","));
    else if (value !== "") args.push(value);
  }
  if (!args.includes("--size")) {
    const size = await pictureSize(page);
    args.push("--size", String(size.width), String(size.height));
  }
  return args;
}

async function expectSnapshot(page, why) {
  await settle(page);
  const flags = await snapshotFlags(page);
  assert.equal(await pictureDigest(page), digestOf(snapshot(flags)),
               `${why}: the picture differs from lathora-snapshot ${flags.join(" ")}`);
}

async function openFromMenu(page, menu, item) {
  await page.locator("#picture").focus();
  await page.keyboard.press(`Alt+${menu}`);
  await page.keyboard.press(item);
}

// What stands outside the viewport's width (where it is not scrolled out of sight inside a box
// of its own), text smaller than 14 CSS pixels, and, for a coarse pointer, controls smaller than
// 24 x 24 CSS pixels.
function layoutFaults(page) {
  return page.evaluate(() => {
    const width = document.documentElement.clientWidth;
    const coarse = matchMedia("(pointer: coarse)").matches;
    const faults = [];
    const name = (e) => `${e.tagName.toLowerCase()}${e.id ? `#${e.id}` : ""}.${e.className} "${(e.textContent || "").trim().slice(0, 30)}"`;
    for (const e of document.querySelectorAll("body *")) {
      if (e.closest("[hidden]") || e.tagName === "SCRIPT") continue;
      const box = e.getBoundingClientRect();
      if (box.width === 0 && box.height === 0) continue;
      let left = box.left;
      let right = box.right;
      for (let a = e.parentElement; a && a !== document.body; a = a.parentElement) {
        if (getComputedStyle(a).overflowX !== "visible") {
          const clip = a.getBoundingClientRect();
          left = Math.max(left, clip.left);
          right = Math.min(right, clip.right);
        }
      }
      if (right <= left) continue;
      if (left < -0.5 || right > width + 0.5) faults.push(`outside: ${name(e)} ${left}..${right}`);
      const hasText = [...e.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim());
      if (hasText && parseFloat(getComputedStyle(e).fontSize) < 14) {
        faults.push(`text of ${getComputedStyle(e).fontSize}: ${name(e)}`);
      }
      const target = e.matches("button, select, input:not([type=radio]):not([type=checkbox]), label.choice");
      if (coarse && target && (box.width < 24 || box.height < 24)) {
        faults.push(`small target ${box.width} x ${box.height}: ${name(e)}`);
      }
    }
    if (document.documentElement.scrollWidth > width) faults.push(`scrolls sideways: ${document.documentElement.scrollWidth}`);
    return faults;
  });
}

test("on every screen nothing stands outside it and the picture is the snapshot at the device's pixels", async () => {
  const states = [
    "?profile=2&approximation=1&cylinders=12&sectors=16",
    "?function=1%20%2B%20sqrt(x)&inner=1&from=0&to=4&cylinders=12&sectors=24&rot=20,300,10",
    "?profile=1&draw-mode=1&cylinders=5&rot=10,200,30",
    "?function=x(3%20-%20x)&from=0.5&to=3&axis=y&approximation=1&cylinders=8&sectors=36",
    "?profile=3&draw-mode=2&cylinders=20",
  ];
  for (const [i, screen] of screens.entries()) {
    const page = await open(browser, served.address, states[i], screen);
    for (const [opened, key] of ["p", "m", "s"].entries()) {
      await openFromMenu(page, "o", key);
      await page.waitForFunction((n) => document.querySelectorAll("#panels > .window:not([hidden])").length === n, opened + 1);
    }
    await settle(page);
    const size = await pictureSize(page);
    assert.equal(size.ratio, screen.deviceScaleFactor, screen.name);
    assert.equal(size.width, Math.round(size.shownWidth * size.ratio), `${screen.name}: the width drawn is the width shown`);
    assert.equal(size.height, Math.round(size.shownHeight * size.ratio), `${screen.name}: the height drawn is the height shown`);
    await expectSnapshot(page, screen.name);
    assert.deepEqual(await layoutFaults(page), [], screen.name);

    // A sheet stands within the viewport, both ways.
    await openFromMenu(page, "o", "r");
    const sheet = page.locator(".sheet[aria-modal=true]");
    await sheet.waitFor();
    const box = await sheet.boundingBox();
    const viewport = screen.viewport;
    assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width &&
              box.y + box.height <= viewport.height, `${screen.name}: the Region sheet at ${JSON.stringify(box)}`);
    assert.deepEqual(await layoutFaults(page), [], `${screen.name} with the Region sheet`);
    await page.keyboard.press("Escape");
    await sheet.waitFor({ state: "detached" });
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
});

test("the picture follows a rotation of the phone and a resize of the window", async () => {
  const page = await open(browser, served.address, "?profile=1&cylinders=8", screenNamed("phone"));
  for (const viewport of [{ width: 844, height: 390 }, { width: 390, height: 844 }, { width: 1200, height: 800 }]) {
    await page.setViewportSize(viewport);
    await page.waitForFunction(() => {
      const canvas = document.getElementById("picture");
      const shown = canvas.getBoundingClientRect();
      const stage = document.getElementById("stage");
      return canvas.width === Math.round(stage.clientWidth * devicePixelRatio) &&
             canvas.height === Math.round(stage.clientHeight * devicePixelRatio) &&
             Math.round(shown.width * devicePixelRatio) === canvas.width;
    });
    await expectSnapshot(page, `at ${viewport.width} x ${viewport.height}`);
    assert.deepEqual(await layoutFaults(page), [], `at ${viewport.width} x ${viewport.height}`);
  }
  await page.context().close();
});

test("a finger dragged over the picture turns the solid and does not scroll the page", async () => {
  const page = await open(browser, served.address, "?cylinders=12", screenNamed("phone"));
  const before = await query(page);
  const box = await page.locator("#picture").boundingBox();
  const touch = await page.context().newCDPSession(page);
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;
  await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
  for (let step = 1; step <= 10; ++step) {
    await touch.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x: x + 8 * step, y: y + 12 * step }] });
  }
  await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await page.waitForFunction((was) => location.search !== was, before);
  assert.equal(await page.evaluate(() => scrollY), 0, "the page stays where it was");
  await expectSnapshot(page, "after the drag");
  await page.context().close();
});

test("full screen draws the picture alone at the screen's size, and Escape leaves it", async () => {
  for (const screen of [screenNamed("laptop"), screenNamed("tablet")]) {
    const page = await open(browser, served.address, "?profile=2", screen);
    const before = await pictureSize(page);
    await page.locator("#picture").focus();
    await page.keyboard.press("f");
    await page.waitForFunction(() => document.fullscreenElement?.id === "stage");
    const whole = await page.evaluate(() => ({ width: screen.width * devicePixelRatio, height: screen.height * devicePixelRatio }));
    await page.waitForFunction(({ width, height }) => {
      const canvas = document.getElementById("picture");
      return canvas.width === width && canvas.height === height;
    }, whole);
    await expectSnapshot(page, `${screen.name} in full screen`);
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => !document.fullscreenElement);
    await page.waitForFunction(({ width, height }) => {
      const canvas = document.getElementById("picture");
      return canvas.width === width && canvas.height === height;
    }, before);
    // The bar's control does the same.
    await page.getByRole("button", { name: "Full screen" }).click();
    await page.waitForFunction(() => document.fullscreenElement?.id === "stage");
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => !document.fullscreenElement);
    await page.context().close();
  }
});

// One way of using the page: how a control is pressed, a window's menu item chosen, a field
// filled and a window closed.
const ways = [
  {
    name: "touch", screen: "phone",
    press: (locator) => locator.tap(),
    choose: async (page, menu, item) => {
      await page.getByRole("menuitem", { name: menu, exact: true }).tap();
      await page.getByRole("menuitemcheckbox", { name: item }).tap();
    },
    fill: (locator, text) => locator.fill(text),
    confirm: (window, page, button) => window.getByRole("button", { name: button, exact: true }).tap(),
    close: (window) => window.locator(".head .close").tap(),
  },
  {
    name: "mouse", screen: "laptop",
    press: (locator) => locator.click(),
    choose: async (page, menu, item) => {
      await page.getByRole("menuitem", { name: menu, exact: true }).click();
      await page.getByRole("menuitemcheckbox", { name: item }).click();
    },
    fill: (locator, text) => locator.fill(text),
    confirm: (window, page, button) => window.getByRole("button", { name: button, exact: true }).click(),
    close: (window) => window.locator(".head .close").click(),
  },
  {
    name: "keyboard", screen: "desktop",
    press: async (locator) => {
      await locator.focus();
      await locator.page().keyboard.press(await locator.evaluate((e) => e.type === "radio" ? "ArrowDown" : "Enter"));
    },
    choose: async (page, menu, item) => {
      await page.locator("#picture").focus();
      await page.keyboard.press(`Alt+${menu[0].toLowerCase()}`);
      const entry = page.getByRole("menuitemcheckbox", { name: item });
      await page.keyboard.press(await entry.evaluate((e) => e.dataset.mnemonic));
    },
    fill: async (locator, text) => {
      await locator.focus();
      await locator.page().keyboard.press("Control+a");
      await locator.page().keyboard.type(text);
    },
    confirm: (window, page) => page.keyboard.press("Enter"),
    // A panel's close box is a button of the page's order of focus (Escape is the sheets').
    close: async (window, page) => {
      await window.locator(".head .close").focus();
      await page.keyboard.press("Enter");
    },
  },
];

test("every window opens, is used and closes by touch, by mouse and by keyboard", async () => {
  for (const way of ways) {
    const page = await open(browser, served.address, "?cylinders=5", screenNamed(way.screen));
    const why = (what) => `${way.name}: ${what}`;

    await way.choose(page, "Options", "Parameters...");
    const parameters = page.getByRole("dialog", { name: "Parameters" });
    await parameters.waitFor();
    await way.fill(parameters.getByRole("textbox", { name: "# Cylinders" }), "12");
    await way.confirm(parameters, page, "Apply");
    await page.waitForFunction(() => location.search.includes("cylinders=12"));
    await way.close(parameters, page);
    await parameters.waitFor({ state: "hidden" });

    await way.choose(page, "Options", "Measures...");
    const measures = page.getByRole("dialog", { name: /Measures/ });
    await measures.waitFor();
    await way.press(measures.getByRole("radio", { name: way.name === "keyboard" ? "Frustums" : "Centered" }));
    await page.waitForFunction(() => location.search.includes("approximation=1"));
    await way.close(measures, page);
    await measures.waitFor({ state: "hidden" });

    await way.choose(page, "Options", "Show Palette");
    const palette = page.getByRole("region", { name: "Color Palette" });
    await palette.waitFor();
    await way.choose(page, "Options", "Show Palette");
    await palette.waitFor({ state: "hidden" });

    await way.choose(page, "Options", "Region...");
    const region = page.locator(".sheet[aria-modal=true]");
    await region.waitFor();
    await way.fill(region.getByRole("textbox", { name: "Outer curve y =" }), "sqrt(x)");
    await way.fill(region.getByRole("textbox", { name: "From a =" }), "0");
    await way.fill(region.getByRole("textbox", { name: "to b =" }), "4");
    await way.confirm(region, page, "OK");
    await region.waitFor({ state: "detached" });
    await page.waitForFunction(() => location.search.includes("function=sqrt(x)"));

    await way.choose(page, "File", "Save Size...");
    const saveSize = page.locator(".sheet[aria-modal=true]");
    await saveSize.waitFor();
    await way.fill(saveSize.getByRole("textbox", { name: "Width" }), "640");
    await way.confirm(saveSize, page, "OK");
    await saveSize.waitFor({ state: "detached" });

    await way.choose(page, "Help", "About...");
    const about = page.locator(".sheet[aria-modal=true]");
    await about.waitFor();
    await way.confirm(about, page, "OK");
    await about.waitFor({ state: "detached" });

    await expectSnapshot(page, why("after every window"));
    assert.deepEqual(page.errors, [], why("no errors"));
    await page.context().close();
  }
});

test("the Measures table has a header for every column and every row", async () => {
  const page = await open(browser, served.address, "?profile=2&cylinders=12");
  await openFromMenu(page, "o", "m");
  const table = page.getByRole("dialog", { name: /Measures/ }).getByRole("table");
  await table.waitFor();
  const columns = await table.getByRole("columnheader").allTextContents();
  assert.deepEqual(columns, ["volume", "error %", "vol. bound", "sides", "error %", "steps", "area", "error %", "area bound"]);
  const rows = (await table.locator("th[scope=row]").allTextContents()).map((t) => t.trim());
  assert.equal(rows[0], "Exact");
  assert.equal(rows.filter((r) => r === "Frustums").length, 2, "the circular and the drawn rows both name their rule");
  // Every value's cell is named by its row and its column, and the two groups of rows by theirs.
  const cells = await table.evaluate((t) => [...t.querySelectorAll("td input")].map((input) => {
    const td = input.closest("td");
    const row = td.parentElement.querySelector("th[scope=row]").textContent.trim();
    const column = t.tHead.rows[0].cells[td.cellIndex].textContent.trim();
    return { name: input.getAttribute("aria-label"), row, column };
  }));
  assert.ok(cells.length > 100);
  for (const cell of cells) assert.equal(cell.name, `${cell.row}, ${cell.column}`);
  const groups = await table.evaluate((t) => [...t.querySelectorAll("th[scope=rowgroup]")].map((th) => th.textContent));
  assert.equal(groups[0], "Circular sections");
  assert.match(groups[1], /16 corners|corners/);
  await page.context().close();
});

test("a refusal in the Region sheet is announced as an alert that names its field", async () => {
  const page = await open(browser, served.address);
  await openFromMenu(page, "o", "r");
  const region = page.locator(".sheet[aria-modal=true]");
  const outer = region.getByRole("textbox", { name: "Outer curve y =" });
  await outer.fill("sqrt(x");
  await region.getByRole("textbox", { name: "From a =" }).fill("0");
  await region.getByRole("textbox", { name: "to b =" }).fill("4");
  await region.getByRole("button", { name: "OK" }).click();
  const alert = region.getByRole("alert");
  await page.waitForFunction(() => document.querySelector(".sheet [role=alert] .field-name")?.textContent);
  assert.match(await alert.textContent(), /^Outer curve y =: \S/);
  assert.equal(await outer.getAttribute("aria-invalid"), "true");
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute("aria-label")), "Outer curve y =");
  await outer.fill("sqrt(x)");
  await page.keyboard.press("Enter");
  await region.waitFor({ state: "detached" });
  await page.context().close();
});

test("the address pins the picture's size, the browser keeps the folded panels, and File offers no Quit", async () => {
  const page = await open(browser, served.address, "?profile=3&size=640,480");
  const size = await pictureSize(page);
  assert.deepEqual([size.width, size.height, size.shownWidth, size.shownHeight], [640, 480, 640, 480]);
  await expectSnapshot(page, "pinned at 640 x 480");
  assert.match(await query(page), /size=640,480/);

  await page.getByRole("menuitem", { name: "File" }).click();
  const items = await page.getByRole("menu").getByRole("menuitemcheckbox").allTextContents();
  assert.ok(items.length >= 4 && !items.some((i) => /Quit/.test(i)), `File offers ${items.join(", ")}`);
  await page.keyboard.press("Escape");

  await openFromMenu(page, "o", "p");
  const fold = page.getByRole("dialog", { name: "Parameters" }).locator(".fold");
  await fold.click();
  assert.equal(await fold.getAttribute("aria-expanded"), "false");
  await page.reload();
  await page.waitForFunction(() => globalThis.LathoraDisplay && LathoraDisplay.presented > 0);
  await openFromMenu(page, "o", "p");
  const again = page.getByRole("dialog", { name: "Parameters" }).locator(".fold");
  assert.equal(await again.getAttribute("aria-expanded"), "false", "folded after the reload");
  assert.equal(await page.getByRole("textbox", { name: "# Cylinders" }).isVisible(), false);
  await again.click();
  assert.equal(await page.getByRole("textbox", { name: "# Cylinders" }).isVisible(), true);
  await page.context().close();
});

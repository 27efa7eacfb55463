// The viewer in the system's Chromium: its frames against the native lathora-snapshot, the
// address as the state, the mouse and the keys, menus and dialogs, a download, the summary.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { decodePng, differingPixels, launch, nativeFile, open, picture, pictureSize, query, serve, settle, snapshot, top } from "./harness.mjs";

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

// The snapshot's arguments for the page's query: the same flags, --rot's X,Y,Z and --size's
// W,H as words of their own.
function flagsOf(search) {
  const args = [];
  for (const [name, value] of new URLSearchParams(search)) {
    args.push(`--${name}`);
    if (name === "rot" || name === "size") args.push(...value.split(","));
    else if (value !== "") args.push(value);
  }
  return args;
}

// The flags of the page's state and the size its picture is drawn at.
async function shownFlags(page, search) {
  const flags = flagsOf(search);
  if (flags.includes("--size")) return flags;
  const size = await pictureSize(page);
  return [...flags, "--size", String(size.width), String(size.height)];
}

// The view a page opened without a rotation shows.
const kFirstView = "rot=30,40,20";

async function expectSnapshotOfAddress(page, why) {
  await settle(page);
  const search = await query(page);
  const flags = await shownFlags(page, search);
  assert.equal(differingPixels(await picture(page), snapshot(flags)), 0,
               `${why}: the picture differs from lathora-snapshot ${flags.join(" ")}`);
  return search;
}

test("frames opened from the address equal the native snapshots", async () => {
  const states = [
    "",
    "?profile=2&approximation=1&cylinders=12&sectors=16&rot=30,40,20",
    "?function=sin(pi*x)%5E2&draw-mode=2",
    "?profile=1&draw-mode=1&cylinders=5&rot=10,200,30&brightness=9",
    "?function=1%20%2B%20sqrt(x)&inner=1&from=0&to=4&cylinders=12&sectors=24&rot=20,300,10",
  ];
  for (const state of states) {
    const page = await open(browser, served.address, state);
    const search = await expectSnapshotOfAddress(page, state || "the start state");
    const opened = state.includes("rot=") ? state : `${state || "?"}${state ? "&" : ""}${kFirstView}`;
    assert.deepEqual(flagsOf(search), flagsOf(opened),
                     "the address keeps the state it opened, with the first view where it gave none");
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
});

test("a plus typed into the address is a plus sign, as its escape %2B is", async () => {
  const native = snapshot(["--function", "sqrt(1+x^3)", "--from", "0", "--to", "2", "--size", "400", "300"]);
  for (const state of ["?function=sqrt(1+x^3)&from=0&to=2&size=400,300", "?function=sqrt(1%2Bx%5E3)&from=0&to=2&size=400,300"]) {
    const page = await open(browser, served.address, state.replace("&size", "&rot=0,0,0&size"));
    await settle(page);
    assert.equal(differingPixels(await picture(page), native), 0, `${state}: not the native picture`);
    // The link the page writes escapes the plus, as it always has.
    assert.equal(await query(page), "?function=sqrt(1%2Bx%5E3)&from=0&to=2&size=400,300");
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
});

test("a region bounded by its curves opens from an address without its ends", async () => {
  const page = await open(browser, served.address, "?function=x%5E2&inner=x&rot=0,0,0&size=400,300");
  await settle(page);
  const native = snapshot(["--function", "x^2", "--inner", "x", "--size", "400", "300"]);
  assert.equal(differingPixels(await picture(page), native), 0);
  // The link the page writes names the ends found, the outer curve first.
  assert.equal(await query(page), "?function=x&inner=x%5E2&from=0&to=1&size=400,300");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("a bad parameter opens without it and says which and why", async () => {
  const page = await open(browser, served.address, "?cylinders=0&rot=30,40,20&shade=red");
  const notice = await page.locator("#notice").textContent();
  assert.match(notice, /cylinders=0 ignored: must be a whole number in 1\.\.99/);
  assert.match(notice, /shade=red ignored: not a setting of the view/);
  assert.equal(await expectSnapshotOfAddress(page, "bad parameters"), "?rot=30,40,20");
  await page.context().close();
});

// The program is built with WebAssembly's vector instructions; a browser without them is told
// so in words, rather than left with an empty page or a compiler's message.
test("a browser that cannot run the program's vector instructions is told so", async () => {
  const context = await browser.newContext();
  await context.addInitScript(() => {
    WebAssembly.validate = () => false;
  });
  const page = await context.newPage();
  await page.goto(served.address);
  const notice = page.locator("#notice");
  await notice.waitFor({ state: "visible" });
  assert.match(await notice.textContent(), /^This browser is too old for the viewer: .*SIMD/);
  assert.equal(await page.evaluate(() => globalThis.lathora), undefined);
  await context.close();
});

// Addresses a person may type or paste: huge values, a solid of infinite size, escapes that no
// C string can carry, a request for help, a value of a megabyte. The page opens each, says what
// it left out in a line a person reads, and still answers the keys.
test("nothing typed into the address ends the page", async () => {
  const long = "9".repeat(1 << 20);
  const cases = [
    { state: "?function=1e308&from=0&to=1", summary: /V = inf/ },
    { state: "?function=1e154&from=0&to=1", summary: /V = inf/ },
    { state: "?function=1&from=0&to=1e200", summary: /V = 3\.14159e200/ },
    { state: "?function=1e5*exp(-12*x)&from=0&to=1&axis=y&draw-mode=2", summary: /10 shells/ },
    { state: "?help", notice: /^help: the address takes profile, .*function, .*cylinders/ },
    { state: "?function=x%00y", notice: /^function=x%00y ignored: / },
    { state: `?cylinders=${long}`,
      notice: /^cylinders=9{80}\.\.\. \(1048576 characters\) ignored: must be a whole number in 1\.\.99, not '9{80}\.\.\. \(1048576 characters\)'$/ },
  ];
  for (const c of cases) {
    const why = c.state.slice(0, 60);
    const page = await open(browser, served.address, c.state);
    await settle(page);
    const summary = await page.locator("#summary").textContent();
    const notice = await page.locator("#notice").textContent();
    if (c.summary) assert.match(summary, c.summary, why);
    if (c.notice) assert.match(notice, c.notice, why);
    assert.deepEqual(page.errors, [], why);
    const before = await query(page);
    await page.locator("#picture").focus();
    await page.keyboard.press("ArrowRight");
    await page.waitForFunction((shown) => location.search !== shown, before);
    assert.deepEqual(page.errors, [], `${why}: after a key`);
    await page.context().close();
  }
});

test("a drag, the arrow keys and Space turn the view, and the address follows", async () => {
  // At the start view and size, pinned by the address, the drag's degrees are those of the
  // desktop.
  const page = await open(browser, served.address, "?rot=0,0,0&size=400,300");
  const box = await page.locator("#picture").boundingBox();
  await page.mouse.move(box.x + 200, box.y + 150);
  await page.mouse.down();
  // Beyond the picture's edge the drag goes on: the picture holds the mouse.
  await page.mouse.move(box.x + 260, box.y + 150, { steps: 6 });
  await page.mouse.move(box.x + 260, box.y + 150 + 200, { steps: 6 });
  await page.mouse.up();
  const dragged = await expectSnapshotOfAddress(page, "after the drag");
  assert.match(dragged, /rot=0,30,100/);

  await page.keyboard.press("ArrowRight");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("PageUp");
  const keyed = await expectSnapshotOfAddress(page, "after the keys");
  assert.notEqual(keyed, dragged);

  await page.keyboard.press("Space");
  await page.waitForFunction(() => location.search.includes("automatic"));
  const spinning = await page.evaluate(() => LathoraDisplay.presented);
  await page.waitForTimeout(1000);
  assert.ok(await page.evaluate(() => LathoraDisplay.presented) >= spinning + 3, "the spin draws frames");
  await page.keyboard.press("Space");
  await page.waitForFunction(() => !location.search.includes("automatic"));
  // The spin stops without a frame; the next key draws the view where it stopped.
  await page.keyboard.press("ArrowLeft");
  await expectSnapshotOfAddress(page, "after the spin");
  await page.context().close();
});

test("menus and every dialog, by mouse and by keyboard", async () => {
  const page = await open(browser, served.address);
  const summaryBefore = await page.locator("#summary").textContent();

  // By mouse: Options > Parameters..., a new number of cylinders, Apply.
  await page.getByRole("menuitem", { name: "Options" }).click();
  await page.getByRole("menuitemcheckbox", { name: "Parameters..." }).click();
  const parameters = page.getByRole("dialog", { name: "Parameters" });
  await parameters.waitFor();
  await parameters.getByRole("textbox", { name: "# Cylinders" }).fill("12");
  await parameters.getByRole("button", { name: "Apply" }).click();
  await page.waitForFunction(() => location.search.includes("cylinders=12"));
  await expectSnapshotOfAddress(page, "after Apply");
  assert.notEqual(await page.locator("#summary").textContent(), summaryBefore, "the summary follows");

  // By keyboard: the sectors' arrows, the approximation's radio buttons, Enter in a field.
  await parameters.getByRole("button", { name: "# Sectors up" }).focus();
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => location.search.includes("sectors=8"));
  await parameters.getByRole("radio", { name: "Frustums" }).focus();
  await page.keyboard.press("ArrowDown");
  await page.waitForFunction(() => location.search.includes("approximation=1"));
  await parameters.getByRole("textbox", { name: "Brightness" }).fill("8");
  await parameters.getByRole("textbox", { name: "Brightness" }).press("Enter");
  await page.waitForFunction(() => location.search.includes("brightness=8"));
  await expectSnapshotOfAddress(page, "after the keyboard");

  // Alt and a mnemonic open a menu; its items take their own mnemonics.
  await page.locator("#picture").focus();
  await page.keyboard.press("Alt+h");
  await page.keyboard.press("a");
  const about = page.locator(".window[role=dialog][aria-modal=true]");
  await about.waitFor();
  assert.ok(await about.locator("canvas.picture").count() === 1, "the About box shows its picture");
  await page.keyboard.press("Escape");
  await about.waitFor({ state: "detached" });

  await page.locator("#picture").focus();
  await page.keyboard.press("Alt+o");
  await page.keyboard.press("s");
  const palette = page.locator(".window", { hasText: "Palette" });
  await palette.first().waitFor();

  await page.locator("#picture").focus();
  await page.keyboard.press("Alt+o");
  await page.keyboard.press("r");
  const region = page.locator(".window[role=dialog][aria-modal=true]");
  await region.waitFor();
  const fields = region.locator("input[type=text]");
  await fields.nth(0).fill("sqrt(x)");
  await fields.nth(2).fill("0");
  await fields.nth(3).fill("4");
  await page.keyboard.press("Enter");
  await region.waitFor({ state: "detached" });
  await page.waitForFunction(() => location.search.includes("function=sqrt(x)"));
  await expectSnapshotOfAddress(page, "after the Region dialog");
  assert.match(await page.locator("#summary").textContent(), /sqrt\(x\)/);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("the Measures window follows the growth animation", async () => {
  const page = await open(browser, served.address, "?cylinders=40");
  await page.locator("#picture").focus();
  await page.keyboard.press("Alt+o");
  await page.keyboard.press("m");
  const measures = page.getByRole("dialog", { name: /Measures/ });
  await measures.waitFor();
  await page.locator("#picture").focus();
  await page.keyboard.press("Alt+o");
  await page.keyboard.press("p");
  await page.getByRole("dialog", { name: "Parameters" }).getByRole("button", { name: "Animation" }).click();
  const seen = new Set();
  for (let i = 0; i < 20; ++i) {
    seen.add(await measures.evaluate((box) => [...box.querySelectorAll(".control")]
      .map((c) => c.value ?? c.textContent).join("|")));
    await page.waitForTimeout(50);
  }
  assert.ok(seen.size >= 4, `the table changed only ${seen.size - 1} times during the growth`);
  await page.context().close();
});

// The Measures panel typesets the integral in MathML beside its numbers, the browser laying it
// out (the fraction's numerator above its denominator, the bounds beside the integral sign), its
// words the same line lathora-measure prints; the sum drawn follows as lathora-measure prints it.
test("the Measures panel shows the integral in MathML and the sum drawn", async () => {
  const cases = [
    { state: "?function=x&inner=x%5E2&from=0&to=1&sum=midpoint&cylinders=10",
      reading: "V=\u03c0\u222b01(x2\u2212x4)dx=2\u03c015=0.418879", from: "0", to: "1" },
    { state: "?function=x&from=0&to=2&axis=y", reading: "V=2\u03c0\u222b02x|x|dx=16\u03c03=16.7552",
      from: "0", to: "2" },
  ];
  for (const c of cases) {
    const page = await open(browser, served.address, c.state);
    await page.locator("#picture").focus();
    await page.keyboard.press("Alt+o");
    await page.keyboard.press("m");
    const measures = page.getByRole("dialog", { name: /Measures/ });
    const math = measures.locator("math");
    await math.waitFor();
    const printed = execFileSync(join(top, "build/release/tools/lathora-measure"), flagsOf(c.state))
      .toString().trimEnd().split("\n");
    const [integral, sum] = printed.slice(-2);
    const read = await math.evaluate((m) => {
      const box = (e) => e.getBoundingClientRect();
      const fraction = m.querySelector("mfrac");
      const [sign, from, to] = m.querySelector("msubsup").children;
      return {
        label: m.getAttribute("aria-label"), alttext: m.getAttribute("alttext"),
        // The reading without MathML's invisible times and function application.
        text: m.textContent.replace(/[\u2061\u2062]/g, ""),
        sign: sign.textContent, from: from.textContent, to: to.textContent,
        stacked: fraction ? box(fraction.children[0]).bottom <= box(fraction.children[1]).top + 1 : null,
        boundsBeside: box(to).left >= box(sign).left && box(from).top > box(to).top,
      };
    });
    assert.equal(read.label, integral, `${c.state}: the formula's accessible name`);
    assert.equal(read.alttext, integral);
    assert.equal(read.text, c.reading, `${c.state}: the formula read back`);
    assert.deepEqual([read.sign, read.from, read.to], ["\u222b", c.from, c.to]);
    assert.equal(read.stacked, true, `${c.state}: the exact name's fraction is not laid out as one`);
    assert.ok(read.boundsBeside, `${c.state}: the bounds do not stand at the integral sign`);
    assert.match(sum, /^[A-Z][a-z]+, N = \d+: V_N = sum over N /);
    assert.ok((await measures.textContent()).includes(sum), `${c.state}: no "${sum}" in the panel`);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
});

test("Save Picture is a download under the name typed, the native file's picture", async () => {
  const state = "?profile=2&approximation=1&cylinders=12&sectors=16&rot=30,40,20";
  const page = await open(browser, served.address, state);
  await settle(page);
  await page.getByRole("menuitem", { name: "File" }).click();
  await page.getByRole("menuitemcheckbox", { name: "Save Picture..." }).click();
  const box = page.getByRole("dialog", { name: /Save/ });
  await box.getByRole("textbox").fill("sphere for class.png");
  const [download] = await Promise.all([
    page.waitForEvent("download"),
    box.getByRole("button", { name: "Save" }).click(),
  ]);
  assert.equal(download.suggestedFilename(), "sphere for class.png");
  const saved = decodePng(readFileSync(await download.path()));
  assert.equal(differingPixels(saved, snapshot(await shownFlags(page, state))), 0);
  await page.context().close();
});

test("the Measures window's Save... is a download of the native ledger", async () => {
  const state = "?profile=2&approximation=1&cylinders=12&sectors=16";
  const page = await open(browser, served.address, state);
  await page.locator("#picture").focus();
  await page.keyboard.press("Alt+o");
  await page.keyboard.press("m");
  const measures = page.getByRole("dialog", { name: /Measures/ });
  await measures.getByRole("button", { name: "Save..." }).click();
  const box = page.getByRole("dialog", { name: /Save|ledger/i });
  await box.getByRole("textbox").fill("sphere ledger.csv");
  const [download] = await Promise.all([page.waitForEvent("download"), page.keyboard.press("Enter")]);
  assert.equal(download.suggestedFilename(), "sphere ledger.csv");
  assert.deepEqual(readFileSync(await download.path()),
                   nativeFile("lathora-measure", flagsOf(state), "--ledger", "ledger.csv"));
  await page.context().close();
});

test("every control of every window has a name a screen reader can say", async () => {
  const page = await open(browser, served.address);
  for (const key of ["p", "s", "m"]) {
    await page.locator("#picture").focus();
    await page.keyboard.press("Alt+o");
    await page.keyboard.press(key);
  }
  await page.waitForFunction(() => document.querySelectorAll(".window:not([hidden])").length >= 3);
  await page.getByRole("menuitem", { name: "File" }).click();
  const unnamed = await page.evaluate(() => {
    const named = (e) => (e.getAttribute("aria-label") || "").trim() || (e.labels && [...e.labels].some((l) => l.textContent.trim())) ||
                         e.textContent.trim();
    return [...document.querySelectorAll("input, button, canvas, progress, select")]
      .filter((e) => !e.hidden && !e.closest("[hidden], [aria-hidden=true]") && !named(e))
      .map((e) => `${e.closest("[aria-label]")?.getAttribute("aria-label")}: ${e.outerHTML.slice(0, 80)}`);
  });
  assert.deepEqual(unnamed, []);
  assert.equal(await page.locator("#summary").getAttribute("aria-live"), "polite");
  await page.context().close();
});

test("Save Animation and Export Solid download the snapshot's own files", async () => {
  const state = "?cylinders=5&rot=10,20,30&size=400,300";
  const cases = [
    { command: "Save Animation...", type: "Cylinder growth (*.gif)", name: "growth.gif",
      flags: ["--gif", "--sequence", "growth"] },
    // After the name, the placement dialog: Enter takes its 80 mm, upright.
    { command: "Export Solid...", type: null, name: "solid.stl", flags: ["--stl"], placement: true },
  ];
  const page = await open(browser, served.address, state);
  for (const c of cases) {
    await page.getByRole("menuitem", { name: "File" }).click();
    await page.getByRole("menuitemcheckbox", { name: c.command }).click();
    const box = page.locator(".savebox");
    if (c.type) await box.getByRole("combobox").selectOption({ label: c.type });
    await box.getByRole("textbox").fill(c.name);
    const downloaded = page.waitForEvent("download", { timeout: 60000 });
    await box.getByRole("button", { name: "Save" }).click();
    if (c.placement) {
      await page.locator(".window.modal").waitFor();
      await page.keyboard.press("Enter");
    }
    const download = await downloaded;
    assert.equal(download.suggestedFilename(), c.name);
    assert.deepEqual(readFileSync(await download.path()),
                     nativeFile("lathora-snapshot", [...flagsOf(state), ...c.flags], c.flags[0], c.name),
                     c.command);
  }
  await page.context().close();
});

test("View > Caption draws the caption's text in a strip under the picture", async () => {
  const page = await open(browser, served.address, "?profile=1&cylinders=12&size=400,300");
  await settle(page);
  await page.getByRole("menuitem", { name: "View" }).click();
  await page.getByRole("menuitemcheckbox", { name: "Caption" }).click();
  await settle(page);
  const shown = await picture(page);
  assert.equal(shown.height, 300 + 20, "the strip's 20 rows under the 400 x 300 picture");
  // The strip holds the text's black on white and nothing else.
  let ink = 0;
  for (let i = 300 * 400 * 3; i < shown.rgb.length; i += 3) {
    const [r, g, b] = [shown.rgb[i], shown.rgb[i + 1], shown.rgb[i + 2]];
    assert.ok((r === 0 && g === 0 && b === 0) || (r === 255 && g === 255 && b === 255),
              `only black and white in the strip, not ${r},${g},${b}`);
    if (r === 0) ink += 1;
  }
  assert.ok(ink > 300, `the caption's text is drawn (${ink} pixels of ink)`);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

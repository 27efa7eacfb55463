// What the page's tests share: a static server over build/web, the system's Chromium driven by
// playwright-core, the page's picture read back, and the native lathora-snapshot to compare it
// with.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { createHash } from "node:crypto";
import { dirname, extname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { PNG } from "pngjs";

// From the module's own address: import.meta.dirname is newer than Debian's node 18.
export const top = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
export const site = join(top, "build/web");
export const snapshotTool = process.env.LATHORA_SNAPSHOT || join(top, "build/release/tools/lathora-snapshot");

const types = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".css": "text/css",
};

// Serves build/web on a free port of 127.0.0.1; answers the server and its address.
export async function serve() {
  // Room for an address of a few megabytes, as a browser takes one (node's own limit is 16 kB).
  const server = createServer({ maxHeaderSize: 4 << 20 }, (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname));
    const file = join(site, path.endsWith("/") ? `${path}index.html` : path);
    try {
      const body = readFileSync(file);
      response.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream" });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  return { server, address: `http://127.0.0.1:${server.address().port}/` };
}

// The system's Chromium: LATHORA_CHROMIUM, or chromium on PATH. Playwright gives it
// --no-sandbox itself; the other flags keep it off the network, which this machine does not
// reach.
export function chromiumPath() {
  if (process.env.LATHORA_CHROMIUM) return process.env.LATHORA_CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
}

export async function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
}

// The screens the page is tried on: a phone and a tablet held upright, touched, a laptop's
// browser area, a desktop and a projector's 4K.
export const screens = [
  { name: "phone", viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  { name: "tablet", viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
  { name: "laptop", viewport: { width: 1366, height: 657 }, deviceScaleFactor: 1 },
  { name: "desktop", viewport: { width: 1920, height: 1080 }, deviceScaleFactor: 1 },
  { name: "projector", viewport: { width: 3840, height: 2160 }, deviceScaleFactor: 1 },
];

// Opens the page at the query and waits until its first frame is shown and the program rests.
// The screen is a desktop browser's of 1000 x 760 unless one of `screens` is given.
export async function open(browser, address, query = "", screen = {}) {
  const { name, ...device } = { viewport: { width: 1000, height: 760 }, ...screen };
  const context = await browser.newContext({ ...device, acceptDownloads: true });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(address + query);
  await page.waitForFunction(() => globalThis.LathoraDisplay && LathoraDisplay.presented > 0 &&
                             document.getElementById("summary").textContent !== "");
  page.errors = errors;
  return page;
}

// Waits until the page has presented no frame for a while.
export async function settle(page, quiet = 300) {
  let last = -1;
  for (;;) {
    const now = await page.evaluate(() => LathoraDisplay.presented);
    if (now === last) return;
    last = now;
    await page.waitForTimeout(quiet);
  }
}

// The picture's size, the size it is shown at in CSS pixels, and the device's pixel ratio.
export function pictureSize(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("picture");
    const shown = canvas.getBoundingClientRect();
    return { width: canvas.width, height: canvas.height, shownWidth: shown.width,
             shownHeight: shown.height, ratio: devicePixelRatio };
  });
}

// The SHA-256 of the picture's RGB, rows top first, taken in the page: a 4K picture's pixels
// need not cross to node.
export function pictureDigest(page) {
  return page.evaluate(async () => {
    const canvas = document.getElementById("picture");
    const rgba = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const rgb = new Uint8Array((rgba.length / 4) * 3);
    for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
      rgb[j] = rgba[i];
      rgb[j + 1] = rgba[i + 1];
      rgb[j + 2] = rgba[i + 2];
    }
    const digest = await crypto.subtle.digest("SHA-256", rgb);
    return [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, "0")).join("");
  });
}

export function digestOf(image) {
  return createHash("sha256").update(image.rgb).digest("hex");
}

// The picture's pixels as RGB, rows top first.
export async function picture(page) {
  const data = await page.evaluate(() => {
    const canvas = document.getElementById("picture");
    const pixels = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
    return { width: canvas.width, height: canvas.height, rgba: Array.from(pixels.data) };
  });
  return { width: data.width, height: data.height, rgb: rgbOf(data.rgba) };
}

function rgbOf(rgba) {
  const rgb = Buffer.alloc((rgba.length / 4) * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
    rgb[j] = rgba[i];
    rgb[j + 1] = rgba[i + 1];
    rgb[j + 2] = rgba[i + 2];
  }
  return rgb;
}

// Any PNG's pixels as RGB.
export function decodePng(bytes) {
  const png = PNG.sync.read(Buffer.from(bytes));
  return { width: png.width, height: png.height, rgb: rgbOf(png.data) };
}

// lathora-snapshot's frame of the state the arguments give.
export function snapshot(args) {
  const folder = mkdtempSync(join(tmpdir(), "lathora-web-"));
  try {
    const file = join(folder, "frame.png");
    execFileSync(snapshotTool, [...args, "--png", file]);
    return decodePng(readFileSync(file));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The bytes a native tool writes into the file its flag names (--ledger FILE.csv, --stl ...).
export function nativeFile(tool, args, flag, name) {
  const folder = mkdtempSync(join(tmpdir(), "lathora-web-"));
  try {
    const file = join(folder, name);
    const at = args.indexOf(flag);
    const withFile = at >= 0 ? [...args.slice(0, at + 1), file, ...args.slice(at + 1)] : [...args, flag, file];
    execFileSync(join(top, "build/release/tools", tool), withFile);
    return readFileSync(file);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// How many pixels differ between two pictures of the same size (all, when the sizes differ).
export function differingPixels(a, b) {
  if (a.width !== b.width || a.height !== b.height) return a.width * a.height;
  let count = 0;
  for (let i = 0; i < a.rgb.length; i += 3) {
    if (a.rgb[i] !== b.rgb[i] || a.rgb[i + 1] !== b.rgb[i + 1] || a.rgb[i + 2] !== b.rgb[i + 2]) ++count;
  }
  return count;
}

export function query(page) {
  return page.evaluate(() => location.search);
}

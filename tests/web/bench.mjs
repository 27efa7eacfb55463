// The page's speed, read from the page in the system's Chromium (scripts/bench runs it): a frame
// of the peers' mesh at 400 x 300 and at 1920 x 1080 beside the native RenderScene of the same
// run, the large one also beside one native band (the page draws on one thread) and drawn and
// handed to the page, the first frame after navigation, and the size of what a browser
// downloads, compressed. Reports; asserts nothing.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

import { launch, open, serve, settle, site, top } from "./harness.mjs";

const kPeers = "?approximation=1&cylinders=99&sectors=99&rot=30,40,20";
// The picture a drag redraws on a 1920 x 1080 screen, pinned at that size.
const kLarge = { width: 1920, height: 1080 };
const kRepetitions = 9;
const kFramesPerRepetition = 30;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kLargeNative = `RenderSceneBench/Peers_Centered_99x99_30_40_20_${kLarge.width}x${kLarge.height}`;

// The median milliseconds of the native benchmark that the filter names.
function nativeMedianMs(filter) {
  const report = JSON.parse(execFileSync(join(top, "build/release/bench/lathora-bench-render"), [
    `--benchmark_filter=${filter}`, `--benchmark_repetitions=${kRepetitions}`,
    "--benchmark_report_aggregates_only=true", "--benchmark_format=json"]).toString());
  const medianRow = report.benchmarks.find((b) => b.aggregate_name === "median");
  return medianRow.real_time / { ns: 1e6, us: 1e3, ms: 1 }[medianRow.time_unit];
}

const served = await serve();
const browser = await launch();
try {
  const page = await open(browser, served.address, `${kPeers}&size=400,300`);
  await settle(page);
  const pageFrames = [];
  for (let i = 0; i < kRepetitions; ++i) {
    pageFrames.push(await page.evaluate((n) => globalThis.lathora._lathora_time_scene(n), kFramesPerRepetition));
  }
  await page.context().close();

  const large = await open(browser, served.address, `${kPeers}&size=${kLarge.width},${kLarge.height}`,
                           { viewport: kLarge });
  await settle(large);
  const largeScenes = [];
  const largeShown = [];
  for (let i = 0; i < kRepetitions; ++i) {
    largeScenes.push(await large.evaluate((n) => globalThis.lathora._lathora_time_scene(n), kFramesPerRepetition));
    largeShown.push(await large.evaluate((n) => globalThis.lathora._lathora_time_shown_frame(n), kFramesPerRepetition));
  }
  await large.context().close();

  const nativeMs = nativeMedianMs("^RenderSceneBench/Peers_Centered_99x99_30_40_20$");
  const nativeLargeMs = nativeMedianMs(`^${kLargeNative}/`);
  const nativeLargeOneBandMs = nativeMedianMs(`^${kLargeNative}_OneBand/`);

  const firstFrames = [];
  for (let i = 0; i < 5; ++i) {
    const fresh = await open(browser, served.address);
    firstFrames.push(await fresh.evaluate(() => LathoraDisplay.firstPresentAt));
    await fresh.context().close();
  }

  const files = ["lathora.wasm", "lathora.js", "display.js", "start.js", "index.html", "page.css"];
  const compressed = files.map((f) => gzipSync(readFileSync(join(site, f)), { level: 9 }).length);
  const code = compressed[0] + compressed[1];

  const pageMs = median(pageFrames);
  console.log(`peers' mesh, one frame: page ${pageMs.toFixed(2)} ms, native RenderScene ` +
              `${nativeMs.toFixed(2)} ms, ratio ${(pageMs / nativeMs).toFixed(2)} (goal 1.3 or less)`);
  const largeMs = median(largeScenes);
  const largeShownMs = median(largeShown);
  console.log(`peers' mesh at ${kLarge.width} x ${kLarge.height}: page ${largeMs.toFixed(2)} ms, drawn and ` +
              `shown ${largeShownMs.toFixed(2)} ms (goal under 16 ms), native RenderScene ` +
              `${nativeLargeMs.toFixed(2)} ms, ratio ${(largeMs / nativeLargeMs).toFixed(2)} (goal 1.3 or less)`);
  // The page draws on its one thread, and showing a frame there adds its colours' four bytes a
  // pixel and the canvas's copy, which the native RenderScene does not do.
  console.log(`  the page's one thread against one native band ${nativeLargeOneBandMs.toFixed(2)} ms: ` +
              `ratio ${(largeMs / nativeLargeOneBandMs).toFixed(2)}; showing the frame adds ` +
              `${(largeShownMs - largeMs).toFixed(2)} ms`);
  console.log(`first frame after navigation: ${median(firstFrames).toFixed(0)} ms median of 5 ` +
              `(goal 300 ms or less)`);
  console.log(`wasm + js, gzip -9: ${(code / 1024).toFixed(0)} KB (goal under 800 KB); the page's ` +
              `other files ${((compressed.reduce((a, b) => a + b) - code) / 1024).toFixed(0)} KB`);
} finally {
  await browser.close();
  served.server.close();
}

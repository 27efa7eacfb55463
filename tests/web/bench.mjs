// The page's speed, read from the page in the system's Chromium (scripts/bench runs it): a frame
// of the peers' mesh beside the native RenderScene of the same run, the first frame after
// navigation, and the size of what a browser downloads, compressed. Reports; asserts nothing.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

import { launch, open, serve, settle, site, top } from "./harness.mjs";

const kPeers = "?approximation=1&cylinders=99&sectors=99&rot=30,40,20";
const kRepetitions = 9;
const kFramesPerRepetition = 30;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const served = await serve();
const browser = await launch();
try {
  const page = await open(browser, served.address, kPeers);
  await settle(page);
  const pageFrames = [];
  for (let i = 0; i < kRepetitions; ++i) {
    pageFrames.push(await page.evaluate((n) => globalThis.lathora._lathora_time_scene(n), kFramesPerRepetition));
  }
  await page.context().close();

  const native = JSON.parse(execFileSync(join(top, "build/release/bench/lathora-bench-render"), [
    "--benchmark_filter=^RenderSceneBench/Peers_Centered_99x99_30_40_20$",
    `--benchmark_repetitions=${kRepetitions}`, "--benchmark_report_aggregates_only=true",
    "--benchmark_format=json"]).toString());
  const nativeMedian = native.benchmarks.find((b) => b.aggregate_name === "median");
  const nativeMs = nativeMedian.real_time / { ns: 1e6, us: 1e3, ms: 1 }[nativeMedian.time_unit];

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
  console.log(`first frame after navigation: ${median(firstFrames).toFixed(0)} ms median of 5 ` +
              `(goal 300 ms or less)`);
  console.log(`wasm + js, gzip -9: ${(code / 1024).toFixed(0)} KB (goal under 800 KB); the page's ` +
              `other files ${((compressed.reduce((a, b) => a + b) - code) / 1024).toFixed(0)} KB`);
} finally {
  await browser.close();
  served.server.close();
}

// lathora-snapshot built to WebAssembly and run under node draws every frame of a sweep of
// states as the native tool does, palette index for palette index.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";

import { top } from "./harness.mjs";

const native = join(top, "build/release/tools/lathora-snapshot");
const wasm = join(top, "build/wasm/tools/lathora-snapshot.js");

function indices(program, args, folder) {
  const file = join(folder, "frame.pgm");
  const command = program.endsWith(".js") ? ["node", ["--no-experimental-fetch", program]] : [program, []];
  execFileSync(command[0], [...command[1], ...args, "--indices", file]);
  return readFileSync(file);
}

test("the snapshot under node draws the native frames across profiles, modes and counts", () => {
  const folder = mkdtempSync(join(tmpdir(), "lathora-web-"));
  try {
    const differing = [];
    for (let profile = 0; profile < 4; ++profile) {
      for (let drawMode = 0; drawMode < 3; ++drawMode) {
        for (const cylinders of [1, 12, 99]) {
          const sectors = (cylinders * 7 + profile * 3) % 97 + 3;
          const args = ["--profile", profile, "--approximation", (profile + drawMode) % 3,
                        "--draw-mode", drawMode, "--cylinders", cylinders, "--sectors", sectors,
                        "--rot", (cylinders * 3) % 360, profile * 50 + drawMode * 17,
                        (drawMode * 90 + cylinders) % 360].map(String);
          if (!indices(native, args, folder).equals(indices(wasm, args, folder))) {
            differing.push(args.join(" "));
          }
        }
      }
    }
    const region = ["--function", "1 + sqrt(x)", "--inner", "1", "--from", "0", "--to", "4",
                    "--cylinders", "12", "--sectors", "24", "--rot", "20", "300", "10"];
    if (!indices(native, region, folder).equals(indices(wasm, region, folder))) {
      differing.push(region.join(" "));
    }
    assert.deepEqual(differing, []);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

// Makes docs/web-page.png, the README's picture of the page in Chromium: the sphere of the
// README's examples with the Parameters dialog open. Run from anywhere after scripts/web-build:
// node tests/web/make-screenshot.mjs
import { join } from "node:path";

import { launch, open, serve, settle, top } from "./harness.mjs";

const served = await serve();
const browser = await launch();
try {
  const page = await open(browser, served.address,
                          "?profile=2&approximation=1&cylinders=12&sectors=16&rot=30,40,20");
  await page.setViewportSize({ width: 820, height: 520 });
  await page.getByRole("menuitem", { name: "Options" }).click();
  await page.getByRole("menuitemcheckbox", { name: "Parameters..." }).click();
  await page.getByRole("dialog", { name: "Parameters" }).waitFor();
  await settle(page);
  await page.screenshot({ path: join(top, "docs/web-page.png") });
} finally {
  await browser.close();
  served.server.close();
}

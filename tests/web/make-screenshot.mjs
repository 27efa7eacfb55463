// Makes the README's pictures of the page in Chromium: docs/web-page.png on a laptop's browser
// area with the Parameters and Measures panels beside the picture, and docs/web-phone.png on a
// phone, the picture over the Parameters panel. Run from anywhere after scripts/web-build:
// node tests/web/make-screenshot.mjs
import { join } from "node:path";

import { launch, open, screens, serve, settle, top } from "./harness.mjs";

const kState = "?profile=2&approximation=1&cylinders=12&sectors=16&rot=30,40,20";
const phone = screens.find((s) => s.name === "phone");
const laptop = screens.find((s) => s.name === "laptop");
const shots = [
  { file: "docs/web-page.png", screen: laptop, panels: ["p", "m"] },
  // At twice the CSS pixels rather than the phone's three, so that the file stays small.
  { file: "docs/web-phone.png", screen: { ...phone, deviceScaleFactor: 2 }, panels: ["p"] },
];

const served = await serve();
const browser = await launch();
try {
  for (const shot of shots) {
    const page = await open(browser, served.address, kState, shot.screen);
    for (const [opened, key] of shot.panels.entries()) {
      await page.locator("#picture").focus();
      await page.keyboard.press("Alt+o");
      await page.keyboard.press(key);
      await page.waitForFunction((n) => document.querySelectorAll("#panels > .window:not([hidden])").length === n, opened + 1);
    }
    await page.locator("#picture").blur();
    await settle(page);
    await page.screenshot({ path: join(top, shot.file) });
    await page.context().close();
  }
} finally {
  await browser.close();
  served.server.close();
}

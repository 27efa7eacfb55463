// The caption strip where the program runs in a browser (the WebAssembly build, which has no
// cairo): the browser's own canvas draws the text, in DejaVu Sans where the system has it, else
// its sans-serif, with the same sizes and placing as the desktop's strip. The canvas smooths the
// glyphs' edges; a pixel a quarter covered is ink, so the strip holds the two palette
// colours only, as the desktop's does. Where there is no canvas (the tests under node) the strip
// stays blank, as when cairo cannot draw.
#include <emscripten.h>

#include <vector>

#include "drawing/CairoFonts.h"
#include "drawing/CaptionLayout.h"
#include "drawing/CaptionStrip.h"

namespace {

// The canvas's coverage from which a pixel is ink: a quarter, so that the thin strokes of a small
// text, which the canvas spreads over two pixels at half cover each, keep a whole pixel.
constexpr unsigned char kInkCoverage = 64;

// Draws the text into a canvas of width x rows and copies the alpha of its pixels to coverage;
// answers 0 where there is no canvas to draw with.
// clang-format off
EM_JS(int, DrawTextCoverage, (const char* text, const char* addition, const char* join,
                              int width, int rows, double fontPerRow, double least, double step,
                              double margin, const char* shortened, unsigned char* coverage), {
  if (typeof OffscreenCanvas === "undefined") return 0;
  let words = UTF8ToString(text);
  const mark = UTF8ToString(shortened);
  const context = new OffscreenCanvas(width, rows).getContext("2d");
  if (!context) return 0;
  const room = width - 2 * margin;
  const choose = (s) => { context.font = s + 'px "DejaVu Sans", sans-serif'; };
  // As the desktop's strip: the addition follows where both fit whole at the least size.
  const added = UTF8ToString(addition);
  if (added) {
    const whole = words + UTF8ToString(join) + added;
    choose(least);
    if (context.measureText(whole).width <= room) words = whole;
  }
  let size = Math.max(least, rows * fontPerRow);
  choose(size);
  let measured = context.measureText(words);
  const ascentOf = (m, s) => m.fontBoundingBoxAscent ?? s * 0.76;
  const descentOf = (m, s) => m.fontBoundingBoxDescent ?? s * 0.24;
  if (ascentOf(measured, size) + descentOf(measured, size) > rows) {
    for (let i = 0; i < width * rows; ++i) HEAPU8[coverage + i] = 0;
    return 1;
  }
  while (measured.width > room && size > least) {
    size = Math.max(least, Math.min(size - step, size * room / measured.width));
    choose(size);
    measured = context.measureText(words);
  }
  if (measured.width > room) {
    // As the desktop's strip: the state before the first ": " shortened first, the numbers
    // after it kept; where that leaves them too long, they stand alone, shortened at their end
    // if they must be.
    const startThatFits = (head, tail) => {
      const characters = Array.from(head);
      for (let end = characters.length; end > 0; --end) {
        const text = characters.slice(0, end).join("").trimEnd() + mark + tail;
        if (context.measureText(text).width <= room) return text;
      }
      return "";
    };
    const colon = words.indexOf(": ");
    let kept = "";
    if (colon >= 0) {
      kept = startThatFits(words.slice(0, colon), words.slice(colon));
      if (!kept) {
        const numbers = words.slice(colon + 2);
        kept = context.measureText(numbers).width <= room ? numbers : startThatFits(numbers, "");
      }
    } else {
      kept = startThatFits(words, "");
    }
    words = kept || mark;
    measured = context.measureText(words);
  }
  const ascent = ascentOf(measured, size);
  const descent = descentOf(measured, size);
  const x = Math.max(margin, (width - measured.width) / 2);
  const baseline = (rows - (ascent + descent)) / 2 + ascent;
  context.fillStyle = "#000";
  context.fillText(words, Math.trunc(x), Math.trunc(baseline + 0.5));
  const data = context.getImageData(0, 0, width, rows).data;
  for (let i = 0; i < width * rows; ++i) HEAPU8[coverage + i] = data[4 * i + 3];
  return 1;
});
// clang-format on

}  // namespace

namespace drawing {

bool DrawCaptionStrip(const std::string& text, int width, std::uint8_t* pixels, int stride,
                      const std::string& addition) {
  const int rows = CaptionRows(width);
  ClearCaptionStrip(width, pixels, stride);
  if (rows <= 0) {
    return true;
  }
  std::vector<unsigned char> coverage(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows));
  if (DrawTextCoverage(text.c_str(), addition.c_str(), kCaptionJoin, width, rows,
                       kCaptionFontPerRow, kCaptionLeastFontSize,
                       kCaptionFontSizeStep, kCaptionSideMargin, kCaptionShortened,
                       coverage.data()) == 0) {
    return false;
  }
  InkWhereCovered(coverage.data(), width, kInkCoverage, width, pixels, stride);
  return true;
}

}  // namespace drawing

void ReleaseCairoFontsAtExit() {}
void KeepCairoFontsAtExit() {}

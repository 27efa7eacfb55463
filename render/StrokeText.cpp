#include "render/StrokeText.h"

#include <cmath>
#include <cstdint>

namespace {

struct Stroke {
  float x1, y1, x2, y2;
};

// The seven segments of a digit: top, top right, bottom right, bottom, bottom left, top left,
// middle.
constexpr Stroke kSegments[7] = {
    {0.0f, 0.0f, 0.6f, 0.0f}, {0.6f, 0.0f, 0.6f, 0.5f}, {0.6f, 0.5f, 0.6f, 1.0f},
    {0.0f, 1.0f, 0.6f, 1.0f}, {0.0f, 0.5f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.5f},
    {0.0f, 0.5f, 0.6f, 0.5f},
};
// Bit s of a digit's mask lights kSegments[s].
constexpr std::uint8_t kDigitSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66,
                                             0x6d, 0x7d, 0x07, 0x7f, 0x6f};

std::vector<Stroke> GlyphStrokes(char c) {
  if (c == '1') {
    return {{0.15f, 0.15f, 0.3f, 0.0f}, {0.3f, 0.0f, 0.3f, 1.0f}};
  }
  if (c >= '0' && c <= '9') {
    std::vector<Stroke> strokes;
    for (int s = 0; s < 7; ++s) {
      if ((kDigitSegments[c - '0'] >> s) & 1) {
        strokes.push_back(kSegments[s]);
      }
    }
    return strokes;
  }
  switch (c) {
    case '-':
      return {{0.0f, 0.5f, 0.4f, 0.5f}};
    case '.':
      return {{0.1f, 0.9f, 0.1f, 1.0f}};
    case 'x':
      return {{0.0f, 0.4f, 0.6f, 1.0f}, {0.6f, 0.4f, 0.0f, 1.0f}};
    case 'y':
      return {{0.0f, 0.4f, 0.3f, 0.8f}, {0.6f, 0.4f, 0.1f, 1.15f}};
    case '=':
      return {{0.05f, 0.4f, 0.55f, 0.4f}, {0.05f, 0.7f, 0.55f, 0.7f}};
    case '/':
      return {{0.0f, 1.0f, 0.6f, 0.0f}};
    case 'd':
      return {{0.6f, 0.0f, 0.6f, 1.0f}, {0.6f, 0.4f, 0.0f, 0.4f}, {0.0f, 0.4f, 0.0f, 1.0f},
              {0.0f, 1.0f, 0.6f, 1.0f}};
    case 'h':
      return {{0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.4f, 0.6f, 0.4f}, {0.6f, 0.4f, 0.6f, 1.0f}};
    case 'r':
      return {{0.0f, 0.4f, 0.0f, 1.0f}, {0.0f, 0.6f, 0.2f, 0.4f}, {0.2f, 0.4f, 0.5f, 0.4f}};
    case 'R':
      return {{0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.45f, 0.0f}, {0.45f, 0.0f, 0.6f, 0.15f},
              {0.6f, 0.15f, 0.6f, 0.35f}, {0.6f, 0.35f, 0.45f, 0.5f}, {0.45f, 0.5f, 0.0f, 0.5f},
              {0.25f, 0.5f, 0.6f, 1.0f}};
    default:
      return {};
  }
}

float Advance(char c) {
  switch (c) {
    case '.':
      return 0.4f;
    case '1':
      return 0.6f;
    case '-':
      return 0.6f;
    case ' ':
      return 0.45f;
    case 'r':
      return 0.7f;
    default:
      return 0.85f;
  }
}

}  // namespace

bool HasStrokeGlyph(char c) {
  return c == ' ' || !GlyphStrokes(c).empty();
}

float StrokeTextWidth(const std::string& text) {
  float width = 0.0f;
  for (const char c : text) {
    width += Advance(c);
  }
  return text.empty() ? 0.0f : width - 0.25f;
}

void DrawStrokeText(FillBand& band, const PlacedText& placed, double height, int colour) {
  double left = placed.left;
  for (const char c : placed.text) {
    for (const Stroke& s : GlyphStrokes(c)) {
      const auto x = [&](float u) { return static_cast<int>(std::lround(left + u * height)); };
      const auto y = [&](float v) {
        return static_cast<int>(std::lround(placed.top + v * height));
      };
      // A line leaves its end point out; a stroke is drawn both ways so that it has both ends.
      DrawLineInBand(band, x(s.x1), y(s.y1), x(s.x2), y(s.y2), colour);
      DrawLineInBand(band, x(s.x2), y(s.y2), x(s.x1), y(s.y1), colour);
    }
    left += Advance(c) * height;
  }
}


void DrawRimmedStrokeTexts(FillBand& band, const std::vector<PlacedText>& texts, double height,
                           int strokeWidth, int ink) {
  const int lineWidth = band.lineWidth;
  band.lineWidth = strokeWidth + 2;
  for (const PlacedText& text : texts) {
    DrawStrokeText(band, text, height, backgroundColour);
  }
  band.lineWidth = strokeWidth;
  for (const PlacedText& text : texts) {
    DrawStrokeText(band, text, height, ink);
  }
  band.lineWidth = lineWidth;
}

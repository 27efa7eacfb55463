#include "render/StrokeText.h"

#include <cmath>

#include "model/Mesh.h"

namespace {

struct Stroke {
  float x1, y1, x2, y2;
};

// Strokes along an elliptic arc about (cx, cy) from angle `from` to `to` in degrees, 0 to the
// right and 90 down, as the box's y runs, in `pieces` straight strokes.
void AddArc(std::vector<Stroke>* strokes, float cx, float cy, float rx, float ry, float from,
            float to, int pieces) {
  constexpr float kDegree = 3.14159265f / 180.0f;
  float x = cx + rx * std::cos(from * kDegree);
  float y = cy + ry * std::sin(from * kDegree);
  for (int i = 1; i <= pieces; ++i) {
    const float angle = (from + (to - from) * static_cast<float>(i) / static_cast<float>(pieces)) * kDegree;
    const float nextX = cx + rx * std::cos(angle);
    const float nextY = cy + ry * std::sin(angle);
    strokes->push_back({x, y, nextX, nextY});
    x = nextX;
    y = nextY;
  }
}

// The digits are drawn as a hand writes them, with round bowls: a zero is a narrow oval, so
// that it reads apart from a D or an O, and no digit is the square of seven segments that
// reads as a letter at ten pixels.
std::vector<Stroke> DigitStrokes(char c) {
  std::vector<Stroke> s;
  switch (c) {
    case '0':
      AddArc(&s, 0.3f, 0.5f, 0.27f, 0.5f, 0.0f, 360.0f, 16);
      break;
    case '1':
      s = {{0.12f, 0.2f, 0.32f, 0.0f}, {0.32f, 0.0f, 0.32f, 1.0f}};
      break;
    case '2':
      AddArc(&s, 0.3f, 0.27f, 0.28f, 0.27f, 180.0f, 380.0f, 8);
      s.push_back({s.back().x2, s.back().y2, 0.0f, 1.0f});
      s.push_back({0.0f, 1.0f, 0.6f, 1.0f});
      break;
    case '3':
      AddArc(&s, 0.3f, 0.25f, 0.26f, 0.25f, 200.0f, 450.0f, 8);
      AddArc(&s, 0.3f, 0.75f, 0.29f, 0.25f, 270.0f, 520.0f, 8);
      break;
    case '4':
      s = {{0.45f, 1.0f, 0.45f, 0.0f}, {0.45f, 0.0f, 0.0f, 0.7f}, {0.0f, 0.7f, 0.6f, 0.7f}};
      break;
    case '5':
      s = {{0.55f, 0.0f, 0.08f, 0.0f}, {0.08f, 0.0f, 0.05f, 0.49f}};
      AddArc(&s, 0.28f, 0.69f, 0.3f, 0.31f, 220.0f, 500.0f, 10);
      break;
    case '6':
      AddArc(&s, 0.3f, 0.7f, 0.28f, 0.3f, 0.0f, 360.0f, 14);
      AddArc(&s, 0.6f, 0.7f, 0.58f, 0.7f, 180.0f, 262.0f, 6);
      break;
    case '7':
      s = {{0.0f, 0.0f, 0.6f, 0.0f}, {0.6f, 0.0f, 0.2f, 1.0f}};
      break;
    case '8':
      AddArc(&s, 0.3f, 0.24f, 0.24f, 0.24f, 0.0f, 360.0f, 12);
      AddArc(&s, 0.3f, 0.74f, 0.28f, 0.26f, 0.0f, 360.0f, 12);
      break;
    case '9':
      AddArc(&s, 0.3f, 0.3f, 0.28f, 0.3f, 0.0f, 360.0f, 14);
      AddArc(&s, 0.0f, 0.3f, 0.58f, 0.7f, 0.0f, 82.0f, 6);
      break;
    default:
      break;
  }
  return s;
}

std::vector<Stroke> GlyphStrokes(char c) {
  if (c >= '0' && c <= '9') {
    return DigitStrokes(c);
  }
  std::vector<Stroke> s;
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
      AddArc(&s, 0.28f, 0.7f, 0.28f, 0.3f, 0.0f, 360.0f, 12);
      s.push_back({0.56f, 0.0f, 0.56f, 1.0f});
      return s;
    case 'h':
      s = {{0.0f, 0.0f, 0.0f, 1.0f}};
      AddArc(&s, 0.3f, 0.7f, 0.3f, 0.3f, 180.0f, 360.0f, 6);
      s.push_back({0.6f, 0.7f, 0.6f, 1.0f});
      return s;
    case 'r':
      s = {{0.0f, 0.4f, 0.0f, 1.0f}};
      AddArc(&s, 0.35f, 0.8f, 0.35f, 0.4f, 180.0f, 290.0f, 4);
      return s;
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


TextBox BoxOf(const PlacedText& placed, double height, double margin) {
  return {placed.left - margin, placed.top - margin,
          placed.left + StrokeTextWidth(placed.text) * height + margin,
          placed.top + height + margin};
}

double PlateMargin(int strokeWidth) {
  return strokeWidth + 1.0;
}

void DrawPlatedStrokeTexts(FillBand& band, const std::vector<PlacedText>& texts, double height,
                           int strokeWidth, int ink) {
  const int lineWidth = band.lineWidth;
  // A stroke is drawn as a square strokeWidth across about each of its points, so that the
  // plate reaches a pixel beyond the ink on every side.
  const double margin = PlateMargin(strokeWidth);
  for (const PlacedText& text : texts) {
    const TextBox box = BoxOf(text, height, margin);
    MeshVertex corner[4]{};
    const double xs[4] = {box.left, box.right, box.right, box.left};
    const double ys[4] = {box.top, box.top, box.bottom, box.bottom};
    for (int k = 0; k < 4; ++k) {
      corner[k].sx = static_cast<std::int16_t>(std::lround(xs[k]));
      corner[k].sy = static_cast<std::int16_t>(std::lround(ys[k]));
    }
    FillQuadInBand(band, corner[0], corner[1], corner[2], corner[3],
                   static_cast<std::uint8_t>(backgroundColour));
  }
  band.lineWidth = strokeWidth;
  for (const PlacedText& text : texts) {
    DrawStrokeText(band, text, height, ink);
  }
  band.lineWidth = lineWidth;
}

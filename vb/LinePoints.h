// The points of a line as VBManager::Line draws them, for every drawer that must put down the
// same pixels: from (x1, y1) toward (x2, y2), the start point visited and the end point not. Each
// point steps one pixel along the longer axis, and along the shorter one too whenever the error
// term (starting at half the longer difference) reaches the longer difference; a tie between the
// axes goes to y. visit(x, y, offset) gets each point and its offset y * rowStride + x in a buffer
// of that row stride, kept up by additions.
#pragma once

#include <cstdint>
#include <cstdlib>

template <typename Visit>
void ForEachLinePoint(int x1, int y1, int x2, int y2, std::int64_t rowStride, Visit&& visit) {
  const int dx = x2 - x1;
  const int dy = y2 - y1;
  const int sx = (dx > 0) - (dx < 0);
  const int sy = (dy > 0) - (dy < 0);
  const bool xMajor = std::abs(dx) > std::abs(dy);
  const int longDelta = xMajor ? std::abs(dx) : std::abs(dy);
  const int shortDelta = xMajor ? std::abs(dy) : std::abs(dx);
  const int straightX = xMajor ? sx : 0;
  const int straightY = xMajor ? 0 : sy;
  const std::int64_t straightStep = straightY * rowStride + straightX;
  const std::int64_t diagonalStep = sy * rowStride + sx;
  int x = x1;
  int y = y1;
  std::int64_t offset = y1 * rowStride + x1;
  int error = longDelta / 2;
  for (int i = 0; i < longDelta; ++i) {
    visit(x, y, offset);
    error += shortDelta;
    if (error >= longDelta) {
      error -= longDelta;
      x += sx;
      y += sy;
      offset += diagonalStep;
    } else {
      x += straightX;
      y += straightY;
      offset += straightStep;
    }
  }
}

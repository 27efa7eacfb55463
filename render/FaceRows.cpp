#include "render/FaceRows.h"

#include <algorithm>

namespace {

// The work of a face, in rough units of the filler's time: a part for the face itself (its
// corners, the reset, the four edges) and for each row it covers a part and one more for every
// sixteen pixels of the widest span.
constexpr std::int64_t kFaceWork = 16;
constexpr std::int64_t kRowWork = 2;
constexpr int kPixelsPerWork = 16;

}  // namespace

void FaceRows::Prepare(int parts, int height, int margin) {
  const auto faceTotal = static_cast<std::size_t>(faceCount);
  drawn_.resize(faceTotal);
  top_.resize(faceTotal);
  bottom_.resize(faceTotal);
  work_.resize(static_cast<std::size_t>(parts));
  for (std::vector<std::int64_t>& work : work_) {
    work.assign(static_cast<std::size_t>(height) + 1, 0);
  }
  height_ = height;
  margin_ = margin;
}

void FaceRows::Find(int part, int first, int last) {
  std::vector<std::int64_t>& work = work_[static_cast<std::size_t>(part)];
  const ViewSettings& settings = viewSettings;
  for (int m = first; m < last; ++m) {
    const auto k = static_cast<std::size_t>(m);
    const MeshFace& face = faces[m];
    // A face not drawn is passed over on its first byte (InBand), so its rows are not needed:
    // about half the faces of a frame face away, and their corners are not read.
    drawn_[k] = FaceIsDrawn(face, settings) ? 1 : 0;
    if (drawn_[k] == 0) {
      continue;
    }
    const MeshVertex& a = vertices[face.corner0];
    const MeshVertex& b = vertices[face.corner1];
    const MeshVertex& c = vertices[face.corner2];
    const MeshVertex& d = vertices[face.corner3];
    const int top = std::min(std::min(a.sy, b.sy), std::min(c.sy, d.sy));
    const int bottom = std::max(std::max(a.sy, b.sy), std::max(c.sy, d.sy));
    top_[k] = static_cast<std::int16_t>(top);
    bottom_[k] = static_cast<std::int16_t>(bottom);
    // Corners outside the picture are left to the filler, which refuses their edges; they add
    // no work here.
    if (top < 0 || bottom >= height_) {
      continue;
    }
    const int left = std::min(std::min(a.sx, b.sx), std::min(c.sx, d.sx));
    const int right = std::max(std::max(a.sx, b.sx), std::max(c.sx, d.sx));
    const std::int64_t perRow = kRowWork + (right - left) / kPixelsPerWork;
    work[static_cast<std::size_t>(top)] += kFaceWork + perRow;
    work[static_cast<std::size_t>(bottom) + 1] -= perRow;
    // The face's own part counts in its first row only.
    work[static_cast<std::size_t>(top) + 1] -= kFaceWork;
  }
}

std::vector<int> FaceRows::SplitRows(int most, std::int64_t workPerBand) const {
  // The work of every row, then the running total; band k ends where the total passes k + 1
  // shares.
  std::vector<std::int64_t> total(static_cast<std::size_t>(height_), 0);
  std::int64_t rowWork = 0;
  std::int64_t sum = 0;
  for (int y = 0; y < height_; ++y) {
    for (const std::vector<std::int64_t>& work : work_) {
      rowWork += work[static_cast<std::size_t>(y)];
    }
    sum += rowWork + 1;  // every row costs something, so that empty rows are shared out too
    total[static_cast<std::size_t>(y)] = sum;
  }
  const int count = static_cast<int>(
      std::clamp<std::int64_t>(sum / std::max<std::int64_t>(workPerBand, 1), 1, most));
  std::vector<int> edges(static_cast<std::size_t>(count) + 1, 0);
  edges[static_cast<std::size_t>(count)] = height_;
  int y = 0;
  for (int k = 1; k < count; ++k) {
    const std::int64_t share = sum * k / count;
    while (y < height_ && total[static_cast<std::size_t>(y)] < share) {
      ++y;
    }
    // At least one row for this band and for each band after it.
    const int lowest = edges[static_cast<std::size_t>(k) - 1] + 1;
    const int highest = height_ - (count - k);
    edges[static_cast<std::size_t>(k)] = std::clamp(y, lowest, highest);
  }
  return edges;
}

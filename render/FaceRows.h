// What a frame drawn in bands finds out about its faces once, for all its bands: which faces it
// draws, the rows each covers, and how the rows are best shared out so that every band has about
// as much to draw. A band then passes over the faces outside its rows reading a few bytes each.
#pragma once

#include <cstdint>
#include <vector>

#include "model/Mesh.h"
#include "render/ScanConvert.h"
#include "settings/ViewSettings.h"

// The faces RenderScene draws: those of the revealed sectors, and of these, outside the
// wireframe mode and the reveal, only those that face the viewer.
inline bool FaceIsDrawn(const MeshFace& face, const ViewSettings& settings) {
  constexpr std::int16_t kWireframe = 1;
  if (face.sector >= settings.revealedSectors) {
    return false;
  }
  const bool revealing = settings.revealedSectors < settings.sectors;
  return settings.drawMode == kWireframe || revealing || face.eyeNormal[2] > 0.0;
}

class FaceRows {
 public:
  // Sizes the records for the mesh's faces, found in `parts` parts, in a picture of `height`
  // rows whose lines reach `margin` rows beyond their ends.
  void Prepare(int parts, int height, int margin);
  // Faces first .. last - 1, as part `part`; parts may be found at the same time. The mesh must
  // be transformed.
  void Find(int part, int first, int last);
  // The rows of at most `most` bands, as many as have each at least workPerBand of the estimated
  // work of drawing the faces, and at least one: count + 1 rows, band k taking rows edges[k] ..
  // edges[k + 1] - 1, each at least one row, the work shared out about evenly.
  std::vector<int> SplitRows(int most, std::int64_t workPerBand) const;

  bool InBand(int m, const FillBand& band) const {
    const auto k = static_cast<std::size_t>(m);
    return drawn_[k] != 0 && bottom_[k] + margin_ >= band.firstRow &&
           top_[k] - margin_ <= band.lastRow;
  }

 private:
  std::vector<std::uint8_t> drawn_;
  std::vector<std::int16_t> top_;
  std::vector<std::int16_t> bottom_;
  // Per part, the estimated work of each row as differences: the work of row y is the sum of
  // the entries up to y.
  std::vector<std::vector<std::int64_t>> work_;
  int height_ = 0;
  int margin_ = 0;
};

// The size the frame is drawn at and the projection that fills it.
//
// A picture of W x H pixels shows the largest 4:3 view that fits, centred: scale =
// min(W / 4, H / 3) pixels per unit, model (0, 0) on column W / 2 and row H / 2 (as fractions;
// every conversion to a column or row truncates toward zero). A 4:3 picture is filled exactly;
// a wider one gets background margins left and right, a taller one above and below. At the
// start size of 400 x 300 this is 100 pixels per unit with (0, 0) on column 200, row 150.
//
// Every point of the scene lies within sqrt(2) units of the origin (profiles stay within -1 and
// 1 on [-1, 1], the axis cross reaches 1.4), and the view reaches at least 2 units to each side
// and 1.5 up and down. The gap of at least 1.5 - sqrt(2) > 0.0857 units is more than one pixel
// once the scale reaches 12, which is what kMinPictureSide guarantees: every projected point
// then lies inside the picture, its top row and left column included, and never on row H.
#pragma once

constexpr int kMinPictureSide = 48;
constexpr int kMaxPictureSide = 4000;

// The sizes every line is drawn one pixel wide at: up to the start size; above it lines grow
// by a pixel for every 100 pixels per unit.
constexpr double kThinLineScale = 100.0;

struct PictureFrame {
  int width = 400;
  int height = 300;
  double scale = 100.0;    // pixels per unit
  double originX = 2.0;    // units from the left edge to x = 0: width / 2 / scale
  double originY = 1.5;    // units from the bottom edge to y = 0: height / 2 / scale
  double unitStep = 0.01;  // units per pixel: 1 / scale
  int lineWidth = 1;       // pixels across every line: max(1, round(scale / 100))

  // The column of model x and the row of model y, truncated as the projection truncates.
  int ColumnOf(double x) const { return static_cast<int>((x + originX) * scale); }
  int RowOf(double y) const { return height - static_cast<int>((y + originY) * scale); }
  // The model x at the left edge of a column.
  double XOfColumn(int column) const { return column * unitStep - originX; }

  friend bool operator==(const PictureFrame&, const PictureFrame&) = default;
};

// The frame of a picture of width x height pixels, each within kMinPictureSide ..
// kMaxPictureSide.
PictureFrame MakePictureFrame(int width, int height);

// Whether width x height is a size the renderer draws at.
bool IsPictureSize(int width, int height);

// The frame the renderer draws now: the start size until SetPictureSize changes it. The main VB
// must hold at least this many columns and rows; a frame drawn into a smaller one draws nothing.
const PictureFrame& CurrentPicture();
void SetPictureSize(int width, int height);

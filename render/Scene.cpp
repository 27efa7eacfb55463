#include "render/Scene.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

#include "model/CurrentRegion.h"
#include "model/ProblemAxes.h"
#include "platform/Processors.h"
#include "process/FreshProcess.h"
#include "render/AxisNumbers.h"
#include "render/BandChooser.h"
#include "render/BandPool.h"
#include "render/CutAway.h"
#include "render/FaceRows.h"
#include "render/Picture.h"
#include "render/ProblemAxesPicture.h"
#include "render/ProfileCurve.h"
#include "render/Rotation.h"
#include "render/TypicalPieceView.h"
#include "render/ScanConvert.h"
#include "settings/ViewerState.h"
#include "settings/ViewSettings.h"
#include "text/FloatBits.h"
#include "vb/VBManager.h"

namespace {

constexpr MeshVertex AxisVertex(double x, double y, double z) {
  return MeshVertex{{x, y, z}, {0.0, 0.0, 0.0}, 0, 0, 0, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};
}

constexpr int kXAxisColour = kRevolutionAxisColour;
constexpr int kYAxisColour = 143;
constexpr int kZAxisColour = 207;

// Where the problem's own axes are shown, an axis turned partly out of the picture keeps the
// part in it; the axis cross of every other state leaves such a line out, as it always has.
void AxisLine(FillBand& band, const MeshVertex& from, const MeshVertex& to, int colour) {
  if (ProblemAxesShown()) {
    DrawAxisLineInBand(band, from.sx, from.sy, to.sx, to.sy, colour);
  } else {
    DrawLineInBand(band, from.sx, from.sy, to.sx, to.sy, colour);
  }
}

bool HasMesh() {
  return vertices != nullptr && vertexCount > 0 && faces != nullptr && faceCount > 0;
}

}  // namespace

MeshVertex axisVertices[kAxisVertexCount] = {
    AxisVertex(-1.4, 0.0, 0.0), AxisVertex(1.4, 0.0, 0.0),  AxisVertex(1.3, 0.1, 0.0),
    AxisVertex(1.3, -0.1, 0.0), AxisVertex(0.0, -1.4, 0.0), AxisVertex(0.0, 1.4, 0.0),
    AxisVertex(-0.1, 1.3, 0.0), AxisVertex(0.1, 1.3, 0.0),  AxisVertex(0.0, 0.0, -1.4),
    AxisVertex(0.0, 0.0, 1.4),  AxisVertex(0.0, 0.1, 1.3),  AxisVertex(0.0, -0.1, 1.3),
};

void DrawAxis(std::int16_t piece) {
  DrawAxisInBand(MainBand(), piece);
}

void DrawAxisInBand(FillBand& band, std::int16_t piece) {
  const MeshVertex* const axis = axisVertices;
  switch (piece) {
    case 0:
    case 1:
    case 2:
      // The x axis is cut at the mesh's two end vertices; without a mesh it has no pieces.
      if (vertices == nullptr || vertexCount <= 0) {
        return;
      }
      break;
    default:
      break;
  }
  const MeshVertex* const mesh = vertices;
  const bool problemAxes = ProblemAxesShown();
  const int lineWidth = band.lineWidth;
  if (problemAxes && piece >= 0 && piece <= 2) {
    band.lineWidth = RevolutionAxisWidth(lineWidth);
  }
  const int yAxisColour = problemAxes ? kProblemAxisColour : kYAxisColour;
  switch (piece) {
    case 0:
      AxisLine(band, axis[0], mesh[0], kXAxisColour);
      break;
    case 1:
      AxisLine(band, mesh[0], mesh[vertexCount - 1], kXAxisColour);
      break;
    case 2:
      AxisLine(band, mesh[vertexCount - 1], axis[1], kXAxisColour);
      AxisLine(band, axis[1], axis[2], kXAxisColour);
      AxisLine(band, axis[1], axis[3], kXAxisColour);
      break;
    case 3:
      AxisLine(band, axis[4], axis[5], yAxisColour);
      AxisLine(band, axis[5], axis[6], yAxisColour);
      AxisLine(band, axis[5], axis[7], yAxisColour);
      if (problemAxes) {
        DrawParallelAxisInBand(band);
      }
      break;
    case 4:
      // The problem's axes are x and y; its solid's depth has no axis of the problem's.
      if (problemAxes) {
        break;
      }
      AxisLine(band, axis[8], axis[9], kZAxisColour);
      AxisLine(band, axis[9], axis[10], kZAxisColour);
      AxisLine(band, axis[9], axis[11], kZAxisColour);
      break;
    default:
      break;
  }
  band.lineWidth = lineWidth;
}

namespace {

// The parts of the transformation pass, over ranges of the mesh so that threads can share them.
void TransformVertices(const Rotation& rotation, const PictureFrame& picture, int first,
                       int last) {
  const std::uint8_t sideBase = viewSettings.sideBaseColour;
  for (int i = first; i < last; ++i) {
    MeshVertex& v = vertices[i];
    rotation.Apply(v.pos, v.eye);
    rotation.Apply(v.normal, v.eyeNormal);
    Project(picture, v.eye, v.sx, v.sy);
    v.shade = static_cast<std::uint8_t>(Shade(v.eyeNormal, sideBase));
  }
}

// The x axis's vertices (the first four) stay where they are; the y and z axes stand at the
// cross's x (model/CurrentRegion.h). Where the problem's own axes are shown, the x axis reaches
// beyond the cross, wherever the problem's 0 puts it in view.
void TransformAxis(const Rotation& rotation, const PictureFrame& picture) {
  constexpr int kFirstCrossVertex = 4;
  constexpr double kBeyondCross = 0.2;
  const double cross = AxisCrossPictureX();
  const bool problemAxes = ProblemAxesShown();
  const double leftShift =
      problemAxes ? std::min(0.0, cross - kBeyondCross + kAxisShaftEnd) : 0.0;
  const double rightShift =
      problemAxes ? std::max(0.0, cross + kBeyondCross - kAxisShaftEnd) : 0.0;
  for (int k = 0; k < kAxisVertexCount; ++k) {
    MeshVertex& v = axisVertices[k];
    const double shift = k >= kFirstCrossVertex ? cross : k == 0 ? leftShift : rightShift;
    if (shift == 0.0) {
      rotation.Apply(v.pos, v.eye);
    } else {
      const double pos[3] = {v.pos[0] + shift, v.pos[1], v.pos[2]};
      rotation.Apply(pos, v.eye);
    }
    Project(picture, v.eye, v.sx, v.sy);
  }
  ProjectProblemAxes(rotation, picture);
  if (viewSettings.axisNumbers != 0) {
    ProjectAxisNumbers(rotation, picture);
  }
  if (TypicalPieceDrawn(viewSettings)) {
    // The piece's labels keep clear of the axes' numbers, and a number they or the piece still
    // meet is left out.
    const bool numbered = viewSettings.axisNumbers != 0;
    ProjectTypicalPiece(rotation, picture, numbered ? AxisNumberObstacles() : LabelObstacles{});
    if (numbered) {
      LeaveOutAxisNumbersMeeting(TypicalPieceFootprint());
    }
  }
}

void TransformFaceNormals(const Rotation& rotation, int first, int last) {
  for (int m = first; m < last; ++m) {
    rotation.Apply(faces[m].normal, faces[m].eyeNormal);
  }
}

}  // namespace

void TransformScene() {
  // Every point and normal of the frame is rotated by the same matrix: the angles do not change
  // while a frame is drawn, so the matrix is brought up to date once and then applied.
  const Rotation rotation = UpdateRotationMatrix();
  const PictureFrame picture = CurrentPicture();
  TransformVertices(rotation, picture, 0, vertexCount);
  TransformAxis(rotation, picture);
  TransformFaceNormals(rotation, 0, faceCount);
}

namespace {

// What the order of a frame depends on, found once after the transformation pass. faces[0] lies
// on the -x end (the front of the strip in Graph mode). When it faces the viewer the -x end is
// nearer, so the faces are painted from the +x end toward it, and the flat faces take the shade
// of the end that faces the viewer.
//
// The shells about the y axis stand nested around an upright axis, which no order along it
// separates; their faces are painted by depth instead, farthest first, each face at the depth of
// its corners' sum.
struct SceneOrder {
  int direction = 1;
  std::uint8_t flatColour = 0;
  const std::vector<int>* byDepth = nullptr;
};

// A depth as an unsigned key that sorts as the depths do: the float's bits with the sign bit
// flipped for positive values and every bit flipped for negative ones.
std::uint32_t DepthKey(double depth) {
  const std::uint32_t bits = FloatBits(static_cast<float>(depth) + 0.0f);
  return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

// The faces the frame draws (FaceIsDrawn), farthest first; equal depths in the order of the
// array, so that a frame is always painted the same way. A radix sort of the depth keys, a byte
// at a time from the lowest, keeps that order among equal keys.
const std::vector<int>* DepthOrder() {
  struct Keyed {
    std::uint32_t key;
    int face;
  };
  static std::vector<Keyed> keyed;
  static std::vector<Keyed> sorted;
  static std::vector<int> order;
  keyed.clear();
  const ViewSettings& settings = viewSettings;
  for (int m = 0; m < faceCount; ++m) {
    const MeshFace& face = faces[m];
    if (FaceIsDrawn(face, settings)) {
      const double depth = vertices[face.corner0].eye[2] + vertices[face.corner1].eye[2] +
                           vertices[face.corner2].eye[2] + vertices[face.corner3].eye[2];
      keyed.push_back({DepthKey(depth), m});
    }
  }
  sorted.resize(keyed.size());
  constexpr int kDigits = 4;
  constexpr std::size_t kBuckets = 256;
  for (int digit = 0; digit < kDigits; ++digit) {
    const int shift = 8 * digit;
    std::size_t start[kBuckets + 1] = {};
    for (const Keyed& k : keyed) {
      ++start[((k.key >> shift) & 0xffu) + 1];
    }
    for (std::size_t bucket = 0; bucket < kBuckets; ++bucket) {
      start[bucket + 1] += start[bucket];
    }
    for (const Keyed& k : keyed) {
      sorted[start[(k.key >> shift) & 0xffu]++] = k;
    }
    keyed.swap(sorted);
  }
  order.resize(keyed.size());
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    order[i] = keyed[i].face;
  }
  return &order;
}

SceneOrder OrderScene() {
  SceneOrder order;
  if (RegionAxis() == RevolutionAxis::kY) {
    order.byDepth = DepthOrder();
  }
  if (faces[0].eyeNormal[2] > 0.0) {
    order.direction = -1;
    order.flatColour =
        static_cast<std::uint8_t>(Shade(vertices[0].eyeNormal, viewSettings.capBaseColour));
  } else {
    order.flatColour = static_cast<std::uint8_t>(
        Shade(vertices[vertexCount - 1].eyeNormal, viewSettings.capBaseColour));
  }
  return order;
}

// The profile curve of the frame, shown over the unturned view when it does not spin; null
// when there is none. Its storage is kept for the next frame.
const std::vector<CurveSegment>* FrameCurve(const PictureFrame& picture) {
  const ViewSettings& s = viewSettings;
  // The curve is traced along the x axis; the upright solid about the y axis shows none.
  if (s.automatic != 0 || s.rotX != 0 || s.rotY != 0 || s.rotZ != 0 ||
      RegionAxis() == RevolutionAxis::kY) {
    return nullptr;
  }
  static std::vector<CurveSegment> curve;
  FindProfileCurve(picture, &curve);
  return &curve;
}

// The scene in painter's order into the rows of one band; curve, when there is one, last. With
// faceRows, a band draws only the faces that reach its rows.
void DrawScene(FillBand& band, const SceneOrder& order, const std::vector<CurveSegment>* curve,
               const FaceRows* faceRows) {
  const ViewSettings& settings = viewSettings;
  const int direction = order.direction;
  // The typical piece fades the rest of the solid to its outlines and stands whole among them.
  const bool piece = TypicalPieceDrawn(settings);
  const bool faded = SolidFaded(settings);
  DrawAxisInBand(band, direction == 1 ? 0 : 2);
  DrawAxisInBand(band, 1);

  const int steps =
      order.byDepth != nullptr ? static_cast<int>(order.byDepth->size()) : faceCount;
  const int half = steps / 2;
  const int first = direction == 1 ? 0 : faceCount - 1;
  for (int step = 0, next = first; step < steps; ++step, next += direction) {
    const int m = order.byDepth != nullptr ? (*order.byDepth)[static_cast<std::size_t>(step)] : next;
    if (order.byDepth != nullptr ? step == half : m == half) {
      DrawAxisInBand(band, 3);
      DrawAxisInBand(band, 4);
    }
    const MeshFace& face = faces[m];
    if (faceRows != nullptr) {
      if (!faceRows->InBand(m, band)) {
        continue;
      }
    } else if (!FaceIsDrawn(face, settings)) {
      continue;
    }
    if (faded) {
      DrawFadedFaceInBand(band, m);
    } else if (face.kind == 0) {
      DrawQuadInBand(band, face, std::nullopt);
    } else {
      DrawQuadInBand(band, face, order.flatColour);
    }
  }

  // A solid faded to its outlines needs no faces to close its cut, which would hide the piece.
  if (!faded) {
    DrawCutFacesInBand(band);
  }
  DrawAxisInBand(band, direction == 1 ? 2 : 0);
  if (piece) {
    DrawTypicalPieceInBand(band);
  }

  if (curve != nullptr) {
    DrawProfileCurveInBand(band, *curve);
  }
  // The axis of revolution over the curve, which runs along it beyond the region's ends: the
  // unturned view the curve is drawn in hides nothing of the ends.
  if (ProblemAxesShown()) {
    if (curve != nullptr) {
      DrawAxisInBand(band, 0);
      DrawAxisInBand(band, 2);
    }
    DrawRevolutionAxisOverInBand(band);
  }
  // The numbers stand over everything, so that none is hidden behind the solid.
  if (settings.axisNumbers != 0) {
    DrawAxisNumbersInBand(band);
  }
  if (piece) {
    DrawTypicalPieceLabelsInBand(band);
  }
}

// Threads draw a picture larger than the start size, in no more bands than it has pieces of
// kMinBandRows rows, so that the faces every band looks at are worth the rows it fills.
constexpr int kStartPixels = kEdgeColumns * kEdgeRows;
constexpr int kMinBandRows = 16;

// Without a number set, as many threads as the process may keep busy up to eight: beyond that
// the pass every band makes over the faces, and the waking of more threads, outgrew the rows
// each saves at 1600 x 1200 on a machine shared with other work.
constexpr int kMostDefaultThreads = BandChooser::kMostBands;
int renderThreads = 0;
int lastFrameBands = 1;
BandChooser bandChooser;
// The picture size the chooser's times were found at: a frame's time does not grow in proportion
// to its size (FrameSize), so times found at another size would mislead it.
int chosenWidth = 0;
int chosenHeight = 0;

// A fresh process has chosen no bands yet: the times of an earlier test's frames say nothing
// about the next one's.
[[maybe_unused]] const bool kBandsReset = RegisterFreshProcessReset(ResetStage::kGlobals, [] {
  renderThreads = 0;
  lastFrameBands = 1;
  bandChooser = BandChooser{};
  chosenWidth = 0;
  chosenHeight = 0;
});

int ThreadsToUse() {
  if (renderThreads > 0) {
    return renderThreads;
  }
  // The affinity and the quota are read once: a process is rarely moved to other processors
  // while it runs, and reading them takes longer than a small frame.
  static const int usable = platform::UsableProcessors();
  return std::clamp(usable, 1, kMostDefaultThreads);
}

// A thread is worth waking for a part of the transformation pass of at least this many
// vertices, and for a band of at least this much estimated work (FaceRows' units): less, and
// the hand-over and the pass each band makes over the faces cost more than the band saves.
constexpr int kVerticesPerPart = 4096;
constexpr std::int64_t kWorkPerBand = 100000;

BandPool& Pool() {
  static BandPool pool;
  return pool;
}

// The bands of the picture into pixels of the given stride, the rows shared out evenly.
// The bands of the picture into pixels of the given stride, band k of rows edges[k] ..
// edges[k + 1] - 1.
std::vector<std::unique_ptr<FillBand>>& Bands(const std::vector<int>& edges,
                                              const PictureFrame& picture, std::uint8_t* pixels,
                                              int stride) {
  const int count = static_cast<int>(edges.size()) - 1;
  static std::vector<std::unique_ptr<FillBand>> bands;
  while (static_cast<int>(bands.size()) < count) {
    bands.push_back(std::make_unique<FillBand>());
  }
  for (int k = 0; k < count; ++k) {
    FillBand& band = *bands[static_cast<std::size_t>(k)];
    band.firstRow = edges[static_cast<std::size_t>(k)];
    band.lastRow = edges[static_cast<std::size_t>(k) + 1] - 1;
    band.width = picture.width;
    band.height = picture.height;
    band.lineWidth = picture.lineWidth;
    band.pixels = pixels;
    band.stride = stride;
  }
  return bands;
}

// The main VB when it holds the whole picture, without a word when it does not: the main band
// then draws the frame and reports.
std::uint8_t* WholePictureVB(const PictureFrame& picture, int* stride) {
  if (viewerState.mainVB < 0 || viewerState.mainVB >= VBManager::kSlotCount) {
    return nullptr;
  }
  const VB& vb = vbManager.slots[viewerState.mainVB];
  if (vb.inUse == 0 || vb.pixels == nullptr || vb.width < picture.width ||
      vb.height < picture.height) {
    return nullptr;
  }
  *stride = vb.width;
  return vb.pixels;
}

}  // namespace

void SetRenderThreads(int threads) {
  renderThreads = std::max(0, threads);
}

int LastFrameBandCount() {
  return lastFrameBands;
}

int RenderBandCount() {
  const PictureFrame& picture = CurrentPicture();
  if (picture.width * picture.height <= kStartPixels) {
    return 1;
  }
  return std::clamp(picture.height / kMinBandRows, 1, ThreadsToUse());
}

namespace {

// A large frame on threads: the transformation pass and the faces' rows shared out in ranges,
// then the bands, each drawing every face in order in its own rows; no more than `most` bands,
// and (unless forced) only as many as have work enough. A thread is woken only for a part of the
// transformation worth its hand-over; a number of threads set is taken as it is (forced), so
// that every number of bands can be compared.
void RenderInBands(int most, bool forced, std::uint8_t* pixels, int stride) {
  const PictureFrame picture = CurrentPicture();
  const Rotation rotation = UpdateRotationMatrix();
  const int parts = forced ? most : std::clamp(vertexCount / kVerticesPerPart, 1, most);
  const auto range = [parts](int n, int k) { return n * k / parts; };
  BandPool& pool = Pool();
  pool.Run(parts, [&](int k) {
    TransformVertices(rotation, picture, range(vertexCount, k), range(vertexCount, k + 1));
  });
  TransformAxis(rotation, picture);

  static FaceRows rows;
  rows.Prepare(parts, picture.height, picture.lineWidth);
  pool.Run(parts, [&](int k) {
    TransformFaceNormals(rotation, range(faceCount, k), range(faceCount, k + 1));
    rows.Find(k, range(faceCount, k), range(faceCount, k + 1));
  });

  const SceneOrder order = OrderScene();
  const std::vector<CurveSegment>* const curveToDraw = FrameCurve(picture);
  const std::vector<int> edges = rows.SplitRows(most, forced ? 0 : kWorkPerBand);
  std::vector<std::unique_ptr<FillBand>>& bands = Bands(edges, picture, pixels, stride);
  lastFrameBands = static_cast<int>(edges.size()) - 1;
  pool.Run(lastFrameBands, [&](int k) {
    DrawScene(*bands[static_cast<std::size_t>(k)], order, curveToDraw, &rows);
  });
}

// The frame in one band on the calling thread, with nothing to share out.
void RenderWhole() {
  lastFrameBands = 1;
  TransformScene();
  DrawScene(MainBand(), OrderScene(), FrameCurve(CurrentPicture()), nullptr);
}

// What a frame's time is compared by, from one frame to the next and between numbers of bands:
// its faces and its pixels, roughly as the filler spends its time on them.
std::int64_t FrameSize() {
  constexpr std::int64_t kPixelsPerFace = 64;
  const PictureFrame& picture = CurrentPicture();
  return faceCount + std::int64_t{picture.width} * picture.height / kPixelsPerFace;
}

}  // namespace

void RenderScene() {
  // Every generated mesh has vertices and faces. Should there be none, there is nothing to order
  // the frame by (faces[0]) nor to cut the x axis at, so the frame stays as it was cleared.
  if (!HasMesh()) {
    return;
  }
  // The cut-away view draws the solid without the wedge facing the viewer, for this frame only.
  const CutAwayFrame cut;
  const int count = RenderBandCount();
  int stride = 0;
  std::uint8_t* const pixels = count > 1 ? WholePictureVB(CurrentPicture(), &stride) : nullptr;
  if (pixels == nullptr) {
    RenderWhole();
    return;
  }
  if (renderThreads > 0) {
    RenderInBands(count, true, pixels, stride);
    return;
  }
  // Without a number of threads set, the bands are as many as the frames before found fastest
  // (BandChooser); one band is drawn without the bands' passes, as a small picture is.
  const PictureFrame& picture = CurrentPicture();
  if (picture.width != chosenWidth || picture.height != chosenHeight) {
    bandChooser = BandChooser{};
    chosenWidth = picture.width;
    chosenHeight = picture.height;
  }
  const auto start = std::chrono::steady_clock::now();
  // The process's processor time, all threads together: the band pool's threads are the only
  // others the process starts.
  const std::clock_t cpuStart = std::clock();
  const int chosen = bandChooser.Choose(count);
  if (chosen == 1) {
    RenderWhole();
  } else {
    RenderInBands(chosen, false, pixels, stride);
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  const double cpuTook = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  bandChooser.Record(lastFrameBands, took.count(), cpuTook, FrameSize());
}

void DrawFrame() {
  vbManager.Set(viewerState.mainVB);
  vbManager.Clear(backgroundColour);
  RenderScene();
}

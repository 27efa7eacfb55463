#include "render/Scene.h"

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

#include "render/BandPool.h"
#include "render/Picture.h"
#include "render/ProfileCurve.h"
#include "render/Rotation.h"
#include "render/ScanConvert.h"
#include "settings/ShellState.h"
#include "settings/ViewSettings.h"
#include "vb/VBManager.h"

namespace {

constexpr MeshVertex AxisVertex(double x, double y, double z) {
  return MeshVertex{{x, y, z}, {0.0, 0.0, 0.0}, 0, 0, 0, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};
}

constexpr int kXAxisColour = 79;
constexpr int kYAxisColour = 143;
constexpr int kZAxisColour = 207;
constexpr std::int16_t kWireframeMode = 1;

void AxisLine(FillBand& band, const MeshVertex& from, const MeshVertex& to, int colour) {
  DrawLineInBand(band, from.sx, from.sy, to.sx, to.sy, colour);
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
      AxisLine(band, axis[4], axis[5], kYAxisColour);
      AxisLine(band, axis[5], axis[6], kYAxisColour);
      AxisLine(band, axis[5], axis[7], kYAxisColour);
      break;
    case 4:
      AxisLine(band, axis[8], axis[9], kZAxisColour);
      AxisLine(band, axis[9], axis[10], kZAxisColour);
      AxisLine(band, axis[9], axis[11], kZAxisColour);
      break;
    default:
      break;
  }
}

void TransformScene() {
  const std::uint8_t sideBase = viewSettings.sideBaseColour;
  // Every point and normal of the frame is rotated by the same matrix: the angles do not change
  // while a frame is drawn, so the matrix is brought up to date once and then applied.
  const Rotation rotation = UpdateRotationMatrix();
  const PictureFrame picture = CurrentPicture();
  for (int i = 0; i < vertexCount; ++i) {
    MeshVertex& v = vertices[i];
    rotation.Apply(v.pos, v.eye);
    rotation.Apply(v.normal, v.eyeNormal);
    Project(picture, v.eye, v.sx, v.sy);
    v.shade = static_cast<std::uint8_t>(Shade(v.eyeNormal, sideBase));
  }
  for (MeshVertex& v : axisVertices) {
    rotation.Apply(v.pos, v.eye);
    Project(picture, v.eye, v.sx, v.sy);
  }
  for (int m = 0; m < faceCount; ++m) {
    rotation.Apply(faces[m].normal, faces[m].eyeNormal);
  }
}

namespace {

// What the order of a frame depends on, found once after the transformation pass. faces[0] lies
// on the -x end (the front of the strip in Graph mode). When it faces the viewer the -x end is
// nearer, so the faces are painted from the +x end toward it, and the flat faces take the shade
// of the end that faces the viewer.
struct SceneOrder {
  int direction = 1;
  std::uint8_t flatColour = 0;
};

SceneOrder OrderScene() {
  SceneOrder order;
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

bool ShowsProfileCurve() {
  const ViewSettings& s = viewSettings;
  return s.automatic == 0 && s.rotX == 0 && s.rotY == 0 && s.rotZ == 0;
}

// The scene in painter's order into the rows of one band; curve, when there is one, last.
void DrawScene(FillBand& band, const SceneOrder& order, const std::vector<CurveSegment>* curve) {
  const ViewSettings& settings = viewSettings;
  const int direction = order.direction;
  DrawAxisInBand(band, direction == 1 ? 0 : 2);
  DrawAxisInBand(band, 1);

  const int half = faceCount / 2;
  const bool revealing = settings.revealedSectors < settings.sectors;
  const bool wireframe = settings.drawMode == kWireframeMode;
  const int first = direction == 1 ? 0 : faceCount - 1;
  for (int step = 0, m = first; step < faceCount; ++step, m += direction) {
    if (m == half) {
      DrawAxisInBand(band, 3);
      DrawAxisInBand(band, 4);
    }
    const MeshFace& face = faces[m];
    if (face.sector >= settings.revealedSectors) {
      continue;
    }
    if (!wireframe && !revealing && !(face.eyeNormal[2] > 0.0)) {
      continue;
    }
    if (face.kind == 0) {
      DrawQuadInBand(band, face, std::nullopt);
    } else {
      DrawQuadInBand(band, face, order.flatColour);
    }
  }

  DrawAxisInBand(band, direction == 1 ? 2 : 0);

  if (curve != nullptr) {
    DrawProfileCurveInBand(band, *curve);
  }
}

// Threads draw a picture larger than the start size. Each band is at least kMinBandRows rows,
// so that the faces every band looks at are worth the rows it fills.
constexpr int kStartPixels = kEdgeColumns * kEdgeRows;
constexpr int kMinBandRows = 16;

int renderThreads = 0;  // 0: as many as the machine has

int ThreadsToUse() {
  if (renderThreads > 0) {
    return renderThreads;
  }
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

BandPool& Pool() {
  static BandPool pool;
  return pool;
}

// The bands of the picture into pixels of the given stride, the rows shared out evenly.
std::vector<std::unique_ptr<FillBand>>& Bands(int count, const PictureFrame& picture,
                                              std::uint8_t* pixels, int stride) {
  static std::vector<std::unique_ptr<FillBand>> bands;
  while (static_cast<int>(bands.size()) < count) {
    bands.push_back(std::make_unique<FillBand>());
  }
  for (int k = 0; k < count; ++k) {
    FillBand& band = *bands[static_cast<std::size_t>(k)];
    band.firstRow = picture.height * k / count;
    band.lastRow = picture.height * (k + 1) / count - 1;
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
  if (shellState.mainVB < 0 || shellState.mainVB >= VBManager::kSlotCount) {
    return nullptr;
  }
  const VB& vb = vbManager.slots[shellState.mainVB];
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

int RenderBandCount() {
  const PictureFrame& picture = CurrentPicture();
  if (picture.width * picture.height <= kStartPixels) {
    return 1;
  }
  return std::clamp(picture.height / kMinBandRows, 1, ThreadsToUse());
}

void RenderScene() {
  // Every generated mesh has vertices and faces. Should there be none, there is nothing to order
  // the frame by (faces[0]) nor to cut the x axis at, so the frame stays as it was cleared.
  if (!HasMesh()) {
    return;
  }
  TransformScene();
  const SceneOrder order = OrderScene();
  const PictureFrame& picture = CurrentPicture();
  std::vector<CurveSegment> curve;
  if (ShowsProfileCurve()) {
    curve = ProfileCurveSegments(picture);
  }
  const std::vector<CurveSegment>* const curveToDraw = ShowsProfileCurve() ? &curve : nullptr;

  const int count = RenderBandCount();
  int stride = 0;
  std::uint8_t* const pixels = count > 1 ? WholePictureVB(picture, &stride) : nullptr;
  if (pixels == nullptr) {
    DrawScene(MainBand(), order, curveToDraw);
    return;
  }
  std::vector<std::unique_ptr<FillBand>>& bands = Bands(count, picture, pixels, stride);
  Pool().Run(count, count, [&](int k) {
    DrawScene(*bands[static_cast<std::size_t>(k)], order, curveToDraw);
  });
}

void DrawFrame() {
  vbManager.Set(shellState.mainVB);
  vbManager.Clear(backgroundColour);
  RenderScene();
}

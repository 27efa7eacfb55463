#include "render/Scene.h"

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

void AxisLine(const MeshVertex& from, const MeshVertex& to, int colour) {
  vbManager.Line(from.sx, from.sy, to.sx, to.sy, colour);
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
      AxisLine(axis[0], mesh[0], kXAxisColour);
      break;
    case 1:
      AxisLine(mesh[0], mesh[vertexCount - 1], kXAxisColour);
      break;
    case 2:
      AxisLine(mesh[vertexCount - 1], axis[1], kXAxisColour);
      AxisLine(axis[1], axis[2], kXAxisColour);
      AxisLine(axis[1], axis[3], kXAxisColour);
      break;
    case 3:
      AxisLine(axis[4], axis[5], kYAxisColour);
      AxisLine(axis[5], axis[6], kYAxisColour);
      AxisLine(axis[5], axis[7], kYAxisColour);
      break;
    case 4:
      AxisLine(axis[8], axis[9], kZAxisColour);
      AxisLine(axis[9], axis[10], kZAxisColour);
      AxisLine(axis[9], axis[11], kZAxisColour);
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
  for (int i = 0; i < vertexCount; ++i) {
    MeshVertex& v = vertices[i];
    rotation.Apply(v.pos, v.eye);
    rotation.Apply(v.normal, v.eyeNormal);
    Project(v.eye, v.sx, v.sy);
    v.shade = static_cast<std::uint8_t>(Shade(v.eyeNormal, sideBase));
  }
  for (MeshVertex& v : axisVertices) {
    rotation.Apply(v.pos, v.eye);
    Project(v.eye, v.sx, v.sy);
  }
  for (int m = 0; m < faceCount; ++m) {
    rotation.Apply(faces[m].normal, faces[m].eyeNormal);
  }
}

void RenderScene() {
  // Every generated mesh has vertices and faces. Should there be none, there is nothing to order
  // the frame by (faces[0]) nor to cut the x axis at, so the frame stays as it was cleared.
  if (!HasMesh()) {
    return;
  }
  const ViewSettings& settings = viewSettings;

  TransformScene();

  // faces[0] lies on the -x end (the front of the strip in Graph mode). When it faces the viewer
  // the -x end is nearer, so the faces are painted from the +x end toward it, and the flat faces
  // take the shade of the end that faces the viewer.
  int direction = 1;
  std::uint8_t flatColour = 0;
  if (faces[0].eyeNormal[2] > 0.0) {
    direction = -1;
    flatColour = static_cast<std::uint8_t>(Shade(vertices[0].eyeNormal, settings.capBaseColour));
  } else {
    flatColour = static_cast<std::uint8_t>(
        Shade(vertices[vertexCount - 1].eyeNormal, settings.capBaseColour));
  }

  DrawAxis(direction == 1 ? 0 : 2);
  DrawAxis(1);

  const int half = faceCount / 2;
  const bool revealing = settings.revealedSectors < settings.sectors;
  const bool wireframe = settings.drawMode == kWireframeMode;
  const int first = direction == 1 ? 0 : faceCount - 1;
  for (int step = 0, m = first; step < faceCount; ++step, m += direction) {
    if (m == half) {
      DrawAxis(3);
      DrawAxis(4);
    }
    const MeshFace& face = faces[m];
    if (face.sector >= settings.revealedSectors) {
      continue;
    }
    if (!wireframe && !revealing && !(face.eyeNormal[2] > 0.0)) {
      continue;
    }
    if (face.kind == 0) {
      DrawSmoothQuad(face);
    } else {
      DrawFlatQuad(face, flatColour);
    }
  }

  DrawAxis(direction == 1 ? 2 : 0);

  if (settings.automatic == 0 && settings.rotX == 0 && settings.rotY == 0 && settings.rotZ == 0) {
    DrawProfileCurve();
  }
}

void DrawFrame() {
  vbManager.Set(shellState.mainVB);
  vbManager.Clear(backgroundColour);
  RenderScene();
}

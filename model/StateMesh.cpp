#include "model/StateMesh.h"

#include "model/Generate.h"
#include "model/MeshAllocation.h"

StateMesh MeshOf(const ViewSettings& state) {
  // The generators write the process's mesh arrays for viewSettings: the viewer's arrays are set
  // aside while they make this one, and are back, untouched, before anything else runs.
  const ViewSettings viewer = viewSettings;
  MeshVertex* const viewerVertices = vertices;
  const std::int16_t viewerVertexCount = vertexCount;
  MeshFace* const viewerFaces = faces;
  const std::int16_t viewerFaceCount = faceCount;
  vertices = nullptr;
  vertexCount = 0;
  faces = nullptr;
  faceCount = 0;
  viewSettings = state;

  GenerateVertices();
  StateMesh mesh;
  mesh.vertices.assign(vertices, vertices + vertexCount);
  mesh.faces.assign(faces, faces + faceCount);
  mesh.sectors = MeshSectors();
  mesh.axis = RegionAxis();
  mesh.washers = HasInnerCurve();
  mesh.fit = CurrentPictureFit();
  ReleaseMeshArrays();

  viewSettings = viewer;
  vertices = viewerVertices;
  vertexCount = viewerVertexCount;
  faces = viewerFaces;
  faceCount = viewerFaceCount;
  return mesh;
}

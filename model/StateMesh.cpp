/*
 * Builds a given state's mesh in the shared arrays, then copies it out for the caller.
 */
#include "model/StateMesh.h"

#include "model/Generate.h"
#include "model/ScopedState.h"

StateMesh MeshOf(const ViewSettings& state) {
  // Must stay in scope through the calls below, which take no state argument.
  const ScopedState scope(state);
  GenerateVertices();
  StateMesh mesh;
  mesh.vertices.assign(vertices, vertices + vertexCount);
  mesh.faces.assign(faces, faces + faceCount);
  mesh.sectors = MeshSectors();
  mesh.axis = RegionAxis();
  mesh.washers = HasInnerCurve();
  mesh.fit = CurrentPictureFit();
  return mesh;
}

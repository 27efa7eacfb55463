// The one place where another state stands in for the viewer's. The renderer, the generators and
// the measures read the process's viewSettings and mesh arrays; for the length of a ScopedState
// those hold another state and the mesh a generation makes for it, while the viewer's settings and
// arrays are put aside untouched. An export draws or measures the state it needs inside one, and
// the viewer is exactly as it was once the scope ends, whatever the scope generated.
#pragma once

#include <cstdint>

#include "model/Mesh.h"
#include "settings/ViewSettings.h"

class ScopedState {
 public:
  // viewSettings becomes `state` and the mesh arrays empty, for a generation to fill.
  explicit ScopedState(const ViewSettings& state);
  // Releases whatever mesh the scope made and puts the viewer's settings and arrays back.
  ~ScopedState();
  ScopedState(const ScopedState&) = delete;
  ScopedState& operator=(const ScopedState&) = delete;

 private:
  ViewSettings viewer_;
  MeshVertex* viewerVertices_;
  std::int16_t viewerVertexCount_;
  MeshFace* viewerFaces_;
  std::int16_t viewerFaceCount_;
};

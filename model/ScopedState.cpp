#include "model/ScopedState.h"

#include "model/MeshAllocation.h"

ScopedState::ScopedState(const ViewSettings& state)
    : viewer_(viewSettings),
      viewerVertices_(vertices),
      viewerVertexCount_(vertexCount),
      viewerFaces_(faces),
      viewerFaceCount_(faceCount) {
  // Emptied, not released: the viewer's records are back in place when the scope ends, so the
  // scope's first generation must not free them.
  vertices = nullptr;
  vertexCount = 0;
  faces = nullptr;
  faceCount = 0;
  viewSettings = state;
}

ScopedState::~ScopedState() {
  ReleaseMeshArrays();
  viewSettings = viewer_;
  vertices = viewerVertices_;
  vertexCount = viewerVertexCount_;
  faces = viewerFaces_;
  faceCount = viewerFaceCount_;
}

#include "model/MeshAllocation.h"

#include <cassert>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "model/Mesh.h"
#include "process/FreshProcess.h"

namespace {

// Allocations left before the simulated exhaustion; negative while none is armed.
int allocationsBeforeFailure = -1;

void DisarmAllocationFailure() {
  allocationsBeforeFailure = -1;
}

[[maybe_unused]] const bool kResetRegistered =
    RegisterFreshProcessReset(ResetStage::kGlobals, DisarmAllocationFailure);

template <typename Record>
Record* AllocateRecords(std::int16_t count) {
  assert(count > 0 && "mesh allocation needs a positive record count");
  Record* records = nullptr;
  if (allocationsBeforeFailure == 0) {
    allocationsBeforeFailure = -1;
  } else {
    if (allocationsBeforeFailure > 0) {
      --allocationsBeforeFailure;
    }
    // Zeroed, so that the fields the renderer fills every frame never hold stray bits.
    records = new (std::nothrow) Record[static_cast<std::size_t>(count)]();
  }
  if (records == nullptr) {
    // std::exit rather than a faster exit: the handlers registered at exit still release the
    // off-screen buffers and the palette.
    std::exit(-1);
  }
  return records;
}

}  // namespace

void ReplaceVertexArray(std::int16_t count) {
  delete[] vertices;
  vertices = nullptr;
  vertexCount = 0;
  vertices = AllocateRecords<MeshVertex>(count);
  vertexCount = count;
}

void ReplaceFaceArray(std::int16_t count) {
  delete[] faces;
  faces = nullptr;
  faceCount = 0;
  faces = AllocateRecords<MeshFace>(count);
  faceCount = count;
}

void ReleaseMeshArrays() {
  delete[] vertices;
  vertices = nullptr;
  vertexCount = 0;
  delete[] faces;
  faces = nullptr;
  faceCount = 0;
}

void FailMeshAllocationAfter(int successes) {
  allocationsBeforeFailure = successes;
}

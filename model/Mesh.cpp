#include "model/Mesh.h"

#include "model/MeshAllocation.h"
#include "process/FreshProcess.h"

MeshVertex* vertices = nullptr;
std::int16_t vertexCount = 0;
MeshFace* faces = nullptr;
std::int16_t faceCount = 0;

namespace {

// The arrays live until the next generation; the last ones are released when the process
// exits, after which nothing reads them.
struct ReleaseAtExit {
  ~ReleaseAtExit() { ReleaseMeshArrays(); }
} releaseAtExit;

[[maybe_unused]] const bool kResetRegistered =
    RegisterFreshProcessReset(ResetStage::kGlobals, ReleaseMeshArrays);

}  // namespace

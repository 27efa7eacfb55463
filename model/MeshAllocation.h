// The heap side of the mesh arrays. Every generation replaces an array whole: the old records
// are released first, then the new ones are allocated. An allocation that cannot be satisfied
// ends the process at once with exit status -1 and no message; there is no mesh to fall back on.
#pragma once

#include <cstdint>

// Releases vertices and allocates count zeroed records in their place; sets vertexCount.
void ReplaceVertexArray(std::int16_t count);
// Releases faces and allocates count zeroed records in their place; sets faceCount.
void ReplaceFaceArray(std::int16_t count);
// Releases both arrays and leaves them null with counts of 0.
void ReleaseMeshArrays();

// Test seam: after `successes` more allocations of either array, the next one behaves as if the
// heap were exhausted (0: the very next one); a negative count disarms it.
void FailMeshAllocationAfter(int successes);

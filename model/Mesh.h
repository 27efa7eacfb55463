// The mesh of the viewer: vertex and face records and the process-wide arrays that every
// generation replaces whole. Generators write the model-space fields (pos, normal, kind, sector,
// corners); the renderer writes the eye-space and screen fields every frame.
#pragma once

#include <cstdint>

struct MeshVertex {
  double pos[3];        // model space
  double eye[3];        // pos rotated into eye space
  std::int16_t sx;      // screen column of eye
  std::int16_t sy;      // screen row of eye
  std::uint8_t shade;   // palette index from eyeNormal
  double normal[3];     // unit normal in model space
  double eyeNormal[3];  // normal rotated into eye space
};

struct MeshFace {
  std::uint8_t kind;     // 0 smooth-shaded, non-zero flat-shaded in the frame's flat colour
  std::int16_t sector;   // 0 .. sectors - 1, for the revolution animation
  std::int16_t corner0;  // indices into vertices, in the order the edges are drawn
  std::int16_t corner1;
  std::int16_t corner2;
  std::int16_t corner3;
  double normal[3];     // model space, not normalised; only its direction matters
  double eyeNormal[3];  // normal rotated into eye space
};

// The current mesh. Index 0 is always the left axis vertex and the last index the right one;
// faces[0] is a left-cap face (in Graph mode the first front face). Outside Graph mode every
// other vertex lies on a ring about the axis: vertex 1 + ring * sectors + k at the angle of
// column k (MeshSectors() columns, column 0 on +y), and a face of sector k joins columns k and
// k + 1. Null before the first generation.
extern MeshVertex* vertices;
extern std::int16_t vertexCount;
extern MeshFace* faces;
extern std::int16_t faceCount;

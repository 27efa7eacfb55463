// Mesh generation for the current settings. Every generation frees the arrays it replaces.
// An exhausted heap ends the process at once with exit status -1 and no message.
#pragma once

#include <cstdint>

// Replaces vertices and faces for viewSettings' profile, approximation, cylinders, sectors and
// draw mode; in Graph mode hands the whole job to GenerateGraphMesh.
void GenerateVertices();
// The sectors the solid's mesh of the approximation at these counts is made of: `sectors`, or
// fewer for a washer of the current region at counts whose records would pass the 16-bit counts.
// The measures of the drawn solid take the same number.
int SolidSectors(std::int16_t approximation, int cylinders, int sectors);
// SolidSectors for viewSettings; in Graph mode viewSettings.sectors.
int MeshSectors();
// The faces over the rings GenerateVertices has just built (called only as its last step).
void GenerateFaces();
// out = (pos[d or a] - pos[b]) x (pos[c] - pos[b]) as described with the face records; not
// normalised.
void FaceNormal(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d, double out[3]);
// The solid of the region revolved about the y axis (model/Shells.h), or in Graph mode its flat
// region; GenerateVertices hands the whole job to it about that axis. While the growth animation
// runs toward targetCylinders shells, the first `cylinders` of them.
void GenerateShellMesh();
// The Graph mode's flat picture of the area under |f| on [-1, 1]: 203 vertices, 200 faces; a
// named sum adds its rectangles over it (model/GraphMesh.cpp).
void GenerateGraphMesh();

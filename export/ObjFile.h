// The three meshes this program writes as Wavefront OBJ. They share the extension, not the
// meaning, so each writer says in its name what a reader of its file gets:
//   WriteMeshObj      the viewer's mesh as the renderer draws it: every vertex with its unit
//                     normal ("v", then "vn" in the same order), every face once with its
//                     distinct corners ("f a//a b//b c//c d//d", three where a quad closes onto
//                     the axis); caps and sides share no vertices;
//   WriteClosedObj    the closed solid a modeller reads: points shared, triangles wound
//                     counter-clockwise seen from outside, no normals;
//   WriteFlatAreaObj  the Graph mode's flat area, polygons facing +z: it bounds no volume, so
//                     it is no solid.
// Every coordinate is written with 17 significant digits ("%.17g"), so that it reads back as the
// same double, and indices count from 1. Errors of the file show when it is finished
// (PendingFile::Finish).
#pragma once

#include <cstdio>
#include <string>

#include "export/Solid.h"
#include "model/Mesh.h"

void WriteMeshObj(std::FILE* file, const MeshVertex* meshVertices, int meshVertexCount,
                  const MeshFace* meshFaces, int meshFaceCount);
void WriteClosedObj(std::FILE* file, const SolidMesh& solid, const std::string& title);
void WriteFlatAreaObj(std::FILE* file, const FlatMesh& area, const std::string& title);

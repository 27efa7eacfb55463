// The mesh of any state, made without touching the viewer's: the same generation GenerateVertices
// runs for viewSettings, for a state given, into arrays the caller owns. An export builds the
// mesh of the state it writes with it while the viewer's mesh and settings stay as they are.
#pragma once

#include <vector>

#include "model/CurrentRegion.h"
#include "model/Mesh.h"
#include "settings/ViewSettings.h"

// The mesh, with what a reader needs to know of the state it was made for.
struct StateMesh {
  std::vector<MeshVertex> vertices;
  std::vector<MeshFace> faces;
  int sectors = 0;  // MeshSectors() of the state
  RevolutionAxis axis = RevolutionAxis::kX;
  bool washers = false;  // an inner curve cuts a hole
  PictureFit fit;        // from the problem's units into the picture's
};

// The mesh GenerateVertices would make for the state (its profile or the region the profile
// selects, rule, counts and draw mode). The viewer's mesh arrays and viewSettings are the same
// afterwards as before. An exhausted heap ends the process as every generation does.
StateMesh MeshOf(const ViewSettings& state);

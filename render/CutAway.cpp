#include "render/CutAway.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "model/CurrentRegion.h"
#include "model/Generate.h"
#include "model/Mesh.h"
#include "model/MeshAllocation.h"
#include "process/FreshProcess.h"
#include "render/Rotation.h"
#include "settings/ViewSettings.h"

namespace {

// A point or direction across the axis of revolution: its model y and z.
struct Across {
  double y;
  double z;
};

double Cross(const Across& p, const Across& q) {
  return p.y * q.z - p.z * q.y;
}

Across AcrossOf(const MeshVertex& v) {
  return {v.pos[1], v.pos[2]};
}

// The wedge of a frame: the quarter turn from planes[0] counter-clockwise (the way the sectors
// are numbered, from +y toward +z) to planes[1], each plane given by its unit direction away from
// the axis.
struct Wedge {
  Across planes[2];
  Across middle;

  bool Inside(const Across& e) const {
    return Cross(planes[0], e) > 0.0 && Cross(e, planes[1]) > 0.0;
  }
  // The unit normal of a plane that points out of the solid, into the wedge.
  Across Outward(int plane) const {
    const Across& d = planes[plane];
    return plane == 0 ? Across{-d.z, d.y} : Across{d.z, -d.y};
  }
};

// How many levels of the ramp darker the second plane's faces are than the first's.
constexpr int kSecondPlaneDarker = 12;

// Shorter than this across the axis, the viewer's direction runs along the axis.
constexpr double kAlongAxis = 1e-9;

Wedge FrameWedge(const Rotation& rotation) {
  // The direction toward the viewer in model space is the eye's z axis turned back: the third
  // row of the rotation. Seen along the axis, the wedge opens toward the top of the picture.
  const double (*m)[3] = rotation.matrix;
  Across toward{m[2][1], m[2][2]};
  double length = std::sqrt(toward.y * toward.y + toward.z * toward.z);
  if (!(length > kAlongAxis)) {
    toward = {m[1][1], m[1][2]};
    length = std::sqrt(toward.y * toward.y + toward.z * toward.z);
  }
  const Across w{toward.y / length, toward.z / length};
  // The cosine and sine of an eighth of a turn, exact in every library.
  const double half = std::sqrt(0.5);
  return Wedge{{{w.y * half + w.z * half, -w.y * half + w.z * half},
                {w.y * half - w.z * half, w.y * half + w.z * half}},
               w};
}

// Where a face's corner stands: on the ring column of the face's own sector, on the next one,
// or on the axis (the axis vertices, which close a disk's ends).
enum class Column { kLeft, kRight, kAxis };

// Where a face cut at a plane meets it: the two corners the cut piece has on the plane, an edge
// of the solid's cross-section there.
struct Segment {
  int a;
  int b;
};

// A face that closes the cut, and the palette index it is filled with.
struct CutFace {
  MeshFace face;
  std::uint8_t colour;
};

std::vector<CutFace> cutFaces;

class CutBuilder {
 public:
  // The cut mesh of the viewer's mesh, and its cut faces in cutFaces. One builder serves every
  // frame, so that its records are allocated once rather than at every frame.
  void Build(const Rotation& rotation, const Wedge& wedge);
  const std::vector<MeshVertex>& Vertices() const { return vertices_; }
  const std::vector<MeshFace>& Faces() const { return faces_; }

 private:
  Column ColumnOf(int v, int sector) const;
  Across SectorDirection(int k) const { return directions_[static_cast<std::size_t>(k)]; }
  int Clip(int left, int right, int plane);
  int Partner(const MeshFace& face, const Column columns[4], int corner) const;
  void AddPiece(const MeshFace& face, const Column columns[4], int leftPlane, int rightPlane);
  void CutOne(const MeshFace& face);
  void OrderAlongAxis();
  void CloseCut(int plane);
  int AddVertex(const double pos[3]);
  const double* Pos(int v) const { return vertices_[static_cast<std::size_t>(v)].pos; }

  // Where a slice's face is listed among the faces along the axis.
  struct Keyed {
    double slice;
    int rank;   // 0 painted first within its slice
    int index;  // in faces_
  };

  Wedge wedge_{};
  Rotation rotation_{};
  std::vector<MeshVertex> vertices_;
  std::vector<MeshFace> faces_;
  std::vector<MeshFace> ordered_;
  int sectors_ = 0;
  int last_ = 0;
  std::vector<Across> directions_;
  std::vector<int> clipped_;
  std::vector<Segment> segments_[2];
  std::vector<double> farthest_;
  std::vector<Keyed> keyed_;
  int planeSector_[2] = {0, 0};
};

Column CutBuilder::ColumnOf(int v, int sector) const {
  // Every ring vertex is 1 + ring * sectors + k, k its column (model/Mesh.h).
  if (v < 1 || v >= last_) {
    return Column::kAxis;
  }
  const int k = (v - 1) % sectors_;
  if (k == sector) {
    return Column::kLeft;
  }
  return k == (sector + 1) % sectors_ ? Column::kRight : Column::kAxis;
}

int CutBuilder::AddVertex(const double pos[3]) {
  MeshVertex vertex{};
  vertex.pos[0] = pos[0];
  vertex.pos[1] = pos[1];
  vertex.pos[2] = pos[2];
  vertices_.push_back(vertex);
  return static_cast<int>(vertices_.size()) - 1;
}

// The point where a plane crosses the ring edge from the left column's vertex to the right
// one's, with the normal between theirs; made once for every edge, so that the faces either
// side of it and the cut faces meet there exactly.
int CutBuilder::Clip(int left, int right, int plane) {
  int& made = clipped_[static_cast<std::size_t>(2 * left + plane)];
  if (made >= 0) {
    return made;
  }
  const MeshVertex l = vertices_[static_cast<std::size_t>(left)];
  const MeshVertex r = vertices_[static_cast<std::size_t>(right)];
  const Across& d = wedge_.planes[plane];
  const double sl = Cross(d, AcrossOf(l));
  const double sr = Cross(d, AcrossOf(r));
  // A ring of radius 0 crosses every plane at its one point.
  const double t = sl == sr ? 0.0 : std::clamp(sl / (sl - sr), 0.0, 1.0);
  double pos[3];
  double normal[3];
  for (int i = 0; i < 3; ++i) {
    pos[i] = l.pos[i] + t * (r.pos[i] - l.pos[i]);
    normal[i] = l.normal[i] + t * (r.normal[i] - l.normal[i]);
  }
  made = AddVertex(pos);
  const double length =
      std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
  MeshVertex& vertex = vertices_.back();
  for (int i = 0; i < 3; ++i) {
    vertex.normal[i] = length > 0.0 ? normal[i] / length : normal[i];
  }
  return made;
}

// The corner next to `corner` across a ring edge: the neighbour in the other column.
int CutBuilder::Partner(const MeshFace& face, const Column columns[4], int corner) const {
  const std::int16_t corners[4] = {face.corner0, face.corner1, face.corner2, face.corner3};
  const Column other = columns[corner] == Column::kLeft ? Column::kRight : Column::kLeft;
  const int before = (corner + 3) % 4;
  const int after = (corner + 1) % 4;
  return corners[columns[after] == other ? after : before];
}

// The part of a face between leftPlane and rightPlane (-1: the face's own column on that
// side), and the segments it leaves on those planes.
void CutBuilder::AddPiece(const MeshFace& face, const Column columns[4], int leftPlane,
                          int rightPlane) {
  const std::int16_t corners[4] = {face.corner0, face.corner1, face.corner2, face.corner3};
  int cut[4];
  for (int i = 0; i < 4; ++i) {
    cut[i] = corners[i];
    if (columns[i] == Column::kLeft && leftPlane >= 0) {
      cut[i] = Clip(corners[i], Partner(face, columns, i), leftPlane);
    } else if (columns[i] == Column::kRight && rightPlane >= 0) {
      cut[i] = Clip(Partner(face, columns, i), corners[i], rightPlane);
    }
  }
  MeshFace piece = face;
  piece.corner0 = static_cast<std::int16_t>(cut[0]);
  piece.corner1 = static_cast<std::int16_t>(cut[1]);
  piece.corner2 = static_cast<std::int16_t>(cut[2]);
  piece.corner3 = static_cast<std::int16_t>(cut[3]);
  faces_.push_back(piece);
  // The corners on a plane, the axis's among them, bound the cross-section there.
  for (const auto& [plane, column] : {std::pair{leftPlane, Column::kLeft},
                                      std::pair{rightPlane, Column::kRight}}) {
    if (plane < 0) {
      continue;
    }
    planeSector_[plane] = face.sector;
    int ends[2] = {-1, -1};
    int found = 0;
    for (int i = 0; i < 4 && found < 2; ++i) {
      if ((columns[i] == column || columns[i] == Column::kAxis) &&
          (found == 0 || ends[0] != cut[i])) {
        ends[found++] = cut[i];
      }
    }
    if (found == 2) {
      segments_[plane].push_back({ends[0], ends[1]});
    }
  }
}

void CutBuilder::CutOne(const MeshFace& face) {
  const std::int16_t corners[4] = {face.corner0, face.corner1, face.corner2, face.corner3};
  Column columns[4];
  for (int i = 0; i < 4; ++i) {
    columns[i] = ColumnOf(corners[i], face.sector);
  }
  const Across left = SectorDirection(face.sector);
  const Across right = SectorDirection((face.sector + 1) % sectors_);
  const bool leftIn = wedge_.Inside(left);
  const bool rightIn = wedge_.Inside(right);
  if (leftIn && rightIn) {
    return;
  }
  if (leftIn) {
    AddPiece(face, columns, 1, -1);
  } else if (rightIn) {
    AddPiece(face, columns, -1, 0);
  } else if (Cross(left, wedge_.middle) > 0.0 && Cross(wedge_.middle, right) > 0.0) {
    // A sector wider than the wedge (three sectors) keeps its two ends.
    AddPiece(face, columns, -1, 0);
    AddPiece(face, columns, 1, -1);
  } else {
    faces_.push_back(face);
  }
}

// About the x axis the slices stand one beside the other, and the renderer paints them from the
// far end to the near one in the order of the array, which it reads from the end when faces[0],
// the left end, faces the viewer. Through the cut a slice's inner wall shows beside its outer
// one, and must be painted first: the faces are listed by their slice, the ends and steps
// between, and within a slice inner before outer in the order the array is read.
void CutBuilder::OrderAlongAxis() {
  double eye[3];
  rotation_.Apply(faces_.front().normal, eye);
  const bool fromTheEnd = eye[2] > 0.0;
  std::vector<Keyed>& keyed = keyed_;
  keyed.clear();
  for (const MeshFace& face : faces_) {
    const double* p[4] = {Pos(face.corner0), Pos(face.corner1), Pos(face.corner2),
                          Pos(face.corner3)};
    double low = p[0][0];
    double high = p[0][0];
    double y = 0.0;
    double z = 0.0;
    for (const double* q : p) {
      low = std::min(low, q[0]);
      high = std::max(high, q[0]);
      y += q[1];
      z += q[2];
    }
    const bool inner = face.normal[1] * y + face.normal[2] * z < 0.0;
    // Read from the end, the outer wall is listed first so that the inner is painted first.
    const int rank = inner != fromTheEnd ? 0 : 1;
    keyed.push_back({(low + high) / 2.0, rank, static_cast<int>(keyed.size())});
  }
  // Equal keys keep the order of the mesh, so that a frame is always painted the same way.
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.slice != b.slice) {
      return a.slice < b.slice;
    }
    return a.rank != b.rank ? a.rank < b.rank : a.index < b.index;
  });
  ordered_.resize(faces_.size());
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    ordered_[i] = faces_[static_cast<std::size_t>(keyed[i].index)];
  }
  faces_.swap(ordered_);
}

// The cross-section on one plane, closed by quadrilaterals: the plane is swept across the
// direction in which every line meets the section in stretches between its segments, along the
// axis about the x axis and outward from it about the y axis, and each stretch between two
// breaks becomes one face. A disk's section reaches the axis, which no face gives as a segment.
void CutBuilder::CloseCut(int plane) {
  const bool alongAxis = RegionAxis() == RevolutionAxis::kX;
  const Across& d = wedge_.planes[plane];
  const auto across = [&](int v) { return Pos(v)[1] * d.y + Pos(v)[2] * d.z; };
  const auto sweep = [&](int v) { return alongAxis ? Pos(v)[0] : across(v); };
  const auto height = [&](int v) { return alongAxis ? across(v) : Pos(v)[0]; };

  // A washer lists its outer wall twice (model/Faces.cpp), so its segments come twice; each
  // bounds the section once.
  std::vector<Segment>& segments = segments_[plane];
  for (Segment& s : segments) {
    if (s.b < s.a) {
      std::swap(s.a, s.b);
    }
  }
  const auto byEnds = [](const Segment& p, const Segment& q) {
    return p.a != q.a ? p.a < q.a : p.b < q.b;
  };
  std::sort(segments.begin(), segments.end(), byEnds);
  segments.erase(std::unique(segments.begin(), segments.end(),
                             [](const Segment& p, const Segment& q) {
                               return p.a == q.a && p.b == q.b;
                             }),
                 segments.end());

  std::vector<double> breaks;
  for (const Segment& s : segments_[plane]) {
    breaks.push_back(sweep(s.a));
    breaks.push_back(sweep(s.b));
  }
  std::sort(breaks.begin(), breaks.end());
  breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());

  const Across out = wedge_.Outward(plane);
  MeshFace face{};
  face.kind = 1;
  face.sector = static_cast<std::int16_t>(planeSector_[plane]);
  face.normal[1] = out.y;
  face.normal[2] = out.z;
  double eyeNormal[3];
  rotation_.Apply(face.normal, eyeNormal);
  // The two planes face the viewer at the same angle, so the headlight shades them alike; the
  // second is drawn darker, so that the edge where they meet shows.
  const std::uint8_t base = viewSettings.cutBaseColour;
  const int level = Shade(eyeNormal, base) - base - (plane == 1 ? kSecondPlaneDarker : 0);
  const auto colour = static_cast<std::uint8_t>(base + std::max(level, 0));

  // A segment's point at sweep position u: its end where it ends there, else a point between.
  const auto pointAt = [&](const Segment& s, double u) {
    const double ua = sweep(s.a);
    const double ub = sweep(s.b);
    if (u == ua) {
      return s.a;
    }
    if (u == ub) {
      return s.b;
    }
    const double t = (u - ua) / (ub - ua);
    const double* a = Pos(s.a);
    const double* b = Pos(s.b);
    const double pos[3] = {a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]),
                           a[2] + t * (b[2] - a[2])};
    return AddVertex(pos);
  };
  struct Stretch {
    double middle;  // the height halfway across
    int from;
    int to;
  };
  std::vector<Stretch> crossing;
  for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
    const double u0 = breaks[i];
    const double u1 = breaks[i + 1];
    crossing.clear();
    for (const Segment& s : segments_[plane]) {
      const double ua = sweep(s.a);
      const double ub = sweep(s.b);
      if (std::min(ua, ub) <= u0 && std::max(ua, ub) >= u1 && ua != ub) {
        const double t = ((u0 + u1) / 2.0 - ua) / (ub - ua);
        crossing.push_back(
            {height(s.a) + t * (height(s.b) - height(s.a)), pointAt(s, u0), pointAt(s, u1)});
      }
    }
    if (alongAxis && crossing.size() % 2 == 1) {
      const double a[3] = {u0, 0.0, 0.0};
      const double b[3] = {u1, 0.0, 0.0};
      crossing.push_back({0.0, AddVertex(a), AddVertex(b)});
    }
    std::sort(crossing.begin(), crossing.end(),
              [](const Stretch& a, const Stretch& b) { return a.middle < b.middle; });
    for (std::size_t k = 0; k + 1 < crossing.size(); k += 2) {
      face.corner0 = static_cast<std::int16_t>(crossing[k].from);
      face.corner1 = static_cast<std::int16_t>(crossing[k].to);
      face.corner2 = static_cast<std::int16_t>(crossing[k + 1].to);
      face.corner3 = static_cast<std::int16_t>(crossing[k + 1].from);
      cutFaces.push_back({face, colour});
    }
  }
}

void CutBuilder::Build(const Rotation& rotation, const Wedge& wedge) {
  rotation_ = rotation;
  wedge_ = wedge;
  segments_[0].clear();
  segments_[1].clear();
  sectors_ = MeshSectors();
  last_ = vertexCount - 1;
  // The whole mesh's vertices keep their indices; the points the cut makes follow them, and the
  // right axis vertex is repeated last, where the renderer finds the end of the axis.
  vertices_.assign(vertices, vertices + vertexCount);
  clipped_.assign(2 * static_cast<std::size_t>(vertexCount), -1);
  // The direction of each column, from its ring farthest from the axis.
  directions_.assign(static_cast<std::size_t>(sectors_), Across{0.0, 0.0});
  std::vector<double>& farthest = farthest_;
  farthest.assign(static_cast<std::size_t>(sectors_), 0.0);
  for (int v = 1; v < last_; ++v) {
    const auto k = static_cast<std::size_t>((v - 1) % sectors_);
    const Across e = AcrossOf(vertices[v]);
    const double r = e.y * e.y + e.z * e.z;
    if (r > farthest[k]) {
      farthest[k] = r;
      directions_[k] = e;
    }
  }
  faces_.clear();
  for (int m = 0; m < faceCount; ++m) {
    CutOne(faces[m]);
  }
  if (faces_.empty()) {
    return;
  }
  if (RegionAxis() == RevolutionAxis::kX) {
    OrderAlongAxis();
  }
  CloseCut(0);
  CloseCut(1);
  vertices_.push_back(vertices[last_]);
}

}  // namespace

namespace {

// Reused from frame to frame, so that a cut frame allocates nothing once the buffers have grown.
CutBuilder cutBuilder;

[[maybe_unused]] const bool kCutReset = RegisterFreshProcessReset(ResetStage::kGlobals, [] {
  cutBuilder = CutBuilder{};
  cutFaces = {};
});

}  // namespace

bool CutAwayShown() {
  return viewSettings.cutAway != 0 && viewSettings.drawMode != kGraphMode;
}

CutAwayFrame::CutAwayFrame() {
  cutFaces.clear();
  if (!CutAwayShown() || vertices == nullptr || faces == nullptr || faceCount <= 0 ||
      vertexCount < 3) {
    return;
  }
  const Rotation rotation = UpdateRotationMatrix();
  cutBuilder.Build(rotation, FrameWedge(rotation));
  const std::vector<MeshVertex>& cutVertices = cutBuilder.Vertices();
  const std::vector<MeshFace>& cutMeshFaces = cutBuilder.Faces();
  constexpr std::size_t kMost = std::numeric_limits<std::int16_t>::max();
  // A mesh near the 16-bit counts whose cut would pass them is drawn whole.
  if (cutMeshFaces.empty() || cutVertices.size() > kMost || cutMeshFaces.size() > kMost) {
    cutFaces.clear();
    return;
  }
  scope_.emplace(viewSettings);
  ReplaceVertexArray(static_cast<std::int16_t>(cutVertices.size()));
  std::copy(cutVertices.begin(), cutVertices.end(), vertices);
  ReplaceFaceArray(static_cast<std::int16_t>(cutMeshFaces.size()));
  std::copy(cutMeshFaces.begin(), cutMeshFaces.end(), faces);
}

CutAwayFrame::~CutAwayFrame() {
  cutFaces.clear();
}

void DrawCutFacesInBand(FillBand& band) {
  const ViewSettings& settings = viewSettings;
  for (const CutFace& cut : cutFaces) {
    if (cut.face.sector < settings.revealedSectors) {
      DrawQuadInBand(band, cut.face, cut.colour);
    }
  }
}

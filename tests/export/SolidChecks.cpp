/*
 * Checks a triangle mesh by its corner indices alone, never by coordinates. ReadStl turns a file's
 * loose corners into such indices by welding equal points, so its triangles can go to the other
 * functions. ClosureFault and PinchedPoint depend on the winding of each triangle, while
 * PartOfEachTriangle ignores it. PinchedPoint only means something once ClosureFault has answered
 * empty.
 */
#include "tests/export/SolidChecks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <utility>

#include "text/FloatBits.h"

namespace exporttest {

// Counts directed edges, so a lone triangle 0-1-2 fails with edge 0-1 used once this way and 0
// times the other. The map is sorted, so the edge reported is the lowest-numbered faulty one.
std::string ClosureFault(const Triangles& triangles) {
  std::map<std::pair<std::int32_t, std::int32_t>, int> uses;
  for (const auto& t : triangles) {
    // An edge from a point to itself is its own reverse and would pass the count below.
    if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2]) {
      return "a triangle with two equal corners";
    }
    for (int i = 0; i < 3; ++i) {
      ++uses[{t[static_cast<std::size_t>(i)], t[static_cast<std::size_t>((i + 1) % 3)]}];
    }
  }
  for (const auto& [edge, count] : uses) {
    const auto reverse = uses.find({edge.second, edge.first});
    if (count != 1 || reverse == uses.end() || reverse->second != 1) {
      std::ostringstream text;
      text << "edge " << edge.first << "-" << edge.second << " used " << count
           << " times this way and " << (reverse == uses.end() ? 0 : reverse->second)
           << " the other way";
      return text.str();
    }
  }
  return "";
}

std::int32_t PinchedPoint(const Triangles& triangles) {
  // Round each point, the far edge of each of its triangles leads to the next triangle's.
  std::map<std::int32_t, std::map<std::int32_t, std::int32_t>> next;
  for (const auto& t : triangles) {
    for (std::size_t i = 0; i < 3; ++i) {
      // Triangle 5-8-9 stores 8 to 9 under point 5. A directed edge used twice would overwrite its
      // entry, hence the need for closed input.
      next[t[i]][t[(i + 1) % 3]] = t[(i + 2) % 3];
    }
  }
  for (const auto& [point, link] : next) {
    std::int32_t at = link.begin()->first;
    std::size_t steps = 0;
    // Walks one fan until it is back at its start. Where two cones of 7 triangles share an apex,
    // the walk returns after 7 steps of 14 entries. The step limit ends a walk caught in a loop
    // that misses the start.
    do {
      const auto found = link.find(at);
      if (found == link.end()) {
        return point;
      }
      at = found->second;
      ++steps;
    } while (at != link.begin()->first && steps <= link.size());
    if (steps != link.size()) {
      return point;
    }
  }
  return -1;
}

std::vector<int> PartOfEachTriangle(const Triangles& triangles) {
  std::map<std::pair<std::int32_t, std::int32_t>, std::vector<std::size_t>> byEdge;
  for (std::size_t t = 0; t < triangles.size(); ++t) {
    for (std::size_t i = 0; i < 3; ++i) {
      const std::int32_t a = triangles[t][i];
      const std::int32_t b = triangles[t][(i + 1) % 3];
      // Ordering the two ends puts neighbours under one key, whichever way each runs along the
      // edge.
      byEdge[{std::min(a, b), std::max(a, b)}].push_back(t);
    }
  }
  std::vector<int> part(triangles.size(), -1);
  int parts = 0;
  for (std::size_t first = 0; first < triangles.size(); ++first) {
    if (part[first] >= 0) {
      continue;
    }
    std::vector<std::size_t> stack = {first};
    part[first] = parts;
    while (!stack.empty()) {
      const std::size_t t = stack.back();
      stack.pop_back();
      for (std::size_t i = 0; i < 3; ++i) {
        const std::int32_t a = triangles[t][i];
        const std::int32_t b = triangles[t][(i + 1) % 3];
        for (std::size_t next : byEdge[{std::min(a, b), std::max(a, b)}]) {
          if (part[next] < 0) {
            // Marked when pushed, so that no triangle enters the stack twice.
            part[next] = parts;
            stack.push_back(next);
          }
        }
      }
    }
    ++parts;
  }
  return part;
}

StlSolid ReadStl(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  StlSolid stl;
  stl.bytes = data.size();
  if (data.size() < 84) {
    ADD_FAILURE() << "an STL file has at least 84 bytes";
    return stl;
  }
  stl.header = data.substr(0, 80);
  std::memcpy(&stl.count, data.data() + 80, 4);
  std::map<std::array<std::uint32_t, 3>, std::int32_t> ids;
  // The size test ends the loop at the last whole 50-byte record when the file is shorter than its
  // count claims.
  for (std::size_t t = 0; t < stl.count && 84 + 50 * (t + 1) <= data.size(); ++t) {
    std::array<float, 3> normal{};
    std::memcpy(normal.data(), data.data() + 84 + 50 * t, 12);
    stl.normals.push_back(normal);
    std::array<std::int32_t, 3> triangle{};
    for (int corner = 0; corner < 3; ++corner) {
      std::array<float, 3> p{};
      std::memcpy(p.data(), data.data() + 84 + 50 * t + 12 + 12 * corner, 12);
      const std::array<std::uint32_t, 3> key = {FloatBits(p[0]),
                                                FloatBits(p[1]),
                                                FloatBits(p[2])};
      // The size is taken before the insertion, so a new point's id is its index in stl.points.
      const auto [found, added] = ids.try_emplace(key, static_cast<std::int32_t>(ids.size()));
      if (added) {
        stl.points.push_back(p);
      }
      triangle[static_cast<std::size_t>(corner)] = found->second;
    }
    stl.triangles.push_back(triangle);
  }
  return stl;
}

}  // namespace exporttest

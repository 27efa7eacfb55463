/*
 * Answers questions about the output formats by scanning one constant table, so callers get
 * pointers or references into it and own nothing. The chooser's filter text and the reading of its
 * chosen index both go through Offered with the same flag, which keeps the numbering of the two in
 * step. A caller must therefore pass the same `graph` to both.
 */
#include "export/SolidFormats.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <iterator>
#include <vector>

#include "export/ObjFile.h"
#include "export/StlFile.h"

namespace {

// Row order sets the filter numbering, and the first row is also the fallback of DescriptionOf.
const SolidFormatDescription kSolidFormats[] = {
    {SolidFormat::Stl, "STL", ".stl", "Binary STL", WriteBinaryStl, nullptr},
    {SolidFormat::Obj, "OBJ", ".obj", "Wavefront OBJ", WriteClosedObj, WriteFlatAreaObj},
};

std::string Lowered(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes of a non-ASCII path can be.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool EndsWith(const std::string& text, const std::string& end) {
  // The size test comes first because the unsigned subtraction would wrap for a text shorter than
  // the ending.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The formats the chooser offers for the solid (all) or for the flat area (those that hold it).
std::vector<const SolidFormatDescription*> Offered(bool graph) {
  std::vector<const SolidFormatDescription*> offered;
  for (const SolidFormatDescription& format : kSolidFormats) {
    if (!graph || format.writeArea != nullptr) {
      offered.push_back(&format);
    }
  }
  return offered;
}

}  // namespace

const SolidFormatDescription* SolidFormats(int* count) {
  *count = static_cast<int>(std::size(kSolidFormats));
  return kSolidFormats;
}

const SolidFormatDescription& DescriptionOf(SolidFormat format) {
  for (const SolidFormatDescription& description : kSolidFormats) {
    if (description.format == format) {
      return description;
    }
  }
  assert(false && "DescriptionOf: every SolidFormat has its row in kSolidFormats");
  return kSolidFormats[0];
}

const SolidFormatDescription* SolidFormatOf(const std::string& path) {
  const std::string lowered = Lowered(path);
  for (const SolidFormatDescription& format : kSolidFormats) {
    if (EndsWith(lowered, format.extension)) {
      return &format;
    }
  }
  return nullptr;
}

std::string SolidChooserFilters(bool graph) {
  std::string filters;
  for (const SolidFormatDescription* format : Offered(graph)) {
    const std::string pattern = std::string("*") + format->extension;
    filters += std::string(format->chooserName) + " (" + pattern + ")";
    // Appended as a char, since a "\0" literal would add nothing.
    filters += '\0';
    filters += pattern;
    filters += '\0';
  }
  return filters;
}

SolidFormat SolidFormatOfFilter(bool graph, unsigned long filterIndex) {
  const std::vector<const SolidFormatDescription*> offered = Offered(graph);
  const bool listed = filterIndex >= 1 && filterIndex <= offered.size();
  // With `graph` set, index 1 gives Obj; without it, 1 gives Stl and 2 gives Obj. Needs at least
  // one offered row.
  return offered[listed ? filterIndex - 1 : 0]->format;
}

std::string AreaFormatNames() {
  std::string names;
  const std::vector<const SolidFormatDescription*> offered = Offered(true);
  for (std::size_t i = 0; i < offered.size(); ++i) {
    // Testing i == 0 first keeps a lone name free of " or "; three would read "A, B or C".
    names += (i == 0 ? "" : i + 1 == offered.size() ? " or " : ", ") + std::string(offered[i]->name);
  }
  return names;
}

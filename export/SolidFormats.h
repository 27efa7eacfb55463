// The formats a solid is written in, each described once: its extension, its entry in Export
// Solid's chooser, its writer, and whether it holds the Graph mode's flat area. Save Solid, the
// chooser and the tools read this list, so a new format is one row here and its writer.
#pragma once

#include <cstdio>
#include <string>

#include "export/Solid.h"

enum class SolidFormat { Stl, Obj };

struct SolidFormatDescription {
  SolidFormat format;
  const char* name;       // "STL", as an error names it
  const char* extension;  // ".stl", matched without regard to case
  const char* chooserName;
  // Writes the closed solid under its title.
  void (*writeSolid)(std::FILE* file, const SolidMesh& solid, const std::string& title);
  // Writes the Graph mode's flat area under its title; null for a format that holds solids only.
  void (*writeArea)(std::FILE* file, const FlatMesh& area, const std::string& title);
};

// The formats in the order the chooser offers them, the first the one it offers first.
const SolidFormatDescription* SolidFormats(int* count);

// The description of a format of the list.
const SolidFormatDescription& DescriptionOf(SolidFormat format);

// The format a file name asks for by its extension, in any case; null for any other name.
const SolidFormatDescription* SolidFormatOf(const std::string& path);

// Export Solid's filter list, for the solid or for the Graph mode's flat area: pairs of
// description and pattern, each ended by a zero, as the chooser takes them.
std::string SolidChooserFilters(bool graph);

// The format of the chooser's filter at the 1-based index, among those the list offers for the
// solid or the flat area; the first for an index out of the list.
SolidFormat SolidFormatOfFilter(bool graph, unsigned long filterIndex);

// "OBJ", or "OBJ or PLY": the formats that hold the flat area, as an error names them.
std::string AreaFormatNames();

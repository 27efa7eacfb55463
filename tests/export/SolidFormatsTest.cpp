// The list of solid formats: which name asks for which format, what Export Solid's chooser offers
// for a solid and for the Graph mode's flat area, and which format a filter of it stands for.
#include <gtest/gtest.h>

#include <string>

#include "export/SolidFormats.h"

namespace {

TEST(SolidFormats, AFileNameAsksForAFormatByItsExtensionInAnyCase) {
  const struct {
    const char* path;
    const char* format;  // the format's name, or "" for none
  } cases[] = {
      {"solid.stl", "STL"},  {"part.OBJ", "OBJ"},  {"a/b.Stl", "STL"},   {"x.obj", "OBJ"},
      {"solid", ""},         {"solid.stl.txt", ""}, {"stl", ""},         {"solid.", ""},
      {".obj", "OBJ"},       {"folder.stl/part", ""},
  };
  for (const auto& c : cases) {
    const SolidFormatDescription* format = SolidFormatOf(c.path);
    EXPECT_EQ(format == nullptr ? "" : format->name, std::string(c.format)) << c.path;
  }
}

// The chooser's lists hold the formats in their order, the flat area's only those that hold it,
// and each filter's index stands for its own format; an index out of the list for the first.
TEST(SolidFormats, TheChooserOffersEachFormatAndItsFilterStandsForIt) {
  using namespace std::string_literals;
  EXPECT_EQ(SolidChooserFilters(false),
            "Binary STL (*.stl)\0*.stl\0Wavefront OBJ (*.obj)\0*.obj\0"s);
  EXPECT_EQ(SolidChooserFilters(true), "Wavefront OBJ (*.obj)\0*.obj\0"s);
  const struct {
    bool graph;
    unsigned long filter;
    SolidFormat format;
  } cases[] = {
      {false, 1, SolidFormat::Stl}, {false, 2, SolidFormat::Obj}, {false, 0, SolidFormat::Stl},
      {false, 3, SolidFormat::Stl}, {true, 1, SolidFormat::Obj},  {true, 2, SolidFormat::Obj},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SolidFormatOfFilter(c.graph, c.filter), c.format)
        << (c.graph ? "graph, filter " : "solid, filter ") << c.filter;
  }
  EXPECT_EQ(AreaFormatNames(), "OBJ");
}

// Every format of the enumeration has its row, and each row its writer and its own extension.
TEST(SolidFormats, EveryFormatHasItsRowWriterAndExtension) {
  int count = 0;
  const SolidFormatDescription* formats = SolidFormats(&count);
  for (int i = 0; i < count; ++i) {
    const SolidFormatDescription& format = formats[i];
    EXPECT_EQ(&DescriptionOf(format.format), &format) << format.name;
    EXPECT_NE(format.writeSolid, nullptr) << format.name;
    EXPECT_EQ(SolidFormatOf(std::string("part") + format.extension), &format) << format.name;
  }
}

}  // namespace

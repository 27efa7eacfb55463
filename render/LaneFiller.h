// The filler of a tall face in vector lanes: its edges entered sixteen rows at a time, each
// block of rows kept in registers until its spans are written, sixteen pixels at a time. The
// instructions are chosen when the program starts, for the processor it runs on (the wider ones
// where it has them); every choice enters the same table and writes the same pixels, the ones
// ScanConvert.h describes, because the lanes compute in integers exactly what the walk row by row
// computes.
#pragma once

#include <cstdint>

#include "render/ScanConvert.h"

// The faces of at least this many rows are filled in lanes. A shorter face costs less in the
// walk row by row (ScanConvert.cpp), whose edges of one or two rows take a point or two each;
// at 400 x 300 nearly every face of a fine mesh is that short, at 1600 x 1200 most are taller.
// The page keeps to the walk: its WebAssembly vectors hold half the lanes, and there the lanes
// drew the peers' mesh at 1920 x 1080 in 1.76 ms against the walk's 1.63.
#if defined(__wasm__)
constexpr int kLaneFaceRows = kEdgeTableRows + 1;
#else
constexpr int kLaneFaceRows = 8;
#endif

// A corner of a face as the filler takes it: column, row and colour.
struct LaneCorner {
  int x;
  int y;
  int colour;
};

// Enters the edges A->B, B->C, C->D, D->A of the face into rows top..bottom of the band's table,
// clipped to the band's rows, and, where pixels is not null, writes the spans of those rows into
// the picture at pixels (its top row) with rows stride bytes apart. Every corner lies inside the
// picture; top and bottom are the rows of the highest and lowest corner, cut to the band, and
// the table is empty when it is called.
void FillQuadInLanes(FillBand& band, const LaneCorner (&corners)[4], int top, int bottom,
                     std::uint8_t* pixels, int stride);

// Which build of the lanes fills: the processor's choice (the start), or the one for the base
// instructions every processor has, so that tests hold each build to the same frames.
void UseBaseLanes(bool base);

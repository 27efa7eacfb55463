/*
 * Puts a 256-colour user table into a VBManager with CreateUserPalette and checks the places its
 * colours can reach: the logical palette, the colour table behind a VB's DC and the system
 * palette. UserTable supplies the input, while EntriesOf and ExpectUserColours read the results
 * back. Hooks set the display's colour count and inject failures. Counts of live GDI objects and
 * of window DCs still out, together with the reports taken, show what a call left behind.
 */
#include <array>
#include <cstdint>

#include "platform/Readback.h"
#include "platform/core/GraphicsTestHooks.h"
#include "tests/vb/VBTestSupport.h"

namespace {

using platform::testing::ColourTableOf;
using platform::testing::FailingCall;
using platform::testing::FailNextCalls;
using platform::testing::LiveGdiObjects;
using platform::testing::WindowDCsOut;
using vbtest::Reports;
using vbtest::TakeReports;

// A user table with a distinct, non-black colour at every index.
struct UserTable {
  // Red alone makes each entry distinct, and index 0 is not black because its green is 255. The
  // seed enters only the blue byte, so two tables differ in blue alone. The largest seed used
  // here, 90, gives at most 90 + 127 = 217 and does not wrap.
  explicit UserTable(int seed) {
    for (std::size_t k = 0; k < 256; ++k) {
      rgb[3 * k] = static_cast<std::uint8_t>(k);
      rgb[3 * k + 1] = static_cast<std::uint8_t>(255 - k);
      rgb[3 * k + 2] = static_cast<std::uint8_t>(static_cast<std::size_t>(seed) + k / 2);
    }
  }
  std::uint8_t rgb[256 * 3];
};

// A short read fails the test without stopping it; the entries not filled in stay zero.
std::array<PALETTEENTRY, 256> EntriesOf(HPALETTE palette) {
  std::array<PALETTEENTRY, 256> entries{};
  EXPECT_EQ(GetPaletteEntries(palette, 0, 256, entries.data()), 256u);
  return entries;
}

void ExpectUserColours(HDC dc, const UserTable& table) {
  const auto colours = ColourTableOf(dc);
  // The loop indexes all 256 colours, so a table of another size has to end the helper here.
  // ASSERT_EQ returns from this function only, and the calling test goes on.
  ASSERT_EQ(colours.size(), 256u);
  for (std::size_t k = 0; k < 256; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(colours[k].rgbRed, table.rgb[3 * k]);
    EXPECT_EQ(colours[k].rgbGreen, table.rgb[3 * k + 1]);
    EXPECT_EQ(colours[k].rgbBlue, table.rgb[3 * k + 2]);
    EXPECT_EQ(colours[k].rgbReserved, 0);
  }
}

TEST(VBPalette, KeepsTheStaticColoursAtBothEndsForEachDisplay) {
  // h is the number of entries expected to stay static at each end of the palette, half of
  // numColors rounded down.
  struct Case {
    int numColors;
    int h;
  };
  // 21 shows the rounding, and -1, a display without a fixed colour count, leaves no static
  // entries at all.
  for (const Case c : {Case{20, 10}, Case{21, 10}, Case{-1, 0}, Case{2, 1}}) {
    SCOPED_TRACE(c.numColors);
    platform::testing::SetNumColors(c.numColors);
    VBManager manager;
    ASSERT_EQ(manager.New(16, 16), 0);
    const UserTable table(3);
    ASSERT_EQ(manager.CreateUserPalette(table.rgb), 0);
    ASSERT_NE(manager.palette, nullptr);

    const auto system = platform::SystemPaletteColours();
    const auto entries = EntriesOf(manager.palette);
    for (std::size_t k = 0; k < 256; ++k) {
      SCOPED_TRACE(k);
      const PALETTEENTRY& entry = entries[k];
      // With h = 10 this holds for 0..9 and 246..255, leaving 236 user entries; with h = 0 it
      // holds for no index.
      if (static_cast<int>(k) < c.h || static_cast<int>(k) > 255 - c.h) {
        EXPECT_EQ(entry.peRed, system[k].peRed);
        EXPECT_EQ(entry.peGreen, system[k].peGreen);
        EXPECT_EQ(entry.peBlue, system[k].peBlue);
        EXPECT_EQ(entry.peFlags, 0);
      } else {
        EXPECT_EQ(entry.peRed, table.rgb[3 * k]);
        EXPECT_EQ(entry.peGreen, table.rgb[3 * k + 1]);
        EXPECT_EQ(entry.peBlue, table.rgb[3 * k + 2]);
        // PC_RESERVED keeps other windows from matching their colours to these entries; the static
        // ones must stay shareable and carry no flag.
        EXPECT_EQ(entry.peFlags, PC_RESERVED);
      }
    }
    // The VBs get every user colour, also at the static ends.
    ExpectUserColours(manager.slots[0].dc, table);
  }
  EXPECT_EQ(TakeReports(), Reports{});
  EXPECT_EQ(WindowDCsOut(), 0);
}

// PALETTEENTRY starts with red but RGBQUAD with blue, so bytes copied straight across would turn
// this red into blue. Index 100 lies well away from the static ends and therefore holds the user
// colour in both places.
TEST(VBPalette, ColourBytesKeepTheirMeaningInEachFormat) {
  VBManager manager;
  ASSERT_EQ(manager.New(4, 4), 0);
  std::uint8_t rgb[256 * 3] = {};
  rgb[3 * 100] = 255;  // pure red at index 100
  ASSERT_EQ(manager.CreateUserPalette(rgb), 0);
  const PALETTEENTRY entry = EntriesOf(manager.palette)[100];
  EXPECT_EQ(entry.peRed, 255);
  EXPECT_EQ(entry.peGreen, 0);
  EXPECT_EQ(entry.peBlue, 0);
  EXPECT_EQ(entry.peFlags, PC_RESERVED);
  const RGBQUAD quad = ColourTableOf(manager.slots[0].dc)[100];
  EXPECT_EQ(quad.rgbBlue, 0);
  EXPECT_EQ(quad.rgbGreen, 0);
  EXPECT_EQ(quad.rgbRed, 255);
  EXPECT_EQ(quad.rgbReserved, 0);
}

// A VB that exists during CreateUserPalette gets the user table itself, whereas one created later
// gets the logical palette, static ends included. Deleting VB 0 first leaves no VB to recolour,
// and the next New answers 0 again because the slot is free.
TEST(VBPalette, AVBCreatedAfterwardsTakesTheLogicalPalette) {
  VBManager manager;
  ASSERT_EQ(manager.New(4, 4), 0);
  ASSERT_EQ(manager.Delete(0), 0);  // a free slot is not touched
  const UserTable table(7);
  ASSERT_EQ(manager.CreateUserPalette(table.rgb), 0);
  ASSERT_EQ(manager.New(4, 4), 0);
  const auto entries = EntriesOf(manager.palette);
  const auto colours = ColourTableOf(manager.slots[0].dc);
  ASSERT_EQ(colours.size(), 256u);
  for (std::size_t k = 0; k < 256; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(colours[k].rgbRed, entries[k].peRed);
    EXPECT_EQ(colours[k].rgbGreen, entries[k].peGreen);
    EXPECT_EQ(colours[k].rgbBlue, entries[k].peBlue);
    EXPECT_EQ(colours[k].rgbReserved, 0);
  }
  EXPECT_EQ(colours[0].rgbRed, 0);      // static black
  // The user table has red 249 and blue 7 + 124 = 131 here, so 255 and 0 show the static entry.
  EXPECT_EQ(colours[249].rgbRed, 255);  // static red
  EXPECT_EQ(colours[249].rgbBlue, 0);
}

TEST(VBPalette, ANoStaticScreenIsRefusedAndNothingChanges) {
  VBManager manager;
  ASSERT_EQ(manager.New(4, 4), 0);
  const UserTable first(1);
  ASSERT_EQ(manager.CreateUserPalette(first.rgb), 0);
  const HPALETTE palette = manager.palette;
  const auto entries = EntriesOf(palette);
  // Taken once the first palette exists, so that a refused call which created or deleted a single
  // object would shift the count.
  const int objects = LiveGdiObjects();

  platform::testing::SetSystemPaletteUse(SYSPAL_NOSTATIC);
  const UserTable second(90);
  EXPECT_EQ(manager.CreateUserPalette(second.rgb), -1);
  EXPECT_EQ(TakeReports(), Reports{"CreateUserPalette: palette is static"});
  EXPECT_EQ(manager.palette, palette);
  const auto after = EntriesOf(palette);
  for (std::size_t k = 0; k < 256; ++k) {
    // Blue is enough, since it is the only channel in which seeds 1 and 90 differ.
    EXPECT_EQ(after[k].peBlue, entries[k].peBlue) << k;
  }
  ExpectUserColours(manager.slots[0].dc, first);
  EXPECT_EQ(LiveGdiObjects(), objects);
  EXPECT_EQ(WindowDCsOut(), 0);
}

TEST(VBPalette, AFailedCreatePaletteLeavesNoPalette) {
  VBManager manager;
  ASSERT_EQ(manager.New(4, 4), 0);
  const UserTable first(1);
  ASSERT_EQ(manager.CreateUserPalette(first.rgb), 0);
  // One object belongs to the VB and one is the logical palette; after the failure below only the
  // first remains.
  ASSERT_EQ(LiveGdiObjects(), 2);

  // The first failure hits the black palette of the reset, which says nothing; the second the
  // new logical palette.
  FailNextCalls(FailingCall::CreatePalette, 2);
  const UserTable second(50);
  // -2 tells a failed creation from the -1 of a refused static palette. Unlike the refusal, it
  // comes after the VBs have been recoloured and the old palette dropped.
  EXPECT_EQ(manager.CreateUserPalette(second.rgb), -2);
  EXPECT_EQ(TakeReports(), Reports{"CreateUserPalette: failed"});
  EXPECT_EQ(manager.palette, nullptr);
  ExpectUserColours(manager.slots[0].dc, second);  // already replaced
  EXPECT_EQ(LiveGdiObjects(), 1);                  // the earlier palette is gone
  EXPECT_EQ(WindowDCsOut(), 0);

  // A failing reset alone is not reported.
  FailNextCalls(FailingCall::CreatePalette, 1);
  // The reset uses up the single failure, so the creation of the logical palette that follows
  // succeeds.
  EXPECT_EQ(manager.CreateUserPalette(first.rgb), 0);
  EXPECT_EQ(TakeReports(), Reports{});
  EXPECT_NE(manager.palette, nullptr);
}

TEST(VBPalette, ResetBlacksOutTheScreenButItsStaticColours) {
  VBManager manager;
  const UserTable table(5);
  ASSERT_EQ(manager.CreateUserPalette(table.rgb), 0);
  const int objects = LiveGdiObjects();
  EXPECT_GT(manager.RealizeFor(nullptr), 0);  // realised on the screen itself
  auto system = platform::SystemPaletteColours();
  // Offset 300 is the red byte of index 100. This proves that the screen holds user colours before
  // the reset, without which the check for black would prove nothing.
  EXPECT_EQ(system[100].peRed, table.rgb[300]);

  manager.ResetSystemPalette();
  system = platform::SystemPaletteColours();
  for (std::size_t k = 10; k < 246; ++k) {
    // The OR of the three channels is zero only when each of them is.
    EXPECT_EQ(system[k].peRed | system[k].peGreen | system[k].peBlue, 0) << k;
  }
  EXPECT_EQ(system[7].peRed, 192);
  EXPECT_EQ(system[255].peBlue, 255);
  EXPECT_EQ(LiveGdiObjects(), objects);  // the black palette was deleted again
  EXPECT_EQ(WindowDCsOut(), 0);
}

TEST(VBPalette, RealizeForMapsThePaletteAndRepaintsTheWindow) {
  VBManager manager;
  const HWND first = vbtest::MakeWindow(8, 8);
  const HWND second = vbtest::MakeWindow(8, 8);
  const UserTable table(11);
  ASSERT_EQ(manager.CreateUserPalette(table.rgb), 0);
  // Drops messages from the set-up, so that those counted below come from RealizeFor alone.
  vbtest::PaletteMessages().clear();
  // A newly shown window may already have an update region; emptying it ties the one found below
  // to RealizeFor.
  ValidateRect(first, nullptr);

  // Entries 10..245 change from the reset's black to the user colours.
  EXPECT_EQ(manager.RealizeFor(first), 236);
  EXPECT_TRUE(platform::HasUpdateRegion(first));
  const auto system = platform::SystemPaletteColours();
  for (std::size_t k = 10; k < 246; ++k) {
    EXPECT_EQ(system[k].peBlue, table.rgb[3 * k + 2]) << k;
  }
  // Both top-level windows are told, the realising one included; wParam names the window that
  // caused the change, which lets a receiver recognise its own.
  ASSERT_EQ(vbtest::PaletteMessages().size(), 2u);
  for (const auto& message : vbtest::PaletteMessages()) {
    EXPECT_EQ(message.source, reinterpret_cast<WPARAM>(first));
  }
  EXPECT_EQ(vbtest::PaletteMessages()[1].receiver, second);

  // Nothing changes a second time, no message goes out, and the window still repaints.
  vbtest::PaletteMessages().clear();
  // The previous call left an update region, which would otherwise satisfy the check below by
  // itself.
  ValidateRect(first, nullptr);
  EXPECT_EQ(manager.RealizeFor(first), 0);
  EXPECT_TRUE(platform::HasUpdateRegion(first));
  EXPECT_TRUE(vbtest::PaletteMessages().empty());

  // A failed realisation is answered as it came and does not repaint.
  ValidateRect(first, nullptr);
  platform::testing::FailNextRealizePalette();
  EXPECT_EQ(manager.RealizeFor(first), -1);
  EXPECT_FALSE(platform::HasUpdateRegion(first));
  EXPECT_EQ(WindowDCsOut(), 0);
  EXPECT_EQ(TakeReports(), Reports{});
}

}  // namespace

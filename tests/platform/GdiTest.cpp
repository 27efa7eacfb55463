/*
 * Checks the GDI-style calls on the headless display: device contexts, object handles, the
 * 256-entry system palette and message boxes. The palette tests select a ramp into a DC, realise
 * it, then compare the system palette with the ramp and with a log of WM_PALETTECHANGED messages.
 * That log is shared by the whole program and is emptied when a test's first window registers the
 * class, so a test that reads it must make a window before it realises anything. Hooks count the
 * live objects and the DCs still out, and make chosen calls fail on demand.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Readback.h"
#include "platform/Win32.h"
#include "platform/core/GraphicsTestHooks.h"
#include "platform/headless/HeadlessDisplay.h"

namespace {

using platform::testing::LiveGdiObjects;
using platform::testing::WindowDCsOut;

// One WM_PALETTECHANGED as it arrived: the window that received it and its wParam, which names the
// window whose DC caused the change.
struct PaletteChange {
  HWND receiver;
  WPARAM source;
};
std::vector<PaletteChange>& Changes() {
  // Built on first use and kept until the program ends, so entries outlive a test unless they are
  // cleared.
  static std::vector<PaletteChange> changes;
  return changes;
}

LRESULT RecordPaletteChanges(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PALETTECHANGED) {
    Changes().push_back({window, wParam});
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeWindow() {
  // Every test starts without classes: its first window registers the class and starts the
  // log of palette changes afresh; a second registration in the same test is refused.
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = RecordPaletteChanges;
  windowClass.lpszClassName = "GdiTestWindow";
  if (RegisterClassA(&windowClass) != 0) {
    Changes().clear();
  }
  // Made without a parent, as a top-level window, because those are the windows told of palette
  // changes.
  return CreateWindowExA(0, "GdiTestWindow", "gdi", WS_POPUP, 0, 0, 16, 8, nullptr, nullptr,
                         nullptr, nullptr);
}

// A palette of `count` entries, entry i being (i, i, 255 - i).
HPALETTE MakeRampPalette(int count) {
  LOGPALETTE logical{};
  logical.palVersion = 0x300;
  logical.palNumEntries = static_cast<WORD>(count);
  for (int i = 0; i < count; ++i) {
    // Counts up to 256 keep i and 255 - i within a byte. The PC_RESERVED flag also marks the entry
    // as the ramp's: a static system entry has flags of 0, so an overwritten one would show.
    logical.palPalEntry[i] = PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(i),
                                          static_cast<BYTE>(255 - i), PC_RESERVED};
  }
  return CreatePalette(&logical);
}

TEST(GdiScreen, StartsWithTheStaticColoursAndBlackBetween) {
  struct Static {
    int index;
    BYTE red, green, blue;
  };
  // Ten colours at each end, 0 to 9 and 246 to 255, which make the 20 that NUMCOLORS reports
  // below.
  const Static statics[] = {
      {0, 0, 0, 0},         {1, 128, 0, 0},     {2, 0, 128, 0},       {3, 128, 128, 0},
      {4, 0, 0, 128},       {5, 128, 0, 128},   {6, 0, 128, 128},     {7, 192, 192, 192},
      {8, 192, 220, 192},   {9, 166, 202, 240}, {246, 255, 251, 240}, {247, 160, 160, 164},
      {248, 128, 128, 128}, {249, 255, 0, 0},   {250, 0, 255, 0},     {251, 255, 255, 0},
      {252, 0, 0, 255},     {253, 255, 0, 255}, {254, 0, 255, 255},   {255, 255, 255, 255},
  };
  const HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  std::array<PALETTEENTRY, 256> entries{};
  EXPECT_EQ(GetSystemPaletteEntries(screen, 0, 256, entries.data()), 256u);
  for (const Static& s : statics) {
    SCOPED_TRACE(s.index);
    const PALETTEENTRY& entry = entries[static_cast<std::size_t>(s.index)];
    EXPECT_EQ(entry.peRed, s.red);
    EXPECT_EQ(entry.peGreen, s.green);
    EXPECT_EQ(entry.peBlue, s.blue);
  }
  for (std::size_t i = 10; i < 246; ++i) {
    // The three channels combined with OR give 0 only if each of them is 0, so one check proves
    // the entry black.
    EXPECT_EQ(entries[i].peRed | entries[i].peGreen | entries[i].peBlue, 0) << i;
  }
  EXPECT_EQ(platform::SystemPaletteColours()[249].peRed, 255);
  // A read past the end stops at the last entry.
  EXPECT_EQ(GetSystemPaletteEntries(screen, 250, 20, entries.data()), 6u);
  EXPECT_EQ(GetDeviceCaps(screen, NUMCOLORS), 20);
  EXPECT_EQ(GetSystemPaletteUse(screen), SYSPAL_STATIC);

  // The hooks change what the display reports, and a DC taken earlier must give the new answers
  // too.
  platform::testing::SetNumColors(-1);
  platform::testing::SetSystemPaletteUse(SYSPAL_NOSTATIC);
  EXPECT_EQ(GetDeviceCaps(screen, NUMCOLORS), -1);
  EXPECT_EQ(GetSystemPaletteUse(screen), SYSPAL_NOSTATIC);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  EXPECT_EQ(WindowDCsOut(), 0);
}

TEST(GdiHandles, DeviceContextsAreGivenOnlyForLiveWindowsAndBackOnce) {
  const HWND window = MakeWindow();
  // A second window lets the test offer a DC to the wrong one. That refused release must not use
  // the DC up, since the right release still has to succeed after it.
  const HWND other = MakeWindow();
  const HDC dc = GetDC(window);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(WindowDCsOut(), 1);
  EXPECT_EQ(ReleaseDC(other, dc), 0);  // not the window it was given for
  EXPECT_EQ(DeleteDC(dc), FALSE);      // window DCs are released, not deleted
  EXPECT_EQ(ReleaseDC(window, dc), 1);
  EXPECT_EQ(ReleaseDC(window, dc), 0);
  EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), 0);  // stale
  EXPECT_EQ(WindowDCsOut(), 0);

  // A DC taken before its window went can still be given back.
  const HDC kept = GetDC(other);
  DestroyWindow(other);
  EXPECT_EQ(GetDC(other), nullptr);
  EXPECT_EQ(ReleaseDC(other, kept), 1);
  // The desktop's DC is the screen's.
  const HDC desktop = GetDC(GetDesktopWindow());
  EXPECT_EQ(GetDeviceCaps(desktop, NUMCOLORS), 20);
  EXPECT_EQ(ReleaseDC(GetDesktopWindow(), desktop), 1);
  EXPECT_EQ(WindowDCsOut(), 0);
}

TEST(GdiHandles, ObjectsOfTheWrongKindOrStaleAreRefused) {
  const HDC memory = WinGCreateDC();
  const HDC screen = GetDC(nullptr);
  const HPALETTE palette = MakeRampPalette(256);
  BITMAPINFO format{};
  WinGRecommendDIBFormat(&format);
  format.bmiHeader.biWidth = 4;
  void* bits = nullptr;
  const HBITMAP bitmap = WinGCreateBitmap(memory, &format, &bits);
  ASSERT_NE(bitmap, nullptr);
  // The palette and the bitmap; memory DCs are not in this number and have a count of their own,
  // checked at the end.
  EXPECT_EQ(LiveGdiObjects(), 2);

  // The handles in these calls are live but of the wrong kind or in the wrong place, apart from
  // the null one, so each refusal comes from a check of what the handle stands for.
  EXPECT_EQ(SelectObject(memory, palette), nullptr);  // palettes go through SelectPalette
  EXPECT_EQ(SelectPalette(memory, bitmap, FALSE), nullptr);
  EXPECT_EQ(SelectObject(screen, bitmap), nullptr);  // bitmaps only into memory DCs
  EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(palette), bitmap), nullptr);
  EXPECT_EQ(DeleteObject(reinterpret_cast<HGDIOBJ>(memory)), FALSE);
  EXPECT_EQ(DeleteObject(nullptr), FALSE);
  EXPECT_EQ(GetDeviceCaps(reinterpret_cast<HDC>(GetDesktopWindow()), NUMCOLORS), 0);

  // A bitmap is in one DC at a time and cannot be deleted while selected.
  const HGDIOBJ stockBitmap = SelectObject(memory, bitmap);
  // Selecting returns the object that was there before. It has to be kept, because putting it back
  // is how the bitmap gets out of the DC.
  ASSERT_NE(stockBitmap, nullptr);
  const HDC second = WinGCreateDC();
  EXPECT_EQ(SelectObject(second, bitmap), nullptr);
  EXPECT_EQ(DeleteObject(bitmap), FALSE);
  // Returns the bitmap and frees it, so the delete that failed just above now works. The handle is
  // stale from then on: a second delete and a new selection both fail.
  EXPECT_EQ(SelectObject(memory, stockBitmap), bitmap);
  EXPECT_EQ(DeleteObject(bitmap), TRUE);
  EXPECT_EQ(DeleteObject(bitmap), FALSE);
  EXPECT_EQ(SelectObject(memory, bitmap), nullptr);

  EXPECT_EQ(DeleteObject(palette), TRUE);
  EXPECT_EQ(GetPaletteEntries(palette, 0, 1, nullptr), 0u);
  EXPECT_EQ(SelectPalette(screen, palette, FALSE), nullptr);

  // Stock objects are not counted and outlive a DeleteObject.
  const HBRUSH white = GetStockObject(WHITE_BRUSH);
  ASSERT_NE(white, nullptr);
  EXPECT_EQ(DeleteObject(white), TRUE);
  EXPECT_EQ(GetStockObject(WHITE_BRUSH), white);
  EXPECT_EQ(SelectObject(memory, white), white);  // the brush every DC starts with
  // Back to zero although the white brush still exists, as stock objects stay out of the count.
  EXPECT_EQ(LiveGdiObjects(), 0);

  EXPECT_EQ(DeleteDC(memory), TRUE);
  EXPECT_EQ(DeleteDC(second), TRUE);
  EXPECT_EQ(DeleteDC(memory), FALSE);
  EXPECT_EQ(platform::testing::LiveMemoryDCs(), 0);
  ReleaseDC(nullptr, screen);
}

TEST(GdiPalette, CreatePaletteRefusesWhatIsNotA256ColourPalette) {
  LOGPALETTE logical{};
  logical.palVersion = 0x300;
  logical.palNumEntries = 0;
  EXPECT_EQ(CreatePalette(&logical), nullptr);
  // One above the limit of 256. Each step here spoils a single field and leaves the other valid,
  // so the refusal can only come from that field.
  logical.palNumEntries = 257;
  EXPECT_EQ(CreatePalette(&logical), nullptr);
  logical.palNumEntries = 256;
  logical.palVersion = 0x200;
  EXPECT_EQ(CreatePalette(&logical), nullptr);
  EXPECT_EQ(CreatePalette(nullptr), nullptr);
  logical.palVersion = 0x300;
  // The same record is refused once and accepted on the next call, so the forced failure is used
  // up by one call.
  platform::testing::FailNextCalls(platform::testing::FailingCall::CreatePalette);
  EXPECT_EQ(CreatePalette(&logical), nullptr);
  const HPALETTE palette = CreatePalette(&logical);
  EXPECT_NE(palette, nullptr);
  // Asking for 0 entries with no buffer returns the size of the palette instead of copying.
  EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 256u);
  // Only the palette that was created counts; the refused attempts left no objects behind.
  EXPECT_EQ(LiveGdiObjects(), 1);
}

TEST(GdiPalette, RealizeMapsEveryNonStaticEntryToItsOwnIndex) {
  const HWND window = MakeWindow();
  const HWND other = MakeWindow();
  const HPALETTE palette = MakeRampPalette(256);
  const HDC dc = GetDC(window);
  const HPALETTE defaultPalette = SelectPalette(dc, palette, FALSE);
  EXPECT_NE(defaultPalette, nullptr);
  // The number of system entries changed: 256 less the 20 static ones.
  EXPECT_EQ(RealizePalette(dc), 236u);

  const auto system = platform::SystemPaletteColours();
  for (std::size_t i = 0; i < 256; ++i) {
    SCOPED_TRACE(i);
    if (i < 10 || i >= 246) {
      EXPECT_EQ(system[i].peFlags, 0);
      continue;
    }
    EXPECT_EQ(system[i].peRed, i);
    EXPECT_EQ(system[i].peBlue, 255 - i);
  }
  // The ramp would have put 255 here, 0 at entry 255 and 246 at entry 9, so these three values
  // show that the static colours won.
  EXPECT_EQ(system[0].peBlue, 0);      // static black kept
  EXPECT_EQ(system[255].peBlue, 255);  // static white kept
  EXPECT_EQ(system[9].peBlue, 240);

  // Every top-level window hears of the change, with the DC's window as its cause.
  ASSERT_EQ(Changes().size(), 2u);
  EXPECT_EQ(Changes()[0].receiver, window);
  EXPECT_EQ(Changes()[1].receiver, other);
  EXPECT_EQ(Changes()[0].source, reinterpret_cast<WPARAM>(window));
  EXPECT_EQ(Changes()[1].source, reinterpret_cast<WPARAM>(window));

  // Realising it again changes nothing and tells nobody.
  Changes().clear();
  // The system palette already holds these colours, so no entry changes, and without a change no
  // message goes out.
  EXPECT_EQ(RealizePalette(dc), 0u);
  EXPECT_TRUE(Changes().empty());
  EXPECT_EQ(SelectPalette(dc, defaultPalette, FALSE), palette);
  EXPECT_EQ(RealizePalette(dc), 0u);  // the default palette holds only the static colours
  ReleaseDC(window, dc);
  // A released DC gives GDI_ERROR, which is distinct from 0, the answer of a call that worked and
  // changed nothing.
  EXPECT_EQ(RealizePalette(dc), GDI_ERROR);
}

TEST(GdiPalette, ShortOrDeletedPalettesAndTheScreen) {
  // Made before the palette is realised, because it both empties the log and is the one window
  // that will hear of the change.
  const HWND window = MakeWindow();
  const HDC screen = GetDC(nullptr);
  // A 16-entry palette reaches system entries 10..15 only.
  const HPALETTE small = MakeRampPalette(16);
  SelectPalette(screen, small, FALSE);
  // Sixteen entries less the ten static ones at the low end.
  EXPECT_EQ(RealizePalette(screen), 6u);
  EXPECT_EQ(platform::SystemPaletteColours()[15].peRed, 15);
  // A full ramp would have put 239 here; the entry stays black because the palette ends at 15.
  EXPECT_EQ(platform::SystemPaletteColours()[16].peBlue, 0);
  // A change through the screen's DC comes from the desktop.
  ASSERT_EQ(Changes().size(), 1u);
  EXPECT_EQ(Changes()[0].receiver, window);
  EXPECT_EQ(Changes()[0].source, reinterpret_cast<WPARAM>(GetDesktopWindow()));

  // A palette deleted while selected leaves the DC with the default palette.
  const HPALETTE full = MakeRampPalette(256);
  SelectPalette(screen, full, FALSE);
  DeleteObject(full);
  // Had the full ramp still been in use, entries 16 to 245 would have changed and the result would
  // be 230.
  EXPECT_EQ(RealizePalette(screen), 0u);

  platform::testing::FailNextRealizePalette();
  EXPECT_EQ(RealizePalette(screen), GDI_ERROR);
  ReleaseDC(nullptr, screen);
  // Can be deleted now, since the full palette took its place in the DC earlier.
  DeleteObject(small);
  EXPECT_EQ(LiveGdiObjects(), 0);
}

TEST(GdiMessageBox, IsShownByTheDisplayForALiveOwner) {
  const HWND window = MakeWindow();
  EXPECT_EQ(MessageBoxA(GetDesktopWindow(), "text", "caption", MB_ICONWARNING), IDOK);
  EXPECT_EQ(MessageBoxA(window, nullptr, "second", MB_OK), IDOK);
  EXPECT_EQ(MessageBoxA(nullptr, "third", nullptr, MB_OK), IDOK);
  DestroyWindow(window);
  // A destroyed owner gives 0 and no box is recorded, which is why four calls leave three entries
  // below.
  EXPECT_EQ(MessageBoxA(window, "stale owner", "x", MB_OK), 0);

  const auto& boxes = platform::headless::MessageBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].owner, GetDesktopWindow());
  EXPECT_EQ(boxes[0].text, "text");
  EXPECT_EQ(boxes[0].caption, "caption");
  EXPECT_EQ(boxes[0].style, MB_ICONWARNING);
  EXPECT_EQ(boxes[1].owner, window);
  // Null text is recorded as an empty string, while a null caption becomes "Error".
  EXPECT_EQ(boxes[1].text, "");
  EXPECT_EQ(boxes[2].caption, "Error");
}

}  // namespace

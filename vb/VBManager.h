// The off-screen buffer library: up to 32 8-bit images ("VBs") over WinG bitmaps, drawing
// primitives into the active VB, and the identity palette.
//
// Pixels are palette indices, one byte each, rows top first; pixel (x, y) is the byte at
// pixels + y * width + x, where width is the row stride (the width asked of New rounded up to a
// multiple of 4). Every failure is reported in a modal "Runtime Error" box owned by the desktop
// window, shown after the operation's last change of state, and then returned as a code.
#pragma once

#include <cstdint>

#include "platform/Win32.h"

struct VB {
  std::int32_t inUse;       // 1 while the slot holds a VB
  std::int32_t width;       // row stride in bytes
  std::int32_t height;      // rows
  std::int32_t pixelCount;  // width * height
  std::uint8_t* pixels;     // top row first; null: "not locked"
  HDC dc;                   // the WinG device context holding the VB's bitmap
  HBITMAP previousBitmap;   // what dc held before the VB's bitmap was selected
};

class VBManager {
 public:
  static constexpr int kSlotCount = 32;

  VBManager();
  // ReleaseAll.
  ~VBManager();
  VBManager(const VBManager&) = delete;
  VBManager& operator=(const VBManager&) = delete;

  // The lowest free slot gets a VB of `width` rounded up to 4 bytes by `height` rows; it becomes
  // the active VB. Its pixels are not cleared.
  int New(int width, int height);
  // Releases the VB and clears its whole slot, `pixels` included; `active` is left as it was, so
  // the drawing primitives and Paste then report the VB as missing.
  int Delete(int vb);
  std::uint8_t* Set(int vb);
  std::uint8_t* GetAddress(int vb);
  int GetWidth(int vb);
  // Copies the area to the window's client area with one blit; it is on the screen when Paste
  // returns. An index outside 0..31 is reported as "Paste: Invalid VB" and answers -1.
  int Paste(int srcX, int srcY, int width, int height, int dstX, int dstY, int vb, HWND window);
  // As Paste, with every pixel shown as a zoom x zoom block at dstX, dstY (nearest neighbour, the
  // same indices). Zoom 1 is Paste, its messages included; others name "PasteZoomed".
  int PasteZoomed(int srcX, int srcY, int width, int height, int dstX, int dstY, int zoom, int vb,
                  HWND window);

  // Only the low byte of a colour is written. SetPixel bounds only the linear offset; Line draws
  // its start point but not its end point and never clips.
  int SetPixel(int x, int y, int colour);
  int Clear(int colour);
  int Line(int x1, int y1, int x2, int y2, int colour);

  // rgb: 256 entries of red, green, blue.
  // The logical palette keeps the screen's static colours at both ends; every VB in use gets
  // all 256 user colours as its colour table. How many it keeps is what the screen answers for
  // NUMCOLORS during this call: a later change of the screen leaves the palette as it is until
  // CreateUserPalette is called again.
  int CreateUserPalette(const std::uint8_t* rgb);
  void ResetSystemPalette();
  int RealizeFor(HWND window);

  // Deletes every VB in use, then the palette; shows no box. The manager is then as it was
  // constructed: no slot in use, no palette, no active VB.
  void ReleaseAll();

  VB slots[kSlotCount];
  HPALETTE palette;
  std::int32_t active;
};

// The one manager, constructed during static initialisation; its teardown runs at exit.
extern VBManager vbManager;

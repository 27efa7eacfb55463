// The buffer library driven by fuzzed call sequences and checked after every call against a small
// model of its slot table: which slots are in use with what size, the active slot, each VB's
// pixels, the palette and each VB's colour table, the codes answered and the "Runtime Error"
// texts shown, and that no DC, bitmap or palette is left over.
//
// Each input is a sequence of calls; every call is one byte choosing the operation followed by
// its arguments (small numbers mostly, now and then the extremes of the type).
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Readback.h"
#include "platform/Reset.h"
#include "platform/Win32.h"
#include "platform/core/GraphicsTestHooks.h"
#include "platform/headless/HeadlessDisplay.h"
#include "vb/VBManager.h"

namespace {

namespace hooks = platform::testing;

constexpr int kPaletteSize = 256;
constexpr int kFirstUserIndex = 10;
constexpr int kLastUserIndex = 245;

// A broken invariant: say which, and stop with a report libFuzzer keeps as a finding.
[[noreturn]] void Broken(const std::string& what) {
  std::fprintf(stderr, "buffer library invariant broken: %s\n", what.c_str());
  std::abort();
}

void Expect(bool holds, const std::string& what) {
  if (!holds) {
    Broken(what);
  }
}

struct SlotModel {
  bool inUse = false;
  int width = 0;
  int height = 0;
  // What the VB's pixels hold; unknown right after New, which does not clear them.
  std::vector<std::uint8_t> pixels;
  std::vector<bool> known;
};

struct Model {
  SlotModel slots[VBManager::kSlotCount];
  int active = -1;
  bool hasPalette = false;
  std::array<std::uint8_t, 3 * kPaletteSize> rgb{};  // the user colours of the palette
  // What the screen answers for NUMCOLORS now, and what it answered when the palette was made.
  // A logical palette is built once, from the count of that moment; a later change of the screen
  // leaves it as it is until the next CreateUserPalette, so its static ends follow the second.
  int numColors = 20;
  int paletteNumColors = 20;
  UINT paletteUse = SYSPAL_STATIC;
  // Forced failures still to come, as the core counts them.
  int failDc = 0;
  int failBitmap = 0;
  int failPalette = 0;
  int failRealize = 0;
  std::vector<std::string> reports;  // texts expected since the last check
};

// A window to paste into and to realise for, and a handle that named a window once.
struct Windows {
  HWND live = nullptr;
  HWND stale = nullptr;
};

LRESULT PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

Windows windows;  // made anew for every input

void MakeWindows() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = PlainWindowProc;
  windowClass.lpszClassName = "FuzzBuffers";
  RegisterClassA(&windowClass);
  windows.live = CreateWindowExA(0, "FuzzBuffers", "fuzz", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr,
                                 nullptr, nullptr);
  ShowWindow(windows.live, SW_SHOW);
  windows.stale = CreateWindowExA(0, "FuzzBuffers", "gone", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr,
                                  nullptr, nullptr);
  DestroyWindow(windows.stale);
}

// Every input starts from a new process's state: an empty table, no palette, a 20-colour static
// screen, no forced failure pending.
void ResetLibrary() {
  vbManager.ReleaseAll();
  platform::ResetLayer();
  MakeWindows();
}

// Mostly small values around the edges of the buffers, sometimes anything at all.
int Coordinate(FuzzedDataProvider& data) {
  switch (data.ConsumeIntegralInRange(0, 7)) {
    case 0:
      return data.ConsumeIntegral<int>();
    case 1:
      return data.PickValueInArray({INT_MIN, INT_MAX, INT_MIN + 1, INT_MAX - 3, -1});
    default:
      return data.ConsumeIntegralInRange(-8, 140);
  }
}

int SlotIndex(FuzzedDataProvider& data) {
  return data.ConsumeIntegralInRange(0, 9) == 0 ? data.ConsumeIntegral<int>()
                                                : data.ConsumeIntegralInRange(-2, 33);
}

// Sizes stay small enough to allocate; the extremes are sizes no bitmap can describe, which
// fail before any memory is asked for.
void Size(FuzzedDataProvider& data, int* width, int* height) {
  switch (data.ConsumeIntegralInRange(0, 9)) {
    case 0: {
      struct Extreme {
        int width;
        int height;
      };
      static constexpr Extreme kExtremes[] = {
          {INT_MAX, 1},       {INT_MAX - 2, 1}, {1 << 30, 2}, {(1 << 29) + 1, 4}, {3, INT_MAX},
          {INT_MAX, INT_MAX}, {0, 5},           {5, 0},       {INT_MIN, 3},       {-1, INT_MIN}};
      const Extreme extreme = data.PickValueInArray(kExtremes);
      *width = extreme.width;
      *height = extreme.height;
      return;
    }
    case 1:
      *width = data.ConsumeIntegralInRange(1, 1024);
      *height = data.ConsumeIntegralInRange(1, 4);
      return;
    default:
      *width = data.ConsumeIntegralInRange(-2, 70);
      *height = data.ConsumeIntegralInRange(-2, 40);
      return;
  }
}

HWND Window(FuzzedDataProvider& data) {
  return data.PickValueInArray(
      {windows.live, windows.live, static_cast<HWND>(nullptr), windows.stale, GetDesktopWindow()});
}

bool ValidIndex(int vb) {
  return vb >= 0 && vb < VBManager::kSlotCount;
}

// A report expected from the library; what the call answered must be `code`.
int Reported(Model* model, const char* text, int code) {
  model->reports.emplace_back(text);
  return code;
}

void CheckCode(const char* call, int answered, int expected) {
  Expect(answered == expected, std::string(call) + " answered " + std::to_string(answered) +
                                   ", expected " + std::to_string(expected));
}

int ModelNew(Model* model, int width, int height) {
  if (width < 1 || height < 1) {
    return Reported(model, "New: invalid size", -1);
  }
  int index = 0;
  while (index < VBManager::kSlotCount && model->slots[index].inUse) {
    ++index;
  }
  if (index == VBManager::kSlotCount) {
    return Reported(model, "New: Too many VBs", -2);
  }
  if (model->failDc > 0) {
    --model->failDc;
    return Reported(model, "New: WinGCreateDC failed", -3);
  }
  const std::int64_t stride = (std::int64_t{width} + 3) / 4 * 4;
  if (stride * height > INT32_MAX) {
    return Reported(model, "New: WinGCreateBitmap failed", -4);
  }
  if (model->failBitmap > 0) {
    --model->failBitmap;
    return Reported(model, "New: WinGCreateBitmap failed", -4);
  }
  SlotModel& slot = model->slots[index];
  slot.inUse = true;
  slot.width = static_cast<int>(stride);
  slot.height = height;
  slot.pixels.assign(static_cast<std::size_t>(stride * height), 0);
  slot.known.assign(slot.pixels.size(), false);
  model->active = index;
  return index;
}

void CheckPixels(const Model& model, const std::string& after) {
  for (int vb = 0; vb < VBManager::kSlotCount; ++vb) {
    const SlotModel& slot = model.slots[vb];
    if (!slot.inUse) {
      continue;
    }
    const std::uint8_t* pixels = vbManager.slots[vb].pixels;
    for (std::size_t i = 0; i < slot.pixels.size(); ++i) {
      if (slot.known[i] && pixels[i] != slot.pixels[i]) {
        Broken("VB " + std::to_string(vb) + " pixel " + std::to_string(i) + " after " + after);
      }
    }
  }
}

// The line's own pixels are not modelled point by point: its start point is drawn, its end
// point is not (unless the line has no length), nothing outside the rectangle the two span
// changes; what it drew inside is taken as the model's new content.
void CheckLine(Model* model, int x1, int y1, int x2, int y2, int colour) {
  SlotModel& slot = model->slots[model->active];
  const std::uint8_t* pixels = vbManager.slots[model->active].pixels;
  const auto at = [&](int x, int y) { return static_cast<std::size_t>(y * slot.width + x); };
  const bool hasLength = x1 != x2 || y1 != y2;
  if (hasLength) {
    Expect(pixels[at(x1, y1)] == static_cast<std::uint8_t>(colour), "Line drew its start point");
    if (slot.known[at(x2, y2)]) {
      Expect(pixels[at(x2, y2)] == slot.pixels[at(x2, y2)], "Line left its end point");
    }
  }
  const int left = std::min(x1, x2);
  const int right = std::max(x1, x2);
  const int top = std::min(y1, y2);
  const int bottom = std::max(y1, y2);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (x == x2 && y == y2 && hasLength) {
        continue;
      }
      slot.pixels[at(x, y)] = pixels[at(x, y)];
      slot.known[at(x, y)] = true;
    }
  }
  CheckPixels(*model, "Line");
}

void CheckPalette(const Model& model) {
  Expect((vbManager.palette != nullptr) == model.hasPalette, "a palette exactly when one was made");
  if (!model.hasPalette) {
    return;
  }
  std::array<PALETTEENTRY, kPaletteSize> entries{};
  Expect(GetPaletteEntries(vbManager.palette, 0, kPaletteSize, entries.data()) == kPaletteSize,
         "the palette has 256 entries");
  // The logical palette keeps the screen's static colours at both ends: h entries at each end,
  // h = NUMCOLORS / 2 (0 for a screen without them), NUMCOLORS as it was when the palette was
  // made, not as the screen answers now.
  const int h = model.paletteNumColors / 2;
  for (int k = 0; k < kPaletteSize; ++k) {
    const PALETTEENTRY& entry = entries[static_cast<std::size_t>(k)];
    if (k >= h && k <= kPaletteSize - 1 - h) {
      const std::uint8_t* colour = &model.rgb[static_cast<std::size_t>(3 * k)];
      Expect(entry.peRed == colour[0] && entry.peGreen == colour[1] && entry.peBlue == colour[2] &&
                 entry.peFlags == PC_RESERVED,
             "palette entry " + std::to_string(k) + " is the user's colour");
    } else {
      Expect(entry.peFlags == 0, "static entry " + std::to_string(k) + " has no flags");
    }
  }
}

// Every VB in use carries the user's 256 colours once a palette was made (black before).
void CheckColourTables(const Model& model) {
  for (int vb = 0; vb < VBManager::kSlotCount; ++vb) {
    if (!model.slots[vb].inUse) {
      continue;
    }
    const std::vector<RGBQUAD> table = hooks::ColourTableOf(vbManager.slots[vb].dc);
    Expect(table.size() == kPaletteSize, "VB " + std::to_string(vb) + " has a colour table");
  }
}

void CheckTable(const Model& model, const std::string& after) {
  int inUse = 0;
  for (int vb = 0; vb < VBManager::kSlotCount; ++vb) {
    const SlotModel& expected = model.slots[vb];
    const VB& slot = vbManager.slots[vb];
    const std::string name = "slot " + std::to_string(vb) + " after " + after;
    if (!expected.inUse) {
      Expect(slot.inUse == 0 && slot.pixels == nullptr && slot.dc == nullptr && slot.width == 0 &&
                 slot.height == 0 && slot.pixelCount == 0,
             name + " is clear");
      continue;
    }
    ++inUse;
    Expect(slot.inUse == 1 && slot.pixels != nullptr && slot.dc != nullptr, name + " is in use");
    Expect(slot.width == expected.width && slot.height == expected.height &&
               slot.pixelCount == expected.width * expected.height,
           name + " has its size");
  }
  Expect(vbManager.active == model.active, "active VB after " + after);
  Expect(hooks::LiveMemoryDCs() == inUse, "one WinG DC per VB after " + after);
  Expect(hooks::LiveGdiObjects() == inUse + (model.hasPalette ? 1 : 0),
         "one bitmap per VB and the palette after " + after);
  Expect(hooks::WindowDCsOut() == 0, "every DC released after " + after);

  const auto& boxes = platform::headless::MessageBoxes();
  std::string shown;
  for (const auto& box : boxes) {
    Expect(box.caption == "Runtime Error" && box.style == MB_ICONWARNING &&
               box.owner == GetDesktopWindow(),
           "a report is a Runtime Error box owned by the desktop");
    shown += box.text + ";";
  }
  std::string expected;
  for (const std::string& text : model.reports) {
    expected += text + ";";
  }
  Expect(shown == expected,
         "reports after " + after + ": shown '" + shown + "', expected '" + expected + "'");
  platform::headless::ClearMessageBoxes();
}

void Run(FuzzedDataProvider& data, Model* model) {
  VBManager& m = vbManager;
  const int operation = data.ConsumeIntegralInRange(0, 14);
  const char* name = "?";
  switch (operation) {
    case 0:
    case 1: {
      name = "New";
      int width = 0;
      int height = 0;
      Size(data, &width, &height);
      const int expected = ModelNew(model, width, height);
      CheckCode(name, m.New(width, height), expected);
      if (expected >= 0 && model->hasPalette) {
        // A new VB takes the palette's colours, static ends included.
        const std::vector<RGBQUAD> table = hooks::ColourTableOf(m.slots[expected].dc);
        std::array<PALETTEENTRY, kPaletteSize> entries{};
        GetPaletteEntries(m.palette, 0, kPaletteSize, entries.data());
        for (int k = 0; k < kPaletteSize; ++k) {
          const RGBQUAD& q = table[static_cast<std::size_t>(k)];
          const PALETTEENTRY& e = entries[static_cast<std::size_t>(k)];
          Expect(q.rgbRed == e.peRed && q.rgbGreen == e.peGreen && q.rgbBlue == e.peBlue,
                 "a new VB's colour " + std::to_string(k) + " is the palette's");
        }
      }
      break;
    }
    case 2: {
      name = "Delete";
      const int vb = SlotIndex(data);
      int expected = 0;
      if (!ValidIndex(vb)) {
        expected = Reported(model, "Delete: invalid VB", -1);
      } else if (!model->slots[vb].inUse) {
        expected = Reported(model, "Delete: VB not used", -2);
      } else {
        model->slots[vb] = SlotModel{};
      }
      CheckCode(name, m.Delete(vb), expected);
      break;
    }
    case 3: {
      name = "Set";
      const int vb = SlotIndex(data);
      const std::uint8_t* answered = m.Set(vb);
      if (!ValidIndex(vb)) {
        Reported(model, "Set: Invalid VB", 0);
        Expect(answered == nullptr, "Set of an invalid VB answers null");
      } else if (!model->slots[vb].inUse) {
        Reported(model, "Set: VB not used", 0);
        Expect(answered == nullptr, "Set of an unused VB answers null");
      } else {
        model->active = vb;
        Expect(answered == m.slots[vb].pixels, "Set answers the VB's pixels");
      }
      break;
    }
    case 4: {
      name = "GetAddress";
      const int vb = SlotIndex(data);
      const std::uint8_t* answered = m.GetAddress(vb);
      if (!ValidIndex(vb)) {
        Reported(model, "GetAddress: Invalid VB", 0);
      } else if (!model->slots[vb].inUse) {
        Reported(model, "GetAddress: VB not used", 0);
      }
      Expect((answered != nullptr) == (ValidIndex(vb) && model->slots[vb].inUse),
             "GetAddress answers pixels exactly for a VB in use");
      break;
    }
    case 5: {
      name = "GetWidth";
      const int vb = SlotIndex(data);
      int expected = 0;
      if (!ValidIndex(vb)) {
        expected = Reported(model, "GetWidth: Invalid VB", -1);
      } else if (!model->slots[vb].inUse) {
        expected = Reported(model, "GetWidth: VB not used", -2);
      } else {
        expected = model->slots[vb].width;
      }
      CheckCode(name, m.GetWidth(vb), expected);
      break;
    }
    case 6: {
      name = "Paste";
      const int srcX = Coordinate(data);
      const int srcY = Coordinate(data);
      const int width = Coordinate(data);
      const int height = Coordinate(data);
      const int dstX = Coordinate(data);
      const int dstY = Coordinate(data);
      const int vb = SlotIndex(data);
      const HWND window = Window(data);
      int expected = 0;
      if (!ValidIndex(vb)) {
        expected = Reported(model, "Paste: Invalid VB", -1);
      } else if (!model->slots[vb].inUse) {
        expected = Reported(model, "Paste: VB not locked", -1);
      }
      CheckCode(name, m.Paste(srcX, srcY, width, height, dstX, dstY, vb, window), expected);
      break;
    }
    case 7:
    case 8: {
      name = "SetPixel";
      const int x = Coordinate(data);
      const int y = Coordinate(data);
      const int colour = data.ConsumeIntegral<int>();
      int expected = 0;
      if (model->active < 0 || !model->slots[model->active].inUse) {
        expected = Reported(model, "SetPixel needs active VB", -1);
      } else {
        SlotModel& slot = model->slots[model->active];
        const std::int64_t offset = std::int64_t{y} * slot.width + x;
        if (offset < 0 || offset >= std::int64_t{slot.width} * slot.height) {
          expected = -2;
        } else {
          slot.pixels[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(colour);
          slot.known[static_cast<std::size_t>(offset)] = true;
        }
      }
      CheckCode(name, m.SetPixel(x, y, colour), expected);
      CheckPixels(*model, name);
      break;
    }
    case 9: {
      name = "Clear";
      const int colour = data.ConsumeIntegral<int>();
      int expected = 0;
      if (model->active < 0 || !model->slots[model->active].inUse) {
        expected = Reported(model, "Clear needs active VB", -1);
      } else {
        SlotModel& slot = model->slots[model->active];
        slot.pixels.assign(slot.pixels.size(), static_cast<std::uint8_t>(colour));
        slot.known.assign(slot.pixels.size(), true);
      }
      CheckCode(name, m.Clear(colour), expected);
      CheckPixels(*model, name);
      break;
    }
    case 10: {
      name = "Line";
      const int x1 = Coordinate(data);
      const int y1 = Coordinate(data);
      const int x2 = Coordinate(data);
      const int y2 = Coordinate(data);
      const int colour = data.ConsumeIntegral<int>();
      if (model->active < 0 || !model->slots[model->active].inUse) {
        CheckCode(name, m.Line(x1, y1, x2, y2, colour),
                  Reported(model, "Line needs active VB", -1));
        break;
      }
      const SlotModel& slot = model->slots[model->active];
      const auto inColumns = [&](int x) { return x >= 0 && x < slot.width; };
      const auto inRows = [&](int y) { return y >= 0 && y < slot.height; };
      if (!inColumns(x1) || !inColumns(x2) || !inRows(y1) || !inRows(y2)) {
        CheckCode(name, m.Line(x1, y1, x2, y2, colour),
                  Reported(model, "Line: coordinate out of range", -1));
        break;
      }
      CheckCode(name, m.Line(x1, y1, x2, y2, colour), 0);
      CheckLine(model, x1, y1, x2, y2, colour);
      break;
    }
    case 11: {
      name = "CreateUserPalette";
      std::array<std::uint8_t, 3 * kPaletteSize> rgb{};
      const std::vector<std::uint8_t> bytes = data.ConsumeBytes<std::uint8_t>(rgb.size());
      std::copy(bytes.begin(), bytes.end(), rgb.begin());
      // ResetSystemPalette makes a palette and realises it first.
      if (model->failPalette > 0) {
        --model->failPalette;
      } else if (model->failRealize > 0) {
        --model->failRealize;
      }
      int expected = 0;
      if (model->paletteUse == SYSPAL_NOSTATIC) {
        expected = Reported(model, "CreateUserPalette: palette is static", -1);
      } else if (model->failPalette > 0) {
        --model->failPalette;
        model->hasPalette = false;
        expected = Reported(model, "CreateUserPalette: failed", -2);
      } else {
        model->hasPalette = true;
        model->rgb = rgb;
        model->paletteNumColors = model->numColors;
      }
      CheckCode(name, m.CreateUserPalette(rgb.data()), expected);
      if (expected != -1) {
        // Every VB in use gets all 256 user colours, also where the palette keeps static ones.
        for (int vb = 0; vb < VBManager::kSlotCount; ++vb) {
          if (!model->slots[vb].inUse) {
            continue;
          }
          const std::vector<RGBQUAD> table = hooks::ColourTableOf(m.slots[vb].dc);
          for (int k = 0; k < kPaletteSize; ++k) {
            const RGBQUAD& q = table[static_cast<std::size_t>(k)];
            const std::uint8_t* colour = &rgb[static_cast<std::size_t>(3 * k)];
            Expect(q.rgbRed == colour[0] && q.rgbGreen == colour[1] && q.rgbBlue == colour[2],
                   "VB " + std::to_string(vb) + " colour " + std::to_string(k));
          }
        }
      }
      break;
    }
    case 12: {
      name = "RealizeFor";
      const HWND window = Window(data);
      // A window that is gone has no DC to realise in; no forced failure is used up then.
      const bool stale = window == windows.stale;
      const bool forced = !stale && model->failRealize > 0;
      if (forced) {
        --model->failRealize;
      }
      const int answered = m.RealizeFor(window);
      if (forced || stale) {
        CheckCode(name, answered, static_cast<int>(GDI_ERROR));
      }
      if (answered != static_cast<int>(GDI_ERROR) && model->hasPalette) {
        // The palette's entries 10..245 are now the screen's.
        const auto system = platform::SystemPaletteColours();
        std::array<PALETTEENTRY, kPaletteSize> entries{};
        GetPaletteEntries(m.palette, 0, kPaletteSize, entries.data());
        for (int k = kFirstUserIndex; k <= kLastUserIndex; ++k) {
          const PALETTEENTRY& s = system[static_cast<std::size_t>(k)];
          const PALETTEENTRY& e = entries[static_cast<std::size_t>(k)];
          Expect(s.peRed == e.peRed && s.peGreen == e.peGreen && s.peBlue == e.peBlue,
                 "screen colour " + std::to_string(k) + " after RealizeFor");
        }
      }
      break;
    }
    case 13: {
      name = "ResetSystemPalette";
      if (model->failPalette > 0) {
        --model->failPalette;
      } else if (model->failRealize > 0) {
        --model->failRealize;
      }
      m.ResetSystemPalette();
      break;
    }
    default: {
      // The screen and the system change under the library: forced failures, other screens.
      name = "system";
      const int count = data.ConsumeIntegralInRange(0, 2);
      switch (data.ConsumeIntegralInRange(0, 5)) {
        case 0:
          hooks::FailNextCalls(hooks::FailingCall::WinGCreateDC, count);
          model->failDc = count;
          break;
        case 1:
          hooks::FailNextCalls(hooks::FailingCall::WinGCreateBitmap, count);
          model->failBitmap = count;
          break;
        case 2:
          hooks::FailNextCalls(hooks::FailingCall::CreatePalette, count);
          model->failPalette = count;
          break;
        case 3:
          hooks::FailNextRealizePalette(count);
          model->failRealize = count;
          break;
        case 4:
          model->numColors = data.PickValueInArray({20, -1, 0, 2, 19, 256, 300});
          hooks::SetNumColors(model->numColors);
          break;
        default:
          model->paletteUse = data.ConsumeBool() ? SYSPAL_NOSTATIC : SYSPAL_STATIC;
          hooks::SetSystemPaletteUse(model->paletteUse);
          break;
      }
      break;
    }
  }
  CheckTable(*model, name);
  CheckPalette(*model);
  CheckColourTables(*model);
  model->reports.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  ResetLibrary();
  FuzzedDataProvider data(bytes, size);
  Model model;
  while (data.remaining_bytes() > 0) {
    Run(data, &model);
  }
  vbManager.ReleaseAll();
  return 0;
}

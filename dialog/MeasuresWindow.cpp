#include "dialog/MeasuresWindow.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "dialog/DialogScaling.h"
#include "dialog/FileChooser.h"
#include "frame/FrameSeam.h"
#include "frame/ViewerWindows.h"
#include "dialog/ParametersDialog.h"
#include "export/CsvFile.h"
#include "files/PendingFile.h"
#include "measure/IntegralMathMl.h"
#include "measure/IntegralText.h"
#include "measure/Ledger.h"
#include "measure/NamedVolume.h"
#include "measure/ShellMeasures.h"
#include "measure/Table.h"
#include "model/CurrentRegion.h"
#include "model/Profiles.h"
#include "model/TypedProfile.h"
#include "resources/ResourceIds.h"
#include "settings/PieceCounts.h"
#include "settings/ViewSettings.h"

namespace {

namespace id = resource;

// Writes a field only when its text changes, so that a frame that changes nothing measured
// costs the window nothing.
void SetText(HWND dialog, int control, const std::string& text) {
  // Room for one character more than the new text, so that a longer old text never compares
  // equal by being cut.
  std::string current(text.size() + 2, '\0');
  GetDlgItemTextA(dialog, control, current.data(), static_cast<int>(current.size()));
  if (text != current.c_str()) {
    SetDlgItemTextA(dialog, control, text.c_str());
  }
}

// The integral whose value the exact row holds names the frame of the circular rows, with its
// MathML for a display that draws it (the page's); under the table the sum drawn with its value,
// and after it `foot`, what the columns measure. The two share one label of two lines, so that
// the longest sums wrap onto the second line whole rather than being cut at the window's edge.
void ShowIntegral(HWND dialog, std::int16_t profile, std::int16_t approximation, int pieces,
                  const std::string& exactName, const std::string& exactDecimal,
                  const std::string& drawnDecimal, const std::string& foot,
                  const std::string& bookDecimal = "") {
  const std::string caption = measure::CircularSectionsCaption(profile, exactName, exactDecimal);
  SetText(dialog, id::kMeasuresCircularFrame, caption);
  const bool named = caption != measure::kCircularSections;
  const std::string integral =
      named ? measure::VolumeIntegralLine(profile, exactName, exactDecimal) : "";
  SetDlgItemMathML(dialog, id::kMeasuresCircularFrame,
                   named ? measure::VolumeIntegralMathMl(profile, measure::NamedExactMultiple(profile),
                                                         exactDecimal, integral)
                               .c_str()
                         : "");
  const std::string sum =
      measure::DrawnSumLine(profile, approximation, pieces, drawnDecimal, bookDecimal);
  SetText(dialog, id::kMeasuresDrawnSum, sum.empty() ? foot : sum + ". " + foot);
}

void ShowTable(HWND dialog, const measure::MeasureTable& table) {
  // Built as a string: a typed profile's label alone may hold 200 characters.
  const bool reached = table.exact.volumeReached && table.exact.sideAreaReached;
  SetText(dialog, id::kMeasuresState,
          ProfileLabel(table.profile) + ", " + PieceCounts(table.cylinders, table.sectors) +
              ": the picture shows " + ApproximationName(table.approximation) + "." +
              (table.exactVolumeName.empty() ? ""
                                             : " Exact volume " + table.exactVolumeName + ".") +
              (reached ? "" : " ~: near, not exact to its digits."));
  char line[128];
  const int fewest = measure::FewestDrawnSectors(table);
  if (fewest < table.sectors) {
    std::snprintf(line, sizeof line,
                  "Sections of %d corners, %d where the washer's mesh holds no more: volume x "
                  "%.6f at %d",
                  table.sectors, fewest, table.sectionAreaFactor, table.sectors);
  } else {
    std::snprintf(line, sizeof line, "Sections of %d corners: volume x %.6f", table.sectors,
                  table.sectionAreaFactor);
  }
  SetText(dialog, id::kMeasuresDrawnNote, line);
  // A typed region's curves have the surfaces a book asks for, which open the line.
  const std::string surfaces = measure::CurveSurfacesInOneLine(table.curveSurfaces);
  ShowIntegral(dialog, table.profile, table.approximation, table.cylinders, table.exactVolumeName,
               measure::CellText(table, measure::TableRow::Exact, 0, measure::kVolumeColumn),
               measure::CellText(table, measure::TableRow::Ideal, table.approximation,
                                 measure::kVolumeColumn),
               surfaces.empty() ? measure::kFootAboutX
                                : surfaces + measure::kFootAfterSurfacesAboutX);

  CheckRadioButton(dialog, id::kMeasuresRuleFirst, id::kMeasuresRuleLast,
                   id::kMeasuresRuleFirst + table.approximation);
  for (int r = 0; r < id::kMeasuresRows; ++r) {
    for (int c = 0; c < id::kMeasuresColumns; ++c) {
      if (measure::HasCell(id::MeasuresRowKind(r), c)) {
        SetText(dialog, id::MeasuresCell(r, c),
                measure::CellText(table, id::MeasuresRowKind(r), id::MeasuresRowApproximation(r),
                                  c));
      }
    }
  }
}

// About the y axis the same grid shows the shells' measures.
void ShowShellTable(HWND dialog, const measure::ShellTable& table) {
  SetText(dialog, id::kMeasuresState,
          measure::ShellStateText(table, ProfileLabel(viewSettings.profile)));
  char line[80];
  std::snprintf(line, sizeof line, "Sections of %d corners: volume x %.6f", table.sectors,
                measure::SectionAreaFactor(table.sectors));
  SetText(dialog, id::kMeasuresDrawnNote, line);
  // A typed region's curves have the surfaces a book asks for: the sides' exact value.
  const std::string surfaces = measure::CurveSurfacesInOneLine(table.curveSurfaces);
  ShowIntegral(dialog, table.profile, table.approximation, table.shells, table.exactVolumeName,
               measure::ShellCellText(table, measure::TableRow::Exact, 0, measure::kVolumeColumn),
               measure::ShellCellText(table, measure::TableRow::Ideal, table.approximation,
                                      measure::kVolumeColumn),
               surfaces.empty() ? measure::kFootAboutY
                                : surfaces + measure::kFootAfterSurfacesAboutY,
               measure::BookSumDecimal(table));
  CheckRadioButton(dialog, id::kMeasuresRuleFirst, id::kMeasuresRuleLast,
                   id::kMeasuresRuleFirst + viewSettings.approximation);
  for (int r = 0; r < id::kMeasuresRows; ++r) {
    for (int c = 0; c < id::kMeasuresColumns; ++c) {
      if (measure::HasCell(id::MeasuresRowKind(r), c)) {
        SetText(dialog, id::MeasuresCell(r, c),
                measure::ShellCellText(table, id::MeasuresRowKind(r),
                                       id::MeasuresRowApproximation(r), c));
      }
    }
  }
}

// What the table depends on. Frames that only turn the view (the spin) leave it unchanged, and
// the window is then not measured again.
struct MeasuredState {
  std::int16_t profile = -1;
  std::int16_t approximation = -1;
  std::int16_t cylinders = -1;
  std::int16_t targetCylinders = -1;  // which shells a growth about the y axis has added
  std::int16_t sectors = -1;
  std::string typedText;
  std::string typedInner;
  std::string typedFrom;
  std::string typedTo;
  double typedScale = 0.0;
  RevolutionAxis axis = RevolutionAxis::kX;

  bool operator==(const MeasuredState&) const = default;
};

MeasuredState CurrentMeasuredState() {
  MeasuredState state;
  state.profile = viewSettings.profile;
  state.approximation = viewSettings.approximation;
  state.cylinders = viewSettings.cylinders;
  state.targetCylinders = viewSettings.targetCylinders;
  state.sectors = viewSettings.sectors;
  if (const TypedProfile* typed = CurrentTypedProfile(); typed != nullptr) {
    state.typedText = typed->Text();
    state.typedInner = typed->InnerText();
    state.typedFrom = typed->FromText();
    state.typedTo = typed->ToText();
    state.typedScale = typed->Scale();
    state.axis = typed->Axis();
  }
  return state;
}

// The state the open window shows; set whenever the table is written.
MeasuredState shown;

void ShowCurrentState(HWND dialog) {
  shown = CurrentMeasuredState();
  if (RegionAxis() == RevolutionAxis::kY) {
    ShowShellTable(dialog, measure::MeasureCurrentShells());
    return;
  }
  ShowTable(dialog, measure::MeasureCurrentState());
}

// The ledger of the approximation the picture shows, one row per cylinder or per shell.
std::vector<std::vector<std::string>> CurrentLedgerRows() {
  if (RegionAxis() == RevolutionAxis::kY) {
    return measure::ShellLedgerRows(measure::MeasureCurrentShells(),
                                    ProfileLabel(viewSettings.profile));
  }
  return measure::LedgerRows(measure::BuildLedger(measure::MeasureCurrentState()));
}

// Asks for a file name and writes the ledger of the approximation the picture shows. A file
// that cannot be written is reported with the system's reason and leaves nothing behind.
void SaveLedger(HWND dialog) {
  static const char kFilters[] = "CSV table (*.csv)\0*.csv\0";
  DWORD filter = 1;
  // After a failure the chooser comes back with the name the person gave, to fix or cancel.
  for (std::string path = "ledger.csv";;) {
    path = AskForFile(dialog, "Save Ledger", kFilters, sizeof kFilters, path, &filter);
    if (path.empty()) {
      return;
    }
    const std::vector<std::vector<std::string>> rows = CurrentLedgerRows();
    std::string error;
    if (WriteWholeFile(
            path,
            [&rows](std::FILE* file, std::string*) {
              WriteCsv(file, rows);
              return true;
            },
            &error)) {
      return;
    }
    MessageBoxA(dialog, error.c_str(), "Save Ledger", MB_OK | MB_ICONWARNING);
  }
}

// Draws the approximation picked in the window, and shows it as picked in the Parameters dialog
// too (none of its buttons for a named sum). The frame's refresh of the window checks its row.
void DrawApproximation(std::int16_t approximation) {
  viewSettings.approximation = approximation;
  ShowApproximationChoice();
  RemakeMeshAndDraw();
}

void CloseMeasuresWindow(HWND dialog) {
  if (viewerWindows.measuresWindow == dialog) {
    viewerWindows.measuresWindow = nullptr;
  }
  DestroyWindow(dialog);
}

}  // namespace

void OpenMeasuresWindow(HWND owner) {
  if (viewerWindows.measuresWindow != nullptr) {
    SetForegroundWindow(viewerWindows.measuresWindow);
    return;
  }
  const HWND dialog =
      CreateDialogParamA(viewerWindows.appInstance, MAKEINTRESOURCEA(id::kMeasuresDialog), owner,
                         MeasuresDialogProc, 0);
  ShowWindow(dialog, SW_SHOW);
}

bool MeasuresWindowKey(const MSG& message) {
  const HWND dialog = viewerWindows.measuresWindow;
  if (ScaleDialogByKey(dialog, id::kMeasuresDialog, message)) {
    return true;
  }
  // Up and Down step to the rule above or below, wherever the focus is in the window; the rules
  // do not wrap around.
  if (dialog == nullptr || message.message != WM_KEYDOWN || !InDialog(dialog, message.hwnd) ||
      (message.wParam != VK_UP && message.wParam != VK_DOWN)) {
    return false;
  }
  const int step = message.wParam == VK_UP ? -1 : 1;
  const int next = viewSettings.approximation + step;
  if (next >= 0 && next < kApproximationCount) {
    DrawApproximation(static_cast<std::int16_t>(next));
  }
  return true;
}

void RefreshMeasuresWindow() {
  if (viewerWindows.measuresWindow != nullptr && !(CurrentMeasuredState() == shown)) {
    ShowCurrentState(viewerWindows.measuresWindow);
  }
}

INT_PTR MeasuresDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      viewerWindows.measuresWindow = dialog;
      ShowCurrentState(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case id::kMeasuresSave:
          SaveLedger(dialog);
          return TRUE;
        case id::kMeasuresClose:
        case IDCANCEL:
          CloseMeasuresWindow(dialog);
          return TRUE;
        default:
          break;
      }
      if (LOWORD(wParam) >= id::kMeasuresRuleFirst && LOWORD(wParam) <= id::kMeasuresRuleLast) {
        DrawApproximation(static_cast<std::int16_t>(LOWORD(wParam) - id::kMeasuresRuleFirst));
        return TRUE;
      }
      return FALSE;
    case WM_SIZE:
      FitDialogText(dialog, id::kMeasuresDialog, LOWORD(static_cast<std::uintptr_t>(lParam)),
                    HIWORD(static_cast<std::uintptr_t>(lParam)));
      return TRUE;
    case WM_CLOSE:
      CloseMeasuresWindow(dialog);
      return TRUE;
    case WM_DESTROY:
      // Destroyed with its owner while still open: nothing may write to it afterwards.
      if (viewerWindows.measuresWindow == dialog) {
        viewerWindows.measuresWindow = nullptr;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

// Ids of the viewer's resources and of the commands and controls in them, shared by the viewer,
// the dialogs and the resource data.
#pragma once

#include <string>

#include "measure/TableColumns.h"
#include "settings/ViewSettings.h"

namespace resource {

// Resources.
constexpr int kMainMenu = 101;
constexpr int kParametersDialog = 102;
constexpr int kAboutDialog = 105;
constexpr int kAboutPicture = 110;
constexpr int kAnimationProgressDialog = 201;
constexpr int kMeasuresDialog = 211;
constexpr int kRegionDialog = 221;
constexpr int kSolidPlacementDialog = 231;
constexpr int kSaveSizeDialog = 241;
constexpr int kTypicalPieceDialog = 251;

// Commands of the main menu.
constexpr int kCommandAbout = 40003;
constexpr int kCommandQuit = 40006;
constexpr int kCommandParameters = 40008;
constexpr int kCommandShowPalette = 40009;
constexpr int kCommandSavePicture = 40101;
constexpr int kCommandSaveAnimation = 40102;
constexpr int kCommandExportSolid = 40103;
constexpr int kCommandSaveSize = 40104;  // "&File" > "Save Si&ze...", the size pictures are saved at
constexpr int kCommandMeasures = 40121;
constexpr int kCommandRegion = 40141;
// "&View": Zoom 1x..4x, commands kCommandZoomFirst + zoom - 1.
constexpr int kCommandZoomFirst = 40161;
constexpr int kCommandZoomLast = 40164;
// The text of a zoom's item in the template, "Zoom &2x"; the viewer adds to it where the zoom
// does not fit the screen.
std::string ZoomItemText(int zoom);
constexpr int kCommandCaption = 40171;  // "&View" > "&Caption", checked while it is shown
// "&View" > "&Enlarged Pixels", checked while the 400 x 300 frame is shown in blocks.
constexpr int kCommandEnlargedPixels = 40172;
// "&View" > "Axis &Numbers", checked while the axes carry ticks, numbers and names.
constexpr int kCommandAxisNumbers = 40173;
// "&View" > "&Typical Piece", checked while one piece is shown apart with its term.
constexpr int kCommandTypicalPiece = 40174;
// "&View" > "Cut &Away", checked while the quarter of the solid facing the viewer is cut out.
constexpr int kCommandCutAway = 40175;
// "&View" > "Typical &Piece At...": the x whose piece is shown, typed.
constexpr int kCommandTypicalPieceAt = 40176;

// Controls of the About box.
constexpr int kAboutOk = 1;

// Controls of the Parameters dialog.
// One radio button per built-in profile from 1001 on, in their order.
constexpr int kProfileFirst = 1001;
constexpr int kRotXField = 1013;
constexpr int kRotZField = 1015;
constexpr int kRotYField = 1017;
constexpr int kApply = 1021;
constexpr int kAutomatic = 1023;
constexpr int kReset = 1030;
constexpr int kApproximationFirst = 1032;  // 1032..1034: "Frustums", "Centered", "Minimum"
constexpr int kApproximationLast = 1034;
constexpr int kRevolution = 1035;
constexpr int kCylindersField = 1037;
constexpr int kSectorsField = 1038;
constexpr int kBrightnessField = 1040;
constexpr int kClose = 1041;
constexpr int kAnimation = 1042;
constexpr int kCylindersArrows = 1044;
constexpr int kSectorsArrows = 1045;
constexpr int kRotXArrows = 1046;
constexpr int kRotYArrows = 1047;
constexpr int kRotZArrows = 1048;
constexpr int kDrawModeFirst = 1049;  // 1049..1051: "Solid", "Wireframe", "Graph"
constexpr int kDrawModeLast = 1051;
constexpr int kBrightnessArrows = 1052;
constexpr int kFrameRateField = 1056;
constexpr int kNextFrame = 1058;
constexpr int kDisplaySpeedBar = 1059;

// Controls of the progress box of Save Animation; its Cancel button is IDCANCEL.
constexpr int kProgressText = 2001;
constexpr int kProgressBar = 2002;

// Controls of the Region dialog; OK and Cancel are IDOK and IDCANCEL.
constexpr int kRegionOuter = 2201;
constexpr int kRegionMessage = 2202;
constexpr int kRegionInner = 2204;
constexpr int kRegionFrom = 2205;
constexpr int kRegionTo = 2206;
constexpr int kRegionAxisX = 2207;  // revolve about the x axis
constexpr int kRegionAxisY = 2208;  // revolve about the y axis, by shells
constexpr int kRegionAxisLine = 2209;  // revolve about the line typed in kRegionLine
constexpr int kRegionLine = 2210;      // "y = -1" or "x = pi/2", as a book writes the line
constexpr int kRegionInX = 2211;       // the curves are y = f(x)
constexpr int kRegionInY = 2212;       // the curves are x = f(y)

// Controls of Export Solid's placement dialog; OK and Cancel are IDOK and IDCANCEL.
constexpr int kSolidLength = 2301;   // the largest extent in millimetres, digits only
constexpr int kSolidUpright = 2302;  // stands upright on z = 0, or keeps the viewer's axes
constexpr int kSolidMessage = 2303;  // why a length was refused
constexpr int kSolidRange = 2304;    // the unit and the lengths taken

// Controls of the Save Size dialog; OK and Cancel are IDOK and IDCANCEL.
constexpr int kSaveWidth = 2401;    // pixels, digits only
constexpr int kSaveHeight = 2402;   // pixels, digits only
constexpr int kSaveAsShown = 2403;  // the size the window shows, whatever it is then
constexpr int kSaveMessage = 2404;  // why a size was refused
constexpr int kSaveRange = 2405;    // the sizes taken

// Controls of the Typical Piece dialog; OK and Cancel are IDOK and IDCANCEL.
constexpr int kPieceX = 2501;        // the x, a decimal number
constexpr int kPieceRange = 2502;    // the interval it must lie in
constexpr int kPieceMessage = 2503;  // why an x was refused

// Controls of the Measures window. The table's fields form a grid: row 0 the exact values, then
// the circular sections of every approximation in the order of their numbers
// (settings/ViewSettings.h), then the drawn ones in the same order; the columns those of the
// table of measures (measure/TableColumns.h). Each circular row is named by a radio button that
// draws its approximation.
constexpr int kMeasuresState = 2101;      // the state measured, one line
constexpr int kMeasuresDrawnNote = 2102;  // the drawn sections' corners and volume factor
constexpr int kMeasuresSave = 2103;
constexpr int kMeasuresClose = 2104;
// One radio button per approximation from 2105 on, in the order of their numbers.
constexpr int kMeasuresRuleFirst = 2105;
constexpr int kMeasuresRuleLast = kMeasuresRuleFirst + kApproximationCount - 1;
// The two lines under the table: the sum the picture draws, as its formula with N and its value,
// and after it what the columns measure, about the axis shown.
constexpr int kMeasuresDrawnSum = 2120;
// The frame of the circular rows, whose caption names a typed region's integral (its MathML for
// a display that draws it).
constexpr int kMeasuresCircularFrame = 2122;
constexpr int kMeasuresExactRow = 0;
constexpr int kMeasuresIdealRow = 1;
constexpr int kMeasuresDrawnRow = kMeasuresIdealRow + kApproximationCount;
constexpr int kMeasuresRows = kMeasuresDrawnRow + kApproximationCount;
constexpr int kMeasuresColumns = measure::kTableColumns;
constexpr int MeasuresCell(int row, int column) {
  return 2600 + 10 * row + column;
}
constexpr measure::TableRow MeasuresRowKind(int row) {
  return row == kMeasuresExactRow  ? measure::TableRow::Exact
         : row < kMeasuresDrawnRow ? measure::TableRow::Ideal
                                   : measure::TableRow::Drawn;
}
// The approximation whose numbers a row of the grid shows; 0 for the exact row.
constexpr int MeasuresRowApproximation(int row) {
  return row == kMeasuresExactRow  ? 0
         : row < kMeasuresDrawnRow ? row - kMeasuresIdealRow
                                   : row - kMeasuresDrawnRow;
}

// Controls without an id.
constexpr int kNoId = -1;

}  // namespace resource

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "model/BuiltInProfiles.h"
#include "platform/Resources.h"
#include "resources/PngImage.h"
#include "resources/ProgramVersion.h"
#include "resources/ResourceIds.h"
#include "settings/ViewSettings.h"

// The bytes of about-picture.png, embedded at build time.
extern const unsigned char kAboutPicturePng[];
extern const std::size_t kAboutPicturePngSize;

std::string resource::ZoomItemText(int zoom) {
  return "Zoom &" + std::to_string(zoom) + "x";
}

namespace {

using resource::ZoomItemText;
using platform::ControlKind;
using platform::ControlTemplate;
using platform::DialogTemplate;
namespace id = resource;

constexpr std::uint32_t kFirst = platform::kFirstOfGroup;
constexpr std::uint32_t kDigits = platform::kDigitsOnly;
constexpr int kNoBitmap = 0;

ControlTemplate Control(int controlId, ControlKind kind, std::string caption, int x, int y,
                        int width, int height, std::uint32_t flags = 0) {
  return ControlTemplate{controlId, kind, std::move(caption), x, y, width, height, flags,
                         kNoBitmap};
}

ControlTemplate Frame(const char* caption, int x, int y, int width, int height) {
  return Control(id::kNoId, ControlKind::GroupBox, caption, x, y, width, height);
}

// A profile's radio button shows the label every other text names it by.
std::string ProfileButtonText(const BuiltInProfile& profile) {
  return std::string(profile.label);
}

ControlTemplate Label(const char* caption, int x, int y, int width, int height) {
  return Control(id::kNoId, ControlKind::Label, caption, x, y, width, height);
}

// A dialog with a caption and a close box, in the font every template uses; its controls follow.
DialogTemplate CaptionedDialog(int dialogId, const char* caption, int x, int y, int width,
                               int height, bool centred, bool visible) {
  DialogTemplate dialog;
  dialog.id = dialogId;
  dialog.caption = caption;
  dialog.x = x;
  dialog.y = y;
  dialog.width = width;
  dialog.height = height;
  dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  dialog.centred = centred;
  dialog.modalFrame = true;
  dialog.visible = visible;
  dialog.fontName = "MS Sans Serif";
  dialog.fontPoints = 8;
  return dialog;
}

platform::MenuTemplate MainMenu() {
  return platform::MenuTemplate{id::kMainMenu,
                                {
                                    {"&File",
                                     {{"Save &Picture...", id::kCommandSavePicture},
                                      {"Save &Animation...", id::kCommandSaveAnimation},
                                      {"&Export Solid...", id::kCommandExportSolid},
                                      {"Save Si&ze...", id::kCommandSaveSize},
                                      {"", platform::kMenuSeparator},
                                      {"&Quit", id::kCommandQuit}}},
                                    {"&Options",
                                     {{"&Parameters...", id::kCommandParameters},
                                      {"&Show Palette", id::kCommandShowPalette},
                                      {"&Region...", id::kCommandRegion},
                                      {"&Measures...", id::kCommandMeasures}}},
                                    {"&View",
                                     {{ZoomItemText(1), id::kCommandZoomFirst},
                                      {ZoomItemText(2), id::kCommandZoomFirst + 1},
                                      {ZoomItemText(3), id::kCommandZoomFirst + 2},
                                      {ZoomItemText(4), id::kCommandZoomFirst + 3},
                                      {"&Enlarged Pixels", id::kCommandEnlargedPixels},
                                      {"", platform::kMenuSeparator},
                                      {"&Caption", id::kCommandCaption},
                                      {"Axis &Numbers", id::kCommandAxisNumbers},
                                      {"&Typical Piece", id::kCommandTypicalPiece},
                                      {"Typical &Piece At...", id::kCommandTypicalPieceAt},
                                      {"Cut &Away", id::kCommandCutAway}}},
                                    {"&Help", {{"&About...", id::kCommandAbout}}},
                                }};
}

// The frames and labels come first, so that every control with an id lies above the frame that
// surrounds it; the controls with ids follow in the order of the dialog's keyboard navigation.
// The radio buttons' texts are the names of what they select, read from the tables that
// describe the profiles, the rules and the draw modes.
DialogTemplate ParametersTemplate() {
  DialogTemplate dialog =
      CaptionedDialog(id::kParametersDialog, "Parameters", 275, 10, 241, 226, false, false);
  dialog.controls = {
      Frame("Function Selection", 5, 5, 85, 60),
      Frame("Rotation", 5, 70, 95, 105),
      Label("About X axis", 11, 81, 45, 10),
      Label("About Y axis", 10, 101, 45, 10),
      Label("About Z axis", 10, 120, 45, 10),
      Frame("Ambience", 100, 5, 60, 45),
      Label("Brightness", 115, 15, 34, 8),
      Frame("Cylinders", 105, 55, 130, 120),
      Frame("Draw Mode", 170, 65, 60, 60),
      Label("# Cylinders", 110, 136, 35, 10),
      Label("# Sectors", 110, 154, 32, 8),
      Frame("Approximation", 110, 65, 55, 60),
      Label("frames/sec", 13, 209, 36, 8),
      Frame("Display Speed", 5, 182, 230, 38),
      Label("Ext. Triggered", 115, 206, 45, 8),
      Label("Fastest", 205, 206, 24, 8),

      Control(1001, ControlKind::RadioButton, ProfileButtonText(kBuiltInProfiles[0]), 11, 15, 73, 10, kFirst),
      Control(1002, ControlKind::RadioButton, ProfileButtonText(kBuiltInProfiles[1]), 11, 26, 39, 10),
      Control(1003, ControlKind::RadioButton, ProfileButtonText(kBuiltInProfiles[2]), 11, 37, 73, 10),
      Control(1004, ControlKind::RadioButton, ProfileButtonText(kBuiltInProfiles[3]), 11, 48, 65, 10),
      Control(id::kRotXField, ControlKind::Edit, "", 60, 80, 20, 15, kDigits),
      Control(id::kRotYField, ControlKind::Edit, "", 60, 100, 20, 15, kDigits),
      Control(id::kRotZField, ControlKind::Edit, "", 60, 120, 20, 15, kDigits),
      Control(id::kRotXArrows, ControlKind::VerticalArrows, "", 80, 80, 10, 15),
      Control(id::kRotYArrows, ControlKind::VerticalArrows, "", 80, 100, 10, 15),
      Control(id::kRotZArrows, ControlKind::VerticalArrows, "", 80, 120, 10, 15),
      Control(id::kAutomatic, ControlKind::CheckBox, "Automatic", 30, 140, 50, 10),
      Control(id::kReset, ControlKind::PushButton, "&Reset", 25, 155, 53, 15),
      Control(id::kBrightnessField, ControlKind::Edit, "", 115, 30, 20, 15, kDigits),
      Control(id::kBrightnessArrows, ControlKind::VerticalArrows, "", 135, 30, 10, 15),
      Control(id::kClose, ControlKind::DefaultPushButton, "&Close", 169, 10, 63, 15),
      Control(id::kApply, ControlKind::DefaultPushButton, "&Apply", 169, 33, 63, 15),
      Control(1032, ControlKind::RadioButton, kApproximationRules[0].name, 115, 80, 44, 10, kFirst),
      Control(1033, ControlKind::RadioButton, kApproximationRules[1].name, 115, 95, 45, 10),
      Control(1034, ControlKind::RadioButton, kApproximationRules[2].name, 115, 110, 43, 10),
      Control(1049, ControlKind::RadioButton, kDrawModeNames[0], 175, 80, 31, 10, kFirst),
      Control(1050, ControlKind::RadioButton, kDrawModeNames[1], 175, 95, 48, 10),
      Control(1051, ControlKind::RadioButton, kDrawModeNames[2], 175, 110, 35, 10),
      Control(id::kCylindersField, ControlKind::Edit, "", 150, 135, 20, 15, kDigits),
      Control(id::kSectorsField, ControlKind::Edit, "", 150, 154, 20, 15, kDigits),
      Control(id::kCylindersArrows, ControlKind::VerticalArrows, "", 170, 135, 10, 15),
      Control(id::kSectorsArrows, ControlKind::VerticalArrows, "", 170, 154, 10, 15),
      Control(id::kAnimation, ControlKind::PushButton, "A&nimation", 190, 135, 40, 15),
      Control(id::kRevolution, ControlKind::PushButton, "Re&volution", 190, 154, 40, 15),
      Control(id::kFrameRateField, ControlKind::Edit, "", 14, 195, 35, 12,
              platform::kReadOnly | platform::kRightAligned | platform::kBorder),
      Control(id::kNextFrame, ControlKind::PushButton, "Next Frame", 61, 194, 42, 17),
      Control(id::kDisplaySpeedBar, ControlKind::HorizontalScrollBar, "", 115, 193, 114, 8),
  };
  return dialog;
}

DialogTemplate AboutTemplate() {
  DialogTemplate dialog;
  dialog.id = id::kAboutDialog;
  dialog.caption = "";
  dialog.x = 0;
  dialog.y = 0;
  dialog.width = 257;
  dialog.height = 177;
  dialog.style = WS_POPUP;
  dialog.centred = true;
  dialog.modalFrame = true;
  dialog.visible = true;
  dialog.fontName = "MS Sans Serif";
  dialog.fontPoints = 8;
  ControlTemplate picture =
      Control(id::kNoId, ControlKind::Picture, "", 62, 55, 133, 92, platform::kSunken);
  picture.bitmapId = id::kAboutPicture;
  dialog.controls = {
      Control(id::kAboutOk, ControlKind::DefaultPushButton, "&OK", 105, 155, 50, 14),
      Frame("", 7, 6, 243, 165),
      Control(id::kNoId, ControlKind::CentredLabel, "Lathora: surfaces of revolution", 50, 20, 158,
              8),
      Control(id::kNoId, ControlKind::CentredLabel, "Drawn by its own software renderer", 37, 30,
              182, 8),
      Control(id::kNoId, ControlKind::CentredLabel, std::string("Version ") + id::kProgramVersion,
              75, 40, 106, 8),
      picture,
  };
  return dialog;
}

// The typed region: the outer curve, the inner one (empty for disks), the interval, the axis it
// is revolved about (the x or the y axis, or a line typed as the book writes it), the variable
// the curves are written in, the line that says why a text was refused, an example of what the fields
// take, OK and Cancel. The message line is two lines high, so that the longer messages wrap
// instead of being cut.
DialogTemplate RegionTemplate() {
  DialogTemplate dialog =
      CaptionedDialog(id::kRegionDialog, "Region", 0, 0, 250, 163, true, true);
  dialog.controls = {
      Label("Outer curve y =", 7, 10, 54, 8),
      Control(id::kRegionOuter, ControlKind::Edit, "", 64, 8, 179, 13),
      Label("Inner curve y =", 7, 27, 54, 8),
      Control(id::kRegionInner, ControlKind::Edit, "", 64, 25, 179, 13),
      Label("From a =", 7, 44, 54, 8),
      Control(id::kRegionFrom, ControlKind::Edit, "", 64, 42, 60, 13),
      Label("to b =", 132, 44, 22, 8),
      Control(id::kRegionTo, ControlKind::Edit, "", 158, 42, 60, 13),
      Label("Revolve about:", 7, 60, 54, 8),
      Control(id::kRegionAxisX, ControlKind::RadioButton, "the x axis", 64, 59, 50, 10, kFirst),
      Control(id::kRegionAxisY, ControlKind::RadioButton, "the y axis", 120, 59, 50, 10),
      Control(id::kRegionAxisLine, ControlKind::RadioButton, "the line", 64, 74, 40, 10),
      Control(id::kRegionLine, ControlKind::Edit, "", 106, 72, 80, 13),
      Label("Curves in:", 7, 90, 54, 8),
      Control(id::kRegionInX, ControlKind::RadioButton, "x: y = f(x)", 64, 89, 50, 10, kFirst),
      Control(id::kRegionInY, ControlKind::RadioButton, "y: x = f(y)", 120, 89, 50, 10),
      Control(id::kRegionMessage, ControlKind::Label, "", 7, 105, 236, 18, platform::kRefusal),
      Label("No inner curve: a solid of disks. For example: sqrt(x) from 0 to 4,", 7, 125, 236, 8),
      Label("or x over x^2 from 0 to 1; about the line y = -1 or x = pi/2.", 7, 134, 236, 8),
      Control(IDOK, ControlKind::DefaultPushButton, "OK", 137, 143, 50, 14),
      Control(IDCANCEL, ControlKind::PushButton, "Cancel", 193, 143, 50, 14),
  };
  return dialog;
}

// Export Solid's placement: the solid's largest extent with its unit and range (filled in by the
// dialog, which knows the range), the check box that stands the solid on the bed, the line that
// says why a length was refused, OK and Cancel.
DialogTemplate SolidPlacementTemplate() {
  DialogTemplate dialog =
      CaptionedDialog(id::kSolidPlacementDialog, "Export Solid", 0, 0, 200, 76, true, true);
  dialog.controls = {
      Label("Largest extent", 7, 10, 74, 8),
      Control(id::kSolidLength, ControlKind::Edit, "", 84, 8, 30, 13, kDigits),
      Control(id::kSolidRange, ControlKind::Label, "", 118, 10, 75, 8),
      Control(id::kSolidUpright, ControlKind::CheckBox, "Stand upright on z = 0", 7, 27, 120, 10),
      Control(id::kSolidMessage, ControlKind::Label, "", 7, 41, 186, 8, platform::kRefusal),
      Control(IDOK, ControlKind::DefaultPushButton, "OK", 87, 56, 50, 14),
      Control(IDCANCEL, ControlKind::PushButton, "Cancel", 143, 56, 50, 14),
  };
  return dialog;
}

// The size Save Picture and Save Animation draw at: width and height in pixels with the range
// (filled in by the dialog), the check box that follows the window instead, the line that says
// why a size was refused, OK and Cancel.
DialogTemplate SaveSizeTemplate() {
  DialogTemplate dialog =
      CaptionedDialog(id::kSaveSizeDialog, "Save Size", 0, 0, 200, 90, true, true);
  dialog.controls = {
      Label("Width", 7, 10, 30, 8),
      Control(id::kSaveWidth, ControlKind::Edit, "", 40, 8, 30, 13, kDigits),
      Label("Height", 78, 10, 30, 8),
      Control(id::kSaveHeight, ControlKind::Edit, "", 110, 8, 30, 13, kDigits),
      Control(id::kSaveRange, ControlKind::Label, "", 7, 26, 186, 8),
      Control(id::kSaveAsShown, ControlKind::CheckBox, "&As shown in the window", 7, 39, 120, 10),
      Control(id::kSaveMessage, ControlKind::Label, "", 7, 54, 186, 8, platform::kRefusal),
      Control(IDOK, ControlKind::DefaultPushButton, "OK", 87, 70, 50, 14),
      Control(IDCANCEL, ControlKind::PushButton, "Cancel", 143, 70, 50, 14),
  };
  return dialog;
}

// The x whose piece View > Typical Piece shows: the field, the interval it must lie in (filled
// in by the dialog), the line that says why an x was refused, OK and Cancel.
DialogTemplate TypicalPieceTemplate() {
  DialogTemplate dialog =
      CaptionedDialog(id::kTypicalPieceDialog, "Typical Piece", 0, 0, 200, 76, true, true);
  dialog.controls = {
      Label("The piece at x =", 7, 10, 60, 8),
      Control(id::kPieceX, ControlKind::Edit, "", 70, 8, 60, 13),
      Control(id::kPieceRange, ControlKind::Label, "", 7, 26, 186, 8),
      Control(id::kPieceMessage, ControlKind::Label, "", 7, 39, 186, 8, platform::kRefusal),
      Control(IDOK, ControlKind::DefaultPushButton, "OK", 87, 56, 50, 14),
      Control(IDCANCEL, ControlKind::PushButton, "Cancel", 143, 56, 50, 14),
  };
  return dialog;
}

// The table of measures: a header of column titles, the exact and the circular-section rows in
// one frame, the drawn rows in another whose caption is the note on their sections, read-only
// right-aligned fields throughout. The circular rows are named by radio buttons, one group, that
// pick the approximation drawn.
DialogTemplate MeasuresTemplate() {
  // Below the main window and the Parameters dialog, so that none covers another, with the
  // nine columns and the seventeen rows on a screen of 1024 x 768.
  constexpr int kRowStep = 8;
  constexpr int kIdealTop = 28;
  constexpr int kIdealBottom = kIdealTop + (kApproximationCount + 1) * kRowStep;
  constexpr int kDrawnTop = kIdealBottom + 11;
  constexpr int kDrawnBottom = kDrawnTop + kApproximationCount * kRowStep;
  constexpr int kFootTop = kDrawnBottom + 3;
  DialogTemplate dialog = CaptionedDialog(id::kMeasuresDialog, "Measures", 0, 237, 452,
                                          kFootTop + 15, false, false);
  // Its frame can be dragged: the text follows the window's size (dialog/DialogScaling.h).
  dialog.style |= WS_THICKFRAME;

  // Values take 8 characters ("12.56637"), errors up to 9 ("+4.200e-6"), bounds 9
  // ("coincides").
  constexpr int kFirstColumnX = 50;
  constexpr int kColumnWidths[id::kMeasuresColumns] = {40, 44, 44, 40, 44, 40, 40, 44, 44};
  int rowY[id::kMeasuresRows];
  for (int r = 0; r < id::kMeasuresRows; ++r) {
    rowY[r] = r < id::kMeasuresDrawnRow ? kIdealTop + r * kRowStep
                                        : kDrawnTop + (r - id::kMeasuresDrawnRow) * kRowStep;
  }
  int columnX[id::kMeasuresColumns];
  for (int c = 0, x = kFirstColumnX; c < id::kMeasuresColumns; ++c) {
    columnX[c] = x;
    x += kColumnWidths[c] + 2;
  }

  dialog.controls = {
      Control(id::kMeasuresCircularFrame, ControlKind::GroupBox, measure::kCircularSections, 3,
              kIdealTop - 8, 446, kIdealBottom - kIdealTop + 10),
      Control(id::kMeasuresDrawnNote, ControlKind::GroupBox, "", 3, kDrawnTop - 8, 446,
              kDrawnBottom - kDrawnTop + 10),
      // Two lines as wide as the table, one label that wraps: the sum drawn, whose longest
      // (a frustum washer's, the shells' with the book's sum) takes both lines, and after it what
      // the columns measure. The buttons stand in the drawn rows' last column, which has no
      // cells (they have no area bound), so that the window is no taller than before.
      Control(id::kMeasuresDrawnSum, ControlKind::Label, "", 6, kFootTop, 440, 15),
  };
  for (int c = 0; c < id::kMeasuresColumns; ++c) {
    dialog.controls.push_back(Control(id::kNoId, ControlKind::CentredLabel,
                                      measure::kColumnTitles[c], columnX[c], kIdealTop - 16,
                                      kColumnWidths[c], 8));
  }
  dialog.controls.push_back(
      Label("Exact", 6, rowY[id::kMeasuresExactRow] + 1, kFirstColumnX - 7, 8));
  for (int a = 0; a < kApproximationCount; ++a) {
    ControlTemplate rule = Control(id::kMeasuresRuleFirst + a, ControlKind::RadioButton,
                                   kApproximationRules[a].name, 6, rowY[id::kMeasuresIdealRow + a],
                                   kFirstColumnX - 7, kRowStep);
    if (a == 0) {
      rule.flags |= platform::kFirstOfGroup;
    }
    dialog.controls.push_back(rule);
    dialog.controls.push_back(Label(kApproximationRules[a].name, 6,
                                    rowY[id::kMeasuresDrawnRow + a] + 1, kFirstColumnX - 7, 8));
  }
  dialog.controls.push_back(
      Control(id::kMeasuresState, ControlKind::Label, "", 6, 3, 440, 8));
  constexpr std::uint32_t kCell =
      platform::kReadOnly | platform::kRightAligned | platform::kBorder;
  for (int r = 0; r < id::kMeasuresRows; ++r) {
    for (int c = 0; c < id::kMeasuresColumns; ++c) {
      if (measure::HasCell(id::MeasuresRowKind(r), c)) {
        dialog.controls.push_back(Control(id::MeasuresCell(r, c), ControlKind::Edit, "",
                                          columnX[c], rowY[r], kColumnWidths[c], kRowStep, kCell));
      }
    }
  }
  const int lastColumn = id::kMeasuresColumns - 1;
  dialog.controls.push_back(Control(id::kMeasuresSave, ControlKind::PushButton, "&Save...",
                                    columnX[lastColumn], kDrawnBottom - 31,
                                    kColumnWidths[lastColumn], 14));
  dialog.controls.push_back(Control(id::kMeasuresClose, ControlKind::DefaultPushButton, "&Close",
                                    columnX[lastColumn], kDrawnBottom - 15,
                                    kColumnWidths[lastColumn], 14));
  return dialog;
}

// Shown while Save Animation writes its frames: which frame, a bar, and Cancel.
DialogTemplate AnimationProgressTemplate() {
  DialogTemplate dialog =
      CaptionedDialog(id::kAnimationProgressDialog, "Save Animation", 0, 0, 166, 56, true, true);
  dialog.controls = {
      Control(id::kProgressText, ControlKind::Label, "", 8, 7, 150, 8),
      Control(id::kProgressBar, ControlKind::ProgressBar, "", 8, 18, 150, 10),
      Control(IDCANCEL, ControlKind::PushButton, "Cancel", 58, 35, 50, 14),
  };
  return dialog;
}

platform::BitmapResource AboutPicture() {
  resource::RgbImage image;
  // The PNG is part of the program; a picture that does not decode is a broken build.
  if (!resource::DecodePng(kAboutPicturePng, kAboutPicturePngSize, &image)) {
    std::abort();
  }
  return platform::BitmapResource{id::kAboutPicture, image.width, image.height,
                                  std::move(image.rgb)};
}

platform::ResourceTable BuildTable() {
  platform::ResourceTable table;
  table.menus.push_back(MainMenu());
  table.dialogs.push_back(ParametersTemplate());
  table.dialogs.push_back(AboutTemplate());
  table.dialogs.push_back(MeasuresTemplate());
  table.dialogs.push_back(RegionTemplate());
  table.dialogs.push_back(SolidPlacementTemplate());
  table.dialogs.push_back(SaveSizeTemplate());
  table.dialogs.push_back(TypicalPieceTemplate());
  table.dialogs.push_back(AnimationProgressTemplate());
  table.bitmaps.push_back(AboutPicture());
  return table;
}

}  // namespace

namespace platform {

const ResourceTable& ProgramResources() {
  static const ResourceTable table = BuildTable();
  return table;
}

}  // namespace platform

// The program's resources against the tables of the viewer's menu, dialogs and picture.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "model/BuiltInProfiles.h"
#include "platform/Resources.h"
#include "resources/ResourceIds.h"
#include "settings/ViewSettings.h"

namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::DialogTemplate;

// The names of the rules first .. last - 1, in their order.
std::vector<std::string> RuleNames(int first, int last) {
  // Copies the names into strings, so that callers compare text and not pointers. The range is
  // half open and indexes kApproximationRules unchecked: last may be at most the table's length,
  // and first == last gives an empty list.
  std::vector<std::string> names;
  for (int a = first; a < last; ++a) {
    names.emplace_back(kApproximationRules[a].name);
  }
  return names;
}

// One row of an expected table, filled by position, so the order of the fields is part of every
// row below. An id of -1 stands for a control without an id, which WithId tells apart by
// resource::kNoId.
struct Expected {
  int id;
  ControlKind kind;
  std::string caption;
  int x, y, width, height;
  // Compared as a whole word: a flag too many in the template fails as surely as one missing.
  std::uint32_t flags;
};

// On a radio button this flag opens a new group; the walk in
// RadioButtonsShowTheNamesOfWhatTheySelect relies on it to find where the group before ends.
constexpr std::uint32_t kFirst = platform::kFirstOfGroup;
constexpr std::uint32_t kDigits = platform::kDigitsOnly;
constexpr ControlKind kGroup = ControlKind::GroupBox;
constexpr ControlKind kLabel = ControlKind::Label;
constexpr ControlKind kRadio = ControlKind::RadioButton;
constexpr ControlKind kEdit = ControlKind::Edit;
constexpr ControlKind kArrows = ControlKind::VerticalArrows;
constexpr ControlKind kButton = ControlKind::PushButton;
constexpr ControlKind kDefault = ControlKind::DefaultPushButton;

// The Parameters dialog's controls without an id, in template order, each row as caption, x, y,
// width, height, flags. Frames nest: "Cylinders" spans 105..235 by 55..175 and holds
// "Approximation" (110..165 by 65..125) and "Draw Mode" (170..230 by 65..125), so moving the outer
// frame means moving what starts inside it.
const std::vector<Expected> kParametersFrames = {
    {-1, kGroup, "Function Selection", 5, 5, 85, 60, 0},
    {-1, kGroup, "Rotation", 5, 70, 95, 105, 0},
    {-1, kLabel, "About X axis", 11, 81, 45, 10, 0},
    {-1, kLabel, "About Y axis", 10, 101, 45, 10, 0},
    {-1, kLabel, "About Z axis", 10, 120, 45, 10, 0},
    {-1, kGroup, "Ambience", 100, 5, 60, 45, 0},
    {-1, kLabel, "Brightness", 115, 15, 34, 8, 0},
    {-1, kGroup, "Cylinders", 105, 55, 130, 120, 0},
    {-1, kGroup, "Draw Mode", 170, 65, 60, 60, 0},
    {-1, kLabel, "# Cylinders", 110, 136, 35, 10, 0},
    {-1, kLabel, "# Sectors", 110, 154, 32, 8, 0},
    {-1, kGroup, "Approximation", 110, 65, 55, 60, 0},
    {-1, kLabel, "frames/sec", 13, 209, 36, 8, 0},
    {-1, kGroup, "Display Speed", 5, 182, 230, 38, 0},
    {-1, kLabel, "Ext. Triggered", 115, 206, 45, 8, 0},
    {-1, kLabel, "Fastest", 205, 206, 24, 8, 0},
};

// The same dialog's controls with an id, in template order, which is not the order of the ids: the
// rotation fields run 1013, 1017, 1015 from top to bottom. A field and its arrows share an edge,
// as 1013 ends at x = 60 + 20 = 80 where 1046 starts; widening a field by one unit makes the two
// overlap.
const std::vector<Expected> kParametersControls = {
    {1001, kRadio, "y = | x |", 11, 15, 73, 10, kFirst},
    {1002, kRadio, "y = x^2", 11, 26, 39, 10, 0},
    {1003, kRadio, "y = SQRT(1-x^2)", 11, 37, 73, 10, 0},
    {1004, kRadio, "y = SQRT( | x | )", 11, 48, 65, 10, 0},
    {1013, kEdit, "", 60, 80, 20, 15, kDigits},
    {1017, kEdit, "", 60, 100, 20, 15, kDigits},
    {1015, kEdit, "", 60, 120, 20, 15, kDigits},
    {1046, kArrows, "", 80, 80, 10, 15, 0},
    {1047, kArrows, "", 80, 100, 10, 15, 0},
    {1048, kArrows, "", 80, 120, 10, 15, 0},
    {1023, ControlKind::CheckBox, "Automatic", 30, 140, 50, 10, 0},
    {1030, kButton, "&Reset", 25, 155, 53, 15, 0},
    {1040, kEdit, "", 115, 30, 20, 15, kDigits},
    {1052, kArrows, "", 135, 30, 10, 15, 0},
    {1041, kDefault, "&Close", 169, 10, 63, 15, 0},
    {1021, kDefault, "&Apply", 169, 33, 63, 15, 0},
    {1032, kRadio, "Frustums", 115, 80, 44, 10, kFirst},
    {1033, kRadio, "Centered", 115, 95, 45, 10, 0},
    {1034, kRadio, "Minimum", 115, 110, 43, 10, 0},
    {1049, kRadio, "Solid", 175, 80, 31, 10, kFirst},
    {1050, kRadio, "Wireframe", 175, 95, 48, 10, 0},
    {1051, kRadio, "Graph", 175, 110, 35, 10, 0},
    {1037, kEdit, "", 150, 135, 20, 15, kDigits},
    {1038, kEdit, "", 150, 154, 20, 15, kDigits},
    {1044, kArrows, "", 170, 135, 10, 15, 0},
    {1045, kArrows, "", 170, 154, 10, 15, 0},
    {1042, kButton, "A&nimation", 190, 135, 40, 15, 0},
    {1035, kButton, "Re&volution", 190, 154, 40, 15, 0},
    {1056, kEdit, "", 14, 195, 35, 12,
     platform::kReadOnly | platform::kRightAligned | platform::kBorder},
    {1058, kButton, "Next Frame", 61, 194, 42, 17, 0},
    {1059, ControlKind::HorizontalScrollBar, "", 115, 193, 114, 8, 0},
};

// Finds a template by id and fails the running test when there is none or more than one. The loop
// goes on after a match, since stopping there would hide a second template with the same id; with
// two, the later one is answered.
const DialogTemplate& Dialog(int dialogId) {
  const DialogTemplate* found = nullptr;
  for (const DialogTemplate& dialog : platform::ProgramResources().dialogs) {
    if (dialog.id == dialogId) {
      EXPECT_EQ(found, nullptr) << "two templates with id " << dialogId;
      found = &dialog;
    }
  }
  if (found == nullptr) {
    // ADD_FAILURE records the failure without leaving the function, which has to return a
    // reference. The caller then goes on with an empty template, so a test that indexes its
    // controls must first assert their number.
    ADD_FAILURE() << "no template " << dialogId;
    // Static, because the reference returned must outlive this call.
    static const DialogTemplate empty{};
    return empty;
  }
  return *found;
}

// Compares two lists position by position, so a control that only changed its place in the
// template fails too. Callers pass one half of a dialog, chosen by WithId.
void ExpectControls(const std::vector<ControlTemplate>& actual,
                    const std::vector<Expected>& expected) {
  // A fatal check, as the loop indexes actual by the length of expected. It leaves only this
  // function: the calling test goes on after it.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ControlTemplate& a = actual[i];
    const Expected& e = expected[i];
    // Names the expected row in each failure below, since the values alone would not tell which
    // control is meant.
    SCOPED_TRACE("control " + std::to_string(i) + " \"" + e.caption + "\" id " +
                 std::to_string(e.id));
    EXPECT_EQ(a.id, e.id);
    EXPECT_EQ(a.kind, e.kind);
    EXPECT_EQ(a.caption, e.caption);
    // The place is compared as one tuple, so a control moved in both directions gives a single
    // failure with all four numbers.
    EXPECT_EQ(std::tie(a.x, a.y, a.width, a.height), std::tie(e.x, e.y, e.width, e.height));
    EXPECT_EQ(a.flags, e.flags);
  }
}

// Splits a dialog's controls into those with an id and those without, each half in template order.
// The two halves together hold each control once, so a control that gains or loses its id changes
// the length of both.
std::vector<ControlTemplate> WithId(const DialogTemplate& dialog, bool hasId) {
  std::vector<ControlTemplate> chosen;
  for (const ControlTemplate& control : dialog.controls) {
    // Equality of two truth values: with hasId true it keeps the controls that have an id, with
    // false the others.
    if ((control.id != resource::kNoId) == hasId) {
      chosen.push_back(control);
    }
  }
  return chosen;
}

// The layout's properties, whatever the coordinates: every control lies inside the box, a
// control that starts inside a frame lies wholly inside it, and no two controls a person works
// overlap. (A label's box is a line of the font high, and may touch the line under it by a unit.)
bool Inside(const ControlTemplate& inner, const ControlTemplate& outer) {
  // Shared edges count as inside. "Re&volution" in the frame "Cylinders" ends at x = 190 + 40 =
  // 230 and y = 154 + 15 = 169, within 235 and 175.
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// Looks at the top left corner alone, which decides whether a control belongs to a frame; Inside
// then judges the rest of it. The right and bottom edges are excluded, so a control that starts
// exactly where a frame ends does not belong to it.
bool StartsInside(const ControlTemplate& inner, const ControlTemplate& outer) {
  return inner.x >= outer.x && inner.x < outer.x + outer.width && inner.y >= outer.y &&
         inner.y < outer.y + outer.height;
}

// Strict comparisons, so controls that only touch do not overlap: a field from x = 60 to 80 and
// arrows from x = 80 fail the test 80 < 80. The answer is the same with a and b exchanged.
bool Overlap(const ControlTemplate& a, const ControlTemplate& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Defined by what it leaves out, so a new kind of control counts as worked until it is named here.
// A Picture counts too: nothing worked may overlap it, and the keyboard check has to skip it by
// itself.
bool Worked(const ControlTemplate& c) {
  return c.kind != kGroup && c.kind != kLabel && c.kind != ControlKind::CentredLabel;
}

// Checks one dialog with non-fatal expectations, so a single run lists each control out of place.
// The messages give caption and id, because many controls have an empty caption or no id.
void ExpectLaidOut(const DialogTemplate& dialog) {
  SCOPED_TRACE("dialog " + std::to_string(dialog.id));
  for (const ControlTemplate& c : dialog.controls) {
    EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x + c.width <= dialog.width &&
                c.y + c.height <= dialog.height)
        << "\"" << c.caption << "\" (id " << c.id << ") leaves the box";
    for (const ControlTemplate& frame : dialog.controls) {
      // A control is held to each frame it starts in, not only the innermost: "Frustums" at (115,
      // 80) must fit both "Approximation" and "Cylinders". Frames are checked against other frames
      // in the same way; comparing addresses keeps a frame from being measured against itself.
      if (frame.kind == kGroup && &frame != &c && StartsInside(c, frame)) {
        EXPECT_TRUE(Inside(c, frame))
            << "\"" << c.caption << "\" (id " << c.id << ") leaves its frame \"" << frame.caption
            << "\"";
      }
    }
  }
  for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
    // Starting at i + 1 takes each pair once, which is enough as Overlap is symmetric, and never
    // compares a control with itself.
    for (std::size_t j = i + 1; j < dialog.controls.size(); ++j) {
      const ControlTemplate& a = dialog.controls[i];
      const ControlTemplate& b = dialog.controls[j];
      if (Worked(a) && Worked(b)) {
        EXPECT_FALSE(Overlap(a, b)) << "\"" << a.caption << "\" (id " << a.id << ") and \""
                                    << b.caption << "\" (id " << b.id << ") overlap";
      }
    }
  }
}

// The controls a person reaches with the keyboard, in the template's order, read as a page is
// read: row by row from the top, each row from the left.
void ExpectKeyboardOrderReadsAsAPage(const DialogTemplate& dialog) {
  // Compares each worked control with the worked one before it in the template. Labels between
  // them are passed over, so a field is measured against the previous field and not against its
  // own label.
  SCOPED_TRACE("dialog " + std::to_string(dialog.id));
  const ControlTemplate* before = nullptr;
  for (const ControlTemplate& c : dialog.controls) {
    if (!Worked(c) || c.kind == ControlKind::Picture) {
      continue;
    }
    if (before != nullptr) {
      // Two controls share a row when their vertical spans overlap, even if their tops differ:
      // spans 20..34 and 22..32 are one row, and the later control must then start further right.
      // Spans that only touch, as 20..34 and 34..48, are two rows, and the later one must start
      // lower.
      const bool sameRow = c.y < before->y + before->height && before->y < c.y + c.height;
      EXPECT_TRUE(sameRow ? c.x > before->x : c.y > before->y)
          << "\"" << c.caption << "\" (id " << c.id << ") comes after \"" << before->caption
          << "\" (id " << before->id << ")";
    }
    // Reached only by controls that were not skipped, so the next comparison is again between two
    // worked ones.
    before = &c;
  }
}

// The controls' ids, kinds, captions and flags in the template's order, without their places.
void ExpectControlsInOrder(const std::vector<ControlTemplate>& actual,
                           const std::vector<std::tuple<int, ControlKind, std::string, std::uint32_t>>&
                               expected) {
  // For dialogs whose coordinates are free to change: the tests that use this leave places to
  // ExpectLaidOut and ExpectKeyboardOrderReadsAsAPage. The size is asserted first because actual
  // is indexed by the length of expected.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ControlTemplate& a = actual[i];
    EXPECT_EQ(std::tie(a.id, a.kind, a.caption, a.flags), expected[i]) << "control " << i;
  }
}

// Every dialog, the Parameters dialog's fixed places among them: no control leaves its box
// or its frame, and none that a person works covers another.
TEST(ResourcesLayout, EveryDialogKeepsItsControlsInsideTheirFramesWithoutOverlap) {
  // Runs over whatever dialogs the resources hold, so a new dialog is checked here without being
  // added to a list.
  for (const DialogTemplate& dialog : platform::ProgramResources().dialogs) {
    ExpectLaidOut(dialog);
  }
}

// A label or a frame's caption is drawn as it is, and a key that names its letter goes nowhere:
// an '&' in one shows on the screen as "&Width" rather than marking a mnemonic. Only buttons,
// radio buttons, check boxes and menu items take a mnemonic.
TEST(ResourcesLayout, NoLabelOrFrameCaptionMarksAMnemonic) {
  for (const DialogTemplate& dialog : platform::ProgramResources().dialogs) {
    for (const ControlTemplate& control : dialog.controls) {
      // The three kinds drawn without a mnemonic. A new kind that shows plain text has to be added
      // here to be checked.
      const bool drawnAsItIs = control.kind == ControlKind::Label ||
                               control.kind == ControlKind::CentredLabel ||
                               control.kind == ControlKind::GroupBox;
      if (drawnAsItIs) {
        EXPECT_EQ(control.caption.find('&'), std::string::npos)
            << "dialog " << dialog.id << ": \"" << control.caption << "\"";
      }
    }
  }
}

TEST(ResourcesMenu, MainMenuHasItsPopupsAndCommands) {
  const auto& menus = platform::ProgramResources().menus;
  // Fatal, as menus[0] is read next; it also makes a second menu fail.
  ASSERT_EQ(menus.size(), 1u);
  const platform::MenuTemplate& menu = menus[0];
  EXPECT_EQ(menu.id, 101);
  // Commands are pinned by literal number, so a renumbered command fails here even if its caption
  // is unchanged. A separator is an item like the others, with an empty caption and command 0, and
  // takes a position in its popup.
  const std::vector<std::tuple<std::string, std::vector<std::pair<std::string, UINT>>>> expected = {
      {"&File",
       {{"Save &Picture...", 40101},
        {"Save &Animation...", 40102},
        {"&Export Solid...", 40103},
        {"Save Si&ze...", 40104},
        {"", 0},  // a separator
        {"&Quit", 40006}}},
      {"&Options",
       {{"&Parameters...", 40008},
        {"&Show Palette", 40009},
        {"&Region...", 40141},
        {"&Measures...", 40121}}},
      {"&View",
       {{"Zoom &1x", 40161},
        {"Zoom &2x", 40162},
        {"Zoom &3x", 40163},
        {"Zoom &4x", 40164},
        {"&Enlarged Pixels", 40172},
        {"", 0},
        {"&Caption", 40171},
        {"Axis &Numbers", 40173},
        {"&Typical Piece", 40174},
        {"Typical &Piece At...", 40176},
        {"Cut &Away", 40175}}},
      {"&Help", {{"&About...", 40003}}}};
  // This count and the one of each popup's items are asserted before indexing, so an added or
  // removed entry stops the test instead of reading past the end.
  ASSERT_EQ(menu.popups.size(), expected.size());
  for (std::size_t p = 0; p < expected.size(); ++p) {
    const auto& [caption, items] = expected[p];
    EXPECT_EQ(menu.popups[p].caption, caption);
    ASSERT_EQ(menu.popups[p].items.size(), items.size()) << caption;
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(menu.popups[p].items[i].caption, items[i].first);
      EXPECT_EQ(menu.popups[p].items[i].commandId, items[i].second);
    }
  }
}

TEST(ResourcesParameters, DialogFrameCaptionPlaceAndFont) {
  const DialogTemplate& dialog = Dialog(102);
  EXPECT_EQ(dialog.caption, "Parameters");
  // The box leaves 6 units beside and below its outermost frame: "Display Speed" ends at x = 5 +
  // 230 = 235 of 241 and at y = 182 + 38 = 220 of 226. Shrinking the box by more than that makes
  // ExpectLaidOut fail.
  EXPECT_EQ(std::tie(dialog.x, dialog.y, dialog.width, dialog.height),
            std::make_tuple(275, 10, 241, 226));
  // The whole style is compared, so an added style bit fails as well as a missing one.
  EXPECT_EQ(dialog.style, WS_POPUP | WS_CAPTION | WS_SYSMENU);
  EXPECT_FALSE(dialog.centred);
  EXPECT_TRUE(dialog.modalFrame);
  EXPECT_FALSE(dialog.visible);
  EXPECT_EQ(dialog.fontName, "MS Sans Serif");
  EXPECT_EQ(dialog.fontPoints, 8);
}

TEST(ResourcesParameters, FramesAndLabelsInOrder) {
  // With the next test this covers every control of the dialog: one that loses its id makes this
  // list one too long and the other one too short, and both fail.
  ExpectControls(WithId(Dialog(102), false), kParametersFrames);
}

TEST(ResourcesParameters, ControlsWithIdsInTemplateOrder) {
  ExpectControls(WithId(Dialog(102), true), kParametersControls);
}

// Each group of radio buttons, from its first button to the last one before the next group,
// shows the names of what it selects in their order, as every other text names them: a profile
// added to the table needs its button here, and a button without a profile is caught too.
TEST(ResourcesParameters, RadioButtonsShowTheNamesOfWhatTheySelect) {
  std::vector<std::string> profileLabels;
  for (const BuiltInProfile& profile : kBuiltInProfiles) {
    profileLabels.emplace_back(profile.label);
  }
  // Each group is given by the id of its first button and the names it must show, taken from the
  // tables themselves, so renaming an entry there without its button fails here.
  const struct {
    int first;
    std::vector<std::string> names;
  } groups[] = {
      {resource::kProfileFirst, profileLabels},
      {resource::kApproximationFirst, RuleNames(0, kDialogApproximationCount)},
      {resource::kDrawModeFirst, {std::begin(kDrawModeNames), std::end(kDrawModeNames)}},
  };
  const std::vector<ControlTemplate>& controls = Dialog(102).controls;
  for (const auto& group : groups) {
    SCOPED_TRACE("the group from id " + std::to_string(group.first));
    std::vector<std::string> captions;
    std::vector<int> ids;
    bool inGroup = false;
    for (const ControlTemplate& control : controls) {
      // Tested before the flag, because the first button carries kFirst itself and would otherwise
      // close its own group. From 1032 the group runs to 1034 and ends at 1049, a radio button
      // with kFirst; from 1049 it runs to 1051 and ends at the edit field 1037.
      if (control.id == group.first) {
        inGroup = true;
      } else if (control.kind != kRadio || (control.flags & kFirst) != 0) {
        inGroup = false;
      }
      if (inGroup) {
        captions.push_back(control.caption);
        ids.push_back(control.id);
      }
    }
    // Not fatal, so the ids are still checked when the names differ. If the first id is missing,
    // no group is ever entered and the empty list fails here.
    EXPECT_EQ(captions, group.names);
    // The ids must be consecutive, so a button's index in its table is its id less the group's
    // first. The loop runs over ids, which grew together with captions, so captions[i] exists even
    // when the number of names differs.
    for (std::size_t i = 0; i < ids.size(); ++i) {
      EXPECT_EQ(ids[i], group.first + static_cast<int>(i)) << captions[i];
    }
  }
}

TEST(ResourcesAbout, BoxWithButtonFrameThreeCreditLinesAndPicture) {
  const DialogTemplate& dialog = Dialog(105);
  EXPECT_EQ(dialog.caption, "");
  EXPECT_EQ(std::tie(dialog.width, dialog.height), std::make_tuple(257, 177));
  // Only the bits of WS_CAPTION have to be clear; the rest of the style is left open, unlike in
  // the other dialogs, whose styles are compared whole.
  EXPECT_EQ(dialog.style & WS_CAPTION, 0u);
  EXPECT_TRUE(dialog.centred);
  EXPECT_TRUE(dialog.modalFrame);
  EXPECT_EQ(dialog.fontName, "MS Sans Serif");
  EXPECT_EQ(dialog.fontPoints, 8);

  // The credit lines and the picture are centred in the box, whose middle is 257 / 2 = 128.5: 50 +
  // 158 / 2 = 129, 37 + 182 / 2 = 128, 75 + 106 / 2 = 128, 62 + 133 / 2 = 128.5. A change of the
  // box's width moves them all.
  const std::vector<std::tuple<int, ControlKind, int, int, int, int>> expected = {
      {1, kDefault, 105, 155, 50, 14},
      {-1, kGroup, 7, 6, 243, 165},
      {-1, ControlKind::CentredLabel, 50, 20, 158, 8},
      {-1, ControlKind::CentredLabel, 37, 30, 182, 8},
      {-1, ControlKind::CentredLabel, 75, 40, 106, 8},
      {-1, ControlKind::Picture, 62, 55, 133, 92},
  };
  // Also guards the fixed positions 0 to 5 read after the loop.
  ASSERT_EQ(dialog.controls.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ControlTemplate& c = dialog.controls[i];
    SCOPED_TRACE("control " + std::to_string(i));
    EXPECT_EQ(std::make_tuple(c.id, c.kind, c.x, c.y, c.width, c.height), expected[i]);
  }
  EXPECT_EQ(dialog.controls[0].caption, "&OK");
  EXPECT_EQ(dialog.controls[1].caption, "");
  // Positions 2 to 4 are the credit lines, which the message counts from 1. They only need some
  // text here; the last of them is pinned below.
  for (std::size_t i = 2; i < 5; ++i) {
    EXPECT_FALSE(dialog.controls[i].caption.empty()) << "credit line " << i - 1;
  }
  // The version that --version prints, from the project.
  EXPECT_EQ(dialog.controls[4].caption, "Version " LATHORA_TEST_VERSION);
  EXPECT_EQ(dialog.controls[5].bitmapId, 110);
  EXPECT_NE(dialog.controls[5].flags & platform::kSunken, 0u);
}

TEST(ResourcesRegion, ModalBoxWithFourFieldsTheAxisOrLineTheVariableMessageOkAndCancel) {
  const DialogTemplate& dialog = Dialog(221);
  EXPECT_EQ(dialog.caption, "Region");
  EXPECT_EQ(dialog.style, WS_POPUP | WS_CAPTION | WS_SYSMENU);
  EXPECT_TRUE(dialog.centred);
  EXPECT_TRUE(dialog.visible);
  // Two radio groups, opened by kFirst at 2207 and at 2211: without the second flag the choice of
  // variable would join the choice of axis. The message label 2202 stands after the controls with
  // higher ids, as the list follows the template and not the numbers.
  ExpectControlsInOrder(dialog.controls,
                 {
                     {-1, kLabel, "Outer curve y =", 0},
                     {2201, kEdit, "", 0},
                     {-1, kLabel, "Inner curve y =", 0},
                     {2204, kEdit, "", 0},
                     {-1, kLabel, "From a =", 0},
                     {2205, kEdit, "", 0},
                     {-1, kLabel, "to b =", 0},
                     {2206, kEdit, "", 0},
                     {-1, kLabel, "Revolve about:", 0},
                     {2207, kRadio, "the x axis", kFirst},
                     {2208, kRadio, "the y axis", 0},
                     {2209, kRadio, "the line", 0},
                     {2210, kEdit, "", 0},
                     {-1, kLabel, "Curves in:", 0},
                     {2211, kRadio, "x: y = f(x)", kFirst},
                     {2212, kRadio, "y: x = f(y)", 0},
                     {2202, kLabel, "", platform::kRefusal},
                     {-1, kLabel, "No inner curve: a solid of disks. For example: sqrt(x) from 0 to 4,", 0},
                     {-1, kLabel, "or x over x^2 from 0 to 1; about the line y = -1 or x = pi/2.", 0},
                     {IDOK, kDefault, "OK", 0},
                     {IDCANCEL, kButton, "Cancel", 0},
                 });
  ExpectLaidOut(dialog);
  ExpectKeyboardOrderReadsAsAPage(dialog);
}

TEST(ResourcesSolidPlacement, ModalBoxWithLengthUprightMessageOkAndCancel) {
  const DialogTemplate& dialog = Dialog(231);
  EXPECT_EQ(dialog.caption, "Export Solid");
  EXPECT_EQ(dialog.style, WS_POPUP | WS_CAPTION | WS_SYSMENU);
  EXPECT_TRUE(dialog.centred);
  EXPECT_TRUE(dialog.visible);
  // The labels 2304 and 2303 are both empty in the template; the kRefusal flag tells the message
  // from the other.
  ExpectControlsInOrder(dialog.controls,
                 {
                     {-1, kLabel, "Largest extent", 0},
                     {2301, kEdit, "", kDigits},
                     {2304, kLabel, "", 0},
                     {2302, ControlKind::CheckBox, "Stand upright on z = 0", 0},
                     {2303, kLabel, "", platform::kRefusal},
                     {IDOK, kDefault, "OK", 0},
                     {IDCANCEL, kButton, "Cancel", 0},
                 });
  ExpectLaidOut(dialog);
  ExpectKeyboardOrderReadsAsAPage(dialog);
}

TEST(ResourcesSaveSize, ModalBoxWithWidthHeightAsShownMessageOkAndCancel) {
  const DialogTemplate& dialog = Dialog(241);
  EXPECT_EQ(dialog.caption, "Save Size");
  EXPECT_EQ(dialog.style, WS_POPUP | WS_CAPTION | WS_SYSMENU);
  EXPECT_TRUE(dialog.centred);
  // Both sizes take digits only. The check box may carry an '&', which
  // NoLabelOrFrameCaptionMarksAMnemonic forbids to the labels beside it.
  ExpectControlsInOrder(dialog.controls,
                 {
                     {-1, kLabel, "Width", 0},
                     {2401, kEdit, "", kDigits},
                     {-1, kLabel, "Height", 0},
                     {2402, kEdit, "", kDigits},
                     {2405, kLabel, "", 0},
                     {2403, ControlKind::CheckBox, "&As shown in the window", 0},
                     {2404, kLabel, "", platform::kRefusal},
                     {IDOK, kDefault, "OK", 0},
                     {IDCANCEL, kButton, "Cancel", 0},
                 });
  ExpectLaidOut(dialog);
  ExpectKeyboardOrderReadsAsAPage(dialog);
}

TEST(ResourcesTypicalPiece, ModalBoxWithTheXItsIntervalMessageOkAndCancel) {
  const DialogTemplate& dialog = Dialog(251);
  EXPECT_EQ(dialog.caption, "Typical Piece");
  EXPECT_TRUE(dialog.centred);
  // The field 2501 is not limited to digits, since the x of a piece can be negative or a fraction,
  // as in the start interval [-1, 1].
  ExpectControlsInOrder(dialog.controls,
                 {
                     {-1, kLabel, "The piece at x =", 0},
                     {2501, kEdit, "", 0},
                     {2502, kLabel, "", 0},
                     {2503, kLabel, "", platform::kRefusal},
                     {IDOK, kDefault, "OK", 0},
                     {IDCANCEL, kButton, "Cancel", 0},
                 });
  ExpectLaidOut(dialog);
  ExpectKeyboardOrderReadsAsAPage(dialog);
}

TEST(ResourcesAbout, PictureIsA16ColourFrameInTheViewersColours) {
  const auto& bitmaps = platform::ProgramResources().bitmaps;
  ASSERT_EQ(bitmaps.size(), 1u);
  const platform::BitmapResource& picture = bitmaps[0];
  EXPECT_EQ(picture.id, 110);
  ASSERT_EQ(picture.width, 200);
  ASSERT_EQ(picture.height, 150);
  // Three bytes a pixel, 90000 in all. Fatal, as the loop below reads i + 1 and i + 2 and relies
  // on a length divisible by 3.
  ASSERT_EQ(picture.rgb.size(), 200u * 150u * 3u);

  std::set<std::tuple<int, int, int>> colours;
  int white = 0;
  int green = 0;
  int blue = 0;
  int red = 0;
  for (std::size_t i = 0; i < picture.rgb.size(); i += 3) {
    const int r = picture.rgb[i];
    const int g = picture.rgb[i + 1];
    const int b = picture.rgb[i + 2];
    colours.insert({r, g, b});
    white += (r > 240 && g > 240 && b > 240) ? 1 : 0;
    // A pixel counts for a colour when that channel exceeds twice each of the others by more than
    // 20. So (0, 128, 0) is green, while the near-black (10, 30, 10) is not, as 30 is below 2 * 10
    // + 20 = 40. No pixel can count for two colours.
    green += (g > 2 * r + 20 && g > 2 * b + 20) ? 1 : 0;
    blue += (b > 2 * r + 20 && b > 2 * g + 20) ? 1 : 0;
    red += (r > 2 * g + 20 && r > 2 * b + 20) ? 1 : 0;
  }
  EXPECT_LE(colours.size(), 16u);
  // The white background, a large green side surface, a blue end cap and the red x arrow.
  EXPECT_GT(white, 200 * 150 / 4);
  // More than a tenth of the picture, 3000 of its 30000 pixels; white needs more than 7500. The
  // limits are lower bounds, so the drawing can change in detail.
  EXPECT_GT(green, 200 * 150 / 10);
  EXPECT_GT(blue, 200);
  EXPECT_GT(red, 20);
}

// The Measures window: a grid of read-only fields with the cells the table fills (no errors,
// steps or bound for the exact values, no bound for the drawn solids), every id in the window's
// own range, once, and every field inside the window.
TEST(ResourcesMeasures, TableOfReadOnlyFieldsInItsOwnIds) {
  // Collects the ids in a first pass and then asks for particular cells, so the later checks rest
  // on the set filled by the loop below.
  const DialogTemplate& dialog = Dialog(resource::kMeasuresDialog);
  EXPECT_EQ(dialog.caption, "Measures");
  // A frame a person can drag: its text follows its size.
  EXPECT_EQ(dialog.style, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
  EXPECT_FALSE(dialog.visible);
  std::set<int> ids;
  for (const ControlTemplate& control : dialog.controls) {
    EXPECT_LE(control.x + control.width, dialog.width) << control.caption;
    EXPECT_LE(control.y + control.height, dialog.height) << control.caption;
    if (control.id != resource::kNoId) {
      // Its controls from 2101 on, its grid of cells from 2600 on.
      EXPECT_TRUE((control.id >= 2101 && control.id <= 2199) ||
                  (control.id >= 2600 && control.id <= 2799))
          << control.id;
      // insert answers false in second when the id is already there, which is how a duplicate is
      // found.
      EXPECT_TRUE(ids.insert(control.id).second) << "twice: " << control.id;
    }
  }
  const std::uint32_t cell = platform::kReadOnly | platform::kRightAligned | platform::kBorder;
  int cells = 0;
  for (const ControlTemplate& control : dialog.controls) {
    if (control.kind == kEdit) {
      EXPECT_EQ(control.flags, cell) << control.id;
      ++cells;
    }
  }
  // Three cells for the exact values, nine for each rule's ideal row and eight for its drawn row,
  // which has no area bound: 3 + 17 for each rule, so 71 with four rules. Every edit field of the
  // dialog is counted, so one added outside the grid changes the sum.
  EXPECT_EQ(cells, 3 + kApproximationCount * 9 + kApproximationCount * 8);
  for (int column : {measure::kVolumeColumn, measure::kSidesColumn, measure::kAreaColumn}) {
    EXPECT_TRUE(ids.count(resource::MeasuresCell(resource::kMeasuresExactRow, column)) == 1);
  }
  // The drawn rows have the volume's bound of the solid drawn, and no area bound.
  for (int column : {measure::kVolumeBoundColumn, measure::kAreaBoundColumn}) {
    // One ideal row, two below the first, and the first drawn row are looked at as samples; the
    // count of cells above covers the others in number.
    EXPECT_TRUE(ids.count(resource::MeasuresCell(resource::kMeasuresIdealRow + 2, column)) == 1);
    EXPECT_EQ(ids.count(resource::MeasuresCell(resource::kMeasuresDrawnRow, column)),
              column == measure::kVolumeBoundColumn ? 1u : 0u);
  }
  for (int control : {resource::kMeasuresState, resource::kMeasuresDrawnNote,
                      resource::kMeasuresSave, resource::kMeasuresClose}) {
    EXPECT_TRUE(ids.count(control) == 1) << control;
  }
  // Every circular row is named by a radio button of one group, with the approximation's name.
  std::vector<std::string> rules;
  for (const ControlTemplate& control : dialog.controls) {
    if (control.kind == ControlKind::RadioButton) {
      // The number of rules collected so far is this button's index, so the ids must be
      // consecutive and only the first button may open a group. Both checks have to come before
      // push_back, which raises that number.
      EXPECT_EQ(control.id, resource::kMeasuresRuleFirst + static_cast<int>(rules.size()));
      EXPECT_EQ((control.flags & platform::kFirstOfGroup) != 0, rules.empty()) << control.caption;
      rules.push_back(control.caption);
    }
  }
  // All the rules are listed here, while the Parameters dialog offers those below
  // kDialogApproximationCount. A new rule therefore needs a radio button in this window, and its
  // seventeen cells.
  EXPECT_EQ(rules, RuleNames(0, kApproximationCount));
}

}  // namespace

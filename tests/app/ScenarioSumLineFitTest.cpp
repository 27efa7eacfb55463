// The sum drawn under the Measures window's table is read whole on the desktop: at the font and
// size the desktop's display draws a dialog's labels in, and wrapped at spaces as it wraps them,
// the sum line of every rule, for disks, washers, shells and the book's lines, ends within the
// label's lines. What the columns measure follows it in the same label and may run out of it;
// the sum may not.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstddef>
#include <string>
#include <vector>

#include "drawing/CairoFonts.h"
#include "frame/ViewerWindows.h"
#include "platform/Readback.h"
#include "platform/Resources.h"
#include "resources/ResourceIds.h"
#include "settings/ApproximationRules.h"
#include "tests/app/ScenarioFixture.h"

namespace {

namespace headless = platform::headless;
namespace input = platform::input;
namespace id = resource;

// The desktop's dialog font (platform/fltk), at the template's text size.
constexpr const char* kDialogFontFamily = "DejaVu Sans Condensed";
// A left-aligned label's text stands 3 pixels in from each side of its box.
constexpr int kLabelInset = 3;
// The text's width measured here may differ from the display's by its hinting: the lines are
// filled to a little less than the label holds.
constexpr double kHintingMargin = 0.97;

// The number of characters of `text` that `lines` lines of `width` pixels hold, each line
// broken at the last space that keeps it within the width.
std::size_t CharactersHeld(const std::string& text, double width, int lines) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, kDialogFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, platform::kDialogTextPixels);
  const auto widthOf = [cr](const std::string& piece) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, piece.c_str(), &extents);
    return extents.x_advance;
  };
  std::size_t start = 0;
  for (int line = 0; line < lines && start < text.size(); ++line) {
    std::size_t end = start;
    for (std::size_t next = start; next <= text.size();) {
      const std::size_t space = text.find(' ', next);
      const std::size_t wordEnd = space == std::string::npos ? text.size() : space;
      if (widthOf(text.substr(start, wordEnd - start)) > width) {
        break;
      }
      end = wordEnd;
      next = wordEnd + 1;
    }
    // A word wider than the line is broken inside it.
    start = end > start ? end + 1 : start + 1;
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return start;
}

class SumLineFit : public scenario::Scenario {
 protected:
  // Types the region into the Region dialog, as a person would.
  void TypeRegion(const std::vector<std::pair<int, std::string>>& fields,
                  const std::vector<int>& buttons) {
    headless::SetModalHook([&](HWND box) {
      for (const auto& [field, text] : fields) {
        ASSERT_TRUE(input::ReplaceText(box, field, text));
      }
      for (const int button : buttons) {
        ASSERT_TRUE(input::ClickControl(box, button));
      }
      ASSERT_TRUE(input::ClickControl(box, IDOK));
    });
    ASSERT_TRUE(input::ChooseMenuCommand(Main(), id::kCommandRegion));
    Deliver();
    headless::SetModalHook(nullptr);
  }
};

TEST_F(SumLineFit, EverySumLineIsHeldWholeByItsLabel) {
  ReleaseCairoFontsAtExit();
  const struct {
    const char* name;
    std::vector<std::pair<int, std::string>> fields;
    std::vector<int> buttons;
  } regions[] = {
      {"disks", {{id::kRegionOuter, "sqrt(x)"}, {id::kRegionInner, ""}, {id::kRegionFrom, "0"},
                 {id::kRegionTo, "pi/2"}, {id::kRegionLine, ""}}, {}},
      {"washers", {{id::kRegionOuter, "sqrt(x)"}, {id::kRegionInner, "x^2"},
                   {id::kRegionFrom, "0"}, {id::kRegionTo, "1"}, {id::kRegionLine, ""}}, {}},
      {"washers about y = -1", {{id::kRegionOuter, "x"}, {id::kRegionInner, "x^2"},
                                {id::kRegionFrom, ""}, {id::kRegionTo, ""},
                                {id::kRegionLine, "y = -1"}}, {}},
      {"shells", {{id::kRegionOuter, "sqrt(x)"}, {id::kRegionInner, "x^2"},
                  {id::kRegionFrom, "0"}, {id::kRegionTo, "1"}, {id::kRegionLine, ""}},
       {id::kRegionAxisY}},
      {"shells of one curve", {{id::kRegionOuter, "sqrt(x)"}, {id::kRegionInner, ""},
                               {id::kRegionFrom, "0"}, {id::kRegionTo, "pi/2"},
                               {id::kRegionLine, ""}},
       {id::kRegionAxisY}},
      {"shells about x = 2", {{id::kRegionOuter, "x"}, {id::kRegionInner, "x^2"},
                              {id::kRegionFrom, ""}, {id::kRegionTo, ""},
                              {id::kRegionLine, "x = 2"}}, {}},
      {"curves in y", {{id::kRegionOuter, "4y - y^2"}, {id::kRegionInner, ""},
                       {id::kRegionFrom, ""}, {id::kRegionTo, ""}, {id::kRegionLine, ""}},
       {id::kRegionInY, id::kRegionAxisX}},
  };
  Start();
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), id::kCommandMeasures));
  Deliver();
  const HWND window = viewerWindows.measuresWindow;
  ASSERT_NE(window, nullptr);
  const platform::DialogTemplate* dialog = nullptr;
  for (const platform::DialogTemplate& candidate : platform::ProgramResources().dialogs) {
    dialog = candidate.id == id::kMeasuresDialog ? &candidate : dialog;
  }
  ASSERT_NE(dialog, nullptr);
  const platform::ControlTemplate* label = nullptr;
  for (const platform::ControlTemplate& control : dialog->controls) {
    label = control.id == id::kMeasuresDrawnSum ? &control : label;
  }
  ASSERT_NE(label, nullptr);
  const double width =
      (platform::DialogUnitsToPixelsX(label->width) - 2 * kLabelInset) * kHintingMargin;
  const int lines = platform::DialogUnitsToPixelsY(label->height) / platform::kDialogTextPixels;

  for (const auto& region : regions) {
    TypeRegion(region.fields, region.buttons);
    for (std::int16_t a = 0; a < kApproximationCount; ++a) {
      ASSERT_TRUE(input::ClickControl(window, id::kMeasuresRuleFirst + a));
      Deliver();
      const auto view = platform::DescribeControl(GetDlgItem(window, id::kMeasuresDrawnSum));
      ASSERT_TRUE(view);
      const std::string& text = view->text;
      // The sum ends where what the columns measure begins, after ". ".
      const std::size_t sumEnd = text.find(". ", text.find(" = "));
      ASSERT_NE(sumEnd, std::string::npos) << text;
      EXPECT_GE(CharactersHeld(text, width, lines), sumEnd)
          << region.name << ", " << ApproximationName(a) << ": " << text.substr(0, sumEnd);
    }
  }
}

}  // namespace

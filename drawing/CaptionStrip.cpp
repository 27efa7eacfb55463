#include "drawing/CaptionStrip.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "drawing/CairoFonts.h"
#include "drawing/CaptionLayout.h"

namespace drawing {
namespace {

// cairo keeps a font object for every size it was asked for (and a few hundred of them after
// their last use), and the search below asks for sizes of every fraction. FreeType draws at
// sizes in 64ths of a pixel, to which cairo rounds the size itself: asked for in those steps,
// cairo makes the same glyphs and metrics, and sizes that round alike share one font object.
double FreeTypeSize(double size) {
  return std::floor(size * 64.0 + 0.5) / 64.0;
}

void ChooseFont(cairo_t* cr, double size) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, FreeTypeSize(size));
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

// Whether byte i of a UTF-8 text starts a character, where the text may be cut.
bool StartsCharacter(const std::string& text, std::size_t i) {
  return i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
}

double Advance(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

// The longest start of `head`, cut between characters, that fits `room` with kCaptionShortened
// and `tail` after it (no blank before the mark); empty where none fits.
std::string ShortenedStart(cairo_t* cr, const std::string& head, const std::string& tail,
                           double room) {
  for (std::size_t end = head.size(); end > 0; --end) {
    if (!StartsCharacter(head, end)) {
      continue;
    }
    std::string start = head.substr(0, end);
    start.erase(start.find_last_not_of(' ') + 1);
    const std::string text = start + kCaptionShortened + tail;
    if (Advance(cr, text) <= room) {
      return text;
    }
  }
  return "";
}

// The text shortened to fit `room`. The numbers after the first ": " (the volumes, after the
// state) are what the picture is shown for, so the state before them is shortened first; where
// that leaves them too long, they stand alone, shortened at their end if they must be.
std::string Shortened(cairo_t* cr, const std::string& text, double room) {
  const std::size_t colon = text.find(": ");
  std::string kept;
  if (colon != std::string::npos) {
    kept = ShortenedStart(cr, text.substr(0, colon), text.substr(colon), room);
    if (kept.empty()) {
      // The numbers alone stand without the mark where they fit whole.
      const std::string numbers = text.substr(colon + 2);
      kept = Advance(cr, numbers) <= room ? numbers : ShortenedStart(cr, numbers, "", room);
    }
  } else {
    kept = ShortenedStart(cr, text, "", room);
  }
  return kept.empty() ? kCaptionShortened : kept;
}

// Draws the text in full alpha onto the transparent surface: at the strip's size, smaller down
// to the least size while it is too long, and shortened at that size; not at all where the strip
// is too low for the least size.
void DrawText(cairo_t* cr, const std::string& whole, int width, int rows) {
  const double room = width - 2.0 * kCaptionSideMargin;
  double size = std::max(kCaptionLeastFontSize, rows * kCaptionFontPerRow);
  ChooseFont(cr, size);
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  if (font.ascent + font.descent > rows) {
    return;
  }
  std::string text = whole;
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  // Hinted advances do not shrink in proportion to the size, so the size steps down until the
  // text fits.
  while (extents.x_advance > room && size > kCaptionLeastFontSize) {
    size = std::max(kCaptionLeastFontSize, std::min(size - kCaptionFontSizeStep, size * room / extents.x_advance));
    ChooseFont(cr, size);
    cairo_text_extents(cr, text.c_str(), &extents);
  }
  if (extents.x_advance > room) {
    text = Shortened(cr, text, room);
    cairo_text_extents(cr, text.c_str(), &extents);
  }
  cairo_font_extents(cr, &font);
  const double x = std::max(kCaptionSideMargin, (width - extents.x_advance) / 2.0);
  const double baseline = (rows - (font.ascent + font.descent)) / 2.0 + font.ascent;
  // Whole pixels, so that the hinted glyphs stay on the grid they were hinted to.
  cairo_move_to(cr, static_cast<int>(x), static_cast<int>(baseline + 0.5));
  cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 1.0);
  cairo_show_text(cr, text.c_str());
}

// The text with the addition where both fit whole at the least size or larger, else the text.
std::string WithAdditionWhereItFits(cairo_t* cr, const std::string& text,
                                    const std::string& addition, int width) {
  if (addition.empty()) {
    return text;
  }
  const std::string whole = text + kCaptionJoin + addition;
  ChooseFont(cr, kCaptionLeastFontSize);
  return Advance(cr, whole) <= width - 2.0 * kCaptionSideMargin ? whole : text;
}

}  // namespace

bool DrawCaptionStrip(const std::string& text, int width, std::uint8_t* pixels, int stride,
                      const std::string& addition) {
  const int rows = CaptionRows(width);
  ClearCaptionStrip(width, pixels, stride);
  if (rows <= 0) {
    return true;
  }
  ReleaseCairoFontsAtExit();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, rows);
  cairo_t* cr = cairo_create(surface);
  DrawText(cr, WithAdditionWhereItFits(cr, text, addition, width), width, rows);
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS &&
                     cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  if (drawn) {
    // cairo draws the glyphs without smoothing: every pixel is covered wholly or not at all.
    InkWhereCovered(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface),
                    128, width, pixels, stride);
  }
  cairo_surface_destroy(surface);
  return drawn;
}

}  // namespace drawing

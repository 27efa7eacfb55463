/*
 * Passes the program's texts and picture sizes to the page's LathoraDisplay object, and lets the
 * page call back in for timings. Each text crosses as a pointer into the module's memory and is
 * decoded to a JavaScript string before the call returns. The two exports at the end run the
 * routine last offered to them.
 */
#include "platform/web/Page.h"

#include <emscripten.h>

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
#pragma clang diagnostic ignored "-Wgnu-zero-variadic-macro-arguments"

EM_JS(void, lathora_show_address_query, (const char* query),
      { LathoraDisplay.showAddressQuery(UTF8ToString(query)); });
EM_JS(void, lathora_show_notice, (const char* text),
      { LathoraDisplay.showNotice(UTF8ToString(text)); });
EM_JS(void, lathora_show_summary, (const char* text),
      { LathoraDisplay.showSummary(UTF8ToString(text)); });

// HEAP32 is indexed in 32-bit words, so the byte address is divided by 4: address 4096 is element
// 1024, and the height goes into 1025. The pointer must have room for two ints.
EM_JS(void, lathora_picture_area_size, (int* size), {
  const area = LathoraDisplay.pictureAreaSize();
  HEAP32[size >> 2] = area.width;
  HEAP32[(size >> 2) + 1] = area.height;
});
EM_JS(void, lathora_pin_picture, (int width, int height),
      { LathoraDisplay.pinPicture(width, height); });

#pragma clang diagnostic pop

namespace platform::web {
namespace {

// Null until a routine is offered; a later offer replaces the earlier one.
double (*sceneTiming)(int) = nullptr;
double (*shownFrameTiming)(int) = nullptr;

}  // namespace

void OfferSceneTiming(double (*timeScene)(int frames)) { sceneTiming = timeScene; }
void OfferShownFrameTiming(double (*timeFrame)(int frames)) { shownFrameTiming = timeFrame; }

void ShowAddressQuery(const std::string& query) { lathora_show_address_query(query.c_str()); }
void ShowNotice(const std::string& text) { lathora_show_notice(text.c_str()); }
void ShowSummary(const std::string& text) { lathora_show_summary(text.c_str()); }

void PictureAreaSize(int* width, int* height) {
  int size[2] = {0, 0};
  lathora_picture_area_size(size);
  *width = size[0];
  *height = size[1];
}
void PinPicture(int width, int height) { lathora_pin_picture(width, height); }

}  // namespace platform::web

// Nothing in C++ calls this, so EMSCRIPTEN_KEEPALIVE keeps the linker from dropping it, and extern
// "C" keeps the name plain for the page. The answer -1 cannot be a duration, so it tells the
// caller that no routine was offered.
extern "C" EMSCRIPTEN_KEEPALIVE double lathora_time_scene(int frames) {
  return platform::web::sceneTiming != nullptr ? platform::web::sceneTiming(frames) : -1.0;
}

extern "C" EMSCRIPTEN_KEEPALIVE double lathora_time_shown_frame(int frames) {
  return platform::web::shownFrameTiming != nullptr ? platform::web::shownFrameTiming(frames)
                                                    : -1.0;
}

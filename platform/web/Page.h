// What the program on the page shows beside its windows: the page's address, a notice, and the
// live summary that screen readers announce. For the page's WinMain (app/PageMain.cpp).
#pragma once

#include <string>

namespace platform::web {

// The query of the page's address ("profile=2&cylinders=12", no "?"): the address shows it
// without a new entry in the history. The page takes a new one at most a few times a second.
void ShowAddressQuery(const std::string& query);
// A line over the windows: what the page's address asked that was not done, and why.
void ShowNotice(const std::string& text);
// The summary of the state in words, announced when it changes.
void ShowSummary(const std::string& text);
// The size in the device's pixels of the area the page leaves the picture, within the
// renderer's sizes: the picture's start size when the address pins none.
void PictureAreaSize(int* width, int* height);
// The picture stays at the size the address pinned: the page shows it at that many device pixels
// (smaller only where it does not fit) instead of following its area's size.
void PinPicture(int width, int height);
// The routine the page's lathora_time_scene(frames) export runs, for scripts/bench, which calls
// it between two turns of the program: it answers the milliseconds of one frame's drawing.
void OfferSceneTiming(double (*timeScene)(int frames));
// The same for lathora_time_shown_frame(frames): one frame drawn and handed to the page.
void OfferShownFrameTiming(double (*timeFrame)(int frames));

}  // namespace platform::web

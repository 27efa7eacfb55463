// The view the About picture and the program's icon show: the side surface, the +x end cap and
// all three arrows of the axis cross. The picture makers start the viewer headlessly in it and
// take the frame a person would see in the main window.
#pragma once

#include <optional>

#include "platform/headless/HeadlessDisplay.h"

// Starts the viewer in that view and answers its 400 x 300 frame; nothing (after a line on
// stderr naming the program) when no such frame was shown.
std::optional<platform::headless::PresentedImage> RenderAboutView(const char* program);

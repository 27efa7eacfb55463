// The person's input on the page, as display.js queues it, turned into calls of
// platform/Input.h.
#pragma once

namespace platform::web {

// Takes every event the page has queued; answers how many there were.
int TakeEvents();

}  // namespace platform::web

// How many bands a large frame is drawn in, found from the frames before it. The number that pays
// depends on what else the machine runs: on a quiet one every thread the process may use saves
// time, on a loaded one a thread waits for a processor and the frame waits for the thread. So
// each frame's time per unit of its size is kept for the number of bands it was drawn in,
// now and then a frame tries one band more, one less, a single band or the most, and the number
// with the shortest time is taken. Every number draws the same frame; only its speed depends on the choice.
// A number of bands is taken only while its processor time per unit of work, all threads together,
// stays within a budget of one band's: the passes each band makes over the faces and the waking of
// its thread cost processor time whatever the load, and where a band is drawn fast they cost more
// than a second thread saves.
#pragma once

#include <array>
#include <cstdint>

class BandChooser {
 public:
  static constexpr int kMostBands = 8;

  // The bands for the next frame, 1 .. most (most <= kMostBands).
  int Choose(int most);
  // The frame drawn in `bands` bands took `seconds`, and `cpuSeconds` of processor time in all
  // threads together; `work` (> 0) is its size, by which frames of different content and size are
  // compared. A frame may draw fewer bands than chosen, where each would have too little work.
  void Record(int bands, double seconds, double cpuSeconds, std::int64_t work);

 private:
  // The time per unit of work of each number of bands, smoothed over its frames; 0 where no
  // frame has been drawn in that many yet.
  std::array<double, kMostBands + 1> timePerWork_{};
  // The same for the processor time of all threads together.
  std::array<double, kMostBands + 1> cpuPerWork_{};
  int current_ = 0;  // 0 until the first frame
  int frame_ = 0;
  bool trying_ = false;  // whether the last number chosen was a try of another
  int tried_ = 0;        // the number last tried

  // Whether `bands` bands stayed within the processor time allowed beside one band, as far as
  // both have been timed.
  bool WithinBudget(int bands) const;
};

// The main function of every test binary. Before each test (and before its fixture is built)
// the viewer and the platform layer return to the state of a new process, so that every test
// passes whether CTest runs it in a process of its own or the binary runs many, in any order
// (--gtest_shuffle) and again (--gtest_repeat).

#include <gtest/gtest.h>

#include "process/FreshProcess.h"

namespace {

class FreshProcessForEachTest final : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetToFreshProcess(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessForEachTest);
  return RUN_ALL_TESTS();
}

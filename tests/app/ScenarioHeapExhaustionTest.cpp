// An exhausted heap, met at each mesh allocation in turn of the viewer's start-up, of a
// regeneration at 99 x 99 and of the growth animation: every time the process ends at once with
// status -1 and prints nothing. Each run is a child process forked once the viewer is where the
// allocation happens; the first count of allocations that lets the child finish is the number
// the work makes.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "model/MeshAllocation.h"
#include "platform/Input.h"
#include "resources/ResourceIds.h"
#include "settings/ViewSettings.h"
#include "tests/app/ScenarioFixture.h"

namespace scenario {
namespace {

namespace input = platform::input;
namespace id = resource;

struct ChildRun {
  int status = -1;     // the exit status as the parent sees it, -1 when it did not exit
  std::string output;  // everything written to stdout and stderr
};

// Runs the work in a child with its stdout and stderr in a file, after `successes` mesh
// allocations succeed.
ChildRun RunFailingAfter(int successes, const std::function<void()>& work) {
  char path[] = "/tmp/lathora-heap-XXXXXX";
  const int file = mkstemp(path);
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    dup2(file, STDOUT_FILENO);
    dup2(file, STDERR_FILENO);
    FailMeshAllocationAfter(successes);
    work();
    std::fflush(nullptr);
    _exit(0);
  }
  int raw = 0;
  waitpid(child, &raw, 0);
  ChildRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  char buffer[4096];
  lseek(file, 0, SEEK_SET);
  for (ssize_t got = 0; (got = read(file, buffer, sizeof buffer)) > 0;) {
    run.output.append(buffer, static_cast<std::size_t>(got));
  }
  close(file);
  unlink(path);
  return run;
}

class ScenarioHeapExhaustion : public Scenario {
 protected:
  // Fails each allocation of the work in turn; answers how many the work makes.
  int FailEachAllocation(const std::function<void()>& work) {
    for (int successes = 0; successes < 1000; ++successes) {
      const ChildRun run = RunFailingAfter(successes, work);
      if (run.status == 0) {
        return successes;
      }
      EXPECT_EQ(run.status, 255) << "allocation " << successes;  // exit(-1)
      EXPECT_EQ(run.output, "") << "allocation " << successes;
    }
    ADD_FAILURE() << "the work never finished";
    return -1;
  }

  void Apply(int cylinders, int sectors) {
    ASSERT_TRUE(input::ReplaceText(Dialog(), id::kCylindersField, std::to_string(cylinders)));
    ASSERT_TRUE(input::ReplaceText(Dialog(), id::kSectorsField, std::to_string(sectors)));
    ASSERT_TRUE(input::ClickControl(Dialog(), id::kApply));
    Deliver();
  }
};

TEST_F(ScenarioHeapExhaustion, StartUpEndsWithMinusOneAndSilence) {
  // The first mesh: its vertices, then its faces.
  EXPECT_EQ(FailEachAllocation([this] { Start(); }), 2);
}

TEST_F(ScenarioHeapExhaustion, RegenerationAt99By99EndsWithMinusOneAndSilence) {
  Start();
  OpenDialog();
  EXPECT_EQ(FailEachAllocation([this] {
              Apply(99, 99);
              if (viewSettings.cylinders != 99 || viewSettings.sectors != 99) {
                std::abort();
              }
            }),
            2);
}

TEST_F(ScenarioHeapExhaustion, GrowthAnimationEndsWithMinusOneAndSilence) {
  Start();
  OpenDialog();
  Apply(30, 7);
  // Animation starts again from 2 cylinders; every idle step adds one until 30, each a new mesh.
  EXPECT_EQ(FailEachAllocation([this] {
              ASSERT_TRUE(input::ClickControl(Dialog(), id::kAnimation));
              Deliver();
              while (viewSettings.cylinders < viewSettings.targetCylinders) {
                Pass();
              }
            }),
            2 * (30 - 2 + 1));
}

}  // namespace
}  // namespace scenario

#include "platform/Processors.h"

namespace platform {

// The page's program is built without threads: it draws every frame on the one it has.
int UsableProcessors() {
  return 1;
}

}  // namespace platform

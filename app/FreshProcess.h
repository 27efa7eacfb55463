// The viewer started over inside a running process. Tests call this before each test so that
// each starts from the state a new process has, whichever tests ran before it in the same
// binary and in whatever order; a fuzz target calls it between inputs and then StartUp again.
#pragma once

// Returns the viewer and the platform layer below it to the state a new process has before its
// entry function runs:
// - the viewer's globals: viewSettings at its start values, shellState empty, the mesh arrays
//   released, no typed profile installed, every VB and the palette of vbManager released
//   (through the layer, as at exit), the colour table, the rotation cache and the lookup
//   tables cleared, no mesh allocation failure armed;
// - the layer and its display (platform::ResetLayer): no window, class, menu, message, DC or
//   GDI object, no resource table installed, no forced failure pending, the screen's start
//   capabilities and system palette; the headless display with no image, box or modal hook,
//   its clock at 0 with a tick step of 0, a 1024 x 768 screen.
// Then the program's resources are installed, as the process entry does, so StartUp may follow
// at once. A global that the viewer gains later is reset here too.
//
// Must not be called from inside a window procedure or a modal loop.
void ResetToFreshProcess();

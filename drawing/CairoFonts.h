// Cairo keeps its font caches, and fontconfig its configuration, for the life of the process. A
// process that draws text with cairo releases both at exit, so that it ends with nothing of
// theirs still allocated; unless other libraries of the process use cairo too, since releasing
// them under those libraries' live objects aborts the process at its end.
#pragma once

// Arranges, once per process, that both are released at exit (unless the process keeps them).
// Called before the first text is drawn.
void ReleaseCairoFontsAtExit();

// For a process whose other libraries use cairo (the viewer: its toolkit's file chooser draws
// with it): cairo's state is left for the end of the process to take. Called once at start.
void KeepCairoFontsAtExit();

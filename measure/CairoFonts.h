// What every picture drawn with cairo's text shares: the fonts' caches and fontconfig's
// configuration, which cairo keeps for the life of the process.
#pragma once

// Arranges, once per process, that both are released at exit, once no surface is left, so that
// the process ends with nothing of theirs still allocated. Called before the first text is drawn.
void ReleaseCairoFontsAtExit();

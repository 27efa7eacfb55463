// sin, cos and acos rounded to the nearest double from a binary128 result, for the tables and
// the mesh's sections: the same doubles from every C library, so that a build for another
// system (WebAssembly's musl) makes the same mesh as glibc's. The binary128 functions are
// accurate to about 2^-112, so rounding their result gives the correctly rounded double except
// for a value within that much of a midpoint between two doubles; tests/model checks that no
// angle the viewer takes comes near one.
#pragma once

enum class Trig { Sin, Cos, Acos };

double Rounded(Trig function, double x);

// How far the binary128 result lies from the nearest midpoint between two doubles, in units of
// the last place of the double it rounds to (0.5 at most).
double RoundingMargin(Trig function, double x);

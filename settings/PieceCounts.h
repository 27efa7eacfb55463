// The numbers of cylinders and sectors as a person reads them: "1 cylinder, 7 sectors". Every
// text that names the counts of a state (the files' headers, the Measures window) uses these.
#pragma once

#include <string>
#include <string_view>

// The count with its noun, singular for exactly one: Counted(1, "cylinder") is "1 cylinder",
// Counted(10, "cylinder") "10 cylinders".
std::string Counted(int count, std::string_view noun);

// "10 cylinders, 7 sectors".
std::string PieceCounts(int cylinders, int sectors);

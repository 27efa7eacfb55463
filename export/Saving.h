// What the viewer's File menu and the snapshot tool save, each as one file that is complete or
// absent (files/PendingFile): written under a temporary name beside the target and renamed into
// place only when everything is in it. Every error names the file and gives the system's reason.
#pragma once

#include <optional>
#include <string>

#include "export/AnimationFile.h"
#include "export/FrameImage.h"
#include "export/Sequence.h"
#include "export/Solid.h"
#include "export/SolidFormats.h"
#include "export/SolidPlacement.h"
#include "settings/ViewSettings.h"

// A line naming the state, for the files' headers: "profile y = | x |, Frustums, 10 cylinders,
// 7 sectors".
std::string StateTitle(const ViewSettings& state);

// The frame in the main VB now, as an indexed PNG with the screen's palette.
bool SavePicture(const std::string& path, std::string* error);

// A frame taken earlier (CaptureMainFrame), as an indexed PNG with the palette it was shown with.
bool SavePicture(const std::string& path, const FrameImage& frame, std::string* error);

// The sequence from the current state as an animated GIF; Cancelled and Failed leave no file.
ExportResult SaveAnimation(const std::string& path, Sequence sequence,
                           const ProgressCallback& progress, std::string* error);

// The closed solid of a state, placed for a printer; false with the reason when it has no volume
// to print (every radius zero to within rounding) or cannot be written in a file's single
// precision at the size asked (PlacedFault).
bool PrintableSolid(const ViewSettings& state, const SolidPlacement& placement, SolidMesh* solid,
                    std::string* why);

// The title the solid's file carries: "solid: " and the state, "solid in 2 parts: ..." when it
// falls into parts.
std::string SolidTitle(const SolidMesh& solid, const ViewSettings& state);

// Writes a closed solid of the current state in the format, under its title (SolidTitle).
void WriteSolid(std::FILE* file, SolidFormat format, const SolidMesh& solid);

// The current state's closed solid, placed as asked, or in Graph mode its flat area in the
// model's own coordinates (in the formats that hold it, export/SolidFormats.h; any other is
// refused with a reason before any file is made).
bool SaveSolid(const std::string& path, SolidFormat format, const SolidPlacement& placement,
               std::string* error);

// What the viewer's File menu and the snapshot tool save, each as one file that is complete or
// absent (files/PendingFile): written under a temporary name beside the target and renamed into
// place only when everything is in it. Every error names the file and gives the system's reason.
#pragma once

#include <optional>
#include <string>

#include "export/AnimationFile.h"
#include "export/FrameImage.h"
#include "export/Sequence.h"
#include "settings/ViewSettings.h"

enum class SolidFormat { Stl, Obj };

// The format a file name asks for by its extension (".stl" or ".obj", in any case).
std::optional<SolidFormat> SolidFormatOf(const std::string& path);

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

// The current state's closed solid, or in Graph mode its flat area (OBJ only; STL is refused
// with a reason before any file is made).
bool SaveSolid(const std::string& path, SolidFormat format, std::string* error);

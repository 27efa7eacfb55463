// Files the program saves become downloads. The person types the name in the page's save box;
// the program writes the file into a folder of the page's memory, through PendingFile as every
// file; once the file stands there under its name, complete, the page offers it as a download
// under that name and forgets it.
#pragma once

#include <optional>

#include "platform/FileDialog.h"

namespace platform::web {

// The save box: answers a path in the download folder, or nothing when cancelled.
std::optional<SaveFileChoice> ChooseDownload(const SaveFileRequest& request);
// Offers each complete file of the download folder and removes it there.
void OfferFinishedDownloads();

}  // namespace platform::web

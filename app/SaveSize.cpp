/*
 * Resolves the save size at each call: a typed size wins, otherwise the main layout is read
 * afresh.
 */
#include "app/SaveSize.h"

#include <optional>

#include "dialog/SaveSizeDialog.h"

namespace {

PictureSize SizeShown() {
  const MainLayout& layout = CurrentMainLayout();
  return PictureSize{layout.ShownWidth(), layout.ShownHeight()};
}

}  // namespace

ClientSize SizeToSave() {
  const PictureSize size = TypedSaveSize().value_or(SizeShown());
  return ClientSize{size.width, size.height};
}

void SaveSizeCommand(HWND owner) {
  // Passes the function itself, not a size already read.
  RunSaveSizeDialog(owner, SizeShown);
}

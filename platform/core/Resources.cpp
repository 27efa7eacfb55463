// The program's resource table, installed once by the process entry (or by a test).

#include "platform/Resources.h"

#include "platform/core/Handles.h"

namespace platform {
namespace {

// Returns a reference to the pointer so that InstallResources can assign through it. The pointer
// lives on the heap and is not freed, so it can still be read during teardown at exit.
const ResourceTable*& Installed() {
  static const ResourceTable*& table = *new const ResourceTable*(nullptr);
  return table;
}

template <class Item>
const Item* FindById(const std::vector<Item>& items, int id) {
  for (const Item& item : items) {
    if (item.id == id) {
      return &item;
    }
  }
  return nullptr;
}

}  // namespace

// Keeps the address, not a copy: the table must outlive its use. Null uninstalls it, and every
// lookup then finds nothing.
void InstallResources(const ResourceTable* table) {
  Installed() = table;
}

const MenuTemplate* FindMenu(int id) {
  return Installed() != nullptr ? FindById(Installed()->menus, id) : nullptr;
}

const DialogTemplate* FindDialog(int id) {
  return Installed() != nullptr ? FindById(Installed()->dialogs, id) : nullptr;
}

const BitmapResource* FindBitmap(int id) {
  return Installed() != nullptr ? FindById(Installed()->bitmaps, id) : nullptr;
}

HINSTANCE ProgramInstance() {
  static const HINSTANCE instance =
      core::MakeHandle<HINSTANCE>(core::HandleKind::Instance, core::NextSerial());
  return instance;
}

}  // namespace platform

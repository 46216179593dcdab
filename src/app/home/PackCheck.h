// PackCheck: whether the content pack of an item is on the device and holds what the item
// opens. A pack folder that is there but lacks it (an empty or broken archive that unpacked to
// nothing useful) would block its item for good; it is removed, so the item is offered for
// download again.
#pragma once

#include <string>

#include "app/core/Global.h"

namespace app {

// Static only.
class PackCheck {
 public:
  PackCheck() = delete;

  // The movie (path without extension) an item's pack must hold for the item to open: for a
  // story, its mode screen "<downName>/OPTION_BG/<key>_OPTIONBG" (the key: downName without a
  // trailing "$NX"). "" when the item has no pack or opens nothing from it.
  static std::string entryMovie(const ContentRecord& record);

  // True for an item without a pack, or whose pack is on the device with its entry movie. A pack
  // folder in the storage folder without it is removed (traced) and counts as missing.
  static bool isInstalled(const ContentRecord& record);
};

}  // namespace app

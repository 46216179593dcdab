// PackCheck: the installed test of a content pack (see PackCheck.h).
#include "app/home/PackCheck.h"

#include <string_view>

#include "app/core/Constants.h"
#include "app/core/FileLookup.h"
#include "app/home/MainButtons.h"
#include "platform/io/files.h"
#include "platform/util/trace.h"

namespace app {

// Derives the movie a story pack must contain, and isInstalled looks for the pack folder first and
// that movie second. For a story with downName "Lion$NX" the path is
// "Lion$NX/OPTION_BG/Lion_OPTIONBG": the folder keeps the marker, the file name drops it.
std::string PackCheck::entryMovie(const ContentRecord& record) {
  const std::string pack = recordField(record, MainButtons::BTN_DOWN_NAME);
  if (pack.empty() || recordField(record, MainButtons::BTN_TYPE) != AppConstants::STORIES)
    return "";
  std::string key = pack;
  constexpr std::string_view marker = "$NX";
  // The size test comes first, since a shorter key would make the unsigned subtraction wrap.
  if (key.size() >= marker.size() && key.compare(key.size() - marker.size(), marker.size(), marker) == 0)
    key.resize(key.size() - marker.size());
  return pack + "/OPTION_BG/" + key + "_OPTIONBG";
}

bool PackCheck::isInstalled(const ContentRecord& record) {
  const std::string pack = recordField(record, MainButtons::BTN_DOWN_NAME);
  if (pack.empty()) return true;
  const FileLocation folder = FileLookup::getFileFromString(pack);
  if (!folder.exists()) return false;
  const std::string entry = entryMovie(record);
  // An item with no entry movie, such as one that is not a story, needs only its folder.
  if (entry.empty() || FileLookup::getFileFromString(FileLookup::movieFile(entry)).exists())
    return true;
  // Only a folder found in storage is removed, and the answer is false even if the removal fails.
  if (folder.root == plat::Root::Storage) {
    plat::trace("PackCheck: the pack \"" + pack + "\" holds no \"" + entry +
                "\"; it is removed and can be downloaded again");
    if (!plat::Files::current().remove(plat::Root::Storage, folder.relative))
      plat::trace("PackCheck: the pack folder \"" + folder.relative + "\" could not be removed");
    return false;
  }
  // A shipped folder is found before any download, so fetching the pack would change nothing.
  plat::trace("PackCheck: the shipped pack \"" + pack + "\" holds no \"" + entry + "\"");
  return true;
}

}  // namespace app

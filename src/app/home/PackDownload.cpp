// PackDownload: the download path of a tapped item whose pack is missing (see PackDownload.h).
#include "app/home/PackDownload.h"

#include <string>

#include "app/core/AppEvents.h"
#include "app/core/Screens.h"
#include "app/home/DownloadManager.h"
#include "app/home/PackCheck.h"
#include "platform/display/stage.h"
#include "platform/events/token.h"
#include "platform/util/trace.h"

namespace app {

namespace {

struct Wait {
  ContentRecordPtr record;
  OpenItem open;
  plat::Token unzipped;
  // The screen the tap came from (its id and the category it showed): the item opens on
  // arrival only if that screen is still what the child sees.
  std::string screen;
  std::string category;
};

Wait& wait() {
  static Wait* w = new Wait;  // never destroyed: its token may outlive static teardown order
  return *w;
}

// Screens on top of which nothing may be opened when a pack arrives late.
bool busyScreen() {
  const std::string& s = Global::currentScreen;
  return s == Screens::STORIES || s == Screens::STORY_RHYMES || s == Screens::GAMES ||
         s == Screens::SETTING_PAGE || s == Screens::ACHIEVEMNET_BOARD;
}

void onUnzipped() {
  Wait& w = wait();
  if (!w.record) return;
  if (!PackCheck::isInstalled(*w.record)) return;  // another pack arrived
  auto record = w.record;
  auto open = std::move(w.open);
  const std::string screen = w.screen;
  const std::string category = w.category;
  cancelPackWait();
  if (busyScreen()) {
    plat::trace("PackDownload: \"" + recordField(*record, "downName") + "\" arrived while \"" +
                Global::currentScreen + "\" is on show; not opened");
    return;
  }
  if (Global::currentScreen != screen || Global::CurrentIcon != category) {
    // The child left the screen of the tap (back to the board, another category): the pack
    // stays installed for the next tap, nothing opens over what the child chose instead.
    plat::trace("PackDownload: \"" + recordField(*record, "downName") +
                "\" arrived after its screen was left (now \"" + Global::currentScreen +
                "\"); not opened");
    return;
  }
  plat::trace("PackDownload: \"" + recordField(*record, "downName") + "\" arrived; opening it");
  if (open) open(record);
}

}  // namespace

void downloadMissingPack(const ContentRecordPtr& record, OpenItem open) {
  if (!record) return;
  Wait& w = wait();
  w.record = record;
  w.open = std::move(open);
  w.screen = Global::currentScreen;
  w.category = Global::CurrentIcon;
  w.unzipped.cancel();
  if (Global::_stage)
    w.unzipped = Global::_stage->addEventListener(AppEvents::FILE_UNZIPPED,
                                                  [](plat::Event&) { onUnzipped(); });
  DownloadManager::getInstance().setJobEndListener(
      [](const ContentRecordPtr& ended, DownloadManager::JobEnd how) {
        if (how != DownloadManager::JobEnd::Installed && ended == wait().record) cancelPackWait();
      });
  DownloadManager::getInstance().addToQueue(record);
}

void cancelPackWait() {
  Wait& w = wait();
  w.unzipped.cancel();
  w.record.reset();
  w.open = nullptr;
  w.screen.clear();
  w.category.clear();
}

bool isWaitingForPack() {
  return wait().record != nullptr;
}

}  // namespace app

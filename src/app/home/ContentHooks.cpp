// ContentHooks: the hooks and the built-in thumbnails host (see ContentHooks.h).
#include "app/home/ContentHooks.h"

#include "app/home/ContentManager.h"
#include "app/home/GamesPanel.h"
#include "app/home/SurpriseSection.h"
#include "platform/display/stage.h"
#include "platform/util/trace.h"

namespace app {

namespace {
// Made on first use and returned by reference, so the host functions below all fill, rebuild or
// empty this one slot.
std::shared_ptr<GamesPanel>& panel() {
  static std::shared_ptr<GamesPanel> p;
  return p;
}
}  // namespace

void ContentHooks::callAddThumbNails() {
  if (addThumbNails)
    addThumbNails();
  else
    hostAddThumbNails();
}

// The two thumbnails hooks are tested separately. With only addThumbNails set, this still reaches
// the built-in host, which holds no panel then and does nothing.
void ContentHooks::callKillThumbnails() {
  if (killThumbnails)
    killThumbnails();
  else
    hostKillThumbnails();
}

void ContentHooks::callHandleContent(const ContentRecordPtr& record, plat::Event* tapEvent) {
  if (handleContent)
    handleContent(record, tapEvent);
  else
    ContentManager::getInstance().handleContent(record, nullptr, tapEvent);
}

void ContentHooks::callShowSurprise() {
  if (showSurprise)
    showSurprise();
  else
    SurpriseSection::show();
}

void ContentHooks::callAddBackButton() {
  if (addBackButton)
    addBackButton();
  else
    plat::trace("ContentHooks: no back button is set for the content screen");
}

void ContentHooks::hostAddThumbNails() {
  auto& p = panel();
  if (!p) {
    p = std::make_shared<GamesPanel>();
    if (Global::_stage) Global::_stage->addChild(p);
    // A new panel is left as its constructor made it; the remove-and-add pair below runs only for
    // a panel that already exists.
    return;
  }
  p->removePreviousButtons();
  p->addgameButtons();
}

void ContentHooks::hostKillThumbnails() {
  auto& p = panel();
  if (!p) return;
  p->removePreviousButtons();
  p->removeFromParent();
  p->destroy();
  // p refers to the static slot, so emptying it makes the next hostAddThumbNails build a fresh
  // panel.
  p.reset();
}

const std::shared_ptr<GamesPanel>& ContentHooks::hostedPanel() {
  return panel();
}

void ContentHooks::reset() {
  // Calls the host directly, so the built-in panel goes even while a killThumbnails hook is set.
  hostKillThumbnails();
  addThumbNails = nullptr;
  killThumbnails = nullptr;
  addBackButton = nullptr;
  handleContent = nullptr;
  showSurprise = nullptr;
  showRateBox = nullptr;
  downloadPack = nullptr;
  showRewardAds = nullptr;
}

}  // namespace app

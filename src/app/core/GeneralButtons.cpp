// GeneralButtons: the shared buttons and the dimming cover (see GeneralButtons.h).
#include "app/core/GeneralButtons.h"

#include "app/core/EmbeddedAssets.h"
#include "app/core/Global.h"
#include "app/core/Utilities.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"

namespace app {

namespace {
std::shared_ptr<plat::MovieClip> sized(const EmbeddedSymbol& symbol, double heightFraction) {
  auto clip = symbol.create();
  Utilities::scalingHeight(clip, heightFraction);
  return clip;
}
}  // namespace

std::shared_ptr<plat::Sprite> GeneralButtons::blackScreen() {
  auto cover = std::make_shared<plat::Sprite>();
  auto rect = std::make_shared<plat::Shape>();
  rect->graphics().beginFill(0x000000, 0.8);
  rect->graphics().drawRect(0, 0, Global::_width, Global::_height);
  rect->graphics().endFill();
  cover->addChild(rect);
  return cover;
}

std::shared_ptr<plat::MovieClip> GeneralButtons::backBtn() {
  return sized(EmbeddedAssets::BackButton, 0.12);
}

std::shared_ptr<plat::MovieClip> GeneralButtons::homeBtn() {
  return sized(EmbeddedAssets::HomeButton, 0.11);
}

std::shared_ptr<plat::MovieClip> GeneralButtons::settings_trophy_Btns_yellow() {
  return sized(EmbeddedAssets::Setting_Trophy_panel_yellow, 0.11);
}

std::shared_ptr<plat::MovieClip> GeneralButtons::settings_trophy_Btns_purple() {
  return sized(EmbeddedAssets::Setting_Trophy_panel_purple, 0.27);
}

std::shared_ptr<plat::MovieClip> GeneralButtons::Cross_btn() {
  return sized(EmbeddedAssets::CrossButton, 0.13);
}

}  // namespace app

// GeneralButtons: the shared buttons and the dimming cover (see GeneralButtons.h).
#include "app/core/GeneralButtons.h"

#include "app/core/EmbeddedAssets.h"
#include "app/core/Global.h"
#include "app/core/Language.h"
#include "app/core/LoadFont.h"
#include "app/core/Utilities.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/text_field.h"

namespace app {

namespace {
// Makes the shared buttons along one path: a symbol creates a new clip, which is scaled to a
// fraction of the height, and the home button and the two panels then pass through caption() for
// their text. Captions are written once, when the clip is made, so a later language change does
// not reach clips already handed out. They also need Global::fontLoader to be set beforehand;
// without it the drawing keeps its own text. The dimming cover is drawn in code and uses no
// symbol.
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
  // The size is read when the cover is made, so one that is kept does not follow a later change of
  // the stage size.
  rect->graphics().drawRect(0, 0, Global::_width, Global::_height);
  rect->graphics().endFill();
  cover->addChild(rect);
  return cover;
}

std::shared_ptr<plat::MovieClip> GeneralButtons::backBtn() {
  return sized(EmbeddedAssets::BackButton, 0.12);
}

std::shared_ptr<plat::MovieClip> GeneralButtons::homeBtn() {
  auto clip = sized(EmbeddedAssets::HomeButton, 0.11);
  // A null clip needs no test here, since the cast in caption() turns it into a null container and
  // the call returns.
  caption(clip, Language::GENERAL_BUTTONS, "home");
  return clip;
}

namespace {
std::shared_ptr<plat::MovieClip> captionedPanel(std::shared_ptr<plat::MovieClip> panel) {
  // The panel is dereferenced below, so a symbol that could not be made has to leave here as null.
  if (!panel) return panel;
  // caption() looks only at direct children, so it is given each button inside the panel rather
  // than the panel itself.
  GeneralButtons::caption(panel->getChildByName("settingbutton"), Language::GENERAL_BUTTONS,
                          "settings");
  GeneralButtons::caption(panel->getChildByName("trophyBtn"), Language::GENERAL_BUTTONS,
                          "trophies");
  return panel;
}
}  // namespace

std::shared_ptr<plat::MovieClip> GeneralButtons::settings_trophy_Btns_yellow() {
  return captionedPanel(sized(EmbeddedAssets::Setting_Trophy_panel_yellow, 0.11));
}

std::shared_ptr<plat::MovieClip> GeneralButtons::settings_trophy_Btns_purple() {
  return captionedPanel(sized(EmbeddedAssets::Setting_Trophy_panel_purple, 0.27));
}

std::shared_ptr<plat::MovieClip> GeneralButtons::Cross_btn() {
  return sized(EmbeddedAssets::CrossButton, 0.13);
}

void GeneralButtons::caption(const std::shared_ptr<plat::DisplayObject>& button,
                             std::string_view block, std::string_view key) {
  auto container = std::dynamic_pointer_cast<plat::DisplayObjectContainer>(button);
  // The container is null both for a null button and for an object that cannot hold children.
  if (!container || !Global::fontLoader) return;
  for (const auto& child : container->children()) {
    if (auto field = std::dynamic_pointer_cast<plat::TextField>(child)) {
      // isUpdate: the caption keeps the place the drawing gave it.
      Global::fontLoader->initFont(field, Language::getText(block, key), "", "", "", true);
      // Stops after the first text field: further fields keep their text, and a drawing whose only
      // field sits inside a nested clip gets no caption.
      return;
    }
  }
}

}  // namespace app

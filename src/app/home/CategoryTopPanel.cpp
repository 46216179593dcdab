// CategoryTopPanel: the category strip (see CategoryTopPanel.h).
#include "app/home/CategoryTopPanel.h"


#include "app/core/Constants.h"
#include "app/core/FirebaseHandler.h"
#include "app/core/Global.h"
#include "app/core/Language.h"
#include "app/core/LoadFont.h"
#include "app/core/SoundManager.h"
#include "app/core/Utilities.h"
#include "app/core/scroll/RectangleSprite.h"
#include "app/core/scroll/ScrollController.h"
#include "app/home/ContentHooks.h"
#include "app/home/SelectionHooks.h"
#include "platform/display/movie_clip.h"
#include "platform/display/text_field.h"
#include "platform/util/trace.h"

namespace app {

// Shows a scrolling row of category icons with the current one marked by its second frame. build()
// places an icon for each key found in the movie, listens for its taps and scrolls towards the
// current one. A tap goes to onIconTap(), which moves the mark, records the current and previous
// category in Global and then calls the content hooks. m_icons holds the icons by key and m_taps
// their listeners, so dropping a listener silences an icon without removing it.
CategoryTopPanel::CategoryTopPanel() {
  setName("CategoryTopPanel");
}

CategoryTopPanel::~CategoryTopPanel() {
  destroy();
}

// Near the left end the row stays at 0, in the middle the icon is centred, and near the right end
// the target is fixed. With a 1000 wide stage, 100 wide icons and a 3000 wide row, x = 400 gives
// 0, x = 1500 gives 1050 and x = 2800 gives 2450.
double CategoryTopPanel::startPosition(double x, double w, double rowWidth, double stageWidth) {
  if (x < stageWidth / 2) return 0;
  if (x > rowWidth - stageWidth / 4) return rowWidth - (stageWidth + w) / 2;
  return x - (stageWidth - w) / 2;
}

void CategoryTopPanel::build(const std::shared_ptr<plat::MovieClip>& movie,
                             const std::vector<std::string>& keys) {
  if (!movie || m_destroyed) return;
  // The panel must already be owned by a shared_ptr, so build() cannot be called from the
  // constructor.
  auto self = std::static_pointer_cast<plat::DisplayObjectContainer>(shared_from_this());
  const double w = Global::_width;

  auto panel = Utilities::getDisplayObjectFromSWF(movie, "panel", ICON_HEIGHT, nullptr, self);
  double stripHeight = 0;
  if (panel) {
    Utilities::placing(panel, Global::stageCenterX, 0);
    stripHeight = panel->height();
  }
  // Without panel art this is 0, and the touch area below has no height either.
  Global::iconPanelHeight = stripHeight;

  m_row = std::make_shared<plat::Sprite>();
  m_row->setName("iconRow");
  double runX = 0, runY = 0;
  if (auto first = Utilities::getDisplayObjectFromSWF(movie, "empty1", ICON_HEIGHT, nullptr, m_row)) {
    Utilities::placing(first, first->width(), first->height() / 2);
    runX = first->x();
    runY = first->y();
  }

  // Cleared first, so that a current category missing from the keys leaves it null and takes the
  // trace branch below.
  Global::CurrentIcon_MC.reset();
  for (const auto& key : keys) {
    auto icon = std::dynamic_pointer_cast<plat::MovieClip>(
        Utilities::getDisplayObjectFromSWF(movie, key, ICON_HEIGHT, nullptr, m_row));
    if (!icon) continue;  // traced by the lookup
    icon->gotoAndStop(1);
    // Each icon sits its own width past the one before: from runX = 50, widths of 100 and 120 give
    // 150 and 270. A key without art leaves no gap, as runX does not move.
    Utilities::placing(icon, runX + icon->width(), runY);
    runX = icon->x();
    if (auto txt = std::dynamic_pointer_cast<plat::TextField>(icon->getChildByName("txt"));
        txt && Global::fontLoader)
      Global::fontLoader->initFont(txt, Language::getText(Language::_MAINPANEL, key), "", "", "",
                                   /*isUpdate=*/true);
    m_icons[key] = icon;
    listen(key);
    if (key == Global::CurrentIcon) {
      Global::CurrentIcon_MC = icon;
      icon->gotoAndStop(2);
    }
  }
  if (auto last = Utilities::getDisplayObjectFromSWF(movie, "empty2", ICON_HEIGHT, nullptr, m_row))
    Utilities::placing(last, runX + last->width(), runY);

  auto touch = std::make_shared<RectangleSprite>(0, 0, 0, w, stripHeight, 0);
  touch->setName("stripTouchArea");
  m_scroller = Utilities::addScroll(m_row, self, true, false, ScrollName::MAIN_PANEL_SCROLL, touch,
                                    plat::Rect{0, 0, w, Global::_height});

  double start = 0;
  if (Global::CurrentIcon_MC) {
    // Computed after the closing spacer is in, so the row's width is complete.
    start = startPosition(Global::CurrentIcon_MC->x(), Global::CurrentIcon_MC->width(),
                          m_row->width(), w);
  } else {
    plat::trace("CategoryTopPanel: the category \"" + Global::CurrentIcon +
                "\" is not in the strip; no icon is marked");
  }
  if (m_scroller) m_scroller->scrollTo({start, 0}, false);
}

void CategoryTopPanel::listen(const std::string& key) {
  auto it = m_icons.find(key);
  if (it == m_icons.end()) return;
  // Held weakly: the panel owns the listener, and a strong pointer inside it would keep the panel
  // alive for ever.
  std::weak_ptr<plat::DisplayObject> self = weak_from_this();
  m_taps[key] = it->second->addEventListener(plat::ev::CLICK, [this, self, key](plat::Event&) {
    if (self.expired()) return;
    onIconTap(key);
  });
}

void CategoryTopPanel::onIconTap(const std::string& key) {
  if (m_destroyed) return;
  if (AppConstants::isAnimatedMoreApp(key)) {
    // A promotion icon opens its popup over the strip; the category stays as it is.
    SelectionHooks::call(SelectionHooks::showAnimatedMoreApps, "showAnimatedMoreApps", key);
    return;
  }
  // Rating is an action and not a category, so the mark, the Global state and the analytics event
  // are left out for it.
  if (key != AppConstants::RATING) {
    // Saved before the current icon is overwritten. Going from "Free" to "fables", "Free" returns
    // to frame 1 and is listened to again, while "fables" gets frame 2.
    Global::previousIcon = Global::CurrentIcon;
    Global::previousIcon_MC = Global::CurrentIcon_MC;
    if (auto prev = std::dynamic_pointer_cast<plat::MovieClip>(Global::previousIcon_MC)) {
      prev->gotoAndStop(1);
      // The previous category may have had no icon in this strip.
      if (m_icons.count(Global::previousIcon)) listen(Global::previousIcon);
    }
    auto icon = m_icons[key];
    Global::CurrentIcon_MC = icon;
    Global::CurrentIcon = key;
    icon->gotoAndStop(2);
    m_taps.erase(key);  // the current icon ignores taps until another category is chosen
    plat::AnalyticsParams params{{FirebaseHandler::params.CATEGORY_NAME_SUBSCRIBED, key}};
    FirebaseHandler::fireEvent(FirebaseHandler::events.CATEGORY_OPENED_SUBSCRIBED, params);
  }
  // The hooks run after the Global state has changed, so they see the new category.
  if (key == AppConstants::SURPRISE_SECTION) {
    ContentHooks::callShowSurprise();
  } else if (key == AppConstants::RATING) {
    GeneralSounds::play_Click_Sound();
    if (ContentHooks::showRateBox)
      ContentHooks::showRateBox();
    else
      plat::trace("CategoryTopPanel: no rate box is set");
  } else {
    ContentHooks::callAddThumbNails();
  }
}

void CategoryTopPanel::destroy() {
  if (m_destroyed) return;
  // Set first: later calls to build(), onIconTap() and destroy() return at once, including the one
  // from the destructor.
  m_destroyed = true;
  m_taps.clear();
  Utilities::removeScroll(ScrollName::MAIN_PANEL_SCROLL);
  m_scroller.reset();
  m_icons.clear();
  m_row.reset();
  removeChildren();
}

std::shared_ptr<plat::MovieClip> CategoryTopPanel::icon(const std::string& key) const {
  auto it = m_icons.find(key);
  return it == m_icons.end() ? nullptr : it->second;
}

bool CategoryTopPanel::takesTaps(const std::string& key) const {
  // False both for an unknown key and for an icon whose listener was dropped.
  auto it = m_taps.find(key);
  return it != m_taps.end() && it->second.active();
}

}  // namespace app

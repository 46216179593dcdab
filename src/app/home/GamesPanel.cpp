// GamesPanel: the thumbnails panel (see GamesPanel.h).
#include "app/home/GamesPanel.h"

#include <algorithm>

#include "app/core/AssetLoader.h"
#include "app/core/Constants.h"
#include "app/core/Language.h"
#include "app/core/LoadFont.h"
#include "app/core/RemoteConfigFirebase.h"
#include "app/core/SoundManager.h"
#include "app/core/Utilities.h"
#include "app/core/scroll/RectangleSprite.h"
#include "app/core/scroll/ScrollController.h"
#include "app/home/CategoriesVO.h"
#include "app/home/ContentHooks.h"
#include "app/home/DownloadManager.h"
#include "app/home/Layout.h"
#include "app/home/MainButtons.h"
#include "app/home/PackCheck.h"
#include "app/home/PackDownload.h"
#include "platform/display/movie_clip.h"
#include "platform/display/text_field.h"
#include "platform/util/trace.h"

namespace app {

namespace {

// The loader of the movie whose root is in Global::m_Thumbnails_content: kept after its panel is
// gone so that the borrowed-from content stays loaded, replaced by the next panel's.
std::unique_ptr<AssetLoader>& keptLoader() {
  static std::unique_ptr<AssetLoader> loader;
  return loader;
}

bool packMissing(const ContentRecord& rec) {
  return !PackCheck::isInstalled(rec);
}

// Decides both the tile's frame in addgameButtons() and the advert step in onTileTap(), so the
// look and the behaviour of a tile change together.
bool freeTileLook() {
  return Global::CurrentIcon == AppConstants::FREE_SECTION && Global::isAdsSupported &&
         Global::platform == SupportedPlatforms::ANDROID;
}

void launch(const ContentRecordPtr& record, plat::Event* tapEvent) {
  ContentHooks::callHandleContent(record, tapEvent);
}

}  // namespace

GamesPanel::GamesPanel() {
  setName("GamesPanel");
  m_loader = std::make_unique<AssetLoader>();
  // The callback holds a bare this, so the loader must not outlive the panel while the load is
  // pending; destroy() unloads and drops it.
  m_loader->load(MOVIE, [this](const AssetLoadResult& result) { onLoaded(result.content); });
}

GamesPanel::~GamesPanel() {
  // Harmless after an explicit destroy(), which returns at once the second time.
  destroy();
}

// The fractions go with layOut(): a single row on an iPhone leaves room for larger tiles than the
// grid elsewhere. On a stage 800 high with the strip shown, a tile is 320 high on an iPhone and
// 200 on other devices.
double GamesPanel::tileHeightFraction() {
  bool strip = RemoteConfigFirebase::canShowTopPanel();
  if (Global::isIPhone) return strip ? 0.4 : 0.5;
  return strip ? 0.25 : 0.28;
}

void GamesPanel::resetKeptMovie() {
  keptLoader().reset();
}

// --- Building ---------------------------------------------------------------------------------

void GamesPanel::onLoaded(const std::shared_ptr<plat::MovieClip>& content) {
  // After a failed load m_built stays false, so destroy() has no tiles or scroll to take down.
  if (m_destroyed || !content) return;
  m_movie = content;
  Global::m_Thumbnails_content = content;
  // The move leaves m_loader null, so destroy() no longer unloads this movie. The assignment also
  // lets go of the loader an earlier panel left here.
  keptLoader() = std::move(m_loader);  // the content outlives this panel
  addgameButtons();
}

void GamesPanel::addgameButtons() {
  if (m_destroyed || !m_movie) return;
  stopVoiceOver();
  const std::string category = Global::CurrentIcon;
  if (Global::currentLanguage == SupportedLanguages::ENGLISH) {
    auto vo = CategoriesVO::categories.find(category);
    if (vo != CategoriesVO::categories.end())
      m_voiceId = SoundManager::getInstance().playSound(vo->second);
  }

  const double fraction = tileHeightFraction();
  m_container = std::make_shared<plat::Sprite>();
  m_container->setName("tilesContainer");
  // A rebuild needs removePreviousButtons() first: the lists are only emptied here, so tiles still
  // in the old container would not go back to the movie.
  m_tiles.clear();
  m_tileIndex.clear();
  m_records.clear();
  // Set before the early return below, because that path opens a scroll too and destroy() removes
  // it only for a built panel.
  m_built = true;

  if (m_movie->frameOfLabel(category) == 0) {
    plat::traceMissing("GamesPanel: the thumbnails movie has no frame for the category \"" +
                       category + "\"; no tiles are shown");
    openScroll();
    return;
  }
  m_movie->gotoAndStop(category);
  m_records = MainButtons::getCurrentCategoryGames(category);

  for (const auto& record : m_records) {
    const std::string name = recordField(*record, MainButtons::BTN_NAME);
    int index = -1;
    auto tile = takeTile(name);
    // Read before addChild() moves the tile into the container, after which the movie no longer
    // has it as a child.
    if (tile) index = m_movie->getChildIndex(tile.get());
    if (!tile) {
      plat::traceMissing("GamesPanel: no tile \"" + name + "\" on the frame \"" + category +
                         "\" of the thumbnails movie; the item is left out");
      continue;
    }
    Utilities::scalingHeight(tile, fraction);
    // The handler holds its own reference to the record and only a weak one to the panel, so it
    // neither keeps the panel alive nor uses it once gone.
    std::weak_ptr<plat::DisplayObject> self = weak_from_this();
    m_tileScope += tile->addEventListener(plat::ev::CLICK, [this, self, record](plat::Event& e) {
      if (self.expired()) return;
      onTileTap(record, e);
    });
    m_container->addChild(tile);
    tile->gotoAndStop(freeTileLook() ? 2 : 1);
    setLabel(tile, name);
    setBadges(tile, *record);
    // m_tiles and m_tileIndex grow together and share their indices. m_records can be longer,
    // since a record without a tile stays in it.
    m_tiles.push_back(tile);
    m_tileIndex.push_back(index);
  }
  layOut();
  openScroll();
  // A tap on a tile whose pack is missing shows the download bar: its art is prepared now.
  for (const auto& record : m_records) {
    // One missing pack is enough, as all downloads share one bar.
    if (!packMissing(*record)) continue;
    DownloadManager::getInstance().prepareProgressBar(record);
    break;
  }
}

std::shared_ptr<plat::MovieClip> GamesPanel::takeTile(const std::string& buttonName) {
  // A tile put back on an earlier frame stays in the movie under the same name; the current
  // frame's own tile comes first.
  std::shared_ptr<plat::MovieClip> fallback;
  for (const auto& child : m_movie->children()) {
    if (child->name() != buttonName) continue;
    auto clip = std::dynamic_pointer_cast<plat::MovieClip>(child);
    if (!clip) continue;
    // If "a" was put back from an earlier frame and the current frame has its own "a", the latter
    // is returned even when the old one is met first. The old one serves only when there is no
    // other.
    bool returned = std::find(m_returned.begin(), m_returned.end(), clip.get()) != m_returned.end();
    if (!returned) return clip;
    if (!fallback) fallback = clip;
  }
  return fallback;
}

void GamesPanel::setLabel(const std::shared_ptr<plat::MovieClip>& tile,
                          const std::string& buttonName) {
  auto label = std::dynamic_pointer_cast<plat::MovieClip>(tile->getChildByName("iconTxt"));
  if (!label) return;
  if (Global::currentLanguage == SupportedLanguages::ENGLISH) {
    label->gotoAndStop(1);
    return;
  }
  // The frame changes before the lookup, so that "txt" is searched for among the children of frame
  // 2.
  label->gotoAndStop(2);
  auto txt = std::dynamic_pointer_cast<plat::TextField>(label->getChildByName("txt"));
  if (txt && Global::fontLoader)
    Global::fontLoader->initFont(txt, Language::getText(Global::CurrentIcon, buttonName), "", "",
                                 "", /*isUpdate=*/true);
}

void GamesPanel::setBadges(const std::shared_ptr<plat::MovieClip>& tile, const ContentRecord& rec) {
  if (auto star = tile->getChildByName("starbtn")) star->setVisible(false);
  // Read once, at build time: a pack that arrives later shows at the next build.
  if (auto down = tile->getChildByName("downbtn")) down->setVisible(packMissing(rec));
}

void GamesPanel::layOut() {
  const double h = Global::_height;
  const bool strip = RemoteConfigFirebase::canShowTopPanel();
  const double p = strip ? Global::iconPanelHeight : 0;
  // With h = 800 and a strip of 100 the centre is 700 / 2.5 = 280; without the strip it is 400.
  const double centre = strip ? (h - p) / 2.5 : h / 2;
  if (Global::isIPhone)
    Layout::inSingleRow(m_tiles, std::nullopt, std::nullopt, std::nullopt, std::nullopt, centre);
  else
    Layout::grid2x2(m_tiles, std::nullopt, std::nullopt, std::nullopt, std::nullopt, centre);
}

void GamesPanel::openScroll() {
  const double w = Global::_width, h = Global::_height;
  const bool strip = RemoteConfigFirebase::canShowTopPanel();
  const double p = strip ? Global::iconPanelHeight : 0;
  // The touch area starts below the strip: on a 1000 x 800 stage with a strip of 100 it covers
  // 1000 x 700 from y = 100.
  auto touch = std::make_shared<RectangleSprite>(0, 0, p, w, h - p, 0);
  touch->setName("thumbnailsTouchArea");
  // The position saved by the last tap is used up here. One build returns to it without the
  // slide-in; the next build without a new tap starts at 0.
  std::optional<plat::Point> saved = Global::scrollPointGameSelection;
  Global::scrollPointGameSelection.reset();
  // shared_from_this() needs the panel to be owned by a shared_ptr by the time the tiles are
  // built.
  auto self = std::static_pointer_cast<plat::DisplayObjectContainer>(shared_from_this());
  m_scroller = Utilities::addScroll(
      m_container, self, true, false, ScrollName::GAME_SELECTION_SCROLL, touch,
      plat::Rect{0, 0, w, h}, saved.value_or(plat::Point{0, 0}), SCROLL_EXTENT);
  if (!saved && m_scroller) {
    // The tiles slide in from the right.
    m_scroller->scrollTo({w, 0}, false);
    m_scroller->scrollTo({0, 0}, true);
  }
}

// --- Taking down ------------------------------------------------------------------------------

void GamesPanel::removePreviousButtons() {
  Utilities::removeScroll(ScrollName::GAME_SELECTION_SCROLL);
  m_scroller.reset();
  // The tap handlers go before the tiles do, or a tile back in the movie would still answer taps
  // for this panel.
  m_tileScope.destroy();
  for (std::size_t i = 0; i < m_tiles.size(); ++i) {
    auto& tile = m_tiles[i];
    if (!m_movie) break;
    int index = m_tileIndex[i];
    if (index >= 0 && index <= m_movie->numChildren())
      m_movie->addChildAt(tile, index);
    else
      m_movie->addChild(tile);
    m_returned.push_back(tile.get());
  }
  m_tiles.clear();
  m_tileIndex.clear();
  // Cleaned only after the tiles have moved back, so the cleaning does not reach them.
  if (m_container) Utilities::clean(m_container);
}

void GamesPanel::stopVoiceOver() {
  // Id 0 stands for no voice-over, so a repeated call stops nothing.
  if (m_voiceId != 0) SoundManager::getInstance().stopSound(m_voiceId);
  m_voiceId = 0;
}

void GamesPanel::destroy() {
  if (m_destroyed) return;
  // Set first, so that a late onLoaded(), a rebuild or a tap returns at once from here on.
  m_destroyed = true;
  stopVoiceOver();
  // Must run before m_movie is reset below, because the tiles go back into that movie.
  if (m_built) removePreviousButtons();
  if (m_loader) m_loader->unloadLoader();  // a load still under way is dropped
  m_loader.reset();
  m_container.reset();
  removeChildren();
  m_records.clear();
  m_movie.reset();
}

// --- Taps -------------------------------------------------------------------------------------

void GamesPanel::onTileTap(const ContentRecordPtr& record, plat::Event& e) {
  if (m_destroyed) return;
  // Saved before the tap can lead anywhere, while the scroll can still be looked up by name; the
  // next openScroll() reads it.
  Global::scrollPointGameSelection =
      Utilities::getScrollPosition(ScrollName::GAME_SELECTION_SCROLL);
  GeneralSounds::play_Click_Sound();
  m_lastRecord = record;
  if (freeTileLook()) {
    std::weak_ptr<plat::DisplayObject> self = weak_from_this();
    // The advert may end after this tap's event, or the panel itself, is gone. So the continuation
    // locks a weak reference and makes an event of its own. It is passed for both outcomes, and
    // the item is handled the same way whichever one is called.
    auto go = [self, record] {
      auto alive = std::static_pointer_cast<GamesPanel>(self.lock());
      plat::Event fresh(plat::ev::CLICK);
      if (alive) alive->onThumbnailClick(record, &fresh);
    };
    if (ContentHooks::showRewardAds)
      ContentHooks::showRewardAds(go, go);
    else
      go();
    return;
  }
  onThumbnailClick(record, &e);
}

void GamesPanel::onThumbnailClick(const ContentRecordPtr& record, plat::Event* tapEvent) {
  if (!record) return;
  // Checked before the pack, so the rating tile never queues a download.
  if (recordField(*record, MainButtons::BTN_NAME) == MainButtons::RATE_US) {
    if (ContentHooks::showRateBox)
      ContentHooks::showRateBox();
    else
      plat::trace("GamesPanel: no rate box is set");
    return;
  }
  if (!packMissing(*record)) {
    cancelPackWait();  // a direct launch ends any wait for an earlier tap's pack
    launch(record, tapEvent);
    return;
  }
  // The item opens once its own pack has been unpacked, also after this panel is gone; the
  // wait ends without opening when that job fails or is cancelled, when a tile launches
  // directly, or when a player, the settings or the trophy board is on show by then.
  auto open = [](const ContentRecordPtr& ready) {
    plat::Event fresh(plat::ev::CLICK);
    launch(ready, &fresh);
  };
  if (ContentHooks::downloadPack)
    ContentHooks::downloadPack(record, open);
  else
    downloadMissingPack(record, open);
}

}  // namespace app

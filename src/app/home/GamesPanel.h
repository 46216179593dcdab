// GamesPanel: the thumbnails panel of the content screen. The tiles of the current category
// (Global::CurrentIcon), borrowed from the thumbnails movie "AppSWFs/GameButtons", in a
// horizontally scrolling strip; a tap launches the item, or queues its missing pack and opens
// the item once the pack has been unpacked.
//
// Tiles move out of the movie into the panel and back (never copied), so a tile is in one place
// at a time; the movie's root stays in Global::m_Thumbnails_content after the panel is gone
// (the after-story popups borrow from it) until the next panel loads its own. A tap on an item
// whose pack is missing goes to the pack download path (PackDownload.h), which opens the item
// once its own pack has arrived.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/core/Global.h"
#include "platform/display/container.h"
#include "platform/events/token.h"

namespace plat {
class Event;
class MovieClip;
}  // namespace plat

namespace app {

class AssetLoader;
class ScrollController;

class GamesPanel : public plat::Sprite {
 public:
  static constexpr const char* MOVIE = "AppSWFs/GameButtons";
  static constexpr double SCROLL_EXTENT = 1.1;

  // Starts loading the thumbnails movie; the tiles are built when it arrives. A failed load
  // leaves the panel empty.
  GamesPanel();
  ~GamesPanel() override;

  // Builds tiles, layout and scroll for Global::CurrentIcon. A category without a frame in the
  // movie shows no tiles; a record without a tile on its frame is skipped (both traced).
  void addgameButtons();
  // Takes the tiles back into the movie and removes the scroll.
  void removePreviousButtons();
  // Stops the voice-over, removes the scroll and lets go of everything. A pack download
  // started from this panel goes on and still opens its item.
  void destroy();

  // The tile tap after the advert step: the rate box, a launch, or a pack download and wait.
  void onThumbnailClick(const ContentRecordPtr& record, plat::Event* tapEvent);

  // Tile height as a fraction of the stage height for the current shape and strip switch.
  static double tileHeightFraction();

  // Inspection.
  bool built() const { return m_built; }
  const std::vector<plat::DisplayObjectPtr>& tiles() const { return m_tiles; }
  const std::shared_ptr<plat::Sprite>& tilesContainer() const { return m_container; }
  int voiceOverId() const { return m_voiceId; }
  const ContentRecordPtr& lastRecord() const { return m_lastRecord; }

  // Lets go of the thumbnails movie kept after the last panel (tests, a second start in one
  // process).
  static void resetKeptMovie();

 private:
  void onLoaded(const std::shared_ptr<plat::MovieClip>& content);
  void onTileTap(const ContentRecordPtr& record, plat::Event& e);
  void setLabel(const std::shared_ptr<plat::MovieClip>& tile, const std::string& buttonName);
  static void setBadges(const std::shared_ptr<plat::MovieClip>& tile, const ContentRecord& rec);
  std::shared_ptr<plat::MovieClip> takeTile(const std::string& buttonName);
  void layOut();
  void openScroll();
  void stopVoiceOver();

  std::unique_ptr<AssetLoader> m_loader;
  std::shared_ptr<plat::MovieClip> m_movie;  // the movie's root, also in m_Thumbnails_content
  std::shared_ptr<plat::Sprite> m_container;
  std::vector<plat::DisplayObjectPtr> m_tiles;
  std::vector<int> m_tileIndex;  // index each tile had in the movie, to put it back there
  std::vector<plat::DisplayObject*> m_returned;  // tiles this panel has put back
  std::vector<ContentRecordPtr> m_records;
  std::shared_ptr<ScrollController> m_scroller;
  plat::Scope m_tileScope;  // the tiles' tap handlers
  ContentRecordPtr m_lastRecord;
  int m_voiceId = 0;
  bool m_built = false;
  bool m_destroyed = false;
};

}  // namespace app

// SelectionScene: the category selection board behind the home screen: a horizontally scrolling
// movie of big category buttons with count tags, the surprise button, an optional rating button
// and (in English) promotion buttons with shuffled labels. A tap on a category opens its content
// screen; the surprise button starts a random item.
//
// Movie: by the remote layout (RemoteConfigFirebase::selectionType) and the UI language,
// "AppSWFs/SelectionScreens/SelectionScreen_<BigButtons|BigSmall>_<english|Spanish|French|
// Chinese>". Parts: root frame "unlocked", root "bg" and "content"; every clip child of
// "content" is a button named by what it is (a category key, "surprise", "rating", or a name
// containing "MoreAppBtn"); optional tag fields "adDisplay", "surpriseDisplay",
// "activityCountDisplay", "storyCountDisplay" in a button, and "txt" in a promotion button.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/container.h"
#include "platform/events/token.h"

namespace plat {
class MovieClip;
}

namespace app {

class AssetLoader;
class ScrollController;

class SelectionScene : public plat::Sprite {
 public:
  // The movie of a layout value and a language code; "" for a layout value that names none.
  // An unknown language code reads as English.
  static std::string moviePath(const std::string& layout, const std::string& language);

  // Puts the loading overlay up and starts loading the board's movie; returns at once. Build it
  // with std::make_shared (the tap handlers keep the screen alive while they run).
  SelectionScene();
  ~SelectionScene() override;

  // Detaches the tap handlers, removes the scroll area "scroll10", empties the screen and
  // unloads the movie. The screen is spent afterwards; a second call does nothing.
  void destroy();

  // The board's buttons in child order (empty until the movie has arrived).
  const std::vector<std::shared_ptr<plat::MovieClip>>& buttons() const { return m_buttons; }
  // The promotion labels in the order they were handed out on this visit (English only).
  const std::vector<std::string>& promoLabels() const { return m_promoLabels; }
  bool ready() const { return m_ready; }
  const std::shared_ptr<ScrollController>& scroller() const { return m_scroller; }

 private:
  void onLoaded(const std::shared_ptr<plat::MovieClip>& root);
  void onLoadFailed(const std::string& why);
  void fillTags(const std::shared_ptr<plat::MovieClip>& button);
  void labelPromotions(const std::shared_ptr<plat::MovieClip>& content);
  void onTap(std::size_t index);
  void takeOverlayDown();

  std::unique_ptr<AssetLoader> m_loader;
  std::vector<std::shared_ptr<plat::MovieClip>> m_buttons;
  std::vector<plat::Token> m_taps;  // one per button, same order
  std::vector<std::string> m_promoLabels;
  std::shared_ptr<ScrollController> m_scroller;
  bool m_overlayUp = false;
  bool m_ready = false;
  bool m_destroyed = false;
};

}  // namespace app

// PreHomeScreen: the pre-home promotion grid: the icons of the pre-home feed three to a row
// (scrolling when the grid is tall) beside a play area that leads to the home screen.
//
// Shown at most once per run, by the start flow, when the pre-home feed and all its icons have
// loaded (PreHomeScreen_MoreApps::isLoadingDone). It sets no screen id: "APP_LOGO" stays, so
// the device back key leaves the app while the grid is up.
//
// Every link that leaves the app (an app's store page or its link) opens only after the
// parental gate has been passed on this screen, on every platform setting; once passed, later
// icon taps on the same screen go straight on.
//
// Movie: "AppSWFs/PreHomeScreen" with "bg" > "playClickableArea", "BabyMoreApp" > "temp1" (the
// grid's holder) and "blankMclip" (the spacer below the last row).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/events/token.h"

namespace plat {
class DisplayObjectContainer;
class MovieClip;
class Sprite;
class WebView;
}  // namespace plat

namespace app {

class AssetLoader;

class PreHomeScreen {
 public:
  static PreHomeScreen& GetInstance();
  // Tears down a grid that is up and forgets the instance (tests, a second start in one process).
  static void resetInstance();

  PreHomeScreen(const PreHomeScreen&) = delete;
  PreHomeScreen& operator=(const PreHomeScreen&) = delete;
  ~PreHomeScreen();

  // Clears the gate-passed flag and starts loading the movie; the grid shows when it arrives.
  // A failed load traces "Failed Loading Moreapps" and shows nothing.
  void show();
  // Disposes of the hidden web view, removes the scroll area "scroll6", takes the container off
  // the stage and empties it, lets the feed drop its loaders, detaches the taps and unloads the
  // movie. Safe to call twice.
  void destroy();
  // Opens a link outside the app (the system's browser or store app) through the link opener,
  // which refuses anything but https and mailto addresses.
  static void openApp(const std::string& link);

  // The screen's container (null before the movie has arrived and after destroy).
  const std::shared_ptr<plat::Sprite>& container() const { return m_container; }
  // The grid of icons (in "temp1", or in the scroll area when it scrolls).
  const std::shared_ptr<plat::Sprite>& grid() const { return m_grid; }
  bool scrolls() const { return m_scrolls; }

 private:
  PreHomeScreen();

  struct Entry;  // one feed entry: its record, the clip holding its icon, its tap

  void onLoaded(const std::shared_ptr<plat::MovieClip>& content);
  void layoutGrid();
  void addScrollArea();
  void onIconTap(std::size_t index);
  void openEntry(std::size_t index);
  void onPlayTap();

  bool m_isIPhone = false;  // taken once, when the instance is made
  double m_gap = 0;         // 0.05 of the stage height
  std::unique_ptr<AssetLoader> m_loader;
  std::shared_ptr<plat::MovieClip> m_movie;
  std::shared_ptr<plat::Sprite> m_container;
  std::shared_ptr<plat::MovieClip> m_bg;
  std::shared_ptr<plat::MovieClip> m_babyMoreApp;
  std::shared_ptr<plat::Sprite> m_grid;
  double m_gridWidth = 0;
  bool m_scrolls = false;
  std::vector<Entry> m_entries;
  std::shared_ptr<plat::WebView> m_webView;
  plat::Token m_playTap;
  plat::Scope m_scope;  // the gate's and the loader's callbacks
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace app

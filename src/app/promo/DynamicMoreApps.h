// DynamicMoreApps: the home screen's side panel of the maker's other apps: a full-height strip at
// the right edge with a heading and a scrolling column of app icons (the home list, or the
// bundle list on IOS).
//
// [x] background "MoreAppsPanelBG" at the full stage height against the right edge (its width
//     goes to Global::moreAppsBgWidth), heading "Ads" with "newApps" ("New Apps", on IOS
//     "TrundliaPlus App"), icons placed by the column rule (n > 5: nearer the top), the column
//     then moved down when that rule puts its first icon above the scroll window's top (it
//     would stay cut), "scroll1" vertical only, jumping to its end and scrolling back in 1,000 ms
// [x] "appstore" taps: ANDROID and AMAZON open the click link at once; IOS without an id asks the
//     gate at every tap; IOS with an id asks the gate once per panel (Global::isParentalGateisShown),
//     then launches an installed app or shows its store page (the click link when it cannot)
// [x] IOS: a tick on every installed app's icon
// [x] "html" entries: their page loads in the panel's web view (hidden); a tap shows it over the
//     stage; each navigation of the page is cancelled and hides it; a store link (the prefix
//     "https://" + the promotion server's first host label + ".") opens "https://" + the rest
//     (on AMAZON the app store page of the ASIN after "asin="), behind the gate on IOS, then the
//     page shows again; any other navigation ("back") only hides it
// [x] destroy: children, scroll area, icons and their handlers; the panel is built anew from the
//     same icon containers on the next visit
#pragma once

#include <memory>
#include <vector>

#include "app/promo/PromoAppRecord.h"
#include "platform/display/movie_clip.h"
#include "platform/events/token.h"

namespace plat {
class WebView;
}

namespace app {

class DynamicMoreApps : public plat::MovieClip {
 public:
  // Builds the panel; null (and Global::moreAppsBgWidth unchanged) when the list holds no icon.
  static std::shared_ptr<DynamicMoreApps> create();
  DynamicMoreApps();
  ~DynamicMoreApps() override;
  void destroy();

  const std::vector<PromoIcon>& icons() const { return m_list; }

 private:
  bool build();
  void onAppStoreTap(const PromoAppRecord& record);
  void showWebView();
  void hideWebView();
  void onNavigation(const std::string& url);

  std::shared_ptr<plat::DisplayObject> m_bg;
  std::shared_ptr<plat::DisplayObjectContainer> m_heading;
  std::shared_ptr<plat::Sprite> m_column;
  std::vector<PromoIcon> m_list;
  std::shared_ptr<plat::WebView> m_webView;
  plat::Token m_navigation;
  std::shared_ptr<plat::DisplayObject> m_tick;
  std::string m_installedKey;
  plat::Scope m_scope;
  bool m_destroyed = false;
};

}  // namespace app

// AppSingletons: the one owner of the app's long-lived singletons. One table (AppSingletons.cpp)
// lists every singleton once, in the order the app makes them; start-up makes the ones that are
// made eagerly in that order, and teardown puts every one back to before start-up in the
// reverse order, so what a singleton uses is still there while it tears down.
//
// Who calls what: startApp (StoryAppEntry.cpp) calls createAll before Main::init; resetApp
// calls destroyAll. A new singleton gets one row in the table, where its creation order says
// it belongs; nothing else resets singletons.
#pragma once

#include <string_view>
#include <vector>

namespace app {

struct SingletonEntry {
  std::string_view name;
  void (*create)();   // makes it at start-up; null for one made on first use
  void (*destroy)();  // cancels its listeners, timers and screens and forgets its state; safe
                      // when it was never made, and twice
};

class AppSingletons {
 public:
  // The table, in creation order.
  static const std::vector<SingletonEntry>& entries();
  static void createAll();
  // Runs every destroy, last made first. Safe to call twice.
  static void destroyAll();
};

}  // namespace app

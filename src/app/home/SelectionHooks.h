// SelectionHooks: the operations the selection board, the launcher and the staged players need
// of the screen switcher and of screens built elsewhere (Main's screen operations and back
// action, the promotion popup, the rate box), as hooks their owners set at start-up.
#pragma once

#include <functional>
#include <string>

namespace app {

// Static only. Every hook may be left unset: the call is then traced and nothing else happens.
// Main::init sets its own (the screen operations and onBack) and showRateBox; showAnimatedMoreApps
// stays unset until the promotion popup is built (FIXME promo-popup).
struct SelectionHooks {
  SelectionHooks() = delete;

  // Main's killSelectionScreen: removes the selection screen, destroys it and forgets it.
  static inline std::function<void()> killSelectionScreen;
  // Main's addcontentScreen: opens the content screen of Global::CurrentIcon.
  static inline std::function<void()> addcontentScreen;
  // Main's destroy_Whole_SelectionScreen: content screen, thumbnails and shared back button.
  static inline std::function<void()> destroyWholeSelectionScreen;
  // Main's addBackButton / killBackButton: the shared back button.
  static inline std::function<void()> addBackButton;
  static inline std::function<void()> killBackButton;
  // Main's onBack: the one back action.
  static inline std::function<void()> onBack;
  // AnimatedMoreApps::show with a promotion label.
  static inline std::function<void(const std::string&)> showAnimatedMoreApps;
  // CustomRateBox::show.
  static inline std::function<void()> showRateBox;

  // Run the hook, or trace its name when it is unset.
  static void call(const std::function<void()>& hook, const char* name);
  static void call(const std::function<void(const std::string&)>& hook, const char* name,
                   const std::string& arg);

  static void reset();
};

}  // namespace app

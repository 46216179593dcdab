// Utilities: the small static helpers every screen uses: placing and scaling by fractions of
// the stage, taking named parts out of loaded movies, emptying containers, the file lookup and
// presence test (FileLookup), the app-music switch, the ad-supported-mode decision, random
// helpers, the address-shape test, and the rule for optional callback data (DataCallback).
//
// Sizes are fractions of the stage: W = Global::_width, H = Global::_height.
// The named scroll registry lives in ScrollRegistry (the scroller's module); Utilities forwards
// addScroll, removeScroll and getScrollPosition to it.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/FileLookup.h"
#include "app/core/ScrollRegistry.h"
#include "platform/display/display_object.h"
#include "platform/events/token.h"

namespace plat {
class DisplayObjectContainer;
class Event;
}  // namespace plat

namespace app {

// Optional data handed to a callback: set unless it is empty, null, false, zero (of any number
// type) or an empty text.
bool isCallbackDataSet(const std::any& data);

// A callback that takes an optional data argument as its last one. Built from a function
// without the data argument or from one with it (const std::any&). It is called with the data
// only when the data is set; a function that takes data but is called without gets an empty
// std::any; a function without the data argument never sees it.
template <class... Args>
class DataCallback {
 public:
  DataCallback() = default;
  DataCallback(std::nullptr_t) {}
  template <class F>
  requires std::is_invocable_v<F&, Args..., const std::any&> DataCallback(F f)
      : withData_(std::move(f)) {}
  template <class F>
  requires(std::is_invocable_v<F&, Args...> && !std::is_invocable_v<F&, Args..., const std::any&>)
      DataCallback(F f)
      : plain_(std::move(f)) {}

  explicit operator bool() const { return plain_ || withData_; }

  void operator()(Args... args, const std::any& data) const {
    if (withData_) {
      static const std::any none;
      withData_(args..., isCallbackDataSet(data) ? data : none);
    } else if (plain_) {
      plain_(args...);
    }
  }

 private:
  std::function<void(Args...)> plain_;
  std::function<void(Args..., const std::any&)> withData_;
};

class Utilities {
 public:
  Utilities() = delete;

  // --- Layout ------------------------------------------------------------------------------
  // Position in the parent's coordinates. Null objects are ignored (here and below).
  static void placing(const plat::DisplayObjectPtr& pClip, double pX, double pY);
  // Height = percent x H; the width follows so that the current width-to-height ratio stays.
  static void scalingHeight(const plat::DisplayObjectPtr& clip, double percent);
  // Width = percent x W; the height follows so that the current height-to-width ratio stays.
  static void scalingwidth(const plat::DisplayObjectPtr& clip, double percent);

  // The child of `movie` with that instance name (null with a missing-part trace when there is
  // none). When scaleFactor is set (not zero, not NaN) it is scaled with scalingHeight; when
  // listenerFunction is given it runs for each tap (click) on the child; when container is
  // given the child moves into it, on top. The tap listener lives as long as the child, unless
  // `scope` is given: then its token goes there and the owner's scope.destroy() ends it (pass a
  // scope whenever the listener reaches into an object that may die before the child).
  static plat::DisplayObjectPtr getDisplayObjectFromSWF(
      const std::shared_ptr<plat::DisplayObjectContainer>& movie, std::string_view name,
      std::optional<double> scaleFactor = std::nullopt,
      std::function<void(plat::Event&)> listenerFunction = nullptr,
      const std::shared_ptr<plat::DisplayObjectContainer>& container = nullptr,
      plat::Scope* scope = nullptr);

  // Removes every child of the container, always the first one, until none is left.
  static void clean(const std::shared_ptr<plat::DisplayObjectContainer>& container);

  // --- Named scroll areas (ScrollRegistry) ---------------------------------------------------
  static std::shared_ptr<ScrollController> addScroll(
      plat::DisplayObjectPtr content,
      const std::shared_ptr<plat::DisplayObjectContainer>& container, bool isHorizontal,
      bool isVertical, const std::string& scrollName,
      std::shared_ptr<plat::DisplayObjectContainer> scroll = nullptr,
      std::optional<plat::Rect> viewPort = std::nullopt,
      std::optional<plat::Point> scrollPoint = std::nullopt, double scrollUpto = 1) {
    return ScrollRegistry::addScroll(std::move(content), container, isHorizontal, isVertical,
                                     scrollName, std::move(scroll), viewPort, scrollPoint,
                                     scrollUpto);
  }
  static void removeScroll(const std::string& scrollName) {
    ScrollRegistry::removeScroll(scrollName);
  }
  static plat::Point getScrollPosition(const std::string& scrollName) {
    return ScrollRegistry::getScrollPosition(scrollName);
  }

  // --- Files -------------------------------------------------------------------------------
  static FileLocation getFileFromString(std::string_view location) {
    return FileLookup::getFileFromString(location);
  }
  static bool checkFileInDevice(std::string_view zipName) {
    return FileLookup::checkFileInDevice(zipName);
  }

  // --- Connectivity and legal links (ConnectivityProbe, LegalLinks) -------------------------
  // Probes that the device is online and reports through the callbacks; returns at once.
  static void checkInternetConnection(DataCallback<> successFn = {},
                                      std::function<void()> failureFn = {},
                                      std::any callbackData = {});
  // Open the maker's terms or privacy page behind the parental gate; the event is ignored.
  static void showTermsConditions(const plat::Event* event = nullptr);
  static void showPrivacyPolicy(const plat::Event* event = nullptr);

  // --- Sound and modes ---------------------------------------------------------------------
  // The user's music setting on: the background track "AppSounds/AppBG.mp3"; off: stopBG.
  static void playAppBgMusic();
  // Ad-supported mode by platform setting: IOS and AMAZON never; ANDROID when the remote ads
  // switch is on.
  static void checkAdsSupport();

  // --- Small helpers -----------------------------------------------------------------------
  // Does nothing; for places that need a listener or failure callback.
  static void nullFunction(const plat::Event* = nullptr) {}
  // floor(r x (maxNum - minNum + 1)) + minNum, r uniform in [0, 1) from the runtime's random
  // source: a whole number between whole bounds, both included.
  static double randomRange(double minNum, double maxNum);
  // A new list with the elements of `input` in random order (a uniform permutation); `input`
  // is left as it is.
  template <class T>
  static std::vector<T> ShuffleArray(const std::vector<T>& input) {
    std::vector<T> out = input;
    for (std::size_t i = out.size(); i > 1; --i) {
      auto j = static_cast<std::size_t>(randomIndex(static_cast<int>(i)));
      std::swap(out[i - 1], out[j]);
    }
    return out;
  }
  // True when the text, without surrounding blanks, is an address: one or more of letters,
  // digits, ".", "_", "-", then "@", then one or more of letters, digits, ".", "-", then ".",
  // then two to four letters. Letters of either case.
  static bool isValidEmail(std::string_view email);

 private:
  static int randomIndex(int n);  // uniform in [0, n)
};

}  // namespace app

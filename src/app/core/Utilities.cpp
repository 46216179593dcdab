// Utilities: layout, movie-part, cleaning, music, ads-mode and small helpers.
#include "app/core/Utilities.h"

#include <cmath>
#include <cstdint>

#include "app/core/ConnectivityProbe.h"
#include "app/core/Constants.h"
#include "app/core/Global.h"
#include "app/core/RemoteConfigFirebase.h"
#include "app/core/SoundManager.h"
#include "platform/display/container.h"
#include "platform/events/event.h"
#include "platform/loop/runtime.h"
#include "platform/util/trace.h"

namespace app {

// Sizes and places display objects against the stage size held in Global, wires taps on movie
// parts, switches music and ad mode from shared settings, and checks address text.
// getDisplayObjectFromSWF relies on scalingHeight, so a part gets its size before its listener and
// its new parent. The random helpers draw from the current runtime and fall back to fixed results
// when there is none. Connectivity and legal pages are handed straight to their own modules.
// isCallbackDataSet serves DataCallback: it compares the exact type held in the std::any, since
// any_cast does not convert between types.
bool isCallbackDataSet(const std::any& data) {
  if (!data.has_value()) return false;
  const auto& t = data.type();
  if (t == typeid(std::nullptr_t)) return false;
  if (t == typeid(bool)) return std::any_cast<bool>(data);
  if (t == typeid(int)) return std::any_cast<int>(data) != 0;
  if (t == typeid(unsigned)) return std::any_cast<unsigned>(data) != 0;
  if (t == typeid(long)) return std::any_cast<long>(data) != 0;
  if (t == typeid(long long)) return std::any_cast<long long>(data) != 0;
  if (t == typeid(unsigned long)) return std::any_cast<unsigned long>(data) != 0;
  if (t == typeid(unsigned long long)) return std::any_cast<unsigned long long>(data) != 0;
  if (t == typeid(float)) return std::any_cast<float>(data) != 0;
  if (t == typeid(double)) {
    double d = std::any_cast<double>(data);
    // NaN compares unequal to 0, so it needs its own test to count as unset.
    return d != 0 && !std::isnan(d);
  }
  if (t == typeid(std::string)) return !std::any_cast<const std::string&>(data).empty();
  if (t == typeid(const char*)) {
    const char* s = std::any_cast<const char*>(data);
    return s && *s;
  }
  if (t == typeid(std::string_view)) return !std::any_cast<std::string_view>(data).empty();
  // An object of some other type, such as a struct, counts as set by its presence alone.
  return true;
}

void Utilities::placing(const plat::DisplayObjectPtr& pClip, double pX, double pY) {
  if (!pClip) return;
  pClip->setX(pX);
  pClip->setY(pY);
}

void Utilities::scalingHeight(const plat::DisplayObjectPtr& clip, double percent) {
  if (!clip) return;
  // Both sizes are read before either setter runs, because the ratio must come from the untouched
  // clip. A 200 x 100 clip with percent 0.5 on a stage 800 high has ratio 2 and becomes 800 x 400.
  double w = clip->width(), h = clip->height();
  if (h <= 0) return;  // nothing drawn: no size to keep proportions of
  double ratio = w / h;
  clip->setHeight(percent * Global::_height);
  // Reads the height back instead of reusing the computed value, so the width follows what the
  // clip actually reports.
  clip->setWidth(clip->height() * ratio);
}

void Utilities::scalingwidth(const plat::DisplayObjectPtr& clip, double percent) {
  if (!clip) return;
  double w = clip->width(), h = clip->height();
  // The width is the divisor here, so a clip without any is left as it is.
  if (w <= 0) return;
  double ratio = h / w;
  clip->setWidth(percent * Global::_width);
  clip->setHeight(clip->width() * ratio);
}

plat::DisplayObjectPtr Utilities::getDisplayObjectFromSWF(
    const std::shared_ptr<plat::DisplayObjectContainer>& movie, std::string_view name,
    std::optional<double> scaleFactor, std::function<void(plat::Event&)> listenerFunction,
    const std::shared_ptr<plat::DisplayObjectContainer>& container, plat::Scope* scope) {
  if (!movie) {
    plat::traceMissing("Utilities: no movie to take \"" + std::string(name) + "\" from");
    return nullptr;
  }
  plat::DisplayObjectPtr child = movie->getChildByName(name);
  if (!child) {
    plat::traceMissing("Utilities: the movie has no part \"" + std::string(name) + "\"");
    return nullptr;
  }
  if (scaleFactor && *scaleFactor != 0 && !std::isnan(*scaleFactor))
    scalingHeight(child, *scaleFactor);
  if (listenerFunction) {
    // The token must end up either in the caller's scope or detached; the scope takes ownership,
    // so this function keeps no hold on the listener.
    plat::Token token = child->addEventListener(plat::ev::CLICK, std::move(listenerFunction));
    if (scope)
      scope->add(std::move(token));
    else
      token.detach();  // lives with the child
  }
  if (container) container->addChild(child);
  return child;
}

void Utilities::clean(const std::shared_ptr<plat::DisplayObjectContainer>& container) {
  if (!container) return;
  while (container->numChildren() > 0) container->removeChildAt(0);
}

void Utilities::playAppBgMusic() {
  // playBG stops a current track first, so calling this while the music already plays sends it
  // back to its beginning.
  if (Global::shouldPlayBG)
    SoundManager::getInstance().playBG(SoundManager::APP_BG_MUSIC);
  else
    SoundManager::getInstance().stopBG();
}

void Utilities::checkAdsSupport() {
  // The answer is stored, not looked up on each use: a later change of the remote switch shows in
  // isAdsSupported only after another call.
  if (Global::platform == SupportedPlatforms::ANDROID)
    Global::isAdsSupported = RemoteConfigFirebase::canShowAds();
  else
    Global::isAdsSupported = false;
}

double Utilities::randomRange(double minNum, double maxNum) {
  double r = plat::Runtime::exists() ? plat::Runtime::current().random().next() : 0.0;
  // The + 1 makes maxNum reachable: for 1 to 6, r = 0.5 gives floor(3.0) + 1 = 4. Without a
  // runtime r is 0 and the result is minNum.
  return std::floor(r * (maxNum - minNum + 1)) + minNum;
}

int Utilities::randomIndex(int n) {
  if (n <= 1) return 0;
  // With a constant 0 ShuffleArray still returns a permutation, but always the same one: {a, b, c}
  // becomes {b, c, a}.
  if (!plat::Runtime::exists()) return 0;
  return plat::Runtime::current().random().nextInt(0, n);
}

bool Utilities::isValidEmail(std::string_view email) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!email.empty() && blank(email.front())) email.remove_prefix(1);
  while (!email.empty() && blank(email.back())) email.remove_suffix(1);
  // Plain ASCII ranges keep the test independent of the locale; accented letters are refused.
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  auto at = email.find('@');
  // This finds the first '@'. A second one lands in the domain, where neither character check
  // below accepts it.
  if (at == std::string_view::npos || at == 0) return false;
  for (char c : email.substr(0, at))
    if (!(letter(c) || digit(c) || c == '.' || c == '_' || c == '-')) return false;
  std::string_view domain = email.substr(at + 1);
  // The domain part is "one or more of letters, digits, '.', '-'", then "." and a 2-4 letter
  // ending; the greedy first part backtracks to the last dot that leaves a valid ending.
  auto dot = domain.rfind('.');
  // The ending holds letters only, so the last dot is the one possible split: "b.co.uk" gives head
  // "b.co" and tail "uk". A dot at position 0 would leave the head empty.
  if (dot == std::string_view::npos || dot == 0) return false;
  std::string_view head = domain.substr(0, dot), tail = domain.substr(dot + 1);
  if (tail.size() < 2 || tail.size() > 4) return false;
  for (char c : tail)
    if (!letter(c)) return false;
  for (char c : head)
    if (!(letter(c) || digit(c) || c == '.' || c == '-')) return false;
  return true;
}

void Utilities::checkInternetConnection(DataCallback<> successFn, std::function<void()> failureFn,
                                        std::any callbackData) {
  // Nothing is kept here, so whatever the callbacks capture must still be alive when the probe
  // reports.
  ConnectivityProbe::checkInternetConnection(std::move(successFn), std::move(failureFn),
                                             std::move(callbackData));
}

void Utilities::showTermsConditions(const plat::Event* event) {
  LegalLinks::showTermsConditions(event);
}

void Utilities::showPrivacyPolicy(const plat::Event* event) {
  LegalLinks::showPrivacyPolicy(event);
}

}  // namespace app

// ParentalLock: the birth-year gate in front of everything meant for parents (settings, rating,
// store pages, links out of the app). A modal panel on a dimming cover asks for a four-digit
// year on a digit pad and lets the user through only when the age it gives lies in the adult
// range [gate.minAge, gate.maxAge) of the settings.
//
// Opened only through Main::showParentalLock, which puts it on top of the stage; closed by
// Main::killParentalLock, which calls destroy(). The requester continues in the success
// callback; the gate never passes on anything but a right answer.
//
// Life cycle: loading (cover only) -> entering (tween in, no input) -> waiting for digits ->
// failing (red digits and shake, no input) -> waiting again, or passing (tick and tween out, no
// input) -> closed. The gate movie failing to load, or lacking its panel, closes the gate
// (closure callback, then killParentalLock): the cover never stays up without a way out.
//
// Main thread only. Every timed step (tweens, the tick, the movie's arrival) belongs to the
// gate and ends with destroy(), so nothing runs into a gate that has gone.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/core/Utilities.h"
#include "platform/display/container.h"
#include "platform/events/token.h"

namespace plat {
class MovieClip;
class TextField;
}  // namespace plat

namespace app {

class AssetLoader;
struct AssetLoadResult;

class ParentalLock : public plat::Sprite {
 public:
  static constexpr const char* GATE_MOVIE = "AppSWFs/ParentalGate";
  static constexpr const char* GATE_SYMBOL = "parentalLock";
  static constexpr const char* VOICE_PROMPT_FOLDER = "AppSounds/ParentalGate/";
  static constexpr const char* KEY_SOUND = "AppSounds/ButtonSound.mp3";
  static constexpr const char* SUCCESS_SOUND = "AppSounds/success.mp3";
  static constexpr const char* FAIL_SOUND = "AppSounds/buzzer.mp3";
  static constexpr const char* TICK_SOUND = "CommonSounds/Sfx/SfxComputerError27.mp3";
  static constexpr const char* DIGIT_FONT = "Linotte-Bold";
  static constexpr const char* DIGIT_FONT_CLASS = "Linotte_BoldClass";
  static constexpr const char* BLANK_COLOR = "0x0066FF";
  static constexpr const char* FAIL_COLOR = "0xFF0000";
  static constexpr double DIGIT_SIZE = 60;
  static constexpr int SHAKES = 3;
  // Settings keys of the adult range (whole years; lower included, upper excluded) and the
  // values used when the settings lack them.
  static constexpr const char* MIN_AGE_KEY = "gate.minAge";
  static constexpr const char* MAX_AGE_KEY = "gate.maxAge";
  static constexpr int DEFAULT_MIN_AGE = 18;
  static constexpr int DEFAULT_MAX_AGE = 100;

  enum class State { Loading, Entering, Waiting, Failing, Passing, Closed };

  using SuccessFn = DataCallback<>;
  using ClosureFn = std::function<void()>;

  // Builds the cover and starts loading the gate movie. Only Main::showParentalLock calls it.
  explicit ParentalLock(SuccessFn successFn, ClosureFn closureFn = {}, std::any data = {},
                        bool showCloseButton = true);
  ~ParentalLock() override;

  // Plays the button sound and takes everything apart (listeners, tweens, the tick, the movie,
  // the voice prompt). No callback runs. A second call does nothing.
  void destroy();

  // The adult range from the settings (defaults without a service registry or a key).
  static int minAge();
  static int maxAge();
  // Whether the four digits, read as a year, give an age in [minAge, maxAge) in currentYear.
  static bool isAdultYear(const std::string& fourDigits, int currentYear);

  State state() const { return m_state; }
  const std::string& digits() const { return m_digits; }
  // The gate clip (null while loading and after destroy).
  std::shared_ptr<plat::DisplayObjectContainer> gateClip() const { return m_gate; }
  // Whether the pad and the close button take taps now.
  bool listening() const { return m_inputScope.size() > 0; }

 private:
  void onGateLoaded(const AssetLoadResult& result);
  void onGateLoadFailed(const std::string& error);
  void show();
  void listenForTaps();
  void stopListening();
  void onPadTap(plat::Event& e);
  void addDigit(int digit);
  void deleteDigit();
  void checkAge();
  void onFail();
  void shake(int n);
  void onPass();
  void onTickDone();
  void close();

  std::shared_ptr<plat::TextField> field(const std::string& name) const;
  plat::DisplayObjectPtr part(const std::string& name) const;
  void setDigitField(int index, const std::string& text, const std::string& color);
  void blankFields();

  std::map<std::string, int> m_digitMap;
  std::shared_ptr<plat::Sprite> m_cover;
  std::unique_ptr<AssetLoader> m_loader;
  std::shared_ptr<plat::DisplayObjectContainer> m_gate;
  std::shared_ptr<plat::MovieClip> m_tick;
  std::string m_digits;
  SuccessFn m_successFn;
  ClosureFn m_closureFn;
  std::any m_data;
  bool m_showCloseButton = true;
  int m_voiceId = 0;  // 0: no voice prompt started
  State m_state = State::Loading;
  bool m_destroyed = false;
  plat::Scope m_scope;       // tweens and other timed steps of the gate
  plat::Scope m_inputScope;  // tap listeners on the pad and the close button
};

}  // namespace app

// EmbeddedAssets and EmbeddedAssetsParticles: the interface symbols and the particle symbols
// packaged inside the app rather than in a screen's movie. Each comes from a library movie in
// the application folder that init() builds synchronously and registers with the runtime's
// symbol registry as packaged, so from then on a symbol is made by name at once, without a load.
//
// Start-up calls both init()s once, after the file roots are installed and before the first
// screen asks for a button or a star. Every factory call makes a new instance; callers keep the
// object they got. A library that is missing or broken is traced and the app goes on: the
// factories then give null with a missing-part trace line.
#pragma once

#include <array>
#include <memory>
#include <string_view>

namespace plat {
class Movie;
class MovieClip;
}  // namespace plat

namespace app {

// The factory of one embedded symbol: each call makes a new clip.
class EmbeddedSymbol {
 public:
  constexpr explicit EmbeddedSymbol(std::string_view name) : m_name(name) {}
  std::shared_ptr<plat::MovieClip> operator()() const { return create(); }
  std::shared_ptr<plat::MovieClip> create() const;
  constexpr std::string_view name() const { return m_name; }

 private:
  std::string_view m_name;
};

class EmbeddedAssets {
 public:
  EmbeddedAssets() = delete;

  // The library movie, relative to the application folder, without its extension.
  static constexpr std::string_view LIBRARY_MOVIE = "AppSWFs/EmbeddedAssets";

  // Builds the library from the application folder (Files::current()). False, with a trace
  // line, when it is missing or broken.
  static bool init();
  // Builds the library from the bytes of a movie file (tests; hosts with other packaging).
  static bool initFromBytes(std::string_view bytes);
  static bool loaded();
  // A new instance of the symbol of that registry name, or null with a missing-part trace.
  static std::shared_ptr<plat::MovieClip> create(std::string_view name);

  static constexpr EmbeddedSymbol BackButton{"BackButton"};
  static constexpr EmbeddedSymbol HomeButton{"HomeButton"};
  static constexpr EmbeddedSymbol CrossButton{"CrossButton"};
  static constexpr EmbeddedSymbol Setting_Trophy_panel_yellow{"Setting_Trophy_panel_yellow"};
  static constexpr EmbeddedSymbol Setting_Trophy_panel_purple{"Setting_Trophy_panel_purple"};
  static constexpr EmbeddedSymbol TickMarkPopup{"TickMarkPopup"};
  static constexpr EmbeddedSymbol TwoButtonPopup{"TwoButtonPopup"};
  static constexpr EmbeddedSymbol DownloadProgessBar{"DownloadProgessBar"};
  static constexpr EmbeddedSymbol CircularLoading{"CircularLoading"};
  static constexpr EmbeddedSymbol UMPBg{"UMPBg"};
  static constexpr EmbeddedSymbol MoreAppsPanelBG{"MoreAppsPanelBG"};
  static constexpr EmbeddedSymbol Ads{"Ads"};
  static constexpr EmbeddedSymbol GreenTick{"GreenTick"};
  static constexpr EmbeddedSymbol Radio_Button{"Radio_Button"};
  static constexpr EmbeddedSymbol Check_Box{"Check_Box"};
  static constexpr EmbeddedSymbol Tick_mark{"Tick_mark"};
  static constexpr EmbeddedSymbol PauseBtn{"PauseBtn"};
  static constexpr EmbeddedSymbol ResumeBtn{"ResumeBtn"};
  static constexpr EmbeddedSymbol TextBg{"TextBg"};
  static constexpr EmbeddedSymbol TextBg_openClosebtn{"TextBg_openClosebtn"};

  static constexpr std::array<std::string_view, 20> NAMES = {"BackButton",
                                                             "HomeButton",
                                                             "CrossButton",
                                                             "Setting_Trophy_panel_yellow",
                                                             "Setting_Trophy_panel_purple",
                                                             "TickMarkPopup",
                                                             "TwoButtonPopup",
                                                             "DownloadProgessBar",
                                                             "CircularLoading",
                                                             "UMPBg",
                                                             "MoreAppsPanelBG",
                                                             "Ads",
                                                             "GreenTick",
                                                             "Radio_Button",
                                                             "Check_Box",
                                                             "Tick_mark",
                                                             "PauseBtn",
                                                             "ResumeBtn",
                                                             "TextBg",
                                                             "TextBg_openClosebtn"};
};

class EmbeddedAssetsParticles {
 public:
  EmbeddedAssetsParticles() = delete;

  static constexpr std::string_view LIBRARY_MOVIE = "AppSWFs/EmbeddedAssetsParticles";

  static bool init();
  static bool initFromBytes(std::string_view bytes);
  static bool loaded();
  // A new instance of the particle symbol stored under that name, or null with a missing-part
  // trace.
  static std::shared_ptr<plat::MovieClip> create(std::string_view name);

  static constexpr std::array<std::string_view, 28> NAMES = {
      "music",     "sphere",     "stars",      "bubble",       "candy",      "candystick",
      "confetti",  "diamond",    "yellowstar", "umbrella",     "hollowstar", "firework",
      "leaf",      "heart",      "gift",       "orangesphere", "butterfly",  "feather",
      "flower",    "whirls",     "bow",        "doublestar",   "slimflower", "snowflake",
      "whitestar", "swolenleaf", "dotflower",  "ribbon"};
};

}  // namespace app

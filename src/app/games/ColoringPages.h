// ColoringPages: the colouring game. The child picks a colour from a scrolling palette, then
// drags over a region of the picture to paint a broad stroke (particles spray from the finger)
// or taps it to fill it; undo takes back the last stroke or fill, two buttons turn the pictures
// (both ways round), and the camera button saves the picture.
//
// Behaviour worth knowing:
// - A swatch is a child of `colors` named exactly "x" and six hex digits (RRGGBB); other children
//   are not swatches. A drag that scrolls the palette chooses no colour.
// - Before a colour is chosen nothing can be painted. A press counts only on a region (`area`);
//   a release within 200 ms of the press also fills that region, so a quick tap leaves two undo
//   entries: its empty stroke, then the fill.
// - Each picture is kept for the whole game: what was painted on it is there again when it is
//   shown again, and one undo list runs across all pictures.
// - Strokes, fills and particles take no pointer hits, so a painted region can be painted again.
// - The camera and undo buttons come 1,700 ms after the game opens and never during a stroke;
//   after a saving the camera waits for the end of the next stroke.
// - Saving (the camera): the controls and the shared back button are hidden, the stage is drawn
//   into a white W x H picture, the controls come back (the camera after the next stroke), and
//   the photo roll stores it as "Stories Coloring Pages/<epoch ms>.png" (a name already taken
//   gets "-1", "-2" ...). Each saving asks the photo roll for its permission first, and waits
//   for the answer when there is none yet; a refusal leaves only the shutter sound and a trace
//   line. A failed saving shows no white flash: it is traced and a failure cue plays.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/games/GameActivity.h"
#include "platform/events/token.h"

namespace plat {
class DisplayObject;
class DisplayObjectContainer;
class Event;
class MovieClip;
class PhotoRoll;
class Shape;
}  // namespace plat

namespace app {

class CamFlash;
namespace coloring {
class ParticleSystem;
}
class ScrollController;

class ColoringPages : public GameActivity {
 public:
  static constexpr const char* SCROLL_NAME = "scrollPanel";
  static constexpr const char* BG_MUSIC = "AppSounds/Bg3.mp3";
  static constexpr const char* SWATCH_SOUND = "CommonSounds/other sounds/BubblesBoiling3.mp3";
  static constexpr const char* STROKE_SOUND = "CommonSounds/other sounds/Coloring.mp3";
  static constexpr const char* UNDO_SOUND = "CommonSounds/other sounds/BubbleBurst1.mp3";
  static constexpr const char* PAGE_SOUND = "AppSounds/NextPrevious.mp3";
  static constexpr const char* CAMERA_SOUND = "CommonSounds/other sounds/cameraclick.mp3";
  static constexpr const char* FAILURE_SOUND = "CommonSounds/Sfx/SfxComputerError27.mp3";
  static constexpr const char* SAVE_FOLDER = "Stories Coloring Pages";
  static constexpr double m_lineThickness = 30;
  static constexpr double QUICK_TAP_MS = 200;
  static constexpr double BUTTONS_DELAY_MS = 1700;
  // How far a press on the palette may move and still choose a swatch (stage pixels).
  static constexpr double SWATCH_TAP_SLOP = 12;

  ColoringPages();
  ~ColoringPages() override;

  void setHome(const std::shared_ptr<plat::Stage>& stage,
               const std::shared_ptr<plat::MovieClip>& movie) override;
  void removeAllStuff() override;

  // The colour of a swatch name ("x" + RRGGBB), or none when the name is no swatch's.
  static std::optional<std::uint32_t> swatchColour(std::string_view name);

  // For tests: where the game stands.
  std::optional<std::uint32_t> colour() const { return m_colour; }
  std::size_t historySize() const { return m_coloringHistory.size(); }
  int picture() const { return m_picture; }
  const std::shared_ptr<plat::DisplayObjectContainer>& pictureClip(int n) const;
  const std::shared_ptr<coloring::ParticleSystem>& particles() const { return particleSystem; }
  bool stroking() const { return m_line != nullptr; }
  bool saving() const { return cameraRoll != nullptr; }
  const std::shared_ptr<CamFlash>& flash() const { return m_flash; }

 private:
  void setGame();
  void buildScroller();
  void listSwatches();
  void colorSelector(const std::shared_ptr<plat::MovieClip>& swatch);
  void attachPress();
  void showPicture(int n);
  void characterDown(plat::Event& e);
  void characterMove(plat::Event& e);
  void characterUp(plat::Event& e);
  void characterTap(plat::Event& e);
  void onUndo();
  void turn(int step);
  void armButtons();
  void showButtons();
  void hideButtons();
  void takePhoto();
  void checkPermissionStatus();
  void dropCameraRoll();
  void onSaved(bool ok, const std::string& what);
  void showControls(bool shown);
  std::shared_ptr<plat::MovieClip> part(const char* name) const;

  std::shared_ptr<plat::Stage> _stage;
  GameScreen m_screen;
  double _width = 0, _height = 0;
  std::shared_ptr<plat::MovieClip> _mainMc;
  std::shared_ptr<plat::MovieClip> m_mainAct;
  std::shared_ptr<plat::MovieClip> m_colors;
  std::vector<std::shared_ptr<plat::MovieClip>> m_swatches;
  std::shared_ptr<plat::MovieClip> colorMC;
  std::optional<std::uint32_t> m_colour;
  std::vector<std::shared_ptr<plat::Shape>> m_coloringHistory;
  std::shared_ptr<plat::Shape> m_line;
  std::shared_ptr<plat::DisplayObjectContainer> m_characterSwipeArea;
  int m_lineSegments = 0;
  std::shared_ptr<ScrollController> m_scroll;
  std::shared_ptr<plat::MovieClip> m_camera, m_undoButton;
  std::shared_ptr<coloring::ParticleSystem> particleSystem;
  // Every picture, kept for the game's life, and where the movie shows it.
  std::vector<std::shared_ptr<plat::DisplayObjectContainer>> m_pictures;
  std::vector<plat::Token> m_pressTokens;  // one per picture, set once a swatch is chosen on it
  std::vector<plat::Token> m_tapTokens;
  int m_pictureIndex = 0;  // its place among mainAct's children
  int m_picture = 1;
  bool tap = false;
  double _time = 0;
  int Sound_ID = 0;
  double m_paletteDownX = 0, m_paletteDownY = 0;
  bool m_buttonsArmed = false;
  bool m_cameraWaits = false;  // after a saving, until the end of the next stroke

  std::shared_ptr<plat::PhotoRoll> cameraRoll;  // for one saving, dropped when it is over
  std::shared_ptr<plat::PhotoRoll> m_spentRoll;
  plat::Scope m_rollListeners;
  std::shared_ptr<CamFlash> m_flash;

  plat::Token tempTmr;
  plat::Scope m_listeners;        // buttons, swatches, palette
  plat::Scope m_strokeListeners;  // the stage's movement and release during a stroke
};

}  // namespace app

// RhymeTextBox: the reading books' sliding text box and timed word highlight. The box waits
// below the screen when a page starts, slides up 1,000 ms later, and the arrow at its left edge
// slides it down and up again (0.3 s linear slides from fixed starts). In mode "forme" the first
// slide also starts the page's narration and phrase 1: the page's words turn yellow one by one,
// a phrase's words at an even pace over its duration (the period is the exact quotient), with the
// page's pause after each phrase but the last.
//
// Who calls what: the book's page set-up calls setPage (fill and park the box, schedule the
// slide); once a page has settled the book calls prepare for the pages either side; the page's
// checker calls phraseStep on every frame; a page turn calls takeDown; the book's remove calls
// destroy. The arrow's tap slides the box.
//
// Behaviour worth knowing:
// - Leaving a page within its first 1,000 ms cancels the pending slide: nothing slides or sounds
//   afterwards.
// - Every timer, delay, tween and sound callback is owned here and ends in takeDown and destroy.
// - A prepared page's paragraph is laid out in a spare field filled as setPage fills the page's
//   text, so that a turn to it shares that layout and shapes nothing; the box holds the last two
//   prepared.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/token.h"
#include "platform/tween/tween.h"

namespace plat {
class DisplayObject;
class MovieClip;
class Sound;
class SoundChannel;
class Sprite;
class Stage;
class TextField;
class Timer;
}  // namespace plat

namespace app {

// One page's text and timing: phrases as (ms, words); pauses after each phrase but the last.
struct PageTiming {
  double fieldWidth = 110;
  std::vector<std::pair<double, int>> phrases;
  std::vector<double> pauses;
};

class RhymeTextBox {
 public:
  static constexpr double SLIDE_DELAY_MS = 1000;
  static constexpr double SLIDE_SECONDS = 0.3;
  static constexpr std::uint32_t WHITE = 0xFFFFFF;
  static constexpr std::uint32_t YELLOW = 0xFFFF00;

  // `forme`: read to me (narration and highlight); `musicFolder`: StoryRhymes/<key>/Music/.
  RhymeTextBox(std::shared_ptr<plat::Stage> stage, double width, double height, bool forme,
               std::string musicFolder);
  ~RhymeTextBox();
  RhymeTextBox(const RhymeTextBox&) = delete;
  RhymeTextBox& operator=(const RhymeTextBox&) = delete;

  // addnarration, the first phrase, parking, and the slide 1,000 ms later; `narration` is the
  // page's narration file name.
  void setPage(const std::string& paragraph, const PageTiming& timing, std::string narration);
  // Lays out a page's paragraph at its field width ahead of setPage (the next and the previous
  // page: a third prepare drops the older of the two held). Returns the box's backdrop as that
  // page will show it, for the renderer to prepare (null without a backdrop).
  std::shared_ptr<const plat::DisplayObject> prepare(const std::string& paragraph,
                                                     double fieldWidth);
  // The checker's phrase step.
  void phraseStep();
  // box_sliderdown: the page's first slide (with narration and phrase 1 in "forme"), then up or
  // down by turns.
  void box_sliderdown();
  // removenarration, the narration and the word timer stopped, the highlight emptied, the slide
  // delay cancelled.
  void takeDown();
  // takeDown, and the backdrop off the stage.
  void destroy();
  void setBackdropVisible(bool shown);

  // --- for tests and traces ---
  bool up() const { return directiondown; }
  bool phrasesRunning() const { return scenetime; }
  int line() const { return m_line; }
  std::string highlighted() const;
  const std::shared_ptr<plat::Sprite>& holder() const { return txt; }
  const std::shared_ptr<plat::MovieClip>& arrow() const { return arrowbtn; }
  const std::shared_ptr<plat::MovieClip>& backdrop() const { return txtcover; }
  bool narrationPlaying() const;
  const std::shared_ptr<plat::TextField>& pageText() const { return lyrics_text; }
  const std::array<std::shared_ptr<plat::TextField>, 2>& preparedPages() const { return m_spares; }

 private:
  void makeWordTimer(bool withCompletion);
  void addText();
  void timer_st();
  void slide(bool goingUp);
  void setArrowIcons(bool boxUp);
  double fitHolder(plat::Sprite& holder) const;
  double coverScaleY(double holderHeight) const;

  std::shared_ptr<plat::Stage> m_stage;
  double W, H;
  bool m_forme;
  std::string m_musicFolder;
  std::shared_ptr<plat::Sprite> txt;
  std::shared_ptr<plat::TextField> lyrics_text, lyrics_highlight;
  std::array<std::shared_ptr<plat::TextField>, 2> m_spares;  // prepared pages' paragraphs
  std::size_t m_nextSpare = 0;
  std::shared_ptr<plat::MovieClip> txtcover, arrowbtn;
  double m_coverHeight = 0;  // the backdrop's own height, unscaled
  std::vector<std::string> StoryPara;
  PageTiming m_timing;
  std::string m_narration;
  double totaltime = 0;
  int numofwords = 0;
  int m_line = 0;
  bool highlight = false, scenetime = false, directiondown = false;
  std::unique_ptr<plat::Timer> paratimer;
  std::shared_ptr<plat::Sound> storynarration;
  std::shared_ptr<plat::SoundChannel> storynarrationchan;
  plat::Token tmr1;
  plat::Token m_pause;
  plat::Scope m_timerScope;
  plat::Scope m_arrowScope;
  plat::Tween m_boxTween, m_txtTween, m_btnTween;
};

}  // namespace app

// storylyrics: the song player of a sung book. It plays the book's song, keeps a song clock that
// reads the song position every 100 ms (`lyrics_position`, whole half-seconds), and shows the
// song's lines one at a time on the bottom edge of the book screen: a black line with a white
// copy over it that a mask (the symbol `mask_mc`) reveals from left to right over the line's
// sung duration.
//
// Who calls what: the sung book's first scene calls add_lyrics once; its scene checkers read
// lyrics_position; the controller's pause stops sound_channel_rhyme, calls tweenhandle(true) and
// later replaces the channel with a play of rhyme_poem from a position and calls
// tweenhandle(false); the book's end and its remove call removelyric, which leaves the song
// playing.
//
// Line rules. Text tables (duckling, three pigs), three tests in order at every tick, S(k) being
// the half-second of the start of the entry at flat index k: the line at lpos in its own
// half-second, else the next one (lpos + 3) or the one after (lpos + 6) as catch-ups, each
// catch-up moving lpos once per hold; every test that matches schedules a 1,000 ms clearing of
// the hold and both guards. Tick tables (riding hood): a row shows at the first tick equal to its
// stored show tick at which no hold is on, once (a row whose sweep ends within its half-second
// is not started over). A shown line holds until its sweep ends (or a
// clearing comes) and moves lpos on by 3.
//
// The line is 0.08 H high on the bottom edge, centred; a line that would be wider than 0.96 W is
// made smaller to fit (on a 4:3 screen the longest lines would otherwise run off both edges).
//
// Every timer, delayed clearing and tween is owned here and ends in removelyric and the
// destructor, so nothing runs into a book that is gone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/rhymes/LyricTable.h"
#include "platform/events/token.h"
#include "platform/tween/tween.h"

namespace plat {
class Sound;
class SoundChannel;
class Stage;
class Sprite;
class TextField;
class Timer;
class DisplayObject;
}  // namespace plat

namespace app {

class storylyrics {
 public:
  static constexpr double CLOCK_MS = 100;
  static constexpr double CLEAR_MS = 1000;
  static constexpr double LINE_HEIGHT = 0.08;     // of H
  static constexpr double MAX_LINE_WIDTH = 0.96;  // of W: longer lines are made smaller
  static constexpr const char* MASK_SYMBOL = "mask_mc";
  static constexpr const char* FONT_CLASS = "Font2";

  explicit storylyrics(std::shared_ptr<plat::Stage> stage);
  ~storylyrics();
  storylyrics(const storylyrics&) = delete;
  storylyrics& operator=(const storylyrics&) = delete;

  // Starts the clock, loads the book's song from StoryRhymes/<key>/Music/ and its lyric table
  // from StoryRhymes/<key>/DATA/lyrics.txt, and plays the song once from its start. A key that
  // is none of the three books plays nothing (traced). Called once per object.
  void add_lyrics(const std::string& bookKey);
  // true stops the sweep of the line on show, false resumes it; nothing without a line.
  void tweenhandle(bool paused);
  // Takes the line, its holders and the mask off the stage and stops the sweep (when a line is
  // up), and stops the clock. The song plays on. Safe to call twice.
  void removelyric();

  // The song clock: the song position in whole half-seconds, read every 100 ms; 0 before the
  // first reading.
  int lyrics_position = 0;
  double lyrics_position_exact = 0;
  std::shared_ptr<plat::Sound> rhyme_poem;
  std::shared_ptr<plat::SoundChannel> sound_channel_rhyme;

  // One clock tick at a song position in ms (the timer's handler; tests call it directly).
  void clockTick(double positionMs);
  // Uses this table in place of the book's file (tests); call before the first tick.
  void setTable(LyricTable table) { m_table = std::move(table); }

  // --- what tests and the controller may read ---
  const LyricTable& table() const { return m_table; }
  int lpos() const { return m_lpos; }
  bool holding() const { return already_here; }
  bool lineOnStage() const;
  bool clockRunning() const;
  // Index (in lines) and text of the line last shown; -1 before the first.
  int shownLine() const { return m_shownLine; }
  const std::string& shownText() const;
  bool sweepPaused() const { return twe; }
  const std::shared_ptr<plat::Sprite>& blackHolder() const { return lyrics_movie2; }
  const std::shared_ptr<plat::Sprite>& whiteHolder() const { return lyrics_movie; }
  const std::shared_ptr<plat::DisplayObject>& mask() const { return mc; }
  double screenWidth() const { return _width; }
  double screenHeight() const { return _height; }

 private:
  void fn_check_text();   // fn_check_uglyduckling, fn_check_tlp
  void fn_check_redhood();
  void addText(int lineIndex);
  void setAlready_here();
  void scheduleClearing();
  int halfSecondOf(int flatIndex) const;  // S(k); -1 past the last entry

  std::shared_ptr<plat::Stage> lyricsStage;
  double _width = 0, _height = 0;
  std::string m_bookKey;
  LyricTable m_table;
  int m_lpos = 0;
  bool already_here = false;
  bool lyrics_skip = false;
  bool lyrics_skip2 = false;
  bool twe = false;
  int m_shownLine = -1;

  std::unique_ptr<plat::Timer> enter_frame_timer;
  std::shared_ptr<plat::TextField> lyrics_text, lyrics_highlight;
  std::shared_ptr<plat::Sprite> lyrics_movie2, lyrics_movie;
  std::shared_ptr<plat::DisplayObject> mc;
  plat::Tween lyricTween;
  plat::Scope m_clockScope;   // the clock's listener
  plat::Scope m_delays;       // 1,000 ms clearings
};

}  // namespace app

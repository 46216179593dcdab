// storylyrics: song, song clock, lyric rules and the swept lyric line.
#include "app/rhymes/storylyrics.h"

#include <cmath>

#include "app/core/Constants.h"
#include "app/rhymes/BookScreen.h"
#include "platform/display/container.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/events/event.h"
#include "platform/io/files.h"
#include "platform/loop/runtime.h"
#include "platform/loop/timer.h"
#include "platform/media/sound.h"
#include "platform/movie/symbol_registry.h"
#include "platform/util/trace.h"

namespace app {
namespace {

// Ties a book key to its song file and to the kind that add_lyrics hands to LyricTable::load; a
// table of kind Tick is then followed by fn_check_redhood, others by fn_check_text.
struct SongBook {
  const char* key;
  const char* song;
  LyricTable::Kind kind;
};

constexpr SongBook kSongs[] = {
    {"uglyduckling_storyRhymes", "ugly_duckling_rh.mp3", LyricTable::Kind::Text},
    {"redridinghood_storyRhymes", "redriding_hood.mp3", LyricTable::Kind::Tick},
    {"threelittlepigs_storyRhymes", "tlp_rhyme.mp3", LyricTable::Kind::Text},
};

// The result points into the static table, so nobody frees it; an unlisted key gives nullptr,
// which add_lyrics takes as a book without a song.
const SongBook* songBook(const std::string& key) {
  for (const auto& b : kSongs) {
    if (key == b.key) return &b;
  }
  return nullptr;
}

std::shared_ptr<plat::TextField> lyricField(std::uint32_t color) {
  auto f = std::make_shared<plat::TextField>();
  plat::TextFormat fmt;
  fmt.font = storylyrics::FONT_CLASS;
  fmt.size = 40;
  fmt.bold = true;
  fmt.color = color;
  f->setDefaultTextFormat(fmt);
  f->setEmbedFonts(true);
  f->setSelectable(false);
  f->setAutoSize(plat::AutoSize::Left);
  f->setMouseEnabled(false);
  return f;
}

}  // namespace

// The screen size is read once here, and addText lays out each line by it.
storylyrics::storylyrics(std::shared_ptr<plat::Stage> stage) : lyricsStage(std::move(stage)) {
  const BookScreen s = BookScreen::current();
  _width = s.width;
  _height = s.height;
  lyrics_text = lyricField(0x000000);        // format1
  lyrics_highlight = lyricField(0xFFFFFF);   // format2
  lyrics_movie2 = std::make_shared<plat::Sprite>();
  lyrics_movie = std::make_shared<plat::Sprite>();
  lyrics_movie2->setMouseEnabled(false);
  lyrics_movie->setMouseEnabled(false);
}

storylyrics::~storylyrics() { removelyric(); }

// Starts the clock before looking for the song. Until a channel exists the clock reads position 0,
// and for a book without a song it goes on running at 0.
void storylyrics::add_lyrics(const std::string& bookKey) {
  m_bookKey = bookKey;
  enter_frame_timer = std::make_unique<plat::Timer>(CLOCK_MS);
  m_clockScope += enter_frame_timer->addEventListener(plat::ev::TIMER, [this](plat::Event&) {
    clockTick(sound_channel_rhyme ? sound_channel_rhyme->position() : 0);
  });
  enter_frame_timer->start();

  const SongBook* book = songBook(bookKey);
  rhyme_poem = std::make_shared<plat::Sound>();
  if (!book) {
    plat::trace("storylyrics: \"" + bookKey + "\" has no song; nothing plays");
    return;
  }
  const std::string folder = std::string(AppConstants::RHYMES_FOLDER) + "/" + bookKey + "/";
  const std::string songPath = folder + "Music/" + book->song;
  // The lyric file is read only while the table is empty; rows already there are kept.
  if (m_table.lines.empty()) m_table = LyricTable::load(folder + "DATA/lyrics.txt", book->kind);
  auto native = plat::Files::current().resolve(plat::Root::App, songPath);
  if (native && plat::Files::current().exists(plat::Root::App, songPath)) {
    rhyme_poem->load(*native);
  } else {
    plat::trace("storylyrics: song " + songPath + " not found; no line and no scene change comes");
  }
  sound_channel_rhyme = rhyme_poem->play(0);
  plat::trace("storylyrics: song " + bookKey + " started, " +
              std::to_string(m_table.lines.size()) + " lines");
}

// Turns the song position into half-seconds: 3,700 ms gives 7.4 exactly and tick 7. Several timer
// events can fall in one tick, so the rules below must bear seeing the same tick again.
void storylyrics::clockTick(double positionMs) {
  lyrics_position_exact = positionMs / 500;
  lyrics_position = static_cast<int>(std::floor(lyrics_position_exact));
  if (m_table.kind == LyricTable::Kind::Tick) {
    fn_check_redhood();
  } else {
    fn_check_text();
  }
}

int storylyrics::halfSecondOf(int flatIndex) const {
  const int k = flatIndex / 3;
  if (flatIndex < 0 || k >= static_cast<int>(m_table.lines.size())) return -1;
  return static_cast<int>(std::floor(m_table.lines[static_cast<std::size_t>(k)].start * 2));
}

// Looks for the line at m_lpos and the two after it, so that a line whose half-second was missed
// does not hold up the rest. A successful addText moves m_lpos on by 3, and the later checks in
// the same pass count from there.
void storylyrics::fn_check_text() {
  const int pos = lyrics_position;
  if (pos == halfSecondOf(m_lpos)) {
    addText(m_lpos / 3);
    scheduleClearing();
  }
  if (pos == halfSecondOf(m_lpos + 3)) {
    if (!lyrics_skip) {
      m_lpos += 3;
      lyrics_skip = true;
    }
    addText(m_lpos / 3);
    scheduleClearing();
  }
  if (pos == halfSecondOf(m_lpos + 6)) {
    if (!lyrics_skip2) {
      m_lpos += 6;
      lyrics_skip2 = true;
    }
    addText(m_lpos / 3);
    scheduleClearing();
  }
}

// Rows must stand in rising tick order, as the search stops at the first later one. A row refused
// because another is still sweeping is tried again while its tick lasts, then passed over.
void storylyrics::fn_check_redhood() {
  const int pos = lyrics_position;
  const auto& lines = m_table.lines;
  // A row shows once: one whose sweep ends inside its own half-second is not started over.
  for (std::size_t i = static_cast<std::size_t>(m_shownLine + 1); i < lines.size(); ++i) {
    if (lines[i].tick == pos) {
      addText(static_cast<int>(i));
      return;
    }
    if (lines[i].tick > pos) return;
  }
}

// Only the text rule calls this, so there a new line may be let in before the sweep has ended;
// under the tick rule just the sweep's end does that.
void storylyrics::scheduleClearing() {
  m_delays.prune();
  m_delays += plat::delayedCall(CLEAR_MS, [this] { setAlready_here(); });
}

void storylyrics::setAlready_here() {
  already_here = false;
  lyrics_skip = false;
  lyrics_skip2 = false;
}

// Does nothing while already_here is up or when the index is outside the table; m_lpos and
// m_shownLine then stay as they were.
void storylyrics::addText(int lineIndex) {
  if (already_here) return;
  if (lineIndex < 0 || lineIndex >= static_cast<int>(m_table.lines.size())) return;
  const LyricLine& line = m_table.lines[static_cast<std::size_t>(lineIndex)];
  already_here = true;
  m_shownLine = lineIndex;
  lyrics_text->setText(line.text);
  lyrics_highlight->setText(line.text);

  auto place = [this](const std::shared_ptr<plat::Sprite>& holder,
                      const std::shared_ptr<plat::TextField>& field) {
    holder->setScale(1);
    holder->addChild(field);
    lyricsStage->addChild(holder);
    const double h = holder->height();
    if (h > 0) holder->setScale(LINE_HEIGHT * _height / h);
    // A long line on a narrow screen would run off both edges: it is made smaller to fit.
    if (holder->width() > MAX_LINE_WIDTH * _width) {
      holder->setScale(holder->scaleX() * MAX_LINE_WIDTH * _width / holder->width());
    }
    holder->setX(_width / 2 - holder->width() / 2);
    holder->setY(_height - holder->height());
  };
  place(lyrics_movie2, lyrics_text);
  place(lyrics_movie, lyrics_highlight);

  // The mask is made for the first line and kept for the later ones.
  if (!mc && plat::Runtime::exists() &&
      plat::Runtime::current().symbols().hasDefinition(MASK_SYMBOL)) {
    mc = plat::Runtime::current().symbols().create(MASK_SYMBOL);
  }
  if (!mc) {
    // The book movie lacks the mask symbol: a plain rectangle does its work.
    plat::trace("storylyrics: no symbol mask_mc; a plain mask stands in");
    auto rect = std::make_shared<plat::Shape>();
    rect->graphics().beginFill(0xFFFFFF);
    rect->graphics().drawRect(0, 0, 100, 40);
    rect->graphics().endFill();
    mc = rect;
  }
  lyricsStage->addChild(mc);
  // Undoes the last line's stretching before measuring; the width is set last because setScale
  // would change it again.
  mc->setScale(1);
  if (mc->height() > 0) mc->setScale(lyrics_movie->height() / mc->height());
  mc->setY(lyrics_movie->y());
  mc->setWidth(lyrics_movie->width());
  lyrics_movie->setMask(mc);

  // The mask starts just left of the line and slides over it, uncovering the highlight from left
  // to right: for a line at x 100 and 600 wide it runs from -500 to 100. A row that ends before it
  // starts gets 0 seconds.
  const double to = lyrics_movie->x();
  mc->setX(to - mc->width());
  const double seconds = std::max(0.0, line.end - line.start);
  lyricTween = plat::Tween::to(mc, seconds, {{plat::TweenProp::X, to}},
                               {.ease = plat::ease::linear, .onComplete = [this] {
                                  already_here = false;  // onFinishTween2
                                }});
  // A line that comes while sweeps are paused waits at its start until tweenhandle(false).
  if (twe) lyricTween.pause();
  plat::trace("storylyrics: line " + std::to_string(lineIndex) + " at tick " +
              std::to_string(lyrics_position) + " for " + std::to_string(seconds) + " s");
  m_lpos += 3;
}

// The flag is kept even with no line up, for addText to read; song and clock are not touched here.
void storylyrics::tweenhandle(bool paused) {
  twe = paused;
  if (!lineOnStage()) return;
  if (paused) {
    lyricTween.pause();
  } else {
    lyricTween.resume();
  }
}

// One holder's parent answers for both, because addText and removelyric add and remove them
// together.
bool storylyrics::lineOnStage() const { return lyrics_movie2 && lyrics_movie2->parent(); }

bool storylyrics::clockRunning() const { return enter_frame_timer && enter_frame_timer->running(); }

// Gives the last line shown, even after removelyric has taken it off the stage; the reference
// points into m_table, or to a static empty string before the first line.
const std::string& storylyrics::shownText() const {
  static const std::string none;
  if (m_shownLine < 0 || m_shownLine >= static_cast<int>(m_table.lines.size())) return none;
  return m_table.lines[static_cast<std::size_t>(m_shownLine)].text;
}

void storylyrics::removelyric() {
  if (lineOnStage()) {
    lyrics_movie2->removeChildren();
    lyrics_movie->removeChildren();
    lyrics_movie->setMask(nullptr);
    lyrics_movie2->removeFromParent();
    lyrics_movie->removeFromParent();
    if (mc) mc->removeFromParent();
    lyricTween.kill();
  }
  // The delayed calls and the clock listener hold a bare this, so they must go before the object
  // does; the destructor relies on this call for that.
  m_delays.destroy();
  m_clockScope.destroy();
  if (enter_frame_timer) enter_frame_timer->stop();
}

}  // namespace app

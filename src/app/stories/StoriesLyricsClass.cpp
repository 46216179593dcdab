// StoriesLyricsClass: scene text, narration, word highlight, next and previous, auto-advance.
#include "app/stories/StoriesLyricsClass.h"

#include <algorithm>
#include <cmath>

#include "app/core/AppEvents.h"
#include "app/core/FileLookup.h"
#include "app/core/Global.h"
#include "app/core/SoundManager.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/loop/timer.h"
#include "platform/movie/movie.h"
#include "platform/services/asset_pack.h"
#include "platform/util/trace.h"

namespace app {

// Shared by all instances. When false there is no narration and no highlight listener, and since
// the advance timer starts from the narration's end, scenes then change only by the buttons. The
// music does not depend on it.
bool StoriesLyricsClass::allowSound = true;

StoriesLyricsClass::StoriesLyricsClass() = default;

// removeAllStuff leaves the advance timer alone, so the timer is cancelled separately.
StoriesLyricsClass::~StoriesLyricsClass() {
  removeTimeout();
  removeAllStuff();
}

// --- Pure parts -------------------------------------------------------------------------------

int StoriesLyricsClass::charCount(const std::string& utf8) {
  int n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a three-byte Chinese
  // character counts as one. The text field's ranges need character positions, not bytes.
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::vector<std::string> StoriesLyricsClass::splitWords(const std::string& sentence) {
  return splitText(sentence, " ");
}

// Ranges are half open and take in the blank after the word, except for the last word and, in
// Chinese, the first. "The cat sat" gives 0-4, 4-8 and 8-11; with chinese set the first is 0-3.
// The start moves on by the word and one blank in either case.
std::vector<WordRange> StoriesLyricsClass::wordRanges(const std::vector<std::string>& words,
                                                      bool chinese, int textLength) {
  std::vector<WordRange> out;
  int start = 0;
  for (std::size_t k = 0; k < words.size(); ++k) {
    const int len = charCount(words[k]);
    const bool last = k + 1 == words.size();
    const bool blank = !last && !(chinese && k == 0);
    WordRange r{start, start + len + (blank ? 1 : 0)};
    // Words beyond the field's text end up with an empty range, which lightWord does not format.
    r.begin = std::clamp(r.begin, 0, textLength);
    r.end = std::clamp(r.end, r.begin, textLength);
    out.push_back(r);
    start += len + 1;
  }
  return out;
}

// A recursive fit written with an explicit stack. All runs work on the same box b; a check that
// changes the box may push a new run, which goes through all its checks before the interrupted run
// carries on with its next one.
LyricsBox StoriesLyricsClass::fitBox(LyricsBox b, double W, double H, int* runsOut) {
  // Each entry is one run of the fit: its scale and the check it goes on with.
  struct Run {
    double s;
    int step;
  };
  // Both setters keep the box's proportions; a side of zero leaves the other side unchanged.
  auto setWidth = [&](double w) {
    if (b.w > 0) b.h = b.h * (w / b.w);
    b.w = w;
  };
  auto setHeight = [&](double h) {
    if (b.h > 0) b.w = b.w * (h / b.h);
    b.h = h;
  };
  std::vector<Run> stack{{1.0, 1}};
  int runs = 1;
  auto again = [&](double s) {
    // The cap guarantees an end for a box that cannot be made to fit. Runs already on the stack
    // still finish their remaining checks.
    if (runs >= MAX_FIT_RUNS) return;
    ++runs;
    stack.push_back({s, 1});
  };
  while (!stack.empty()) {
    Run& run = stack.back();
    // The step is advanced before the switch because again() may reallocate the stack. After a
    // call to again() the reference run must not be used any more.
    const int step = run.step++;
    switch (step) {
      case 1:
        // Each run shrinks by one hundredth from the scale it was given, down to the minimum, so
        // the first run works with 0.99.
        run.s = std::max(run.s - 0.01, MIN_FIT_SCALE);
        break;
      case 2:
        // The new width is a share of the stage, not of the box. In the first run with W = 1000, a
        // box at x = 300 and 800 wide moves to x = 290 and becomes 990 wide; the runs that follow
        // narrow it step by step.
        if (b.x + b.w > W) {
          b.x -= 10;
          setWidth(run.s * W);
          again(run.s);
        }
        break;
      case 3:
        // The text may not reach into the lowest tenth of the stage.
        if (b.y + b.h > 0.9 * H) {
          b.y -= 10;
          setHeight(run.s * H);
          again(run.s);
        }
        break;
      case 4:
        if (b.y < 0) {
          b.y = 10;
          again(run.s);
        }
        break;
      case 5:
        // Keeps the left 12% of the stage free. Only if this shift pushes the right edge out does
        // a new run start, at the smaller scale 0.8.
        if (b.x < 0.12 * W) {
          b.x = 0.12 * W;
          if (b.x + b.w > W) again(0.8);
        }
        break;
      case 6:
        // Here the box is first only moved up. If it is too tall for that, it is shrunk: with H =
        // 800 a 750 high box would land at y = -30, so it goes to y = 10 and a run at scale 0.7
        // follows.
        if (b.y + b.h > 0.9 * H) {
          b.y = 0.9 * H - b.h;
          if (b.y < 0) {
            b.y = 10;
            again(0.7);
          }
        }
        break;
      default:
        stack.pop_back();
        break;
    }
  }
  if (runsOut) *runsOut = runs;
  return b;
}

// --- Set-up and teardown ----------------------------------------------------------------------

void StoriesLyricsClass::InitSettings(const std::shared_ptr<plat::Stage>& stage,
                                      const StoryDictionary* dict,
                                      const std::shared_ptr<plat::MovieClip>& movie,
                                      const std::string& folder,
                                      const std::shared_ptr<plat::Movie>& library) {
  // A null stage keeps the inputs of the call before, and the rest of the set-up runs again on
  // them.
  if (stage) {
    m_stage = stage;
    m_dict = dict;
    m_movie = movie;
    m_folder = folder;
    m_key = storyKeyOfFolder(folder);
    m_library = library;
  }
  // Has to be cleared before BgSound, which does nothing while it is set.
  m_removed = false;
  BgSound();
  // The sizes must be known before initStText and addStoryLyrics, which derive the font size and
  // all positions from them.
  W = std::max(Global::_width, Global::_height);
  H = std::min(Global::_width, Global::_height);
  m_storyOver = false;
  initStText();
  m_driver = std::make_unique<StoriesDocClass>(m_stage);
  // Only the movie is handed over, without loadRhyme, so the movie keeps its frame. This driver
  // lays out and steps scenes from the first changeScene on.
  m_driver->_mClip = m_movie;
  addStoryLyrics();
  // The highlight follows the narration's position, so it has no use without sound.
  if (allowSound && m_stage) {
    m_lyricsEnter = m_stage->addEventListener(plat::ev::ENTER_FRAME,
                                              [this](plat::Event&) { onLyricsEnter(); },
                                              {.key = {this, "onLyricsEnter"}});
  }
}

void StoriesLyricsClass::removeTimeout() { m_timeout.cancel(); }

void StoriesLyricsClass::removeAllStuff() {
  // Set before the sounds are stopped, so that a completion callback arriving from now on neither
  // restarts the music nor starts the advance timer.
  m_removed = true;
  auto& sounds = SoundManager::getInstance();
  if (m_musicId) sounds.stopSound(m_musicId);
  if (m_narrationId) sounds.stopSound(m_narrationId);
  m_musicId = m_narrationId = 0;
  m_buttons.destroy();
  if (m_nextBtn) m_nextBtn->removeFromParent();
  if (m_prevBtn) m_prevBtn->removeFromParent();
  m_nextBtn.reset();
  m_prevBtn.reset();
  if (m_textBlock) {
    m_textBlock->removeFromParent();
    m_lyricsEnter.cancel();
  }
  m_textBlock.reset();
  m_field.reset();
  if (m_driver) m_driver->removeEnterFrame();
  m_driver.reset();
}

// --- Sounds -----------------------------------------------------------------------------------

std::optional<std::string> StoriesLyricsClass::storyFile(const std::string& path) const {
  // The device's files win over the asset pack. The pack is asked with a shortened path, but the
  // caller gets the full one, such as "OfflineStories/en/Fox/mainbg.mp3" for "Fox/mainbg.mp3" in
  // English.
  if (FileLookup::checkFileInDevice(path)) return path;
  const std::string fallback = "OfflineStories/" + Global::currentLanguage + "/" + path;
  plat::AssetPack pack = FileLookup::openAssetPack();
  if (pack.available() && pack.open(FileLookup::packPathWithoutFirstFolder(fallback)))
    return fallback;
  return std::nullopt;
}

// Loops the music by starting it again from its own completion callback. The setting is read on
// every round, so switching it off lets the current round play out and then ends the music.
void StoriesLyricsClass::BgSound() {
  if (m_removed || !Global::shouldPlayBG) return;
  const auto path = storyFile(m_folder + "/mainbg.mp3");
  if (!path) {
    plat::trace("StoriesLyricsClass: no story music for " + m_folder);
    return;
  }
  // Callbacks hold a weak reference to m_alive and check it before they touch this object, which
  // may be gone by the time they run.
  std::weak_ptr<bool> alive = m_alive;
  m_musicId = SoundManager::getInstance().playSound(*path, 1, [this, alive] {
    if (alive.lock()) BgSound();
  });
}

void StoriesLyricsClass::playStorySound() {
  if (!allowSound || !m_movie) return;
  auto& sounds = SoundManager::getInstance();
  if (m_narrationId) sounds.stopSound(m_narrationId);
  m_narrationId = 0;
  // The file goes by the movie's frame, so the movie must already stand on the new scene. Folder
  // "Fox$NX" with key "Fox" at frame 3 gives "Fox$NX/MUSIC/snd_Fox_sc3.mp3".
  const std::string path = m_folder + "/MUSIC/snd_" + m_key + "_sc" +
                           std::to_string(m_movie->currentFrame()) + ".mp3";
  const auto found = storyFile(path);
  if (!found) {
    plat::trace("StoriesLyricsClass: no narration " + path + "; the scene waits for next");
    return;
  }
  std::weak_ptr<bool> alive = m_alive;
  m_narrationId = sounds.playSound(*found, 1, [this, alive] {
    if (alive.lock()) storySceneEndedDelayed();
  });
  plat::trace("StoriesLyricsClass: narration " + *found);
}

void StoriesLyricsClass::storySceneEndedDelayed() {
  // The sound has ended, so its id is dropped and later code does not try to stop it.
  m_narrationId = 0;
  if (m_removed) return;
  plat::trace("StoriesLyricsClass: narration ended; the next step in 2,500 ms");
  std::weak_ptr<bool> alive = m_alive;
  // Kept in m_timeout so that the buttons and the destructor can cancel the pending step.
  m_timeout = plat::delayedCall(ADVANCE_DELAY_MS, [this, alive] {
    if (alive.lock()) onStorySndComplete();
  });
}

// Runs after the pause that follows a narration. In a movie of three frames it moves from 1 to 2
// and from 2 to 3, where addStoryLyrics sets m_storyOver; after the narration of frame 3 it takes
// the second branch and reports the end.
void StoriesLyricsClass::onStorySndComplete() {
  if (!m_movie || m_removed) return;
  const bool wasOver = m_storyOver;
  if (!wasOver) {
    changeScene(m_movie->currentFrame() + 1);
  } else if (m_movie->currentFrame() >= m_movie->totalFrames()) {
    if (m_driver) m_driver->removeEnterFrame();
    if (m_prevBtn) m_prevBtn->removeFromParent();
    m_prevBtn.reset();
    // The end is announced once per instance, even if the child goes back and hears the last scene
    // again.
    if (!m_endSent) {
      m_endSent = true;
      plat::trace("StoriesLyricsClass: the story is over; STORY_ENDED");
      AppEvents::send(AppEvents::STORY_ENDED);
    }
  }
  if (m_movie && m_movie->currentFrame() >= m_movie->totalFrames()) m_storyOver = true;
}

// --- Scenes -----------------------------------------------------------------------------------

void StoriesLyricsClass::changeScene(int frame) {
  // The order matters: the tap engine stops stepping before its clips change, the old scene is
  // forgotten before the new one is collected, and the text is built after the jump because it
  // reads the current frame. Stepping resumes once all is in place.
  if (!m_movie || !m_driver) return;
  m_driver->removeEnterFrame();
  m_movie->gotoAndStop(frame);
  m_driver->checkScene();
  m_driver->manageScene();
  addStoryLyrics();
  m_driver->addEnterFrame();
}

void StoriesLyricsClass::gotoNextScene() {
  if (!m_movie || m_removed) return;
  // A pending advance left running would turn one more page shortly after this one.
  removeTimeout();
  if (allowSound && m_narrationId) SoundManager::getInstance().stopSound(m_narrationId);
  m_narrationId = 0;
  changeScene(m_movie->currentFrame() + 1);
}

void StoriesLyricsClass::gotoPrevScene() {
  if (!m_movie || m_removed) return;
  removeTimeout();
  if (allowSound && m_narrationId) SoundManager::getInstance().stopSound(m_narrationId);
  m_narrationId = 0;
  changeScene(m_movie->currentFrame() - 1);
  // Without this reset the narration of the earlier scene would end in the "story over" branch of
  // onStorySndComplete, and the story would not advance by itself.
  m_storyOver = false;
}

std::shared_ptr<plat::MovieClip> StoriesLyricsClass::makeButton(const char* symbol, bool right) {
  const double W = this->W, H = this->H;
  auto btn = makeStoryButton(m_library, symbol, BUTTON_HEIGHT, BUTTON_MARGIN, H, [&](double w) {
    // The right-hand button needs its scaled width to find its left edge, which is why the
    // position is passed as a function.
    return right ? W - BUTTON_MARGIN * H - w : BUTTON_MARGIN * H;
  });
  if (!btn) return nullptr;
  std::weak_ptr<bool> alive = m_alive;
  // Both buttons' listeners live in m_buttons, so a single destroy drops them together.
  m_buttons += btn->addEventListener(plat::ev::CLICK, [this, alive, right](plat::Event&) {
    if (!alive.lock()) return;
    right ? gotoNextScene() : gotoPrevScene();
  });
  return btn;
}

void StoriesLyricsClass::initStText() {
  std::optional<SceneRecord> rec;
  // Looks the record up itself, because InitSettings calls this before addStoryLyrics has set
  // m_record.
  if (m_dict && m_movie) rec = sceneRecordFor(*m_dict, m_key, m_movie->currentFrame());
  // Text sizes are given for a stage 500 wide: size 20 on a stage 1000 wide becomes 40.
  const double size = (rec ? rec->textSize() : SceneRecord::DEFAULT_TEXT_SIZE) / 500.0 * W;
  const std::uint32_t colour = rec ? rec->fontColor() : 0;
  // In Chinese the lit colour equals the font colour, so highlighting does not change the text's
  // look.
  const std::uint32_t lit = !rec ? 0
                            : Global::currentLanguage == "zh-CN" ? rec->fontColor()
                                                                 : rec->highlightColor();
  m_textFormat = {};
  m_textFormat.size = size;
  m_textFormat.color = colour;
  m_textFormat.align = plat::TextAlign::Left;
  m_highlightFormat = m_textFormat;
  m_highlightFormat.color = lit;
}

void StoriesLyricsClass::drawText(const std::string& sentence, double maxWidth,
                                  const std::string& fontName) {
  // A font that is not registered is passed over and the format keeps its default font. Both
  // formats must use the same font, or a word would change shape when lit.
  if (!fontName.empty() && plat::FontRegistry::instance().has(fontName)) {
    m_textFormat.font = fontName;
    m_highlightFormat.font = fontName;
  }
  m_field = std::make_shared<plat::TextField>();
  m_field->setName("storyText");
  m_field->setEmbedFonts(true);
  m_field->setDefaultTextFormat(m_textFormat);
  m_field->setSelectable(false);
  m_field->setAutoSize(plat::AutoSize::Left);
  m_field->setText(sentence);
  // The text is measured as a single line first; wrapping is turned on only when that line is
  // wider than allowed.
  if (m_field->textWidth() > maxWidth) {
    m_field->setMultiline(true);
    m_field->setWordWrap(true);
    m_field->setFieldWidth(maxWidth);
  }
}

void StoriesLyricsClass::scaleLyrics() {
  if (!m_textBlock) return;
  const double w0 = m_textBlock->width(), h0 = m_textBlock->height();
  LyricsBox box{m_textBlock->x(), m_textBlock->y(), w0, h0};
  int runs = 0;
  box = fitBox(box, W, H, &runs);
  // The fit gives sizes, while the block is changed through its scale: a block 500 wide at scale 1
  // that is fitted to 400 gets scale 0.8. An empty block is only moved, which avoids a division by
  // zero.
  if (w0 > 0 && h0 > 0 && (box.w != w0 || box.h != h0)) {
    m_textBlock->setScaleX(m_textBlock->scaleX() * box.w / w0);
    m_textBlock->setScaleY(m_textBlock->scaleY() * box.h / h0);
  }
  m_textBlock->setX(box.x);
  m_textBlock->setY(box.y);
}

void StoriesLyricsClass::addStoryLyrics() {
  if (!m_movie) return;
  // 1. The previous scene's text and next button go.
  if (m_textBlock) m_textBlock->removeFromParent();
  m_textBlock.reset();
  m_field.reset();
  m_words.clear();
  m_times.clear();
  m_ranges.clear();
  // Drops the listeners of both old buttons before new ones are made.
  m_buttons.destroy();
  if (m_nextBtn) m_nextBtn->removeFromParent();
  // 2. This scene's record.
  const int frame = m_movie->currentFrame();
  const int last = m_movie->totalFrames();
  m_record.reset();
  if (m_dict) m_record = sceneRecordFor(*m_dict, m_key, frame);
  m_sentence = m_record ? withoutAt(m_record->sentence()) : std::string();
  // 3, 4. New buttons.
  m_nextBtn = makeButton("stnextbutton", true);
  if (m_prevBtn) m_prevBtn->removeFromParent();
  m_prevBtn = makeButton("stprevbutton", false);
  // 5.
  if (frame <= 1 && m_prevBtn) m_prevBtn->setVisible(false);
  // On the last frame m_storyOver makes the end of the narration report the story's end instead of
  // asking for another scene.
  if (frame >= last) {
    if (m_nextBtn) m_nextBtn->setVisible(false);
    m_storyOver = true;
  }
  // 6.
  initStText();
  playStorySound();
  // 7.
  if (m_record) {
    // A copy for this scene, since the English highlight removes times as it uses them.
    for (double t : m_record->lyricTimes()) m_times.push_back(t);
    m_words = splitWords(m_sentence);
  }
  // 8.
  m_textBlock = std::make_shared<plat::Sprite>();
  m_textBlock->setName("storyTextBlock");
  if (m_stage) {
    // The buttons are added after the text, so they lie above it and stay tappable where the two
    // overlap.
    m_stage->addChild(m_textBlock);
    if (m_prevBtn) m_stage->addChild(m_prevBtn);
    if (m_nextBtn) m_stage->addChild(m_nextBtn);
  }
  // 9.
  if (m_record) {
    // Without a record m_field stays null and m_words empty, and onLyricsEnter does nothing for
    // the scene.
    drawText(m_sentence, m_record->width() * W, m_record->fontName());
    m_textBlock->addChild(m_field);
    m_ranges = wordRanges(m_words, Global::currentLanguage == "zh-CN", m_field->length());
  }
  // 10.
  m_textBlock->setX(m_record ? m_record->marginLeft() * W : 0);
  m_textBlock->setY(m_record ? m_record->marginTop() * H : 0);
  // Runs after the block has its text and position, because the fit starts from both.
  if (m_record) scaleLyrics();
  // 11.
  m_cursor = 0;
  m_start = m_times.empty() ? 0 : m_times.front();
  // Outside English the first two times mark a span that is shared evenly among the words. Times 1
  // and 5 with 8 words give an interval of 0.5, so the third word (k = 2) lights once the position
  // passes 2.
  m_interval = (m_times.size() >= 2 && !m_words.empty())
                   ? (m_times[1] - m_times[0]) / static_cast<double>(m_words.size())
                   : 0;
  plat::trace("StoriesLyricsClass: scene " + std::to_string(frame) + " of " +
              std::to_string(last) + " shown" + (m_record ? "" : " (no text for it)"));
}

// --- Highlight clock --------------------------------------------------------------------------

void StoriesLyricsClass::lightWord(int k, bool unlightPrevious) {
  if (!m_field || k < 0 || k >= static_cast<int>(m_ranges.size())) return;
  const WordRange r = m_ranges[k];
  if (r.end > r.begin) m_field->setTextFormat(m_highlightFormat, r.begin, r.end);
  // In English only the current word stays lit; in the other languages lit words stay lit, so the
  // colour fills the sentence.
  if (unlightPrevious && k > 0) {
    const WordRange p = m_ranges[k - 1];
    if (p.end > p.begin) m_field->setTextFormat(m_textFormat, p.begin, p.end);
  }
  plat::trace("StoriesLyricsClass: word " + std::to_string(k + 1) + " lit");
}

// Lights at most one word per frame; if several are due after a slow frame, the following frames
// catch up.
void StoriesLyricsClass::onLyricsEnter() {
  if (!m_field || m_words.empty()) return;
  const double p = SoundManager::getInstance().getSoundPosition(m_narrationId) * 0.001;
  const int n = static_cast<int>(m_words.size());
  if (Global::currentLanguage == "en") {
    // English has one time per word. With times 0.4 and 0.9, a position of 0.5 lights the first
    // word and the second waits for 0.9. Times beyond the last word are used up without lighting
    // anything.
    if (m_times.empty() || m_times.front() > p) return;
    if (m_cursor < n) lightWord(m_cursor, true);
    ++m_cursor;
    m_times.pop_front();
  } else {
    // Here the times are not consumed: m_start and m_interval already hold what is needed, and
    // m_cursor alone marks the progress.
    if (m_times.size() < 2 || m_cursor >= n) return;
    if (p > m_start + m_cursor * m_interval) {
      lightWord(m_cursor, false);
      ++m_cursor;
    }
  }
}

}  // namespace app

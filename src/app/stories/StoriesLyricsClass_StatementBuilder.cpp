// StoriesLyricsClass_StatementBuilder: sentence band, word cards, drag and drop, narration with
// lit boxes, next and previous.
#include "app/stories/StoriesLyricsClass_StatementBuilder.h"

#include <algorithm>
#include <cctype>

#include "app/core/Constants.h"
#include "app/core/FirebaseHandler.h"
#include "app/core/Global.h"
#include "app/core/LoadFont.h"
#include "app/core/SoundManager.h"
#include "app/stories/StoriesLyricsClass.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/input/input_router.h"
#include "platform/io/files.h"
#include "platform/loop/runtime.h"
#include "platform/media/sound.h"
#include "platform/movie/movie.h"
#include "platform/util/trace.h"

namespace app {

StoriesLyricsClass_StatementBuilder::StoriesLyricsClass_StatementBuilder() = default;

StoriesLyricsClass_StatementBuilder::~StoriesLyricsClass_StatementBuilder() {
  // Stops the sounds and takes the sprites off their parents when the owner has not already done
  // so; after an explicit removeAllStuff the flag keeps the teardown from running twice.
  if (!m_removed) removeAllStuff();
}

// --- Pure parts -------------------------------------------------------------------------------

std::vector<bool> StoriesLyricsClass_StatementBuilder::boxedWords(
    const std::vector<std::string>& sentenceWords, const std::vector<std::string>& entries) {
  std::vector<bool> used(entries.size(), false);
  std::vector<bool> boxed(sentenceWords.size(), false);
  for (std::size_t i = 0; i < sentenceWords.size(); ++i) {
    for (std::size_t e = 0; e < entries.size(); ++e) {
      // The match is exact, so case and punctuation count: the entry "cat" does not box the word
      // "cat.".
      if (!used[e] && entries[e] == sentenceWords[i]) {
        used[e] = true;
        boxed[i] = true;
        break;
      }
    }
  }
  return boxed;
}

std::vector<plat::Point> StoriesLyricsClass_StatementBuilder::layoutHolders(
    const std::vector<double>& widths, double W) {
  std::vector<plat::Point> out;
  double x = LINE_LEFT * W;
  int line = 0;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    // The first word does not wrap, so a word wider than the whole line cannot leave an empty line
    // above it. A later one that is too wide gets a line of its own and runs past the limit.
    if (i > 0 && x + widths[i] > LINE_RIGHT * W) {
      x = LINE_LEFT * W;
      ++line;
    }
    out.push_back({x, LINE_STEP * line});
    x += widths[i];
  }
  return out;
}

int StoriesLyricsClass_StatementBuilder::takingWord(const plat::Rect& card,
                                                    const std::vector<plat::Rect>& wordBounds,
                                                    const std::vector<std::string>& wordTexts,
                                                    const std::string& entry) {
  // The two lists run in step, one bounds and one text per sentence word; the shorter length
  // guards the indexing.
  const std::size_t n = std::min(wordBounds.size(), wordTexts.size());
  // Touching the word's bounds is enough, the card need not cover it. When several equal words are
  // touched, the first in sentence order is returned.
  for (std::size_t i = 0; i < n; ++i)
    if (wordBounds[i].intersects(card) && wordTexts[i] == entry) return static_cast<int>(i);
  return -1;
}

std::optional<std::string> StoriesLyricsClass_StatementBuilder::wordSoundName(
    const std::string& entry) {
  std::string name;
  // Turns an entry into a file name: the listed punctuation is dropped anywhere in the text and
  // the rest is lowercased, so "Cat," becomes "cat". Other marks, such as an apostrophe, stay in
  // the name.
  for (char c : entry) {
    if (c == '.' || c == ',' || c == ';' || c == '?' || c == ':' || c == '"') continue;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // the bytes of accented UTF-8 letters can be where char is signed.
    name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  // An entry of punctuation alone ends up empty and names no file. A slash is refused because the
  // name must be one file directly in the WORDS folder.
  if (name.empty() || !plat::isSafeRelativePath(name) ||
      name.find('/') != std::string::npos)
    return std::nullopt;
  return name;
}

std::string StoriesLyricsClass_StatementBuilder::narrationPath(const std::string& categoryName,
                                                               const std::string& lang,
                                                               const std::string& folder,
                                                               int frame, bool* inApp) {
  // A story whose folder is its own name ships with the app; a pack's folder is its downName.
  const bool shipped = folder == categoryName;
  // Tells the caller which root the returned path belongs to; the path alone is not enough to open
  // the file. Passing null skips it.
  if (inApp) *inApp = shipped;
  const std::string rel = lang + "/" + folder + "/MUSIC/snd_" + storyKeyOfFolder(folder) + "_sc" +
                          std::to_string(frame) + ".mp3";
  return std::string(shipped ? AppConstants::LOCAL_FOLDER : AppConstants::DOWNLOAD_FOLDER) + "/" +
         rel;
}

// --- Set-up and teardown ----------------------------------------------------------------------

void StoriesLyricsClass_StatementBuilder::InitSettings(
    const std::shared_ptr<plat::Stage>& stage, const StoryDictionary* dict,
    const std::shared_ptr<plat::MovieClip>& movie, const std::string& storyName,
    const std::string& categoryName, const std::shared_ptr<plat::Movie>& library) {
  // The order matters from here on: BgSound needs the folder and a cleared m_removed, and
  // addStoryLyrics needs the sizes, the movie, the dictionary and the library.
  m_stage = stage;
  m_dict = dict;
  m_movie = movie;
  m_folder = storyName;
  m_key = storyKeyOfFolder(storyName);
  m_category = categoryName;
  m_library = library;
  m_removed = false;
  if (Global::fontLoader) Global::fontLoader->registerFontClass(SENTENCE_FONT_CLASS);
  BgSound();
  // The longer side is taken as the width, so the layout is landscape whichever way round the
  // sizes are reported: 600 x 1000 gives W = 1000 and H = 600.
  W = std::max(Global::_width, Global::_height);
  H = std::min(Global::_width, Global::_height);
  m_driver = std::make_unique<StoriesDocClass>(m_stage);
  m_driver->_mClip = m_movie;
  addStoryLyrics();
}

void StoriesLyricsClass_StatementBuilder::removeAllStuff() {
  // Set before any sound is stopped, so that a completion callback of the music arriving during or
  // after the teardown does not start it again through BgSound.
  m_removed = true;
  // 1. Story music.
  if (m_musicId) SoundManager::getInstance().stopSound(m_musicId);
  m_musicId = 0;
  // 2. The scene driver's step.
  if (m_driver) m_driver->removeEnterFrame();
  // 3. Band, block and cards.
  removeWords();
  // 4. Every sound the builder started (the narration, word sounds, the buzzer). The mixer's
  // global stop would also silence the app's own music, which is not the builder's to stop.
  stopNarration();
  for (auto& [sound, channel] : m_oneShots)
    if (channel) channel->stop();
  m_oneShots.clear();
  // 5. Buttons.
  m_sceneTaps.destroy();
  if (m_nextBtn) m_nextBtn->removeFromParent();
  if (m_prevBtn) m_prevBtn->removeFromParent();
  m_nextBtn.reset();
  m_prevBtn.reset();
  // 6. Highlighting (stopped with the narration).
  m_driver.reset();
}

// --- Sounds -----------------------------------------------------------------------------------

void StoriesLyricsClass_StatementBuilder::BgSound() {
  // Loops the music by starting it again each time it completes. The switch is read on each pass,
  // so turning it off lets the current pass finish and then ends the loop.
  if (m_removed || !Global::shouldPlayBG) return;
  std::weak_ptr<bool> alive = m_alive;
  m_musicId = SoundManager::getInstance().playSound(m_folder + "/mainbg.mp3", 1, [this, alive] {
    // The life check must come first: once the object is gone, reading m_removed through `this`
    // would touch freed memory. The other callbacks in this class follow the same pattern.
    if (alive.lock() && !m_removed) BgSound();
  });
}

void StoriesLyricsClass_StatementBuilder::playOnce(plat::Root root, const std::string& path) {
  auto& files = plat::Files::current();
  const auto native = files.resolve(root, path);
  // A missing file is passed over silently; callers that want it known trace it themselves.
  if (!native || !files.exists(root, path)) return;
  auto sound = std::make_shared<plat::Sound>();
  sound->load(*native);
  auto channel = sound->play();
  // Drop the ones that have ended.
  std::erase_if(m_oneShots, [](const auto& p) { return !p.second || !p.second->playing(); });
  // The pair is kept so that removeAllStuff can stop a sound that is still playing. Ended pairs
  // are dropped only when the next sound starts, so the list stays short without a completion
  // listener.
  m_oneShots.emplace_back(std::move(sound), std::move(channel));
}

void StoriesLyricsClass_StatementBuilder::txtToSpeach(const std::string& entry) {
  const auto name = wordSoundName(entry);
  if (!name) {
    plat::trace("StatementBuilder: no word sound for an entry that names no file");
    return;
  }
  // A pack keeps its word sounds in its own folder; the shipped stories in the app folder.
  const bool pack = m_folder != m_category;
  const std::string path = std::string(pack ? AppConstants::DOWNLOAD_FOLDER
                                            : AppConstants::LOCAL_FOLDER) +
                           "/en/" + m_folder + "/WORDS/" + *name + ".mp3";
  const plat::Root root = pack ? plat::Root::Storage : plat::Root::App;
  // Checked here as well as in playOnce, so that the trace below names only a sound that is there.
  if (!plat::Files::current().exists(root, path)) return;
  plat::trace("StatementBuilder: word sound " + path);
  playOnce(root, path);
}

void StoriesLyricsClass_StatementBuilder::playWrongSound() {
  plat::trace(std::string("StatementBuilder: wrong drop; ") + WRONG_SOUND);
  playOnce(plat::Root::App, WRONG_SOUND);
}

bool StoriesLyricsClass_StatementBuilder::narrationPlaying() const {
  return m_narrationChannel && m_narrationChannel->playing();
}

void StoriesLyricsClass_StatementBuilder::stopNarration() {
  // Both listeners go before the channel is stopped, so neither the highlight step nor the end
  // handler can act on a narration that is being taken down. The boxes are not redrawn here; a lit
  // one stays lit until its scene is rebuilt or it is redrawn.
  m_highlightStep.cancel();
  m_narrationEnd.cancel();
  if (m_narrationChannel) m_narrationChannel->stop();
  m_narrationChannel.reset();
  m_narration.reset();
}

// Starts the narration of the frame the movie stands on. It is reached when the last card has been
// placed, or straight from addStoryLyrics when the scene has no cards.
void StoriesLyricsClass_StatementBuilder::PlaySentancebuilder_sound() {
  if (!m_movie || m_removed) return;
  m_highlight = 0;
  bool inApp = true;
  const std::string path = narrationPath(m_category, Global::currentLanguage, m_folder,
                                         m_movie->currentFrame(), &inApp);
  auto& files = plat::Files::current();
  // Must match the choice narrationPath made: shipped stories are read from the app, packs from
  // storage.
  const plat::Root root = inApp ? plat::Root::App : plat::Root::Storage;
  const auto native = files.resolve(root, path);
  if (!native || !files.exists(root, path)) {
    plat::trace("StatementBuilder: no narration " + path + "; the scene stays silent");
    return;
  }
  // Ends a narration that may still be running, with its listeners, before the members are
  // overwritten.
  stopNarration();
  m_narration = std::make_shared<plat::Sound>();
  m_narration->load(*native);
  m_narrationChannel = m_narration->play();
  std::weak_ptr<bool> alive = m_alive;
  m_narrationEnd = m_narrationChannel->addEventListener(
      plat::ev::SOUND_COMPLETE, [this, alive](plat::Event&) {
        if (alive.lock()) storySceneEndedDelayed();
      });
  // The highlight step hangs on the stage's frame event; without a stage the narration still
  // plays, but no box lights up.
  if (m_stage) {
    m_highlightStep = m_stage->addEventListener(
        plat::ev::ENTER_FRAME, [this, alive](plat::Event&) {
          if (alive.lock()) onLyricsEnter_forWordbox();
        });
  }
  plat::trace("StatementBuilder: narration " + path);
}

void StoriesLyricsClass_StatementBuilder::onLyricsEnter_forWordbox() {
  if (!m_narrationChannel) return;
  // The channel reports milliseconds, while the scene's times are compared in seconds.
  const double p = m_narrationChannel->position() * 0.001;
  if (!m_times.empty() && m_times.front() <= p &&
      m_highlight < static_cast<int>(m_words.size())) {
    // m_highlight is the next word due, so the last one handled is m_highlight - 1. Words without
    // a box draw nothing but still use up a time, which keeps the times in step with the whole
    // sentence and not just its boxes.
    changeboxbgcolorTo(m_words[m_highlight], true);
    if (m_highlight > 0) changeboxbgcolorTo(m_words[m_highlight - 1], false);
    m_lit = m_words[m_highlight].boxed ? m_highlight : -1;
    ++m_highlight;
    m_times.pop_front();
  }
  // With the last word reached there is nothing left to light. Its box stays lit until
  // storySceneEndedDelayed clears it. If there are fewer times than words, the step runs on until
  // the narration ends.
  if (m_highlight >= static_cast<int>(m_words.size())) m_highlightStep.cancel();
}

// Runs as soon as the narration completes. It clears the last lit box and leaves the scene on
// show; the story moves on only through the next and previous buttons.
void StoriesLyricsClass_StatementBuilder::storySceneEndedDelayed() {
  m_highlightStep.cancel();
  // The range check covers a narration that ended before any word was lit, where m_highlight - 1
  // would be -1.
  if (m_highlight > 0 && m_highlight <= static_cast<int>(m_words.size()))
    changeboxbgcolorTo(m_words[m_highlight - 1], false);
  m_lit = -1;
  m_narrationEnd.cancel();
  m_narrationChannel.reset();
  plat::trace("StatementBuilder: narration ended");
}

// --- Scenes -----------------------------------------------------------------------------------

void StoriesLyricsClass_StatementBuilder::changeScene(int frame) {
  if (!m_movie || !m_driver || m_removed) return;
  // 1, 2.
  m_driver->removeEnterFrame();
  stopNarration();
  if (m_dragging && plat::Runtime::exists()) plat::Runtime::current().input().stopDrag();
  // A drag left open here would block the new scene, because doWordMove refuses a card while
  // m_dragging holds a value.
  m_dragging.reset();
  m_mouseUp.cancel();
  // 3, 4.
  m_movie->gotoAndStop(frame);
  m_driver->checkScene();
  m_driver->manageScene();
  m_driver->addEnterFrame();
  // 5.
  addStoryLyrics();
}

void StoriesLyricsClass_StatementBuilder::gotoNextScene() {
  // Frames count from 1 to totalFrames, so on the last scene this does nothing; gotoPrevScene does
  // the same on scene 1.
  if (m_movie && m_movie->currentFrame() < m_movie->totalFrames())
    changeScene(m_movie->currentFrame() + 1);
}

void StoriesLyricsClass_StatementBuilder::gotoPrevScene() {
  if (m_movie && m_movie->currentFrame() > 1) changeScene(m_movie->currentFrame() - 1);
}

std::shared_ptr<plat::MovieClip> StoriesLyricsClass_StatementBuilder::makeButton(
    const char* symbol, bool right) {
  const double W = this->W, H = this->H;
  auto btn = makeStoryButton(m_library, symbol, BUTTON_HEIGHT, BUTTON_MARGIN, H, [&](double w) {
    // The right button is placed from the stage's right edge by its own width: with W = 1000 and w
    // = 100 it stands at 899, leaving a gap of 1. The left one uses a margin taken from H.
    return right ? W - 1.01 * w : BUTTON_MARGIN * H;
  });
  // Callers must allow for a null button; the scene then simply lacks it.
  if (!btn) return nullptr;
  std::weak_ptr<bool> alive = m_alive;
  m_sceneTaps += btn->addEventListener(plat::ev::CLICK, [this, alive, right](plat::Event& e) {
    if (!alive.lock()) return;
    e.stopPropagation();
    // Comes last in the handler, because changing the scene destroys m_sceneTaps, which holds this
    // very listener, and replaces the button.
    right ? gotoNextScene() : gotoPrevScene();
  });
  return btn;
}

void StoriesLyricsClass_StatementBuilder::removeWords() {
  // The sprite under drag is one of the cards removed below, so the input router has to let go of
  // it first.
  if (m_dragging && plat::Runtime::exists()) plat::Runtime::current().input().stopDrag();
  m_dragging.reset();
  m_mouseUp.cancel();
  if (m_band) m_band->removeFromParent();
  if (m_block) m_block->removeFromParent();
  for (auto& c : m_cards)
    if (c.sprite) c.sprite->removeFromParent();
  m_band.reset();
  m_block.reset();
  // Only the words and cards are cleared. The times, the counters and the card listeners in
  // m_sceneTaps are reset by addStoryLyrics or removeAllStuff.
  m_words.clear();
  m_cards.clear();
}

// Rebuilds the whole overlay for the current frame, both at the start and after each scene change.
// Without a record for the frame there is no sentence, card or narration, but the buttons still
// appear.
void StoriesLyricsClass_StatementBuilder::addStoryLyrics() {
  if (!m_movie) return;
  // 1.
  removeWords();
  // Drops the listeners of the old buttons and cards together; the new ones are collected in the
  // same scope further down.
  m_sceneTaps.destroy();
  if (m_nextBtn) m_nextBtn->removeFromParent();
  if (m_prevBtn) m_prevBtn->removeFromParent();
  // 2.
  const int frame = m_movie->currentFrame();
  const int last = m_movie->totalFrames();
  m_record.reset();
  if (m_dict) m_record = sceneRecordFor(*m_dict, m_key, frame);
  m_times.clear();
  if (m_record)
    for (double t : m_record->lyricTimes()) m_times.push_back(t);
  // These three must start afresh with the scene: the count of placed cards decides when the
  // narration starts, and the highlight index points into the new word list.
  m_placed = 0;
  m_highlight = 0;
  m_lit = -1;
  // 3.
  m_nextBtn = makeButton("stnextbutton", true);
  m_prevBtn = makeButton("stprevbutton", false);
  // The button is hidden, not left out, at either end of the story; in a story of one scene both
  // are hidden.
  if (frame <= 1 && m_prevBtn) m_prevBtn->setVisible(false);
  if (frame >= last && m_nextBtn) m_nextBtn->setVisible(false);
  // 4.
  if (frame >= last) {
    // Sent on arrival at the last scene, before its cards are placed, and again whenever that
    // scene is set up anew.
    plat::AnalyticsParams params{{COMPLETED_PARAM, m_key}};
    FirebaseHandler::fireEvent(COMPLETED_EVENT, params);
    plat::trace(std::string("StatementBuilder: ") + COMPLETED_EVENT + " " + m_key);
  }
  // 5.
  initStText();
  makeStatement();
  makedragdropWords();
  // 6.
  if (m_stage) {
    // Added after the band, the block and the cards, so that the buttons lie on top of them.
    if (m_prevBtn) m_stage->addChild(m_prevBtn);
    if (m_nextBtn) m_stage->addChild(m_nextBtn);
  }
  plat::trace("StatementBuilder: scene " + std::to_string(frame) + " of " +
              std::to_string(last) + " set up, " + std::to_string(m_cards.size()) + " cards");
  // A scene that offers no card is complete at once.
  if (m_record && m_cards.empty()) PlaySentancebuilder_sound();
}

void StoriesLyricsClass_StatementBuilder::initStText() {
  // Text sizes are given for a stage 500 wide and scaled to the real one: a size of 25 at W = 1000
  // becomes 50.
  const double size = (m_record ? m_record->textSize() : SceneRecord::DEFAULT_TEXT_SIZE) / 500.0 * W;
  auto& fonts = plat::FontRegistry::instance();
  const bool own = fonts.has(SENTENCE_FONT);
  const std::string sceneFont = m_record ? m_record->fontName() : std::string();
  const std::uint32_t sceneColour = m_record ? m_record->fontColor() : 0;
  m_wordFormat = {};
  m_wordFormat.size = size;
  m_wordFormat.align = plat::TextAlign::Center;
  // The builder's own font wins when it is registered, then the scene's font if that is
  // registered; otherwise the format keeps its default font.
  if (own) {
    m_wordFormat.font = SENTENCE_FONT;
  } else if (!sceneFont.empty() && fonts.has(sceneFont)) {
    m_wordFormat.font = sceneFont;
  }
  // Copied before the colour is set, so words and cards share font, size and alignment and differ
  // only in colour. The scene's colour is used only when the builder's own font is absent.
  m_cardFormat = m_wordFormat;
  m_wordFormat.color = own ? PLAIN_TEXT : sceneColour;
  m_cardFormat.color = own ? CARD_TEXT : sceneColour;
}

std::shared_ptr<plat::TextField> StoriesLyricsClass_StatementBuilder::makeField(
    const std::string& text, const plat::TextFormat& f) {
  auto field = std::make_shared<plat::TextField>();
  field->setEmbedFonts(true);
  field->setSelectable(false);
  // The format goes in before the text so that the text is set in it. The field has no size of its
  // own yet: callers measure the text and then set width and height.
  field->setDefaultTextFormat(f);
  field->setText(text);
  return field;
}

// Draws the outline a boxed word starts with, filled with zero alpha so the band shows through.
// The field must already have its final size, since the box is drawn from it.
void StoriesLyricsClass_StatementBuilder::wordBgBox(Word& w) {
  if (!w.box || !w.field) return;
  auto& g = w.box->graphics();
  g.clear();
  g.lineStyle(2, BOX_LINE, 1);
  g.beginFill(0x000000, 0);
  g.drawRoundRect(0, 0, w.field->fieldWidth(), w.field->fieldHeight(), CORNER, CORNER);
  g.endFill();
}

void StoriesLyricsClass_StatementBuilder::changeboxbgcolorTo(Word& w, bool lit) {
  // A word without a box is passed over, which lets the highlight code call this for every word of
  // the sentence.
  if (!w.box || !w.field) return;
  auto& g = w.box->graphics();
  g.clear();
  // A stroke is centred on its path: the 2-unit line at 0 reaches out to -1, and this 3-unit line
  // at 0.5 also reaches -1, so the box does not seem to grow when it lights up.
  g.lineStyle(3, BOX_LINE, 1);
  g.beginFill(lit ? BOX_LINE : 0x000000, BAND_ALPHA);
  // The outer size stays that of the unlit box: the thicker line is drawn inside it.
  g.drawRoundRect(0.5, 0.5, w.field->fieldWidth() - 1, w.field->fieldHeight() - 1, CORNER, CORNER);
  g.endFill();
  if (lit) plat::trace("StatementBuilder: box \"" + w.text + "\" lit");
}

void StoriesLyricsClass_StatementBuilder::makeStatement() {
  if (!m_record) return;
  // 1, 2.
  const std::vector<std::string> texts =
      StoriesLyricsClass::splitWords(withoutAt(m_record->sentence()));
  const std::vector<std::string> entries = m_record->hasWordsField()
                                               ? m_record->words()
                                               : std::vector<std::string>{};
  // Boxes and cards come from the same entries, so each box stands for one card. A scene without a
  // words field gets plain words only.
  const std::vector<bool> boxed = boxedWords(texts, entries);
  m_block = std::make_shared<plat::Sprite>();
  m_block->setName("sentenceBlock");
  std::vector<double> widths;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    Word w;
    w.text = texts[i];
    w.boxed = boxed[i];
    plat::TextFormat f = m_wordFormat;
    if (w.boxed) f.color = BOXED_TEXT;
    w.field = makeField(w.text, f);
    // The padding is part of the width handed to layoutHolders, so it also makes the gap between
    // neighbouring words.
    w.field->setFieldWidth(w.field->textWidth() + WORD_PADDING);
    w.field->setFieldHeight(w.field->textHeight());
    w.holder = std::make_shared<plat::Sprite>();
    w.holder->setName("word" + std::to_string(i));
    if (w.boxed) {
      w.box = std::make_shared<plat::Shape>();
      // Added before the field, so the box lies behind its text.
      w.holder->addChild(w.box);
      wordBgBox(w);
    }
    w.holder->addChild(w.field);
    widths.push_back(w.field->fieldWidth());
    // Words are stored in sentence order, with plain words included. The highlight times, the
    // places below and the index returned by takingWord all rely on that order.
    m_words.push_back(std::move(w));
  }
  // 3.
  const auto places = layoutHolders(widths, W);
  double blockHeight = 0;
  for (std::size_t i = 0; i < m_words.size(); ++i) {
    m_words[i].holder->setX(places[i].x);
    m_words[i].holder->setY(places[i].y);
    m_block->addChild(m_words[i].holder);
    // Ends as the bottom edge of the lowest word, which sets how tall the band must be.
    blockHeight = std::max(blockHeight, places[i].y + m_words[i].field->fieldHeight());
  }
  // 4.
  const double bandH = bandHeight(blockHeight);
  m_band = std::make_shared<plat::Sprite>();
  m_band->setName("sentenceBand");
  m_band->graphics().beginFill(0x000000, BAND_ALPHA);
  m_band->graphics().drawRect(0, 0, W, bandH);
  m_band->graphics().endFill();
  // The band sits on the stage's bottom edge and grows upwards with the number of lines; the block
  // starts 5 below the band's top.
  m_band->setY(H - bandH);
  m_block->setY(H - bandH + 5);
  if (m_stage) {
    // Band first, so that the words are drawn over it.
    m_stage->addChild(m_band);
    m_stage->addChild(m_block);
  }
}

// Stacks one card per entry in a column down the right side. The narration waits until all are
// placed, so each entry has to equal a word of the sentence exactly, punctuation included.
void StoriesLyricsClass_StatementBuilder::makedragdropWords() {
  if (!m_record || !m_record->hasWordsField()) return;
  const auto entries = m_record->words();
  double y = CARD_TOP * H;
  for (std::size_t t = 0; t < entries.size(); ++t) {
    Card c;
    c.entry = entries[t];
    auto field = makeField(c.entry, m_cardFormat);
    const double w = field->textWidth() + WORD_PADDING;
    const double h = CARD_HEIGHT * field->textHeight();
    field->setFieldWidth(w);
    field->setFieldHeight(h);
    field->setY((h - field->textHeight()) / 2 - 2);
    c.sprite = std::make_shared<plat::Sprite>();
    c.sprite->setName("card" + std::to_string(t));
    auto& g = c.sprite->graphics();
    g.lineStyle(2, BOX_LINE, 1);
    g.beginFill(0xFFFFFF, 1);
    g.drawRoundRect(0, 0, w, h, CORNER, CORNER);
    g.endFill();
    c.sprite->addChild(field);
    // Presses on the text then count as presses on the card itself, and the field inside takes no
    // mouse events.
    c.sprite->setMouseChildren(false);
    c.sprite->setButtonMode(true);
    // Cards are aligned by their right edges. The position is kept because checkObj puts a wrongly
    // dropped card back there.
    c.home = {CARD_RIGHT * W - w, y};
    c.sprite->setX(c.home.x);
    c.sprite->setY(c.home.y);
    y += h + CARD_GAP;
    std::weak_ptr<bool> alive = m_alive;
    // The handler captures the index and not a reference, since m_cards may move its elements in
    // memory as further cards are added.
    m_sceneTaps += c.sprite->addEventListener(plat::ev::MOUSE_DOWN, [this, alive, t](plat::Event& e) {
      if (!alive.lock()) return;
      e.stopPropagation();
      doWordMove(t);
    });
    if (m_stage) m_stage->addChild(c.sprite);
    m_cards.push_back(std::move(c));
  }
}

// --- Drag and drop ----------------------------------------------------------------------------

void StoriesLyricsClass_StatementBuilder::setCardsEnabled(bool on) {
  // Placed cards are skipped, so the re-enabling after each drop does not bring them back into
  // play.
  for (auto& c : m_cards)
    if (c.sprite && !c.placed) c.sprite->setMouseEnabled(on);
}

void StoriesLyricsClass_StatementBuilder::doWordMove(std::size_t index) {
  // One card at a time: a second press during a drag, or one on a placed card, is ignored.
  if (m_dragging || index >= m_cards.size() || m_cards[index].placed || !m_stage) return;
  m_dragging = index;
  setCardsEnabled(false);
  txtToSpeach(m_cards[index].entry);
  auto card = m_cards[index].sprite;
  // Adding it again moves the card to the top of the stage's display list, so it passes over the
  // other cards, the band and the buttons.
  m_stage->addChild(card);
  if (plat::Runtime::exists()) plat::Runtime::current().input().startDrag(card);
  std::weak_ptr<bool> alive = m_alive;
  // Listens on the stage and not on the card, so the release is noticed wherever it happens.
  m_mouseUp = m_stage->addEventListener(plat::ev::MOUSE_UP, [this, alive](plat::Event&) {
    if (alive.lock()) onMouseUp();
  });
  plat::trace("StatementBuilder: card \"" + m_cards[index].entry + "\" picked up");
}

void StoriesLyricsClass_StatementBuilder::onMouseUp() {
  if (!m_dragging) return;
  const std::size_t index = *m_dragging;
  // The drag is closed before the drop is judged, so a further release finds nothing to do and the
  // next card can be picked up.
  m_dragging.reset();
  m_mouseUp.cancel();
  if (plat::Runtime::exists()) plat::Runtime::current().input().stopDrag();
  checkObj(index);
}

void StoriesLyricsClass_StatementBuilder::checkObj(std::size_t index) {
  if (index >= m_cards.size()) return;
  Card& card = m_cards[index];
  std::vector<plat::Rect> bounds;
  std::vector<std::string> texts;
  for (const auto& w : m_words) {
    // Words and card are both measured in the stage's coordinates, as they have different parents.
    // A word without a field still adds an entry, which keeps the index in line with m_words.
    bounds.push_back(w.field ? w.field->getBounds(m_stage.get()) : plat::Rect{});
    texts.push_back(w.text);
  }
  const int k = takingWord(card.sprite->getBounds(m_stage.get()), bounds, texts, card.entry);
  if (k >= 0) {
    Word& w = m_words[k];
    card.placed = true;
    // The card vanishes and the sentence word is recoloured in its place; the sprite itself stays
    // in m_cards until the scene is rebuilt.
    card.sprite->setVisible(false);
    card.sprite->setMouseEnabled(false);
    w.placed = true;
    plat::TextFormat f = w.field->defaultTextFormat();
    f.color = PLACED_TEXT;
    // The default format covers text set later, and setTextFormat recolours the text already
    // there; both are set so that they agree.
    w.field->setDefaultTextFormat(f);
    w.field->setTextFormat(f);
    ++m_placed;
    plat::trace("StatementBuilder: \"" + card.entry + "\" placed on word " + std::to_string(k + 1) +
                " (" + std::to_string(m_placed) + " of " + std::to_string(m_cards.size()) + ")");
  } else {
    // A drop on no word at all counts as wrong too: the card goes home and the buzzer sounds.
    card.sprite->setX(card.home.x);
    card.sprite->setY(card.home.y);
    playWrongSound();
  }
  setCardsEnabled(true);
  // True only after the drop that places the last card; with three cards, the third correct drop
  // starts the narration.
  if (m_placed == static_cast<int>(m_cards.size())) PlaySentancebuilder_sound();
}

}  // namespace app

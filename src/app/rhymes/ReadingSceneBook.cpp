// ReadingSceneBook: pages on the scene engine with the text box, page turns, end picture.
#include "app/rhymes/ReadingSceneBook.h"

#include "app/core/Constants.h"
#include "app/core/EmbeddedAssets.h"
#include "app/rhymes/BookScreen.h"
#include "app/rhymes/RhymeTextBox.h"
#include "app/rhymes/SceneRunner.h"
#include "app/rhymes/Sound_Class.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/events/event.h"
#include "platform/io/files.h"
#include "platform/loop/runtime.h"
#include "platform/loop/timer.h"
#include "platform/media/sound.h"
#include "platform/movie/symbol_registry.h"
#include "platform/render/renderer.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {
namespace {

// Runs a reading book as a chain of pages. setHome builds the text box, buttons, music and scene
// runner, then shows page 1; nextscene and prevscene leave the current page and call setUpPage for
// another, or scene17 for the end picture. The movie's current frame is the page number, and
// m_atEnd marks the time when it stands on the end picture instead. Listeners and delayed calls
// capture this, so their tokens and scopes are members that remove cancels.
std::shared_ptr<plat::MovieClip> pageButton(const char* symbol, const char* book) {
  if (!plat::Runtime::exists()) return nullptr;
  auto& reg = plat::Runtime::current().symbols();
  if (!reg.hasDefinition(symbol)) {
    plat::traceMissing(std::string(book) + ": no symbol " + symbol);
    return nullptr;
  }
  return std::dynamic_pointer_cast<plat::MovieClip>(reg.create(symbol));
}

}  // namespace

std::string ReadingSceneBook::musicFolder() const {
  return std::string(AppConstants::RHYMES_FOLDER) + "/" + m_data.book().key + "/Music/";
}

ReadingSceneBook::ReadingSceneBook(std::shared_ptr<plat::Stage> stage, const BookData& data)
    : m_data(data), m_stage(std::move(stage)) {
  makeTapSoundPlayer(m_data.book().key, m_data.book().numberedSounds, _storysound, _tlpstorysound);
  const BookScreen s = BookScreen::current();
  _width = s.width;
  _height = s.height;
  if (!m_data.book().keepAwake) {
    plat::trace(std::string(m_data.readingName) + ": book screen " + std::to_string(_width) +
                " x " + std::to_string(_height));
  } else if (plat::ServiceRegistry::exists()) {
    plat::ServiceRegistry::current().app().keepAwake(true);
  }
  // The page texts are the book's content, one page a line.
  const std::string rel = std::string(AppConstants::RHYMES_FOLDER) + "/" + m_data.book().key +
                          "/DATA/pages.txt";
  if (auto text = plat::Files::current().readText(plat::Root::App, rel)) {
    std::size_t from = 0;
    // Blank lines are kept so later pages hold their numbers, while a final newline adds no page:
    // "One\n\nTwo\n" gives "One", "" and "Two".
    while (from < text->size()) {
      std::size_t at = text->find('\n', from);
      if (at == std::string::npos) at = text->size();
      m_pageTexts.push_back(text->substr(from, at - from));
      from = at + 1;
    }
  } else {
    plat::trace(std::string(m_data.readingName) + ": " + rel + " not found; the pages show no text");
  }
}

ReadingSceneBook::~ReadingSceneBook() { remove(); }

void ReadingSceneBook::setHome(const std::shared_ptr<plat::MovieClip>& movie,
                                     const std::string& mode, bool music) {
  m_clip = movie;
  m_mode = mode;
  bgMusicToggleMusic = music;
  m_box = std::make_unique<RhymeTextBox>(m_stage, _width, _height, mode == "forme",
                                         musicFolder());
  btnnext = pageButton("stnextbutton", m_data.readingName);
  btnpre = pageButton("stprevbutton", m_data.readingName);
  // Walks over pointers to the members, not copies, so that comparing with &btnnext tells which
  // button this is.
  for (auto* b : {&btnnext, &btnpre}) {
    auto& btn = *b;
    if (!btn || !m_stage) continue;
    const bool next = b == &btnnext;
    btn->setName(next ? "nextButton" : "prevButton");
    btn->setMouseChildren(false);
    m_stage->addChild(btn);
    const double w = btn->width();
    // Brings the button to a tenth of the screen width. At _width 1920, a button 384 wide at scale
    // 1 gets 0.5 and measures 192. The x below reads the width again, so it has to follow: 1920 -
    // 192 - 10 = 1718.
    if (w > 0) btn->setScale(btn->scaleX() * 0.1 * _width / w);
    btn->setX(next ? _width - btn->width() - 10 : 10);
    btn->setY(_height / 2);
    m_scope += btn->addEventListener(plat::ev::CLICK, [this, next](plat::Event&) {
      if (next) {
        nextscene();
      } else {
        prevscene();
      }
    });
  }
  // The music loop: loaded in both modes, played only with music on.
  storymusic = std::make_shared<plat::Sound>();
  const std::string loop = musicFolder() + m_data.musicLoop + ".mp3";
  if (auto native = plat::Files::current().resolve(plat::Root::App, loop);
      native && plat::Files::current().exists(plat::Root::App, loop)) {
    storymusic->load(*native);
  }
  if (bgMusicToggleMusic) rhyme_loop();
  // Without a movie the buttons and music are still set up, but there is no runner, and both turn
  // methods return at once because m_clip is null.
  if (!m_clip) return;
  m_runner = std::make_unique<SceneRunner>(m_clip, _width, _height);
  m_runner->setSounds(_storysound.get());
  m_runner->setNumberedSounds(_tlpstorysound.get());
  m_runner->setEnableMouse(m_data.book().enableMouse);
  // phraseStep compares the word timer's count with the phrase's word count, so it has to be
  // polled; this hook is what moves the box on to its next phrase.
  m_runner->setFrameHook([this] {
    if (m_box) m_box->phraseStep();
  });
  setUpPage(1);
}

// Each replay has its own channel, so the completion listener is attached anew every time round.
void ReadingSceneBook::rhyme_loop() {
  storymusicchan = storymusic->play(0);
  m_loopDone = storymusicchan->addEventListener(plat::ev::SOUND_COMPLETE,
                                                  [this](plat::Event&) { rhyme_loop(); });
}

// The lock is held in the buttons' mouse state alone: a direct call to nextscene or prevscene is
// not stopped by it.
void ReadingSceneBook::disableNextPreBtsTap() {
  for (const auto& b : {btnnext, btnpre}) {
    if (!b) continue;
    b->setMouseEnabled(false);
    b->setAlpha(0.4);
  }
  m_lock = plat::delayedCall(PAGE_LOCK_MS, [this] {  // enableNextPreBtsTap
    for (const auto& b : {btnnext, btnpre}) {
      if (!b) continue;
      b->setMouseEnabled(true);
      b->setAlpha(1);
    }
  });
}

// page counts from 1 and indexes the scene and page tables at page - 1 without a bounds check, so
// callers must pass a page that both tables hold. The movie moves first because page() reads its
// frame.
void ReadingSceneBook::setUpPage(int page) {
  const auto& all = m_data.scenes();
  const auto& pages = m_data.pages();
  m_atEnd = false;
  m_clip->gotoAndStop(page);
  if (page == 1) {
    disableNextPreBtsTap();
  } else {
    // Undoes earlier hiding: page 1 hides the previous button and scene17 hides the next one.
    if (btnnext) btnnext->setVisible(true);
    if (btnpre) btnpre->setVisible(true);
  }
  m_runner->setUp(all[static_cast<std::size_t>(page - 1)], false);
  if (page == 1 && btnpre) btnpre->setVisible(false);
  if (m_box) {
    m_box->setPage(pageText(page), pages[static_cast<std::size_t>(page - 1)], narrationName(page));
  }
  // The page buttons stay above the text box.
  for (const auto& b : {btnnext, btnpre}) {
    if (b && m_stage) m_stage->addChild(b);
  }
  // Kept in a token so that leavePage can cancel it; a quick turn then does not prepare the
  // neighbours of a page already left.
  m_prepare = plat::delayedCall(PREPARE_NEIGHBOURS_MS, [this] { prepareNeighbours(); });
  plat::trace(std::string(m_data.readingName) + ": page " + std::to_string(page) + " in mode " + m_mode);
}

void ReadingSceneBook::prepareNeighbours() {
  if (!m_runner || m_atEnd) return;
  const auto& all = m_data.scenes();
  const int written = static_cast<int>(m_data.pages().size());
  const int p = page();
  std::vector<std::shared_ptr<const plat::DisplayObject>> ahead;
  std::vector<std::filesystem::path> sounds;
  for (int f : {p + 1, p - 1}) {  // the next page first: the bound may hold only one
    // Page 1 has no page before it and the last page none after it, so at either end only one
    // neighbour is prepared.
    if (f < 1 || f > written) continue;
    const double width = m_data.pages()[static_cast<std::size_t>(f - 1)].fieldWidth;
    auto backdrop = m_box ? m_box->prepare(pageText(f), width) : nullptr;
    // A page with a text row but no scene row contributes just its backdrop, since preview and
    // pageSounds need the scene.
    if (f > static_cast<int>(all.size())) {
      if (backdrop) ahead.push_back(std::move(backdrop));
      continue;
    }
    if (auto copy = m_runner->preview(all[static_cast<std::size_t>(f - 1)], f)) ahead.push_back(copy);
    if (backdrop) ahead.push_back(std::move(backdrop));  // shown a second after the page
    for (auto& file : pageSounds(f)) sounds.push_back(std::move(file));
  }
  // This page's sounds stay listed too: its loads share that data already, and the next list
  // (from the page either side) then keeps them instead of reading them again.
  if (p >= 1 && p <= static_cast<int>(all.size())) {
    for (auto& file : pageSounds(p)) sounds.push_back(std::move(file));
  }
  plat::prepareAhead(std::move(ahead));
  if (auto* mixer = plat::SoundMixer::current()) mixer->prefetch(sounds);
}

std::string ReadingSceneBook::narrationName(int page) const {
  return m_data.narration + std::to_string(page) + ".mp3";
}

std::vector<std::filesystem::path> ReadingSceneBook::pageSounds(int page) const {
  auto files = m_runner->soundFiles(m_data.scenes()[static_cast<std::size_t>(page - 1)]);
  // The path is built from the same folder and name that the text box receives, so the file
  // fetched ahead is the one it will load. A missing narration is left out of the list.
  if (m_mode == "forme") {
    const std::string rel = musicFolder() + narrationName(page);
    const auto& fs = plat::Files::current();
    if (auto native = fs.resolve(plat::Root::App, rel); native && fs.exists(plat::Root::App, rel))
      files.push_back(std::move(*native));
  }
  return files;
}

std::string ReadingSceneBook::pageText(int page) const {
  return page >= 1 && page <= static_cast<int>(m_pageTexts.size())
             ? m_pageTexts[static_cast<std::size_t>(page - 1)]
             : std::string();
}

// Runs before setUpPage moves the movie, while the runner's scene is still the one on show. The
// frame does not change here, so page() still gives the page being left.
void ReadingSceneBook::leavePage() {
  m_prepare.cancel();
  if (m_box) m_box->takeDown();
  if (m_runner) m_runner->leaveScene();
}

int ReadingSceneBook::page() const { return m_clip ? m_clip->currentFrame() : 0; }

void ReadingSceneBook::nextscene() {
  // On the end picture the frame is no longer a page number, so a further step forward is refused
  // here.
  if (!m_clip || m_atEnd) return;
  if (_storysound && m_data.book().muteOnTurn) _storysound->muteAll();
  disableNextPreBtsTap();
  leavePage();
  const int written = static_cast<int>(m_data.pages().size());
  const int f = page() + 1;
  plat::trace(std::string(m_data.readingName) + ": turn to " + std::to_string(f));
  // With 16 pages, a turn from page 16 gives 17, which is past the last page and brings up the end
  // picture.
  if (f > written) {
    scene17();
  } else {
    setUpPage(f);
  }
}

void ReadingSceneBook::prevscene() {
  if (!m_clip || page() <= 1) return;
  // Drops the end timer's listener before anything else, so that END_EVENT is not sent once the
  // reader has gone back to a page.
  m_timerScope.destroy();
  if (myTimer) myTimer->stop();
  if (_storysound && m_data.book().muteOnTurn) _storysound->muteAll();
  disableNextPreBtsTap();
  // Remembered here because setUpPage clears m_atEnd. From the end picture, nextscene has already
  // left the last page, and the target is the page count, not the current frame less one.
  const bool fromEnd = m_atEnd;
  if (!fromEnd) leavePage();
  const int f = fromEnd ? static_cast<int>(m_data.pages().size()) : page() - 1;
  if (fromEnd && m_box) m_box->setBackdropVisible(true);
  plat::trace(std::string(m_data.readingName) + ": turn back to " + std::to_string(f));
  setUpPage(f);
}

void ReadingSceneBook::scene17() {
  const auto& b = m_data.book();
  m_atEnd = true;
  if (m_box) m_box->setBackdropVisible(false);
  if (btnpre) btnpre->setVisible(true);
  if (btnnext) btnnext->setVisible(false);
  m_clip->gotoAndStop(b.readingEndFrame);
  if (auto end = m_clip->find<plat::MovieClip>(b.readingEnd)) {
    // Dividing by the current scale gives the unscaled height, so a second visit does not scale
    // the picture twice. At height 400 and scale 0.5, h0 is 800; a readingEndHeight of 0.8 on a
    // 1080 screen then gives 864 / 800 = 1.08.
    const double h0 = end->height() / end->scaleY();
    if (h0 > 0) end->setScale(b.readingEndHeight * _height / h0);
    end->setX(_width / 2 - end->width() / 2);
    end->setY(_height / 2 - end->height() / 2);
  } else {
    plat::traceMissing(std::string(m_data.readingName) + ": no end picture " + b.readingEnd);
  }
  myTimer = std::make_unique<plat::Timer>(END_TIMER_MS, 1);
  m_timerScope += myTimer->addEventListener(plat::ev::TIMER, [this](plat::Event&) {  // timerListener
    myTimer->stop();
    plat::trace(std::string(m_data.readingName) + ": " + END_EVENT);
    // Comes last so that nothing in this callback uses the book after the stage's listeners have
    // run.
    if (m_stage) m_stage->dispatchEvent(END_EVENT);
  });
  myTimer->start();
  plat::trace(std::string(m_data.readingName) + ": the end picture");
}

// Also run by the destructor, so it must bear a second call: members are tested for null and reset
// as they go. The mixer and prepareAhead calls are repeated each time, and stopAll reaches every
// sound in the mixer, not just this book's.
void ReadingSceneBook::remove() {
  // ScenesCleanUp
  if (m_box && !m_atEnd) m_box->takeDown();
  // The runner goes first, while the movie and text box that its scene and frame hook use still
  // exist.
  if (m_runner) m_runner->teardown();
  m_runner.reset();
  // removeTimer: the end timer and a pending slide.
  m_timerScope.destroy();
  if (myTimer) myTimer->stop();
  myTimer.reset();
  m_lock.cancel();
  m_prepare.cancel();
  plat::prepareAhead({});
  if (auto* mixer = plat::SoundMixer::current()) mixer->prefetch({});
  // The music loop.
  m_loopDone.cancel();
  if (storymusicchan) storymusicchan->stop();
  storymusicchan.reset();
  // The movie, the page buttons, the text box.
  if (m_clip) m_clip->removeFromParent();
  m_scope.destroy();
  for (const auto& b : {btnnext, btnpre}) {
    if (b) b->removeFromParent();
  }
  if (m_box) m_box->destroy();
  m_box.reset();
  if (auto* mixer = plat::SoundMixer::current()) mixer->stopAll();
  // The mixer has just stopped the tap sounds without the players' part in it, so both are told,
  // as in soundsStopped.
  if (_storysound) _storysound->playsCut();
  if (_tlpstorysound) _tlpstorysound->playsCut();
  btnnext.reset();
  btnpre.reset();
  m_clip.reset();
}

void ReadingSceneBook::soundsStopped() {
  if (_storysound) _storysound->playsCut();
  if (_tlpstorysound) _tlpstorysound->playsCut();
}

}  // namespace app

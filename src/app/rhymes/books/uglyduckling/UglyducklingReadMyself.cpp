// UglyducklingReadMyself: pages on the scene engine with the text box, page turns, end picture.
#include "app/rhymes/books/uglyduckling/UglyducklingReadMyself.h"

#include "app/core/Constants.h"
#include "app/core/EmbeddedAssets.h"
#include "app/rhymes/BookScreen.h"
#include "app/rhymes/RhymeTextBox.h"
#include "app/rhymes/SceneRunner.h"
#include "app/rhymes/Sound_Class.h"
#include "app/rhymes/books/uglyduckling/UglyducklingScenes.h"
#include "app/rhymes/storylyrics.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/events/event.h"
#include "platform/io/files.h"
#include "platform/loop/runtime.h"
#include "platform/loop/timer.h"
#include "platform/media/sound.h"
#include "platform/movie/symbol_registry.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {
namespace {

std::string musicFolder() {
  return std::string(AppConstants::RHYMES_FOLDER) + "/" + UglyducklingReadMyself::BOOK_KEY +
         "/Music/";
}

std::shared_ptr<plat::MovieClip> pageButton(const char* symbol) {
  if (!plat::Runtime::exists()) return nullptr;
  auto& reg = plat::Runtime::current().symbols();
  if (!reg.hasDefinition(symbol)) {
    plat::traceMissing(std::string("UglyducklingReadMyself: no symbol ") + symbol);
    return nullptr;
  }
  return std::dynamic_pointer_cast<plat::MovieClip>(reg.create(symbol));
}

}  // namespace

UglyducklingReadMyself::UglyducklingReadMyself(std::shared_ptr<plat::Stage> stage)
    : ugly_stg(std::move(stage)), _storysound(std::make_unique<Sound_Class>()) {
  _storysound->StorySwfName(BOOK_KEY);
  lyrics_ins_uglyduck = std::make_unique<storylyrics>(ugly_stg);
  const BookScreen s = BookScreen::current();
  _width = s.width;
  _height = s.height;
  if (plat::ServiceRegistry::exists()) plat::ServiceRegistry::current().app().keepAwake(true);
  // The page texts are the book's content, one page a line.
  const std::string rel = std::string(AppConstants::RHYMES_FOLDER) + "/" + BOOK_KEY +
                          "/DATA/pages.txt";
  if (auto text = plat::Files::current().readText(plat::Root::App, rel)) {
    std::size_t from = 0;
    while (from < text->size()) {
      std::size_t at = text->find('\n', from);
      if (at == std::string::npos) at = text->size();
      m_pageTexts.push_back(text->substr(from, at - from));
      from = at + 1;
    }
  } else {
    plat::trace("UglyducklingReadMyself: " + rel + " not found; the pages show no text");
  }
}

UglyducklingReadMyself::~UglyducklingReadMyself() { remove(); }

void UglyducklingReadMyself::setHome(const std::shared_ptr<plat::MovieClip>& movie,
                                     const std::string& mode, bool music) {
  ugly_clip = movie;
  ugduckbtn = mode;
  bgMusicToggleMusic = music;
  m_box = std::make_unique<RhymeTextBox>(ugly_stg, _width, _height, mode == "forme",
                                         musicFolder());
  uglyduckbtnnext = pageButton("stnextbutton");
  uglyduckbtnpre = pageButton("stprevbutton");
  for (auto* b : {&uglyduckbtnnext, &uglyduckbtnpre}) {
    auto& btn = *b;
    if (!btn || !ugly_stg) continue;
    const bool next = b == &uglyduckbtnnext;
    btn->setName(next ? "nextButton" : "prevButton");
    btn->setMouseChildren(false);
    ugly_stg->addChild(btn);
    const double w = btn->width();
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
  storyudmusic = std::make_shared<plat::Sound>();
  const std::string loop = musicFolder() + MUSIC_LOOP + ".mp3";
  if (auto native = plat::Files::current().resolve(plat::Root::App, loop);
      native && plat::Files::current().exists(plat::Root::App, loop)) {
    storyudmusic->load(*native);
  }
  if (bgMusicToggleMusic) rhyme_loop();
  if (!ugly_clip) return;
  m_runner = std::make_unique<SceneRunner>(ugly_clip, _width, _height);
  m_runner->setSounds(_storysound.get());
  m_runner->setFrameHook([this] {
    if (m_box) m_box->phraseStep();
  });
  setUpPage(1);
}

void UglyducklingReadMyself::rhyme_loop() {
  storyudmusicchan = storyudmusic->play(0);
  m_loopDone = storyudmusicchan->addEventListener(plat::ev::SOUND_COMPLETE,
                                                  [this](plat::Event&) { rhyme_loop(); });
}

void UglyducklingReadMyself::disableNextPreBtsTap() {
  for (const auto& b : {uglyduckbtnnext, uglyduckbtnpre}) {
    if (!b) continue;
    b->setMouseEnabled(false);
    b->setAlpha(0.4);
  }
  m_lock = plat::delayedCall(PAGE_LOCK_MS, [this] {  // enableNextPreBtsTap
    for (const auto& b : {uglyduckbtnnext, uglyduckbtnpre}) {
      if (!b) continue;
      b->setMouseEnabled(true);
      b->setAlpha(1);
    }
  });
}

void UglyducklingReadMyself::setUpPage(int page) {
  const auto& all = uglyduckling::scenes();
  const auto& pages = uglyduckling::pages();
  m_atEnd = false;
  ugly_clip->gotoAndStop(page);
  if (page == 1) {
    disableNextPreBtsTap();
  } else {
    if (uglyduckbtnnext) uglyduckbtnnext->setVisible(true);
    if (uglyduckbtnpre) uglyduckbtnpre->setVisible(true);
  }
  m_runner->setUp(all[static_cast<std::size_t>(page - 1)], false);
  if (page == 1 && uglyduckbtnpre) uglyduckbtnpre->setVisible(false);
  const std::string text = page <= static_cast<int>(m_pageTexts.size())
                               ? m_pageTexts[static_cast<std::size_t>(page - 1)]
                               : std::string();
  if (m_box) {
    m_box->setPage(text, pages[static_cast<std::size_t>(page - 1)],
                   "ud_sc" + std::to_string(page) + ".mp3");
  }
  // The page buttons stay above the text box.
  for (const auto& b : {uglyduckbtnnext, uglyduckbtnpre}) {
    if (b && ugly_stg) ugly_stg->addChild(b);
  }
  plat::trace("UglyducklingReadMyself: page " + std::to_string(page) + " in mode " + ugduckbtn);
}

void UglyducklingReadMyself::leavePage() {
  if (m_box) m_box->takeDown();
  if (m_runner) m_runner->leaveScene();
}

int UglyducklingReadMyself::page() const { return ugly_clip ? ugly_clip->currentFrame() : 0; }

void UglyducklingReadMyself::nextscene() {
  if (!ugly_clip || m_atEnd) return;
  _storysound->muteAll();
  disableNextPreBtsTap();
  leavePage();
  const int written = static_cast<int>(uglyduckling::pages().size());
  const int f = page() + 1;
  plat::trace("UglyducklingReadMyself: turn to " + std::to_string(f));
  if (f > written) {
    scene17();
  } else {
    setUpPage(f);
  }
}

void UglyducklingReadMyself::prevscene() {
  if (!ugly_clip || page() <= 1) return;
  m_timerScope.destroy();
  if (myTimer) myTimer->stop();
  _storysound->muteAll();
  disableNextPreBtsTap();
  const bool fromEnd = m_atEnd;
  if (!fromEnd) leavePage();
  const int f = fromEnd ? static_cast<int>(uglyduckling::pages().size()) : page() - 1;
  if (fromEnd && m_box) m_box->setBackdropVisible(true);
  plat::trace("UglyducklingReadMyself: turn back to " + std::to_string(f));
  setUpPage(f);
}

void UglyducklingReadMyself::scene17() {
  const auto& b = uglyduckling::book();
  m_atEnd = true;
  if (m_box) m_box->setBackdropVisible(false);
  if (uglyduckbtnpre) uglyduckbtnpre->setVisible(true);
  if (uglyduckbtnnext) uglyduckbtnnext->setVisible(false);
  ugly_clip->gotoAndStop(b.readingEndFrame);
  if (auto end = ugly_clip->find<plat::MovieClip>(b.readingEnd)) {
    const double h0 = end->height() / end->scaleY();
    if (h0 > 0) end->setScale(1.0 * _height / h0);
    end->setX(_width / 2 - end->width() / 2);
    end->setY(_height / 2 - end->height() / 2);
  } else {
    plat::traceMissing("UglyducklingReadMyself: no end picture " + b.readingEnd);
  }
  myTimer = std::make_unique<plat::Timer>(END_TIMER_MS, 1);
  m_timerScope += myTimer->addEventListener(plat::ev::TIMER, [this](plat::Event&) {  // timerListener
    myTimer->stop();
    plat::trace(std::string("UglyducklingReadMyself: ") + END_EVENT);
    if (ugly_stg) ugly_stg->dispatchEvent(END_EVENT);
  });
  myTimer->start();
  plat::trace("UglyducklingReadMyself: the end picture");
}

void UglyducklingReadMyself::remove() {
  // ScenesCleanUp
  if (m_box && !m_atEnd) m_box->takeDown();
  if (m_runner) m_runner->teardown();
  m_runner.reset();
  // removeTimer: the end timer and a pending slide.
  m_timerScope.destroy();
  if (myTimer) myTimer->stop();
  myTimer.reset();
  m_lock.cancel();
  // The music loop.
  m_loopDone.cancel();
  if (storyudmusicchan) storyudmusicchan->stop();
  storyudmusicchan.reset();
  // The movie, the page buttons, the text box.
  if (ugly_clip) ugly_clip->removeFromParent();
  m_scope.destroy();
  for (const auto& b : {uglyduckbtnnext, uglyduckbtnpre}) {
    if (b) b->removeFromParent();
  }
  if (m_box) m_box->destroy();
  m_box.reset();
  if (auto* mixer = plat::SoundMixer::current()) mixer->stopAll();
  if (_storysound) _storysound->playsCut();
  uglyduckbtnnext.reset();
  uglyduckbtnpre.reset();
  ugly_clip.reset();
}

void UglyducklingReadMyself::soundsStopped() {
  if (_storysound) _storysound->playsCut();
}

}  // namespace app

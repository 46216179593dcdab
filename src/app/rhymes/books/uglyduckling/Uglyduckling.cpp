// Uglyduckling: the sung duckling book on the scene engine.
#include "app/rhymes/books/uglyduckling/Uglyduckling.h"

#include "app/core/EmbeddedAssets.h"
#include "app/core/GeneralButtons.h"
#include "app/rhymes/BookScreen.h"
#include "app/rhymes/SceneRunner.h"
#include "app/rhymes/Sound_Class.h"
#include "app/rhymes/books/uglyduckling/UglyducklingScenes.h"
#include "app/rhymes/storylyrics.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/events/event.h"
#include "platform/media/sound.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {

Uglyduckling::Uglyduckling(std::shared_ptr<plat::Stage> stage)
    : lyrics_ins_uglyduck(std::make_unique<storylyrics>(stage)),
      ugly_stg(std::move(stage)),
      _storysound(std::make_unique<Sound_Class>()) {
  const BookScreen s = BookScreen::current();
  _width = s.width;
  _height = s.height;
  _storysound->StorySwfName(BOOK_KEY);
  if (plat::ServiceRegistry::exists()) {
    auto& services = plat::ServiceRegistry::current();
    services.app().keepAwake(true);
    // On an ARM device, going to the background ends the app while the book runs; the
    // registration ends with remove, so it never outlives the book.
    const std::string& arch = services.device().cpuArchitecture;
    if (ugly_stg && (arch.rfind("arm", 0) == 0 || arch.rfind("aarch64", 0) == 0 ||
                     arch.rfind("ARM", 0) == 0)) {
      m_deactivate = ugly_stg->addEventListener(plat::ev::DEACTIVATE, [](plat::Event&) {
        plat::trace("Uglyduckling: the app went to the background; it ends (handleDeactivate)");
        if (plat::ServiceRegistry::exists()) plat::ServiceRegistry::current().app().exit();
      });
    }
  }
}

Uglyduckling::~Uglyduckling() { remove(); }

void Uglyduckling::setHome(const std::shared_ptr<plat::MovieClip>& movie, const std::string& mode,
                           bool) {
  ugly_clip = movie;
  m_mode = mode;
  replaybt = EmbeddedAssets::ResumeBtn();
  if (!ugly_clip) return;
  m_runner = std::make_unique<SceneRunner>(ugly_clip, _width, _height);
  m_runner->setSounds(_storysound.get());
  m_runner->setEnableMouse(uglyduckling::book().enableMouse);
  const auto& all = uglyduckling::scenes();
  m_runner->setSong([this] { return lyrics_ins_uglyduck ? lyrics_ins_uglyduck->lyrics_position : 0; },
                    [this, &all](const scenes::SceneRow& row) {
                      onSceneLeft(static_cast<int>(&row - all.data()));
                    });
  // scene1: frame 1, the song, then the scene itself.
  ugly_clip->gotoAndStop(1);
  lyrics_ins_uglyduck->add_lyrics(BOOK_KEY);
  m_runner->setUp(all.front(), false);
}

void Uglyduckling::onSceneLeft(int sceneIndex) {
  const auto& all = uglyduckling::scenes();
  const int next = sceneIndex + 1;
  if (next >= static_cast<int>(all.size())) {
    endBlock();
    return;
  }
  // The checker sends the movie to the next frame; the next set-up leaves it there.
  ugly_clip->gotoAndStop(all[static_cast<std::size_t>(next)].frame);
  m_runner->setUp(all[static_cast<std::size_t>(next)], false);
}

void Uglyduckling::endBlock() {
  if (m_ended || !ugly_clip) return;
  m_ended = true;
  const auto& b = uglyduckling::book();
  ugly_clip->gotoAndStop(b.sungEndFrame);
  if (auto end = ugly_clip->find<plat::MovieClip>(b.sungEnd)) {
    const scenes::Layout& l = _width / _height <= 1.5 ? b.sungEndNarrow : b.sungEndWide;
    const double w0 = end->width() / end->scaleX(), h0 = end->height() / end->scaleY();
    if (w0 > 0 && h0 > 0) {
      end->setScale(l.basis == scenes::Basis::Height ? l.f * _height / h0 : l.f * _width / w0);
      end->setX(_width / 2 - l.a * end->width());
      if (l.b) end->setY(-*l.b * end->height());
    }
  } else {
    plat::traceMissing("Uglyduckling: no end picture " + b.sungEnd);
  }
  m_blackScreen = GeneralButtons::blackScreen();
  if (m_blackScreen && ugly_stg) {
    m_blackScreen->setName("endCover");
    ugly_stg->addChild(m_blackScreen);
  }
  if (replaybt && ugly_stg) {
    replaybt->setName("replayIcon");
    ugly_stg->addChild(replaybt);
    const double h = replaybt->height();
    if (h > 0) replaybt->setScale(replaybt->scaleY() * REPLAY_HEIGHT * _height / h);
    replaybt->setX(_width / 2);
    replaybt->setY(_height / 2);
  }
  lyrics_ins_uglyduck->removelyric();
  plat::trace("Uglyduckling: the end picture at tick " +
              std::to_string(lyrics_ins_uglyduck->lyrics_position) + ", the song plays on");
  if (m_endHook) m_endHook();
}

void Uglyduckling::remove() {
  // sceneCleanUp and cleanupUglyDucklingScene: the checker, every tween, the taps.
  if (m_runner) m_runner->teardown();
  m_runner.reset();
  if (m_blackScreen) m_blackScreen->removeFromParent();
  if (replaybt) replaybt->removeFromParent();
  m_blackScreen.reset();
  replaybt.reset();
  ugly_clip.reset();
  // Every sound, then the line and the song clock.
  if (auto* mixer = plat::SoundMixer::current()) mixer->stopAll();
  if (_storysound) _storysound->playsCut();
  if (lyrics_ins_uglyduck) lyrics_ins_uglyduck->removelyric();
  m_endHook = nullptr;
  m_deactivate.cancel();
}

storylyrics* Uglyduckling::songFor(const std::string& bookKey) {
  return bookKey == BOOK_KEY ? lyrics_ins_uglyduck.get() : nullptr;
}

void Uglyduckling::soundsStopped() {
  if (_storysound) _storysound->playsCut();
}

}  // namespace app

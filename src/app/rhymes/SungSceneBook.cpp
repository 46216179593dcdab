// SungSceneBook: a sung book on the scene engine.
#include "app/rhymes/SungSceneBook.h"

#include "app/core/EmbeddedAssets.h"
#include "app/core/GeneralButtons.h"
#include "app/rhymes/BookScreen.h"
#include "app/rhymes/SceneRunner.h"
#include "app/rhymes/Sound_Class.h"
#include "app/rhymes/storylyrics.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/events/event.h"
#include "platform/media/sound.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {

// Plays a sung book by feeding its scene rows one by one to a SceneRunner, which reads the time
// from the song's lyrics_position. setHome binds the movie, starts the song and sets up the first
// row; whenever the runner reports a row as left, onSceneLeft sets up the next one or, after the
// last, goes to endBlock. remove frees the runner, the movie and the end layers but keeps the song
// object, which goes with the book.
SungSceneBook::SungSceneBook(std::shared_ptr<plat::Stage> stage, const BookData& data)
    : m_data(data),
      m_song(std::make_unique<storylyrics>(stage)),
      m_stage(std::move(stage)) {
  // By now stage has been moved into m_stage. The song could still be given it because m_song is
  // declared, and so initialised, before m_stage.
  const BookScreen s = BookScreen::current();
  _width = s.width;
  _height = s.height;
  makeTapSoundPlayer(m_data.book().key, m_data.book().numberedSounds, _storysound, _tlpstorysound);
  if (!m_data.book().keepAwake) {
    plat::trace(std::string(m_data.sungName) + ": book screen " + std::to_string(_width) + " x " +
                std::to_string(_height));
  } else if (plat::ServiceRegistry::exists()) {
    auto& services = plat::ServiceRegistry::current();
    services.app().keepAwake(true);
    // On an ARM device, going to the background ends the app while the book runs; the
    // registration ends with remove, so it never outlives the book.
    const std::string& arch = services.device().cpuArchitecture;
    // rfind with position 0 can match only at the start, so this is a prefix test: "arm64-v8a"
    // passes and "x86_64" does not.
    if (m_stage && (arch.rfind("arm", 0) == 0 || arch.rfind("aarch64", 0) == 0 ||
                     arch.rfind("ARM", 0) == 0)) {
      m_deactivate = m_stage->addEventListener(plat::ev::DEACTIVATE, [this](plat::Event&) {
        plat::trace(std::string(m_data.sungName) + ": the app went to the background; it ends (handleDeactivate)");
        if (plat::ServiceRegistry::exists()) plat::ServiceRegistry::current().app().exit();
      });
    }
  }
}

// remove runs here even if the player has called it already; its steps test for null or work on
// emptied members.
SungSceneBook::~SungSceneBook() { remove(); }

void SungSceneBook::setHome(const std::shared_ptr<plat::MovieClip>& movie, const std::string& mode,
                           bool) {
  m_clip = movie;
  m_mode = mode;
  replaybt = EmbeddedAssets::ResumeBtn();
  // Without a movie there is no runner and the song does not start; endBlock then returns early as
  // well.
  if (!m_clip) return;
  m_runner = std::make_unique<SceneRunner>(m_clip, _width, _height);
  m_runner->setSounds(_storysound.get());
  m_runner->setNumberedSounds(_tlpstorysound.get());
  m_runner->setEnableMouse(m_data.book().enableMouse);
  m_runner->setSung(true);
  const auto& all = m_data.sung();
  m_runner->setSong([this] { return m_song ? m_song->lyrics_position : 0; },
                    [this, &all](const scenes::SceneRow& row) {
                      // Turns the row's address into its index, so the third row gives 2. This
                      // holds only while row is an element of that same vector and not a copy.
                      onSceneLeft(static_cast<int>(&row - all.data()));
                    });
  // scene1: frame 1, the song, then the scene itself.
  m_clip->gotoAndStop(1);
  m_song->add_lyrics(m_data.book().key);
  m_runner->setUp(all.front(), false);
}

void SungSceneBook::onSceneLeft(int sceneIndex) {
  const auto& all = m_data.sung();
  const int next = sceneIndex + 1;
  // With 12 rows, leaving index 11 gives next 12, and the end block runs in place of a set-up.
  if (next >= static_cast<int>(all.size())) {
    endBlock();
    return;
  }
  // The checker sends the movie to the next frame; the next set-up leaves it there.
  m_clip->gotoAndStop(all[static_cast<std::size_t>(next)].frame);
  m_runner->setUp(all[static_cast<std::size_t>(next)], false);
}

void SungSceneBook::endBlock() {
  if (m_ended || !m_clip) return;
  m_ended = true;
  const auto& b = m_data.book();
  m_clip->gotoAndStop(b.sungEndFrame);
  if (auto end = m_clip->find<plat::MovieClip>(b.sungEnd)) {
    // The narrow layout covers ratios up to and including 1.5: 1024 x 768 is about 1.33 and takes
    // it, 1280 x 720 is about 1.78 and takes the wide one.
    layOut(*end, _width / _height <= 1.5 ? b.sungEndNarrow : b.sungEndWide, _width, _height);
  } else {
    plat::traceMissing(std::string(m_data.sungName) + ": no end picture " + b.sungEnd);
  }
  m_blackScreen = GeneralButtons::blackScreen();
  if (m_blackScreen && m_stage) {
    m_blackScreen->setName("endCover");
    m_stage->addChild(m_blackScreen);
  }
  if (replaybt && m_stage) {
    replaybt->setName("replayIcon");
    m_stage->addChild(replaybt);
    const double h = replaybt->height();
    // Scales from the present height: at scale 1, 60 high on a 800 high screen, the factor is 0.15
    // * 800 / 60 = 2, making it 120 high. The test keeps an empty icon from dividing by zero.
    if (h > 0) replaybt->setScale(replaybt->scaleY() * REPLAY_HEIGHT * _height / h);
    replaybt->setX(_width / 2);
    replaybt->setY(_height / 2);
  }
  m_song->removelyric();
  plat::trace(std::string(m_data.sungName) + ": the end picture at tick " +
              std::to_string(m_song->lyrics_position) + ", the song plays on");
  // Runs last, so whatever the hook adds to the stage lies above the cover and the replay icon.
  if (m_endHook) m_endHook();
}

void SungSceneBook::remove() {
  // sceneCleanUp and cleanupUglyDucklingScene: the checker, every tween, the taps.
  if (m_runner) m_runner->teardown();
  m_runner.reset();
  if (m_blackScreen) m_blackScreen->removeFromParent();
  if (replaybt) replaybt->removeFromParent();
  m_blackScreen.reset();
  replaybt.reset();
  m_clip.reset();
  // Every sound, then the line and the song clock.
  if (auto* mixer = plat::SoundMixer::current()) mixer->stopAll();
  // Follows stopAll, as in the pause: the cut plays are settled only once their sounds have
  // stopped.
  if (_storysound) _storysound->playsCut();
  if (_tlpstorysound) _tlpstorysound->playsCut();
  if (m_song) m_song->removelyric();
  // Drops the player's callback, so nothing can call into it through this book after removal.
  m_endHook = nullptr;
  m_deactivate.cancel();
}

storylyrics* SungSceneBook::songFor(const std::string& bookKey) {
  return bookKey == m_data.book().key ? m_song.get() : nullptr;
}

void SungSceneBook::soundsStopped() {
  if (_storysound) _storysound->playsCut();
  if (_tlpstorysound) _tlpstorysound->playsCut();
}

}  // namespace app

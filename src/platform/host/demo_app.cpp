// The demo shown when no app is plugged in: a small animated scene with a "playBtn" button.
//
// [x] the demo movie (demo.json) loaded on a later frame, scaled to fit the stage, at its frame
//     rate; a scene built in code when no demo movie loads (traced)
// [x] screen id "DEMO"; the back key asks to exit; activate/deactivate are traced
// [x] "playBtn" pauses and resumes the animation (traced: "demo: playBtn tapped")
// [ ] no sound
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/display/container.h"
#include "platform/display/stage.h"
#include "platform/events/event.h"
#include "platform/events/token.h"
#include "platform/host/app_entry.h"
#include "platform/host/session.h"
#include "platform/io/files.h"
#include "platform/loop/runtime.h"
#include "platform/movie/movie.h"
#include "platform/display/movie_clip.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace plat::host {
namespace {

// Puts one animated scene on the stage and lets a click on "playBtn" pause or resume it. start()
// hooks up the stage listeners, then looks for a movie file. When one is read, the load callback
// later shows the movie or falls back to the coded scene; with no file, that scene is built at
// once. Both routes fill scene_ and keep their listener tokens in scope_, so stop() can undo
// either one the same way.
class DemoApp final : public AppEntry {
 public:
  void start(AppContext& ctx) override {
    // Captures nothing, so the provider does not depend on this object's lifetime.
    ctx.session.setScreenIdProvider([] { return std::string("DEMO"); });
    Stage& stage = ctx.runtime.stage();
    stage.setColor(0xDDEEFF);
    AppControl* control = &ctx.services.app();
    // The token must be kept: a dropped one cancels its listener at once. The raw control pointer
    // holds because the context lives until stop() has returned, and stop() cancels this listener.
    scope_ += stage.addEventListener(ev::KEY_DOWN, [control](Event& e) {
      auto* k = dynamic_cast<KeyEvent*>(&e);
      if (!k || k->keyCode != key::BACK) return;
      e.preventDefault();
      trace("demo: back key, exiting");
      control->exit();
    });
    scope_ += stage.addEventListener(ev::DEACTIVATE, [](Event&) { trace("demo: deactivated"); });
    scope_ += stage.addEventListener(ev::ACTIVATE, [](Event&) { trace("demo: activated"); });
    // False means only that no file could be read. A movie that fails to load later is handled in
    // the callback, which builds the scene itself.
    if (!loadDemoMovie(stage)) buildScene(stage);
  }

 private:
  // Starts loading the demo movie; false when no demo movie file is there.
  bool loadDemoMovie(Stage& stage) {
    namespace fs = std::filesystem;
    const fs::path app = Files::current().rootPath(Root::App);
    std::optional<std::vector<std::uint8_t>> bytes;
    fs::path found;
    // Tried in order; the first readable file wins.
    for (const fs::path& p : {app / "demo.json", app / "movies" / "demo.json",
                              app.parent_path() / "tests" / "fixtures" / "movies" / "demo.json"}) {
      // With an empty root the candidates would turn into relative paths, so none is tried.
      if (app.empty()) break;
      if ((bytes = readFileBytes(p))) {
        found = p;
        break;
      }
    }
    if (!bytes) {
      trace("demo: no demo movie in " + app.string() + "; showing the built-in scene");
      return false;
    }
    MovieOptions mo;
    mo.baseDir = found.parent_path().string();
    mo.name = "demo";
    Stage* stagePtr = &stage;
    movie_ = loadMovie(std::string(bytes->begin(), bytes->end()),
                       [this, stagePtr](const MoviePtr& movie, const std::string& error) {
                         if (!error.empty()) {
                           trace("demo: the demo movie did not load (" + error +
                                 "); showing the built-in scene");
                           buildScene(*stagePtr);
                           return;
                         }
                         showMovie(*stagePtr, movie);
                       },
                       mo);
    return true;
  }

  void showMovie(Stage& stage, const MoviePtr& movie) {
    auto root = movie->root();
    if (!root) {
      trace("demo: the demo movie has no root clip; showing the built-in scene");
      buildScene(stage);
      return;
    }
    // Fit the authored size into the stage, centred.
    double mw = movie->width() > 0 ? movie->width() : stage.stageWidth();
    double mh = movie->height() > 0 ? movie->height() : stage.stageHeight();
    // The smaller ratio keeps the whole movie visible. A 400x400 movie on an 800x600 stage gives
    // min(2, 1.5) = 1.5, so x = (800 - 600) / 2 = 100 and y = 0.
    double k = std::min(stage.stageWidth() / mw, stage.stageHeight() / mh);
    root->setScale(k);
    root->setX((stage.stageWidth() - mw * k) / 2);
    root->setY((stage.stageHeight() - mh * k) / 2);
    if (movie->frameRate() > 0) stage.setFrameRate(movie->frameRate());
    // The listener is stored in root itself, so a strong pointer in its capture would form a cycle
    // and keep the clip alive.
    std::weak_ptr<MovieClip> weakRoot = root;
    // Listens on the root and checks the target, so a click that bubbles up from anything inside
    // the button counts too.
    scope_ += root->addEventListener(ev::CLICK, [this, weakRoot](Event& e) {
      auto clip = weakRoot.lock();
      if (!clip || !withinPlayButton(e.target())) return;
      paused_ = !paused_;
      if (paused_) clip->stop();
      else clip->play();
      trace(std::string("demo: playBtn tapped, animation ") + (paused_ ? "paused" : "running"));
    });
    stage.addChild(root);
    scene_ = root;
    trace("demo: movie shown");
  }

  // Walks from the target up through its parents. A null target, or one that is not a display
  // object, gives false.
  static bool withinPlayButton(EventDispatcher* target) {
    for (auto* o = dynamic_cast<DisplayObject*>(target); o; o = o->parent()) {
      if (o->name() == "playBtn") return true;
    }
    return false;
  }

  // The scene built in code, for when no demo movie loads.
  void buildScene(Stage& stage) {
    // Read once: positions and the bounce height keep these values if the stage is resized later.
    const double w = stage.stageWidth(), h = stage.stageHeight();

    auto scene = std::make_shared<Sprite>();
    scene->setName("demoScene");
    scene_ = scene;
    auto ground = std::make_shared<Shape>();
    ground->setName("ground");
    ground->graphics().beginFill(0x88CC66);
    ground->graphics().drawRect(0, h * 0.75, w, h * 0.25);
    ground->graphics().endFill();
    scene->addChild(ground);

    const std::uint32_t colours[] = {0xFF6644, 0xFFCC33, 0x6699FF};
    for (int i = 0; i < 3; ++i) {
      auto ball = std::make_shared<Shape>();
      ball->setName("ball" + std::to_string(i + 1));
      ball->graphics().beginFill(colours[i]);
      ball->graphics().drawCircle(0, 0, h * 0.06);
      ball->graphics().endFill();
      // Centres at a quarter, half and three quarters of the width: 200, 400 and 600 on a stage
      // 800 wide.
      ball->setX(w * (0.25 + 0.25 * i));
      ball->setY(h * 0.5);
      scene->addChild(ball);
      balls_.push_back(ball);
    }

    auto button = std::make_shared<Sprite>();
    button->setName("playBtn");
    button->graphics().beginFill(0x3355AA);
    // Drawn around the origin, so setX and setY below place the button's centre. It spans 0.82h to
    // 0.92h, within the ground that starts at 0.75h.
    button->graphics().drawRoundRect(-w * 0.08, -h * 0.05, w * 0.16, h * 0.1, h * 0.04, h * 0.04);
    button->graphics().endFill();
    button->graphics().beginFill(0xFFFFFF);
    button->graphics().moveTo(-h * 0.02, -h * 0.03);
    button->graphics().lineTo(h * 0.03, 0);
    button->graphics().lineTo(-h * 0.02, h * 0.03);
    button->graphics().endFill();
    button->setButtonMode(true);
    button->setX(w * 0.5);
    button->setY(h * 0.87);
    scene->addChild(button);
    stage.addChild(scene);

    scope_ += button->addEventListener(ev::CLICK, [this](Event&) {
      paused_ = !paused_;
      trace(std::string("demo: playBtn tapped, animation ") + (paused_ ? "paused" : "running"));
    });
    scope_ += stage.addEventListener(ev::ENTER_FRAME, [this, h](Event&) {
      // Returning before the count goes up freezes the phase, so the balls resume where they
      // stopped.
      if (paused_) return;
      ++frame_;
      for (std::size_t i = 0; i < balls_.size(); ++i) {
        // The absolute sine makes one hop last about 63 frames (20 * pi), with y between 0.5h at
        // rest and 0.35h at the top. The 2.1 offset keeps the balls out of step.
        double phase = frame_ / 20.0 + double(i) * 2.1;
        balls_[i]->setY(h * (0.5 - 0.15 * std::abs(std::sin(phase))));
      }
    });
    trace("demo: scene ready");
  }

 public:
  void stop() override {
    // Goes first, so no listener that uses this object can run while its members are released.
    scope_.destroy();
    // scene_ is still null if the movie has not arrived yet.
    if (scene_ && scene_->parent()) scene_->parent()->removeChild(scene_.get());
    balls_.clear();
    scene_.reset();
    if (movie_) movie_->unload();
    movie_.reset();
  }

 private:
  Scope scope_;
  MoviePtr movie_;
  // The movie's root or the coded scene, whichever is shown.
  DisplayObjectPtr scene_;
  // Filled only by the coded scene.
  std::vector<std::shared_ptr<Shape>> balls_;
  bool paused_ = false;
  std::uint64_t frame_ = 0;
};

}  // namespace

std::unique_ptr<AppEntry> makeDemoApp() { return std::make_unique<DemoApp>(); }

}  // namespace plat::host

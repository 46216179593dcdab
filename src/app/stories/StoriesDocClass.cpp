// StoriesDocClass: scaling, placing and classifying the clips of a story scene.
#include "app/stories/StoriesDocClass.h"

#include <algorithm>

#include "app/core/Global.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/movie/movie.h"
#include "platform/util/trace.h"

namespace app {

namespace {
// Matches the marker at any position and case-sensitively, so a longer word that starts with a
// marker matches too.
bool has(std::string_view text, std::string_view marker) {
  return text.find(marker) != std::string_view::npos;
}
}  // namespace

// The larger global size becomes the width whichever way the device is held: 768 x 1024 and 1024 x
// 768 both give a 1024 x 768 stage. The tap engine must get the same pair.
StoriesDocClass::StoriesDocClass(const std::shared_ptr<plat::Stage>& stage) : _tapClass(stage) {
  _width = std::max(Global::_width, Global::_height);
  _height = std::min(Global::_width, Global::_height);
  _tapClass.setWidth(_width);
  _tapClass.setHeight(_height);
}

// The frame listener captures this, so it has to end with the object.
StoriesDocClass::~StoriesDocClass() { m_enterFrame.cancel(); }

void StoriesDocClass::loadRhyme(const std::shared_ptr<plat::MovieClip>& movie) {
  _mClip = movie;
  if (!_mClip) return;
  _mClip->gotoAndStop(1);
  checkScene();
  manageScene();
  addEnterFrame();
}

// Has to run before each manageScene, which only appends to m_childClipArr; otherwise the clips of
// the scene before would be handed to the tap engine again.
void StoriesDocClass::checkScene() {
  _tapClass.removeTAPStuff();
  m_childClipArr.clear();
  m_child.reset();
}

void StoriesDocClass::scalingheight(plat::DisplayObject& clip, double p, double H) {
  // Both sides are read before either setter runs, so the ratio is the former one. A 400 x 200
  // clip with p = 1.01 and H = 768 becomes 775.68 high and 1551.36 wide. An empty clip is left as
  // it is, which also avoids dividing by zero.
  const double w = clip.width(), h = clip.height();
  if (w <= 0 || h <= 0) return;
  clip.setHeight(p * H);
  clip.setWidth(p * H * (w / h));
}

void StoriesDocClass::scalingwidth(plat::DisplayObject& clip, double p, double W) {
  const double w = clip.width(), h = clip.height();
  if (w <= 0 || h <= 0) return;
  clip.setWidth(p * W);
  clip.setHeight(p * W * (h / w));
}

// The ratio r picks the side to fit, so that narrow stages are filled by height and wide ones by
// width. On IOS an unmarked layer at 1024 x 768 (r = 1.33) gets height 883.2; at 1920 x 1080 (r =
// 1.78) it gets width 1939.2. "_PROB" wins over "_WIDE" when a name has both.
void StoriesDocClass::scaleLayer(plat::DisplayObject& clip, double W, double H,
                                 const std::string& platform) {
  if (H <= 0) return;
  const std::string& name = clip.name();
  const double r = W / H;
  if (platform == "IOS") {
    if (has(name, "_PROB")) {
      r <= 1.5 ? scalingheight(clip, 1.2, H) : scalingwidth(clip, 1.2, W);
    } else if (has(name, "_WIDE")) {
      scalingwidth(clip, 1.01, W);
    } else if (has(name, "_newStories")) {
      scalingheight(clip, 1.01, H);
    } else {
      r <= 1.5 ? scalingheight(clip, 1.15, H) : scalingwidth(clip, 1.01, W);
    }
  } else if (platform == "AMAZON") {
    if (has(name, "_PROB")) {
      r <= 1.71 ? scalingheight(clip, 1.2, H) : scalingwidth(clip, 1.2, W);
    } else if (has(name, "_WIDE")) {
      scalingwidth(clip, 1.01, W);
    } else {
      r <= 1.71 ? scalingheight(clip, 1.07, H) : scalingwidth(clip, 1.01, W);
    }
  } else {  // ANDROID
    if (has(name, "_PROB")) {
      r <= 1.67 ? scalingheight(clip, 1.2, H) : scalingwidth(clip, 1.2, W);
    } else if (has(name, "_WIDE")) {
      scalingwidth(clip, 1.01, W);
    } else {
      // Fits the height first and refits by width if the layer does not reach past the stage's
      // sides. On 1280 x 720 a 1000 x 800 layer becomes 909 x 727.2, which is too narrow, and then
      // 1292.8 x 1034.24.
      scalingheight(clip, 1.01, H);
      if (clip.width() <= W) scalingwidth(clip, 1.01, W);
    }
  }
}

// Needs the final size, so it runs after scaleLayer. On a 1024 x 768 stage a 200 x 100 layer
// marked "_TR" gets x = 924 and y = 718.
void StoriesDocClass::placeLayer(plat::DisplayObject& clip, double W, double H) {
  const std::string& name = clip.name();
  const double w = clip.width(), h = clip.height();
  double x = W / 2, y = H / 2;
  // The empty branch keeps the stage's centre. As it is tested first, a name such as
  // "Sky_Cloud_TR" is centred as well.
  if (has(name, "_C")) {
  } else if (has(name, "_TR")) {
    x = W - w / 2, y = H - h / 2;
  } else if (has(name, "_BR")) {
    x = W - w / 2, y = h / 2;
  } else if (has(name, "_TL")) {
    x = w / 2, y = H - h / 2;
  } else if (has(name, "_BL")) {
    x = w / 2, y = h / 2;
  } else if (has(name, "_TC")) {
    y = h / 2;
  } else if (has(name, "_BC")) {
    y = H - h / 2;
  }
  clip.setX(x);
  clip.setY(y);
}

void StoriesDocClass::manageScene() {
  if (!_mClip) return;
  const auto layers = _mClip->children();
  for (const auto& layer : layers) {
    m_child = layer;
    scaleLayer(*layer, _width, _height, Global::platform);
    placeLayer(*layer, _width, _height);
    auto holder = std::dynamic_pointer_cast<plat::DisplayObjectContainer>(layer);
    // A layer that is no container is still scaled and placed, but has no actors to collect.
    if (!holder) continue;
    for (const auto& actor : holder->children()) {
      if (has(actor->name(), "instance")) continue;
      if (auto clip = std::dynamic_pointer_cast<plat::MovieClip>(actor))
        m_childClipArr.push_back(clip);
    }
  }
  categoriesAllClip();
}

// The first marker that matches decides, so "bird_LOOP_TAP" is a loop clip only, and a clip
// without a marker is not handed on. setAll comes before the sorting and divideAllClips after it,
// once every clip is in its group.
void StoriesDocClass::categoriesAllClip() {
  _tapClass.setAll();
  for (const auto& clip : m_childClipArr) {
    const std::string& name = clip->name();
    if (has(name, "_INNER")) {
      _tapClass.innerClipSet(clip);
    } else if (has(name, "_SYNC")) {
      _tapClass.syncClipSet(clip);
    } else if (has(name, "_LOOP")) {
      _tapClass.loopClipSet(clip);
    } else if (has(name, "_TAP")) {
      _tapClass.tapClipSet(clip);
    } else if (has(name, "_OS")) {
      _tapClass.onlySoundClipSet(clip);
    } else if (has(name, "_DISABLE")) {
      clip->setMouseEnabled(false);
    }
  }
  _tapClass.divideAllClips();
}

void StoriesDocClass::manageEnterFrame() { _tapClass.manageAndStop(); }

void StoriesDocClass::addEnterFrame() {
  if (!_mClip) return;
  m_enterFrame = _mClip->addEventListener(plat::ev::ENTER_FRAME,
                                          [this](plat::Event&) { manageEnterFrame(); },
                                          {.key = {this, "manageEnterFrame"}});
}

// The key has to equal the one used in addEnterFrame, or the listener would not be found by it.
void StoriesDocClass::removeEnterFrame() {
  if (_mClip) _mClip->removeEventListener(plat::ev::ENTER_FRAME, {this, "manageEnterFrame"});
  m_enterFrame.cancel();
}

std::shared_ptr<plat::MovieClip> makeStoryButton(const std::shared_ptr<plat::Movie>& library,
                                                 const char* symbol, double height, double margin,
                                                 double H, const std::function<double(double)>& left) {
  std::shared_ptr<plat::MovieClip> btn;
  if (library) btn = library->create<plat::MovieClip>(symbol);
  if (!btn) {
    plat::trace(std::string("story player: the story movie has no ") + symbol);
    return nullptr;
  }
  btn->setName(symbol);
  StoriesDocClass::scalingheight(*btn, height, H);
  // These bounds are in the button's own unscaled coordinates, hence the factors sx and sy below.
  const plat::Rect b = btn->getBounds(nullptr);
  const double sx = btn->scaleX(), sy = btn->scaleY();
  const double w = b.width * sx, h = b.height * sy;
  // Takes off the offset between the registration point and the drawn edge. With b.x = -50, sx =
  // 0.5 and a wanted left edge of 20, x becomes 45 and the drawing starts at 20.
  btn->setX(left(w) - b.x * sx);
  btn->setY(H - margin * H - h - b.y * sy);
  return btn;
}

}  // namespace app

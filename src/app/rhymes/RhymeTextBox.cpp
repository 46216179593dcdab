// RhymeTextBox: filling, parking and sliding the box; narration; the phrase chain.
#include "app/rhymes/RhymeTextBox.h"

#include "app/core/EmbeddedAssets.h"
#include "app/rhymes/storylyrics.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/events/event.h"
#include "platform/io/files.h"
#include "platform/loop/timer.h"
#include "platform/media/sound.h"
#include "platform/tween/ease.h"
#include "platform/util/trace.h"

namespace app {
namespace {

std::shared_ptr<plat::TextField> pageField(std::uint32_t colour) {
  auto f = std::make_shared<plat::TextField>();
  plat::TextFormat fmt;
  fmt.font = storylyrics::FONT_CLASS;
  fmt.size = 3;
  fmt.bold = true;
  fmt.color = colour;
  fmt.align = plat::TextAlign::Left;
  f->setDefaultTextFormat(fmt);
  f->setWordWrap(true);
  f->setMultiline(true);
  f->setEmbedFonts(true);
  f->setSelectable(false);
  f->setAutoSize(plat::AutoSize::Left);
  f->setMouseEnabled(false);
  return f;
}

// The page's text as setPage and prepare fill it: the same format, width and text give the same
// layout, so a prepared page shares it. Nothing is laid out until a size is read.
void fillPageText(plat::TextField& f, const std::string& paragraph, double fieldWidth) {
  f.setFieldWidth(fieldWidth);
  f.setText(paragraph);
}

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (from <= text.size()) {
    std::size_t at = text.find(' ', from);
    if (at == std::string::npos) at = text.size();
    out.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  return out;
}

}  // namespace

RhymeTextBox::RhymeTextBox(std::shared_ptr<plat::Stage> stage, double width, double height,
                           bool forme, std::string musicFolder)
    : m_stage(std::move(stage)), W(width), H(height), m_forme(forme),
      m_musicFolder(std::move(musicFolder)) {
  txt = std::make_shared<plat::Sprite>();
  txt->setName("txt");
  txt->setMouseEnabled(false);
  lyrics_text = pageField(WHITE);
  lyrics_highlight = pageField(YELLOW);
  arrowbtn = EmbeddedAssets::TextBg_openClosebtn();
  txtcover = EmbeddedAssets::TextBg();
  if (txtcover && m_stage) {
    txtcover->setName("txtcover");
    m_stage->addChild(txtcover);
    const double w = txtcover->width();
    if (w > 0) txtcover->setScaleX(txtcover->scaleX() * 2 * W / w);
    m_coverHeight = txtcover->height() / txtcover->scaleY();
  }
  if (arrowbtn) {
    arrowbtn->setName("arrowbtn");
    arrowbtn->setMouseChildren(false);  // a tap anywhere on it is one tap on the arrow
    m_arrowScope += arrowbtn->addEventListener(plat::ev::CLICK, [this](plat::Event&) {
      plat::trace("text box: box_down");
      box_sliderdown();
    });
  }
}

RhymeTextBox::~RhymeTextBox() { destroy(); }

void RhymeTextBox::setPage(const std::string& paragraph, const PageTiming& timing,
                           std::string narration) {
  takeDown();
  m_timing = timing;
  m_narration = std::move(narration);
  highlight = scenetime = directiondown = false;
  // addnarration
  if (m_forme) {
    StoryPara = words(paragraph);
    lyrics_highlight->setText("");
  }
  fillPageText(*lyrics_text, paragraph, timing.fieldWidth);
  if (m_stage) m_stage->addChild(txt);
  txt->setScale(1);
  txt->addChild(lyrics_text);
  if (arrowbtn && m_stage) {
    m_stage->addChild(arrowbtn);
    arrowbtn->setScale(1);
    const double h = arrowbtn->height();
    if (h > 0) arrowbtn->setScale((W / H < 1.5 ? 0.05 : 0.07) * H / h);
  }
  const double holderHeight = fitHolder(*txt);
  if (txtcover) {
    if (m_coverHeight > 0) txtcover->setScaleY(coverScaleY(holderHeight));
    txtcover->setX(0);
  }
  if (arrowbtn && W / H >= 1.5) arrowbtn->setScale(arrowbtn->scaleX() * 0.75);
  txt->setX(5);
  // The arrow's left edge at x = 0, whatever the symbol's origin.
  if (arrowbtn) {
    arrowbtn->setX(0);
    arrowbtn->setX(-arrowbtn->getBounds(m_stage.get()).x);
  }
  if (arrowbtn) {
    for (const auto& [part, shown] : {std::pair{"slide1", false}, std::pair{"slide2", true},
                                      std::pair{"arrowup", false}, std::pair{"arrowdown", true}}) {
      if (auto p = arrowbtn->find<plat::DisplayObject>(part)) p->setVisible(shown);
    }
  }
  // The first phrase.
  if (!timing.phrases.empty()) {
    totaltime = timing.phrases[0].first;
    numofwords = timing.phrases[0].second;
  }
  m_line = 0;
  // Parked below the screen, the arrow in view at the bottom edge.
  if (txtcover) txtcover->setY(H);
  txt->setY(H);
  if (arrowbtn) arrowbtn->setY(H - arrowbtn->height());
  tmr1 = plat::delayedCall(SLIDE_DELAY_MS, [this] { box_sliderdown(); });
  if (m_forme) highlight = true;
}

// The holder scaled to 0.9 of the width; its height then. Measured in its own space, so that
// where it stands cannot change the result in the last digit (prepare measures a holder
// that stands nowhere and must find the same scale).
double RhymeTextBox::fitHolder(plat::Sprite& holder) const {
  const plat::Rect own = holder.getBounds(&holder);
  if (own.width > 0) holder.setScale(0.9 * W / own.width);
  return own.height * holder.scaleY();
}

// The backdrop's vertical scale for a holder of that height: 0.95 of it.
double RhymeTextBox::coverScaleY(double holderHeight) const {
  return 0.95 * holderHeight / m_coverHeight;
}

std::shared_ptr<const plat::DisplayObject> RhymeTextBox::prepare(const std::string& paragraph,
                                                                 double fieldWidth) {
  std::shared_ptr<plat::TextField> spare;
  for (std::size_t i = 0; i < m_spares.size() && !spare; ++i) {
    if (m_spares[i] && m_spares[i]->text() == paragraph && m_spares[i]->fieldWidth() == fieldWidth) {
      spare = m_spares[i];
      m_nextSpare = (i + 1) % m_spares.size();  // the next prepare keeps this one
    }
  }
  if (!spare) {
    auto& slot = m_spares[m_nextSpare];
    m_nextSpare = (m_nextSpare + 1) % m_spares.size();
    if (!slot) slot = pageField(WHITE);
    fillPageText(*slot, paragraph, fieldWidth);
    (void)slot->fieldHeight();  // reading the size lays the paragraph out now
    spare = slot;
  }
  // The backdrop as it will stand behind this page's text, box up: its raster depends on its
  // height, which follows the paragraph's line count. Measured as setPage measures, in a holder
  // of its own, so that the scale is the very one the page will give it.
  if (!txtcover || m_coverHeight <= 0 || !m_stage) return nullptr;
  auto holder = std::make_shared<plat::Sprite>();
  holder->addChild(spare);
  const double holderHeight = fitHolder(*holder);
  holder->removeChild(spare.get());
  auto cover = EmbeddedAssets::TextBg();
  if (!cover) return nullptr;
  cover->setScaleX(txtcover->scaleX());
  cover->setScaleY(coverScaleY(holderHeight));
  cover->setY(H - cover->height());
  // Under a holder standing for the stage, so that its own matrix is the very one it will have.
  auto onStage = std::make_shared<plat::Sprite>();
  onStage->setMatrix(m_stage->concatenatedMatrix());
  onStage->addChild(cover);
  return onStage;
}

void RhymeTextBox::box_sliderdown() {
  if (highlight) {
    highlight = false;
    makeWordTimer(m_timing.phrases.size() > 1);
    paratimer->start();
    scenetime = true;
    txt->addChild(lyrics_highlight);
    lyrics_highlight->setFieldWidth(lyrics_text->fieldWidth());
    const std::string rel = m_musicFolder + m_narration;
    storynarration = std::make_shared<plat::Sound>();
    if (auto native = plat::Files::current().resolve(plat::Root::App, rel);
        native && plat::Files::current().exists(plat::Root::App, rel)) {
      storynarration->load(*native);
    } else {
      plat::trace("text box: narration " + rel + " not found; the words light up in silence");
    }
    storynarrationchan = storynarration->play(0);
    plat::trace("text box: narration " + m_narration + " and phrase 1 start");
  }
  slide(!directiondown);
}

void RhymeTextBox::slide(bool goingUp) {
  const double coverH = txtcover ? txtcover->height() : 0;
  const double holderH = txt->height();
  const double arrowH = arrowbtn ? arrowbtn->height() : 0;
  auto tweenY = [](const std::shared_ptr<plat::DisplayObject>& o, double from, double to,
                   std::function<void()> done) {
    if (!o) return plat::Tween();
    o->setY(from);
    std::weak_ptr<plat::DisplayObject> weak = o;
    return plat::Tween::number(from, to, SLIDE_SECONDS, [weak](double v) {
      if (auto t = weak.lock()) t->setY(v);
    }, {.ease = plat::ease::linear, .onComplete = std::move(done)});
  };
  if (goingUp) {
    m_boxTween = tweenY(txtcover, H, H - coverH, nullptr);
    m_txtTween = tweenY(txt, H, H - holderH, [this] { setArrowIcons(true); });  // on_txt_up
    m_btnTween = tweenY(arrowbtn, H - arrowH, H - coverH - arrowH, nullptr);
    directiondown = true;
  } else {
    m_boxTween = tweenY(txtcover, H - coverH, H, nullptr);
    m_txtTween = tweenY(txt, H - holderH, H, [this] { setArrowIcons(false); });  // on_txt_down
    m_btnTween = tweenY(arrowbtn, H - coverH - arrowH, H - arrowH, nullptr);
    directiondown = false;
  }
  plat::trace(std::string("text box: slides ") + (goingUp ? "up" : "down"));
}

void RhymeTextBox::setArrowIcons(bool boxUp) {
  if (!arrowbtn) return;
  if (auto p = arrowbtn->find<plat::DisplayObject>("arrowup")) p->setVisible(!boxUp);
  if (auto p = arrowbtn->find<plat::DisplayObject>("arrowdown")) p->setVisible(boxUp);
}

void RhymeTextBox::makeWordTimer(bool withCompletion) {
  m_timerScope.destroy();
  paratimer = std::make_unique<plat::Timer>(numofwords > 0 ? totaltime / numofwords : totaltime,
                                            std::max(1, numofwords));
  m_timerScope += paratimer->addEventListener(plat::ev::TIMER, [this](plat::Event&) { addText(); });
  if (withCompletion) {
    m_timerScope += paratimer->addEventListener(plat::ev::TIMER_COMPLETE,
                                                [this](plat::Event&) { timer_st(); });
  }
}

void RhymeTextBox::addText() {
  if (StoryPara.empty()) return;
  const std::string word = StoryPara.front();
  StoryPara.erase(StoryPara.begin());
  lyrics_highlight->appendText(word + " ");
  plat::trace("text box: word \"" + word + "\" at " +
              std::to_string(static_cast<long long>(plat::getTimer())) + " ms");
}

void RhymeTextBox::timer_st() {
  const auto& pauses = m_timing.pauses;
  const double pause = m_line < static_cast<int>(pauses.size()) ? pauses[static_cast<std::size_t>(m_line)] : 0;
  m_pause = plat::delayedCall(pause, [this] {  // timer_st2
    if (paratimer) paratimer->start();
  });
}

void RhymeTextBox::phraseStep() {
  if (!scenetime || !paratimer) return;
  const auto& ph = m_timing.phrases;
  for (std::size_t k = 1; k < ph.size(); ++k) {
    if (paratimer->currentCount() == ph[k - 1].second && m_line == static_cast<int>(k) - 1) {
      paratimer->stop();
      totaltime = ph[k].first;
      numofwords = ph[k].second;
      ++m_line;
      makeWordTimer(k + 1 < ph.size());
      plat::trace("text box: phrase " + std::to_string(k + 1) + " made");
      return;
    }
  }
}

std::string RhymeTextBox::highlighted() const { return lyrics_highlight->text(); }

bool RhymeTextBox::narrationPlaying() const {
  return storynarrationchan && storynarrationchan->playing();
}

void RhymeTextBox::setBackdropVisible(bool shown) {
  if (txtcover) txtcover->setVisible(shown);
}

void RhymeTextBox::takeDown() {
  tmr1.cancel();
  m_pause.cancel();
  m_boxTween.kill();
  m_txtTween.kill();
  m_btnTween.kill();
  // removenarration
  txt->removeFromParent();
  if (arrowbtn) arrowbtn->removeFromParent();
  txt->removeChildren();
  // The narration, the word timer and the highlight of the page.
  if (storynarrationchan) storynarrationchan->stop();
  storynarrationchan.reset();
  storynarration.reset();
  m_timerScope.destroy();
  if (paratimer) paratimer->stop();
  paratimer.reset();
  lyrics_highlight->setText("");
  scenetime = highlight = false;
}

void RhymeTextBox::destroy() {
  takeDown();
  m_arrowScope.destroy();
  for (auto& spare : m_spares) spare.reset();
  if (txtcover) txtcover->removeFromParent();
}

}  // namespace app

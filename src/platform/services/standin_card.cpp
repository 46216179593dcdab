// StandInCard: a full-stage card with a title, a line of text and named buttons.
#include "platform/services/standin_card.h"

#include <algorithm>

#include "platform/display/container.h"
#include "platform/display/graphics.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/events/event.h"
#include "platform/loop/runtime.h"

namespace plat {

namespace {

// Builds the whole card once, in the constructor, as a tree of display objects under one root
// sprite; showing and removing it only attach or detach that root. Every position is a fraction of
// the stage size read at construction, and nothing here lays the card out again later. Buttons are
// kept as pairs of name and sprite, which the visibility and listener methods search by name.
// Click listeners live in scope_, which the destructor ends before it takes the root off the
// stage.
constexpr std::uint32_t kBackdrop = 0x1E2A3A;
constexpr std::uint32_t kPanel = 0xFFF8EC;
constexpr std::uint32_t kInk = 0x2E3A4F;
constexpr std::uint32_t kButton = 0xF28C28;
constexpr std::uint32_t kButtonInk = 0xFFFFFF;

std::shared_ptr<TextField> makeText(const std::string& text, double size, std::uint32_t color,
                                    bool bold, double width) {
  auto field = std::make_shared<TextField>();
  TextFormat f;
  f.size = size;
  f.color = color;
  f.bold = bold;
  f.align = TextAlign::Center;
  field->setDefaultTextFormat(f);
  field->setWordWrap(true);
  field->setMultiline(true);
  field->setFieldWidth(width);
  field->setAutoSize(AutoSize::Center);
  // The text takes no mouse input, so a tap on a label goes to the button sprite that holds it.
  field->setMouseEnabled(false);
  field->setText(text);
  return field;
}

}  // namespace

StandInCard::StandInCard(std::string name, std::string title, std::string body,
                         std::vector<Button> buttons) {
  // Without a runtime the card is still built, for a 1280 by 720 stage, but show() then does
  // nothing.
  const bool haveStage = Runtime::exists();
  const double w = haveStage ? Runtime::current().stage().stageWidth() : 1280;
  const double h = haveStage ? Runtime::current().stage().stageHeight() : 720;
  root_ = std::make_shared<Sprite>();
  root_->setName(std::move(name));

  auto backdrop = std::make_shared<Shape>();
  backdrop->setName("backdrop");
  backdrop->graphics().beginFill(kBackdrop, 0.94);
  backdrop->graphics().drawRect(0, 0, w, h);
  root_->addChild(backdrop);

  // The height term caps the panel on wide stages: at 1280 by 720, min(896, 864) gives pw 864, and
  // px is (1280 - 864) / 2 = 208.
  const double pw = std::min(w * 0.7, h * 1.2), ph = h * 0.62;
  const double px = (w - pw) / 2, py = (h - ph) / 2;
  auto panel = std::make_shared<Shape>();
  panel->setName("panel");
  panel->graphics().beginFill(kPanel);
  panel->graphics().drawRoundRect(px, py, pw, ph, h * 0.06, h * 0.06);
  root_->addChild(panel);

  const double unit = h / 20;
  auto titleField = makeText(title, unit * 1.1, kInk, true, pw * 0.9);
  titleField->setName("title");
  titleField->setX(px + pw * 0.05);
  titleField->setY(py + ph * 0.1);
  root_->addChild(titleField);

  body_ = makeText(body, unit * 0.8, kInk, false, pw * 0.9);
  body_->setName("body");
  body_->setX(px + pw * 0.05);
  body_->setY(py + ph * 0.36);
  root_->addChild(body_);

  const double bw = pw * 0.3, bh = ph * 0.16;
  const double gap = pw * 0.05;
  // The empty case is split off because size() - 1 is unsigned and would wrap to a huge number.
  // With pw 864, two buttons take 2 * 259.2 + 43.2 = 561.6, so the row starts at 208 + 151.2 =
  // 359.2. Three buttons fill the panel's width exactly; a fourth would run past it.
  const double total = buttons.size() * bw + (buttons.empty() ? 0 : (buttons.size() - 1) * gap);
  double bx = px + (pw - total) / 2;
  for (auto& b : buttons) {
    auto button = std::make_shared<Sprite>();
    button->setName(b.name);
    button->setButtonMode(true);
    auto face = std::make_shared<Shape>();
    face->graphics().beginFill(kButton);
    face->graphics().drawRoundRect(0, 0, bw, bh, bh * 0.5, bh * 0.5);
    button->addChild(face);
    auto label = makeText(b.label, unit * 0.8, kButtonInk, true, bw);
    label->setY((bh - label->height()) / 2);
    button->addChild(label);
    button->setX(bx);
    button->setY(py + ph * 0.72);
    root_->addChild(button);
    buttons_.emplace_back(b.name, button);
    bx += bw + gap;
  }
}

StandInCard::~StandInCard() {
  scope_.destroy();
  remove();
}

void StandInCard::show() {
  if (!Runtime::exists()) return;
  Runtime::current().stage().addChild(root_);
}

void StandInCard::remove() {
  if (root_) root_->removeFromParent();
}

bool StandInCard::shown() const { return root_ && root_->parent() != nullptr; }

void StandInCard::setBody(const std::string& text) { body_->setText(text); }

void StandInCard::setButtonVisible(const std::string& name, bool visible) {
  // Buttons sharing a name all change here, while buttonVisible answers for the first match; an
  // unknown name changes nothing.
  for (auto& [n, b] : buttons_)
    if (n == name) b->setVisible(visible);
}

bool StandInCard::buttonVisible(const std::string& name) const {
  for (const auto& [n, b] : buttons_)
    if (n == name) return b->visible();
  return false;
}

void StandInCard::onButton(const std::string& name, std::function<void()> fn) {
  for (auto& [n, b] : buttons_) {
    if (n != name) continue;
    // The listener belongs to the button, so holding it strongly here would form a cycle that
    // keeps the button alive.
    std::weak_ptr<Sprite> weak = b;
    scope_ += b->addEventListener(ev::CLICK, [weak, fn](Event&) {
      auto button = weak.lock();
      if (button && button->visible() && fn) fn();
    });
  }
}

}  // namespace plat

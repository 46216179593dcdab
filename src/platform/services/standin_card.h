// StandInCard: the full-stage card that the desktop stand-ins draw for what a mobile service
// would show over the app (an advert, a consent form): a dimmed backdrop that takes every tap,
// a rounded panel with a title and a line of text, and buttons named by the stand-in.
//
// Who calls what: a stand-in makes a card, listens to its buttons (onButton), shows it on top
// of the current runtime's stage and removes it when its service reports the end. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/token.h"

namespace plat {

class Sprite;
class TextField;

class StandInCard {
 public:
  struct Button {
    std::string name;   // instance name (scripts tap "<card>.<name>")
    std::string label;  // the text on it
  };
  StandInCard(std::string name, std::string title, std::string body, std::vector<Button> buttons);
  ~StandInCard();
  StandInCard(const StandInCard&) = delete;
  StandInCard& operator=(const StandInCard&) = delete;

  // Puts the card on top of the current runtime's stage (again on top when already shown).
  void show();
  // Takes it off the stage; safe to call twice.
  void remove();
  bool shown() const;

  void setBody(const std::string& text);
  void setButtonVisible(const std::string& name, bool visible);
  bool buttonVisible(const std::string& name) const;
  // Calls fn on a tap of that button while it is visible.
  void onButton(const std::string& name, std::function<void()> fn);

  const std::shared_ptr<Sprite>& root() const { return root_; }

 private:
  std::shared_ptr<Sprite> root_;
  std::shared_ptr<TextField> body_;
  std::vector<std::pair<std::string, std::shared_ptr<Sprite>>> buttons_;
  Scope scope_;
};

}  // namespace plat

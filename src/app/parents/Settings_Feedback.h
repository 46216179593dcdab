// Settings_Feedback: the parents' questionnaire of the settings page. One question at a time
// from AppXMLs/Settings_FeedBack_Data.xml, one answer (radio markers) or several (boxes), a
// "next" button that comes alive with an answer, and a tick animation after the last one, which
// stores "settingsFeedbackBoolean". Nothing else is stored or sent.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/token.h"

namespace plat {
class DisplayObject;
class DisplayObjectContainer;
class MovieClip;
class Sprite;
struct XmlElement;
}  // namespace plat

namespace app {

// One question of the data file.
struct FeedbackQuestion {
  std::string question;
  bool radio = false;  // "radioBtn": one answer; any other kind: several
  int markers = 0;     // min(optNum, options, 5)
  std::vector<std::string> options;
};

class Settings_Feedback {
 public:
  static constexpr const char* DATA_FILE = "AppXMLs/Settings_FeedBack_Data.xml";

  Settings_Feedback();
  ~Settings_Feedback();
  Settings_Feedback(const Settings_Feedback&) = delete;
  Settings_Feedback& operator=(const Settings_Feedback&) = delete;

  // Builds the questionnaire in the settings page's container from its movie; onClosed runs
  // once, when it closes in any way (cross, tick's end, destroy).
  void show(const std::shared_ptr<plat::MovieClip>& settingsMovie,
            const std::shared_ptr<plat::Sprite>& container, std::function<void()> onClosed);
  // Closes it: FEEDBACK_DONE on the stage when it was finished; a second call does nothing.
  void destroy();
  // The panel on show (null once closed).
  std::shared_ptr<plat::DisplayObject> view() const;

  // Reads the questions of a parsed data file: every child of the root is one question.
  static std::vector<FeedbackQuestion> readQuestions(const plat::XmlElement& root);

  int currentQuestion() const { return m_curQuestion; }
  bool done() const { return m_done; }

 private:
  void onData(const plat::XmlElement& root);
  void showQuestion();
  void clearQuestion();
  void choose(int i);
  void setNext(bool live);
  void next();
  void finish();

  std::shared_ptr<plat::MovieClip> m_settingsLoadedSwf;
  std::shared_ptr<plat::Sprite> m_Settings_container;
  std::shared_ptr<plat::MovieClip> m_feedBackPanel;
  std::shared_ptr<plat::MovieClip> m_cross;
  std::shared_ptr<plat::MovieClip> m_Tick_mc;
  std::vector<FeedbackQuestion> m_questions;
  std::vector<std::shared_ptr<plat::MovieClip>> m_markers;
  int m_curQuestion = 0;
  int m_curOptNum = 0;
  int m_chkSelected = 0;
  bool m_done = false;
  bool m_closed = false;
  std::function<void()> m_onClosed;
  plat::Scope m_scope;       // cross, data request
  plat::Scope m_nextScope;   // "next"
  plat::Scope m_optionScope; // markers and areas of the question on show
};

}  // namespace app

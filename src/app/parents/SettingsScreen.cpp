// SettingsScreen: the parents' page, its rows, its three pop-ups and the inline help request form
// (the file-private Review).
//
// Sections: row layouts; the help request form (Review); page state and helpers; building the
// page; rows and switches; language selector; downloads pop-up; help pop-up; questionnaire;
// taking the page down.
#include "app/parents/SettingsScreen.h"

#include <vector>

#include "app/core/AppEvents.h"
#include "app/core/AssetLoader.h"
#include "app/core/ConnectivityProbe.h"
#include "app/core/Constants.h"
#include "app/core/Global.h"
#include "app/core/Language.h"
#include "app/core/LoadFont.h"
#include "app/core/LoadingScreen.h"
#include "app/core/Main.h"
#include "app/core/NoInternetPopup.h"
#include "app/core/Screens.h"
#include "app/core/SharedObjectController.h"
#include "app/core/SoundManager.h"
#include "app/core/TickMessagePopup.h"
#include "app/core/Utilities.h"
#include "app/home/DownloadManager.h"
#include "app/home/MainButtons.h"
#include "app/home/SelectionHooks.h"
#include "app/parents/Email.h"
#include "app/parents/Settings_Feedback.h"
#include "app/promo/UMPConsent.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/events/event.h"
#include "platform/io/http.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {

// ---------------------------------------------------------------------------------------------
// Row layouts

std::string SettingsConditions::bigButtonsFor(const std::string& language, bool feedbackDone) {
  // The questionnaire row needs both English and an unfinished questionnaire: English with false
  // gives LANG_DOWN_FEEDBACK, while French, or English with true, gives LANG_DOWN.
  return feedbackDone || language != SupportedLanguages::ENGLISH ? LANG_DOWN : LANG_DOWN_FEEDBACK;
}

std::string SettingsConditions::smallButtonsFor(const std::string& platform) {
  // Anything that is not exactly the iOS name, an empty string included, gets the non-iOS layout.
  return platform == SupportedPlatforms::IOS ? PURCHASED : PURCHASED_NONIOS;
}

std::string SettingsConditions::decide_bigButtons() {
  return bigButtonsFor(
      Global::currentLanguage,
      SharedObjectController::getIns().getFlag(SharedObjectController::IS_SETTINGS_FEEDBACK_DONE));
}

std::string SettingsConditions::decide_SmallButtons() { return smallButtonsFor(Global::platform); }

namespace {

using ClipPtr = std::shared_ptr<plat::MovieClip>;
using FieldPtr = std::shared_ptr<plat::TextField>;

// Callers pass the result of find() straight in: a missing field, or a font loader that is not
// there yet, makes this a no-op. Text and font are set together because the language decides both.
void setText(const FieldPtr& field, const std::string& key) {
  if (!field || !Global::fontLoader) return;
  Global::fontLoader->initFont(field, Language::getText(Language::SETTINGS, key), "", "", "",
                               true);
}

void clickSound() { GeneralSounds::play_Click_Sound(); }

// ---------------------------------------------------------------------------------------------
// The help request form

class Review {
 public:
  // Starts with a slash, which is why siteUrl() strips the slashes at the end of the site.
  static constexpr const char* PATH = "/settings_feedback.php";

  // Sets the form up, or resets it (what was typed is lost).
  static void manage(const ClipPtr& panel) {
    // manage() runs again after each language choice, so the old listeners have to go first, or
    // one tap on submit would send twice.
    destroy();
    // Without a panel or a "review" clip the fields stay null from destroy(), and the other
    // methods test for that.
    m_review = panel ? panel->find<plat::MovieClip>("review") : nullptr;
    if (!m_review) return;
    m_email = m_review->find<plat::TextField>("emailText");
    m_message = m_review->find<plat::TextField>("messageText");
    m_submit = m_review->find<plat::MovieClip>("submitReview");
    setText(m_review->find<plat::TextField>("question"), "emailForHelp");
    if (m_submit) setText(m_submit->find<plat::TextField>("submitText"), "submit");
    if (auto terms = m_review->find<plat::MovieClip>("terms")) {
      setText(terms->find<plat::TextField>("txt"), "tos_subs");
      s_scope += terms->addEventListener(plat::ev::CLICK,
                                         [](plat::Event& e) { LegalLinks::showTermsConditions(&e); });
    }
    if (auto privacy = m_review->find<plat::MovieClip>("privacyPolicy")) {
      auto text = privacy->find<plat::TextField>("privacyPolicyText");
      setText(text, "privacyPolicyReview");
      // The tap area fits the text.
      if (auto bg = privacy->find<plat::DisplayObject>("bg"); bg && text)
        bg->setWidth(text->textWidth() + 20);
      s_scope += privacy->addEventListener(plat::ev::CLICK,
                                           [](plat::Event& e) { LegalLinks::showPrivacyPolicy(&e); });
    }
    // The placeholders go in before the closing check(), so a fresh form starts with submit
    // switched off.
    placeholder(m_email, "yourEmailId");
    placeholder(m_message, "yourMessageHere");
    for (const auto& f : {m_email, m_message}) {
      if (!f) continue;
      // Leaving either field checks both, so submit comes on when the focus leaves the last field
      // to become valid, not while the text is being typed.
      s_scope += f->addEventListener(plat::ev::FOCUS_IN, [f](plat::Event&) { focusIn(f); });
      s_scope += f->addEventListener(plat::ev::FOCUS_OUT, [](plat::Event&) { check(); });
    }
    if (m_submit)
      s_scope += m_submit->addEventListener(plat::ev::CLICK, [](plat::Event&) { submit(); });
    check();
  }

  static void destroy() {
    s_scope.destroy();
    // The request goes with the form: its answer would write to fields that are let go here.
    s_request.cancel();
    m_review.reset();
    m_email.reset();
    m_message.reset();
    m_submit.reset();
  }

  // The button's own mouse flag, set by check(), is the record of whether the form may be sent; no
  // separate flag has to be kept in step with it.
  static bool submitEnabled() { return m_submit && m_submit->mouseEnabled(); }

 private:
  static void placeholder(const FieldPtr& f, const char* key) {
    if (!f) return;
    setText(f, key);
    // Half alpha is also a marker: focusIn() takes any alpha other than 1 for a placeholder and
    // clears the field. Typed text must therefore stand at alpha 1.
    f->setAlpha(0.5);
    // The text setter leaves fields untappable: the form's two take taps and typing again.
    f->setInput(true);
    f->setSelectable(true);
    f->setMouseEnabled(true);
  }

  static bool isPlaceholder(const FieldPtr& f, const char* key) {
    // Compares with the text of the current language. A placeholder left over from another
    // language would pass for typed text, so the form is set up anew when the language changes.
    return f->text().empty() || f->text() == Language::getText(Language::SETTINGS, key).text;
  }

  static void focusIn(const FieldPtr& f) {
    // Typed text has alpha 1 and survives a second tap into the field; a placeholder has 0.5 and
    // is wiped.
    if (f->alpha() != 1) {
      f->setText("");
      f->setAlpha(1);
    }
  }

  static void check() {
    // Both start false, so a missing field keeps submit off.
    bool emailOk = false, messageOk = false;
    if (m_email) {
      // An empty field, its placeholder or a text that is not an address: the placeholder.
      if (!isPlaceholder(m_email, "yourEmailId") && Utilities::isValidEmail(m_email->text()))
        emailOk = true;
      else
        placeholder(m_email, "yourEmailId");
    }
    if (m_message) {
      if (!isPlaceholder(m_message, "yourMessageHere"))
        messageOk = true;
      else
        placeholder(m_message, "yourMessageHere");
    }
    // Tested after the fields, so their placeholders come back even when the form has no submit
    // button.
    if (!m_submit) return;
    const bool on = emailOk && messageOk;
    // A valid address with an empty message gives on = false: submit is drawn at 0.4 and takes no
    // taps, which also makes submitEnabled() false.
    m_submit->setAlpha(on ? 1 : 0.4);
    m_submit->setMouseEnabled(on);
    m_submit->setMouseChildren(on);
  }

  static std::string siteUrl() {
    // An empty result means "do not send": send() tests for it before it touches the form.
    if (!plat::ServiceRegistry::exists()) return "";
    std::string site = plat::ServiceRegistry::current().settings().getString(LegalLinks::SITE_KEY);
    while (!site.empty() && site.back() == '/') site.pop_back();
    // The request carries a parent's address: https, or plain http to this machine only.
    const bool https = site.rfind("https://", 0) == 0 && site.size() > 8;
    const bool loopback = site.rfind("http://127.0.0.1", 0) == 0 || site.rfind("http://localhost", 0) == 0;
    return https || loopback ? site : "";
  }

  static void submit() {
    if (!submitEnabled() || !m_email || !m_message) return;
    // Copied now because the connection check answers through callbacks, and the fields may hold
    // something else by then.
    const std::string email = m_email->text();
    const std::string message = m_message->text();
    ConnectivityProbe::checkInternetConnection(
        [email, message] { send(email, message); },
        [] {
          // Offline: what was typed stays.
          NoInternetPopup::show();
        });
  }

  static void send(const std::string& email, const std::string& message) {
    // The page may have been closed while the connection was being checked; destroy() has emptied
    // m_review in that case.
    if (!m_review) return;
    const std::string site = siteUrl();
    // Checked before the loading screen goes up and the fields are cleared, so what was typed
    // stays in the form.
    if (site.empty()) {
      plat::trace("Review: the setting legal.siteUrl is not an https address; nothing sent");
      NoInternetPopup::show();
      return;
    }
    // Sends the question as it stands on the page, so it is in the language the parent saw.
    auto question = m_review->find<plat::TextField>("question");
    std::vector<std::pair<std::string, std::string>> form{
        {"email", email},
        {"message", message},
        {"question", question ? question->text() : ""},
        {"appVersion", Email::appVersion()},
        {"deviceType", Email::deviceType()},
        {"osVersion", Email::osVersion()},
        {"platform", Global::platform}};
    LoadingScreen::addStarLoadingScreen();
    // The fields are emptied while the request is under way, and check() then switches submit off,
    // so the same text cannot be sent twice. The copies held by the callbacks let failed() put it
    // back.
    placeholder(m_email, "yourEmailId");
    placeholder(m_message, "yourMessageHere");
    check();
    plat::trace("Review: help request sent");
    plat::http::Callbacks cb;
    cb.onComplete = [email, message](const plat::http::Response& r) {
      LoadingScreen::removeStarLoadingScreen();
      // Only a 2xx status counts as accepted. A 404 is an answer too, but it goes to failed() as
      // "status 404".
      if (r.status >= 200 && r.status < 300) {
        plat::trace("Review: help request answered");
        TickMessagePopup::show(Language::getText(Language::SETTINGS, "querySent"));
      } else {
        failed(email, message, "status " + std::to_string(r.status));
      }
    };
    cb.onError = [email, message](const plat::http::Error& e) {
      LoadingScreen::removeStarLoadingScreen();
      failed(email, message, std::string(plat::http::errorKindName(e.kind)));
    };
    // The token is kept so that destroy() can cancel the request when the form is taken down or
    // set up anew.
    s_request = plat::http::postForm(site + PATH, std::move(form), std::move(cb));
  }

  // A request that did not get through: the no-connection popup, and the typed text back.
  static void failed(const std::string& email, const std::string& message, const std::string& why) {
    plat::trace("Review: help request failed (" + why + ")");
    NoInternetPopup::show();
    // Pairs each field with its saved text. The fields are read now, not when the request was
    // sent, and are null when no form is up.
    for (auto [f, text] : {std::pair{m_email, email}, std::pair{m_message, message}}) {
      if (!f) continue;
      f->setText(text);
      // Marks the text as typed; at 0.5 the next tap into the field would wipe it.
      f->setAlpha(1);
    }
    // The restored text passed this check before it was sent, so submit comes on again and the
    // parent can retry at once.
    check();
  }

  // Static, so there is one form at a time, and these live outside Page: SettingsScreen::destroy()
  // has to call Review::destroy() itself.
  static inline ClipPtr m_review;
  static inline FieldPtr m_email, m_message;
  static inline ClipPtr m_submit;
  static inline plat::Scope s_scope;
  static inline plat::Token s_request;
};

// ---------------------------------------------------------------------------------------------
// Page state

struct Page {
  std::unique_ptr<AssetLoader> m_assetLoader;
  // The loaded movie stays the store of the pop-ups: takePopup() takes them from it and putBack()
  // returns them.
  ClipPtr m_loadedContent;
  std::shared_ptr<plat::Sprite> m_container;
  ClipPtr m_bg, m_panel;
  // For the three pop-ups, non-null means open. The open functions test this to ignore a second
  // tap, and closing must empty the field or the pop-up could not be opened again.
  ClipPtr m_LangSelector, m_Download_panel, m_Help_panel;
  std::shared_ptr<Settings_Feedback> m_FeedBackPage;
  std::shared_ptr<plat::DisplayObject> m_umpButton;
  plat::Scope m_pageScope;  // switches, consent button, FEEDBACK_DONE
  // Kept apart from m_pageScope because layoutRows() empties and refills it during a visit, while
  // the switches and the FEEDBACK_DONE listener have to stay.
  plat::Scope m_rowScope;   // the row buttons of the layouts on show
  // One scope for each pop-up, so closing one leaves the listeners of the others in place.
  plat::Scope m_selectorScope, m_downloadsScope, m_helpScope;
};

// Null when no page is open. Code that can run late, such as the load callback, tests it first.
std::unique_ptr<Page> s_page;

// Looked up afresh on each call and null at any missing step, so callers need a single test.
ClipPtr bigButtons() { return s_page && s_page->m_panel ? s_page->m_panel->find<plat::MovieClip>("bigButtons") : nullptr; }
ClipPtr smallButtons() { return s_page && s_page->m_panel ? s_page->m_panel->find<plat::MovieClip>("smallButtons") : nullptr; }

// Takes a pop-up out of the page movie onto the page, at 1.01 of the stage height, centred.
ClipPtr takePopup(const char* name) {
  if (!s_page || !s_page->m_loadedContent) return nullptr;
  // The cast gives null when the part is missing or is not a movie clip; the open functions then
  // leave the page as it was.
  auto popup = std::dynamic_pointer_cast<plat::MovieClip>(Utilities::getDisplayObjectFromSWF(
      s_page->m_loadedContent, name, 1.01, nullptr, s_page->m_container));
  if (popup) Utilities::placing(popup, Global::stageCenterX, Global::stageCenterY);
  return popup;
}

// Puts a pop-up back into the page movie, so it can be taken again.
void putBack(ClipPtr& popup) {
  // The caller's field is emptied through the reference before the display calls, so the pop-up
  // already counts as closed while it moves.
  auto p = std::move(popup);
  popup.reset();
  if (!p) return;
  p->removeFromParent();
  if (s_page && s_page->m_loadedContent) s_page->m_loadedContent->addChild(p);
}

// A missing parent or part is skipped without a word, so layouts that lack a button can be wired
// by the same calls. The scope passed in decides how long the tap is heard.
void listenTap(plat::Scope& scope, const ClipPtr& parent, const char* name,
               std::function<void()> fn) {
  if (!parent) return;
  if (auto part = parent->find<plat::DisplayObject>(name))
    scope += part->addEventListener(plat::ev::CLICK, [fn](plat::Event&) { fn(); });
}

void openLanguageSelector();
void openDownloads();
void openHelp();
void openFeedback();

// ---------------------------------------------------------------------------------------------
// Rows and switches

void setLanguageButton() {
  auto big = bigButtons();
  auto lang = big ? big->find<plat::MovieClip>("changeLang") : nullptr;
  if (!lang) return;
  // The language code serves twice: as the label of the button's frame and, on the next line, as
  // the key of its text.
  lang->gotoAndStop(Global::currentLanguage);
  setText(lang->find<plat::TextField>("txt"), Global::currentLanguage);
  setText(lang->find<plat::TextField>("sl_txt"), "changeLang");
}

// Chooses the row layouts, wires the buttons the layouts hold now, sets their texts.
void layoutRows() {
  if (!s_page) return;
  // Runs on building the page, on a language choice and on FEEDBACK_DONE. Without this, each
  // further run would add a second handler to buttons that stay, and one tap would act twice.
  s_page->m_rowScope.destroy();
  auto big = bigButtons();
  auto small = smallButtons();
  // The frames are set before the wiring because the frame decides which buttons exist; looking
  // them up earlier would find those of the previous layout.
  if (big) big->gotoAndStop(SettingsConditions::decide_bigButtons());
  if (small) small->gotoAndStop(SettingsConditions::decide_SmallButtons());
  auto& scope = s_page->m_rowScope;
  listenTap(scope, big, "changeLang", [] { clickSound(); openLanguageSelector(); });
  listenTap(scope, big, "Downloads", [] { clickSound(); openDownloads(); });
  // The questionnaire button is only in the layout with feedback.
  if (big && big->getChildByName("feedback"))
    listenTap(scope, big, "feedback", [] { clickSound(); openFeedback(); });
  listenTap(scope, small, "help", [] { clickSound(); openHelp(); });
  if (big) {
    if (auto lang = big->find<plat::MovieClip>("changeLang"))
      setText(lang->find<plat::TextField>("sl_txt"), "changeLang");
    if (auto d = big->find<plat::MovieClip>("Downloads"))
      setText(d->find<plat::TextField>("txt"), "Downloads");
    // The cast passes null on when the layout has no such button, so the text is skipped.
    if (auto f = std::dynamic_pointer_cast<plat::MovieClip>(big->getChildByName("feedback")))
      setText(f->find<plat::TextField>("txt"), "feedback");
  }
  if (small)
    if (auto h = small->find<plat::MovieClip>("help")) setText(h->find<plat::TextField>("txt"), "help");
  plat::trace("SettingsScreen: rows " + SettingsConditions::decide_bigButtons() + ", " +
              SettingsConditions::decide_SmallButtons());
}

void setUpSwitches() {
  auto panel = s_page->m_panel;
  {
    auto v = SharedObjectController::getIns().getData(SharedObjectController::BABY_MODE);
    // std::get throws when the variant holds another type, so the type is tested first. A value
    // that is missing or not a bool reads as off.
    const bool babyOn = v && std::holds_alternative<bool>(*v) && std::get<bool>(*v);
    plat::trace(std::string("SettingsScreen: music ") + (Global::shouldPlayBG ? "on" : "off") +
                ", baby mode " + (babyOn ? "on" : "off"));
  }
  auto music = panel->find<plat::MovieClip>("bgMusicToggle");
  auto baby = panel->find<plat::MovieClip>("babyMode");
  if (music) {
    // Frame 1 is on and frame 2 is off. From here on the frame is the switch's state: the handler
    // reads it to know which way to turn.
    music->gotoAndStop(Global::shouldPlayBG ? 1 : 2);
    s_page->m_pageScope += music->addEventListener(plat::ev::CLICK, [music](plat::Event&) {
      clickSound();
      if (music->currentFrame() == 1) {
        Global::setAppBgOnOff("false");
        music->gotoAndStop(2);
      } else {
        Global::setAppBgOnOff("true");
        music->gotoAndStop(1);
        // Played on switching on only; switching off has just the click.
        SoundManager::getInstance().playSound(SettingsScreen::SWITCH_SOUND);
      }
      // Called after setAppBgOnOff() in both directions, so the music follows the new setting and
      // not the old one.
      Utilities::playAppBgMusic();
      plat::trace(std::string("SettingsScreen: music ") + (Global::shouldPlayBG ? "on" : "off"));
    });
  }
  if (baby) {
    auto v = SharedObjectController::getIns().getData(SharedObjectController::BABY_MODE);
    const bool on = v && std::holds_alternative<bool>(*v) && std::get<bool>(*v);
    // Same frames as the music switch: 1 is on, 2 is off, and 2 is also the start when nothing is
    // stored.
    baby->gotoAndStop(on ? 1 : 2);
    s_page->m_pageScope += baby->addEventListener(plat::ev::CLICK, [baby](plat::Event&) {
      clickSound();
      auto& store = SharedObjectController::getIns();
      // The frame still shows the state before the tap, so frame 1 means the tap switches baby
      // mode off and stores false.
      if (baby->currentFrame() == 1) {
        store.saveData(SharedObjectController::BABY_MODE, false);
        baby->gotoAndStop(2);
        plat::trace("SettingsScreen: baby mode off");
      } else {
        store.saveData(SharedObjectController::BABY_MODE, true);
        baby->gotoAndStop(1);
        TickMessagePopup::show(Language::getText(Language::SETTINGS, "babyModeMessage"));
        SoundManager::getInstance().playSound(SettingsScreen::SWITCH_SOUND);
        plat::trace("SettingsScreen: baby mode on");
      }
    });
  }
}

// The consent button, decided once per visit.
void setUpConsentButton() {
  auto button = s_page->m_panel->find<plat::DisplayObject>("UMPBtn");
  s_page->m_umpButton = button;
  if (!button) return;
  // Both must hold. A form that finishes loading after this point does not bring the button up
  // until the page is built again.
  const bool offered = UMPConsent::m_isFormLoaded && Global::isAdsSupported;
  button->setVisible(offered);
  if (!offered) return;
  s_page->m_pageScope += button->addEventListener(plat::ev::CLICK, [](plat::Event&) {
    // Asked again at the tap, since the flag may have changed after the page was built.
    if (UMPConsent::m_isFormLoaded) UMPConsent::showForm(true);
  });
}

// ---------------------------------------------------------------------------------------------
// Building the page

void onLoaded(const AssetLoadResult& r) {
  if (!s_page || !Global::_stage || !r.content) return;
  auto& p = *s_page;
  // Set before anything else is built, because the pop-ups and the questionnaire are taken from it
  // later.
  p.m_loadedContent = r.content;
  p.m_container = std::make_shared<plat::Sprite>();
  p.m_container->setName("settingsPage");
  Global::_stage->addChild(p.m_container);
  Global::currentScreen = Screens::SETTING_PAGE;
  // The background joins the container before the panel does, so it lies behind it.
  p.m_bg = std::dynamic_pointer_cast<plat::MovieClip>(
      Utilities::getDisplayObjectFromSWF(r.content, "bg", 1.01, nullptr, p.m_container));
  if (p.m_bg) Utilities::placing(p.m_bg, Global::stageCenterX, Global::stageCenterY);
  // Comes before the test for the panel, so a movie without one still leaves the parent a way
  // back.
  SelectionHooks::call(SelectionHooks::addBackButton, "addBackButton");

  p.m_panel = std::dynamic_pointer_cast<plat::MovieClip>(
      Utilities::getDisplayObjectFromSWF(r.content, "panel"));
  if (!p.m_panel) return;
  Utilities::scalingwidth(p.m_panel, 1.01);
  Utilities::placing(p.m_panel, 0, 0);
  if (auto scroller = Utilities::addScroll(p.m_panel, p.m_container, false, true,
                                           ScrollName::SETTINGS_SCROLL))
    scroller->scrollTo({0, 0});

  Review::manage(p.m_panel);
  // Has to come before setLanguageButton(), which looks for its button in the layout chosen here.
  layoutRows();
  setLanguageButton();
  setUpSwitches();
  setUpConsentButton();
  // Held in m_pageScope, not in m_rowScope, because layoutRows() empties the row scope and would
  // remove this listener with it. The new run drops the questionnaire row once the done flag is
  // stored.
  p.m_pageScope += Global::_stage->addEventListener(AppEvents::FEEDBACK_DONE, [](plat::Event&) {
    layoutRows();
  });
  plat::trace("SettingsScreen: page built");
}

// ---------------------------------------------------------------------------------------------
// Language selector

void chooseLanguage(const ClipPtr& option) {
  // Maps the name of an option clip to its language code: a tap on "chinese_lang" gives "zh-CN".
  static const std::pair<const char*, const char*> codes[] = {{"english_lang", "en"},
                                                              {"french_lang", "fr"},
                                                              {"spanish_lang", "es"},
                                                              {"chinese_lang", "zh-CN"}};
  auto& sel = s_page->m_LangSelector;
  if (!sel) return;
  // Every option's mark is hidden before the chosen one is shown, so a second choice does not
  // leave two marks.
  for (const auto& child : sel->children())
    if (child->name().find("_lang") != std::string::npos)
      if (auto c = std::dynamic_pointer_cast<plat::MovieClip>(child))
        if (auto mark = c->find<plat::DisplayObject>("selected")) mark->setVisible(false);
  if (auto mark = option->find<plat::DisplayObject>("selected")) mark->setVisible(true);
  std::string code;
  for (const auto& [name, c] : codes)
    if (option->name() == name) code = c;
  // An option that is not in the table gets its mark but changes no language.
  if (code.empty()) return;
  // The order matters: the language comes first, then the font and texts that depend on it, and
  // after them the rows and the form, which read those texts.
  Global::setCurrentLanguage(code);
  Global::setLangFont();
  Language::applyCurrentLanguage();
  // More than new texts: going from English to French also takes the questionnaire row away, as
  // bigButtonsFor() decides by language.
  layoutRows();
  // Anything typed in the form is lost here, but the placeholders then match the language that
  // isPlaceholder() compares with.
  Review::manage(s_page->m_panel);
  Global::previousIcon_MC.reset();
  Global::CurrentIcon_MC.reset();
  Global::previousIcon.clear();
  Global::CurrentIcon.clear();
  plat::trace("SettingsScreen: language " + code);
}

void openLanguageSelector() {
  if (!s_page || s_page->m_LangSelector) return;
  auto sel = takePopup("langSelector");
  if (!sel) return;
  s_page->m_LangSelector = sel;
  // The children are told apart by name: "_lang" marks an option, "close" the way out. Clips with
  // other names get no listener, so a new option needs "_lang" in its name and a row in the table
  // of chooseLanguage().
  for (const auto& child : sel->children()) {
    auto c = std::dynamic_pointer_cast<plat::MovieClip>(child);
    if (!c) continue;
    if (c->name().find("_lang") != std::string::npos) {
      if (auto mark = c->find<plat::DisplayObject>("selected")) mark->setVisible(false);
      s_page->m_selectorScope +=
          c->addEventListener(plat::ev::CLICK, [c](plat::Event&) { chooseLanguage(c); });
    } else if (c->name().find("close") != std::string::npos) {
      s_page->m_selectorScope += c->addEventListener(
          plat::ev::CLICK, [](plat::Event&) { SettingsScreen::onLanguageClose(); });
    }
  }
  // Reached only when the selector did open; onLanguageClose() brings the button back.
  Main::getInstance().hideBackButton();
}

// ---------------------------------------------------------------------------------------------
// Downloads and help pop-ups

void openDownloads() {
  if (!s_page || s_page->m_Download_panel) return;
  auto popup = takePopup("downloads_popup");
  if (!popup) return;
  // Recorded before the wiring, so destroyDownloadsPanel() finds the pop-up when "close" is
  // tapped.
  s_page->m_Download_panel = popup;
  if (auto all = popup->find<plat::MovieClip>("downAll")) setText(all->find<plat::TextField>("txt"), "downAll");
  if (auto del = popup->find<plat::MovieClip>("delDownloads"))
    setText(del->find<plat::TextField>("txt"), "delDownloads");
  auto& scope = s_page->m_downloadsScope;
  listenTap(scope, popup, "close", [] { clickSound(); SettingsScreen::destroyDownloadsPanel(); });
  listenTap(scope, popup, "downAll", [] {
    clickSound();
    plat::trace("SettingsScreen: download all");
    // The story list is asked for at the tap, not when the pop-up opens.
    DownloadManager::getInstance().downloadAll(MainButtons::get_all_stories());
  });
  listenTap(scope, popup, "delDownloads", [] {
    clickSound();
    DownloadManager::getInstance().DeleteAll();
    plat::trace("SettingsScreen: StoriesDeleted");
    TickMessagePopup::show(Language::getText(Language::SETTINGS, "StoriesDeleted"));
  });
}

void openHelp() {
  if (!s_page || s_page->m_Help_panel) return;
  auto popup = takePopup("help_popup");
  if (!popup) return;
  s_page->m_Help_panel = popup;
  if (auto mail = popup->find<plat::MovieClip>("emailUs")) setText(mail->find<plat::TextField>("txt"), "EmailUs");
  if (auto msg = popup->find<plat::MovieClip>("openMessenger"))
    setText(msg->find<plat::TextField>("txt"), "HaveAnyQuestions");
  auto& scope = s_page->m_helpScope;
  listenTap(scope, popup, "close", [] { SettingsScreen::destroyHelpPanel(); });
  listenTap(scope, popup, "emailUs", [] { Email::prepareMail(); });
  listenTap(scope, popup, "openMessenger", [] {
    if (!plat::ServiceRegistry::exists()) return;
    auto& services = plat::ServiceRegistry::current();
    // Read at each tap. An empty setting is traced and the pop-up simply stays open.
    const std::string link = services.settings().getString("help.messengerUrl");
    if (link.empty()) {
      plat::trace("SettingsScreen: no messaging page is set (help.messengerUrl)");
      return;
    }
    plat::trace("SettingsScreen: messaging page opened");
    services.links().open(link, plat::LinkTarget::SameWindow);
  });
  Main::getInstance().hideBackButton();
}

// ---------------------------------------------------------------------------------------------
// Questionnaire

void openFeedback() {
  if (!s_page || s_page->m_FeedBackPage) return;
  auto page = std::make_shared<Settings_Feedback>();
  // Set before show(), so the close callback has a field to clear whenever it comes; the local
  // pointer keeps the object alive until this function ends.
  s_page->m_FeedBackPage = page;
  Main::getInstance().hideBackButton();
  // However it closes, the page forgets it and the back button comes back.
  page->show(s_page->m_loadedContent, s_page->m_container, [] {
    // SettingsScreen::destroy() empties s_page before it closes the questionnaire, so on that path
    // the callback stops here and leaves the back button alone.
    if (!s_page) return;
    s_page->m_FeedBackPage.reset();
    Main::getInstance().unHideBackButton();
  });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// SettingsScreen

void SettingsScreen::show() {
  // Showing an open page again rebuilds it from nothing; typed text and open pop-ups go with the
  // old one.
  destroy();
  s_page = std::make_unique<Page>();
  s_page->m_assetLoader = std::make_unique<AssetLoader>();
  // The loader is the page's and is unloaded in destroy(), so its callbacks never reach a page
  // that is gone.
  s_page->m_assetLoader->load(MOVIE, [](const AssetLoadResult& r) { onLoaded(r); },
                              [](const std::string& error) {
                                plat::trace("SettingsScreen: the page did not load (" + error +
                                            "); only the way back is shown");
                                // The page object stays, without a container, so isShown() is
                                // false, yet the screen id and the back button let the parent
                                // leave.
                                Global::currentScreen = Screens::SETTING_PAGE;
                                SelectionHooks::call(SelectionHooks::addBackButton,
                                                     "addBackButton");
                              });
}

void SettingsScreen::destroy() {
  if (!s_page) return;
  // The page moves into a local first, so s_page is already null while the parts are taken down
  // and callbacks fired on the way find no page. The object itself is freed at the end of this
  // function.
  auto page = std::move(s_page);
  s_page.reset();
  // The form is static and not a member of Page, so freeing the page would leave its listeners and
  // its request behind.
  Review::destroy();
  if (page->m_FeedBackPage) page->m_FeedBackPage->destroy();
  page->m_FeedBackPage.reset();
  // The scroller works on the panel inside the container, so it goes before the container is
  // emptied.
  Utilities::removeScroll(ScrollName::SETTINGS_SCROLL);
  page->m_rowScope.destroy();
  page->m_pageScope.destroy();
  page->m_selectorScope.destroy();
  page->m_downloadsScope.destroy();
  page->m_helpScope.destroy();
  if (page->m_assetLoader) page->m_assetLoader->unloadLoader();
  if (auto c = page->m_container) {
    c->removeChildren();
    c->removeFromParent();
  }
}

bool SettingsScreen::isShown() {
  return s_page && s_page->m_container && s_page->m_container->onStage();
}

// Null while the selector is closed, because putBack() empties the field. The accessors for the
// help and downloads pop-ups follow the same rule.
std::shared_ptr<plat::DisplayObject> SettingsScreen::LanguageSelectorInSetting() {
  return s_page ? s_page->m_LangSelector : nullptr;
}
std::shared_ptr<plat::DisplayObject> SettingsScreen::HelpInSetting() {
  return s_page ? s_page->m_Help_panel : nullptr;
}
std::shared_ptr<plat::DisplayObject> SettingsScreen::FeedbackInSetting() {
  return s_page && s_page->m_FeedBackPage ? s_page->m_FeedBackPage->view() : nullptr;
}
std::shared_ptr<plat::DisplayObject> SettingsScreen::DownloadsInSetting() {
  return s_page ? s_page->m_Download_panel : nullptr;
}

void SettingsScreen::onLanguageClose() {
  if (!s_page) return;
  if (s_page->m_LangSelector) {
    // The clip goes back into the movie and is used again at the next opening, so listeners left
    // on it would add up with each visit.
    s_page->m_selectorScope.destroy();
    putBack(s_page->m_LangSelector);
  }
  // The row shows the chosen language only from here on: chooseLanguage() leaves the button's
  // frame and "txt" as they were.
  setLanguageButton();
  Main::getInstance().unHideBackButton();
}

void SettingsScreen::destroyHelpPanel() {
  // Returns early when no help pop-up is open, so the back button is not brought back while
  // something else keeps it hidden.
  if (!s_page || !s_page->m_Help_panel) return;
  s_page->m_helpScope.destroy();
  putBack(s_page->m_Help_panel);
  Main::getInstance().unHideBackButton();
}

void SettingsScreen::destroyFeedBack() {
  if (!s_page || !s_page->m_FeedBackPage) return;
  // A copy of the pointer, because the close callback resets the page's own one while destroy() is
  // still running; without it the object could be freed under that call.
  auto page = s_page->m_FeedBackPage;
  page->destroy();  // its close callback forgets it
}

void SettingsScreen::destroyDownloadsPanel() {
  if (!s_page || !s_page->m_Download_panel) return;
  s_page->m_downloadsScope.destroy();
  // No call for the back button here, which matches openDownloads(): that pop-up never hides it.
  putBack(s_page->m_Download_panel);
}

}  // namespace app

// SelectionScene: loading the board, filling its tags, the promotion shuffle and the tap rules.
#include "app/home/SelectionScene.h"

#include <cstddef>

#include "app/core/AssetLoader.h"
#include "app/core/Constants.h"
#include "app/core/FirebaseHandler.h"
#include "app/core/Global.h"
#include "app/core/Language.h"
#include "app/core/LoadFont.h"
#include "app/core/LoadingScreen.h"
#include "app/core/RemoteConfigFirebase.h"
#include "app/core/SoundManager.h"
#include "app/core/StubServices.h"
#include "app/core/TextEntry.h"
#include "app/core/Utilities.h"
#include "app/home/MainButtons.h"
#include "app/home/SelectionHooks.h"
#include "app/home/SurpriseSection.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/util/trace.h"

namespace app {
namespace {

// Loads the category board for the remote layout and language, turns its clips into buttons and
// decides what a tap does. The constructor puts up the overlay and starts the load; onLoaded()
// adds the scroll area, collects buttons and taps, and has fillTags() and labelPromotions() write
// the texts. onTap() then leaves for a content screen or the surprise item, or asks for a popup
// while the board stays. m_overlayUp pairs the overlay's removal with its showing, and m_destroyed
// makes late callbacks return. The owner must hold the screen in a shared_ptr and call destroy()
// when done with it.
constexpr double kHeightFraction = 1.01;
constexpr double kExtentRatio = 1.02;
constexpr const char* kPromoMarker = "MoreAppBtn";

// The entry text with its first "%" replaced by n (unchanged when it has none).
std::string withCount(std::string text, std::size_t n) {
  if (auto at = text.find('%'); at != std::string::npos) text.replace(at, 1, std::to_string(n));
  return text;
}

// The count tags of the board, by kind of item: the entry for several and the one for one.
struct CountTag {
  const char* plural;
  const char* singular;
};
constexpr CountTag kActivities{"ActivitiesTag", "ActivityTag"};
constexpr CountTag kStories{"StoriesTag", "StoryTag"};
constexpr CountTag kBooks{"BooksTag", "BookTag"};
constexpr CountTag kGames{"GamesTag", "GameTag"};

// A count tag's entry with n in place of its "%" (the singular one for one item, where the
// texts have it).
TextEntry countTag(const char* block, const CountTag& tag, std::size_t n) {
  // The singular is used for exactly one item and only if the block has it; otherwise one item
  // reads with the plural entry. Zero also takes the plural.
  const char* key = n == 1 && Language::hasText(block, tag.singular) ? tag.singular : tag.plural;
  TextEntry e = Language::getText(block, key);
  e.text = withCount(e.text, n);
  return e;
}

void setText(const std::shared_ptr<plat::TextField>& field, const TextEntry& entry) {
  if (!field) return;
  // Without a font loader the field still gets its words, just without the entry's font set-up.
  if (!Global::fontLoader) {
    field->setText(entry.text);
    return;
  }
  Global::fontLoader->initFont(field, entry, "", "", "", true);
}

}  // namespace

// Joins the two words into the path: MIX_BUTTONS_RED with SPANISH gives
// "AppSWFs/SelectionScreens/SelectionScreen_BigSmall_Spanish". The constructor takes an empty
// result as a failed load.
std::string SelectionScene::moviePath(const std::string& layout, const std::string& language) {
  std::string kind;
  if (layout == RemoteConfigConstants::ALL_BIGBUTTONS_RED) {
    kind = "BigButtons";
  } else if (layout == RemoteConfigConstants::MIX_BUTTONS_RED) {
    kind = "BigSmall";
  } else {
    return "";
  }
  std::string word = "english";
  if (language == SupportedLanguages::SPANISH) word = "Spanish";
  if (language == SupportedLanguages::FRENCH) word = "French";
  if (language == SupportedLanguages::CHINESE) word = "Chinese";
  return "AppSWFs/SelectionScreens/SelectionScreen_" + kind + "_" + word;
}

SelectionScene::SelectionScene() {
  LoadingScreen::addLoadingScreen();
  // Set before the load starts, because both load callbacks end in takeOverlayDown(), which does
  // nothing while the flag is false.
  m_overlayUp = true;
  const std::string layout = RemoteConfigFirebase::selectionType();
  const std::string path = moviePath(layout, Global::currentLanguage);
  if (path.empty()) {
    // No board for this layout: the screen stays empty and the home button above it leads home.
    onLoadFailed("no selection board for the layout \"" + layout + "\"");
    return;
  }
  m_loader = std::make_unique<AssetLoader>();
  m_loader->load(
      path, [this](const AssetLoadResult& r) { onLoaded(r.content); },
      [this](const std::string& error) { onLoadFailed(error); });
}

SelectionScene::~SelectionScene() {
  // The handlers capture a raw this, so none may outlive the object. The scroll area and the
  // overlay are left to destroy().
  for (auto& t : m_taps) t.cancel();
}

void SelectionScene::onLoadFailed(const std::string& why) {
  plat::trace("selection screen: " + why);
  // The overlay would otherwise cover the home button for good.
  takeOverlayDown();
}

void SelectionScene::takeOverlayDown() {
  // Success, failure and destroy() all come through here, and the flag lets just the first of them
  // remove the overlay.
  if (!m_overlayUp) return;
  m_overlayUp = false;
  LoadingScreen::removeLoadingScreen();
}

void SelectionScene::onLoaded(const std::shared_ptr<plat::MovieClip>& root) {
  if (m_destroyed || !root) return;
  m_promoLabels.assign(AppConstants::ANIMATED_MOREAPPS.begin(),
                       AppConstants::ANIMATED_MOREAPPS.end());
  // shared_from_this() works only once a shared_ptr owns the screen, so the movie must not be
  // handled from inside the constructor.
  auto self = std::static_pointer_cast<plat::DisplayObjectContainer>(shared_from_this());

  if (auto bg = Utilities::getDisplayObjectFromSWF(root, "bg", kHeightFraction, nullptr, self)) {
    Utilities::placing(bg, Global::stageCenterX, Global::stageCenterY);
  }
  // The jump comes before "content" is looked up, so that the clip is taken from the "unlocked"
  // frame.
  root->gotoAndStop("unlocked");
  auto content = std::dynamic_pointer_cast<plat::MovieClip>(
      Utilities::getDisplayObjectFromSWF(root, "content", kHeightFraction, nullptr, self));
  if (content) {
    Utilities::placing(content, 0, 0);
    m_scroller = Utilities::addScroll(content, self, true, false, ScrollName::SELECTION_SCREEN,
                                      nullptr, plat::Rect{0, 0, Global::_width, Global::_height},
                                      std::nullopt, kExtentRatio);
    if (m_scroller) m_scroller->scrollToOrigin(true);

    for (const auto& child : content->children()) {
      if (auto clip = std::dynamic_pointer_cast<plat::MovieClip>(child)) {
        // m_buttons and m_taps grow together, so one index fits both. A child that is not a clip
        // is skipped and uses up no index.
        const std::size_t index = m_buttons.size();
        m_buttons.push_back(clip);
        m_taps.push_back(
            clip->addEventListener(plat::ev::CLICK, [this, index](plat::Event&) { onTap(index); }));
      }
    }
    for (const auto& b : m_buttons) fillTags(b);
    if (Global::currentLanguage == SupportedLanguages::ENGLISH) {
      labelPromotions(content);
    } else {
      // No labels are handed out in other languages, so promoLabels() has to read as empty.
      m_promoLabels.clear();
    }
  }
  // Reached with or without "content": a board lacking it still counts as ready and must give up
  // its overlay.
  m_ready = true;
  takeOverlayDown();
  PNotifications::init();
}

void SelectionScene::fillTags(const std::shared_ptr<plat::MovieClip>& button) {
  const std::string& name = button->name();
  // This count serves only the activity tag; the story tag below counts the category's records
  // itself, because it also needs their types.
  const std::size_t n = MainButtons::getStoryNames_of_category(name).size();
  const char* block = Language::SELECTION_SCREEN;
  // The tags are optional: a button without one is left as it is.
  auto field = [&](const char* child) {
    return std::dynamic_pointer_cast<plat::TextField>(button->getChildByName(child));
  };
  if (auto f = field("adDisplay")) setText(f, Language::getText(block, "AdTag"));
  if (auto f = field("surpriseDisplay")) setText(f, Language::getText(block, "Surprise"));
  if (auto f = field("activityCountDisplay")) setText(f, countTag(block, kActivities, n));
  if (auto f = field("storyCountDisplay")) {
    // Items are counted as what they are: a shelf of stories says "3 stories", not "3 games";
    // a shelf of several kinds counts activities. The rate-us tile is no item.
    std::size_t count = 0;
    std::string kind;
    bool mixed = false;
    for (const auto& record : MainButtons::getCurrentCategoryGames(name)) {
      if (!record || recordField(*record, MainButtons::BTN_NAME) == MainButtons::RATE_US) continue;
      std::string type = recordField(*record, MainButtons::BTN_TYPE);
      // The first record has nothing to be compared with, hence the count test. Once set, mixed
      // stays set: two stories followed by a game make a mixed shelf of 3.
      if (count > 0 && type != kind) mixed = true;
      kind = type;
      ++count;
    }
    // A mixed shelf is settled first, since kind then holds only the last record's type. Types
    // other than the two named here are counted as games.
    const CountTag& tag = mixed                                ? kActivities
                          : kind == AppConstants::STORIES      ? kStories
                          : kind == AppConstants::STORY_RHYMES ? kBooks
                                                               : kGames;
    setText(f, countTag(block, tag, count));
  }
}

// Hands the shuffled labels to the promotion buttons in child order, one each, so no entry of the
// list is used twice on a visit.
void SelectionScene::labelPromotions(const std::shared_ptr<plat::MovieClip>& content) {
  m_promoLabels = Utilities::ShuffleArray(m_promoLabels);
  std::size_t k = 0;
  for (const auto& child : content->children()) {
    auto clip = std::dynamic_pointer_cast<plat::MovieClip>(child);
    if (!clip || clip->name().find(kPromoMarker) == std::string::npos) continue;
    if (k >= m_promoLabels.size()) {
      plat::trace("selection screen: more promotion buttons than promoted apps; \"" +
                  clip->name() + "\" keeps its frame");
      continue;
    }
    // The label is used up even if the clip has no such frame; its text is still written, and the
    // next button gets the next label.
    const std::string& label = m_promoLabels[k++];
    if (clip->frameOfLabel(label) > 0) {
      clip->gotoAndStop(label);
    } else {
      plat::traceMissing("selection screen: promotion button \"" + clip->name() +
                         "\" has no frame \"" + label + "\"");
    }
    setText(std::dynamic_pointer_cast<plat::TextField>(clip->getChildByName("txt")),
             Language::getText(Language::SELECTION_SCREEN, label));
  }
  // Keeps only the labels handed out: with 5 labels and 3 buttons, 3 remain. k cannot pass the
  // size, so this only shrinks the list.
  m_promoLabels.resize(k);
}

void SelectionScene::onTap(std::size_t index) {
  if (m_destroyed || index >= m_buttons.size()) return;
  // Main may drop this screen from inside the handler; keep it alive until the handler returns.
  auto keepAlive = shared_from_this();
  // A copy of the pointer, because destroy() clears m_buttons and may run inside one of the hooks
  // below.
  const auto button = m_buttons[index];
  const std::string name = button->name();
  const std::string label = button->currentLabel();
  // A promotion button is known by the frame it stands on, which labelPromotions() set, and not by
  // its name.
  const bool promo = AppConstants::isAnimatedMoreApp(label);
  const bool rating = name == AppConstants::RATING;

  // Only buttons that leave the board become the current icon, lose their tap and are reported.
  // Promotion and rating buttons keep the board up and can be tapped again.
  if (!promo && !rating) {
    Global::CurrentIcon = name;
    Global::CurrentIcon_MC = button;
    m_taps[index].cancel();  // a second tap on this button does nothing
    plat::AnalyticsParams params{{FirebaseHandler::params.CATEGORY_NAME_SUBSCRIBED, name}};
    FirebaseHandler::fireEvent(FirebaseHandler::events.CATEGORY_OPENED_SUBSCRIBED, params);
  }

  if (name == AppConstants::SURPRISE_SECTION) {
    // The board is removed before the surprise item starts. From here on the members may be
    // cleared, so the code relies on its local copies.
    SelectionHooks::call(SelectionHooks::killSelectionScreen, "killSelectionScreen");
    SurpriseSection::show();
  } else if (promo) {
    SelectionHooks::call(SelectionHooks::showAnimatedMoreApps, "showAnimatedMoreApps", label);
  } else if (rating) {
    SoundManager::getInstance().playSound(GeneralSounds::CLICK_SOUND);
    SelectionHooks::call(SelectionHooks::showRateBox, "showRateBox");
  } else {
    SelectionHooks::call(SelectionHooks::killSelectionScreen, "killSelectionScreen");
    // The content screen is chosen by Global::CurrentIcon, which was set above, so that assignment
    // has to stay ahead of this call.
    SelectionHooks::call(SelectionHooks::addcontentScreen, "addcontentScreen");
  }
}

void SelectionScene::destroy() {
  if (m_destroyed) return;
  // Set before anything is released, so that a tap or a movie arriving later finds the flag and
  // returns.
  m_destroyed = true;
  for (auto& t : m_taps) t.cancel();
  m_taps.clear();
  if (m_scroller) Utilities::removeScroll(ScrollName::SELECTION_SCREEN);
  m_scroller.reset();
  removeChildren();
  // The children go first, so nothing from the movie is still on the screen when it is unloaded.
  if (m_loader) m_loader->unloadLoader();
  m_loader.reset();
  // A screen destroyed while its movie was still loading takes its overlay with it.
  takeOverlayDown();
  m_buttons.clear();
}

}  // namespace app

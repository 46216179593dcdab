// TrophyHandler: the stored reading counters, the trophy choice and the win screen.
#include "app/parents/TrophyHandler.h"

#include <algorithm>
#include <memory>

#include "app/core/AnimController.h"
#include "app/core/AppEvents.h"
#include "app/core/AssetLoader.h"
#include "app/core/Global.h"
#include "app/core/Language.h"
#include "app/core/LoadFont.h"
#include "app/core/SharedObjectController.h"
#include "app/core/Utilities.h"
#include "app/home/CategoryNames.h"
#include "app/home/MainButtons.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/util/trace.h"

namespace app {

namespace {

using Store = SharedObjectController;

// A stored value of another type than expected reads as the default.
double storedNumber(const char* key) {
  // Nothing stored gives 0, so the first finished story counts as 1. Only a double is accepted,
  // which is why updateScore casts the count before saving it.
  auto v = Store::getIns().getData(key);
  if (v)
    if (const double* d = std::get_if<double>(&*v)) return *d;
  return 0;
}

plat::KvList storedList(const char* key) {
  auto v = Store::getIns().getData(key);
  if (v)
    if (const auto* l = std::get_if<plat::KvList>(&*v)) return *l;
  return {};
}

// Keeps "never captured" (nullopt) apart from a stored table whose lists have run empty; the
// category trophies depend on that difference.
std::optional<plat::KvTable> storedTable(const char* key) {
  auto v = Store::getIns().getData(key);
  if (v)
    if (const auto* t = std::get_if<plat::KvTable>(&*v)) return *t;
  return std::nullopt;
}

bool contains(const plat::KvList& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// The wording comes from the language entry itself, handed over through initFont; no text is set
// separately.
void setText(const std::shared_ptr<plat::TextField>& field, const char* block,
             const std::string& key) {
  if (!field || !Global::fontLoader) return;
  Global::fontLoader->initFont(field, Language::getText(block, key), "", "", "", true);
}

// The win screen of one trophy: loads, steps the victory animation once, then goes.
class TrophyScreen {
 public:
  static void show(const std::string& trophy) {
    if (s_screen) {
      plat::trace("TrophyScreen: a win screen is already on show; second one ignored");
      return;
    }
    // Stored before load starts, because the load callbacks finish through end(), which works on
    // s_screen.
    s_screen = std::make_unique<TrophyScreen>();
    s_screen->load(trophy);
  }
  // False while the movie is still loading, although show() already refuses a second screen then.
  static bool shown() { return s_screen && s_screen->m_container; }
  // Takes the screen down; with `done` the app event follows.
  static void end(bool done) {
    // The screen leaves s_screen before it is taken down and before the event goes out. A second
    // end() finds nothing, so TROPHY_DONE is sent at most once per screen, and a listener may
    // already show another one.
    auto screen = std::move(s_screen);
    s_screen.reset();
    if (!screen) return;
    screen->takeDown();
    if (done) {
      plat::trace("TrophyHandler: TROPHY_DONE");
      AppEvents::send(AppEvents::TROPHY_DONE);
    }
  }

 private:
  void load(const std::string& trophy) {
    m_trophy = trophy;
    m_loader = std::make_unique<AssetLoader>();
    // The loader is this screen's and is unloaded when the screen goes, so its callbacks never
    // reach a screen that is gone.
    m_loader->load(
        TrophyHandler::WIN_SCREEN_MOVIE, [this](const AssetLoadResult& r) { loaded(r); },
        [](const std::string& error) {
          // The story completion step waits for TROPHY_DONE: it still follows, so the
          // after-story screens come instead of a screen that never ends.
          plat::trace("TrophyScreen: the win screen did not load: " + error);
          end(true);
        });
  }

  void loaded(const AssetLoadResult& r) {
    // Every failure in this method goes through end(true), so the step waiting for TROPHY_DONE
    // carries on without a win screen.
    if (!Global::_stage || !r.content) {
      end(true);
      return;
    }
    m_container = std::make_shared<plat::Sprite>();
    m_container->setName("trophyScreen");
    Global::_stage->addChild(m_container);
    // The clips are nested main, mc, then "victoryAnimation" beside "_trophy", with "trophy"
    // inside the latter. Each lookup passes a null on, so a missing level costs only what lies
    // below it.
    auto main = Utilities::getDisplayObjectFromSWF(r.content, "main", 1.01, nullptr, m_container);
    if (main) Utilities::placing(main, Global::stageCenterX, Global::stageCenterY);
    auto mainClip = std::dynamic_pointer_cast<plat::DisplayObjectContainer>(main);
    auto mc = mainClip ? mainClip->find<plat::MovieClip>("mc") : nullptr;
    auto victory = mc ? mc->find<plat::MovieClip>("victoryAnimation") : nullptr;
    auto holder = mc ? mc->find<plat::MovieClip>("_trophy") : nullptr;
    auto trophy = holder ? holder->find<plat::MovieClip>("trophy") : nullptr;
    if (trophy) {
      const std::string label = TrophyNames::frameLabel(m_trophy);
      if (trophy->frameOfLabel(label) > 0)
        trophy->gotoAndStop(label);
      else
        plat::trace("TrophyScreen: no frame label '" + label + "' on the trophy");
      // Also reached when the label is missing, so the clip does not run through the pictures of
      // the other trophies.
      trophy->stop();
    }
    // The title and description sit in "trophy"; a movie that has them one level up in
    // "_trophy" works too.
    auto field = [&](const char* name) -> std::shared_ptr<plat::TextField> {
      if (trophy)
        if (auto f = std::dynamic_pointer_cast<plat::TextField>(trophy->getChildByName(name)))
          return f;
      return holder ? holder->find<plat::TextField>(name) : nullptr;
    };
    setText(field("trophName"), Language::TROPHIES, m_trophy);
    setText(field("desc"), Language::TROPHY_DESC, m_trophy);
    // The end of this animation is what closes the screen, so without the clip it has to close at
    // once.
    if (!victory) {
      end(true);
      return;
    }
    // Held weakly: the clip belongs to the loaded movie, and takeDown needs it only if it still
    // exists.
    m_victory = victory;
    plat::trace("TrophyScreen: showing " + m_trophy);
    AnimController::getInstance().fastForward(victory, [] { end(true); });
  }

  void takeDown() {
    // Stopped first, because the animation's end calls the static end(true), which would act on
    // whatever screen is in s_screen by then.
    if (auto v = m_victory.lock()) AnimController::getInstance().stopClip(v);
    if (m_loader) m_loader->unloadLoader();
    m_loader.reset();
    // Moving the pointer out leaves m_container empty. It is null when the movie never got as far
    // as loaded's container, and then there is nothing to remove.
    if (auto c = std::move(m_container)) {
      c->removeChildren();
      c->removeFromParent();
    }
  }

  std::string m_trophy;
  std::unique_ptr<AssetLoader> m_loader;
  std::shared_ptr<plat::Sprite> m_container;
  std::weak_ptr<plat::MovieClip> m_victory;
  static std::unique_ptr<TrophyScreen> s_screen;
};

std::unique_ptr<TrophyScreen> TrophyScreen::s_screen;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Names

const std::array<const char*, 14>& TrophyNames::all() {
  // The first eleven entries run in step with m_Achievement_score: index 3 is "t_10done" and its
  // threshold is 10. A new count trophy must go in at the same index in both arrays.
  static const std::array<const char*, 14> ids{
      NEWCOMER,       NEWBIE_READER, ROOKIE_READER, MASTER_READER, SUPER_READER,
      VORACIOUS_READER, STORY_FANATIC, ULTIMATE_SCROLL_AWARD, READING_WIZARD, STORY_MASTER,
      TREASURE_CHEST_UNLOCKED, SPACE_SAVVY, KING_OF_JUNGLE, PAWSOME_AWARD};
  return ids;
}

std::string TrophyNames::frameLabel(const std::string& id) {
  // Only the first underscore counts: "t_10done" gives "10done", and "_space", with it at position
  // 0, gives "space".
  auto pos = id.find('_');
  return pos == std::string::npos ? std::string() : id.substr(pos + 1);
}

// ---------------------------------------------------------------------------------------------
// Counters

plat::Token TrophyHandler::s_waiting;
std::string TrophyHandler::Trophy_name = TrophyNames::NONE;
// From here on these are working copies. updateScore refills them from the store, and
// check_and_getName reads only them, so it needs a fresh updateScore before it.
int TrophyHandler::m_storiesCompleted = 0;
plat::KvList TrophyHandler::m_SpaceStories_pending;
plat::KvList TrophyHandler::m_AnimalsStories_pending;
plat::KvList TrophyHandler::m_FablesStories_pending;
plat::KvList TrophyHandler::m_Trophies_got;
plat::KvTable TrophyHandler::m_CatData;
// Tells an empty pending list that means "all read" from one that is empty because no lists were
// captured.
bool TrophyHandler::m_categoriesKnown = false;

void TrophyHandler::init() {
  if (storedTable(Store::CATEGORY_PROGRESS)) return;
  // The token keeps the wait for the catalogue, and reset cancels it.
  s_waiting = MainButtons::whenLoaded([] { fillCategoryProgress(); });
}

void TrophyHandler::fillCategoryProgress() {
  auto& store = Store::getIns();
  // Tested again because updateScore may have captured the lists while init was still waiting.
  // Writing them a second time would put stories already heard back on the pending lists.
  if (storedTable(Store::CATEGORY_PROGRESS)) return;
  plat::KvTable table;
  for (const char* key : {CategoryNames::SPACE, CategoryNames::ANIMALS, CategoryNames::FABLES})
    table[key] = MainButtons::getStoryNames_of_category(key);
  store.saveData(Store::CATEGORY_PROGRESS, std::move(table));
  plat::trace("TrophyHandler: category progress set up");
}

void TrophyHandler::updateScore() {
  auto& store = Store::getIns();
  // A stored 4 becomes 5, which makes "t_5done" due in check_and_getName.
  m_storiesCompleted = static_cast<int>(storedNumber(Store::STORIES_PROGRESS)) + 1;
  store.saveData(Store::STORIES_PROGRESS, static_cast<double>(m_storiesCompleted));
  m_Trophies_got = storedList(Store::ACHIEVEMENTS);

  // Captured before the removal below, so the story just finished is taken off the fresh lists
  // too.
  if (!storedTable(Store::CATEGORY_PROGRESS) && MainButtons::isLoaded()) fillCategoryProgress();
  auto table = storedTable(Store::CATEGORY_PROGRESS);
  m_categoriesKnown = table.has_value();
  m_CatData = table.value_or(plat::KvTable{});
  if (!m_categoriesKnown) {
    plat::trace("TrophyHandler: no category lists yet; only the count is kept");
    // Lists of an earlier call must not survive here; with m_categoriesKnown false,
    // check_and_getName skips the categories altogether.
    m_SpaceStories_pending.clear();
    m_AnimalsStories_pending.clear();
    m_FablesStories_pending.clear();
    return;
  }
  m_SpaceStories_pending = m_CatData[CategoryNames::SPACE];
  m_AnimalsStories_pending = m_CatData[CategoryNames::ANIMALS];
  m_FablesStories_pending = m_CatData[CategoryNames::FABLES];
  // A story in two categories comes off both lists. One heard before is no longer found and
  // changes no list, though it still raises the count.
  for (auto* list : {&m_SpaceStories_pending, &m_AnimalsStories_pending, &m_FablesStories_pending}) {
    auto it = std::find(list->begin(), list->end(), Global::current_story);
    if (it != list->end()) list->erase(it);
  }
  m_CatData[CategoryNames::SPACE] = m_SpaceStories_pending;
  m_CatData[CategoryNames::ANIMALS] = m_AnimalsStories_pending;
  m_CatData[CategoryNames::FABLES] = m_FablesStories_pending;
  // Saved after each story, so the category progress lasts beyond this run.
  store.saveData(Store::CATEGORY_PROGRESS, m_CatData);
}

std::string TrophyHandler::check_and_getName() {
  std::string result = TrophyNames::NONE;
  const auto& ids = TrophyNames::all();
  for (std::size_t i = 0; i < m_Achievement_score.size(); ++i)
    if (m_storiesCompleted == m_Achievement_score[i] && !contains(m_Trophies_got, ids[i]))
      result = ids[i];
  if (m_categoriesKnown) {
    const std::pair<const plat::KvList*, const char*> categories[] = {
        {&m_SpaceStories_pending, TrophyNames::SPACE_SAVVY},
        {&m_AnimalsStories_pending, TrophyNames::KING_OF_JUNGLE},
        {&m_FablesStories_pending, TrophyNames::PAWSOME_AWARD}};
    // Runs after the count trophies and does not stop at a hit, so a category replaces a count
    // trophy and a later category an earlier one. With space and fables both due, "_fables" is
    // given; "_space" is not recorded and, its list still being empty, is due again at the next
    // story.
    for (const auto& [pending, id] : categories)
      if (pending->empty() && !contains(m_Trophies_got, id)) result = id;
  }
  // Recorded when chosen, not when shown, so closing the win screen early does not lose the
  // trophy.
  if (result != TrophyNames::NONE && !contains(m_Trophies_got, result)) {
    m_Trophies_got.push_back(result);
    Store::getIns().saveData(Store::ACHIEVEMENTS, m_Trophies_got);
  }
  // Set to "none" as well when nothing was won, so that an earlier trophy is not left behind for
  // the win screen.
  Trophy_name = result;
  plat::trace("TrophyHandler: story " + std::to_string(m_storiesCompleted) + " finished, trophy " +
              result);
  return result;
}

// Does not test for "none" itself; the caller shows the screen only when check_and_getName
// returned an id.
void TrophyHandler::Win_Screen() { TrophyScreen::show(Trophy_name); }

void TrophyHandler::closeWinScreen() { TrophyScreen::end(false); }

bool TrophyHandler::winScreenShown() { return TrophyScreen::shown(); }

// Clears memory only. The stored count, lists and trophies stay, and the next updateScore reads
// them again.
void TrophyHandler::reset() {
  s_waiting.cancel();
  TrophyScreen::end(false);
  Trophy_name = TrophyNames::NONE;
  m_storiesCompleted = 0;
  m_SpaceStories_pending.clear();
  m_AnimalsStories_pending.clear();
  m_FablesStories_pending.clear();
  m_Trophies_got.clear();
  m_CatData.clear();
  m_categoriesKnown = false;
}

}  // namespace app

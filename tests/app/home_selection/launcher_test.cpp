// The launcher and the surprise pick on a stage: what every launch does (screens torn down,
// music paused, trail stopped, 24 frames a second, the open event), the player of each type
// with its screen id and back button, the registry of game and book classes, a movie found
// nowhere, a game's back request and teardown, and the surprise pick from the board.
#include <set>

#include "app/core/AppEvents.h"
#include "app/core/Main.h"
#include "app/core/Screens.h"
#include "app/games/GameActivity.h"
#include "platform/display/movie_clip.h"
#include "selection_fixture.h"

namespace app::testing {
namespace {

// Returns the catalogue's own shared pointer, so tests can compare records by identity. A name
// that is not in the category gives null, and callers that pass the result straight on rely on the
// fixture's catalogue having it.
ContentRecordPtr findRecord(const std::string& category, const std::string& name) {
  for (const auto& r : MainButtons::getCurrentCategoryGames(category)) {
    if (r->at(MainButtons::BTN_NAME) == name) return r;
  }
  return nullptr;
}

class LauncherTest : public SelectionTest {
 protected:
  // Starts what a launch has to stop, the app music and the particle trail, so that finding them
  // off proves something. The screen id is set last and serves as the mark for "no player has
  // taken the screen yet".
  void SetUp() override {
    SelectionTest::SetUp();
    start("en");
    SoundManager::getInstance().playBG(SoundManager::APP_BG_MUSIC);
    ParticleEffect::getInstance().startSystem();
    frames(2);
    Global::currentScreen = Screens::CONTENT_SCENE;
  }
  void TearDown() override {
    // Tests in which nothing launches leave the trail running, so it is stopped here before the
    // base fixture is taken down.
    ParticleEffect::getInstance().stopSystem();
    SelectionTest::TearDown();
  }
};

struct LaunchCase {
  const char* category;
  const char* name;
  const char* screen;     // the player's screen id once its movie is up
  const char* eventType;  // "type" of the open event
};

class LaunchByType : public LauncherTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchByType, TearsDownQuietsTheAppStartsThePlayerAndLogs) {
  const LaunchCase& c = GetParam();
  // No board is tapped here, so the current category is set by hand; the open event must carry the
  // same name.
  Global::CurrentIcon = c.category;
  auto record = findRecord(c.category, c.name);
  ASSERT_NE(record, nullptr);
  // Any rate other than 24 will do, so that the launch has something to change.
  stage().setFrameRate(60);

  ContentManager::getInstance().handleContent(record);
  EXPECT_EQ(calls, std::vector<std::string>{"destroyWhole"});
  EXPECT_EQ(stage().frameRate(), 24);
  EXPECT_EQ(SoundManager::getInstance().bgState(), "false") << "app music paused";
  EXPECT_FALSE(ParticleEffect::getInstance().running());
  // Compares pointers, so an equal copy of the record would fail.
  EXPECT_EQ(ContentManager::getInstance().record(), record) << "the catalogue's own record";
  EXPECT_EQ(Global::current_story, c.name);
  // The story player takes the screen at once (the back key must reach it while it loads);
  // the others set their id when their first movie has arrived.
  EXPECT_EQ(Global::currentScreen,
            c.screen == std::string(Screens::STORIES) ? Screens::STORIES : Screens::CONTENT_SCENE);
  // Exactly one overlay is up while the movie loads, and it must be gone after the frames below.
  EXPECT_EQ(LoadingScreen::loadingCount(), 1);
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].first, "Story_Opened_Subscribed");
  EXPECT_EQ(sent()[0].second.at("type"), c.eventType);
  EXPECT_EQ(sent()[0].second.at("Story_name_Subscribe"), c.name);
  EXPECT_EQ(sent()[0].second.at("category_name"), c.category);

  frames(4);
  EXPECT_EQ(Global::currentScreen, c.screen);
  EXPECT_EQ(LoadingScreen::loadingCount(), 0);
  // c.screen is a char pointer; the std::string makes this a comparison of text and not of
  // addresses.
  if (c.screen == std::string(Screens::STORIES)) {
    // The story player shows Main's own back button.
    EXPECT_EQ(calls, std::vector<std::string>{"destroyWhole"});
    EXPECT_NE(Main::getInstance().backButton(), nullptr);
  } else {
    EXPECT_EQ(calls, (std::vector<std::string>{"destroyWhole", "addBackButton"}));
  }
  EXPECT_EQ(stage().frameRate(), 24);
  EXPECT_FALSE(traces.contains("could not be opened"));
}

// One case for each player. The story and the rhyme book both log "stories", so only the screen id
// tells them apart. The content name becomes the test's suffix, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Types, LaunchByType,
    ::testing::Values(LaunchCase{"Tracing", "TracingAtoZ", "GAMES", "game"},
                      LaunchCase{"fables", "aarbyday", "STORIESCONTROLLER_PANEL", "stories"},
                      LaunchCase{"Animals", "uglyduckling_storyRhymes", "STORY_RHYMES", "stories"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LauncherTest, ModeScreensShowTheirMovieAtStageHeight) {
  ContentManager::getInstance().handleContent(findRecord("fables", "aarbyday"));
  frames(4);
  auto& story = StoriesController::getInstance();
  ASSERT_TRUE(story.onModeScreen());
  ASSERT_NE(story.currentMovie(), nullptr);
  EXPECT_TRUE(story.currentMovie()->find<plat::MovieClip>("bg.forme"));
  // 1.01 * 720 is 727.2, and with a tolerance of 1 a movie fitted to exactly 720 would fail.
  EXPECT_NEAR(story.currentMovie()->getBounds(&stage()).height, 1.01 * 720, 1);
  ASSERT_NE(story.container(), nullptr);
  EXPECT_NE(story.container()->parent(), nullptr);

  ContentManager::getInstance().handleContent(
      findRecord("fairyTales", "redridinghood_storyRhymes"));
  frames(4);
  const auto& book = StoryRhymeController::getInstance().container();
  ASSERT_NE(book, nullptr);
  auto bg = book->find<plat::MovieClip>("bg");
  ASSERT_NE(bg, nullptr);
  EXPECT_TRUE(bg->find<plat::MovieClip>("sing"));
  EXPECT_NEAR(bg->getBounds(&stage()).height, 1.01 * 720, 1);
  EXPECT_NE(book->parent(), nullptr);
}

TEST_F(LauncherTest, AGameIsMadeByNameAnnouncedAndAnswersItsBackRequest) {
  Global::CurrentIcon = "Tracing";
  auto record = findRecord("Tracing", "Tracing_Joint_the_dots");
  ContentRecordPtr announced;
  // Added before the launch, since the event is sent while the game starts. The record travels in
  // the static m_params, and the cast throws if that holds another type.
  auto token = stage().addEventListener(AppEvents::GAME_LOADED, [&](plat::Event&) {
    announced = std::any_cast<ContentRecordPtr>(AppEvents::m_params);
  });
  ContentManager::getInstance().handleContent(record);
  frames(4);
  EXPECT_EQ(announced, record);
  EXPECT_NE(GamesController::getInstance().activity(), nullptr);

  // Sent on the stage as a running game would ask to leave; the controller passes it on to the
  // back action.
  stage().dispatchEvent(AppEvents::GO_HOME);
  EXPECT_EQ(calls.back(), "onBack");

  // What the back action's game branch calls: everything goes, the listeners too.
  GamesController::getInstance().destroy();
  EXPECT_EQ(GamesController::getInstance().activity(), nullptr);
  EXPECT_EQ(GamesController::getInstance().record(), nullptr);
  EXPECT_EQ(stage().numChildren(), 0);
  EXPECT_EQ(calls.back(), "killBackButton");
  // Emptied so that the checks below see only what happens after the teardown. A listener left on
  // the stage would add another "onBack", and a repeated destroy() another "killBackButton".
  calls.clear();
  stage().dispatchEvent(AppEvents::GO_HOME);
  EXPECT_TRUE(calls.empty());
  GamesController::getInstance().destroy();  // safe with nothing running
  EXPECT_TRUE(calls.empty());
}

TEST_F(LauncherTest, UnknownClassesAndTypesStartNothingAndTearNothingDown) {
  struct Case {
    const char* type;
    const char* asName;
    const char* trace;
  };
  // Two known types with a class name that is not registered, then a record with no type at all.
  // Each must be turned down before the launch changes anything.
  const Case cases[] = {{"game", "Solitaire", "which is not known"},
                        {"storyRhyme", "Cinderella", "which is not known"},
                        {"", "", "which no player plays"}};
  for (const auto& c : cases) {
    // The first two cases expect the same words, so a trace left from the first would let the
    // second pass unproved.
    traces.clear();
    auto record = std::make_shared<ContentRecord>(ContentRecord{{"buttonName", "odd"},
                                                                {"type", c.type},
                                                                {"AsName", c.asName},
                                                                {"btnSwf", "x.json"},
                                                                {"downName", ""},
                                                                {"free", ""}});
    // A launch would set 24, so a rate still at 60 shows that the record was refused before that
    // step.
    stage().setFrameRate(60);
    ContentManager::getInstance().handleContent(record);
    EXPECT_TRUE(traces.contains(c.trace)) << c.asName;
    EXPECT_TRUE(calls.empty()) << c.asName;
    EXPECT_EQ(stage().frameRate(), 60) << c.asName;
    EXPECT_EQ(SoundManager::getInstance().bgState(), "true") << c.asName;
    EXPECT_TRUE(sent().empty()) << c.asName;
    EXPECT_EQ(LoadingScreen::loadingCount(), 0) << c.asName;
  }
}

TEST_F(LauncherTest, AMovieFoundNowhereStillLeavesAWayBack) {
  // A pack story whose pack is not on the device.
  Global::CurrentIcon = "fables";
  ContentManager::getInstance().handleContent(findRecord("fables", "goosegoldeneggs"));
  frames(4);
  EXPECT_TRUE(traces.contains("goosegoldeneggs$NX/OPTION_BG/goosegoldeneggs_OPTIONBG"));
  // The story player takes the screen id before its movie loads, so a failed load does not undo
  // it, and the back key still reaches the player.
  EXPECT_EQ(Global::currentScreen, Screens::STORIES);
  EXPECT_EQ(LoadingScreen::loadingCount(), 0);
  EXPECT_NE(Main::getInstance().backButton(), nullptr) << "the child can leave";
  StoriesController::getInstance().destroy();
  EXPECT_EQ(StoriesController::getInstance().record(), nullptr);
}

TEST_F(LauncherTest, DestroyWhileLoadingShowsNothingLater) {
  ContentManager::getInstance().handleContent(findRecord("Animals", "threelittlepigs_storyRhymes"));
  // Comes before any frame has run, so the movie is still on its way. destroy() itself has to
  // lower the overlay, as the arrival no longer will.
  StoryRhymeController::getInstance().destroy();
  EXPECT_EQ(LoadingScreen::loadingCount(), 0);
  // As many frames as a normal launch gets to finish in. A late arrival would change the screen id
  // and add "addBackButton" to the calls.
  frames(4);
  EXPECT_EQ(Global::currentScreen, Screens::CONTENT_SCENE);
  EXPECT_EQ(calls, std::vector<std::string>{"destroyWhole"});
}

TEST_F(LauncherTest, SurpriseFromTheBoardRecordsTheBoardAndStartsACatalogueRecord) {
  openSelection();
  // Drops what opening the board recorded, so the order checked below starts with the tap: the
  // board goes first, then the launch tears down the rest.
  calls.clear();
  ASSERT_TRUE(tap("surprise"));
  EXPECT_EQ(Global::CurrentIcon, "surprise");
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "killSelectionScreen");
  EXPECT_EQ(calls[1], "destroyWhole");
  EXPECT_EQ(scene, nullptr);
  EXPECT_EQ(Global::surpriseSource, Screens::SELECTION_SCREEN);
  const auto& picked = SurpriseSection::picked();
  ASSERT_NE(picked, nullptr);
  const auto& list = MainButtons::getCurrentCategoryGames("surprise");
  // The pick is random, so the test asks only that it is one of the list. The search compares
  // pointers, which also rules out a copy.
  EXPECT_NE(std::find(list.begin(), list.end(), picked), list.end()) << "the catalogue's record";
  EXPECT_EQ(ContentManager::getInstance().record(), picked);
  EXPECT_EQ(stage().frameRate(), 24);
  EXPECT_EQ(SoundManager::getInstance().bgState(), "false");
  // Category opening first, then the item.
  ASSERT_EQ(sent().size(), 2u);
  // The two events name the category under different keys: "category_name_Subscribe" for the
  // opening, "category_name" for the item.
  EXPECT_EQ(sent()[0].second.at("category_name_Subscribe"), "surprise");
  EXPECT_EQ(sent()[1].second.at("category_name"), "surprise");
}

TEST_F(LauncherTest, SurpriseFromTheStripRecordsTheContentScreenAndEveryRecordGetsPicked) {
  std::set<const ContentRecord*> picked;
  // Four records are expected, and the loop ends once all were seen. With a uniform pick, one
  // given record is missed 60 times with a chance of 0.75^60, about 3 in 100 million, so a false
  // failure is very unlikely.
  for (int i = 0; i < 60 && picked.size() < 4; ++i) {
    // Set again in each round, because a launch can change the screen id and the source is read
    // from it.
    Global::currentScreen = Screens::CONTENT_SCENE;
    SurpriseSection::show();
    EXPECT_EQ(Global::surpriseSource, Screens::CONTENT_SCENE);
    picked.insert(SurpriseSection::picked().get());
  }
  EXPECT_EQ(picked.size(), 4u) << "a uniform pick reaches every record";
}

TEST_F(LauncherTest, SurpriseWithOneRecordAlwaysPicksItAndWithNoneStartsNothing) {
  // A reference to the live catalogue, so shortening the list here changes what the next pick
  // sees.
  auto& groups = Global::appButtonsAndPanels["en"];
  for (auto& g : groups) {
    if (MainButtons::groupKey(g) == "surprise") g["surprise"].resize(1);
  }
  const auto only = MainButtons::getCurrentCategoryGames("surprise").front();
  for (int i = 0; i < 5; ++i) {
    SurpriseSection::show();
    EXPECT_EQ(SurpriseSection::picked(), only);
  }

  for (auto& g : groups) {
    if (MainButtons::groupKey(g) == "surprise") g["surprise"].clear();
  }
  // The five picks above really launched something. The players, the record, the music, the frame
  // rate and the source are all put back, so that any change after the empty pick can only come
  // from it.
  StoriesController::getInstance().destroy();
  StoryRhymeController::getInstance().destroy();
  GamesController::getInstance().destroy();
  ContentManager::getInstance().reset();
  // Comes after the destroy() calls, which can record calls of their own.
  calls.clear();
  SoundManager::getInstance().resumeBG();
  stage().setFrameRate(60);
  Global::surpriseSource = "";
  SurpriseSection::show();
  EXPECT_TRUE(traces.contains("the \"surprise\" category of \"en\" is empty; nothing starts"));
  // An empty category also clears the earlier pick; the record chosen five times above is not
  // kept.
  EXPECT_EQ(SurpriseSection::picked(), nullptr);
  EXPECT_EQ(ContentManager::getInstance().record(), nullptr);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(stage().frameRate(), 60);
  EXPECT_EQ(Global::surpriseSource, "");
}

}  // namespace
}  // namespace app::testing

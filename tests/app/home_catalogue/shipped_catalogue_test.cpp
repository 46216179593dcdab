// The shipped catalogue holds what the screens, the launcher and the players rely on, in every
// UI language.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/Constants.h"
#include "app/home/CategoriesVO.h"
#include "app/home/MainButtons.h"
#include "app/home_catalogue/catalogue_fixture.h"
#include "platform/io/files.h"
#include "support/trace_capture.h"

namespace app::testing {
namespace {

using Names = std::vector<std::string>;

class ShippedCatalogue : public Catalogue {
 protected:
  void SetUp() override {
    Catalogue::SetUp();
    useShippedAssets();
    plat::testing::TraceCapture traces;
    load();
    ASSERT_TRUE(MainButtons::isLoaded());
    loadTraces_ = traces.lines();
  }
  const ContentRecord* find(const std::string& name) {
    for (const auto& r : MainButtons::get_all_stories())
      if (r->at(MainButtons::BTN_NAME) == name) return r.get();
    for (const auto& r : MainButtons::getCurrentCategoryGames(AppConstants::FREE_SECTION))
      if (r->at(MainButtons::BTN_NAME) == name) return r.get();
    return nullptr;
  }
  std::vector<std::string> loadTraces_;
};

TEST_F(ShippedCatalogue, LoadsCleanlyWithEveryUiLanguage) {
  EXPECT_TRUE(loadTraces_.empty()) << loadTraces_.front();
  for (const char* lang : SupportedLanguages::AVAILABLE_LANGUAGES)
    EXPECT_TRUE(Global::appButtonsAndPanels.count(lang)) << lang;
}

TEST_F(ShippedCatalogue, EnglishBeginsAsTheScreensExpect) {
  auto icons = MainButtons::getCurrentIconsArr();
  ASSERT_GE(icons.size(), 4u);
  EXPECT_EQ(Names(icons.begin(), icons.begin() + 4),
            (Names{"surprise", "fables", "Tracing", "shapes"}));
  EXPECT_EQ(MainButtons::groupKey(Global::appButtonsAndPanels["en"].front()), "Free");
  // The rate-us tile closes the English "Free" category, with every other attribute empty.
  const auto& free = MainButtons::getCurrentCategoryGames("Free");
  ASSERT_FALSE(free.empty());
  EXPECT_EQ(*free.back(), (ContentRecord{{"buttonName", "rateUs"},
                                         {"downName", ""},
                                         {"AsName", ""},
                                         {"free", ""},
                                         {"type", ""},
                                         {"btnSwf", ""}}));
  // The games the game launcher knows, all shipped with the app.
  EXPECT_EQ(MainButtons::getStoryNames_of_category("Tracing"),
            (Names{"Tracing_Joint_the_dots", "TracingAtoZ", "TracingNumbers", "TracingatozSmall",
                   "TracingShapes", "Tracing_Coloring", "Tracing_three_alphabet_words_final",
                   "TracingCurvelines"}));
}

// The thumbnails panel plays the current category's voice-over in English: every English
// category that can become the current one has an entry ("surprise" and "rating" never do).
TEST_F(ShippedCatalogue, EveryEnglishCategoryHasItsVoiceOver) {
  CategoriesVO::initialize();
  auto keys = MainButtons::getCurrentIconsArr();
  keys.push_back(AppConstants::FREE_SECTION);
  for (const std::string& key : keys) {
    if (key == AppConstants::SURPRISE_SECTION || key == AppConstants::RATING) {
      EXPECT_FALSE(CategoriesVO::categories.count(key)) << key;
      continue;
    }
    ASSERT_TRUE(CategoriesVO::categories.count(key)) << key;
    EXPECT_EQ(CategoriesVO::categories[key].rfind("AppSounds/CategoryVOs/", 0), 0u);
  }
  CategoriesVO::reset();
}

TEST_F(ShippedCatalogue, EveryLanguageOffersTheSampleItemsWithConsistentRecords) {
  const std::set<std::string> games{"JoinTheDots_Act", "Tracing", "ColoringPages"};
  // Book key (the folder under StoryRhymes) -> its sung class's name.
  const std::map<std::string, std::string> books{{"uglyduckling_storyRhymes", "Uglyduckling"},
                                                 {"threelittlepigs_storyRhymes", "ThreeLittlePigs"},
                                                 {"redridinghood_storyRhymes", "Red_Ridinghood"}};
  for (const char* lang : SupportedLanguages::AVAILABLE_LANGUAGES) {
    SCOPED_TRACE(lang);
    Global::currentLanguage = lang;

    // The content screen's default category is element 1 of the keys; the surprise pick
    // needs records.
    EXPECT_GE(MainButtons::getCurrentIconsArr().size(), 2u);
    EXPECT_FALSE(MainButtons::getCurrentCategoryGames("surprise").empty());

    // The required kinds of item.
    const ContentRecord* builtIn = find("aarbyday");
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(builtIn->at("type"), "stories");
    EXPECT_EQ(builtIn->at("downName"), "");
    const ContentRecord* pack = find("goosegoldeneggs");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->at("downName"), "goosegoldeneggs$NX");
    for (const auto& [book, asName] : books) {
      const ContentRecord* r = find(book);
      ASSERT_NE(r, nullptr) << book;
      EXPECT_EQ(r->at("AsName"), asName);
    }
    for (const char* game : {"TracingAtoZ", "Tracing_Joint_the_dots", "Tracing_Coloring"})
      EXPECT_NE(find(game), nullptr) << game;
    EXPECT_NE(find("rateUs"), nullptr);
    // Outside English the "Free" count tag is not reduced, so the rate-us tile stands in its
    // own "rating" category there.
    if (std::string(lang) != "en") {
      auto freeNames = MainButtons::getStoryNames_of_category("Free");
      EXPECT_EQ(std::count(freeNames.begin(), freeNames.end(), "rateUs"), 0);
      EXPECT_EQ(MainButtons::getStoryNames_of_category("rating"), (Names{"rateUs"}));
    }

    std::vector<ContentRecordPtr> every = MainButtons::get_all_stories();
    const auto& free = MainButtons::getCurrentCategoryGames("Free");
    every.insert(every.end(), free.begin(), free.end());
    for (const auto& r : every) {
      const ContentRecord& rec = *r;
      SCOPED_TRACE(rec.at("buttonName"));
      const std::string& type = rec.at("type");
      const std::string& asName = rec.at("AsName");
      const std::string& down = rec.at("downName");
      if (rec.at("buttonName") == "rateUs") {
        EXPECT_EQ(type, "");
        continue;
      }
      // Packs are named by the item and carry the marker the players drop.
      if (!down.empty()) {
        EXPECT_EQ(down, rec.at("buttonName") + "$NX");
      }
      EXPECT_TRUE(plat::isSafeRelativePath(rec.at("btnSwf")));
      if (type == "game") {
        EXPECT_TRUE(games.count(asName));
        EXPECT_EQ(rec.at("btnSwf").rfind("Tracing/SWF/", 0), 0u);
        EXPECT_EQ(down, "");
      } else if (type == "storyRhyme") {
        ASSERT_TRUE(books.count(rec.at("buttonName")));
        EXPECT_EQ(books.at(rec.at("buttonName")), asName);
      } else {
        EXPECT_EQ(type, "stories");
        EXPECT_EQ(asName, "");
      }
    }
  }
}

}  // namespace
}  // namespace app::testing

// The catalogue's queries over a small catalogue that holds the awkward cases: a repeated key,
// an empty category, promotion labels, a rating category, a pack item in two categories, a
// second language.
#include <string>
#include <vector>

#include "app/home/MainButtons.h"
#include "app/home_catalogue/catalogue_fixture.h"
#include "support/trace_capture.h"

namespace app::testing {
namespace {

constexpr const char* kCatalogue = R"(<?xml version="1.0" encoding="utf-8"?>
<MainButtons>
  <en>
    <Free>
      <btn buttonName="story" downName="" AsName="" type="stories" free="true">story.json</btn>
      <btn buttonName="rateUs" downName="" AsName="" type="" free=""></btn>
    </Free>
    <surprise>
      <btn buttonName="pack" downName="pack$NX" AsName="" type="stories" free="false">pack.json</btn>
      <btn buttonName="story" downName="" AsName="" type="stories" free="true">story.json</btn>
    </surprise>
    <fables>
      <btn buttonName = "pack" downName= "pack$NX" AsName ="" type="stories" free="false">pack.json</btn>
      <btn buttonName="Uglyduckling" AsName="Uglyduckling" type="storyRhyme">Uglyduckling.json</btn>
    </fables>
    <shapes>
      <note>not an item</note>
    </shapes>
    <TrundliaABC>
      <btn buttonName="promo" downName="" AsName="" type="" free=""></btn>
    </TrundliaABC>
    <!-- <Space><btn buttonName="hidden"/></Space> -->
    <fables>
      <btn buttonName="late" downName="late$NX" AsName="" type="stories" free="false">late.json</btn>
      <btn downName="" AsName="" type="stories" free="false">nameless.json</btn>
    </fables>
    <rating>
      <btn buttonName="rateUs"/>
    </rating>
  </en>
  <fr>
    <Free>
      <btn buttonName="story" type="stories">story.json</btn>
    </Free>
    <surprise>
      <btn buttonName="story" type="stories">story.json</btn>
    </surprise>
    <contes>
      <btn buttonName="pack" downName="pack$NX" type="stories">pack.json</btn>
    </contes>
  </fr>
</MainButtons>
)";

std::vector<std::string> names(const std::vector<ContentRecordPtr>& records) {
  std::vector<std::string> out;
  for (const auto& r : records) out.push_back(r->at(MainButtons::BTN_NAME));
  return out;
}

using Names = std::vector<std::string>;

class CatalogueQueries : public Catalogue {
 protected:
  void SetUp() override {
    Catalogue::SetUp();
    writeCatalogue(kCatalogue);
    plat::testing::TraceCapture traces;
    load();
    ASSERT_TRUE(MainButtons::isLoaded());
    loadTraces_ = traces.lines();
  }
  std::vector<std::string> loadTraces_;
};

TEST_F(CatalogueQueries, CategoryKeysLeaveOutFreeAndPromotionLabelsButKeepSurpriseAndRating) {
  // File order, repeated keys as often as they stand, the empty category included, the
  // commented-out category absent.
  EXPECT_EQ(MainButtons::getCurrentIconsArr(),
            (Names{"surprise", "fables", "shapes", "fables", "rating"}));
  // A new list on every call: a caller may change its copy.
  auto mine = MainButtons::getCurrentIconsArr();
  mine.clear();
  EXPECT_EQ(MainButtons::getCurrentIconsArr().size(), 5u);
}

TEST_F(CatalogueQueries, RepeatedKeyFirstGroupForGamesJoinedForNamesAndDownloads) {
  const auto& first = MainButtons::getCurrentCategoryGames("fables");
  EXPECT_EQ(names(first), (Names{"pack", "Uglyduckling"}));
  EXPECT_EQ(&first, &MainButtons::getCurrentCategoryGames("fables"));  // the catalogue's own list

  // The nameless item of the second "fables" is left out.
  EXPECT_EQ(MainButtons::getStoryNames_of_category("fables"),
            (Names{"pack", "Uglyduckling", "late"}));
  unpackedPack("en", "late$NX");
  EXPECT_EQ(names(MainButtons::getCurrentCategoryDownloadedGames("fables")),
            (Names{"Uglyduckling", "late"}));
}

TEST_F(CatalogueQueries, KeysThatAreNotInTheFileGiveEmptyLists) {
  for (const char* key : {"free", "Space", "", "contes", "note"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(MainButtons::getCurrentCategoryGames(key).empty());
    EXPECT_TRUE(MainButtons::getStoryNames_of_category(key).empty());
    EXPECT_TRUE(MainButtons::getCurrentCategoryDownloadedGames(key).empty());
  }
  // An empty category is listed, and has no records.
  EXPECT_TRUE(MainButtons::getCurrentCategoryGames("shapes").empty());
}

TEST_F(CatalogueQueries, RecordsHoldSixTextsMissingAttributesEmpty) {
  const auto& fables = MainButtons::getCurrentCategoryGames("fables");
  ASSERT_EQ(fables.size(), 2u);
  // Blanks around "=" are read like any attribute.
  EXPECT_EQ(*fables[0], (ContentRecord{{"buttonName", "pack"},
                                       {"downName", "pack$NX"},
                                       {"AsName", ""},
                                       {"free", "false"},
                                       {"type", "stories"},
                                       {"btnSwf", "pack.json"}}));
  EXPECT_EQ(*fables[1], (ContentRecord{{"buttonName", "Uglyduckling"},
                                       {"downName", ""},
                                       {"AsName", "Uglyduckling"},
                                       {"free", ""},
                                       {"type", "storyRhyme"},
                                       {"btnSwf", "Uglyduckling.json"}}));
  // The rate-us tile is the last entry of "Free" and counts in its names.
  EXPECT_EQ(MainButtons::getStoryNames_of_category("Free"), (Names{"story", "rateUs"}));
}

TEST_F(CatalogueQueries, AnItemWithoutNameIsSkippedWithATrace) {
  bool traced = false;
  for (const auto& l : loadTraces_)
    if (l.find("without buttonName") != std::string::npos &&
        l.find("en/fables") != std::string::npos)
      traced = true;
  EXPECT_TRUE(traced);
}

TEST_F(CatalogueQueries, AllStoriesLeaveOutFreeAndPromotionsAndKeepEveryListing) {
  auto all = MainButtons::get_all_stories();
  EXPECT_EQ(names(all), (Names{"pack", "story", "pack", "Uglyduckling", "late", "rateUs"}));
  // The pack item of "surprise" and of "fables" are two records, so a download-all queues the
  // pack once per listing.
  EXPECT_NE(all[0], all[2]);
  // Records are shared, not copied: the same objects the category lists hold.
  EXPECT_EQ(all[0], MainButtons::getCurrentCategoryGames("surprise")[0]);
}

TEST_F(CatalogueQueries, DownloadedItemsFollowTheCurrentLanguagesPackFolder) {
  // Shipped items and the rate-us tile always count; a pack only once its folder exists in the
  // current language's download folder.
  EXPECT_EQ(names(MainButtons::getCurrentCategoryDownloadedGames("Free")),
            (Names{"story", "rateUs"}));
  EXPECT_EQ(names(MainButtons::getCurrentCategoryDownloadedGames("surprise")), (Names{"story"}));
  unpackedPack("fr", "pack$NX");
  EXPECT_EQ(names(MainButtons::getCurrentCategoryDownloadedGames("surprise")), (Names{"story"}));
  unpackedPack("en", "pack$NX");
  EXPECT_EQ(names(MainButtons::getCurrentCategoryDownloadedGames("surprise")),
            (Names{"pack", "story"}));
}

TEST_F(CatalogueQueries, ALanguageChangeReadsTheOtherLanguageWithoutReload) {
  auto englishSurprise = MainButtons::getCurrentCategoryGames("surprise")[1];
  Global::currentLanguage = "fr";
  EXPECT_EQ(MainButtons::getCurrentIconsArr(), (Names{"surprise", "contes"}));
  EXPECT_EQ(names(MainButtons::get_all_stories()), (Names{"story", "pack"}));
  EXPECT_NE(MainButtons::getCurrentCategoryGames("surprise")[0], englishSurprise);
  EXPECT_TRUE(MainButtons::getCurrentCategoryGames("fables").empty());

  // A language the file lacks: every query answers with an empty list.
  Global::currentLanguage = "es";
  EXPECT_TRUE(MainButtons::getCurrentIconsArr().empty());
  EXPECT_TRUE(MainButtons::getCurrentCategoryGames("surprise").empty());
  EXPECT_TRUE(MainButtons::getStoryNames_of_category("surprise").empty());
  EXPECT_TRUE(MainButtons::getCurrentCategoryDownloadedGames("surprise").empty());
  EXPECT_TRUE(MainButtons::get_all_stories().empty());

  Global::currentLanguage = "en";
  EXPECT_EQ(MainButtons::getCurrentCategoryGames("surprise")[1], englishSurprise);
}

TEST_F(CatalogueQueries, MissingLanguagesAreTraced) {
  auto has = [&](const std::string& text) {
    for (const auto& l : loadTraces_)
      if (l.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("no catalogue for language es"));
  EXPECT_TRUE(has("no catalogue for language zh-CN"));
  EXPECT_FALSE(has("no catalogue for language fr"));
}

}  // namespace
}  // namespace app::testing

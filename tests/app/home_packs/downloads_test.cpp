// Content-pack downloads end to end against the local content server: a tapped missing pack
// arrives, unpacks and opens; fallback; both servers failing; cancel; two packs in a row; a
// language change; download-all and delete-all; every hostile pack refused.
#include <fstream>
#include <sstream>

#include "app/StoryAppEntry.h"
#include "app/home/PackCheck.h"
#include "app/home_packs/packs_fixture.h"
#include "platform/display/text_field.h"
#include "platform/io/zip.h"

namespace app::testing {
namespace {

// The name is used as downName and again as the folder under the language folder. The part before
// the dollar sign returns in the music file's name and in the entry movie's path that tests below
// spell out, so changing it here means changing those strings too.
const std::string kGood = "goosegoldeneggs$NX";
const std::string kSecond = "owlnight$NX";

// A file that cannot be opened gives an empty string rather than an error. The callers search the
// text for an attribute, so a missing file shows up as a failed expectation.
std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Nothing of an unfinished job may stay: no archive, no part file, no staging folder.
void expectNoLeftovers(const std::vector<std::string>& tree) {
  // The paths come from storageTree() and are relative to the storage folder, so the temporary
  // folder's own name plays no part. The dot in ".zip" matters: a pack folder called "emptyzip$NX"
  // is a proper folder and must not count as a leftover archive.
  for (const auto& p : tree) {
    EXPECT_EQ(p.find(".zip"), std::string::npos) << p;
    EXPECT_EQ(p.find(".part"), std::string::npos) << p;
    EXPECT_EQ(p.find("staging"), std::string::npos) << p;
  }
}

// Records which items were opened and in what order. The callback keeps a raw pointer to this
// object, so a Tapped must neither move nor go away while frames still run with its wait pending.
struct Tapped {
  std::vector<ContentRecordPtr> opened;
  OpenItem open() {
    return [this](const ContentRecordPtr& r) { opened.push_back(r); };
  }
};

// The fixture's SetUp starts every run in English; the parameter is the language the test then
// switches to.
class GoodPackTest : public PacksTest, public ::testing::WithParamInterface<const char*> {};

// The whole path of one tap, once per language: the bar appears, the archive of that language
// arrives and is unpacked, the item opens, and the queue is empty again.
TEST_P(GoodPackTest, TappedMissingPackShowsBarDownloadsUnpacksAndOpens) {
  const std::string lang = GetParam();
  // The language has to be in place before the tap, because a job keeps the language it started
  // with. SetUp has already loaded the English texts, so they are applied anew here.
  Global::currentLanguage = lang;
  Language::applyCurrentLanguage();
  auto rec = packRecord(kGood, "Goose");
  Tapped tapped;
  ASSERT_FALSE(Utilities::checkFileInDevice(kGood));
  downloadMissingPack(rec, tapped.open());

  // No frame has run since the tap, so the job and its bar must be set up within the call itself.
  // The local handle lets the test ask the same bar again after the manager has dropped it.
  auto bar = DownloadManager::getInstance().progressBar();
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->onStage());
  // The last child index is the topmost one, so nothing on the stage covers the bar.
  EXPECT_EQ(stage().getChildIndex(bar.get()), stage().numChildren() - 1) << "on top";
  auto text1 = bar->find<plat::TextField>("downloadingText1");
  ASSERT_TRUE(text1);
  // The placeholder must be gone in every language, also where the wording does not name the item.
  EXPECT_EQ(text1->text().find("@file@"), std::string::npos);
  // Comparing two booleans checks both directions: English must contain the name, and for "fr",
  // "es" and "zh-CN" finding it is a failure.
  EXPECT_EQ(text1->text().find("Goose") != std::string::npos, lang == "en")
      << "only English names the item: " << text1->text();
  EXPECT_EQ(bar->find<plat::TextField>("pertext")->text(), "0%");

  ASSERT_TRUE(pumpUntil([&] { return !tapped.opened.empty(); }));
  EXPECT_EQ(tapped.opened, std::vector<ContentRecordPtr>{rec});
  EXPECT_EQ(unzippedCount_, 1);
  const fs::path pack = languageFolder(lang) / kGood;
  // The attribute inside the file shows that the server sent this language's pack. The folder
  // alone would not prove it, since an English pack could have been unpacked into the French
  // folder.
  EXPECT_NE(readFile(pack / "DATA/storiesData.xml").find("lang=\"" + lang + "\""),
            std::string::npos);
  EXPECT_TRUE(fs::exists(pack / "MUSIC/snd_goosegoldeneggs_sc2.mp3"));
  EXPECT_TRUE(Utilities::checkFileInDevice(kGood));
  expectNoLeftovers(storageTree());
  EXPECT_FALSE(bar->onStage());
  EXPECT_FALSE(DownloadManager::getInstance().progressBar());
  EXPECT_EQ(DownloadManager::getInstance().runningCount(), 0);
  EXPECT_FALSE(isWaitingForPack());
}

INSTANTIATE_TEST_SUITE_P(Languages, GoodPackTest, ::testing::Values("en", "fr", "es", "zh-CN"));

// A pack that the primary cannot deliver still opens, and the user sees no message about it.
TEST_F(PacksTest, PrimaryFailingFallsBackWithoutMessage) {
  struct Case {
    const char* what;
    bool primaryDead;
    std::string pack;
  };
  for (const Case& c :
       {Case{"pack only on the fallback (404 on the primary)", false, "fallbackonly$NX"},
        Case{"primary host refuses connections", true, kGood}}) {
    SCOPED_TRACE(c.what);
    // The first case gives the same address twice and relies on the server to refuse the primary
    // request; the second case replaces just the primary with a closed port.
    setHosts(c.primaryDead ? deadHost() : ContentServer::get().host(), ContentServer::get().host());
    auto rec = packRecord(c.pack, "Pack");
    Tapped tapped;
    downloadMissingPack(rec, tapped.open());
    ASSERT_TRUE(pumpUntil([&] { return !tapped.opened.empty(); }));
    EXPECT_TRUE(fs::exists(languageFolder("en") / c.pack / "DATA/storiesData.xml"));
    EXPECT_EQ(noInternetPopups(), 0);
    EXPECT_TRUE(traces.contains("trying the fallback server"));
    // The next pass rebuilds the service registry in setHosts(), so the queue, the unpacking and
    // the requests have to be finished first.
    ASSERT_TRUE(pumpUntilIdle());
  }
}

// Four ways for both servers to fail, with one expected outcome: a single popup, no bar, nothing
// opened, nothing on disk, and a queue that takes the same record again.
TEST_F(PacksTest, BothServersFailingShowOnePopupAndInstallNothing) {
  struct Case {
    const char* what;
    std::string pack;
    bool hostsDead;
  };
  const Case cases[] = {
      {"404 on both", "nowhere$NX", false},
      {"500 on both", "status500$NX", false},
      {"body cut short on both", "cutshort$NX", false},
      {"both hosts refuse connections", kGood, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The popup of the previous case would otherwise still be on the stage and be counted with
    // this one's.
    NoInternetPopup::close();
    // The dead hosts are not put back within the loop, so this case has to stay last: one after it
    // would no longer reach the live server.
    if (c.hostsDead) setHosts(deadHost(), deadHost());
    auto rec = packRecord(c.pack, "Pack");
    Tapped tapped;
    downloadMissingPack(rec, tapped.open());
    ASSERT_TRUE(pumpUntilIdle());
    // Idle covers the queue, the unpacking and the requests, but not the display. A few more
    // frames let a popup or a late opening show itself before the counts are taken.
    frames(3);
    EXPECT_TRUE(tapped.opened.empty());
    EXPECT_EQ(unzippedCount_, 0);
    // Two requests failed, yet the user is told once, after the fallback has failed as well.
    EXPECT_EQ(noInternetPopups(), 1);
    EXPECT_FALSE(DownloadManager::getInstance().progressBar()) << "no job waits: the bar goes";
    EXPECT_FALSE(isWaitingForPack());
    EXPECT_FALSE(Utilities::checkFileInDevice(c.pack)) << "never arrived, never installed";
    expectNoLeftovers(storageTree());
    // A later tap queues it again.
    DownloadManager::getInstance().addToQueue(rec);
    EXPECT_EQ(DownloadManager::getInstance().runningCount(), 1);
    // The job queued just above is ended by hand, so the next case begins with an empty queue.
    DownloadManager::getInstance().Forceful_stop();
    ASSERT_TRUE(pumpUntilIdle());
  }
}

TEST_F(PacksTest, CancelDuringTransferDropsEverythingAndAllowsALaterDownload) {
  auto rec = packRecord(kGood, "Goose");
  Tapped tapped;
  downloadMissingPack(rec, tapped.open());
  DownloadManager::getInstance().addToQueue(packRecord(kSecond, "Owl"));
  // The first job holds the running slot, so the second can only wait. The cancel below has to
  // clear both.
  EXPECT_EQ(DownloadManager::getInstance().waitingCount(), 1u);
  // The path is matched against instance names, so its spelling has to follow the name the bar
  // really carries. The expectations after the tap run without a frame between, so the cancel must
  // take effect at once.
  ASSERT_TRUE(tap("DownloadProgessBar.cancelBtn"));
  EXPECT_FALSE(DownloadManager::getInstance().progressBar());
  EXPECT_EQ(DownloadManager::getInstance().runningCount(), 0);
  EXPECT_EQ(DownloadManager::getInstance().waitingCount(), 0u);
  EXPECT_FALSE(isWaitingForPack());
  // Sixty frames are one second of the manual clock. A callback left over from the cancelled
  // transfer would get its chance to open the item or to start the waiting job here.
  frames(60);
  ASSERT_TRUE(pumpUntilIdle());
  EXPECT_TRUE(tapped.opened.empty());
  EXPECT_EQ(unzippedCount_, 0);
  // The two entries allowed are the download folder and its language folder, which may have been
  // created before the cancel.
  EXPECT_TRUE(storageTree().size() <= 2u) << "at most the empty download folders";
  expectNoLeftovers(storageTree());

  // The same record is tapped again, which shows that a cancel leaves no mark that would block it.
  downloadMissingPack(rec, tapped.open());
  ASSERT_TRUE(pumpUntil([&] { return !tapped.opened.empty(); }));
  EXPECT_TRUE(Utilities::checkFileInDevice(kGood));
}

// A cancel during unpacking takes away the bar and the wait but does not stop the worker. The late
// end of that worker must not be taken for the end of the job queued meanwhile.
TEST_F(PacksTest, CancelWhileUnpackingInstallsThePackButItsEndChangesNothing) {
  auto first = packRecord(kGood, "Goose");
  Tapped tapped;
  downloadMissingPack(first, tapped.open());
  // Waiting for busy() brings the test past the transfer, so the tap lands in the unpacking and
  // not in the download.
  ASSERT_TRUE(pumpUntil([] { return ZipManager::getInstance().busy(); }));
  ASSERT_TRUE(tap("DownloadProgessBar.cancelBtn"));
  EXPECT_FALSE(DownloadManager::getInstance().progressBar());

  // Queued after the cancel: it must keep its bar and its slot when the old unpacking ends.
  auto second = packRecord(kSecond, "Owl");
  DownloadManager::getInstance().addToQueue(second);
  auto bar = DownloadManager::getInstance().progressBar();
  ASSERT_TRUE(bar);
  // What the queue looks like when the cancelled pack's unpacking has ended.
  int runningAtFirstEnd = -1;
  ContentRecordPtr runningRecord;
  bool barShown = false;
  // The state is sampled inside the event because pumpUntil() looks again only after the whole
  // frame, when the queue may have moved on.
  auto probe = stage().addEventListener(AppEvents::FILE_UNZIPPED, [&](plat::Event&) {
    // The value -1 means nothing has been recorded yet. The second pack's own event also arrives
    // here later and must not overwrite what the first one saw.
    if (runningAtFirstEnd >= 0) return;
    auto& dm = DownloadManager::getInstance();
    runningAtFirstEnd = dm.runningCount();
    if (dm.runningJob()) runningRecord = dm.runningJob()->data;
    barShown = bar->onStage();
  });
  ASSERT_TRUE(pumpUntil([&] { return unzippedCount_ >= 1; }));
  EXPECT_TRUE(Utilities::checkFileInDevice(kGood)) << "the unpacking ran to its end";
  EXPECT_TRUE(tapped.opened.empty()) << "a cancelled item does not open";
  // One running job, with the second record as its data: the old unpacking's end did not free the
  // slot that the new job holds.
  EXPECT_EQ(runningAtFirstEnd, 1);
  EXPECT_EQ(runningRecord, second);
  EXPECT_TRUE(barShown);
  // The cancelled pack's event counts too, so the two packs together give 2.
  ASSERT_TRUE(pumpUntil([&] { return unzippedCount_ == 2 && idle(); }));
  EXPECT_TRUE(Utilities::checkFileInDevice(kSecond));
  EXPECT_FALSE(DownloadManager::getInstance().progressBar());
}

// There is one wait, and the later tap takes it over: the first pack still downloads and installs,
// but its item no longer opens.
TEST_F(PacksTest, TwoTapsInARowOpenOnlyTheItemWhosePackArrived) {
  auto a = packRecord(kGood, "Goose");
  auto b = packRecord(kSecond, "Owl");
  Tapped tapped;
  downloadMissingPack(a, tapped.open());
  downloadMissingPack(b, tapped.open());
  auto bar = DownloadManager::getInstance().progressBar();
  ASSERT_TRUE(bar);
  EXPECT_EQ(DownloadManager::getInstance().waitingCount(), 1u);
  // A screen change clears the stage; the next job puts the bar back.
  stage().removeChildren();
  // The folder is in place a moment before the unpacking worker (which deletes the archive
  // first) reports; the queue moves on with that report.
  ASSERT_TRUE(pumpUntil([&] {
    return Utilities::checkFileInDevice(kGood) && !ZipManager::getInstance().busy();
  }));
  // One more frame hands the worker's report to the queue, which then starts the second job.
  frames(1);
  EXPECT_TRUE(tapped.opened.empty()) << "the first pack's arrival must not open the second item";
  ASSERT_TRUE(DownloadManager::getInstance().runningJob());
  EXPECT_EQ(DownloadManager::getInstance().runningJob()->data, b);
  // The same bar object serves both jobs. It was taken off the stage above, so the next
  // expectation shows that the second job put it back rather than building another.
  EXPECT_EQ(DownloadManager::getInstance().progressBar(), bar) << "one bar for both";
  EXPECT_TRUE(bar->onStage());
  EXPECT_EQ(bar->find<plat::TextField>("downloadingText1")->text().find("Owl") != std::string::npos,
            true);
  ASSERT_TRUE(pumpUntil([&] { return !tapped.opened.empty(); }));
  EXPECT_EQ(tapped.opened, std::vector<ContentRecordPtr>{b});
  ASSERT_TRUE(pumpUntilIdle());
  EXPECT_FALSE(bar->onStage());
}

TEST_F(PacksTest, LanguageIsFixedWhenTheJobStarts) {
  auto rec = packRecord(kGood, "Goose");
  Tapped tapped;
  downloadMissingPack(rec, tapped.open());
  // Only the global changes, while the job is already running. The job must go on using "en" for
  // its address and its folder.
  Global::currentLanguage = "fr";  // the parents change the language mid-download
  // Nothing is going to open in this test, so the wait is for the unpacking event and an idle
  // queue instead.
  ASSERT_TRUE(pumpUntil([&] { return unzippedCount_ == 1 && idle(); }));
  EXPECT_NE(readFile(languageFolder("en") / kGood / "DATA/storiesData.xml").find("lang=\"en\""),
            std::string::npos);
  EXPECT_FALSE(fs::exists(languageFolder("fr")));
  // The check looks in the folder of the current language, now French, so the English pack that
  // did arrive does not count.
  EXPECT_FALSE(Utilities::checkFileInDevice(kGood)) << "not a French pack";
  EXPECT_TRUE(tapped.opened.empty()) << "the French item's pack is not there";
  expectNoLeftovers(storageTree());
}

TEST_F(PacksTest, DownloadAllQueuesMissingPacksAndDeleteAllRemovesThem) {
  auto a = packRecord(kGood, "Goose");
  auto b = packRecord(kSecond, "Owl");
  // An empty downName marks an item without a pack; it must be passed over and not queued.
  auto shipped = packRecord("", "Built in");
  // A listed in two categories comes twice and is fetched twice.
  DownloadManager::getInstance().downloadAll({a, shipped, b, a});
  // Four records go in and the one without a pack drops out, which leaves three jobs: one running
  // and two waiting. The sum is compared so that the split does not matter.
  EXPECT_EQ(DownloadManager::getInstance().runningCount() +
                static_cast<int>(DownloadManager::getInstance().waitingCount()),
            3);
  // Three downloads run one after the other, so the limit is twice the usual 1500 frames.
  ASSERT_TRUE(pumpUntil([&] { return unzippedCount_ == 3 && idle(); }, 3000));
  EXPECT_TRUE(Utilities::checkFileInDevice(kGood));
  EXPECT_TRUE(Utilities::checkFileInDevice(kSecond));
  expectNoLeftovers(storageTree());

  DownloadManager::getInstance().downloadAll({a, b});
  EXPECT_EQ(DownloadManager::getInstance().runningCount(), 0) << "nothing is missing";

  DownloadManager::getInstance().DeleteAll();
  // The whole download folder goes, with every language in it, and not just the packs of the
  // records listed above.
  EXPECT_FALSE(fs::exists(storage_ / AppConstants::DOWNLOAD_FOLDER));
  EXPECT_FALSE(Utilities::checkFileInDevice(kGood));
  // The folders come back with the next download.
  DownloadManager::getInstance().downloadAll({a});
  // The count runs on from the three unpackings before, so this fourth one brings it to 4.
  ASSERT_TRUE(pumpUntil([&] { return unzippedCount_ == 4 && idle(); }));
  EXPECT_TRUE(Utilities::checkFileInDevice(kGood));
}

// Each pass has two halves: the bad archive is refused without a trace on disk, then a good
// archive under the same name installs, so a refusal must not block the name.
TEST_F(PacksTest, HostilePacksAreRefusedAndAGoodOneUnderTheSameNameInstallsLater) {
  // Each name needs an archive in the served folder and a good counterpart in the "repaired"
  // folder, or the second half of its pass cannot run.
  const char* names[] = {"traversal$NX",  "absolute$NX",   "symlink$NX",    "outside$NX",
                         "truncated$NX",  "emptyzip$NX",   "folderonly$NX", "nomodemovie$NX"};
  const fs::path served = ContentServer::get().packs() / "cradlezip/StoryFiles";
  for (const std::string name : names) {
    SCOPED_TRACE(name);
    // Every earlier pass ended with one good install, so the count is 2 when the third pass
    // begins. The refusal is measured against that and not against zero.
    const int before = unzippedCount_;
    auto rec = packRecord(name, "Bad");
    Tapped tapped;
    downloadMissingPack(rec, tapped.open());
    ASSERT_TRUE(pumpUntilIdle());
    frames(3);
    EXPECT_TRUE(tapped.opened.empty());
    EXPECT_EQ(unzippedCount_, before);
    EXPECT_FALSE(Utilities::checkFileInDevice(name));
    // The message carries the pack's name, so one from an earlier pass cannot satisfy this. It
    // also shows that the archive arrived and was turned down at the unpacking, not lost in the
    // transfer.
    EXPECT_TRUE(traces.contains("the pack \"" + name + "\" was not installed"))
        << "refused by the unpacking";
    const auto tree = storageTree();
    expectNoLeftovers(tree);
    // The good packs of earlier passes are still installed, so everything below the language
    // folder is accepted here.
    for (const auto& p : tree)
      EXPECT_TRUE(p == AppConstants::DOWNLOAD_FOLDER ||
                  p == std::string(AppConstants::DOWNLOAD_FOLDER) + "/en" ||
                  p.find(std::string(AppConstants::DOWNLOAD_FOLDER) + "/en/") == 0)
          << p;
    // A neighbouring story's folder would pass the loop above, since it lies in the language
    // folder too, so it is looked for by name.
    EXPECT_FALSE(fs::exists(languageFolder("en") / "otherstory"));
    EXPECT_FALSE(fs::exists(storage_ / "escaped.txt"));
    EXPECT_FALSE(fs::exists(storage_ / AppConstants::DOWNLOAD_FOLDER / "escaped.txt"));
    // This path lies outside the storage folder, where storageTree() cannot see it.
    EXPECT_FALSE(fs::exists("/tmp/storyapp-absolute-escape.txt"));
    EXPECT_FALSE(isWaitingForPack());

    // The server now has a good pack under that name (the hostile one comes back afterwards).
    const fs::path hostile = served / (name + ".zip");
    const fs::path kept = ContentServer::get().packs() / (name + ".hostile");
    fs::copy_file(hostile, kept, fs::copy_options::overwrite_existing);
    // The destructor puts the bad archive back at the end of the pass, and also when a failed
    // ASSERT leaves the test early. The server and its packs are shared by the whole binary, so a
    // swapped archive would reach later tests.
    struct Restore {
      fs::path from, to;
      ~Restore() { fs::rename(from, to); }
    } restore{kept, hostile};
    fs::copy_file(ContentServer::get().packs() / "repaired" / (name + ".zip"), hostile,
                  fs::copy_options::overwrite_existing);
    downloadMissingPack(rec, tapped.open());
    ASSERT_TRUE(pumpUntil([&] { return !tapped.opened.empty(); }));
    EXPECT_TRUE(fs::exists(languageFolder("en") / name / "DATA/storiesData.xml"));
    ASSERT_TRUE(pumpUntilIdle());
  }
}

// A server announcing an archive beyond the cap is refused from its headers (nothing is read or
// written), and one that trickles a byte every half second is given up by the low-speed rule;
// both end like any failed download (the fallback, then the no-connection popup).
TEST_F(PacksTest, OversizedAndTricklingArchivesAreGivenUp) {
  struct Case {
    const char* what;
    std::string pack;
    const char* traced;
  };
  const Case cases[] = {
      {"announced beyond the cap", "oversize$NX", "too large"},
      {"one byte every half second", "trickle$NX", "stalled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NoInternetPopup::close();
    setHosts(ContentServer::get().host(), ContentServer::get().host());
    // This has to follow setHosts(), which builds a new registry holding only the two host
    // settings; a value set before it would be lost.
    registry_->settings().setNumber(DownloadClass::STALL_TIMEOUT_KEY, 2000);
    Tapped tapped;
    downloadMissingPack(packRecord(c.pack, "Pack"), tapped.open());
    ASSERT_TRUE(pumpUntilIdle());
    frames(3);
    EXPECT_TRUE(tapped.opened.empty());
    EXPECT_TRUE(traces.contains("from the fallback server")) << "the primary failed first";
    EXPECT_GE(traces.count(c.traced), 2) << "the primary, then the fallback";
    EXPECT_EQ(noInternetPopups(), 1);
    expectNoLeftovers(storageTree());
    // Without clearing, the first case's fallback message would satisfy the same expectation in
    // the second case.
    traces.clear();
  }
}

// A pack folder left on the device without its mode screen (an older broken unpacking) would
// block its story for good: it counts as missing, is removed, and the next tap downloads it.
TEST_F(PacksTest, AnInstalledPackThatCannotBeOpenedIsRemovedAndDownloadedAgain) {
  const fs::path broken = languageFolder("en") / kGood;
  fs::create_directories(broken / "DATA");
  { std::ofstream(broken / "DATA/storiesData.xml") << "<story/>"; }
  auto rec = packRecord(kGood, "Goose");
  // This check is content with the folder alone. It has to come before isInstalled(), which looks
  // for the entry movie and deletes the folder when that is missing.
  ASSERT_TRUE(Utilities::checkFileInDevice(kGood)) << "the folder is there";
  // The folder keeps the full name "goosegoldeneggs$NX", while the movie's file name uses the part
  // before the dollar sign.
  EXPECT_EQ(PackCheck::entryMovie(*rec), kGood + "/OPTION_BG/goosegoldeneggs_OPTIONBG");
  EXPECT_FALSE(PackCheck::isInstalled(*rec));
  EXPECT_FALSE(fs::exists(broken)) << "the unusable folder is removed";
  EXPECT_TRUE(traces.contains("it is removed and can be downloaded again"));

  Tapped tapped;
  downloadMissingPack(rec, tapped.open());
  ASSERT_TRUE(pumpUntil([&] { return !tapped.opened.empty(); }));
  EXPECT_TRUE(PackCheck::isInstalled(*rec));
  EXPECT_TRUE(PackCheck::isInstalled(*packRecord("", "Shipped"))) << "no pack, nothing to check";
}

TEST_F(PacksTest, AnArchiveThatCannotBeWrittenEndsTheJobAndTheQueueGoesOn) {
  // A file where the language folder should be: nothing can be saved for English.
  fs::create_directories(storage_ / AppConstants::DOWNLOAD_FOLDER);
  { std::ofstream(languageFolder("en")) << "not a folder"; }
  Tapped tapped;
  downloadMissingPack(packRecord(kGood, "Goose"), tapped.open());
  DownloadManager::getInstance().addToQueue(packRecord(kSecond, "Owl"));
  ASSERT_TRUE(pumpUntilIdle());
  EXPECT_TRUE(tapped.opened.empty());
  EXPECT_FALSE(isWaitingForPack());
  // The second pack belongs in the same blocked folder and fails as well; what counts is that the
  // first failure did not leave it waiting.
  EXPECT_EQ(DownloadManager::getInstance().waitingCount(), 0u) << "the second job ran too";
  EXPECT_EQ(noInternetPopups(), 0) << "not a connection problem";
  // A job may end with either message, so the two counts are added: two jobs, two messages.
  EXPECT_EQ(traces.count("giving up") + traces.count("cannot write the archive"), 2);

  // With the file out of the way the folder can be created, and the same pack downloads normally.
  fs::remove(languageFolder("en"));
  downloadMissingPack(packRecord(kGood, "Goose"), tapped.open());
  ASSERT_TRUE(pumpUntil([&] { return !tapped.opened.empty(); }));
}

// The name becomes a folder below the language folder, so an empty one, one with a separator or
// one that climbs with ".." must be turned away before a job or a bar exists.
TEST_F(PacksTest, RecordsWithoutAUsablePackNameAreNotQueued) {
  for (const char* name : {"", "a/b", "..", "x/../../y"}) {
    SCOPED_TRACE(name);
    DownloadManager::getInstance().addToQueue(packRecord(name, "X"));
    EXPECT_EQ(DownloadManager::getInstance().runningCount(), 0);
    EXPECT_FALSE(DownloadManager::getInstance().progressBar());
  }
}

// The app's stop (the window closed, the script's end) ends a transfer and an unpacking while
// the runtime still exists: a worker left running would report into a queue that is gone.
TEST_F(PacksTest, StoppingTheAppEndsTheTransferAndTheUnpackingFirst) {
  Tapped tapped;
  downloadMissingPack(packRecord(kGood, "Goose"), tapped.open());
  // The request is already open before a frame has run, so the stop below really meets a transfer
  // in progress.
  ASSERT_EQ(plat::http::activeRequests(), 1);
  resetApp();
  // No frame runs between the stop and this count, so resetApp() itself must end the request and
  // not leave that to a later frame.
  EXPECT_EQ(plat::http::activeRequests(), 0);
  EXPECT_FALSE(isWaitingForPack());

  downloadMissingPack(packRecord(kGood, "Goose"), tapped.open());
  ASSERT_TRUE(pumpUntil([] { return ZipManager::getInstance().busy(); }));
  ASSERT_EQ(plat::zip::activeExtractions(), 1);
  resetApp();
  EXPECT_EQ(plat::zip::activeExtractions(), 0);
  // A report that the stopped worker had still managed to post would be delivered in these frames
  // and open the item.
  frames(5);
  EXPECT_TRUE(tapped.opened.empty());
  // The worker may have swapped the pack in before it was stopped: whole, or not there at all.
  const fs::path pack = languageFolder("en") / kGood;
  EXPECT_TRUE(!fs::exists(pack) || fs::exists(pack / "DATA/storiesData.xml"));
  expectNoLeftovers(storageTree());
}

// 995 of 1000 is 99.5 and rounds up to 100, while 994 of 1000 is 99.4 and stays at 99. An unknown
// total of 0 gives 0 instead of a division by zero, and 2000 of 1000 is held at 100.
TEST(PackPercent, RoundsHalfUpAndStaysInRange) {
  struct Case {
    std::int64_t loaded, total;
    int percent;
  };
  for (const Case& c : {Case{0, 1000, 0}, Case{995, 1000, 100}, Case{994, 1000, 99}, Case{1, 3, 33},
                        Case{2, 3, 67}, Case{5, 0, 0}, Case{2000, 1000, 100}}) {
    EXPECT_EQ(DownloadClass::percentOf(c.loaded, c.total), c.percent) << c.loaded << "/" << c.total;
  }
}

}  // namespace
}  // namespace app::testing

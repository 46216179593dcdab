// The photo roll: the desktop roll's permission is its album folder being writable, it stores a
// PNG off the app thread and never over an earlier one, and reports come later; the double
// answers as scripted (in code or by the settings).
#include "platform/services/photo_roll.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/display/bitmap.h"
#include "platform/render/renderer.h"
#include "platform/services/settings.h"
#include "service_test_support.h"
#include "support/trace_capture.h"

namespace plat {
namespace {

namespace fs = std::filesystem;
using testing::ReportLog;

// Messages subscribes to all four types, so an empty list in a test means that none of them was
// reported, neither a success nor a failure.
const std::vector<std::string> kReports = {svc::PERMISSION_STATUS, svc::PHOTO_ADDED,
                                           svc::PHOTO_ADD_FAILED, svc::PHOTO_ROLL_ERROR};

// Records each report with its message.
struct Messages {
  // May be called for several rolls, whose reports then share one list in order of arrival. The
  // listeners capture this, so the object must stay where it is while reports can still come.
  void listen(EventDispatcher& d) {
    for (auto& t : kReports)
      scope += d.addEventListener(t, [this](Event& e) {
        auto* s = dynamic_cast<ServiceEvent*>(&e);
        // Entries read like "photoAdded: Album/5.png". A report without a message keeps the colon
        // and space, as in "permissionStatus: ", and the code is not recorded.
        entries.push_back(e.type() + ": " + (s ? s->message : std::string()));
      });
  }
  std::vector<std::string> entries;
  Scope scope;
};

// Points the pictures root at a fresh temporary folder for each test, so the desktop roll really
// writes files but only in there. TearDown() puts empty roots back before it deletes the folder.
class PhotoRollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/photo_roll_test_XXXXXX";
    // mkdtemp() writes the final name into its argument, so the template has to be a writable
    // array and not a string literal.
    ASSERT_TRUE(::mkdtemp(tmpl));
    dir_ = tmpl;
    Roots roots;
    // The folder is only named here, not created. The first permission case and the check that the
    // double writes nothing both rely on its absence.
    roots.pictures = dir_ / "Pictures";
    Files::install(roots);
  }
  void TearDown() override {
    Files::install({});
    fs::remove_all(dir_);
  }
  // Filled with opaque red, so a test that reads the PNG back can compare a pixel with 0xFF0000.
  static std::shared_ptr<BitmapData> picture(int w = 40, int h = 30) {
    return std::make_shared<BitmapData>(w, h, false, 0xFFFF0000);
  }

  Runtime rt{testing::manualRuntime()};
  testing::TraceCapture traces;
  fs::path dir_;
};

TEST_F(PhotoRollTest, DesktopPermissionIsTheAlbumFolderBeingWritable) {
  struct Case {
    const char* name;
    void (*prepare)(const fs::path& pictures);
    PhotoRollStatus status;
  };
  const Case cases[] = {
      {"no pictures folder yet: made", [](const fs::path&) {}, PhotoRollStatus::GRANTED},
      {"the pictures folder is a file", [](const fs::path& p) { std::ofstream(p.string()) << "x"; },
       PhotoRollStatus::DENIED},
      {"the album is a file",
       [](const fs::path& p) {
         fs::create_directories(p);
         std::ofstream((p / "Album").string()) << "x";
       },
       PhotoRollStatus::DENIED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path pictures = dir_ / "Pictures";
    // Removes what the previous case left under this name, be it a folder or a plain file.
    fs::remove_all(pictures);
    c.prepare(pictures);
    DesktopPhotoRolls rolls;
    auto roll = rolls.create("Album");
    Messages reports;
    reports.listen(*roll);
    roll->requestPermission();
    EXPECT_EQ(roll->permissionStatus(), c.status);
    EXPECT_TRUE(reports.entries.empty()) << "no report inside the call";
    rt.advance(20);
    if (c.status == PhotoRollStatus::GRANTED) {
      EXPECT_TRUE(fs::is_directory(pictures / "Album"));
      // A grant sends no report on the desktop, so the caller has to read permissionStatus() after
      // the request. Only a denial is reported, as an error.
      EXPECT_TRUE(reports.entries.empty());
    } else {
      ASSERT_EQ(reports.entries.size(), 1u) << "a denial says why";
      EXPECT_TRUE(reports.entries[0].starts_with("photoRollError: the folder"))
          << reports.entries[0];
    }
  }
}

TEST_F(PhotoRollTest, DesktopAddStoresAPngAndNeverOverwritesAnEarlierOne) {
  const fs::path album = dir_ / "Pictures" / "Album";
  fs::create_directories(album);
  // The plain name is taken from the start, so the two savings must move on to 1000-1.png and
  // 1000-2.png. The second must also avoid the first one's name while that write may still be
  // running.
  std::ofstream((album / "1000.png").string()) << "earlier picture";
  DesktopPhotoRolls rolls;
  Messages reports;
  std::vector<std::shared_ptr<PhotoRoll>> objects;
  for (int i = 0; i < 2; ++i) {  // two savings in the same millisecond, both in flight
    auto roll = rolls.create("Album");
    reports.listen(*roll);
    roll->requestPermission();
    ASSERT_EQ(roll->permissionStatus(), PhotoRollStatus::GRANTED);
    roll->addBitmap(picture(40 + i, 30), "1000");
    // Keeps the roll alive until its report has come, because a dropped roll reports nothing.
    objects.push_back(roll);
  }
  // The PNGs are written on another thread, which needs real time. Advancing the manual clock
  // alone could finish before the files do.
  ASSERT_TRUE(testing::pumpUntil(rt, [&] { return reports.entries.size() >= 2; }));
  // The two writes may finish in either order, so the reports are sorted before they are compared.
  std::sort(reports.entries.begin(), reports.entries.end());
  EXPECT_EQ(reports.entries, (std::vector<std::string>{"photoAdded: Album/1000-1.png",
                                                       "photoAdded: Album/1000-2.png"}));
  std::ifstream earlier((album / "1000.png").string());
  std::string text((std::istreambuf_iterator<char>(earlier)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "earlier picture");
  for (const char* name : {"1000-1.png", "1000-2.png"}) {
    auto back = readPng((album / name).string());
    ASSERT_TRUE(back) << name;
    EXPECT_EQ(back->height(), 30);
    EXPECT_EQ(back->getPixel32(3, 3) & 0xFFFFFF, 0xFF0000u) << name;
  }
  // The three files are the earlier picture and the two new ones.
  EXPECT_EQ(std::distance(fs::directory_iterator(album), fs::directory_iterator()), 3)
      << "no temporary file is left";
}

TEST_F(PhotoRollTest, DesktopAddFailsWithoutPermissionAndReportsAFailedWrite) {
  DesktopPhotoRolls rolls;
  {
    auto roll = rolls.create("Album");
    Messages reports;
    reports.listen(*roll);
    // Permission counts only once requestPermission() has been called on the roll, even if the
    // folder could be written. The refusal too arrives as a later report, not inside the call.
    roll->addBitmap(picture(), "1");  // never asked
    rt.advance(20);
    EXPECT_EQ(reports.entries,
              std::vector<std::string>{"photoAddFailed: no permission to add to the photo roll"});
  }
  {
    auto roll = rolls.create("Album");
    Messages reports;
    reports.listen(*roll);
    roll->requestPermission();
    ASSERT_EQ(roll->permissionStatus(), PhotoRollStatus::GRANTED);
    // Taking the write bit away after the grant lets the add pass the permission check, so the
    // failure comes from creating the file.
    fs::permissions(dir_ / "Pictures" / "Album", fs::perms::owner_read | fs::perms::owner_exec);
    roll->addBitmap(picture(), "2");
    ASSERT_TRUE(testing::pumpUntil(rt, [&] { return !reports.entries.empty(); }));
    // Restored before the checks, since a failing ASSERT leaves the test at once and TearDown()
    // still has to delete the folder.
    fs::permissions(dir_ / "Pictures" / "Album", fs::perms::owner_all);
    // Root is not bound by the permission bits, so its write succeeds and these checks would fail.
    // The wait above ends with either report.
    if (::geteuid() != 0) {
      ASSERT_EQ(reports.entries.size(), 1u);
      EXPECT_TRUE(reports.entries[0].starts_with("photoAddFailed: cannot create"))
          << reports.entries[0];
      EXPECT_FALSE(fs::exists(dir_ / "Pictures" / "Album" / "2.png"));
    }
  }
}

TEST_F(PhotoRollTest, DroppedRollReportsNothingButItsWriteFinishes) {
  DesktopPhotoRolls rolls;
  auto roll = rolls.create("Album");
  Messages reports;
  reports.listen(*roll);
  roll->requestPermission();
  roll->addBitmap(picture(), "7");
  // Drops the roll before the clock has moved, so no report of the add can have been delivered
  // yet.
  roll.reset();
  const fs::path file = dir_ / "Pictures" / "Album" / "7.png";
  // With the roll gone no report will tell when the write is done, so the test waits for the
  // background work to run out. The advance after it gives a stray report the chance to show up.
  ASSERT_TRUE(testing::pumpUntil(rt, [&] { return rt.background().running() == 0; }));
  rt.advance(20);
  EXPECT_TRUE(reports.entries.empty());
  EXPECT_TRUE(fs::exists(file));
}

TEST_F(PhotoRollTest, DoubleAnswersAsScripted) {
  struct Case {
    const char* name;
    // The status before the request, and the reply the scripted user would give. The reply matters
    // only while the status is NOT_DETERMINED.
    PhotoRollStatus before, answer;
    bool addFails;
    std::vector<std::string> reports;  // after a request, then an add where granted
    PhotoRollStatus after;
  };
  // The first two cases script the opposite answer on purpose: a status already settled must
  // survive the request and send no permission report.
  const Case cases[] = {
      {"granted",
       PhotoRollStatus::GRANTED,
       PhotoRollStatus::DENIED,
       false,
       {"photoAdded: Album/5.png"},
       PhotoRollStatus::GRANTED},
      {"denied",
       PhotoRollStatus::DENIED,
       PhotoRollStatus::GRANTED,
       false,
       {},
       PhotoRollStatus::DENIED},
      {"asked, then granted",
       PhotoRollStatus::NOT_DETERMINED,
       PhotoRollStatus::GRANTED,
       false,
       {"permissionStatus: ", "photoAdded: Album/5.png"},
       PhotoRollStatus::GRANTED},
      {"asked, then denied",
       PhotoRollStatus::NOT_DETERMINED,
       PhotoRollStatus::DENIED,
       false,
       {"permissionStatus: "},
       PhotoRollStatus::DENIED},
      {"the add fails",
       PhotoRollStatus::GRANTED,
       PhotoRollStatus::GRANTED,
       true,
       {"photoAddFailed: scripted failure"},
       PhotoRollStatus::GRANTED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhotoRollsDouble rolls;
    rolls.script().status = c.before;
    rolls.script().answer = c.answer;
    rolls.script().addFails = c.addFails;
    auto roll = rolls.create("Album");
    Messages reports;
    reports.listen(*roll);
    // Messages drops the code, and the permission report carries its result only there, so a
    // second log records it.
    ReportLog codes;
    codes.listen(*roll, {svc::PERMISSION_STATUS});
    roll->requestPermission();
    EXPECT_EQ(roll->permissionStatus(), c.before) << "the answer comes later";
    rt.advance(20);
    EXPECT_EQ(roll->permissionStatus(), c.after);
    if (c.before == PhotoRollStatus::NOT_DETERMINED) {
      // ReportLog omits a code of 0, so this comparison needs both GRANTED and DENIED to have
      // values other than 0.
      EXPECT_EQ(codes.entries, std::vector<std::string>{"permissionStatus:" +
                                                        std::to_string(static_cast<int>(c.after))});
    }
    if (c.after == PhotoRollStatus::GRANTED) {
      roll->addBitmap(picture(), "5");
      rt.advance(20);
    }
    EXPECT_EQ(reports.entries, c.reports);
    EXPECT_TRUE(rolls.log().has("create Album"));
    // The log shows the add with the default 40x30 picture only in the cases that reached it,
    // those ending in GRANTED.
    EXPECT_EQ(rolls.log().has("addBitmap Album/5 40x30"), c.after == PhotoRollStatus::GRANTED);
  }
  EXPECT_FALSE(fs::exists(dir_ / "Pictures")) << "the double writes nothing";
}

TEST_F(PhotoRollTest, DoubleIsScriptedByTheSettings) {
  Settings settings;
  ASSERT_TRUE(settings.applyOverrideText(
      R"({"photoRoll.double.status": "NOT_DETERMINED", "photoRoll.double.answer": "maybe",
          "photoRoll.double.add": "fails"})"));
  // The constructor turns the settings into the same script fields that the other test sets in
  // code. A text it does not know is traced with its key and leaves the field at its default.
  PhotoRollsDouble rolls(settings);
  EXPECT_EQ(rolls.script().status, PhotoRollStatus::NOT_DETERMINED);
  EXPECT_EQ(rolls.script().answer, PhotoRollStatus::GRANTED) << "an unknown text keeps the default";
  EXPECT_TRUE(traces.contains("\"maybe\" is no status for photoRoll.double.answer"));
  EXPECT_TRUE(rolls.script().addFails);
}

}  // namespace
}  // namespace plat

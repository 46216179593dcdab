// Movie and XML loaders: lookup and asset-pack fallback, callback data, failures and their
// messages, load outcomes on a later frame, unloading.
#include <stdexcept>

#include "app/core/AssetLoader.h"
#include "app/core/XMLExtractor.h"
#include "core_assets_fixture.h"
#include "platform/display/movie_clip.h"
#include "platform/movie/movie.h"
#include "support/trace_capture.h"

namespace app::testing {
namespace {

// Runs AssetLoader and XMLExtractor on files written by each test and records which callback ran,
// how often and with what. Movie loads report on a later frame, so their tests call load(),
// advance the clock with frames() and then look at the outcome. XML loads report before load()
// returns and need no frame. Both try the file lookup first and then the asset pack, whose
// availability depends on the registry that makeRegistry() builds.
const char* kMovie = R"({"version": 1, "root": "Scene", "symbols": {
  "Scene": {"layers": [{"name": "l", "keyframes": [{"ref": "Box", "name": "box"}]}]},
  "Box": {"type": "shape", "draw": [{"fill": "#FF0000"}, {"rect": [0, 0, 10, 10]}]}}})";

class LoaderTest : public CoreAssetsTest {
 protected:
  // Counts instead of flags, so a callback that runs twice, or a failure that follows a success,
  // shows up.
  struct Outcome {
    int successes = 0, failures = 0;
    std::shared_ptr<plat::MovieClip> content;
    std::any data;
    std::string error;
  };
  // The callback holds the Outcome by reference, so the Outcome must live until the load has
  // reported or has been unloaded.
  AssetLoader::SuccessFn successInto(Outcome& o) {
    return [&o](const AssetLoadResult& r, const std::any& data) {
      ++o.successes;
      // Held as a shared_ptr, so the test can look into the clip after the callback has returned.
      o.content = r.content;
      o.data = data;
    };
  }
  AssetLoader::FailureFn failureInto(Outcome& o) {
    return [&o](const std::string& e) {
      ++o.failures;
      o.error = e;
    };
  }
};

TEST_F(LoaderTest, MovieArrivesOnALaterFrameThroughTheLookup) {
  put(appDir, "OfflineStories/en/Story/SWF/Story_SWF.json", kMovie);
  AssetLoader loader;
  Outcome o;
  // The path names neither language nor extension: the lookup adds OfflineStories/en in front and
  // .json at the end to reach the file above.
  loader.load("Story/SWF/Story_SWF", successInto(o), failureInto(o));
  EXPECT_EQ(o.successes + o.failures, 0) << "never inside load()";
  frames(2);
  ASSERT_EQ(o.successes, 1);
  EXPECT_EQ(o.failures, 0);
  ASSERT_TRUE(o.content);
  // "box" is the instance name in the keyframe of Scene, so finding it shows that the root symbol
  // was built and not just that the file was read.
  EXPECT_TRUE(o.content->getChildByName("box"));
  loader.unloadLoader();
  EXPECT_FALSE(loader.movie());
}

TEST_F(LoaderTest, CallbackDataIsPassedOnlyWhenSet) {
  put(appDir, "AppSWFs/M.json", kMovie);
  struct Case {
    const char* what;
    std::any data;
    bool passed;
  };
  // An any holding 0, false, an empty string or a null pointer counts as unset, so has_value() is
  // false in the callback although the caller's any did hold something.
  const Case cases[] = {
      {"unset", std::any(), false},       {"zero", std::any(0), false},
      {"false", std::any(false), false},  {"empty", std::any(std::string()), false},
      {"null", std::any(nullptr), false}, {"text", std::any(std::string("t")), true},
      {"number", std::any(3.5), true}};
  for (const Case& c : cases) {
    // A loader serves a single load, so each case needs a new one.
    AssetLoader loader;
    Outcome o;
    int plainCalls = 0;
    loader.load("AppSWFs/M", successInto(o), nullptr, c.data);
    frames(2);
    ASSERT_EQ(o.successes, 1) << c.what;
    EXPECT_EQ(o.data.has_value(), c.passed) << c.what;
    // A success function without the data argument is called all the same.
    AssetLoader plain;
    plain.load(
        "AppSWFs/M", [&](const AssetLoadResult&) { ++plainCalls; }, nullptr, c.data);
    frames(2);
    EXPECT_EQ(plainCalls, 1) << c.what;
  }
}

TEST_F(LoaderTest, MovieFallsBackToTheAssetPackUnderTheLanguage) {
  // Written only inside the pack folder, under en, so a success can come from nowhere but the
  // fallback.
  put(appDir, "pack/en/Story/SWF/Story_SWF.json", kMovie);
  AssetLoader loader;
  Outcome o;
  loader.load("Story/SWF/Story_SWF", successInto(o), failureInto(o));
  frames(2);
  EXPECT_EQ(o.successes, 1);
  EXPECT_EQ(o.failures, 0);
}

TEST_F(LoaderTest, MovieFoundNowhereOrBrokenFailsOnALaterFrame) {
  plat::testing::TraceCapture traces;
  put(appDir, "AppSWFs/Broken.json", "{not a movie");
  struct Case {
    const char* platform;
    const char* path;
    const char* trace;
  };
  // With a pack, the trace names the pack path that was tried; on IOS there is no pack and it says
  // "not found". The third path would lead to the existing Broken.json but is refused for its
  // form, while the last one is found and fails on its content.
  for (Case c : {Case{"ANDROID", "Missing/SWF/Missing_SWF", "en/Missing/SWF/Missing_SWF.json"},
                 Case{"IOS", "Missing/SWF/Missing_SWF", "not found"},
                 Case{"ANDROID", "../app/AppSWFs/Broken", "not found"},
                 Case{"ANDROID", "AppSWFs/Broken", "Error Loading"}}) {
    makeRegistry(c.platform, "pack");
    // Keeps the messages of the case before from satisfying the check below.
    traces.clear();
    AssetLoader loader;
    Outcome o;
    loader.load(c.path, successInto(o), failureInto(o));
    EXPECT_EQ(o.failures, 0) << c.path << ": never inside load()";
    frames(2);
    EXPECT_EQ(o.failures, 1) << c.platform << " " << c.path;
    EXPECT_EQ(o.successes, 0);
    EXPECT_FALSE(o.error.empty());
    EXPECT_TRUE(traces.contains(c.trace)) << c.path;
  }
  // Without a failure callback nobody hears of it, and nothing breaks.
  AssetLoader silent;
  silent.load("Missing/Nothing");
  frames(2);
}

TEST_F(LoaderTest, UnloadingEndsTheLoadAndTheMovie) {
  put(appDir, "AppSWFs/M.json", kMovie);
  {
    AssetLoader loader;
    Outcome o;
    loader.load("AppSWFs/M", successInto(o), failureInto(o));
    loader.unloadLoader();
    // One frame more than the other tests wait, so that a callback that was merely late would
    // still be seen.
    frames(3);
    EXPECT_EQ(o.successes + o.failures, 0) << "a load under way reports nothing after unload";
  }
  {
    plat::testing::TraceCapture traces;
    AssetLoader loader;
    Outcome o;
    loader.load("Missing/M", successInto(o), failureInto(o));
    loader.unloadLoader();
    frames(3);
    EXPECT_EQ(o.failures, 0) << "a pending failure is dropped too";
  }
  AssetLoader loader;
  Outcome o;
  loader.load("AppSWFs/M", successInto(o), failureInto(o));
  frames(2);
  // Taken before unloading, because loader.movie() is empty afterwards and the state could not be
  // read.
  auto movie = loader.movie();
  ASSERT_TRUE(movie);
  loader.unloadLoader();
  EXPECT_EQ(movie->state(), plat::Movie::State::Unloaded);
  // The loader is spent.
  plat::testing::TraceCapture traces;
  loader.load("AppSWFs/M", successInto(o), failureInto(o));
  frames(2);
  // Still 1 from the first load: the second call is turned down with a trace and no success.
  EXPECT_EQ(o.successes, 1);
  EXPECT_TRUE(traces.contains("used already"));
}

TEST_F(LoaderTest, SuccessCallbackMayDestroyItsLoader) {
  put(appDir, "AppSWFs/M.json", kMovie);
  auto loader = std::make_unique<AssetLoader>();
  int calls = 0;
  loader->load("AppSWFs/M", [&](const AssetLoadResult& r) {
    ++calls;
    EXPECT_TRUE(r.content);
    // This destroys the loader while it is calling back, so AssetLoader must not touch its own
    // members after the success function returns. It stays the last statement because the lambda
    // itself may go with the loader.
    loader.reset();
  });
  frames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(loader);
}

// --- XML --------------------------------------------------------------------------------------

TEST_F(LoaderTest, XmlIsReadSynchronouslyAndLeniently) {
  // There is no space between id='1' and x="2", which XML requires; the reader has to accept it
  // and still deliver x.
  put(appDir, "OfflineStories/en/S/DATA/storiesData.xml",
      "<stories><scene id='1'x=\"2\" text='hello'/></stories>");
  XMLExtractor xml;
  std::string seen;
  std::any data;
  xml.load(
      "S/DATA/storiesData.xml",
      [&](const plat::XmlElement& root, const std::any& d) {
        seen = root.name + ":" + root.child("scene")->attribute("x");
        data = d;
      },
      [](const std::string& m) { ADD_FAILURE() << m; }, std::string("story"));
  EXPECT_EQ(seen, "stories:2") << "done when load returns";
  // any_cast throws unless the stored type matches exactly, which is why the call above passes a
  // std::string and not a bare literal.
  EXPECT_EQ(std::any_cast<std::string>(data), "story");
}

TEST_F(LoaderTest, XmlFallsBackToTheAssetPack) {
  // The text starts with a UTF-8 byte order mark, which must be skipped for the root element to be
  // read.
  put(appDir, "pack/en/S/DATA/storiesData.xml", "\xEF\xBB\xBF<stories/>");
  XMLExtractor xml;
  std::string seen;
  xml.load(
      "S/DATA/storiesData.xml", [&](const plat::XmlElement& root) { seen = root.name; },
      [](const std::string& m) { ADD_FAILURE() << m; });
  EXPECT_EQ(seen, "stories");
}

TEST_F(LoaderTest, XmlFailuresCarryTheirMessages) {
  plat::testing::TraceCapture traces;
  put(appDir, "AppXMLs/broken.xml", "<a><b></a>");
  put(appDir, "AppXMLs/good.xml", "<a/>");
  put(appDir, "pack/other/entry.xml", "<a/>");  // the pack is installed, without those entries
  struct Case {
    const char* platform;
    const char* path;
    bool throwInSuccess;
    const char* message;  // what the failure message contains
    int successes;
  };
  // The two messages for a missing file tell the cases apart: "PAD not initialized" when no pack
  // is available, "File not found in PAD" when there is one without the entry. Both give the pack
  // path, so S/DATA/x.xml appears as en/S/DATA/x.xml.
  const Case cases[] = {
      {"IOS", "S/DATA/x.xml", false, "XMLExtractor :: PAD not initialized: en/S/DATA/x.xml", 0},
      {"ANDROID", "S/DATA/x.xml", false, "XMLExtractor :: File not found in PAD: en/S/DATA/x.xml",
       0},
      {"ANDROID", "AppXMLs/broken.xml", false, "AppXMLs/broken.xml", 0},
      {"ANDROID", "../etc/x.xml", false, "File not found in PAD", 0},
      // The success callback throws: the failure callback follows with its message.
      {"ANDROID", "AppXMLs/good.xml", true, "bad catalogue", 1},
  };
  for (const Case& c : cases) {
    makeRegistry(c.platform, "pack");
    traces.clear();
    XMLExtractor xml;
    int successes = 0, failures = 0;
    std::string message;
    xml.load(
        c.path,
        [&](const plat::XmlElement&) {
          // Counted before the throw, so the last row expects one success and one failure from the
          // same load.
          ++successes;
          if (c.throwInSuccess) throw std::runtime_error("bad catalogue");
        },
        [&](const std::string& m) {
          ++failures;
          message = m;
        });
    EXPECT_EQ(successes, c.successes) << c.path;
    EXPECT_EQ(failures, 1) << c.path;
    EXPECT_NE(message.find(c.message), std::string::npos) << c.path << ": " << message;
    // The trace is a fixed prefix followed by the very message that the callback received.
    EXPECT_TRUE(traces.contains("XMLExtractor Error: " + message)) << c.path;
  }
  // Without a failure callback the failure is only traced.
  XMLExtractor quiet;
  quiet.load("AppXMLs/broken.xml");
  EXPECT_TRUE(traces.contains("XMLExtractor Error: "));
}

}  // namespace
}  // namespace app::testing

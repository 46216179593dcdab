// Symbol lookup across packaged and loaded movies, the loader's timing and cancellation, fonts
// from font movies, and unload hooks, on a Runtime with a manual clock.
#include <gtest/gtest.h>

#include "movie_test_util.h"
#include "platform/display/movie_clip.h"
#include "platform/display/text_field.h"
#include "platform/loop/runtime.h"
#include "platform/movie/symbol_registry.h"
#include "support/trace_capture.h"
#include "support/expect_missing.h"

namespace plat {
namespace {

using plat::testing::readFixture;

// Checks symbol lookup and movie loading on a Runtime that the tests step by hand through frame().
// loadMovie returns a pending movie at once and reports through its callback in a later frame, so
// a test must step a frame before it looks at the root or the exports. load() wraps that sequence,
// and labelOf() turns a created symbol into text that shows which movie supplied it.
class RegistryTest : public ::testing::Test {
 protected:
  RegistryTest() : rt(RuntimeOptions{.manualClock = true}) {}

  // One step is 1000/60, about 16.67 ms. Tests count on a call moving a playing clip by exactly
  // one frame.
  void frame() { rt.advance(1000.0 / 60.0); }

  // Loads a fixture movie and waits for its arrival.
  MoviePtr load(const std::string& file) {
    bool arrived = false;
    auto movie = loadMovie(readFixture(file), [&](const MoviePtr&, const std::string& error) {
      EXPECT_EQ(error, "") << file;
      arrived = true;
    }, MovieOptions{"", file});
    // The callback writes to the local variable arrived, so it has to run within this single
    // frame, before load() returns.
    frame();
    EXPECT_TRUE(arrived) << file;
    return movie;
  }

  // The text of the label the generator puts on every sample symbol.
  static std::string labelOf(const DisplayObjectPtr& obj) {
    auto clip = std::dynamic_pointer_cast<MovieClip>(obj);
    // Casting a null pointer gives null, so a failed create() also ends up here as "(none)".
    if (!clip) return "(none)";
    auto label = clip->find<TextField>("_label");
    return label ? label->text() : "(no label)";
  }

  Runtime rt;
  SymbolRegistry& symbols() { return rt.symbols(); }
};

TEST_F(RegistryTest, LookupOrderAskedMovieThenLibraryThenLoadedExports) {
  ASSERT_TRUE(symbols().registerPackaged(readFixture("library.json"), {"", "library"}));
  // The order of these two loads matters: a arrives first, so its nextButton answers when no movie
  // is asked.
  auto a = load("story_a.json");
  auto b = load("story_b.json");

  // Two loaded movies exporting the same name: each asked movie gets its own.
  EXPECT_EQ(labelOf(symbols().create("nextButton", a.get())), "next A");
  EXPECT_EQ(labelOf(symbols().create("nextButton", b.get())), "next B");
  EXPECT_EQ(labelOf(symbols().create("nextButton")), "next A") << "first arrival serves";

  // A loaded movie cannot shadow a packaged symbol in the app-wide lookup.
  EXPECT_EQ(labelOf(symbols().create("BackButton")), "back");
  EXPECT_EQ(labelOf(symbols().create("BackButton", b.get())), "not the library's back button")
      << "asking a movie explicitly reaches its own symbol";

  // Exports vanish with their movie.
  EXPECT_TRUE(symbols().hasDefinition("onlyInB"));
  b->unload();
  EXPECT_FALSE(symbols().hasDefinition("onlyInB"));
  // The test still holds b, so b.get() points to a live but unloaded movie, and the lookup moves
  // on to a's export.
  EXPECT_EQ(labelOf(symbols().create("nextButton", b.get())), "next A")
      << "an unloaded asked movie falls back to the others";
  plat::testing::ExpectMissing missing("no symbol \"onlyInB\"");
  plat::testing::TraceCapture traces;
  EXPECT_EQ(symbols().create("onlyInB"), nullptr);
  EXPECT_TRUE(traces.contains("onlyInB"));

  // Symbols that are not exported stay private to their movie.
  EXPECT_FALSE(symbols().hasDefinition("PageA"));
  EXPECT_TRUE(symbols().hasDefinition("PageA", a.get()));
}

TEST_F(RegistryTest, ArrivalComesOnALaterFrameWithTheRootBuilt) {
  int calls = 0;
  std::shared_ptr<MovieClip> rootSeen;
  auto movie = loadMovie(readFixture("demo.json"), [&](const MoviePtr& m, const std::string& e) {
    ++calls;
    EXPECT_EQ(e, "");
    rootSeen = m->root();
  });
  EXPECT_EQ(calls, 0) << "never synchronously";
  EXPECT_EQ(movie->state(), Movie::State::Pending);
  EXPECT_EQ(movie->root(), nullptr);
  frame();
  ASSERT_EQ(calls, 1);
  ASSERT_TRUE(rootSeen);
  EXPECT_TRUE(rootSeen->getChildByName("playBtn")) << "the first frame's children exist";
  EXPECT_EQ(movie->width(), 1280);

  // Its clips then advance with the frame loop.
  int before = rootSeen->currentFrame();
  // The starting frame was read from the clip, not assumed, so only the two steps taken here
  // count.
  frame();
  frame();
  EXPECT_EQ(rootSeen->currentFrame(), before + 2);
  frame();
  EXPECT_EQ(calls, 1) << "the callback runs once";
}

TEST_F(RegistryTest, UnloadOrDroppingBeforeArrivalCancelsTheLoad) {
  int calls = 0;
  auto count = [&](const MoviePtr&, const std::string&) { ++calls; };
  auto unloaded = loadMovie(readFixture("story_b.json"), count);
  unloaded->unload();
  { auto dropped = loadMovie(readFixture("story_a.json"), count); }
  // One load was unloaded while still held, the other lost the test's only reference when its
  // block closed. These frames give both callbacks a chance to run.
  frame();
  frame();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(unloaded->state(), Movie::State::Unloaded);
  EXPECT_FALSE(symbols().hasDefinition("onlyInB"));
  // Both stories export nextButton, so its absence covers the two cancelled loads together.
  EXPECT_FALSE(symbols().hasDefinition("nextButton"));
}

TEST_F(RegistryTest, BrokenBytesArriveAsAnErrorMessage) {
  std::string message;
  plat::testing::TraceCapture traces;
  auto movie = loadMovie("{\"version\": 1, \"symbols\": {\"A\": {\"frames\": -4}}}",
                         [&](const MoviePtr& m, const std::string& e) {
                           message = e;
                           // A failed load still passes a movie to the callback, with its state
                           // set to Failed.
                           EXPECT_EQ(m->state(), Movie::State::Failed);
                         }, MovieOptions{"", "broken"});
  frame();
  EXPECT_NE(message.find("symbols.A.frames"), std::string::npos) << message;
  EXPECT_TRUE(traces.contains("movie broken: cannot load"));
}

TEST_F(RegistryTest, UnloadStopsClipsAndRunsUnloadHooksOnce) {
  auto movie = load("demo.json");
  auto root = movie->root();
  auto spinner = root->find<MovieClip>("spinner");
  ASSERT_TRUE(spinner);
  int stoppedSounds = 0, cancelled = 0;
  Token hook = movie->onUnload([&] { ++stoppedSounds; });
  Token gone = movie->onUnload([&] { ++cancelled; });
  gone.cancel();
  frame();
  int rootFrame = root->currentFrame(), spinnerFrame = spinner->currentFrame();
  movie->unload();
  // The second unload must not run the hook again: stoppedSounds stays at 1.
  movie->unload();
  frame();
  frame();
  EXPECT_EQ(root->currentFrame(), rootFrame);
  EXPECT_EQ(spinner->currentFrame(), spinnerFrame);
  EXPECT_FALSE(spinner->isPlaying());
  EXPECT_EQ(stoppedSounds, 1);
  EXPECT_EQ(cancelled, 0);
}

TEST_F(RegistryTest, FontMoviesRegisterFontsWithoutReplacingThem) {
  ASSERT_TRUE(symbols().registerPackaged(readFixture("fonts.json"), {"", "fonts"}));
  auto& fonts = FontRegistry::instance();
  // No frame is stepped first, because registerPackaged makes the fonts available before it
  // returns.
  EXPECT_TRUE(fonts.has("Linotte-Bold"));
  EXPECT_EQ(fonts.familyFor("Linotte-Bold"), "DejaVu Sans");
  EXPECT_TRUE(symbols().hasDefinition("Linotte_BoldClass"));

  auto intruder = loadMovie(R"({"version": 1, "exports": ["F"],
      "fonts": {"F": {"fontName": "Linotte-Bold", "family": "Some Other Family"}}})",
                            nullptr, {"", "intruder"});
  frame();
  // Without this check, an intruder that failed to load would also leave the family unchanged and
  // the test would prove nothing.
  ASSERT_TRUE(intruder->loaded());
  EXPECT_EQ(fonts.familyFor("Linotte-Bold"), "DejaVu Sans");
}

}  // namespace
}  // namespace plat

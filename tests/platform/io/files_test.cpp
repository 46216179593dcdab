// Tests of the file roots: path checks, atomic writes, deletes and folder listing.
#include "platform/io/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

#include "support/trace_capture.h"

namespace fs = std::filesystem;
using plat::Files;
using plat::Root;
using plat::Roots;

namespace {

// A fresh storage and application folder per test.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/files_test_XXXXXX";
    // mkdtemp overwrites the X characters in place, so the template must be a writable array, and
    // base_ can only be taken from it afterwards.
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    base_ = tmpl;
    fs::create_directories(base_ / "app");
    fs::create_directories(base_ / "storage");
    // Only two of the roots are filled in; UnsetRootFailsWithTrace relies on documents and
    // pictures staying empty here.
    roots_.app = base_ / "app";
    roots_.storage = base_ / "storage";
    files_ = Files(roots_);
  }
  void TearDown() override {
    // Restore permissions a test may have taken away, then clean up.
    std::error_code ec;
    // The walk yields a folder before it descends into it, so the owner's rights are back by the
    // time the iterator has to open that folder.
    for (auto& e : fs::recursive_directory_iterator(base_, ec))
      if (e.is_directory())
        fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(base_, ec);
  }
  static std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }
  // Writes straight to disk, not through Files, so a test can also seed the application folder and
  // places outside the roots. The temporary stream closes at the end of its statement, so the text
  // is on disk before the next call.
  static void put(const fs::path& p, std::string_view text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }

  fs::path base_;
  Roots roots_;
  Files files_;
};

TEST_F(FilesTest, RelativePathChecks) {
  struct Case {
    // A std::string and not a C string, because the last case holds a NUL: cut off at that byte it
    // would read "a", which is a valid path.
    std::string path;
    bool ok;
  };
  // The rule works on whole components. "..hidden" passes because it merely starts with dots,
  // while "a/.." is refused although it would lead back to the root. An empty component is refused
  // too ("a//b", "a/"), except when the entire path is empty.
  const Case cases[] = {
      {"", true},  // the root itself
      {"a.txt", true},
      {"OfflineStories/en/Story1/DATA/storiesData.xml", true},
      {"name with spaces/x.mp3", true},
      {"..hidden/..x", true},  // dots inside a name are fine
      {"C:/x", true},          // a folder named "C:" on this system
      {"/etc/passwd", false},
      {"../x", false},
      {"a/../../x", false},
      {"a/..", false},
      {"./a", false},
      {"a/./b", false},
      {"a\\b", false},
      {"..\\x", false},
      {"a//b", false},
      {"a/", false},
      {"/", false},
      {std::string("a\0b", 3), false},
  };
  plat::testing::TraceCapture cap;
  put(base_ / "app/a.txt", "x");
  for (const auto& c : cases) {
    SCOPED_TRACE("path \"" + c.path + "\"");
    EXPECT_EQ(plat::isSafeRelativePath(c.path), c.ok);
    // Most accepted paths do not exist under app, so resolve has to judge the path alone and not
    // whether a file is there.
    EXPECT_EQ(files_.resolve(Root::App, c.path).has_value(), c.ok);
    if (!c.ok) {
      // A bad path is "not found" everywhere, and nothing is written for it.
      EXPECT_FALSE(files_.exists(Root::App, c.path));
      EXPECT_FALSE(files_.readBytes(Root::App, c.path).has_value());
      // Aimed at storage because the application folder refuses writes anyway, which would let
      // this check pass whatever the path.
      EXPECT_FALSE(files_.write(Root::Storage, c.path, bytes("evil")));
    }
  }
  EXPECT_TRUE(cap.contains("refused path"));
  // The bad writes left nothing behind anywhere under the test folder.
  std::size_t count = 0;
  // Counting from base_ and not from storage also catches a climb out of the root: "../x" written
  // from storage would land directly in base_.
  for (auto& e : fs::recursive_directory_iterator(base_)) count += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(count, 1u) << "only app/a.txt should exist";
}

TEST_F(FilesTest, ReadsWritesAndListsWithinRoots) {
  // b.txt is created before a.txt, so the sorted listing expected below differs from the order of
  // creation.
  put(base_ / "app/dir/b.txt", "bee");
  put(base_ / "app/dir/a.txt", "\xEF\xBB\xBFhello");  // with a byte-order mark
  fs::create_directories(base_ / "app/dir/sub");

  EXPECT_TRUE(files_.exists(Root::App, "dir"));
  EXPECT_TRUE(files_.isDirectory(Root::App, "dir"));
  EXPECT_TRUE(files_.exists(Root::App, "dir/a.txt"));
  EXPECT_FALSE(files_.isDirectory(Root::App, "dir/a.txt"));
  EXPECT_FALSE(files_.exists(Root::App, "dir/none.txt"));
  EXPECT_EQ(files_.readText(Root::App, "dir/a.txt"), "hello");
  EXPECT_FALSE(files_.readBytes(Root::App, "dir").has_value()) << "a folder is not a file";
  // The listing holds bare names, folders included. An optional comes back, so a missing result
  // fails the comparison too.
  EXPECT_EQ(files_.list(Root::App, "dir"), (std::vector<std::string>{"a.txt", "b.txt", "sub"}));
  EXPECT_FALSE(files_.list(Root::App, "dir/a.txt").has_value());

  EXPECT_TRUE(files_.writeText(Root::Storage, "deep/er/x.txt", "one"));
  EXPECT_EQ(files_.readText(Root::Storage, "deep/er/x.txt"), "one");
  EXPECT_TRUE(files_.writeText(Root::Storage, "deep/er/x.txt", "two"));
  EXPECT_EQ(files_.readText(Root::Storage, "deep/er/x.txt"), "two");
  EXPECT_EQ(files_.list(Root::Storage, "deep/er"), (std::vector<std::string>{"x.txt"}))
      << "no temporary file is left next to the target";

  // What a write killed half way leaves behind is not listed; a look-alike name is.
  put(base_ / "storage/deep/er/x.txt.tmp-123-4", "par");
  // Both names contain ".tmp-" and differ in what follows: "123-4" is hidden, "v2" is shown. A
  // filter that looked for ".tmp-" alone would hide a genuine file.
  put(base_ / "storage/deep/er/notes.tmp-v2", "kept");
  EXPECT_EQ(files_.list(Root::Storage, "deep/er"),
            (std::vector<std::string>{"notes.tmp-v2", "x.txt"}));

  // The folder "moved" does not exist yet, so rename has to create the target's parent.
  EXPECT_TRUE(files_.rename(Root::Storage, "deep/er/x.txt", "moved/y.txt"));
  EXPECT_FALSE(files_.exists(Root::Storage, "deep/er/x.txt"));
  EXPECT_EQ(files_.readText(Root::Storage, "moved/y.txt"), "two");
}

TEST_F(FilesTest, StorageFolderIsMadeOnDemand) {
  fs::remove_all(base_ / "storage");
  EXPECT_TRUE(files_.makeDirs(Root::Storage, ""));
  EXPECT_TRUE(fs::is_directory(base_ / "storage"));
  // Removed a second time so that the write, without a makeDirs call before it, must create both
  // the root and "a".
  fs::remove_all(base_ / "storage");
  EXPECT_TRUE(files_.writeText(Root::Storage, "a/b.txt", "x"));
  EXPECT_EQ(files_.readText(Root::Storage, "a/b.txt"), "x");
}

TEST_F(FilesTest, InvalidUtf8IsReplacedAndTraced) {
  // 0xC3 opens a two-byte sequence, but "(" cannot continue it, so just that one byte is replaced
  // and "(" survives. 0xFF is never valid in UTF-8. Each bad byte becomes U+FFFD, the bytes EF BF
  // BD.
  put(base_ / "app/bad.txt", "a\xC3(b\xFF");
  plat::testing::TraceCapture cap;
  EXPECT_EQ(files_.readText(Root::App, "bad.txt"), "a\xEF\xBF\xBD(b\xEF\xBF\xBD");
  EXPECT_TRUE(cap.contains("not valid UTF-8"));
}

TEST_F(FilesTest, ApplicationFolderIsReadOnly) {
  put(base_ / "app/keep.txt", "keep");
  plat::testing::TraceCapture cap;
  EXPECT_FALSE(files_.writeText(Root::App, "new.txt", "x"));
  // The file must exist for this to mean anything, since removing a missing path counts as success
  // in storage.
  EXPECT_FALSE(files_.remove(Root::App, "keep.txt"));
  EXPECT_FALSE(files_.rename(Root::App, "keep.txt", "k2.txt"));
  EXPECT_FALSE(files_.makeDirs(Root::App, "d"));
  EXPECT_EQ(files_.readText(Root::App, "keep.txt"), "keep");
  EXPECT_FALSE(files_.exists(Root::App, "new.txt"));
  EXPECT_TRUE(cap.contains("read-only"));
}

TEST_F(FilesTest, UnsetRootFailsWithTrace) {
  plat::testing::TraceCapture cap;
  EXPECT_FALSE(files_.exists(Root::Documents, "x"));
  EXPECT_FALSE(files_.writeText(Root::Pictures, "x.png", "x"));
  EXPECT_TRUE(cap.contains("documents folder is not set"));
}

TEST_F(FilesTest, WriteIntoReadOnlyFolderFails) {
  put(base_ / "storage/ro/old.txt", "old");
  plat::testing::TraceCapture cap;
  if (::geteuid() == 0) {
    // Folder permissions do not bind root; a file standing where the folder should be makes the
    // write impossible for every user.
    put(base_ / "storage/blocker", "file");
    EXPECT_FALSE(files_.writeText(Root::Storage, "blocker/new.txt", "new"));
  } else {
    // old.txt keeps its own write permission, so overwriting it in place would still work. The
    // write fails because it needs to create a new entry in the folder.
    fs::permissions(base_ / "storage/ro", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(files_.writeText(Root::Storage, "ro/old.txt", "new content"))
        << "a write that cannot happen must not report success";
    EXPECT_FALSE(files_.writeText(Root::Storage, "ro/other.txt", "x"));
    fs::permissions(base_ / "storage/ro", fs::perms::owner_all);
  }
  EXPECT_TRUE(cap.contains("write failed"));
  EXPECT_EQ(files_.readText(Root::Storage, "ro/old.txt"), "old");
  EXPECT_EQ(files_.list(Root::Storage, "ro"), (std::vector<std::string>{"old.txt"}));
}

// A write that fails half way (here: the file size limit is hit after 64 KB) keeps the old
// content and leaves no part file.
TEST_F(FilesTest, WriteFailingHalfWayLeavesOldFileWhole) {
  put(base_ / "storage/data.bin", "old");
  // 1 MiB, sixteen times the 64 KiB limit set below, so the write starts and then runs into the
  // limit.
  std::vector<std::uint8_t> big(1 << 20, 0xAB);
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default SIGXFSZ ends the process. When it is ignored, the write call returns an error that
  // Files can report.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit lim = old;
  // Only the soft limit is lowered; an unprivileged process could not raise the hard limit again.
  lim.rlim_cur = 64 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &lim), 0);
  plat::testing::TraceCapture cap;
  // The result is kept and checked later, so the limit is lifted before anything else has to
  // write.
  bool ok = files_.write(Root::Storage, "data.bin", big);
  ::setrlimit(RLIMIT_FSIZE, &old);
  // Restored after the limit, so the default action is not back in force while the small limit
  // still applies.
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(cap.contains("write failed"));
  EXPECT_EQ(files_.readText(Root::Storage, "data.bin"), "old");
  EXPECT_EQ(files_.list(Root::Storage, ""), (std::vector<std::string>{"data.bin"}));
  // With the limit lifted the same write goes through whole.
  EXPECT_TRUE(files_.write(Root::Storage, "data.bin", big));
  EXPECT_EQ(files_.readBytes(Root::Storage, "data.bin"), big);
}

TEST_F(FilesTest, WriteOverFolderFails) {
  // The folder is empty, so a write that cleared its target first would succeed and replace it.
  fs::create_directories(base_ / "storage/target");
  plat::testing::TraceCapture cap;
  EXPECT_FALSE(files_.writeText(Root::Storage, "target", "x"));
  EXPECT_TRUE(files_.isDirectory(Root::Storage, "target"));
}

TEST_F(FilesTest, DeleteTreeRemovesLinksButNotTheirTargets) {
  // Outside the root: a folder and a file a link points to.
  put(base_ / "outside/precious.txt", "precious");
  put(base_ / "storage/pack/a/b/c.txt", "c");
  put(base_ / "storage/pack/top.txt", "t");
  // The link sits below pack/a, where the recursive delete will meet it; following it would delete
  // precious.txt.
  fs::create_directory_symlink(base_ / "outside", base_ / "storage/pack/a/linkdir");
  fs::create_symlink(base_ / "outside/precious.txt", base_ / "storage/pack/linkfile");

  EXPECT_TRUE(files_.remove(Root::Storage, "pack"));
  EXPECT_FALSE(files_.exists(Root::Storage, "pack"));
  std::ifstream in(base_ / "outside/precious.txt");
  std::string s;
  std::getline(in, s);
  EXPECT_EQ(s, "precious");

  EXPECT_TRUE(files_.remove(Root::Storage, "never-was")) << "deleting what is not there succeeds";
  plat::testing::TraceCapture cap;
  // An empty path passes the path check as the root itself, so remove needs its own refusal for
  // it.
  EXPECT_FALSE(files_.remove(Root::Storage, "")) << "the root itself is never deleted";
  EXPECT_TRUE(fs::exists(base_ / "storage"));
}

TEST_F(FilesTest, ChangesThroughALinkOutOfTheRootAreRefused) {
  put(base_ / "outside/precious.txt", "precious");
  // "escape/precious.txt" has no ".." and passes the textual check, so the link can only be
  // noticed by looking at the disk.
  fs::create_directory_symlink(base_ / "outside", base_ / "storage/escape");
  plat::testing::TraceCapture cap;
  EXPECT_FALSE(files_.remove(Root::Storage, "escape/precious.txt"));
  EXPECT_FALSE(files_.writeText(Root::Storage, "escape/new.txt", "x"));
  EXPECT_FALSE(files_.makeDirs(Root::Storage, "escape/d"));
  EXPECT_TRUE(fs::exists(base_ / "outside/precious.txt"));
  EXPECT_FALSE(fs::exists(base_ / "outside/new.txt"));
  EXPECT_TRUE(cap.contains("through a link"));
  // The link itself is inside the root and may be removed.
  EXPECT_TRUE(files_.remove(Root::Storage, "escape"));
  EXPECT_TRUE(fs::exists(base_ / "outside/precious.txt"));
}

TEST(FilesRoots, FromEnvironment) {
  char tmpl[] = "/tmp/files_env_XXXXXX";
  ASSERT_NE(::mkdtemp(tmpl), nullptr);
  fs::path home = tmpl;
  fs::create_directories(home / ".config");
  std::ofstream(home / ".config/user-dirs.dirs")
      << "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\nXDG_PICTURES_DIR=\"$HOME/Pics\"\n";

  // Copies the value, because later setenv calls may invalidate the pointer from getenv. The
  // optional keeps an unset variable apart from an empty one.
  auto saveEnv = [](const char* n) {
    const char* v = std::getenv(n);
    return std::make_pair(std::string(n), v ? std::optional<std::string>(v) : std::nullopt);
  };
  // Saved before the first change, as the environment is shared by every test in the process.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved = {
      saveEnv("HOME"), saveEnv("XDG_DATA_HOME"), saveEnv("XDG_CONFIG_HOME"),
      saveEnv("XDG_DOCUMENTS_DIR"), saveEnv("XDG_PICTURES_DIR")};
  ::setenv("HOME", home.c_str(), 1);
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("XDG_DOCUMENTS_DIR");
  ::unsetenv("XDG_PICTURES_DIR");

  Roots r = Roots::fromEnvironment("storyapp", "/opt/app");
  EXPECT_EQ(r.app, fs::path("/opt/app"));
  // With XDG_DATA_HOME unset, storage falls back to .local/share under HOME, plus the application
  // name.
  EXPECT_EQ(r.storage, home / ".local/share/storyapp");
  EXPECT_EQ(r.documents, home / "Docs");
  EXPECT_EQ(r.pictures, home / "Pics");

  ::setenv("XDG_DATA_HOME", "/data", 1);
  ::setenv("XDG_PICTURES_DIR", "/pictures", 1);
  // A variable wins over user-dirs.dirs, but for its own folder only: pictures changes while
  // documents still comes from the file.
  r = Roots::fromEnvironment("storyapp", "/opt/app");
  EXPECT_EQ(r.storage, fs::path("/data/storyapp"));
  EXPECT_EQ(r.pictures, fs::path("/pictures"));
  EXPECT_EQ(r.documents, home / "Docs");

  // With neither variable nor file left, documents falls back to a fixed name under HOME.
  fs::remove(home / ".config/user-dirs.dirs");
  r = Roots::fromEnvironment("storyapp", "/opt/app");
  EXPECT_EQ(r.documents, home / "Documents");

  // The checks above are EXPECT and not ASSERT, so a failed one does not return early and skip
  // this restore.
  for (auto& [n, v] : saved) {
    if (v)
      ::setenv(n.c_str(), v->c_str(), 1);
    else
      ::unsetenv(n.c_str());
  }
  fs::remove_all(home);
}

}  // namespace

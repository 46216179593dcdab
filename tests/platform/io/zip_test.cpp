// Zip extraction: entry-name checks, hostile archives (each refused with nothing written outside
// the target and no partial folder), and a good archive replacing the previous folder.
#include "platform/io/zip.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <thread>

#include "platform/loop/runtime.h"
#include "support/trace_capture.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------
// Entry names

TEST(ZipEntryName, TableOfSafeAndRefusedNames) {
  struct Case {
    const char* name;
    const char* prefix;
    bool safe;
  };
  // The dots are judged per path part: "..a/b.." passes because neither part is exactly "..". The
  // prefix is matched as a whole folder name, so "packet/x" is refused for "pack", and a bare
  // "pack" is refused too because it is not inside the folder. A prefix may be given with or
  // without its closing slash.
  const Case cases[] = {
      {"a.txt", "", true},
      {"pack/DATA/storiesData.xml", "", true},
      {"pack/", "", true},
      {"goose$NX/SWF/scene 1.json", "goose$NX", true},
      {"goose$NX/", "goose$NX", true},
      {"pack/a", "pack/", true},
      {"\xe5\xad\x97/ok.txt", "", true},
      {"..a/b..", "", true},
      {"", "", false},
      {"../x", "", false},
      {"pack/../../x", "", false},
      {"pack/..", "", false},
      {"./x", "", false},
      {"a//b", "", false},
      {"/abs/x", "", false},
      {"//server/share", "", false},
      {"a\\b", "", false},
      {"..\\x", "", false},
      {"C:/x", "", false},
      {"c:x", "", false},
      {"a\nb", "", false},
      {"a\x7f", "", false},
      {"a\tb", "", false},
      {"other/x", "pack", false},
      {"packet/x", "pack", false},
      {"pack", "pack", false},
      {"pack/../other/x", "pack", false},
  };
  for (const Case& c : cases) {
    // An empty optional means that the name is accepted; otherwise it holds the text of the
    // problem, which the failure output prints.
    auto problem = zip::entryNameProblem(c.name, c.prefix);
    EXPECT_EQ(!problem.has_value(), c.safe)
        << "name \"" << c.name << "\" prefix \"" << c.prefix << "\": " << problem.value_or("safe");
  }
  // The explicit length of 3 keeps the zero byte in the string. Built from the bare literal it
  // would end after "a" and be an ordinary name.
  EXPECT_TRUE(zip::entryNameProblem(std::string("a\0b", 3)).has_value());
  EXPECT_TRUE(zip::entryNameProblem(std::string(300, 'x')).has_value());
}

// ---------------------------------------------------------------------------------------------
// Archives built by the tests

struct ZEntry {
  // Symlink and Device are written like files and then marked by their Unix mode. For a symlink,
  // data holds the link's target.
  enum Kind { File, Folder, Symlink, Device };
  std::string name;
  std::string data;
  Kind kind = File;
  // Writes the bytes uncompressed, so that a test can find and change them in the finished
  // archive.
  bool stored = false;
};

// An ASSERT in here ends only this helper and not the test that called it. The entries must stay
// alive until zip_close, because libzip reads their data only then.
void makeZip(const fs::path& path, const std::vector<ZEntry>& entries) {
  int err = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_NE(z, nullptr);
  for (const ZEntry& e : entries) {
    zip_int64_t idx;
    if (e.kind == ZEntry::Folder) {
      idx = zip_dir_add(z, e.name.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      // The last argument, 0, leaves the buffer with its std::string, so libzip does not free it.
      zip_source_t* s = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
      idx = zip_file_add(z, e.name.c_str(), s, ZIP_FL_ENC_UTF_8);
      // A successful zip_file_add takes over the source, so it is freed here only when the add
      // failed.
      if (idx < 0) zip_source_free(s);
    }
    ASSERT_GE(idx, 0) << e.name << ": " << zip_strerror(z);
    auto i = static_cast<zip_uint64_t>(idx);
    if (e.stored) zip_set_file_compression(z, i, ZIP_CM_STORE, 0);
    // The upper 16 bits of the external attributes hold the Unix mode, hence the shift. The file
    // type bits in that mode are what make the entry a link or a device.
    if (e.kind == ZEntry::Symlink)
      zip_file_set_external_attributes(z, i, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
    if (e.kind == ZEntry::Device)
      zip_file_set_external_attributes(z, i, 0, ZIP_OPSYS_UNIX, (S_IFCHR | 0644u) << 16);
  }
  ASSERT_EQ(zip_close(z), 0);
}

// A file that cannot be opened reads as an empty string, so a missing file fails the comparison
// with its expected content.
std::string readFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The fixed seed gives the same bytes on each run. Random bytes hardly compress, so the archive
// stays about as large as its content.
std::string randomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng() & 0xff);
  return s;
}

// Overwrites every "uncompressed size" field of the archive (local and central headers).
void patchUncompressedSize(const fs::path& p, std::uint32_t size) {
  std::string bytes = readFile(p);
  // Writes the size as four bytes, lowest first, as zip headers store it: 100 becomes 64 00 00 00
  // in hexadecimal.
  auto put = [&](std::size_t at) {
    for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>((size >> (8 * k)) & 0xff);
  };
  // The field starts 22 bytes into a local header and 24 into a central one. The bound keeps the
  // last byte written, i + 27, inside the string. Signatures are matched at each position, so the
  // entry data must not contain one; the caller's data is a run of the letter A.
  for (std::size_t i = 0; i + 30 < bytes.size(); ++i) {
    if (bytes.compare(i, 4, "PK\x03\x04") == 0) put(i + 22);
    if (bytes.compare(i, 4, "PK\x01\x02") == 0) put(i + 24);
  }
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Every regular file and symlink under root, relative to it.
std::set<std::string> allFiles(const fs::path& root) {
  std::set<std::string> out;
  // Folders are left out, so an empty folder does not show in the set and has to be looked for
  // separately.
  for (auto& e : fs::recursive_directory_iterator(root))
    if (!e.is_directory()) out.insert(fs::relative(e.path(), root).string());
  return out;
}

// Reports are counted rather than flagged, so a second report, or one of each kind, shows up in a
// test.
struct Outcome {
  int complete = 0;
  int error = 0;
  std::string message;
  zip::Result result;
  std::vector<zip::Progress> progress;
};

class ZipTest : public ::testing::Test {
 protected:
  ZipTest() : rt(manualOptions()) {}
  static RuntimeOptions manualOptions() {
    RuntimeOptions o;
    o.manualClock = true;
    return o;
  }
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    root = fs::temp_directory_path() /
           ("zip_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id may have left.
    fs::remove_all(root);
    fs::create_directories(root / "in");
    fs::create_directories(root / "dest");
  }
  void TearDown() override { fs::remove_all(root); }

  // Extracts and runs frames until the single report arrives (and a few frames more).
  Outcome run(const fs::path& archive, zip::Options options) {
    Outcome o;
    // The callbacks write into o by reference. It is declared before the token and so outlives it.
    Token t = zip::extract(archive.string(), (root / "dest").string(), std::move(options),
                           {[&](const zip::Progress& p) { o.progress.push_back(p); },
                            [&](const zip::Result& r) {
                              ++o.complete;
                              o.result = r;
                            },
                            [&](const std::string& m) {
                              ++o.error;
                              o.message = m;
                            }});
    // The deadline uses real time because the worker runs on a real thread, while the runtime's
    // clock moves only by advance. If no report comes within 30 seconds both counts stay at zero
    // and the caller's expectations fail.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (o.complete + o.error == 0 && std::chrono::steady_clock::now() < end) {
      rt.advance(16);
      // Gives the worker time to run between frames, so the loop does not spin.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A wrongly repeated report would arrive in this extra time and raise a count above one.
    rt.advance(100);
    return o;
  }

  testing::TraceCapture traces;
  Runtime rt;
  fs::path root;
};

TEST_F(ZipTest, GoodArchiveExtractsAndReplacesThePreviousFolder) {
  // The stale file lies inside the folder to be replaced and must vanish; the neighbour lies
  // beside it and must stay.
  fs::create_directories(root / "dest/pack");
  std::ofstream(root / "dest/pack/stale.txt") << "from the previous version";
  std::ofstream(root / "dest/neighbour.txt") << "not ours";
  std::string binary = randomBytes(200 * 1024, 1);
  // A run of one letter shrinks to far less than a 200th of its size, but together with the 200 KB
  // of stored noise the archive is only about 2.5 to 1. Such an archive has to be accepted.
  std::string text(300 * 1024, 'a');
  makeZip(root / "in/pack.zip", {{"pack/", "", ZEntry::Folder},
                                 {"pack/DATA/storiesData.xml", "<STORIES/>"},
                                 {"pack/sub/", "", ZEntry::Folder},
                                 {"pack/sub/noise.bin", binary, ZEntry::File, true},
                                 {"pack/sub/text.txt", text}});
  zip::Options o;
  o.allowedPrefix = "pack";
  Outcome out = run(root / "in/pack.zip", o);
  ASSERT_EQ(out.complete, 1) << out.message;
  EXPECT_EQ(out.error, 0);
  EXPECT_EQ(out.result.target, (root / "dest/pack").string());
  // Folder entries are not counted as files. The bytes are the unpacked sizes: 10 for
  // "<STORIES/>", 204800 of noise and 307200 of text, 512010 in all.
  EXPECT_EQ(out.result.files, 3u);
  EXPECT_EQ(out.result.bytes, 10 + binary.size() + text.size());
  EXPECT_EQ(allFiles(root / "dest"),
            (std::set<std::string>{"neighbour.txt", "pack/DATA/storiesData.xml",
                                   "pack/sub/noise.bin", "pack/sub/text.txt"}));
  EXPECT_EQ(readFile(root / "dest/pack/sub/noise.bin"), binary);
  EXPECT_EQ(readFile(root / "dest/pack/sub/text.txt"), text);
  ASSERT_FALSE(out.progress.empty());
  EXPECT_EQ(out.progress.back().bytesDone, out.progress.back().bytesTotal);
  // Five entries were written. Without "pack/" there remain the three files and "pack/sub/".
  EXPECT_EQ(out.progress.back().entriesDone, 4u) << "the prefix folder's own entry is not counted";
  EXPECT_EQ(out.progress.back().entriesTotal, 4u);
}

TEST_F(ZipTest, WithoutPrefixTheDestinationItselfIsReplaced) {
  fs::create_directories(root / "dest/old");
  std::ofstream(root / "dest/old/x.txt") << "old";
  makeZip(root / "in/flat.zip", {{"a.txt", "A"}, {"b/c.txt", "C"}});
  Outcome out = run(root / "in/flat.zip", {});
  ASSERT_EQ(out.complete, 1) << out.message;
  EXPECT_EQ(allFiles(root / "dest"), (std::set<std::string>{"a.txt", "b/c.txt"}));
  // Listing the whole root shows that swapping the destination left no files beside it.
  EXPECT_EQ(allFiles(root), (std::set<std::string>{"dest/a.txt", "dest/b/c.txt", "in/flat.zip"}));
}

// Each hostile archive is refused: one error, the previous folder intact, nothing written
// anywhere else, no staging folder left.
TEST_F(ZipTest, HostileArchivesAreRefusedAndLeaveNothingBehind) {
  // This path lies outside the test's root, where allFiles cannot see it, so each case checks for
  // it on its own.
  std::string outsideAbs = "/tmp/zip_test_evil_" + std::to_string(::getpid()) + ".txt";
  std::string zeros(3 * 1024 * 1024, '\0');
  struct Case {
    const char* name;
    std::vector<ZEntry> entries;
    const char* prefix;
    zip::Limits limits;
    // Says how the archive is spoiled after it is written. Plain leaves it valid, so the refusal
    // must come from its names, file types or sizes.
    enum { Plain, Truncate, Garbage, LieAboutSize, FlipDataByte } damage;
    const char* why;  // part of the expected message
  };
  zip::Limits defaults;
  zip::Limits smallTotal;
  // Each of these limits is 1 MiB, against 3 MiB of zeros, and the other limits keep their
  // defaults, so each cap is tested alone.
  smallTotal.maxTotalBytes = 1024 * 1024;
  zip::Limits smallEntry;
  smallEntry.maxEntryBytes = 1024 * 1024;
  std::string as(100000, 'A');
  // Several cases put a good entry before the bad one, to show that a refusal also leaves none of
  // the good entries behind. The zeros in the two cap cases compress far beyond 200 to 1 as well,
  // yet the message must name the cap.
  std::vector<Case> cases = {
      {"traversal", {{"ok.txt", "fine"}, {"../evil.txt", "x"}}, "", defaults, Case::Plain, "\"..\""},
      {"nested traversal", {{"pack/../../evil.txt", "x"}}, "", defaults, Case::Plain, "\"..\""},
      {"absolute", {{outsideAbs, "x"}}, "", defaults, Case::Plain, "absolute"},
      {"backslash", {{"..\\evil.txt", "x"}}, "", defaults, Case::Plain, "backslash"},
      {"drive letter", {{"C:/evil.txt", "x"}}, "", defaults, Case::Plain, "drive"},
      {"symlink", {{"pack/ok.txt", "fine"}, {"pack/link", "../../../etc", ZEntry::Symlink}},
       "pack", defaults, Case::Plain, "symbolic link"},
      {"device", {{"pack/dev", "", ZEntry::Device}}, "pack", defaults, Case::Plain, "special"},
      {"outside prefix", {{"pack/ok.txt", "fine"}, {"other/evil.txt", "x"}}, "pack", defaults,
       Case::Plain, "outside"},
      {"truncated", {{"pack/a.bin", randomBytes(64 * 1024, 2)}, {"pack/b.txt", "b"}}, "pack",
       defaults, Case::Truncate, "cannot open archive"},
      {"not a zip", {}, "pack", defaults, Case::Garbage, "cannot open archive"},
      {"corrupt data", {{"pack/ok.txt", "fine"}, {"pack/a.bin", as, ZEntry::File, true}}, "pack",
       defaults, Case::FlipDataByte, "corrupt"},
      {"over the total cap", {{"pack/a.bin", zeros}}, "pack", smallTotal, Case::Plain, "cap"},
      {"over the entry cap", {{"pack/a.bin", zeros}}, "pack", smallEntry, Case::Plain, "cap"},
      {"larger than announced", {{"pack/a.bin", as, ZEntry::File, true}}, "pack", defaults,
       Case::LieAboutSize, "larger than announced"},
      {"zip bomb (ratio)", {{"pack/ok.txt", as}, {"pack/a.bin", zeros}}, "pack", defaults,
       Case::Plain, "compressed more than 200 to 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh destination, so nothing left by the one before can hide or
    // cause a failure.
    fs::remove_all(root / "dest");
    // With a prefix the folder at stake is dest/pack, without one it is dest itself. The file to
    // be kept goes into whichever would be replaced.
    fs::path target = c.prefix[0] ? root / "dest" / c.prefix : root / "dest";
    fs::create_directories(target);
    std::ofstream(target / "keep.txt") << "previous";
    fs::path archive = root / "in/hostile.zip";
    if (c.damage == Case::Garbage) {
      std::ofstream(archive, std::ios::binary | std::ios::trunc) << randomBytes(5000, 9);
    } else {
      makeZip(archive, c.entries);
      // A zip's directory is at its end, so cutting the file in half loses it and the archive
      // cannot be opened.
      if (c.damage == Case::Truncate) fs::resize_file(archive, fs::file_size(archive) / 2);
      // The headers now announce 100 bytes while the entry still holds 100000.
      if (c.damage == Case::LieAboutSize) patchUncompressedSize(archive, 100);
      if (c.damage == Case::FlipDataByte) {
        std::string bytes = readFile(archive);
        // The first 64 letters A in a row mark the start of the stored data, and 50000 further on
        // is its middle. One changed byte leaves the size right but breaks the entry's CRC-32.
        bytes[bytes.find(as.substr(0, 64)) + 50000] = 'B';
        std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes;
      }
    }
    zip::Options o;
    o.allowedPrefix = c.prefix;
    o.limits = c.limits;
    Outcome out = run(archive, o);
    EXPECT_EQ(out.error, 1);
    EXPECT_EQ(out.complete, 0);
    EXPECT_FALSE(out.message.empty());
    EXPECT_NE(out.message.find(c.why), std::string::npos) << out.message;
    EXPECT_EQ(readFile(target / "keep.txt"), "previous");
    std::string keep = (fs::relative(target, root) / "keep.txt").string();
    // "../evil.txt" taken from dest would land in the root, so the whole root is compared and not
    // just dest.
    EXPECT_EQ(allFiles(root), (std::set<std::string>{"in/hostile.zip", keep}));
    // Looks at folders as well, because an empty staging folder would not appear in allFiles.
    for (auto& e : fs::recursive_directory_iterator(root))
      EXPECT_EQ(e.path().filename().string().find("staging"), std::string::npos) << e.path();
    EXPECT_FALSE(fs::exists(outsideAbs));
  }
  EXPECT_TRUE(traces.contains("zip: "));
}

TEST_F(ZipTest, CancelStopsTheWorkWithNoReportAndNoStagingFolder) {
  fs::create_directories(root / "dest/pack");
  std::ofstream(root / "dest/pack/keep.txt") << "previous";
  std::vector<ZEntry> entries;
  // Twelve files of 1 MiB that hardly compress give the worker enough to do that the cancel is
  // likely to come before it ends.
  for (int i = 0; i < 12; ++i)
    entries.push_back({"pack/f" + std::to_string(i) + ".bin", randomBytes(1 << 20, i)});
  makeZip(root / "in/big.zip", entries);
  int reports = 0;
  zip::Options o;
  o.allowedPrefix = "pack";
  Token t = zip::extract((root / "in/big.zip").string(), (root / "dest").string(), o,
                         {nullptr, [&](const zip::Result&) { ++reports; },
                          [&](const std::string&) { ++reports; }});
  t.cancel();
  // A second cancel must change nothing.
  t.cancel();
  rt.advance(200);
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(allFiles(root / "dest"), (std::set<std::string>{"pack/keep.txt"}));
  // There is no wait in real time before this, so the staging folder must be gone once the cancel
  // and the frames have returned.
  for (auto& e : fs::directory_iterator(root / "dest"))
    EXPECT_EQ(e.path().filename().string().find("staging"), std::string::npos) << e.path();
}


// Asked to, the worker deletes the archive once the work ends, whether it unpacked or not.
TEST_F(ZipTest, TheArchiveIsDeletedOnTheWorkerWhenAsked) {
  makeZip(root / "in/good.zip", {{"pack/a.txt", "A"}});
  makeZip(root / "in/bad.zip", {{"../evil.txt", "x"}});
  zip::Options o;
  o.allowedPrefix = "pack";
  o.removeArchive = true;
  Outcome good = run(root / "in/good.zip", o);
  EXPECT_EQ(good.complete, 1) << good.message;
  Outcome bad = run(root / "in/bad.zip", o);
  EXPECT_EQ(bad.error, 1);
  // Both archives are missing from the listing, the refused one included, and the good one's file
  // is all that remains.
  EXPECT_EQ(allFiles(root), (std::set<std::string>{"dest/pack/a.txt"}));
}

// A runtime torn down while its extraction runs: the worker is stopped and joined, nothing is
// posted into the gone queue, no report comes, and the next runtime counts no extraction.
TEST(ZipTeardownTest, RuntimeTeardownStopsAndJoinsTheWorker) {
  testing::TraceCapture traces;
  fs::path root = fs::temp_directory_path() / ("zip_teardown_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "dest");
  std::vector<ZEntry> entries;
  for (int i = 0; i < 12; ++i)
    entries.push_back({"pack/f" + std::to_string(i) + ".bin", randomBytes(1 << 20, i)});
  makeZip(root / "big.zip", entries);
  int reports = 0;
  Token kept;  // outlives the runtime, as a detached token of an app module would
  {
    RuntimeOptions o;
    o.manualClock = true;
    Runtime rt(o);
    zip::Options zo;
    zo.allowedPrefix = "pack";
    kept = zip::extract((root / "big.zip").string(), (root / "dest").string(), zo,
                        {[&](const zip::Progress&) { ++reports; },
                         [&](const zip::Result&) { ++reports; },
                         [&](const std::string&) { ++reports; }});
    // Checked straight after the start: the extraction counts as active and its job as running
    // before a single frame has passed.
    EXPECT_EQ(zip::activeExtractions(), 1);
    EXPECT_EQ(rt.background().running(), 1);
  }
  EXPECT_EQ(reports, 0);
  EXPECT_FALSE(kept.active());
  kept.cancel();  // harmless after the teardown
  {
    RuntimeOptions o;
    o.manualClock = true;
    Runtime next(o);
    // Runs frames on a second runtime, so a report wrongly carried over from the first would have
    // its chance to arrive before the count is checked again.
    next.advance(100);
    EXPECT_EQ(zip::activeExtractions(), 0);
  }
  EXPECT_EQ(reports, 0);
  for (auto& e : fs::directory_iterator(root / "dest"))
    EXPECT_EQ(e.path().filename().string().find("staging"), std::string::npos) << e.path();
  fs::remove_all(root);
}

}  // namespace
}  // namespace plat

// Tests of the key-value store: value types across reopening, defaults, flush results,
// hostile names, and a corrupt database moved aside.
#include "platform/io/kv_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <fstream>

#include "support/trace_capture.h"

namespace fs = std::filesystem;
using plat::KvList;
using plat::KvStore;
using plat::KvTable;
using plat::KvValue;

namespace {

// Checks the key-value store against real SQLite files, each test in a fresh temporary folder.
// Most tests write and flush through one store, then read through another on the same path, so the
// values must come from the database and not from the first store's memory. The later tests put
// something unusable or locked at that path and check three things: what the store keeps, whether
// flush admits failure, and what the trace says.
class KvStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name into this array, so it cannot be a string literal.
    char tmpl[] = "/tmp/kv_test_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    // The nested folder does not exist yet, so opening the store also has to create the parent
    // folders.
    db_ = dir_ / "nested" / KvStore::kDefaultFileName;
  }
  void TearDown() override {
    std::error_code ec;
    // Gives the owner full rights back first, since a folder without them could not be emptied.
    // The error code keeps a failed clean-up from throwing.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
  fs::path db_;
};

TEST_F(KvStoreTest, EveryTypeRoundTripsAcrossReopening) {
  // Picked for values that are easily lost: empty text, lists and tables, an empty table key, a
  // fraction with no exact binary form, and text holding a NUL and a byte that is not valid UTF-8.
  // The explicit length 4 keeps that text from ending at its NUL.
  const std::pair<std::string, KvValue> cases[] = {
      {"flagOn", true},
      {"flagOff", false},
      {"count", 41.0},
      {"fraction", 0.41},
      {"negative", -1e300},
      {"installDate", 1798279200000.0},  // ms since the epoch: needs more than 32 bits
      {"text", std::string("héllo, 世界")},
      {"emptyText", std::string()},
      {"binaryText", std::string("a\0b\xFF", 4)},
      {"list", KvList{"Story1", "", "Story 3"}},
      {"emptyList", KvList{}},
      {"table", KvTable{{"cat1", {"a", "b"}}, {"", {}}, {"cat3", {"x"}}}},
      {"emptyTable", KvTable{}},
  };
  {
    // The block closes this store before the next one opens, so what is read below went through
    // the file.
    KvStore store(db_);
    ASSERT_TRUE(store.persistent());
    auto obj = store.open("StoriesAppData");
    for (auto& [k, v] : cases) obj->set(k, v);
    EXPECT_TRUE(obj->dirty());
    EXPECT_TRUE(obj->flush());
    EXPECT_FALSE(obj->dirty());
  }
  KvStore store(db_);
  auto obj = store.open("StoriesAppData");
  for (auto& [k, v] : cases) {
    SCOPED_TRACE(k);
    auto got = obj->get(k);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->index(), v.index()) << "type kept";
    EXPECT_TRUE(*got == v);
  }
  EXPECT_EQ(obj->getNumber("count"), 41.0);
  EXPECT_EQ(obj->getFlag("count"), std::nullopt) << "a typed read of another type is absent";
  EXPECT_EQ(obj->getList("list")->size(), 3u);
  EXPECT_EQ(obj->getTable("table")->at("cat1"), (KvList{"a", "b"}));
}

TEST_F(KvStoreTest, NaNSurvivesAsNaN) {
  {
    KvStore store(db_);
    auto o = store.open("o");
    // Tested apart from the other types because NaN is not equal to itself, so the == check there
    // would fail. SQLite also turns a NaN bound as a double into NULL, so it needs care to come
    // back as a number.
    o->set("n", std::nan(""));
    ASSERT_TRUE(o->flush());
  }
  KvStore store(db_);
  auto n = store.open("o")->getNumber("n");
  ASSERT_TRUE(n.has_value());
  EXPECT_TRUE(std::isnan(*n));
}

TEST_F(KvStoreTest, KeysAreAbsentUntilWrittenAndUnflushedChangesAreLost) {
  {
    KvStore store(db_);
    auto obj = store.open("UserDetails");
    EXPECT_FALSE(obj->has("launchCount"));
    EXPECT_EQ(obj->get("launchCount"), std::nullopt);
    EXPECT_TRUE(obj->keys().empty());
    obj->set("launchCount", 1.0);
    ASSERT_TRUE(obj->flush());
    // Changes a key that is already on disk, so the reopened store must show the old 1 and not
    // just lack a new key.
    obj->set("launchCount", 2.0);
    obj->set("unflushed", true);
    // No flush: the store dies with these changes pending.
  }
  KvStore store(db_);
  auto obj = store.open("UserDetails");
  EXPECT_EQ(obj->getNumber("launchCount"), 1.0);
  EXPECT_FALSE(obj->has("unflushed"));
}

TEST_F(KvStoreTest, RemoveAndClearPersist) {
  {
    KvStore store(db_);
    auto a = store.open("a");
    a->set("x", 1.0);
    a->set("y", 2.0);
    a->set("z", 3.0);
    ASSERT_TRUE(a->flush());
    // The row for y is already in the database, so this flush has to delete it there and not only
    // forget it in memory.
    a->remove("y");
    ASSERT_TRUE(a->flush());
    auto b = store.open("b");
    b->set("keep", true);
    ASSERT_TRUE(b->flush());
    // The clear and the set after it go out in one flush. Their order matters: keep must be gone,
    // while after, written later, must stay.
    b->clear();
    b->set("after", std::string("clear"));
    ASSERT_TRUE(b->flush());
  }
  KvStore store(db_);
  EXPECT_EQ(store.open("a")->keys(), (std::vector<std::string>{"x", "z"}));
  EXPECT_EQ(store.open("b")->keys(), (std::vector<std::string>{"after"}));
}

TEST_F(KvStoreTest, ObjectsAreSeparateAndSharedByName) {
  KvStore store(db_);
  auto a1 = store.open("one");
  auto a2 = store.open("one");
  EXPECT_EQ(a1, a2) << "the same name gives the same object";
  a1->set("k", std::string("one"));
  store.open("two")->set("k", std::string("two"));
  EXPECT_TRUE(store.flushAll());
  // Opened while the first store is still alive, so the flushed values have to be visible through
  // a second connection.
  KvStore again(db_);
  EXPECT_EQ(again.open("one")->getText("k"), "one");
  EXPECT_EQ(again.open("two")->getText("k"), "two");
}

// Names and keys are data: quotes, semicolons and SQL keywords are stored as they are and change
// nothing else.
TEST_F(KvStoreTest, HostileNamesAndKeysAreJustText) {
  // Pasted into an SQL statement, this name would close the string and drop the table; the safe
  // object below would then lose its value.
  const std::string evilName = "x'); DROP TABLE kv_values; --";
  const std::string evilKey = "k\" OR 1=1; DELETE FROM kv_values WHERE '1'='1";
  {
    KvStore store(db_);
    store.open("safe")->set("v", 1.0);
    auto e = store.open(evilName);
    e->set(evilKey, std::string("evil"));
    // Seven bytes with a NUL in the middle. A key handled as a C string would be stored as nul,
    // which the last check rules out.
    e->set(std::string("nul\0key", 7), 2.0);
    ASSERT_TRUE(store.flushAll());
  }
  KvStore store(db_);
  EXPECT_EQ(store.open("safe")->getNumber("v"), 1.0);
  auto e = store.open(evilName);
  EXPECT_EQ(e->getText(evilKey), "evil");
  EXPECT_EQ(e->getNumber(std::string("nul\0key", 7)), 2.0);
  EXPECT_FALSE(e->has("nul")) << "a key is not cut at a NUL";
}

TEST_F(KvStoreTest, CorruptDatabaseIsMovedAsideAndStoreStartsEmpty) {
  fs::create_directories(db_.parent_path());
  {
    std::ofstream out(db_, std::ios::binary);
    // A fixed pattern that starts 7, 138, 13, so the file cannot be taken for one with SQLite's
    // header.
    for (int i = 0; i < 4096; ++i) out.put(static_cast<char>((i * 131 + 7) & 0xFF));
  }
  // Set up before the store, because the damage is found and traced while the store opens.
  plat::testing::TraceCapture cap;
  KvStore store(db_);
  EXPECT_TRUE(store.persistent()) << "a fresh database replaces the corrupt one";
  EXPECT_TRUE(cap.contains("corrupt"));
  ASSERT_FALSE(store.movedAside().empty());
  EXPECT_TRUE(fs::exists(store.movedAside()));
  EXPECT_NE(store.movedAside().filename().string().find(".corrupt-"), std::string::npos);
  EXPECT_EQ(fs::file_size(store.movedAside()), 4096u) << "the old bytes are kept for inspection";

  auto obj = store.open("StoriesAppData");
  EXPECT_TRUE(obj->keys().empty());
  obj->set("babyMode", false);
  EXPECT_TRUE(obj->flush());
  KvStore again(db_);
  // The result is an optional, so this tells a stored false from a missing key, which would not
  // compare equal.
  EXPECT_EQ(again.open("StoriesAppData")->getFlag("babyMode"), false);
}

// A valid database whose pages were damaged after it was written is caught by the check too.
TEST_F(KvStoreTest, DamagedPagesAreMovedAside) {
  {
    KvStore store(db_);
    auto o = store.open("o");
    // About 40000 bytes of values, enough to spread the table over many pages.
    for (int i = 0; i < 200; ++i) o->set("key" + std::to_string(i), std::string(200, 'v'));
    ASSERT_TRUE(o->flush());
  }
  // Fold the WAL into the main file first, so the damage hits the only copy of the pages.
  { KvStore store(db_); }
  auto size = fs::file_size(db_);
  // With 4096-byte pages this makes sure that page 2 exists in full before it is overwritten.
  ASSERT_GT(size, 8192u);
  {
    std::fstream f(db_, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(4096 + 8);  // inside page 2, past the header of the first page
    // Overwrites bytes 4104 to 6103. The file header stays intact, so the damage shows only when
    // the pages themselves are checked.
    for (int i = 0; i < 2000; ++i) f.put('\xEE');
  }
  plat::testing::TraceCapture cap;
  KvStore store(db_);
  auto o = store.open("o");
  EXPECT_TRUE(cap.contains("corrupt")) << "lines: " << cap.lines().size();
  EXPECT_TRUE(o->keys().empty());
}

TEST_F(KvStoreTest, UnopenableDatabaseRunsInMemoryAndFlushFails) {
  fs::create_directories(db_.parent_path());
  { std::ofstream(db_.parent_path() / "file") << "x"; }
  const fs::path underAFile = db_.parent_path() / "file" / "store.db";  // no folder can be made
  plat::testing::TraceCapture cap;
  KvStore store(underAFile);
  EXPECT_FALSE(store.persistent());
  EXPECT_TRUE(cap.contains("cannot open"));
  auto o = store.open("o");
  o->set("k", 1.0);
  EXPECT_EQ(o->getNumber("k"), 1.0) << "the memory copy still works";
  EXPECT_FALSE(o->flush()) << "a flush that writes nothing must not report success";
  EXPECT_TRUE(o->dirty());
}

// What is not our database file (a folder in its place, another program's database) is moved
// aside untouched, as a corrupt file is, and the store starts empty and persistent.
TEST_F(KvStoreTest, AFolderOrAForeignDatabaseIsMovedAsideLikeACorruptOne) {
  struct Case {
    const char* name;
    const char* sql;  // null: a folder where the file should be
    const char* why;
  };
  const Case cases[] = {
      {"folder", nullptr, "a folder is where the database should be"},
      {"other tables", "CREATE TABLE contacts(name TEXT); INSERT INTO contacts VALUES('x');",
       "foreign schema (table \"contacts\")"},
      {"our table, other columns", "CREATE TABLE kv_values(a INTEGER, b TEXT);",
       "foreign schema (kv_values has the columns a,b,)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from an empty folder, so a file moved aside by the row before cannot satisfy
    // its checks.
    fs::remove_all(db_.parent_path());
    fs::create_directories(db_.parent_path());
    if (!c.sql) {
      // The folder is not empty, so it could not be cleared away as an empty one could; it has to
      // be moved with its contents.
      fs::create_directories(db_ / "inside");
    } else {
      sqlite3* raw = nullptr;
      ASSERT_EQ(sqlite3_open(db_.c_str(), &raw), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(raw, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(raw);
    }
    plat::testing::TraceCapture cap;
    KvStore store(db_);
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(cap.contains(c.why));
    ASSERT_FALSE(store.movedAside().empty());
    EXPECT_TRUE(fs::exists(store.movedAside())) << "the old file is kept for inspection";
    auto o = store.open("o");
    EXPECT_TRUE(o->keys().empty());
    o->set("k", 2.0);
    EXPECT_TRUE(o->flush());
  }
}

// Another process holding the write lock: the flush fails at once instead of waiting, the
// change stays pending, and the next flush after the lock is gone writes it.
TEST_F(KvStoreTest, AStoreLockedByAnotherWriterFailsTheFlushWithoutWaiting) {
  KvStore store(db_);
  auto o = store.open("o");
  o->set("a", 1.0);
  ASSERT_TRUE(o->flush());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db_.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, and the open transaction holds it until the
  // ROLLBACK below, which also discards the inserted row.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO kv_values VALUES('x','y',0,0);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  plat::testing::TraceCapture cap;
  o->set("b", 2.0);
  EXPECT_FALSE(o->flush()) << "the lock is not waited for";
  EXPECT_TRUE(o->dirty());
  EXPECT_EQ(o->getNumber("b"), 2.0);
  KvStore reader(db_);
  EXPECT_EQ(reader.open("o")->getNumber("a"), 1.0) << "reading goes on while it is locked";
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The same pending change is written now without being set again, because the failed flush kept
  // it.
  EXPECT_TRUE(o->flush());
  EXPECT_EQ(KvStore(db_).open("o")->getNumber("b"), 2.0);
}

TEST_F(KvStoreTest, ObjectOutlivingItsStoreFailsToFlush) {
  // Declared outside the block so that the object outlives the store it came from.
  std::shared_ptr<plat::KvObject> o;
  {
    KvStore store(db_);
    KvStore::setCurrent(&store);
    o = KvStore::current()->open("o");
  }
  EXPECT_EQ(KvStore::current(), nullptr) << "a dead store is not current";
  plat::testing::TraceCapture cap;
  // The object still accepts values in memory; only the flush needs the database, and it must
  // report failure instead of using a closed one.
  o->set("k", 1.0);
  EXPECT_FALSE(o->flush());
  EXPECT_TRUE(cap.contains("no database"));
}

}  // namespace

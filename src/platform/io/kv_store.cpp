// The key-value store on SQLite: one table of (object, key, type, value) rows in WAL mode,
// written by bound statements only; a corrupt database is moved aside and the store starts over.
#include "platform/io/kv_store.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/util/trace.h"

namespace plat {
namespace fs = std::filesystem;

namespace {

// The numbers are written to the type column, so renumbering an entry would make existing rows
// load as another kind. They also follow the order of the alternatives in KvValue, which flush()
// relies on when it switches on index().
enum class Kind : int { Flag = 0, Number = 1, Text = 2, List = 3, Table = 4 };

// Lists and tables are stored as length-prefixed byte strings, so any text (embedded NUL,
// invalid UTF-8) survives unchanged.
void putU32(std::string& out, std::uint32_t v) {
  // Lowest byte first, whatever the machine's byte order: 258 (0x0102) becomes the bytes 02 01 00
  // 00. Reader::u32 rebuilds the number in the same order.
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void putStr(std::string& out, const std::string& s) {
  putU32(out, static_cast<std::uint32_t>(s.size()));
  out += s;
}
// A count, then each text with its own length. The list {"ab", ""} takes 4 + (4 + 2) + (4 + 0) =
// 14 bytes.
void putList(std::string& out, const KvList& l) {
  putU32(out, static_cast<std::uint32_t>(l.size()));
  for (auto& s : l) putStr(out, s);
}

// Walks a stored byte string from front to back. The index i stays at or below n, because each
// read checks the remaining bytes before it advances; that keeps n - i from wrapping around. With
// n = 0 the pointer may be null, since u32 gives up before touching it.
struct Reader {
  const unsigned char* p;
  std::size_t n;
  std::size_t i = 0;
  bool u32(std::uint32_t& v) {
    if (n - i < 4) return false;
    v = 0;
    for (int k = 0; k < 4; ++k) v |= std::uint32_t(p[i + k]) << (8 * k);
    i += 4;
    return true;
  }
  bool str(std::string& s) {
    std::uint32_t len;
    if (!u32(len) || n - i < len) return false;
    s.assign(reinterpret_cast<const char*>(p + i), len);
    i += len;
    return true;
  }
  bool list(KvList& l) {
    std::uint32_t count;
    // Each element takes at least 4 bytes: a count beyond that is a broken row, not a huge list.
    if (!u32(count) || count > (n - i) / 4) return false;
    l.resize(count);
    for (auto& s : l)
      if (!str(s)) return false;
    return true;
  }
  // Checked after a list or table is decoded, so a row with bytes left over counts as unreadable
  // instead of being half accepted.
  bool done() const { return i == n; }
};

// UTC with a resolution of one second, so two calls can return the same text; the KvStore
// constructor adds a number when the resulting name is already taken.
std::string timestamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  ::gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// The low byte of an extended SQLite code is its primary code. SQLITE_CORRUPT_INDEX, for example,
// is 779, and 779 & 0xFF is 11, which is SQLITE_CORRUPT.
bool isCorruption(int rc) {
  int base = rc & 0xFF;
  return base == SQLITE_NOTADB || base == SQLITE_CORRUPT;
}

}  // namespace

// The database connection shared by the store and its objects; closed when the store dies, after
// which every flush fails.
struct KvConnection {
  sqlite3* db = nullptr;
  std::string path;

  ~KvConnection() { close(); }
  // Can be called repeatedly, as db is null after the first call. sqlite3_close_v2 accepts
  // statements that are still open and releases the connection when the last is finalized, which
  // matters where openChecked closes while a Stmt is in scope. Read error() before closing:
  // afterwards it says only "no database".
  void close() {
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }
  std::string error() const { return db ? sqlite3_errmsg(db) : "no database"; }

  // Runs a statement without parameters; returns the SQLite result code.
  int exec(const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    // The message copy is dropped here; callers take the text from error(), which asks the
    // connection itself.
    sqlite3_free(err);
    return rc;
  }

  struct Stmt {
    sqlite3_stmt* s = nullptr;
    // Finalizing a null statement does nothing, so a Stmt whose prepare failed needs no special
    // handling.
    ~Stmt() { sqlite3_finalize(s); }
  };
  int prepare(Stmt& st, const char* sql) { return sqlite3_prepare_v2(db, sql, -1, &st.s, nullptr); }
};

// [ KvObject ]

KvObject::KvObject(std::shared_ptr<KvConnection> store, std::string name)
    : store_(std::move(store)), name_(std::move(name)) {}

bool KvObject::has(std::string_view key) const {
  return values_.find(key) != values_.end();
}

std::optional<KvValue> KvObject::get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

namespace {
template <class T>
std::optional<T> typed(const std::map<std::string, KvValue, std::less<>>& values,
                       std::string_view key) {
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  // There is no conversion between types: getNumber on a key that holds a flag gives nullopt, not
  // 0 or 1.
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return std::nullopt;
}
}  // namespace

std::optional<bool> KvObject::getFlag(std::string_view key) const {
  return typed<bool>(values_, key);
}
std::optional<double> KvObject::getNumber(std::string_view key) const {
  return typed<double>(values_, key);
}
std::optional<std::string> KvObject::getText(std::string_view key) const {
  return typed<std::string>(values_, key);
}
std::optional<KvList> KvObject::getList(std::string_view key) const {
  return typed<KvList>(values_, key);
}
std::optional<KvTable> KvObject::getTable(std::string_view key) const {
  return typed<KvTable>(values_, key);
}

std::vector<std::string> KvObject::keys() const {
  std::vector<std::string> out;
  for (auto& [k, v] : values_) out.push_back(k);
  return out;
}

void KvObject::set(std::string_view key, KvValue value) {
  std::string k(key);
  values_.insert_or_assign(k, std::move(value));
  // The key is marked as written even if the value is the same as before. The mark replaces an
  // earlier removal of the same key, so only the last change reaches the database. The key is
  // moved here and not in the line above because both maps need it.
  changed_.insert_or_assign(std::move(k), true);
}

void KvObject::remove(std::string_view key) {
  auto it = values_.find(key);
  // An absent key leaves no mark, so removing it does not make the object dirty. A key that was
  // set and removed between two flushes does keep a removal mark; its DELETE may then match no
  // row, which is not an error.
  if (it == values_.end()) return;
  values_.erase(it);
  changed_.insert_or_assign(std::string(key), false);
}

void KvObject::clear() {
  values_.clear();
  // Earlier marks are no longer needed, because a flush with cleared_ set deletes all rows of the
  // object and then writes everything in values_, including what was set after the clear.
  changed_.clear();
  cleared_ = true;
}

bool KvObject::flush() {
  // An object without changes reports success even when no database is open.
  if (!dirty()) return true;
  KvConnection& st = *store_;
  if (!st.db) {
    trace("kv: flush of \"" + name_ + "\" failed: no database is open");
    return false;
  }
  // The trace comes before the ROLLBACK because the next statement on the connection replaces the
  // error text. The result of the ROLLBACK is ignored: after a failed BEGIN there is no
  // transaction to undo.
  auto fail = [&](const char* step) {
    trace("kv: flush of \"" + name_ + "\" failed (" + step + "): " + st.error());
    st.exec("ROLLBACK");
    return false;
  };
  // IMMEDIATE takes the write lock at once, so a lock held elsewhere shows up here, before any row
  // is touched.
  if (st.exec("BEGIN IMMEDIATE") != SQLITE_OK) return fail("begin");
  KvConnection::Stmt del, delAll, put;
  if (st.prepare(del, "DELETE FROM kv_values WHERE object = ?1 AND key = ?2") != SQLITE_OK ||
      st.prepare(delAll, "DELETE FROM kv_values WHERE object = ?1") != SQLITE_OK ||
      st.prepare(put,
                 "INSERT OR REPLACE INTO kv_values(object, key, type, value) "
                 "VALUES (?1, ?2, ?3, ?4)") != SQLITE_OK)
    return fail("prepare");

  auto bindText = [](sqlite3_stmt* s, int i, const std::string& t) {
    return sqlite3_bind_text(s, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
  };
  auto writeOne = [&](const std::string& key, const KvValue& v) {
    // A statement that has been stepped must be reset before it accepts new bindings, and a reset
    // alone keeps the old ones.
    sqlite3_reset(put.s);
    sqlite3_clear_bindings(put.s);
    bindText(put.s, 1, name_);
    bindText(put.s, 2, key);
    std::string blob;
    switch (v.index()) {
      case 0:
        sqlite3_bind_int(put.s, 3, int(Kind::Flag));
        sqlite3_bind_int(put.s, 4, std::get<bool>(v) ? 1 : 0);
        break;
      case 1:
        sqlite3_bind_int(put.s, 3, int(Kind::Number));
        sqlite3_bind_double(put.s, 4, std::get<double>(v));  // NaN is stored as NULL
        break;
      case 2:
        sqlite3_bind_int(put.s, 3, int(Kind::Text));
        blob = std::get<std::string>(v);
        break;
      case 3:
        sqlite3_bind_int(put.s, 3, int(Kind::List));
        putList(blob, std::get<KvList>(v));
        break;
      case 4: {
        sqlite3_bind_int(put.s, 3, int(Kind::Table));
        auto& t = std::get<KvTable>(v);
        putU32(blob, static_cast<std::uint32_t>(t.size()));
        for (auto& [k, l] : t) {
          putStr(blob, k);
          putList(blob, l);
        }
        break;
      }
    }
    // Texts are bound as blobs too, with an explicit length, so embedded NULs survive. An empty
    // text becomes a blob of length zero, not NULL.
    if (v.index() >= 2)
      sqlite3_bind_blob(put.s, 4, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
    return sqlite3_step(put.s) == SQLITE_DONE;
  };

  if (cleared_) {
    bindText(delAll.s, 1, name_);
    if (sqlite3_step(delAll.s) != SQLITE_DONE) return fail("clear");
    for (auto& [k, v] : values_)
      if (!writeOne(k, v)) return fail("write");
  } else {
    for (auto& [k, written] : changed_) {
      if (written) {
        // The find cannot miss: set() adds the key to both maps, while remove() turns the mark to
        // false and clear() empties both.
        if (!writeOne(k, values_.find(k)->second)) return fail("write");
      } else {
        sqlite3_reset(del.s);
        bindText(del.s, 1, name_);
        bindText(del.s, 2, k);
        if (sqlite3_step(del.s) != SQLITE_DONE) return fail("remove");
      }
    }
  }
  if (st.exec("COMMIT") != SQLITE_OK) return fail("commit");
  // The marks are dropped only after COMMIT succeeds; each failure path returns earlier and leaves
  // them for the next flush.
  changed_.clear();
  cleared_ = false;
  return true;
}

// [ KvStore ]

namespace {

// Opens the database and checks it. Returns SQLITE_OK, a corruption code, or another error.
int openChecked(KvConnection& st, const fs::path& path, std::string& why) {
  int rc =
      sqlite3_open_v2(path.c_str(), &st.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    why = st.error();
    st.close();
    return rc;
  }
  sqlite3_extended_result_codes(st.db, 1);
  // No waiting on a lock: a store locked by another process must never hold up a frame. A
  // flush that meets the lock fails (its changes stay pending for the next one).
  sqlite3_busy_timeout(st.db, 0);
  // A database of another program (other tables, or our table with other columns) is not
  // ours to write into: it is treated like a corrupt one and moved aside untouched.
  {
    KvConnection::Stmt tables;
    rc = st.prepare(tables, "SELECT name FROM sqlite_master WHERE type = 'table'");
    bool ours = false;
    while (rc == SQLITE_OK && (rc = sqlite3_step(tables.s)) == SQLITE_ROW) {
      auto* t = sqlite3_column_text(tables.s, 0);
      std::string name = t ? reinterpret_cast<const char*>(t) : "";
      if (name == "kv_values") {
        ours = true;
      } else if (name.rfind("sqlite_", 0) != 0) {
        why = "a foreign schema (table \"" + name + "\")";
        st.close();
        return SQLITE_NOTADB;
      }
      // Turns SQLITE_ROW back into SQLITE_OK so that the loop goes on. It ends with SQLITE_DONE
      // after the last table, or with an error code, including one from prepare.
      rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
      why = st.error();
      st.close();
      return rc;
    }
    if (ours) {
      KvConnection::Stmt columns;
      std::string names;
      rc = st.prepare(columns, "PRAGMA table_info(kv_values)");
      while (rc == SQLITE_OK && (rc = sqlite3_step(columns.s)) == SQLITE_ROW) {
        auto* t = sqlite3_column_text(columns.s, 1);
        names += std::string(t ? reinterpret_cast<const char*>(t) : "") + ",";
        rc = SQLITE_OK;
      }
      // The comparison covers names and order, and each name adds a comma, hence the one at the
      // end.
      if (names != "object,key,type,value,") {
        why = "a foreign schema (kv_values has the columns " + names + ")";
        st.close();
        return SQLITE_NOTADB;
      }
    }
  }
  // WAL with full syncs: a commit is on disk when COMMIT returns, and a crash at any moment
  // leaves the last committed state.
  const char* steps[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                         "CREATE TABLE IF NOT EXISTS kv_values(object TEXT NOT NULL, key TEXT "
                         "NOT NULL, type INTEGER NOT NULL, value BLOB, PRIMARY KEY(object, key)) "
                         "WITHOUT ROWID"};
  for (const char* sql : steps) {
    rc = st.exec(sql);
    if (rc != SQLITE_OK) {
      why = st.error();
      st.close();
      return rc;
    }
  }
  KvConnection::Stmt check;
  rc = st.prepare(check, "PRAGMA quick_check");
  std::string result;
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(check.s);
    if (rc == SQLITE_ROW) {
      auto* t = sqlite3_column_text(check.s, 0);
      // A sound database gives the single row "ok"; otherwise the first row describes a problem
      // and becomes the reason in the trace.
      result = t ? reinterpret_cast<const char*>(t) : "";
      rc = SQLITE_OK;
    }
  }
  if (rc != SQLITE_OK || result != "ok") {
    why = rc != SQLITE_OK ? st.error() : result;
    sqlite3_finalize(check.s);
    // Set to null so that the destructor of check does not finalize the statement a second time.
    check.s = nullptr;
    st.close();
    return rc != SQLITE_OK ? rc : SQLITE_CORRUPT;
  }
  return SQLITE_OK;
}

}  // namespace

KvStore::KvStore(fs::path databaseFile) : path_(std::move(databaseFile)) {
  ref_ = std::make_shared<KvConnection>();
  ref_->path = path_.string();
  std::error_code ec;
  if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
  std::string why;
  // Starting from a corruption code sends a folder at this path, which is never opened, through
  // the same move-aside branch.
  int rc = SQLITE_NOTADB;
  if (fs::is_directory(path_, ec))
    why = "a folder is where the database should be";  // moved aside like a corrupt file
  else
    rc = openChecked(*ref_, path_, why);
  if (isCorruption(rc)) {
    // Move the unreadable file (and its journal files) aside under a timestamped name.
    fs::path aside = path_;
    aside += ".corrupt-" + timestamp();
    for (int n = 2; fs::exists(aside, ec); ++n) {
      aside = path_;
      aside += ".corrupt-" + timestamp() + "-" + std::to_string(n);
    }
    fs::rename(path_, aside, ec);
    // The journal files take the new name of the database, since SQLite finds them by name: the
    // moved copy keeps its journal, and the new database does not meet an old one.
    for (const char* suffix : {"-wal", "-shm"}) {
      fs::path side = path_;
      side += suffix;
      fs::path sideAside = aside;
      sideAside += suffix;
      // A separate error code, so that ec still holds the result of renaming the database itself
      // when it is tested below.
      std::error_code ec2;
      if (fs::exists(side, ec2)) fs::rename(side, sideAside, ec2);
    }
    if (ec) {
      trace("kv: the database " + path_.string() + " is corrupt (" + why +
            ") and could not be moved aside (" + ec.message() + "); the store runs in memory");
      return;
    }
    movedAside_ = aside;
    trace("kv: the database " + path_.string() + " is corrupt (" + why + "); moved it to " +
          aside.string() + " and started an empty store");
    rc = openChecked(*ref_, path_, why);
  }
  // Reached with other errors too, such as a locked database, where the file stays in its place.
  // openChecked has closed the connection on failure, so db is null and persistent() returns
  // false.
  if (rc != SQLITE_OK) {
    trace("kv: cannot open the database " + path_.string() + " (" + why +
          "); the store runs in memory and nothing will be kept");
  }
}

namespace {
KvStore* g_currentStore = nullptr;
}

KvStore* KvStore::current() {
  return g_currentStore;
}
void KvStore::setCurrent(KvStore* store) {
  g_currentStore = store;
}

KvStore::~KvStore() {
  if (g_currentStore == this) g_currentStore = nullptr;
  // Objects may outlive the store (held by app code); their flushes fail from now on.
  ref_->close();
}

bool KvStore::persistent() const {
  return ref_->db != nullptr;
}

std::shared_ptr<KvObject> KvStore::open(std::string_view name) {
  auto it = objects_.find(name);
  if (it != objects_.end()) return it->second;
  auto obj = std::shared_ptr<KvObject>(new KvObject(ref_, std::string(name)));
  if (ref_->db) {
    KvConnection::Stmt q;
    if (ref_->prepare(q, "SELECT key, type, value FROM kv_values WHERE object = ?1") == SQLITE_OK) {
      sqlite3_bind_text(q.s, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
      int rc;
      while ((rc = sqlite3_step(q.s)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(q.s, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(q.s, 0)));
        int kind = sqlite3_column_int(q.s, 1);
        bool isNull = sqlite3_column_type(q.s, 2) == SQLITE_NULL;
        const auto* blob = static_cast<const unsigned char*>(sqlite3_column_blob(q.s, 2));
        Reader r{blob, static_cast<std::size_t>(sqlite3_column_bytes(q.s, 2))};
        std::optional<KvValue> v;
        switch (static_cast<Kind>(kind)) {
          case Kind::Flag:
            v = sqlite3_column_int(q.s, 2) != 0;
            break;
          case Kind::Number:
            v = isNull ? std::nan("") : sqlite3_column_double(q.s, 2);
            break;
          case Kind::Text:
            v = r.n ? std::string(reinterpret_cast<const char*>(blob), r.n) : std::string();
            break;
          case Kind::List: {
            KvList l;
            if (r.list(l) && r.done()) v = std::move(l);
            break;
          }
          case Kind::Table: {
            KvTable t;
            std::uint32_t count;
            bool ok = r.u32(count) && count <= r.n / 8;
            for (std::uint32_t i = 0; ok && i < count; ++i) {
              std::string k;
              KvList l;
              ok = r.str(k) && r.list(l);
              if (ok) t.insert_or_assign(std::move(k), std::move(l));
            }
            if (ok && r.done()) v = std::move(t);
            break;
          }
        }
        if (v)
          obj->values_.insert_or_assign(std::move(key), std::move(*v));
        else
          trace("kv: unreadable value \"" + std::string(name) + "/" + key + "\" ignored");
      }
      if (rc != SQLITE_DONE)
        trace("kv: reading \"" + std::string(name) + "\" stopped early: " + ref_->error());
    } else {
      trace("kv: cannot read \"" + std::string(name) + "\": " + ref_->error());
    }
  }
  objects_.emplace(std::string(name), obj);
  return obj;
}

bool KvStore::flushAll() {
  bool ok = true;
  for (auto& [n, o] : objects_) ok = o->flush() && ok;
  return ok;
}

}  // namespace plat

// Root folders, relative path checks and the file operations on them.
#include "platform/io/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/util/trace.h"

namespace plat {
namespace fs = std::filesystem;

namespace {

// Names used only in trace messages.
const char* rootName(Root r) {
  switch (r) {
    case Root::App:
      return "app";
    case Root::Storage:
      return "storage";
    case Root::Documents:
      return "documents";
    case Root::Pictures:
      return "pictures";
  }
  return "?";
}

// An unset variable and an empty one both come back as an empty string, so callers need a single
// empty() test.
std::string envOr(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// Falls back to "/" so that paths built on the result stay absolute even when HOME is missing.
fs::path homeDir() {
  std::string h = envOr("HOME");
  return h.empty() ? fs::path("/") : fs::path(h);
}

// Reads XDG_<KEY>_DIR from a user-dirs.dirs file: lines like XDG_DOCUMENTS_DIR="$HOME/Documents".
std::string userDirFromFile(const fs::path& file, const std::string& key) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    auto eq = line.find('=');
    // The key must match everything before '=' exactly, so an indented line or a longer key is
    // passed over. The first line that matches decides the result, and later duplicates are not
    // read.
    if (eq == std::string::npos || line.substr(0, eq) != key) continue;
    std::string v = line.substr(eq + 1);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    // With HOME=/home/u, "$HOME/Documents" loses its first 5 characters and becomes
    // "/home/u/Documents". No other variable is expanded.
    if (v.rfind("$HOME", 0) == 0) v = homeDir().string() + v.substr(5);
    // A relative value counts as no value, which sends userDir on to its fallback.
    if (v.empty() || v[0] != '/') return {};
    return v;
  }
  return {};
}

// Tries three sources in order: the environment variable, the user-dirs.dirs file in the config
// folder, then the fallback name under the home folder. The first two count only when they give an
// absolute path; a relative one is skipped, not resolved against the working directory.
fs::path userDir(const std::string& key, const char* fallback) {
  std::string v = envOr(key.c_str());
  if (!v.empty() && v[0] == '/') return fs::path(v);
  std::string cfg = envOr("XDG_CONFIG_HOME");
  fs::path cfgDir = (!cfg.empty() && cfg[0] == '/') ? fs::path(cfg) : homeDir() / ".config";
  v = userDirFromFile(cfgDir / "user-dirs.dirs", key);
  if (!v.empty()) return fs::path(v);
  return homeDir() / fallback;
}

// Whether `path` (which need not exist) stays inside `root` once every symlink among its existing
// ancestors is followed. The last component itself is not followed, so a link can be removed or
// replaced without touching its target.
bool staysInside(const fs::path& root, const fs::path& path) {
  std::error_code ec;
  // weakly_canonical resolves the part of the path that exists and keeps the rest as text, so a
  // folder still to be created can be checked too. Any error counts as outside.
  fs::path realRoot = fs::weakly_canonical(root, ec);
  if (ec) return false;
  fs::path parent = fs::weakly_canonical(path.parent_path(), ec);
  if (ec) return false;
  auto r = realRoot.lexically_normal();
  auto p = parent.lexically_normal();
  // Compares whole path elements, not characters, so /data/app2 is not taken to be inside
  // /data/app. If /data/app/docs links to /etc, then the parent of /data/app/docs/x resolves to
  // /etc, which differs from the root at its second element, and the answer is false.
  auto [ri, pi] = std::mismatch(r.begin(), r.end(), p.begin(), p.end());
  // A trailing empty element (root ending in '/') still counts as a match.
  for (; ri != r.end(); ++ri)
    if (!ri->empty()) return false;
  return true;
}

// The temporary name of an atomic write: "<name>.tmp-<pid>-<n>".
bool isTempName(const std::string& name) {
  // Searches from the right because the file's own name may contain ".tmp-" too. A match at
  // position 0 is refused since a temporary name has the target's name in front.
  auto at = name.rfind(".tmp-");
  if (at == std::string::npos || at == 0) return false;
  bool dash = false, digit = false;
  for (std::size_t i = at + 5; i < name.size(); ++i) {
    char c = name[i];
    // The dash is accepted once and only after a digit, and it clears digit so that the second
    // number needs a digit of its own. "a.txt.tmp-12-3" passes; "a.txt.tmp-12-" ends with digit
    // false and fails.
    if (c == '-' && digit && !dash)
      dash = true, digit = false;
    else if (c >= '0' && c <= '9')
      digit = true;
    else
      return false;
  }
  return dash && digit;
}

// Reads the global errno, so call it straight after the failing call, before another system call
// can overwrite it.
std::string errnoText() {
  return std::strerror(errno);
}

// write() may take fewer bytes than asked, so the loop moves on by what was accepted and tries
// again. A signal (EINTR) is a retry, not a failure. Size 0 succeeds at once, which lets empty
// files be written.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Flushes the folder entry itself, so that a rename in it survives a power loss. Best effort:
// failures are ignored, as the rename has already taken effect by then.
void fsyncDir(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Appends the UTF-8 sequence of one code point.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // Three-byte form: the replacement character 0xFFFD splits into 0xF, 0x3F and 0x3D, giving the
    // bytes EF BF BD.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Copies bytes as UTF-8, replacing each invalid sequence with U+FFFD. Returns the number replaced.
int sanitizeUtf8(const std::uint8_t* p, std::size_t n, std::string& out) {
  int bad = 0;
  out.reserve(n);
  std::size_t i = 0;
  while (i < n) {
    std::uint8_t b = p[i];
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    int len = 0;
    // min is the smallest code point that needs this length; anything below it is an overlong
    // encoding and gets rejected further down.
    char32_t c = 0, min = 0;
    if ((b & 0xE0) == 0xC0)
      len = 2, c = b & 0x1F, min = 0x80;
    else if ((b & 0xF0) == 0xE0)
      len = 3, c = b & 0x0F, min = 0x800;
    else if ((b & 0xF8) == 0xF0)
      len = 4, c = b & 0x07, min = 0x10000;
    // len stays 0 for a stray continuation byte or an impossible lead byte. The length test also
    // stops a sequence cut off by the end of the data from being read past it.
    bool ok = len > 0 && i + len <= n;
    for (int k = 1; ok && k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80)
        ok = false;
      else
        c = (c << 6) | (p[i + k] & 0x3F);
    }
    // Correct bit patterns are not enough: overlong forms, values above U+10FFFF and UTF-16
    // surrogates are invalid as well. E2 82 AC gives 0x20AC, which is above min 0x800 and
    // accepted; C0 80 gives 0, which is below 0x80 and refused.
    if (ok && (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
    if (ok) {
      out.append(reinterpret_cast<const char*>(p + i), static_cast<std::size_t>(len));
      i += static_cast<std::size_t>(len);
    } else {
      appendUtf8(out, 0xFFFD);
      ++bad;
      // Skips only the lead byte, so valid text right after a broken sequence is kept. The bytes
      // left over are judged one by one: C0 80 therefore yields two replacements and counts as 2.
      ++i;
    }
  }
  return bad;
}

}  // namespace

Roots Roots::fromEnvironment(std::string_view appName, fs::path appDir) {
  Roots r;
  r.app = std::move(appDir);
  std::string data = envOr("XDG_DATA_HOME");
  fs::path dataDir =
      (!data.empty() && data[0] == '/') ? fs::path(data) : homeDir() / ".local/share";
  // With HOME=/home/u, no XDG_DATA_HOME and the name "demo", this is /home/u/.local/share/demo.
  // Nothing is created here; writeFileAtomic and makeDirs create folders when needed.
  r.storage = dataDir / std::string(appName);
  r.documents = userDir("XDG_DOCUMENTS_DIR", "Documents");
  r.pictures = userDir("XDG_PICTURES_DIR", "Pictures");
  return r;
}

// A purely textual check that never touches the disk; links are the business of staysInside.
// Backslashes are refused everywhere, and a NUL is refused because it would cut the path short in
// system calls.
bool isSafeRelativePath(std::string_view rel) {
  if (rel.empty()) return true;  // the root itself
  if (rel.front() == '/') return false;
  if (rel.find('\\') != std::string_view::npos) return false;
  if (rel.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = rel.find('/', start);
    std::string_view seg =
        rel.substr(start, slash == std::string_view::npos ? rel.npos : slash - start);
    // An empty segment covers "a//b" and also a trailing slash: for "a/" the last round looks at
    // the empty text after the slash. ".." is refused even where it would stay inside, as in
    // "a/../b".
    if (seg.empty() || seg == "." || seg == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

Files& Files::current() {
  static Files instance;
  return instance;
}

// Replaces the roots of the one shared instance in place and without a lock, so do it before other
// threads use the files. References obtained from rootPath then show the new values.
void Files::install(Roots roots) {
  current().roots_ = std::move(roots);
}

const fs::path& Files::rootPath(Root root) const {
  switch (root) {
    case Root::App:
      return roots_.app;
    case Root::Storage:
      return roots_.storage;
    case Root::Documents:
      return roots_.documents;
    case Root::Pictures:
      return roots_.pictures;
  }
  return roots_.app;
}

// Every operation of the class goes through here, so an unset root or a refused path ends in a
// trace and nullopt before the disk is touched.
std::optional<fs::path> Files::resolve(Root root, std::string_view rel) const {
  const fs::path& base = rootPath(root);
  if (base.empty()) {
    traceWarning(std::string("files: the ") + rootName(root) + " folder is not set");
    return std::nullopt;
  }
  if (!isSafeRelativePath(rel)) {
    std::string shown;
    for (char c : rel) shown += (c == '\0') ? std::string("\\0") : std::string(1, c);
    traceWarning(std::string("files: refused path \"") + shown + "\" in the " + rootName(root) +
          " folder (treated as not found)");
    return std::nullopt;
  }
  // The empty path returns the base itself, because joining an empty path would add a trailing
  // separator.
  return rel.empty() ? base : base / fs::path(std::string(rel));
}

// The gate for all changing operations: it refuses the App root, then applies the checks of
// resolve, then the link check. `what` only names the operation in the trace.
std::optional<fs::path> Files::resolveWritable(Root root, std::string_view rel,
                                               const char* what) const {
  if (root == Root::App) {
    traceWarning(std::string("files: ") + what + " refused: the application folder is read-only (\"" +
          std::string(rel) + "\")");
    return std::nullopt;
  }
  auto p = resolve(root, rel);
  if (!p) return std::nullopt;
  // The root itself skips the link check: staysInside examines the parent, and the root's parent
  // lies outside the root.
  if (!rel.empty() && !staysInside(rootPath(root), *p)) {
    traceWarning(std::string("files: ") + what + " refused: \"" + std::string(rel) +
          "\" leads out of the " + rootName(root) + " folder through a link");
    return std::nullopt;
  }
  return p;
}

bool Files::exists(Root root, std::string_view rel) const {
  auto p = resolve(root, rel);
  if (!p) return false;
  std::error_code ec;
  return fs::exists(*p, ec);
}

bool Files::isDirectory(Root root, std::string_view rel) const {
  auto p = resolve(root, rel);
  if (!p) return false;
  std::error_code ec;
  return fs::is_directory(*p, ec);
}

std::optional<std::vector<std::uint8_t>> readFileBytes(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  // Checks the descriptor already open, not the path again, so the answer is about the very file
  // that gets read. Folders and devices are refused.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::vector<std::uint8_t> out;
  // The size is only a hint for the allocation; the loop reads until end of file, so a file that
  // grows or shrinks meanwhile is still handled. An empty file gives an empty vector, not nullopt.
  out.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t buf[65536];
  while (true) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      traceWarning("files: read failed for " + path.string() + ": " + errnoText());
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  ::close(fd);
  return out;
}

std::optional<std::vector<std::uint8_t>> Files::readBytes(Root root, std::string_view rel) const {
  auto p = resolve(root, rel);
  if (!p) return std::nullopt;
  return readFileBytes(*p);
}

std::optional<std::string> Files::readText(Root root, std::string_view rel) const {
  auto bytes = readBytes(root, rel);
  if (!bytes) return std::nullopt;
  const std::uint8_t* p = bytes->data();
  std::size_t n = bytes->size();
  // Drops a UTF-8 byte order mark so that it does not appear as a character at the start of the
  // text.
  if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) p += 3, n -= 3;
  std::string out;
  int bad = sanitizeUtf8(p, n, out);
  if (bad > 0)
    traceWarning("files: " + std::string(rel) + " is not valid UTF-8 (" + std::to_string(bad) +
          " byte(s) replaced)");
  return out;
}

std::optional<std::vector<std::string>> Files::list(Root root, std::string_view rel) const {
  auto p = resolve(root, rel);
  if (!p) return std::nullopt;
  std::error_code ec;
  if (!fs::is_directory(*p, ec)) return std::nullopt;
  std::vector<std::string> names;
  // A write cut short by a crash can leave its temporary file; it is no part of the folder.
  for (fs::directory_iterator it(*p, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!isTempName(name)) names.push_back(std::move(name));
  }
  // An error part-way also ends the loop, so the names gathered so far are thrown away and no
  // partial list passes for a complete one.
  if (ec) {
    traceWarning("files: cannot list " + p->string() + ": " + ec.message());
    return std::nullopt;
  }
  // Directory order is unspecified; sorting by byte value makes the result repeatable, with "B"
  // before "a".
  std::sort(names.begin(), names.end());
  return names;
}

// Writes a temporary file, flushes it, then renames it over the target. Readers see either the old
// content or the complete new one, and a failure before the rename leaves the old file as it was.
bool writeFileAtomic(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  static std::atomic<unsigned> counter{0};
  fs::path dir = path.parent_path();
  std::error_code ec;
  if (!dir.empty()) {
    fs::create_directories(dir, ec);
    if (ec) {
      traceWarning("files: write failed for " + path.string() + ": cannot make its folder (" +
            ec.message() + ")");
      return false;
    }
  }
  if (fs::is_directory(path, ec)) {
    traceWarning("files: write failed for " + path.string() + ": a folder is in the way");
    return false;
  }
  fs::path tmp = path;
  // The temporary file sits in the target's own folder because rename cannot cross file systems.
  // The pid separates processes and the counter separates calls within one. Keep the pattern in
  // step with isTempName, which hides leftovers from list.
  tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    traceWarning("files: write failed for " + path.string() + ": " + errnoText());
    return false;
  }
  bool ok = writeAll(fd, bytes.data(), bytes.size());
  std::string why = ok ? "" : errnoText();
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete content. Each step runs only if the earlier ones succeeded, and `why` is saved at
  // once because the later close and unlink may change errno.
  if (ok && ::fsync(fd) != 0) ok = false, why = errnoText();
  if (::close(fd) != 0 && ok) ok = false, why = errnoText();
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = false, why = errnoText();
  if (!ok) {
    ::unlink(tmp.c_str());
    traceWarning("files: write failed for " + path.string() + ": " + why);
    return false;
  }
  fsyncDir(dir.empty() ? fs::path(".") : dir);
  return true;
}

bool Files::write(Root root, std::string_view rel, const std::vector<std::uint8_t>& bytes) const {
  // Resolving comes first, so a refused root or path is reported as such before the missing file
  // name is.
  auto p = resolveWritable(root, rel, "write");
  if (!p) return false;
  if (rel.empty()) {
    traceWarning("files: write refused: no file name");
    return false;
  }
  return writeFileAtomic(*p, bytes);
}

bool Files::writeText(Root root, std::string_view rel, std::string_view text) const {
  return write(root, rel, std::vector<std::uint8_t>(text.begin(), text.end()));
}

bool Files::rename(Root root, std::string_view from, std::string_view to) const {
  // Both ends are resolved before either is tested, so each bad path gets its own trace.
  auto a = resolveWritable(root, from, "rename");
  auto b = resolveWritable(root, to, "rename");
  if (!a || !b) return false;
  if (from.empty() || to.empty()) {
    traceWarning("files: rename refused: the root itself cannot be renamed");
    return false;
  }
  std::error_code ec;
  // symlink_status looks at the link itself, so a link whose target is gone can still be renamed.
  if (!fs::exists(fs::symlink_status(*a, ec))) {
    traceWarning("files: rename failed: \"" + std::string(from) + "\" is not there");
    return false;
  }
  fs::create_directories(b->parent_path(), ec);
  // An existing file at the destination is replaced without a warning, as POSIX rename does.
  if (::rename(a->c_str(), b->c_str()) != 0) {
    traceWarning("files: rename of \"" + std::string(from) + "\" to \"" + std::string(to) +
          "\" failed: " + errnoText());
    return false;
  }
  fsyncDir(b->parent_path());
  return true;
}

bool Files::remove(Root root, std::string_view rel) const {
  auto p = resolveWritable(root, rel, "delete");
  if (!p) return false;
  if (rel.empty()) {
    traceWarning("files: delete refused: the root itself cannot be deleted");
    return false;
  }
  // remove_all never follows symlinks: a link inside the tree is removed, not its target.
  std::error_code ec;
  // A path that does not exist is no error for remove_all, so deleting something already gone
  // returns true.
  fs::remove_all(*p, ec);
  if (ec) {
    traceWarning("files: delete of \"" + std::string(rel) + "\" failed: " + ec.message());
    return false;
  }
  return true;
}

// An empty path is allowed here, unlike in write, rename and remove: it creates the root folder
// itself. A folder that already exists counts as success.
bool Files::makeDirs(Root root, std::string_view rel) const {
  auto p = resolveWritable(root, rel, "make folder");
  if (!p) return false;
  std::error_code ec;
  fs::create_directories(*p, ec);
  if (ec || !fs::is_directory(*p, ec)) {
    traceWarning("files: cannot make folder \"" + std::string(rel) +
          "\": " + (ec ? ec.message() : std::string("a file is in the way")));
    return false;
  }
  return true;
}

}  // namespace plat

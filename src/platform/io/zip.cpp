// Safe zip extraction on libzip: entry checks, size caps, a worker thread that extracts into a
// staging folder, and the swap of that folder into place.
//
// Implemented:
//   [x] entry names checked (entryNameProblem) and entry types checked from the external
//       attributes (Unix symlinks, devices, fifos and sockets refused) before anything is written
//   [x] caps on entry count, per-entry and total uncompressed size, both as announced and as
//       actually inflated (an entry that inflates past its announced size stops the work)
//   [x] truncated or corrupt archives (no central directory, inconsistent headers, CRC errors)
//   [x] staging folder beside the target, swapped into place with RENAME_EXCHANGE (two renames
//       where the file system lacks it), removed on failure or cancel
//   [x] progress, completion and failure posted to the main queue; cancel stops the worker
//   [x] the archive deleted on the worker when asked (Options::removeArchive), so no frame
//       waits on the file system
//   [x] the runtime's teardown closes the queue the worker posts to, and stops and joins it
// Missing:
//   [ ] encrypted entries are refused, not decrypted
//   [ ] file modes and times from the archive are not restored (files 0644, folders 0755)
#include "platform/io/zip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "platform/loop/background.h"
#include "platform/loop/main_queue.h"
#include "platform/loop/runtime.h"
#include "platform/util/trace.h"

namespace plat::zip {

// ---------------------------------------------------------------------------------------------
// Entry names

namespace {

// Checks one "/"-separated relative path; allowTrailingSlash for folder entries.
std::optional<std::string> relativePathProblem(std::string_view name, bool allowTrailingSlash) {
  if (name.empty()) return "empty name";
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f) return "control character in name";
    if (c == '\\') return "backslash in name";
  }
  if (name.front() == '/') return "absolute path";
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
    return "drive letter";
  std::string_view rest = name;
  if (allowTrailingSlash && rest.back() == '/') rest.remove_suffix(1);
  std::size_t start = 0;
  while (true) {
    std::size_t slash = rest.find('/', start);
    std::string_view seg =
        rest.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (seg.empty()) return "empty path segment";
    if (seg == "..") return "\"..\" segment";
    if (seg == ".") return "\".\" segment";
    if (seg.size() > 255) return "path segment too long";
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return std::nullopt;
}

std::string_view trimSlashes(std::string_view p) {
  while (!p.empty() && p.back() == '/') p.remove_suffix(1);
  return p;
}

}  // namespace

std::optional<std::string> entryNameProblem(std::string_view name, std::string_view allowedPrefix) {
  if (name.size() > 4096) return "name too long";
  if (auto p = relativePathProblem(name, true)) return p;
  std::string_view prefix = trimSlashes(allowedPrefix);
  if (prefix.empty()) return std::nullopt;
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix ||
      name[prefix.size()] != '/')
    return "outside the allowed folder \"" + std::string(prefix) + "\"";
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// The work, on the worker thread

namespace {

namespace fs = std::filesystem;

struct Config {
  std::string archive;
  std::string destDir;
  Options options;
};

struct Outcome {
  bool ok = false;
  std::string message;
  std::string archiveLeft;  // why the archive could not be deleted (Options::removeArchive)
  Result result;
};

struct Entry {
  zip_uint64_t index = 0;
  std::string rel;  // path under the target, prefix removed
  bool folder = false;
  zip_uint64_t size = 0;
};

std::string zipErrorText(int code) {
  zip_error_t e;
  zip_error_init_with_code(&e, code);
  std::string s = zip_error_strerror(&e);
  zip_error_fini(&e);
  return s;
}

// Makes every folder of rel (relative to the staging folder) that is not there yet.
bool makeFolders(const std::string& staging, std::string_view rel, bool includeLast) {
  std::size_t pos = 0;
  while (true) {
    std::size_t slash = rel.find('/', pos);
    if (slash == std::string_view::npos) {
      if (!includeLast || rel.empty()) return true;
      slash = rel.size();
    }
    std::string dir = staging + "/" + std::string(rel.substr(0, slash));
    if (::mkdir(dir.c_str(), 0755) != 0) {
      struct stat st{};
      if (errno != EEXIST || ::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    }
    if (slash >= rel.size()) return true;
    pos = slash + 1;
  }
}

bool writeAll(int fd, const char* data, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, data, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

void removeTree(const std::string& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
}

// Puts staging at target, replacing what was there. The old folder is deleted afterwards.
bool swapIntoPlace(const std::string& staging, const std::string& target, std::string& why) {
  struct stat st{};
  if (::lstat(target.c_str(), &st) != 0) {
    if (::rename(staging.c_str(), target.c_str()) == 0) return true;
    why = std::string("cannot rename the staging folder: ") + std::strerror(errno);
    return false;
  }
  if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
    removeTree(staging);  // now holds the previous contents
    return true;
  }
  // No atomic exchange on this file system: move the old folder aside, then the new one in.
  std::string old = staging + ".old";
  if (::rename(target.c_str(), old.c_str()) != 0) {
    why = std::string("cannot move the previous folder aside: ") + std::strerror(errno);
    return false;
  }
  if (::rename(staging.c_str(), target.c_str()) != 0) {
    why = std::string("cannot rename the staging folder: ") + std::strerror(errno);
    ::rename(old.c_str(), target.c_str());
    return false;
  }
  removeTree(old);
  return true;
}

class Archive {
 public:
  explicit Archive(zip_t* z) : z_(z) {}
  ~Archive() {
    if (z_) zip_discard(z_);
  }
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;
  zip_t* get() const { return z_; }

 private:
  zip_t* z_;
};

// Reads the directory and checks every entry; fills entries or returns a reason.
std::optional<std::string> checkEntries(zip_t* z, const Options& o, std::vector<Entry>& entries,
                                        zip_uint64_t& total) {
  zip_int64_t n = zip_get_num_entries(z, 0);
  if (n < 0) return "cannot read the archive's directory";
  if (static_cast<std::uint64_t>(n) > o.limits.maxEntries)
    return "too many entries (" + std::to_string(n) + ")";
  std::string prefix(trimSlashes(o.allowedPrefix));
  total = 0;
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(n); ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
        !(st.valid & ZIP_STAT_SIZE))
      return "unreadable entry #" + std::to_string(i);
    std::string name = st.name;
    if (auto p = entryNameProblem(name, prefix)) return "entry \"" + name + "\": " + *p;

    zip_uint8_t opsys = 0;
    zip_uint32_t attr = 0;
    if (zip_file_get_external_attributes(z, i, 0, &opsys, &attr) != 0)
      return "entry \"" + name + "\": unreadable attributes";
    bool folder = name.back() == '/';
    if (opsys == ZIP_OPSYS_UNIX) {
      mode_t type = static_cast<mode_t>((attr >> 16) & S_IFMT);
      if (type == S_IFDIR) {
        folder = true;
      } else if (type != 0 && type != S_IFREG) {
        return "entry \"" + name + "\": " + (type == S_IFLNK ? "symbolic link" : "special file") +
               " refused";
      }
    }
    if (folder && st.size != 0) return "entry \"" + name + "\": folder with data";
    if (st.size > o.limits.maxEntryBytes)
      return "entry \"" + name + "\": " + std::to_string(st.size) + " bytes, over the entry cap";
    total += st.size;
    if (total > o.limits.maxTotalBytes) return "archive over the size cap";
    // The entry cannot inflate beyond its announced size (writeEntry stops it), so the
    // announced ratio is the real bound.
    if (st.size > o.limits.ratioFreeBytes &&
        (!(st.valid & ZIP_STAT_COMP_SIZE) || st.comp_size == 0 ||
         st.size / st.comp_size > o.limits.maxRatio))
      return "entry \"" + name + "\": compressed more than " +
             std::to_string(o.limits.maxRatio) + " to 1, refused";

    Entry e;
    e.index = i;
    e.rel = prefix.empty() ? name : name.substr(prefix.size() + 1);
    while (!e.rel.empty() && e.rel.back() == '/') e.rel.pop_back();
    e.folder = folder;
    e.size = st.size;
    if (!e.rel.empty()) entries.push_back(std::move(e));
  }
  return std::nullopt;
}

// Inflates one entry into its file under staging; counts against the real-size limits.
std::optional<std::string> writeEntry(zip_t* z, const Entry& e, const std::string& staging,
                                      const Limits& limits, std::vector<char>& buf,
                                      std::uint64_t& written, const std::atomic<bool>& stop,
                                      const std::function<void()>& onChunk) {
  if (e.folder) {
    if (!makeFolders(staging, e.rel, true)) return "cannot make folder \"" + e.rel + "\"";
    return std::nullopt;
  }
  if (!makeFolders(staging, e.rel, false)) return "cannot make the folders of \"" + e.rel + "\"";
  std::string path = staging + "/" + e.rel;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0)
    return "cannot create \"" + e.rel + "\": " +
           (errno == EEXIST ? std::string("duplicate entry") : std::strerror(errno));
  zip_file_t* f = zip_fopen_index(z, e.index, 0);
  if (!f) {
    ::close(fd);
    return "cannot open entry \"" + e.rel + "\": " + zip_error_strerror(zip_get_error(z));
  }
  std::optional<std::string> problem;
  std::uint64_t got = 0;
  while (!problem) {
    if (stop.load(std::memory_order_relaxed)) {
      problem = "cancelled";
      break;
    }
    zip_int64_t r = zip_fread(f, buf.data(), buf.size());
    if (r < 0) {
      problem = "corrupt entry \"" + e.rel + "\": " + zip_file_strerror(f);
      break;
    }
    if (r == 0) break;
    got += static_cast<std::uint64_t>(r);
    written += static_cast<std::uint64_t>(r);
    if (got > e.size) {
      problem = "entry \"" + e.rel + "\" is larger than announced";
    } else if (got > limits.maxEntryBytes || written > limits.maxTotalBytes) {
      problem = "archive over the size cap";
    } else if (!writeAll(fd, buf.data(), static_cast<std::size_t>(r))) {
      problem = "cannot write \"" + e.rel + "\": " + std::strerror(errno);
    } else if (onChunk) {
      onChunk();
    }
  }
  if (!problem && got != e.size) problem = "entry \"" + e.rel + "\" is shorter than announced";
  zip_fclose(f);
  if (::close(fd) != 0 && !problem) problem = "cannot write \"" + e.rel + "\"";
  return problem;
}

Outcome run(const Config& c, const std::atomic<bool>& stop,
            const std::function<void(const Progress&)>& progress) {
  Outcome out;
  std::string prefix(trimSlashes(c.options.allowedPrefix));
  if (!prefix.empty()) {
    if (auto p = relativePathProblem(prefix, false)) {
      out.message = "bad allowed folder \"" + prefix + "\": " + *p;
      return out;
    }
  }
  std::string target = prefix.empty() ? c.destDir : c.destDir + "/" + prefix;
  while (target.size() > 1 && target.back() == '/') target.pop_back();
  fs::path targetPath(target);
  std::string parent =
      targetPath.has_parent_path() ? targetPath.parent_path().string() : std::string(".");
  struct stat pst{};
  if (::stat(parent.c_str(), &pst) != 0 || !S_ISDIR(pst.st_mode)) {
    out.message = "destination folder missing: " + parent;
    return out;
  }

  int err = 0;
  Archive archive(zip_open(c.archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err));
  if (!archive.get()) {
    out.message = "cannot open archive: " + zipErrorText(err);
    return out;
  }
  std::vector<Entry> entries;
  zip_uint64_t total = 0;
  if (auto p = checkEntries(archive.get(), c.options, entries, total)) {
    out.message = *p;
    return out;
  }

  std::string tmpl = parent + "/." + targetPath.filename().string() + ".staging-XXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  if (!::mkdtemp(name.data())) {
    out.message = std::string("cannot make a staging folder: ") + std::strerror(errno);
    return out;
  }
  std::string staging(name.data());

  Progress pr;
  pr.bytesTotal = total;
  pr.entriesTotal = entries.size();
  std::uint64_t lastReported = 0;
  auto report = [&](bool force) {
    if (!progress) return;
    if (force || pr.bytesDone - lastReported >= (1u << 20)) {
      lastReported = pr.bytesDone;
      progress(pr);
    }
  };
  report(true);

  std::vector<char> buf(256 * 1024);
  std::uint64_t files = 0;
  for (const Entry& e : entries) {
    std::uint64_t written = pr.bytesDone;
    auto problem = writeEntry(archive.get(), e, staging, c.options.limits, buf, written, stop,
                              [&] {
                                pr.bytesDone = written;
                                report(false);
                              });
    if (problem) {
      removeTree(staging);
      out.message = *problem;
      return out;
    }
    pr.bytesDone = written;
    ++pr.entriesDone;
    if (!e.folder) ++files;
    report(false);
  }
  report(true);
  if (stop.load()) {
    removeTree(staging);
    out.message = "cancelled";
    return out;
  }
  std::string why;
  if (!swapIntoPlace(staging, target, why)) {
    removeTree(staging);
    out.message = why;
    return out;
  }
  out.ok = true;
  out.result.target = target;
  out.result.files = files;
  out.result.bytes = pr.bytesDone;
  return out;
}

// ---------------------------------------------------------------------------------------------
// The job: main-thread side

class Job;
// Jobs whose result has not been delivered yet, so a detached token lets the work finish.
// Main thread only.
std::vector<std::shared_ptr<Job>>& running() {
  static std::vector<std::shared_ptr<Job>> jobs;
  return jobs;
}

class Job final : public Cancelable, public std::enable_shared_from_this<Job> {
 public:
  Job(Config config, Callbacks callbacks) : config_(std::move(config)), cb_(std::move(callbacks)) {}
  ~Job() override {
    if (worker_) {
      worker_->requestStop();
      worker_->join();
    }
  }

  // The worker posts through the runtime's queue, which its teardown closes; the same teardown
  // stops and joins the worker and then forgets the jobs of that runtime (their results will
  // never be delivered).
  void start(Runtime& rt) {
    std::weak_ptr<Job> self = weak_from_this();
    background_ = &rt.background();
    running().push_back(shared_from_this());
    registerShutdown(rt.background());
    worker_ = rt.background().run([self, config = config_](WorkerContext& ctx) {
      auto progress = [self, &ctx](const Progress& p) {
        ctx.post([self, p] {
          if (auto j = self.lock(); j && !j->done_ && j->cb_.onProgress) j->cb_.onProgress(p);
        });
      };
      Outcome o = run(config, ctx.stopFlag(), progress);
      if (config.options.removeArchive && ::unlink(config.archive.c_str()) != 0 && errno != ENOENT)
        o.archiveLeft = std::string("the archive could not be deleted: ") + std::strerror(errno);
      ctx.post([self, o = std::move(o)] {
        if (auto j = self.lock()) j->finish(o);
      });
    });
    if (!worker_) {
      // The runtime is tearing down: nothing will run or report.
      done_ = true;
      forget();
    }
  }

  void cancel() override {
    if (done_) return;
    done_ = true;
    if (worker_) {
      worker_->requestStop();
      worker_->join();
    }
    forget();
  }
  bool active() const override { return !done_; }

 private:
  static void registerShutdown(Background& bg) {
    // One hook per runtime: its teardown drops the jobs that ran on it.
    static std::vector<Background*> hooked;
    if (std::find(hooked.begin(), hooked.end(), &bg) != hooked.end()) return;
    hooked.push_back(&bg);
    bg.onShutdown([&bg] {
      std::erase(hooked, &bg);
      auto& jobs = running();
      std::vector<std::shared_ptr<Job>> gone;
      for (auto& j : jobs)
        if (j->background_ == &bg) gone.push_back(j);
      std::erase_if(jobs, [&bg](const std::shared_ptr<Job>& j) { return j->background_ == &bg; });
      for (auto& j : gone) j->done_ = true;
    });
  }

  void finish(const Outcome& o) {
    if (done_) return;
    done_ = true;
    auto keep = shared_from_this();
    forget();
    if (!o.archiveLeft.empty()) traceWarning("zip: " + config_.archive + ": " + o.archiveLeft);
    if (o.ok) {
      if (cb_.onComplete) cb_.onComplete(o.result);
    } else {
      traceWarning("zip: " + config_.archive + ": " + o.message);
      if (cb_.onError) cb_.onError(o.message);
    }
  }
  void forget() {
    auto& jobs = running();
    std::erase_if(jobs, [this](const std::shared_ptr<Job>& j) { return j.get() == this; });
  }

  Config config_;
  Callbacks cb_;
  bool done_ = false;  // main thread only
  Background* background_ = nullptr;
  std::shared_ptr<BackgroundJob> worker_;
};

}  // namespace

Token extract(std::string archivePath, std::string destDir, Options options, Callbacks callbacks) {
  auto job = std::make_shared<Job>(Config{std::move(archivePath), std::move(destDir),
                                          std::move(options)},
                                   std::move(callbacks));
  job->start(Runtime::current());
  return Token(job);
}

int activeExtractions() { return static_cast<int>(running().size()); }

}  // namespace plat::zip

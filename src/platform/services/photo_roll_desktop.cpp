// The desktop photo roll: an album folder in the user's pictures folder, written off the app
// thread; the status names for both the desktop roll and the double.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/loop/background.h"
#include "platform/loop/runtime.h"
#include "platform/loop/timer.h"
#include "platform/render/renderer.h"
#include "platform/services/photo_roll.h"
#include "platform/util/trace.h"

namespace plat {

std::optional<PhotoRollStatus> photoRollStatusFromName(std::string_view name) {
  if (name == "NOT_DETERMINED") return PhotoRollStatus::NOT_DETERMINED;
  if (name == "GRANTED") return PhotoRollStatus::GRANTED;
  if (name == "DENIED") return PhotoRollStatus::DENIED;
  return std::nullopt;
}

const char* photoRollStatusName(PhotoRollStatus status) {
  switch (status) {
    case PhotoRollStatus::NOT_DETERMINED:
      return "NOT_DETERMINED";
    case PhotoRollStatus::GRANTED:
      return "GRANTED";
    case PhotoRollStatus::DENIED:
      return "DENIED";
  }
  return "NOT_DETERMINED";
}

namespace {

// Outcome of one write, made on the worker and read on the main thread.
struct Stored {
  bool ok = false;
  std::string relative;  // under the pictures folder
  std::string why;
};

// Encodes the picture and stores it as album/name.png, or album/name-N.png when that is taken.
// The final name is claimed with an exclusive create before the bytes go in (atomically, over
// the claimed empty file), so two savings can never pick the same name.
Stored storePicture(const BitmapData& picture, const std::filesystem::path& folder,
                    const std::string& album, const std::string& name) {
  Stored out;
  auto bytes = encodePng(picture);
  if (!bytes) {
    out.why = "the picture could not be encoded as PNG";
    return out;
  }
  std::filesystem::path path;
  for (int n = 0; n < 1000; ++n) {
    const std::string file = name + (n ? "-" + std::to_string(n) : std::string()) + ".png";
    path = folder / file;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      out.relative = album + "/" + file;
      break;
    }
    if (errno != EEXIST) {
      out.why = "cannot create " + path.string() + ": " + std::strerror(errno);
      return out;
    }
  }
  if (out.relative.empty()) {
    out.why = "no free name for " + name + " in " + folder.string();
    return out;
  }
  if (!writeFileAtomic(path, *bytes)) {
    ::unlink(path.c_str());  // the claimed name holds nothing
    out.why = "cannot write " + path.string();
    out.relative.clear();
    return out;
  }
  out.ok = true;
  return out;
}

class DesktopPhotoRoll final : public PhotoRoll {
 public:
  explicit DesktopPhotoRoll(std::string album) : album_(std::move(album)) {}
  ~DesktopPhotoRoll() override {
    alive_.reset();
    scope_.destroy();
  }

  PhotoRollStatus permissionStatus() const override { return status_; }

  void requestPermission() override {
    const Files& files = Files::current();
    const auto folder = files.resolve(Root::Pictures, album_);
    std::string why;
    if (!folder)
      why = "no pictures folder";
    else if (!files.makeDirs(Root::Pictures, album_))
      why = "the folder " + folder->string() + " cannot be made";
    else if (::access(folder->c_str(), W_OK) != 0)
      why = "the folder " + folder->string() + " cannot be written";
    status_ = why.empty() ? PhotoRollStatus::GRANTED : PhotoRollStatus::DENIED;
    if (!why.empty()) {
      // Traced here too: a caller that drops the roll on the denial never hears the report.
      trace("photo roll: permission denied: " + why);
      report(svc::PHOTO_ROLL_ERROR, why);
    }
  }

  void addBitmap(std::shared_ptr<const BitmapData> picture, const std::string& name) override {
    const Files& files = Files::current();
    const auto folder = files.resolve(Root::Pictures, album_);
    if (status_ != PhotoRollStatus::GRANTED || !picture || !folder ||
        !isSafeRelativePath(album_ + "/" + name + ".png")) {
      report(svc::PHOTO_ADD_FAILED, status_ != PhotoRollStatus::GRANTED
                                        ? "no permission to add to the photo roll"
                                        : "no picture, or no place for " + name);
      return;
    }
    std::weak_ptr<int> alive = alive_;
    auto job = Runtime::current().background().run(
        [picture, folder = *folder, album = album_, name, alive, this](WorkerContext& ctx) {
          Stored s = storePicture(*picture, folder, album, name);
          ctx.post([s, alive, this] {
            if (!alive.lock()) return;
            if (s.ok)
              dispatch(svc::PHOTO_ADDED, s.relative);
            else
              dispatch(svc::PHOTO_ADD_FAILED, s.why);
          });
        });
    if (!job) report(svc::PHOTO_ADD_FAILED, "the app is closing");
  }

 private:
  void dispatch(const char* type, const std::string& message) {
    ServiceEvent e(type, 0, message);
    dispatchEvent(e);
  }
  // A report on the next frame, never inside the call that caused it.
  void report(const char* type, std::string message) {
    scope_ += delayedCall(0, [this, type, message] { dispatch(type, message); });
  }

  std::string album_;
  PhotoRollStatus status_ = PhotoRollStatus::NOT_DETERMINED;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  Scope scope_;
};

}  // namespace

std::shared_ptr<PhotoRoll> DesktopPhotoRolls::create(const std::string& album) {
  return std::make_shared<DesktopPhotoRoll>(album);
}

}  // namespace plat

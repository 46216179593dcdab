// Scripted photo-roll double: the status before and after a request, the answer to an add, a
// call log shared by every object it makes. It writes nothing.
#include "platform/display/bitmap.h"
#include "platform/loop/timer.h"
#include "platform/services/photo_roll.h"
#include "platform/services/settings.h"
#include "platform/util/trace.h"

namespace plat {

namespace {

// Plays a photo roll from a script that the factory shares with each roll it creates. A roll
// copies the starting status when it is made, but reads the answer and the failure flag at the
// time of each call. Outcomes are fixed during the call and dispatched later through delayedCall,
// held in the roll's scope.
PhotoRollStatus statusSetting(const Settings& settings, const std::string& key,
                              PhotoRollStatus fallback) {
  const std::string text = settings.getString(key, photoRollStatusName(fallback));
  if (auto s = photoRollStatusFromName(text)) return *s;
  trace("photo roll double: \"" + text + "\" is no status for " + key + "; " +
        photoRollStatusName(fallback) + " is used");
  return fallback;
}

class PhotoRollDouble final : public PhotoRoll {
 public:
  PhotoRollDouble(std::shared_ptr<PhotoRollsDouble::Script> script, std::string album)
      : script_(std::move(script)), album_(std::move(album)), status_(script_->status) {
    script_->log.add("create " + album_);
  }
  // The queued callbacks capture this, so they must end with the roll.
  ~PhotoRollDouble() override { scope_.destroy(); }

  PhotoRollStatus permissionStatus() const override { return status_; }

  void requestPermission() override {
    script_->log.add(std::string("requestPermission ") + photoRollStatusName(status_));
    // A settled status stays as it is and no event follows; the caller reads permissionStatus()
    // instead.
    if (status_ != PhotoRollStatus::NOT_DETERMINED) return;
    const PhotoRollStatus answer = script_->answer;
    scope_ += delayedCall(0, [this, answer] {
      // Changed before the dispatch, so a listener already sees the new status.
      status_ = answer;
      ServiceEvent e(svc::PERMISSION_STATUS, static_cast<int>(answer));
      dispatchEvent(e);
    });
  }

  void addBitmap(std::shared_ptr<const BitmapData> picture, const std::string& name) override {
    const std::string size =
        picture ? std::to_string(picture->width()) + "x" + std::to_string(picture->height())
                : std::string("none");
    script_->log.add("addBitmap " + album_ + "/" + name + " " + size);
    // Judged now, not on dispatch: an add made while the request is still pending fails, even if
    // GRANTED follows.
    const bool ok = !script_->addFails && status_ == PhotoRollStatus::GRANTED && picture;
    const std::string message = ok ? album_ + "/" + name + ".png" : "scripted failure";
    scope_ += delayedCall(0, [this, ok, message] {
      ServiceEvent e(ok ? svc::PHOTO_ADDED : svc::PHOTO_ADD_FAILED, 0, message);
      dispatchEvent(e);
    });
  }

 private:
  // Declared before status_, whose initializer reads through it.
  std::shared_ptr<PhotoRollsDouble::Script> script_;
  std::string album_;
  PhotoRollStatus status_;
  Scope scope_;
};

}  // namespace

PhotoRollsDouble::PhotoRollsDouble(const Settings& settings) {
  script_->status = statusSetting(settings, "photoRoll.double.status", script_->status);
  script_->answer = statusSetting(settings, "photoRoll.double.answer", script_->answer);
  // Any value other than "fails" lets adds succeed.
  script_->addFails = settings.getString("photoRoll.double.add", "ok") == "fails";
}

std::shared_ptr<PhotoRoll> PhotoRollsDouble::create(const std::string& album) {
  return std::make_shared<PhotoRollDouble>(script_, album);
}

}  // namespace plat

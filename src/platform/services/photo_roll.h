// Photo roll: where a saved picture goes for the user to find it, and the permission to put it
// there. One PhotoRoll object serves one saving.
//
// Who calls what, and when:
// - The caller makes a PhotoRoll for one saving (PhotoRolls::create, with the album's folder
//   name), listens for its reports, calls requestPermission() and then reads permissionStatus().
//   While that is NOT_DETERMINED it waits for svc::PERMISSION_STATUS (code: the new status).
// - Once the status is GRANTED, addBitmap(picture, name) stores the picture as
//   "<album>/<name>.png"; a name already taken gets "-1", "-2" ..., so no picture is ever
//   overwritten. It reports svc::PHOTO_ADDED (message: the stored path, relative to the pictures
//   folder) or svc::PHOTO_ADD_FAILED (message: why). addBitmap without the permission fails.
// - svc::PHOTO_ROLL_ERROR (message: why) reports a problem of the service itself, for example
//   the reason of a denial.
// - Every report comes later, on the frame loop, never inside the call. Dropping the object (or
//   cancelling the listeners' tokens) ends its reports; a write already started still finishes.
//
// DesktopPhotoRoll:
//   [x] the roll is the album folder in the user's pictures folder (Root::Pictures, from
//       XDG_PICTURES_DIR), made when missing
//   [x] permission: GRANTED when that folder can be made and written, DENIED otherwise, with a
//       PHOTO_ROLL_ERROR naming why
//   [x] the PNG is written off the app thread (Runtime::background), created exclusively
//   [ ] no system prompt: the status is never NOT_DETERMINED after requestPermission
// PhotoRollsDouble (tests, chosen by name "photoRoll"): a scripted status before and after the
//   request, a scripted answer to addBitmap, a call log shared by every object it makes; it
//   writes nothing. The settings "photoRoll.double.status", "photoRoll.double.answer" (each
//   NOT_DETERMINED, GRANTED or DENIED) and "photoRoll.double.add" ("ok" or "fails") script it
//   for flow tests.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/events/event_dispatcher.h"
#include "platform/events/token.h"
#include "platform/io/files.h"
#include "platform/services/scripted_answer.h"
#include "platform/services/service_events.h"

namespace plat {

class BitmapData;
class Settings;

enum class PhotoRollStatus { NOT_DETERMINED = 0, GRANTED = 1, DENIED = 2 };

// "NOT_DETERMINED", "GRANTED", "DENIED"; nullopt for any other text.
std::optional<PhotoRollStatus> photoRollStatusFromName(std::string_view name);
const char* photoRollStatusName(PhotoRollStatus status);

class PhotoRoll : public EventDispatcher {
 public:
  virtual PhotoRollStatus permissionStatus() const = 0;
  virtual void requestPermission() = 0;
  virtual void addBitmap(std::shared_ptr<const BitmapData> picture, const std::string& name) = 0;
};

// Makes the photo-roll objects (owned by the service registry).
class PhotoRolls {
 public:
  virtual ~PhotoRolls() = default;
  // `album`: the folder name the pictures go to (a plain relative path).
  virtual std::shared_ptr<PhotoRoll> create(const std::string& album) = 0;
};

class DesktopPhotoRolls final : public PhotoRolls {
 public:
  std::shared_ptr<PhotoRoll> create(const std::string& album) override;
};

class PhotoRollsDouble final : public PhotoRolls {
 public:
  struct Script {
    PhotoRollStatus status = PhotoRollStatus::GRANTED;  // before the request
    // The status a request brings (with PERMISSION_STATUS on the next frame when the status was
    // NOT_DETERMINED; at once otherwise).
    PhotoRollStatus answer = PhotoRollStatus::GRANTED;
    bool addFails = false;
    CallLog log;
  };
  PhotoRollsDouble() = default;
  explicit PhotoRollsDouble(const Settings& settings);
  Script& script() { return *script_; }
  CallLog& log() { return script_->log; }
  std::shared_ptr<PhotoRoll> create(const std::string& album) override;

 private:
  std::shared_ptr<Script> script_ = std::make_shared<Script>();
};

}  // namespace plat

// Reports of the service stand-ins: one event class with the few fields reports carry, the
// report names, and the call log every test double keeps.
//
// Every report arrives later, on the frame loop (a delayed call on the current Runtime), never
// inside the call that caused it. Listening returns a token (EventDispatcher); no report reaches
// a listener after its token is cancelled or after the reporting object is destroyed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/events/event.h"

namespace plat {

class ServiceEvent : public Event {
 public:
  explicit ServiceEvent(std::string type, int code = 0, std::string message = {},
                        std::string url = {}, bool cancelable = false)
      : Event(std::move(type), false, cancelable),
        code(code),
        message(std::move(message)),
        url(std::move(url)) {}
  int code = 0;         // an error code, a consent status, an outcome
  std::string message;  // an error text
  std::string url;      // web view navigations
};

// Report names.
namespace svc {
// adverts
inline constexpr const char* READY = "ready";           // the ads service is set up
inline constexpr const char* LOADED = "loaded";         // an advert (or store view) loaded
inline constexpr const char* LOAD_ERROR = "loadError";  // code: the network's error code
inline constexpr const char* SHOWN = "shown";
inline constexpr const char* FAILED_TO_SHOW = "failedToShow";
inline constexpr const char* REWARD = "reward";        // rewarded advert: reward granted
inline constexpr const char* DISMISSED = "dismissed";  // advert, consent form, store view
// consent
inline constexpr const char* UPDATE_SUCCESS = "updateSuccess";
inline constexpr const char* UPDATE_FAILURE = "updateFailure";  // code: error id; message
inline constexpr const char* FORM_LOADED = "formLoaded";
inline constexpr const char* FORM_LOAD_FAILED = "formLoadFailed";
// rating
inline constexpr const char* REVIEW_COMPLETE = "reviewComplete";
inline constexpr const char* DIALOG_DISPLAYED = "dialogDisplayed";
inline constexpr const char* DIALOG_CANCELLED = "dialogCancelled";
inline constexpr const char* DIALOG_DECLINED = "dialogDeclined";
inline constexpr const char* DIALOG_LATER = "dialogLater";
inline constexpr const char* DIALOG_RATE = "dialogRate";
// store view
inline constexpr const char* DISPLAYED = "displayed";
inline constexpr const char* FAILED = "failed";
// web view
inline constexpr const char* LOCATION_CHANGING = "locationChanging";  // url; cancelable
inline constexpr const char* WEB_ERROR = "webError";
// remote configuration, URL monitor
inline constexpr const char* FETCH_COMPLETE = "fetchComplete";
inline constexpr const char* FETCH_ERROR = "fetchError";  // message
inline constexpr const char* STATUS = "status";           // code: 1 available, 0 not
// photo roll
inline constexpr const char* PERMISSION_STATUS = "permissionStatus";  // code: PhotoRollStatus
inline constexpr const char* PHOTO_ADDED = "photoAdded";              // message: the file
inline constexpr const char* PHOTO_ADD_FAILED = "photoAddFailed";     // message: why
inline constexpr const char* PHOTO_ROLL_ERROR = "photoRollError";     // message: why
}  // namespace svc

// What a test double was asked, in order: one entry per call, "operation arg arg...", with the
// time of the call on the current Runtime's clock (0 without a Runtime).
class CallLog {
 public:
  void add(std::string entry);
  const std::vector<std::string>& entries() const { return entries_; }
  const std::vector<double>& times() const { return times_; }
  // Clock time of the first entry starting with `prefix`, or -1.
  double timeOf(std::string_view prefix) const {
    int i = indexOf(prefix);
    return i < 0 ? -1 : times_[static_cast<std::size_t>(i)];
  }
  // Entries that start with `prefix` (an operation name, or an operation and its arguments).
  int count(std::string_view prefix) const {
    int n = 0;
    for (auto& e : entries_)
      if (e.starts_with(prefix)) ++n;
    return n;
  }
  bool has(std::string_view prefix) const { return count(prefix) > 0; }
  // Position of the first entry starting with `prefix`, or -1.
  int indexOf(std::string_view prefix) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].starts_with(prefix)) return static_cast<int>(i);
    return -1;
  }
  void clear() {
    entries_.clear();
    times_.clear();
  }

 private:
  std::vector<std::string> entries_;
  std::vector<double> times_;
};

}  // namespace plat

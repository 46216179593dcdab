// SurpriseSection: the surprise pick: a random item of the "surprise" category is started, and
// the screen that asked is remembered (Global::surpriseSource) so that leaving a narrated story
// picked this way goes back there.
#pragma once

#include <vector>

#include "app/core/Global.h"

namespace app {

// Static only.
class SurpriseSection {
 public:
  SurpriseSection() = delete;

  // Takes the "surprise" records of the current language, picks one uniformly and hands it to
  // ContentManager::handleContent, then records Global::currentScreen (still the caller's
  // screen: no player has set its id yet) as Global::surpriseSource. An empty category is
  // traced and nothing starts. A pick whose content pack is not on the device takes the
  // thumbnails' path (PackDownload): the pack downloads with its bar, then the item opens.
  static void show();

  // The records of the last show() and the one picked (null when nothing was).
  static const std::vector<ContentRecordPtr>& records() { return s_records; }
  static const ContentRecordPtr& picked() { return s_picked; }

  static void reset();

 private:
  static std::vector<ContentRecordPtr> s_records;
  static ContentRecordPtr s_picked;
};

}  // namespace app

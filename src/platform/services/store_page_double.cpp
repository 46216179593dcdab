// Scripted store page double: supports flags and report sequences from its script, call log.
#include "platform/services/store_page.h"

namespace plat {

// Plays a store page from a script: calls are logged, and the show and dismiss calls each take the
// next answer from their own queue. The resulting reports are scheduled through scope_, which ends
// with the object.
StorePageDouble::~StorePageDouble() {
  scope_.destroy();
}

bool StorePageDouble::supportsProductView() const {
  script_.log.add("supportsProductView");
  return script_.productView;
}

bool StorePageDouble::supportsProductOverlay() const {
  script_.log.add("supportsProductOverlay");
  return script_.productOverlay;
}

void StorePageDouble::answer(AnswerQueue& q) {
  ScriptedAnswer a = q.next();
  // This comes before scheduling, so an answer that raises leaves no reports pending; the call is
  // already logged by then.
  raiseIfScripted(a);
  scheduleReports(*this, scope_, a);
}

void StorePageDouble::showProductView(const std::string& storeId) {
  script_.log.add("showProductView " + storeId);
  answer(script_.view);
}

void StorePageDouble::showProductOverlay(const std::string& storeId, const std::string& position) {
  script_.log.add("showProductOverlay " + storeId + " " + position);
  answer(script_.overlay);
}

void StorePageDouble::dismissOverlay() {
  script_.log.add("dismissOverlay");
  answer(script_.dismissOverlay);
}

}  // namespace plat

// InitHandler: the fixed service start order.
#include "app/core/InitHandler.h"

#include "app/core/AndroidHandler.h"
#include "app/core/Constants.h"
#include "app/core/FirebaseHandler.h"
#include "app/core/Global.h"
#include "app/core/Language.h"
#include "app/core/LoadFont.h"
#include "app/core/LoadingScreen.h"
#include "app/core/RemoteConfigFirebase.h"
#include "app/core/SharedObjectController.h"
#include "app/core/StubServices.h"
#include "app/home/CategoriesVO.h"
#include "app/home/MainButtons.h"
#include "app/parents/NativeRateUs.h"
#include "app/promo/Features.h"
#include "app/promo/MoreApps.h"
#include "app/stories/QuizXML.h"

namespace app {

void InitHandler::init() {
  SharedObjectController::getIns().init();  // before Global, which reads the music switch
  Global::init();
  if (Global::fontLoader) Global::fontLoader->init();
  AndroidHandler::init();  // the back key works from here on, during the logo too
  MoreApps::init();
  if (Global::platform == SupportedPlatforms::IOS) PremiumMoreApps::init();
  Language::init();
  LoadingScreen::init();
  MainButtons::init();
  FirebaseHandler::init();  // after Global (names by platform), before the remote fetch
  QuizXML::init();
  PreHomeScreen_MoreApps::init();
  CategoriesVO::initialize();
  Features::init();
  RemoteConfigFirebase::setup();
  AppShortcuts::init();
  NativeRateUs::init();
  HapticManager::init();
}

}  // namespace app

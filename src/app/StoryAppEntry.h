// StoryAppEntry: the story app plugged into the host. It opens the key-value store in the
// storage folder and makes it current, tells the session the screen id, and starts the app on
// the runtime's stage; at the end it stops the app's listeners and flushes the store.
#pragma once

#include <memory>

#include "platform/host/app_entry.h"

namespace plat {
class Stage;
}

namespace app {

std::unique_ptr<plat::host::AppEntry> makeStoryApp();

// Builds the packaged symbol libraries, then starts the app on the stage (Main::init). The
// key-value store and the services must be current already.
void startApp(std::shared_ptr<plat::Stage> stage);

// Cancels the app's listeners, timers and screens and puts its singletons back to before
// start-up, in the fixed order of AppSingletons (the entry's stop, and tests that start the
// app twice in one process). Leaves the key-value store alone.
void resetApp();

}  // namespace app

// DataIds: the ids of the app's data that no screen may show as text (language codes, UI text
// block and entry keys, catalogue category keys and record fields), for the layout check of
// scripted runs.
#pragma once

#include <string>
#include <vector>

namespace app {

// Every id of the loaded UI texts and catalogue.
std::vector<std::string> dataIds();
// Every text of the current language's UI texts (an English "Tracing" is a text for people,
// though "Tracing" is also a key).
std::vector<std::string> currentTexts();

}  // namespace app

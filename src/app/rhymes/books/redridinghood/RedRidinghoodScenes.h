// The riding-hood book as data: its description for the frame and its scenes in the scene-table
// vocabulary (app/rhymes/SceneTable.h): sixteen scenes; the reading book shows its end picture
// after page 16, the sung book its dimmed end at the song's tick 1195.
#pragma once

#include <vector>

#include "app/rhymes/RhymeTextBox.h"
#include "app/rhymes/SceneTable.h"
#include "app/rhymes/SungSceneBook.h"

namespace app::redridinghood {

const scenes::BookRow& book();
// What the two classes need of the book.
const BookData& data();
// The scenes in book order (scene N at index N - 1), as the reading pages show them, and as the
// sung class shows them.
const std::vector<scenes::SceneRow>& scenes();
const std::vector<scenes::SceneRow>& sungScenes();
// The reading pages (page N at index N - 1).
const std::vector<PageTiming>& pages();
// The pause table of all sixteen pages (row N - 1 for page N), as page 1 builds it in "forme".
const std::vector<std::vector<double>>& pauseTable();
// The word count of each of the sixteen pages.
const std::vector<int>& pageWords();

}  // namespace app::redridinghood

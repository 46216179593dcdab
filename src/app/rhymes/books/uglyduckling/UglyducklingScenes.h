// The duckling book as data: its description for the frame and its scenes in the scene-table
// vocabulary (app/rhymes/SceneTable.h): its sixteen scenes, which both classes show, and the
// sixteen reading pages.
#pragma once

#include <vector>

#include "app/rhymes/RhymeTextBox.h"
#include "app/rhymes/SceneTable.h"
#include "app/rhymes/SungSceneBook.h"

namespace app::uglyduckling {

const scenes::BookRow& book();
// What the two classes need of the book.
const BookData& data();
// The scenes in book order (scene N at index N - 1), as both classes show them.
const std::vector<scenes::SceneRow>& scenes();
// The reading pages (page N at index N - 1): text field width, phrases (ms,
// words) and the pause after each phrase but the last.
const std::vector<PageTiming>& pages();
// The pause table of all sixteen pages (row N - 1 for page N), as page 1 builds it in "forme".
const std::vector<std::vector<double>>& pauseTable();
// The word count of each of the sixteen pages.
const std::vector<int>& pageWords();

}  // namespace app::uglyduckling

// The three-pigs book as data: its description for the frame and its scenes in the scene-table
// vocabulary (app/rhymes/SceneTable.h), which both classes show, and its reading pages.
// Sounds go by their number in each scene's list (SoundClass_Final); the sung scenes leave in
// their song windows, and the book ends at tick 1156.
#pragma once

#include <vector>

#include "app/rhymes/RhymeTextBox.h"
#include "app/rhymes/SceneTable.h"
#include "app/rhymes/SungSceneBook.h"

namespace app::threelittlepigs {

const scenes::BookRow& book();
// What the two classes need of the book.
const BookData& data();
// The eighteen scenes in book order (scene N at index N - 1); the last one leaves at the book's
// end tick.
const std::vector<scenes::SceneRow>& scenes();
// The eighteen reading pages (page N at index N - 1).
const std::vector<PageTiming>& pages();
// The song window of each of the eighteen scenes, as the book gives it ({first, last} ticks;
// scene 18 has none: {-1, -1}).
const std::vector<std::pair<int, int>>& windows();
// The pause table of all eighteen pages (row N - 1 for page N), as page 1 builds it in "forme".
const std::vector<std::vector<double>>& pauseTable();
// The word count of each of the eighteen pages.
const std::vector<int>& pageWords();

}  // namespace app::threelittlepigs

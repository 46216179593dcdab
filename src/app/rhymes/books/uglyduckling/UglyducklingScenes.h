// The duckling book as data: its description for the frame and its scenes in the scene-table
// vocabulary (app/rhymes/SceneTable.h). Scenes 1 to 4 are written so far; the sung book ends
// after scene 4 and the reading book after scene 3 until the later scenes are added.
// FIXME(duckling-scenes): scenes 5 to 16.
#pragma once

#include <vector>

#include "app/rhymes/SceneTable.h"

namespace app::uglyduckling {

const scenes::BookRow& book();
// The scenes in book order (scene N at index N - 1), as both classes show them.
const std::vector<scenes::SceneRow>& scenes();

}  // namespace app::uglyduckling

// CategoriesVO: the category -> voice-over table.
#include "app/home/CategoriesVO.h"

#include "app/home/CategoryNames.h"

namespace app {

// Maps category keys to the paths of their spoken phrases in one static table, filled by
// initialize() and emptied by reset(). Keys compare by exact spelling and case, so "Free" is found
// and "free" is not. Readers should look up with find(): indexing a key that has no phrase, such
// as "surprise", would insert an empty path.
std::map<std::string, std::string> CategoriesVO::categories;

void CategoriesVO::initialize() {
  const std::string dir = "AppSounds/CategoryVOs/";
  // Assigning replaces the whole map, so entries added elsewhere do not outlive a second call.
  // FREE, for example, gets "AppSounds/CategoryVOs/Are you ready to read some awesome
  // stories.mp3".
  categories = {
      {CategoryNames::FREE, dir + "Are you ready to read some awesome stories.mp3"},
      {CategoryNames::TRACING, dir + "Trace letters numbers and shapes!.mp3"},
      {CategoryNames::FABLES, dir + "Fables with a lesson to learn!.mp3"},
      {CategoryNames::SHAPES, dir + "Make friends with shapes!.mp3"},
      {CategoryNames::VEGETABLES, dir + "We love vegetables!.mp3"},
      {CategoryNames::MORAL, dir + "Moral stories are great!.mp3"},
      {CategoryNames::FAIRY_TALES, dir + "Enchanting fairy tales!.mp3"},
      {CategoryNames::FRUITS, dir + "Fruits are amazing!.mp3"},
      {CategoryNames::EARLY_READING, dir + "Begin your reading journey!.mp3"},
      {CategoryNames::ANIMALS, dir + "Stories about animals!.mp3"},
      {CategoryNames::ANIMALS2, dir + "Know more about animals!.mp3"},
      {CategoryNames::BEDTIME, dir + "Bedtime storybook!.mp3"},
      {CategoryNames::PHONICS, dir + "Stories about letter sounds!.mp3"},
      {CategoryNames::GOOD_MANNERS, dir + "Stories that teach good manners!.mp3"},
      {CategoryNames::VEHICLES, dir + "Learn about vehicles!.mp3"},
      {CategoryNames::PEMSY, dir + "Find out what Pemsy is doing!.mp3"},
      {CategoryNames::SPACE, dir + "Travel through space!.mp3"},
      {CategoryNames::FUN, dir + "Time for some fun!.mp3"},
      {CategoryNames::HOLIDAYS, dir + "We love holidays!.mp3"},
  };
}

void CategoriesVO::reset() {
  categories.clear();
}

}  // namespace app

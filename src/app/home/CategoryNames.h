// CategoryNames: the category keys of the catalogue as named constants.
#pragma once

namespace app {

// Static only. The trophy counters read ANIMALS, FABLES and SPACE; the others name the keys
// for whoever reads the catalogue.
struct CategoryNames {
  CategoryNames() = delete;

  static constexpr const char* FREE = "Free";
  static constexpr const char* SURPRISE = "surprise";
  static constexpr const char* TRACING = "Tracing";
  static constexpr const char* FABLES = "fables";
  static constexpr const char* SHAPES = "shapes";
  static constexpr const char* VEGETABLES = "vegetables";
  static constexpr const char* MORAL = "moral";
  static constexpr const char* FAIRY_TALES = "fairyTales";
  static constexpr const char* FRUITS = "fruits";
  static constexpr const char* EARLY_READING = "earlyReading";
  static constexpr const char* ANIMALS = "Animals";
  static constexpr const char* ANIMALS2 = "Animals2";
  static constexpr const char* BEDTIME = "bedtime";
  static constexpr const char* PHONICS = "Phonics";
  static constexpr const char* GOOD_MANNERS = "goodManners";
  static constexpr const char* VEHICLES = "vehicles";
  static constexpr const char* PEMSY = "Pemsy";
  static constexpr const char* SPACE = "Space";
  static constexpr const char* FUN = "Fun";
  static constexpr const char* HOLIDAYS = "holidays";
};

}  // namespace app

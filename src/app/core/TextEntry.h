// TextEntry: one UI text record as initFont takes it (text, font size, optional line spacing).
#pragma once

#include <string>

namespace app {

// Entries of the UI text file carry their size as written ("40"); screens also build literal
// records (the gate's digits, the download bar's "0%"). The size and the line spacing are read
// as numbers by initFont: an empty or unreadable size reads as 0, an empty verticalGap as none.
struct TextEntry {
  std::string text;
  std::string size;
  std::string verticalGap;

  // A record whose text is a number, shown as that number's text ("7", "0.5").
  static TextEntry ofNumber(double value, double size);
  // A literal record with a numeric size.
  static TextEntry of(std::string text, double size);
};

// A number written the way the app shows it: whole numbers without a decimal point, others with
// up to 15 significant digits, independently of the process locale.
std::string numberText(double value);

}  // namespace app

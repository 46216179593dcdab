// Language: the UI text file reader and safe text lookups.
#include "app/core/Language.h"

#include "platform/io/xml.h"
#include "platform/util/trace.h"

namespace app {
namespace {

// Never destroyed: a read still pending at process exit must not be cancelled after the
// runtime that holds it is gone.
plat::Token& pendingRead() {
  static auto* token = new plat::Token();
  return *token;
}

// Exactly three characters are replaced, and only at the first match: "a &ltb &ltc" becomes "a <b
// &ltc". A semicolon after the match would stay in the text.
std::string entryText(std::string text) {
  auto at = text.find("&lt");
  if (at != std::string::npos) text.replace(at, 3, "<");
  return text;
}

EntryTable readEntries(const plat::XmlElement& block) {
  EntryTable table;
  for (const auto* entry : block.childrenNamed("Entry")) {
    // Only size and text come from the file; the record's other fields, such as verticalGap, keep
    // their defaults.
    TextEntry e;
    e.size = entry->attribute("size");
    e.text = entryText(entry->text);
    table[entry->attribute("name")] = std::move(e);
  }
  return table;
}

BlockTable readBlocks(const plat::XmlElement& language) {
  BlockTable table;
  // Assignment replaces a whole block, so entries of an earlier block with the same name are not
  // merged in.
  for (const auto* block : language.childrenNamed("Block"))
    table[block->attribute("name")] = readEntries(*block);
  return table;
}

}  // namespace

void Language::init() {
  // The token is kept so that reset() can cancel the read. The callbacks capture nothing and write
  // to static state, so no object has to outlive them.
  pendingRead() = plat::loadXmlFile(
      FILE, [](const plat::XmlElement& root) { read(root); },
      [](const std::string& message) {
        plat::trace(std::string("Language: the UI text file ") + FILE +
                    " was not read: " + message);
      });
}

void Language::read(const plat::XmlElement& root) {
  // The element name is the lookup key and must equal the language code exactly. Nothing is
  // cleared first, so languages absent from this document keep what an earlier read gave them.
  for (const auto& language : root.children) {
    Global::appTexts[language.name] = readBlocks(language);
    Global::fontNames[language.name] =
        FontPair{language.attribute("customFont"), language.attribute("customFontClass")};
  }
  // Both steps look up currentLanguage in the tables filled above, so they have to follow the
  // loop.
  Global::setLangFont();
  applyCurrentLanguage();
}

void Language::applyCurrentLanguage() {
  auto it = Global::appTexts.find(Global::currentLanguage);
  if (it == Global::appTexts.end()) {
    plat::trace("Language: no UI texts for the language \"" + Global::currentLanguage + "\"");
    Global::currentLanguageTexts.clear();
    return;
  }
  // This is a copy, so later changes to appTexts stay unseen until this method runs again.
  Global::currentLanguageTexts = it->second;
}

bool Language::hasText(std::string_view block, std::string_view key) {
  auto b = Global::currentLanguageTexts.find(std::string(block));
  if (b == Global::currentLanguageTexts.end()) return false;
  return b->second.count(std::string(key)) != 0;
}

TextEntry Language::getText(std::string_view block, std::string_view key) {
  auto b = Global::currentLanguageTexts.find(std::string(block));
  if (b == Global::currentLanguageTexts.end()) {
    plat::traceMissing("Language: no text block \"" + std::string(block) + "\" in \"" +
                       Global::currentLanguage + "\"");
    return {};
  }
  auto e = b->second.find(std::string(key));
  if (e == b->second.end()) {
    plat::traceMissing("Language: no text \"" + std::string(key) + "\" in block \"" +
                       std::string(block) + "\" of \"" + Global::currentLanguage + "\"");
    return {};
  }
  // Returned by value, so a caller may keep the record across a language change.
  return e->second;
}

// Cancels the read only; the tables belong to Global and are emptied by Global::reset.
void Language::reset() {
  pendingRead().cancel();
}

}  // namespace app

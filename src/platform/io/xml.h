// XML: a small read-only DOM (names, attributes, child elements, text) parsed from UTF-8 text,
// lenient about the forms shipped story files use, plus locale-free number parsing and an
// asynchronous load of a text file from the application folder.
//
// Accepted beyond strict XML: attributes that follow a closing quote with no blank
// (`<a x='1'y="2"/>`), single-quoted values, blanks around "=" and before ">". Comments and
// processing instructions are skipped. Refused: any DOCTYPE (and with it every DTD and entity
// declaration); only the predefined entities and numeric character references are resolved.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/events/token.h"
#include "platform/io/files.h"

namespace plat {

// One element: its name, attributes in document order, child elements in document order and
// the text directly inside it (text and CDATA children joined, comments left out).
struct XmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<XmlElement> children;
  std::string text;

  // The attribute's value, or null when the element has none of that name.
  const std::string* findAttribute(std::string_view attrName) const;
  // The attribute's value, or fallback when absent.
  std::string attribute(std::string_view attrName, std::string_view fallback = {}) const;
  bool hasAttribute(std::string_view attrName) const { return findAttribute(attrName) != nullptr; }
  // The first child element of that name, or null.
  const XmlElement* child(std::string_view childName) const;
  // Every child element of that name, in document order.
  std::vector<const XmlElement*> childrenNamed(std::string_view childName) const;
};

// The outcome of a parse: ok with a root element, or an error message that gives the offset
// (in bytes, in the text that was passed in) where the parser stopped.
struct XmlDocument {
  bool ok = false;
  XmlElement root;
  std::string error;
  std::size_t errorOffset = 0;
};

// Parses UTF-8 text (a UTF-8 byte-order mark is allowed). Never throws; bad input gives
// ok == false and a message.
XmlDocument parseXml(std::string_view text);

// The lenient pre-pass on its own: inserts a blank between attributes that follow a closing
// quote directly, inside tags only (text, comments, CDATA and processing instructions are left
// as they are). insertedAt, when given, receives the offsets in the input where blanks went in.
std::string xmlSeparateAttributes(std::string_view text,
                                  std::vector<std::size_t>* insertedAt = nullptr);

// A number written in a file, read independently of the process locale: decimal ("0.41", "-3",
// "1e3", " 12 ") or "0x" and hex digits, as colours are written ("0xff0000"). Surrounding blanks
// are allowed; anything else left over makes it nullopt.
std::optional<double> parseNumber(std::string_view text);

// Reads and parses a file synchronously. A missing file or a parse error gives ok == false.
XmlDocument readXmlFile(const std::string& path);

// Asynchronous load of a text file from the application folder: the file is read (through
// files, so a bad path such as "../x" or "/abs" counts as not found) and parsed on a later frame
// (a delayed call on the current Runtime), then exactly one of onLoaded or onFailure runs, on
// the main thread. Cancelling the token before then means neither runs.
Token loadXmlFile(std::string_view relativePath,
                  std::function<void(const XmlElement& root)> onLoaded,
                  std::function<void(const std::string& message)> onFailure,
                  const Files& files = Files::current());

}  // namespace plat

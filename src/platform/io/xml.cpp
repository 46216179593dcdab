// XML reading: the attribute-separating pre-pass, pugixml parsing into our own DOM, DOCTYPE
// refusal, locale-free numbers and the file loaders.
//
// Implemented:
//   [x] attributes glued to a closing quote, single quotes, blanks around "=" and before ">"
//   [x] comments, CDATA, processing instructions and the XML declaration skipped
//   [x] DOCTYPE refused; only predefined entities and character references resolved
//   [x] error messages with the offset in the caller's text; nesting capped at 256 levels
// Missing:
//   [ ] encodings other than UTF-8 (a UTF-16 file is read as bytes and fails to parse)
#include "platform/io/xml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "platform/loop/timer.h"
#include "platform/util/trace.h"

namespace plat {

// ---------------------------------------------------------------------------------------------
// DOM accessors

const std::string* XmlElement::findAttribute(std::string_view attrName) const {
  for (auto& [k, v] : attributes)
    if (k == attrName) return &v;
  return nullptr;
}

std::string XmlElement::attribute(std::string_view attrName, std::string_view fallback) const {
  const std::string* v = findAttribute(attrName);
  return v ? *v : std::string(fallback);
}

const XmlElement* XmlElement::child(std::string_view childName) const {
  for (auto& c : children)
    if (c.name == childName) return &c;
  return nullptr;
}

std::vector<const XmlElement*> XmlElement::childrenNamed(std::string_view childName) const {
  std::vector<const XmlElement*> out;
  for (auto& c : children)
    if (c.name == childName) out.push_back(&c);
  return out;
}

// ---------------------------------------------------------------------------------------------
// Pre-pass

namespace {

bool startsWith(std::string_view s, std::size_t at, std::string_view prefix) {
  return s.size() - at >= prefix.size() && s.substr(at, prefix.size()) == prefix;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Scans markup the way an XML reader does, so that quotes inside text, comments, CDATA and
// processing instructions are never taken for attribute quotes. Calls onDoctype with the offset
// of a "<!DOCTYPE" found in markup position.
struct Scanner {
  std::string_view in;
  std::string out;
  std::vector<std::size_t>* inserted = nullptr;
  std::size_t doctypeAt = std::string_view::npos;

  // Copies in[i, end) and returns end; end is clamped to the input's size.
  std::size_t copyUntil(std::size_t i, std::size_t end) {
    end = std::min(end, in.size());
    out.append(in.substr(i, end - i));
    return end;
  }
  // Copies up to and including the terminator (or to the end of input when it is missing).
  std::size_t copyThrough(std::size_t i, std::string_view terminator) {
    std::size_t at = in.find(terminator, i);
    return copyUntil(i, at == std::string_view::npos ? in.size() : at + terminator.size());
  }

  // A start tag from its '<': inserts a blank after a closing quote that is followed directly
  // by another attribute.
  std::size_t startTag(std::size_t i) {
    out.push_back(in[i++]);
    while (i < in.size()) {
      char c = in[i];
      if (c == '>') {
        out.push_back(c);
        return i + 1;
      }
      if (c == '<') return i;  // a broken tag; let the parser report it
      if (c == '"' || c == '\'') {
        std::size_t close = in.find(c, i + 1);
        if (close == std::string_view::npos) return copyUntil(i, in.size());
        i = copyUntil(i, close + 1);
        if (i < in.size() && !isBlank(in[i]) && in[i] != '>' && in[i] != '/' && in[i] != '?') {
          if (inserted) inserted->push_back(i);
          out.push_back(' ');
        }
        continue;
      }
      out.push_back(c);
      ++i;
    }
    return i;
  }

  // "<!" markup other than comments and CDATA: a declaration, skipped with its bracketed
  // internal subset and quoted strings.
  std::size_t declaration(std::size_t i) {
    if (startsWith(in, i, "<!DOCTYPE") && doctypeAt == std::string_view::npos) doctypeAt = i;
    std::size_t start = i;
    int depth = 0;
    for (i += 2; i < in.size(); ++i) {
      char c = in[i];
      if (c == '"' || c == '\'') {
        std::size_t close = in.find(c, i + 1);
        if (close == std::string_view::npos) break;
        i = close;
      } else if (c == '[') {
        ++depth;
      } else if (c == ']') {
        if (depth > 0) --depth;
      } else if (c == '>' && depth == 0) {
        return copyUntil(start, i + 1);
      }
    }
    return copyUntil(start, in.size());
  }

  void run() {
    out.reserve(in.size() + in.size() / 32 + 16);
    std::size_t i = 0;
    while (i < in.size()) {
      std::size_t lt = in.find('<', i);
      if (lt == std::string_view::npos) {
        copyUntil(i, in.size());
        break;
      }
      i = copyUntil(i, lt);
      if (startsWith(in, i, "<!--")) {
        i = copyThrough(i, "-->");
      } else if (startsWith(in, i, "<![CDATA[")) {
        i = copyThrough(i, "]]>");
      } else if (startsWith(in, i, "<?")) {
        i = copyThrough(i, "?>");
      } else if (startsWith(in, i, "<!")) {
        i = declaration(i);
      } else if (startsWith(in, i, "</")) {
        i = copyThrough(i, ">");
      } else {
        i = startTag(i);
      }
    }
  }
};

// Output offset (after insertions) back to the caller's offset.
std::size_t toInputOffset(std::size_t outOffset, const std::vector<std::size_t>& inserted) {
  std::size_t shift = 0;
  for (std::size_t k = 0; k < inserted.size(); ++k)
    if (inserted[k] + k < outOffset) ++shift;
  return outOffset - shift;
}

constexpr int kMaxDepth = 256;

// Copies a pugixml element into our DOM; false when the nesting is deeper than kMaxDepth.
bool convert(const pugi::xml_node& from, XmlElement& to, int depth) {
  if (depth > kMaxDepth) return false;
  to.name = from.name();
  for (pugi::xml_attribute a = from.first_attribute(); a; a = a.next_attribute())
    to.attributes.emplace_back(a.name(), a.value());
  for (pugi::xml_node c = from.first_child(); c; c = c.next_sibling()) {
    switch (c.type()) {
      case pugi::node_element:
        to.children.emplace_back();
        if (!convert(c, to.children.back(), depth + 1)) return false;
        break;
      case pugi::node_pcdata:
      case pugi::node_cdata:
        to.text += c.value();
        break;
      default:
        break;
    }
  }
  return true;
}

XmlDocument failure(std::string message, std::size_t offset) {
  XmlDocument d;
  d.error = std::move(message) + " at offset " + std::to_string(offset);
  d.errorOffset = offset;
  return d;
}

}  // namespace

std::string xmlSeparateAttributes(std::string_view text, std::vector<std::size_t>* insertedAt) {
  Scanner s{text, {}, insertedAt};
  s.run();
  return std::move(s.out);
}

XmlDocument parseXml(std::string_view text) {
  std::size_t bom = startsWith(text, 0, "\xEF\xBB\xBF") ? 3 : 0;
  std::vector<std::size_t> inserted;
  Scanner s{text.substr(bom), {}, &inserted};
  s.run();
  if (s.doctypeAt != std::string_view::npos)
    return failure("xml: DOCTYPE refused (no DTDs or entity declarations)", s.doctypeAt + bom);

  pugi::xml_document doc;
  // Default flags: predefined entities and character references only; declarations, PIs and
  // comments are skipped; whitespace-only text is dropped.
  pugi::xml_parse_result r =
      doc.load_buffer(s.out.data(), s.out.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!r) {
    std::size_t at = toInputOffset(static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, r.offset)),
                                   inserted) + bom;
    at = std::min(at, text.size());  // pugixml may point one past the end of the buffer
    return failure(std::string("xml: ") + r.description(), at);
  }
  pugi::xml_node rootNode = doc.document_element();
  if (!rootNode) return failure("xml: no root element", text.size());

  XmlDocument d;
  if (!convert(rootNode, d.root, 1))
    return failure("xml: elements nested deeper than " + std::to_string(kMaxDepth), 0);
  d.ok = true;
  return d;
}

std::optional<double> parseNumber(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && isBlank(text[b])) ++b;
  while (e > b && isBlank(text[e - 1])) --e;
  if (e - b > 2 && text[b] == '0' && (text[b + 1] == 'x' || text[b + 1] == 'X')) {
    std::uint64_t h = 0;
    auto [ptr, ec] = std::from_chars(text.data() + b + 2, text.data() + e, h, 16);
    if (ec != std::errc() || ptr != text.data() + e) return std::nullopt;
    return static_cast<double>(h);
  }
  if (b < e && text[b] == '+') ++b;
  if (b == e) return std::nullopt;
  double v = 0;
  auto [ptr, ec] = std::from_chars(text.data() + b, text.data() + e, v);
  if (ec != std::errc() || ptr != text.data() + e) return std::nullopt;
  return v;
}

XmlDocument readXmlFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    XmlDocument d;
    d.error = "xml: cannot open " + path;
    return d;
  }
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (f.bad()) {
    XmlDocument d;
    d.error = "xml: cannot read " + path;
    return d;
  }
  XmlDocument d = parseXml(text);
  if (!d.ok) d.error += " in " + path;
  return d;
}

Token loadXmlFile(std::string_view relativePath,
                  std::function<void(const XmlElement& root)> onLoaded,
                  std::function<void(const std::string& message)> onFailure, const Files& files) {
  return delayedCall(0, [files, rel = std::string(relativePath), onLoaded = std::move(onLoaded),
                         onFailure = std::move(onFailure)] {
    XmlDocument d;
    std::optional<std::string> text = files.readText(Root::App, rel);
    if (!text) {
      d.error = "xml: not found: " + rel;
    } else {
      d = parseXml(*text);
      if (!d.ok) d.error += " in " + rel;
    }
    if (!d.ok) {
      traceWarning(d.error);
      if (onFailure) onFailure(d.error);
      return;
    }
    if (onLoaded) onLoaded(d.root);
  });
}

}  // namespace plat

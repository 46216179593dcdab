// XMLExtractor: synchronous XML reads through the lookup and the asset pack.
#include "app/core/XMLExtractor.h"

#include <exception>

#include "app/core/FileLookup.h"
#include "platform/io/files.h"
#include "platform/services/asset_pack.h"
#include "platform/util/trace.h"

namespace app {
namespace {

// Bytes as UTF-8 text: a byte-order mark is dropped (invalid sequences are left to the parser,
// which reports them).
std::string bytesToText(const std::vector<std::uint8_t>& bytes) {
  std::string text(bytes.begin(), bytes.end());
  // Only a mark at the very start is dropped; the same three bytes further on stay in the text.
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return text;
}

}  // namespace

void XMLExtractor::load(const std::string& fileLocation, SuccessFn successFn, FailureFn failureFn,
                        std::any callBackData) {
  // The callbacks go into members first because fail and parseAndDeliver read them there. A later
  // load on the same object replaces all three.
  m_successFn = std::move(successFn);
  m_failureFn = std::move(failureFn);
  m_callBackData = std::move(callBackData);

  FileLocation loc = FileLookup::getFileFromString(fileLocation);
  // A file that exists but cannot be read ends in a failure; the pack is tried only when the
  // lookup finds no file.
  if (loc.exists()) {
    auto text = plat::Files::current().readText(loc.root, loc.relative);
    if (!text) {
      fail("XMLExtractor :: cannot read " + fileLocation);
      return;
    }
    parseAndDeliver(*text, fileLocation);
    return;
  }
  const std::string packPath = FileLookup::packPathForLanguage(fileLocation);
  plat::AssetPack pack = FileLookup::openAssetPack();
  if (!pack.available()) {
    fail("XMLExtractor :: PAD not initialized: " + packPath);
    return;
  }
  auto bytes = pack.open(packPath);
  if (!bytes) {
    fail("XMLExtractor :: File not found in PAD: " + packPath);
    return;
  }
  parseAndDeliver(bytesToText(*bytes), packPath);
}

void XMLExtractor::parseAndDeliver(const std::string& text, const std::string& origin) {
  plat::XmlDocument doc = plat::parseXml(text);
  if (!doc.ok) {
    fail(origin + ": " + doc.error);
    return;
  }
  try {
    // Without a successFn the text has still been parsed, so a malformed file is reported all the
    // same. What successFn throws becomes a failure, while an exception from failureFn leaves
    // load.
    if (m_successFn) m_successFn(doc.root, m_callBackData);
  } catch (const std::exception& e) {
    fail(e.what());
  } catch (...) {
    fail(origin + ": the success callback failed");
  }
}

void XMLExtractor::fail(const std::string& message) {
  // Traced before the callback runs, so the error is logged even when no failureFn was given.
  plat::trace("XMLExtractor Error: " + message);
  if (m_failureFn) m_failureFn(message);
}

}  // namespace app

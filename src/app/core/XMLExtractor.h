// XMLExtractor: reads one XML file by relative path through the file lookup, falling back to
// the install-time asset pack ("<language>/<path>"), and parses it (leniently: single-quoted
// values, attributes without blanks between them). Synchronous: one of the callbacks has run
// when load returns. No release is needed.
//
// Every failure goes to failureFn with a message and is traced as "XMLExtractor Error: "
// followed by it: a file that cannot be read or parsed, a pack entry that is missing
// ("XMLExtractor :: File not found in PAD: <pack path>"), no pack ("XMLExtractor :: PAD not
// initialized: <pack path>"), and an exception thrown by successFn (after successFn ran).
#pragma once

#include <any>
#include <functional>
#include <string>

#include "app/core/Utilities.h"
#include "platform/io/xml.h"

namespace app {

class XMLExtractor {
 public:
  using SuccessFn = DataCallback<const plat::XmlElement&>;
  using FailureFn = std::function<void(const std::string& message)>;

  XMLExtractor() = default;

  // successFn gets the document's root element, and callBackData when it is set.
  void load(const std::string& fileLocation, SuccessFn successFn = {}, FailureFn failureFn = {},
            std::any callBackData = {});

 private:
  void parseAndDeliver(const std::string& text, const std::string& origin);
  void fail(const std::string& message);
  SuccessFn m_successFn;
  FailureFn m_failureFn;
  std::any m_callBackData;
};

}  // namespace app

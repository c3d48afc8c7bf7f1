#include "dictionary/dictionary_loader.h"

#include <algorithm>
#include <vector>

#include "dictionary/dictionary_line.h"
#include "dictionary/filing.h"

namespace yomidex {
void loadDictionary(std::string_view text, EntryStore& store) {
  std::vector<EntryNode> parsed;
  EntryNode node = makeEntryNode();
  while (!text.empty()) {
    std::size_t end = std::min(text.find('\n'), text.size());
    if (parseDictionaryLine(text.substr(0, end), node.mapped())) {
      node.key() = node.mapped().reading;
      parsed.push_back(std::move(node));
      node = makeEntryNode();
    }
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  fileInOrder(parsed, store);
}

}  // namespace yomidex

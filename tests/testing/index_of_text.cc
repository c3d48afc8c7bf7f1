/*
 * Copies the text into a text buffer, loads that into a local entry store, and builds the returned
 * index from the store.
 */
#include "testing/index_of_text.h"

#include "dictionary/dictionary_loader.h"
#include "dictionary/entry_store.h"
#include "dictionary/reading_index_builder.h"
#include "util/text_file.h"

namespace yomidex::test {

ReadingIndex indexOfText(std::string_view text) {
  EntryStore store;
  loadDictionary(TextBuffer::copyOf(text), store);
  ReadingIndex index;
  buildReadingIndex(store, index);
  return index;
}

}  // namespace yomidex::test

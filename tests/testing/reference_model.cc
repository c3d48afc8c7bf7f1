/*
 * Builds a plain model of the dictionary: file bytes become a store ordered by reading, the store
 * becomes an index ordered by romaji, and either kind of index flattens to a listing that can be
 * compared. The last function goes the other way and packs a listing into a ReadingIndex. Order
 * among equal keys is part of the result, so entries are inserted in the order they are met.
 */
#include "testing/reference_model.h"

#include <string>

#include "dictionary/dictionary_line.h"
#include "kana/kana_converter.h"
#include "util/text_file.h"

namespace yomidex::test {

ReferenceStore referenceStore(std::string_view fileBytes) {
  std::string text(fileBytes);
  applyTextMode(text);
  ReferenceStore store;
  std::string_view rest = text;
  while (!rest.empty()) {
    // A last line without a line feed gives npos, which is brought down to the remaining size.
    std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    if (!isBlankLine(line)) {
      ReferenceEntry entry = referenceParse(line);
      store.emplace(entry.reading, entry);  // after all entries with an equal key
    }
    // Skips the line feed too, but stays within the view: removing more than it holds is
    // undefined.
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return store;
}

ReferenceIndex referenceIndex(const ReferenceStore& store) {
  ReferenceIndex index;
  // Entries with equal romaji keep the store's order: by reading as written, then by place in the
  // file.
  for (const auto& [reading, stored] : store) {
    ReferenceEntry entry = stored;
    entry.reading = kanaConverter.toKatakana(entry.reading);
    index.emplace(kanaConverter.toRomaji(entry.reading), entry);
  }
  return index;
}

Listing listingOf(const ReferenceIndex& index) {
  Listing listing;
  for (const auto& [key, entry] : index) listing.emplace_back(key, entry.gloss);
  return listing;
}

Listing listingOf(const ReadingIndex& index) {
  Listing listing;
  for (std::size_t k = 0; k < index.keyCount(); ++k) {
    ReadingIndex::Run run = index.entriesOf(k);
    for (std::size_t i = run.first; i < run.last; ++i) {
      listing.emplace_back(std::string(index.key(k)), std::string(index.gloss(i)));
    }
  }
  return listing;
}

ReadingIndex readingIndexOf(const Listing& listing) {
  // Each pair its own line of the text, "key<tab>gloss", as a dictionary
  // of that many lines would have.
  std::string text;
  LargeString keyBytes;
  LargeVector<ReadingIndex::Key> keys;
  LargeVector<std::uint32_t> glosses;
  for (const auto& [key, gloss] : listing) {
    // The last key runs to the end of keyBytes, so this compares the whole of it. Only neighbours
    // are compared, which is why equal keys must stand together.
    if (keys.empty() || std::string_view(keyBytes).substr(keys.back().offset) != key) {
      keys.push_back(
          {static_cast<std::uint32_t>(keyBytes.size()), static_cast<std::uint32_t>(key.size()), 0});
      keyBytes += key;
    }
    if (!text.empty()) text += '\n';
    text.append(key).append(1, '\t');
    // Taken after the tab, so it is where the gloss starts. The pairs (a, x), (a, y), (b, z) give
    // gloss offsets 2, 6 and 10, and the keys a and b end at 2 and 3.
    glosses.push_back(static_cast<std::uint32_t>(text.size()));
    text += gloss;
    keys.back().end = static_cast<std::uint32_t>(glosses.size());
  }
  return ReadingIndex(DictionaryBytes(TextBuffer::copyOf(text)), std::move(keyBytes),
                      std::move(keys), std::move(glosses));
}

}  // namespace yomidex::test

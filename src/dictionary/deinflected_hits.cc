#include "dictionary/deinflected_hits.h"

#include <string>
#include <unordered_set>

#include "dictionary/gloss_senses.h"
#include "kana/deinflection.h"
#include "kana/reading_key.h"
#include "kana/romaji_kana.h"

namespace yomidex {
namespace {

// The word to deinflect for `query`, in EUC-JP; false for none.
bool wordToDeinflect(const Query& query, bool loose, std::string& word) {
  switch (query.kind) {
    case QueryKind::kExact:
      return loose ? kanaOfTypedRomaji(query.text, word) : kanaOfKey(query.text, word);
    case QueryKind::kJapanese:
      word = query.text;
      return true;
    case QueryKind::kPattern:
    case QueryKind::kWordPattern:
    case QueryKind::kEnglish:
      break;
  }
  return false;
}

// The word classes an entry's gloss gives it, by its parts of speech.
std::uint32_t classesOfGloss(std::string_view gloss, GlossSenses& senses) {
  parseGlossSenses(gloss, senses);
  std::uint32_t classes = 0;
  for (const Sense& sense : senses.senses) {
    for (std::string_view tag : sense.pos) classes |= classesOfPartOfSpeech(tag);
  }
  return classes;
}

}  // namespace

void findDeinflectedHits(const Query& query, bool loose, HitDetail detail, Lookups& lookups,
                         Hits& hits, DeinflectedForms& forms) {
  std::string word;
  if (!wordToDeinflect(query, loose, word)) return;
  std::unordered_set<std::size_t> answered;
  for (const Hit& hit : hits) answered.insert(hit.position);
  GlossSenses senses;
  Hits found;
  for (Deinflection& form : deinflect(word)) {
    found.clear();
    // Looked up as the query is, had it been typed as this form: romaji by
    // its key; Japanese by its key and as written.
    std::string key = readingKeyOf(form.word);
    Query asTyped = query.kind == QueryKind::kExact
                        ? Query{QueryKind::kExact, std::move(key), ""}
                        : Query{QueryKind::kJapanese, std::move(form.word), std::move(key)};
    findHits(asTyped, lookups, found);
    if (found.empty()) continue;
    lookups.fill(found, detail);
    const std::vector<std::string_view>* undone = nullptr;
    for (Hit& hit : found) {
      if ((classesOfGloss(hit.gloss, senses) & form.classes) == 0) continue;
      if (!answered.insert(hit.position).second) continue;
      if (undone == nullptr) undone = &forms.emplace_back(std::move(form.forms));
      hit.deinflectedForms = undone;
      hits.push_back(hit);
    }
  }
}

}  // namespace yomidex

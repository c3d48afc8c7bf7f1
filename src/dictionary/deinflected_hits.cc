#include "dictionary/deinflected_hits.h"

#include <string>
#include <unordered_set>

#include "kana/deinflection.h"
#include "kana/romaji_kana.h"

namespace yomidex {
namespace {

// The kana of `romaji`, a key as typed, into `kana`: ん typed as a bare n
// at its end (tabemasen, ikan) is read as n', since no key ends in a bare n.
bool kanaOfConjugatedKey(const std::string& romaji, std::string& kana) {
  if (kanaOfKey(romaji, kana)) return true;
  return !romaji.empty() && romaji.back() == 'n' && kanaOfKey(romaji + "'", kana);
}

// The word to deinflect for `query`, in EUC-JP; false for none.
bool wordToDeinflect(const Query& query, bool loose, std::string& word) {
  switch (query.conjugated) {
    case Conjugated::kRomaji:
      return loose ? kanaOfTypedRomaji(query.sought, word)
                   : kanaOfConjugatedKey(query.sought, word);
    case Conjugated::kAsTyped:
      word = query.text;
      return true;
    case Conjugated::kNothing:
      break;
  }
  return false;
}

// The word classes the senses of an entry give it, by their parts of speech.
std::uint32_t classesOf(const Answer& answer, const Hit& hit) {
  std::uint32_t classes = 0;
  const EntryParts& parts = answer.keptPartsOf(hit);
  for (std::size_t s = 0; s < parts.senseCount(); ++s) {
    for (std::string_view tag : parts.sense(s).pos) classes |= classesOfPartOfSpeech(tag);
  }
  return classes;
}

}  // namespace

void findDeinflectedHits(Lookups& lookups, bool loose, HitDetail detail, Answer& answer) {
  std::string word;
  if (!wordToDeinflect(answer.query, loose, word)) return;
  std::unordered_set<std::size_t> answered;
  for (const Hit& hit : answer.hits) answered.insert(hit.position);
  Hits found;
  for (Deinflection& form : deinflect(word)) {
    found.clear();
    findHits(queryOfForm(answer.query, form.word), lookups, found);
    if (found.empty()) continue;
    lookups.fill(found, detail);
    const std::vector<std::string_view>* undone = nullptr;
    for (Hit& hit : found) {
      if (answered.count(hit.position) != 0) continue;
      answer.keepSenses(hit);
      if ((classesOf(answer, hit) & form.classes) == 0) continue;
      answered.insert(hit.position);
      if (undone == nullptr) undone = &answer.keepForms(std::move(form.forms));
      hit.deinflectedForms = undone;
      answer.hits.push_back(hit);
    }
  }
}

}  // namespace yomidex

#include "dictionary/deinflected_hits.h"

#include <string>
#include <unordered_set>

#include "kana/deinflection.h"
#include "kana/romaji_kana.h"
#include "util/charset.h"
#include "util/euc_jp.h"

namespace yomidex {
namespace {

// Blanks inside a phrase typed in parts ("tabemasen deshita", "食べて いる"):
// ASCII blanks and the full-width space (util/euc_jp.h); the parts are read
// as written together.

// `romaji` with its parts written together; ん typed as a bare n at the
// end of a part (tabemasen, ikan) made n', since no key ends in a bare n.
std::string romajiTogether(std::string_view romaji) {
  std::string together;
  auto endPart = [&] {
    if (!together.empty() && together.back() == 'n') together += '\'';
  };
  for (char c : romaji) {
    if (isAsciiBlank(c)) {
      endPart();
    } else {
      together += c;
    }
  }
  endPart();
  return together;
}

// Verbs that follow a te-form written in kanji, as the forms are read in
// kana (EUC-JP): して下さい is してください, して頂く していただく.
struct WrittenAfterTe {
  std::string_view written;
  std::string_view kana;
};
constexpr WrittenAfterTe kWrittenAfterTe[] = {
    {"\xB2\xBC\xA4\xB5", "\xA4\xAF\xA4\xC0\xA4\xB5"},  // 下さ くださ
    {"\xC4\xBA", "\xA4\xA4\xA4\xBF\xA4\xC0"},          // 頂 いただ
};
constexpr std::string_view kTeKana[] = {"\xA4\xC6", "\xA4\xC7"};  // て, で

// `text` (EUC-JP) with its parts written together, the verbs after a
// te-form in kana.
std::string textTogether(std::string_view text) {
  std::string together;
  for (std::size_t i = 0; i < text.size();) {
    std::string_view character = text.substr(i, characterLength(text.substr(i), Charset::kEucJp));
    i += character.size();
    if ((character.size() == 1 && isAsciiBlank(character[0])) || character == kFullWidthSpace) {
      continue;
    }
    bool afterTe = false;
    for (std::string_view te : kTeKana) {
      afterTe = afterTe || (together.size() >= te.size() &&
                            std::string_view(together).substr(together.size() - te.size()) == te);
    }
    for (const WrittenAfterTe& verb : kWrittenAfterTe) {
      if (afterTe && text.substr(i - character.size(), verb.written.size()) == verb.written) {
        together.append(verb.kana);
        i += verb.written.size() - character.size();
        character = {};
        break;
      }
    }
    together.append(character);
  }
  return together;
}

// The word to deinflect for `query`, in EUC-JP; false for none.
bool wordToDeinflect(const Query& query, bool loose, std::string& word) {
  switch (query.conjugated) {
    case Conjugated::kRomaji:
      if (loose) return kanaOfTypedRomaji(query.sought, word);
      return kanaOfKey(query.sought, word) || kanaOfKey(romajiTogether(query.sought), word);
    case Conjugated::kAsTyped:
      word = textTogether(query.text);
      return true;
    case Conjugated::kNothing:
      break;
  }
  return false;
}

// The word classes the senses of an entry give it, by their parts of speech.
std::uint32_t classesOf(const Answer& answer, const Hit& hit) {
  std::uint32_t classes = 0;
  const ParsedEntry& entry = answer.keptParsedOf(hit);
  for (std::size_t s = 0; s < entry.senseCount(); ++s) {
    for (std::string_view tag : entry.sense(s).pos) classes |= classesOfPartOfSpeech(tag);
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

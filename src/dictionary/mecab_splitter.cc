#include "dictionary/mecab_splitter.h"

#include <utility>

#include "dictionary/query.h"
#include "kana/reading_key.h"
#include "util/charset.h"

namespace yomidex {
namespace {

// IPADIC's parts of speech and the forms the grouping names (EUC-JP).
constexpr std::string_view kNoun = "\xCC\xBE\xBB\xEC";                         // 名詞
constexpr std::string_view kVerb = "\xC6\xB0\xBB\xEC";                         // 動詞
constexpr std::string_view kAdjective = "\xB7\xC1\xCD\xC6\xBB\xEC";            // 形容詞
constexpr std::string_view kParticle = "\xBD\xF5\xBB\xEC";                     // 助詞
constexpr std::string_view kAuxiliary = "\xBD\xF5\xC6\xB0\xBB\xEC";            // 助動詞
constexpr std::string_view kSymbol = "\xB5\xAD\xB9\xE6";                       // 記号
constexpr std::string_view kPrefix = "\xC0\xDC\xC6\xAC\xBB\xEC";               // 接頭詞
constexpr std::string_view kDependent = "\xC8\xF3\xBC\xAB\xCE\xA9";            // 非自立
constexpr std::string_view kSuffix = "\xC0\xDC\xC8\xF8";                       // 接尾
constexpr std::string_view kSuruNoun = "\xA5\xB5\xCA\xD1\xC0\xDC\xC2\xB3";     // サ変接続
constexpr std::string_view kConjunctive = "\xC0\xDC\xC2\xB3\xBD\xF5\xBB\xEC";  // 接続助詞
constexpr std::string_view kNumber = "\xBF\xF4";                               // 数
// What IPADIC calls a number and MeCab reads as the word it makes does
// (何時 なんじ, 幾日 いくにち): the numbers that ask.
constexpr std::string_view kAskingNumbers[] = {"\xB2\xBF", "\xB4\xF4"};  // 何, 幾
constexpr std::string_view kSuru = "\xA4\xB9\xA4\xEB";                   // する
constexpr std::string_view kDa = "\xA4\xC0";                             // だ
constexpr std::string_view kDesu = "\xA4\xC7\xA4\xB9";                   // です
// The conjunctive particles that join a verb's forms: て, で, ば.
constexpr std::string_view kJoiningParticles[] = {"\xA4\xC6", "\xA4\xC7", "\xA4\xD0"};
// The particles of a list of actions, which IPADIC calls parallel (並立助詞)
// and which end a verb's form as its past does: -たり, -だり (読んだり).
constexpr std::string_view kParallel = "\xCA\xC2\xCE\xA9\xBD\xF5\xBB\xEC";  // 並立助詞
constexpr std::string_view kListingParticles[] = {"\xA4\xBF\xA4\xEA", "\xA4\xC0\xA4\xEA"};

// Whether `m` is a numeral, which MeCab reads alone, not as the word it
// makes with its counter (一人: イチ and ニン, not ひとり).
bool isNumeral(const Morpheme& m) {
  if (m.subclass != kNumber) return false;
  for (std::string_view asking : kAskingNumbers) {
    if (m.baseForm == asking) return false;
  }
  return true;
}

bool isVerbOrAdjective(const Morpheme& m) {
  return m.partOfSpeech == kVerb || m.partOfSpeech == kAdjective;
}

// What `m` is as grammar: its role as a piece of text (text_words.h);
// empty for a morpheme that is no grammar.
std::string_view grammarRoleOf(const Morpheme& m) {
  if (m.partOfSpeech == kParticle) return kParticleRole;
  if (m.partOfSpeech == kAuxiliary) return kAuxiliaryRole;
  if (m.partOfSpeech == kSymbol) return kSymbolRole;
  return {};
}

// Whether `m` conjugates the verb or adjective before it, or joins it to
// what does.
bool conjugates(const Morpheme& m, std::string_view surface) {
  if (m.partOfSpeech == kAuxiliary) return true;
  if (isVerbOrAdjective(m)) return m.subclass == kDependent || m.subclass == kSuffix;
  if (m.partOfSpeech != kParticle) return false;
  if (m.subclass == kParallel) {
    for (std::string_view listing : kListingParticles) {
      if (surface == listing) return true;
    }
  }
  if (m.subclass != kConjunctive) return false;
  for (std::string_view joining : kJoiningParticles) {
    if (surface == joining) return true;
  }
  return false;
}

// Whether `bytes` are no longer than a word looked for in text, its endings
// included: a longer stretch (a run of one kana MeCab does not know) is
// looked up as no word, so that its length costs nothing.
bool isWordLength(std::string_view bytes) {
  return characterCount(bytes, Charset::kEucJp) <= kMostWordCharacters + kMostEndingCharacters;
}

// Whether `m` is the copula, which a noun takes as a verb its endings.
bool isCopula(const Morpheme& m) {
  return m.partOfSpeech == kAuxiliary && (m.baseForm == kDa || m.baseForm == kDesu);
}

}  // namespace

MeCabSplitter::MeCabSplitter(Dictionary& dictionary, bool deinflect,
                             std::function<void(const std::string&)> report,
                             std::vector<std::string> folders)
    : dictionary_(dictionary),
      deinflect_(deinflect),
      report_(std::move(report)),
      folders_(std::move(folders)) {}

bool MeCabSplitter::loaded() {
  if (!tried_) {
    tried_ = true;
    std::string why;
    mecab_ = MeCab::open(folders_, why);
    if (report_) {
      report_(mecab_ ? "text read by MeCab with " + mecab_->dictionary()
                     : "text read by the dictionary's words: MeCab is not used: " + why);
    }
  }
  return mecab_ != nullptr;
}

Status MeCabSplitter::split(std::string_view text, std::vector<TextPiece>& pieces) {
  std::vector<Morpheme> morphemes;
  if (!loaded() || !mecab_->analyze(text, morphemes)) {
    return dictionary_.splitText(text, deinflect_, pieces);
  }
  pieces.clear();
  group(text, morphemes, pieces);
  return Status();
}

bool MeCabSplitter::isWord(std::string_view written, bool deinflect) {
  // Only Japanese, as a word of text is: a stretch with a `*` is no
  // pattern here, nor one of Latin letters romaji.
  if (!classifyQuery(written, dictionary_.loose()).readsAsText) return false;
  std::string asked(written);
  asked += deinflect ? '+' : '-';
  auto known = knownWords_.find(asked);
  if (known != knownWords_.end()) return known->second;
  AnswerOptions options;
  options.deinflect = deinflect;
  bool found = dictionary_.answer(written, options, scratch_).ok() && !scratch_.hits.empty();
  if (knownWords_.size() >= kMostKnownWords) knownWords_.clear();
  knownWords_.emplace(std::move(asked), found);
  return found;
}

void MeCabSplitter::group(std::string_view text, const std::vector<Morpheme>& morphemes,
                          std::vector<TextPiece>& pieces) {
  auto surfaceOf = [&](std::size_t i) {
    return text.substr(morphemes[i].start, morphemes[i].size);
  };
  auto stretch = [&](std::size_t first, std::size_t last) {  // morphemes [first, last)
    std::size_t start = morphemes[first].start;
    return text.substr(start, morphemes[last - 1].start + morphemes[last - 1].size - start);
  };
  std::size_t covered = 0;  // the bytes of the text in pieces so far
  // Pieces that are no word join the one before where they are the same.
  auto put = [&](TextPiece piece) {
    covered = piece.start + piece.size;
    if (!piece.word && !pieces.empty() && !pieces.back().word && pieces.back().role == piece.role) {
      pieces.back().size = covered - pieces.back().start;
    } else {
      pieces.push_back(std::move(piece));
    }
  };
  auto add = [&](TextPiece piece) {
    if (piece.start > covered) put({covered, piece.start - covered, false});  // blanks between
    put(std::move(piece));
  };
  // The key of the reading of morphemes [first, last), where MeCab gives
  // each one's, they spell kana, and it is the word's: MeCab reads a
  // number and its counter each alone (一 イチ, 人 ニン, not ひとり), and a
  // suffix as a suffix (家 カ), where it stands as a word of its own.
  auto keyOf = [&](std::size_t first, std::size_t last) {
    std::string reading;
    if (morphemes[first].subclass == kSuffix) return reading;
    for (std::size_t m = first; m < last; ++m) {
      if (morphemes[m].reading.empty() || isNumeral(morphemes[m])) return std::string();
      reading += morphemes[m].reading;
    }
    std::string key = readingKeyOf(reading);
    return spellsKana(key) ? key : std::string();
  };
  std::size_t n = morphemes.size();
  for (std::size_t i = 0; i < n;) {
    const Morpheme& head = morphemes[i];
    std::size_t end = i + 1;
    std::string lookup = head.baseForm.empty() ? std::string(surfaceOf(i)) : head.baseForm;
    std::string_view role = isAscii(surfaceOf(i)) ? kAsciiRole : grammarRoleOf(head);
    if (!role.empty()) {
      add({head.start, head.size, false, {}, {}, role});
      i = end;
      continue;
    }
    // Where the word does not conjugate, its reading here is known.
    std::size_t read = 0;  // the end of the morphemes whose reading is the word's
    if (isVerbOrAdjective(head)) {
      while (end < n && conjugates(morphemes[end], surfaceOf(end))) ++end;
    } else if (head.partOfSpeech == kNoun && end < n && head.subclass == kSuruNoun &&
               morphemes[end].partOfSpeech == kVerb && morphemes[end].baseForm == kSuru) {
      lookup = std::string(surfaceOf(i));
      read = end;
      for (++end; end < n && conjugates(morphemes[end], surfaceOf(end));) ++end;
    } else if (head.partOfSpeech != kNoun && head.partOfSpeech != kPrefix) {
      read = end;
    } else {
      // The longest run of nouns (and suffixes) that is a word.
      std::size_t longest = end;
      for (std::size_t last = end;
           last < n && morphemes[last].partOfSpeech == kNoun && isWordLength(stretch(i, last + 1));
           ++last) {
        if (isWord(stretch(i, last + 1), false)) longest = last + 1;
      }
      end = longest;
      read = end;
      lookup = std::string(stretch(i, end));
      if (end < n && isCopula(morphemes[end])) {
        for (++end; end < n && morphemes[end].partOfSpeech == kAuxiliary;) ++end;
      }
    }
    // A word the dictionary does not know is no word: a text of none finds
    // nothing.
    std::string_view bytes = stretch(i, end);
    bool known = isWordLength(bytes) && (isWord(lookup, false) || isWord(bytes, deinflect_));
    add({head.start, bytes.size(), known,
         bytes == lookup || !known ? std::string() : std::move(lookup),
         known && read > i ? keyOf(i, read) : std::string(), known ? "" : kUnknownRole});
    i = end;
  }
  if (covered < text.size()) put({covered, text.size() - covered, false});
}

}  // namespace yomidex

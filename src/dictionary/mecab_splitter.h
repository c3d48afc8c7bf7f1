// Text read as words with MeCab (mecab.h): its morphemes grouped into the
// words a learner looks up, each looked up by its dictionary form.
//
//   - a verb or adjective with what conjugates it: auxiliaries, verbs and
//     adjectives that attach (させ, られ, いる of ている), and the て, で or
//     ば that joins them: 食べさせられなかった is one word, 食べる;
//   - a noun with the する or です after it: 勉強します, 学生です;
//   - a prefix, a noun and the nouns and suffixes after it joined as far as
//     the joined form is a word of the dictionary (お茶, 一覧表示 where it
//     is one; else each alone);
//   - particles, auxiliaries on their own, symbols and what holds no
//     Japanese are grammar and the like: pieces that are no word, which no
//     lookup reads; so is a word the dictionary does not know, by its
//     dictionary form, as it stands or conjugated.
//
// MeCab is loaded at the first text (never for a query that is no text);
// where it cannot be, or cannot read a text, the dictionary's own splitter
// reads it, and the first reason is reported once.

#ifndef YOMIDEX_DICTIONARY_MECAB_SPLITTER_H_
#define YOMIDEX_DICTIONARY_MECAB_SPLITTER_H_

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/mecab.h"
#include "dictionary/text_words.h"

namespace yomidex {

class MeCabSplitter : public TextSplitter {
 public:
  // Reads text for `dictionary` (which must outlive it), words conjugated
  // found too where `deinflect` (when its own splitter reads); `report` is
  // told, once, which reader reads and with which MeCab dictionary, or why
  // MeCab does not. MeCab's dictionary is looked for in `folders`.
  MeCabSplitter(Dictionary& dictionary, bool deinflect,
                std::function<void(const std::string&)> report = nullptr,
                std::vector<std::string> folders = {std::begin(kIpadicFolders),
                                                    std::end(kIpadicFolders)});

  Status split(std::string_view text, std::vector<TextPiece>& pieces) override;
  // MeCab reads a text of any shape of 1 MiB (some 500,000 characters) in
  // a second or so; the dictionary's words, where MeCab cannot be loaded,
  // read what they read.
  std::size_t mostTextBytes() override {
    return loaded() ? kMostTextBytesByMeCab : kMostTextBytesByWords;
  }
  static constexpr std::size_t kMostTextBytesByMeCab = std::size_t{1} << 20;

 private:
  // Loads MeCab the first time; whether it is there.
  bool loaded();
  // Whether `written` is a word of the dictionary (or, where `deinflect`,
  // a conjugated form of one).
  bool isWord(std::string_view written, bool deinflect);
  // Groups `morphemes` of `text` into `pieces`.
  void group(std::string_view text, const std::vector<Morpheme>& morphemes,
             std::vector<TextPiece>& pieces);

  Dictionary& dictionary_;
  bool deinflect_;
  std::function<void(const std::string&)> report_;
  std::vector<std::string> folders_;
  bool tried_ = false;
  std::unique_ptr<MeCab> mecab_;
  Answer scratch_;
  // What isWord found, by the bytes asked and whether deinflected ('+'):
  // texts say the same words again and again. At most kMostKnownWords.
  static constexpr std::size_t kMostKnownWords = 1 << 16;
  std::unordered_map<std::string, bool> knownWords_;
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_MECAB_SPLITTER_H_

// MeCab, the morphological analyzer, under the text reader: where libmecab
// and an IPADIC dictionary are installed, a text is cut into morphemes, each
// with its part of speech, its dictionary form and its reading in this
// sentence. It is loaded only when text is read (util/shared_library.h),
// never linked: a machine without it reads text with the dictionary's own
// splitter (text_words.h).
//
// The dictionary is IPADIC as Debian installs it: the EUC-JP one (the
// dictionary's charset, no conversion) where installed, else the UTF-8 one,
// the text converted to it and each morpheme back. Its charset is read from
// its compiled lexicon, not assumed.

#ifndef YOMIDEX_DICTIONARY_MECAB_H_
#define YOMIDEX_DICTIONARY_MECAB_H_

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "util/charset.h"
#include "util/shared_library.h"

namespace yomidex {

// One morpheme of a text, its fields EUC-JP as IPADIC gives them ("" where
// it gives "*").
struct Morpheme {
  std::size_t start = 0;  // its bytes in the text
  std::size_t size = 0;
  std::string partOfSpeech;  // 名詞, 動詞, 助詞, ...
  std::string subclass;      // 自立, 非自立, 接尾, サ変接続, ...
  std::string baseForm;      // its dictionary form: 食べる of 食べ
  std::string reading;       // in katakana, as read here: キョウ of 今日
};

// The places an IPADIC dictionary is looked for, in order (Debian's).
inline constexpr const char* kIpadicFolders[] = {
    "/var/lib/mecab/dic/ipadic",
    "/var/lib/mecab/dic/ipadic-utf8",
};
// The library's name, as the dynamic loader finds it.
inline constexpr const char* kMecabLibrary = "libmecab.so.2";

class MeCab {
 public:
  // MeCab with the first IPADIC dictionary found in kIpadicFolders (or
  // `folders`); null, with why in `why` (one line: of the first folder, or
  // of the one MeCab could not use), where the library or a dictionary
  // cannot be loaded: missing, damaged (not of the size it records), or in
  // a charset yomidex does not read.
  static std::unique_ptr<MeCab> open(std::string& why);
  static std::unique_ptr<MeCab> open(const std::vector<std::string>& folders, std::string& why);
  ~MeCab();

  MeCab(const MeCab&) = delete;
  MeCab& operator=(const MeCab&) = delete;

  // The folder of the dictionary used, and its charset.
  const std::string& dictionary() const { return folder_; }
  Charset charset() const { return charset_; }

  // The morphemes of `text` (EUC-JP, one line), in order, each placed in
  // it (the blanks between them are in none). False where MeCab fails or
  // its morphemes are not the text's (bytes no charset holds).
  bool analyze(std::string_view text, std::vector<Morpheme>& morphemes);

 private:
  struct Functions;
  MeCab() = default;
  // Adds the morphemes of `text`, a piece of one, placed in the piece.
  bool analyzePiece(std::string_view text, std::vector<Morpheme>& morphemes);

  SharedLibrary library_;
  std::unique_ptr<Functions> functions_;
  void* tagger_ = nullptr;
  std::string folder_;
  Charset charset_ = Charset::kEucJp;
};

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_MECAB_H_

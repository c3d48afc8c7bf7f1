#include "dictionary/mecab.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <utility>

#include "util/euc_jp.h"
#include "util/little_endian.h"

namespace yomidex {
namespace {

// A compiled IPADIC lexicon (sys.dic) begins with its size, little-endian
// and masked by kLexiconMagic, and names its charset in 32 bytes, ended
// by a NUL, after ten 4-byte numbers.
constexpr std::uint32_t kLexiconMagic = 0xef718f77u;
constexpr std::size_t kLexiconCharsetAt = 40;
constexpr std::size_t kLexiconCharsetBytes = 32;

// The charset of the compiled lexicon in `folder`; false, with why in
// `why`, where it is missing, not whole, or in a charset yomidex does not
// read text in.
bool lexiconCharset(const std::string& folder, Charset& charset, std::string& why) {
  std::string path = folder + "/sys.dic";
  std::ifstream lexicon(path, std::ios::binary | std::ios::ate);
  char header[kLexiconCharsetAt + kLexiconCharsetBytes] = {};
  std::streamoff size = lexicon ? static_cast<std::streamoff>(lexicon.tellg()) : -1;
  if (size < 0 || !lexicon.seekg(0) || !lexicon.read(header, sizeof header)) {
    why = "no IPADIC dictionary for MeCab (" + path + ")";
    return false;
  }
  std::uint32_t magic = getLittleEndian<std::uint32_t>(header);
  if ((magic ^ kLexiconMagic) != static_cast<std::uint64_t>(size)) {
    why = "MeCab's dictionary " + path + " is damaged";
    return false;
  }
  std::string name(header + kLexiconCharsetAt, kLexiconCharsetBytes);
  name.resize(name.find('\0') == std::string::npos ? name.size() : name.find('\0'));
  std::optional<Charset> named = charsetNamed(name);
  if (!named || *named == Charset::kShiftJis) {
    why = "MeCab's dictionary " + path + " is in a charset yomidex does not read (" + name + ")";
    return false;
  }
  charset = *named;
  return true;
}

// The fields of one line of MeCab's output, "SURFACE\tF1,F2,...".
// The fields IPADIC gives a morpheme that the grouping reads, by their
// place among its comma-separated features.
constexpr std::size_t kPartOfSpeechField = 0;
constexpr std::size_t kSubclassField = 1;
constexpr std::size_t kBaseFormField = 6;
constexpr std::size_t kReadingField = 7;
constexpr std::size_t kFieldsRead = kReadingField + 1;

// The first kFieldsRead fields of `features` ("" for one it lacks or
// gives as "*"), without a copy of the rest.
void readFields(std::string_view features, std::string_view (&fields)[kFieldsRead]) {
  for (std::string_view& field : fields) {
    std::size_t comma = std::min(features.find(','), features.size());
    field = features.substr(0, comma) == "*" ? std::string_view() : features.substr(0, comma);
    features.remove_prefix(std::min(comma + 1, features.size()));
  }
}

// The bytes of the blank at `at` of `text` that MeCab passes over (a
// query's blanks, and a carriage return); 0 where there is none.
std::size_t blankAt(std::string_view text, std::size_t at) {
  if (text[at] == '\r') return 1;
  for (std::string_view blank : kBlanks) {
    if (text.substr(at, blank.size()) == blank) return blank.size();
  }
  return 0;
}

// MeCab reads a text in one lattice: on a long run of characters it does
// not know, that costs far more than the run's length. It is given pieces
// of at most kMostBytesAtOnce, as its own command line does, each cut after
// a sentence's or clause's end where there is one.
constexpr std::size_t kMostBytesAtOnce = 4096;
constexpr std::string_view kClauseEnds[] = {"\xA1\xA3", "\xA1\xA2", "\xA1\xAA",
                                            "\xA1\xA9"};  // 。、！？

// The end of the piece of `text` that begins at `at`.
std::size_t pieceEnd(std::string_view text, std::size_t at) {
  if (text.size() - at <= kMostBytesAtOnce) return text.size();
  std::size_t end = at;
  std::size_t afterClause = 0;
  while (end < text.size()) {
    std::size_t size = wellFormedLengthAt(text, end);
    if (end + size - at > kMostBytesAtOnce) break;
    std::string_view character = text.substr(end, size);
    end += size;
    for (std::string_view clauseEnd : kClauseEnds) {
      if (character == clauseEnd) afterClause = end;
    }
    if (size == 1 && !std::isalnum(static_cast<unsigned char>(character[0]))) afterClause = end;
  }
  return afterClause > at ? afterClause : std::max(end, at + 1);
}

}  // namespace

// MeCab's C functions, as its library exports them.
struct MeCab::Functions {
  void* (*create)(int argc, char** argv) = nullptr;
  const char* (*parse)(void* tagger, const char* text, std::size_t size) = nullptr;
  const char* (*error)(void* tagger) = nullptr;
  void (*destroy)(void* tagger) = nullptr;
};

std::unique_ptr<MeCab> MeCab::open(std::string& why) {
  return open(std::vector<std::string>(std::begin(kIpadicFolders), std::end(kIpadicFolders)), why);
}

std::unique_ptr<MeCab> MeCab::open(const std::vector<std::string>& folders, std::string& why) {
  std::unique_ptr<MeCab> mecab(new MeCab);
  if (!mecab->library_.load(kMecabLibrary, why)) return nullptr;
  mecab->functions_ = std::make_unique<Functions>();
  Functions& f = *mecab->functions_;
  if (!mecab->library_.find("mecab_new", f.create) ||
      !mecab->library_.find("mecab_sparse_tostr2", f.parse) ||
      !mecab->library_.find("mecab_strerror", f.error) ||
      !mecab->library_.find("mecab_destroy", f.destroy)) {
    why = std::string(kMecabLibrary) + " lacks the functions of MeCab";
    return nullptr;
  }
  std::string first;  // why the first folder is not read
  for (const std::string& folder : folders) {
    std::string notRead;
    if (!lexiconCharset(folder, mecab->charset_, notRead)) {
      if (first.empty()) first = std::move(notRead);
      continue;
    }
    // Its own settings file, so that no mecabrc is needed.
    std::string dicrc = folder + "/dicrc";
    std::string arguments[] = {"mecab", "-d", folder, "-r", dicrc};
    char* argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data(),
                    arguments[3].data(), arguments[4].data()};
    mecab->tagger_ = f.create(5, argv);
    if (mecab->tagger_ == nullptr) {
      const char* error = f.error(nullptr);
      why = "MeCab cannot use " + folder + (error ? ": " + std::string(error) : "");
      return nullptr;
    }
    mecab->folder_ = folder;
    return mecab;
  }
  why = first.empty() ? "no IPADIC dictionary for MeCab" : first;
  return nullptr;
}

MeCab::~MeCab() {
  if (tagger_ != nullptr) functions_->destroy(tagger_);
}

bool MeCab::analyze(std::string_view text, std::vector<Morpheme>& morphemes) {
  morphemes.clear();
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = pieceEnd(text, at);
    std::size_t first = morphemes.size();
    if (!analyzePiece(text.substr(at, end - at), morphemes)) return false;
    for (std::size_t m = first; m < morphemes.size(); ++m) morphemes[m].start += at;
    at = end;
  }
  return true;
}

bool MeCab::analyzePiece(std::string_view text, std::vector<Morpheme>& morphemes) {
  std::string converted;
  if (charset_ != Charset::kEucJp) converted = convertText(text, Charset::kEucJp, charset_);
  std::string_view input = charset_ == Charset::kEucJp ? text : std::string_view(converted);
  const char* parsed = functions_->parse(tagger_, input.data(), input.size());
  if (parsed == nullptr) return false;
  std::string_view output = parsed;
  std::string outputEuc;
  if (charset_ != Charset::kEucJp) {
    outputEuc = convertText(output, charset_, Charset::kEucJp);
    output = outputEuc;
  }
  std::size_t at = 0;  // where the next morpheme is to begin
  while (!output.empty()) {
    std::size_t end = std::min(output.find('\n'), output.size());
    std::string_view line = output.substr(0, end);
    output.remove_prefix(std::min(end + 1, output.size()));
    std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) continue;  // "EOS"
    std::string_view surface = line.substr(0, tab);
    while (at < text.size() && text.substr(at, surface.size()) != surface) {
      std::size_t blank = blankAt(text, at);
      if (blank == 0) return false;
      at += blank;
    }
    if (surface.empty() || text.substr(at, surface.size()) != surface) return false;
    std::string_view fields[kFieldsRead];
    readFields(line.substr(tab + 1), fields);
    morphemes.push_back({at, surface.size(), std::string(fields[kPartOfSpeechField]),
                         std::string(fields[kSubclassField]), std::string(fields[kBaseFormField]),
                         std::string(fields[kReadingField])});
    at += surface.size();
  }
  return true;
}

}  // namespace yomidex

#include "util/charset.h"

#include <atomic>
#include <cctype>
#include <cstddef>

#include "util/euc_jp.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <iconv.h>

#include <cerrno>
#endif

namespace yomidex {
namespace {

// Each charset's spellings, its iconv name, its Windows code page and its
// replacement character.
struct CharsetInfo {
  Charset charset;
  std::string_view names[4];
  const char* iconvName;
  unsigned codePage;
  std::string_view replacement;
};

constexpr CharsetInfo kCharsets[] = {
    {Charset::kEucJp, {"euc-jp", "eucjp", "euc_jp", "ujis"}, "EUC-JP", 20932, "\xA2\xAE"},
    {Charset::kUtf8, {"utf-8", "utf8", "utf_8", ""}, "UTF-8", 65001, "\xEF\xBF\xBD"},
    {Charset::kShiftJis, {"shift_jis", "shift-jis", "sjis", "cp932"}, "CP932", 932, "\x81\xAC"},
    {Charset::kShiftJis,
     {"shift_jisx0213", "windows-31j", "ms_kanji", "cp943"},
     "CP932",
     932,
     "\x81\xAC"},
    {Charset::kEucJp,
     {"eucjp-ms", "euc-jp-ms", "eucjp-open", "cp51932"},
     "EUC-JP",
     20932,
     "\xA2\xAE"},
};

const CharsetInfo& infoOf(Charset charset) {
  for (const CharsetInfo& info : kCharsets) {
    if (info.charset == charset) return info;
  }
  return kCharsets[0];
}

// How many bytes the character that begins with `lead` takes in `charset`,
// as far as its lead byte tells: for stepping past one that cannot be
// converted.
std::size_t characterSize(unsigned char lead, Charset charset) {
  switch (charset) {
    case Charset::kUtf8:
      return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    case Charset::kShiftJis:
      return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
    case Charset::kEucJp:
      return lengthByLead(lead);
  }
  return 1;
}

}  // namespace

// The bytes of the character that begins `text` (not empty): as its first
// byte says, but never past the end, and in UTF-8 and EUC-JP, whose later
// bytes are never ASCII, never over an ASCII byte, so that a malformed
// character takes no ASCII with it.
std::size_t characterLength(std::string_view text, Charset charset) {
  std::size_t size =
      std::min(characterSize(static_cast<unsigned char>(text[0]), charset), text.size());
  if (charset == Charset::kShiftJis) return size;
  for (std::size_t i = 1; i < size; ++i) {
    if (static_cast<unsigned char>(text[i]) < 0x80) return i;
  }
  return size;
}

namespace {

bool isByteIn(std::string_view text, std::size_t at, unsigned char low, unsigned char high) {
  if (at >= text.size()) return false;
  unsigned char byte = static_cast<unsigned char>(text[at]);
  return byte >= low && byte <= high;
}

// The length of the well-formed character at `at` of `text`; 0 where it is
// malformed.
std::size_t wellFormedUtf8At(std::string_view text, std::size_t at) {
  unsigned char lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return 1;
  // The second byte's range excludes overlong forms, surrogates and values
  // past U+10FFFF.
  unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  std::size_t size = lead >= 0xC2 && lead <= 0xDF   ? 2
                     : lead >= 0xE0 && lead <= 0xEF ? 3
                     : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                    : 0;
  if (size == 0 || !isByteIn(text, at + 1, low, high)) return 0;
  for (std::size_t i = 2; i < size; ++i) {
    if (!isByteIn(text, at + i, 0x80, 0xBF)) return 0;
  }
  return size;
}

std::size_t wellFormedShiftJisAt(std::string_view text, std::size_t at) {
  unsigned char lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80 || (lead >= 0xA1 && lead <= 0xDF)) return 1;
  if (characterSize(lead, Charset::kShiftJis) != 2) return 0;
  return isByteIn(text, at + 1, 0x40, 0x7E) || isByteIn(text, at + 1, 0x80, 0xFC) ? 2 : 0;
}

std::size_t wellFormedEucJpAt(std::string_view text, std::size_t at) {
  std::size_t size = wellFormedLengthAt(text, at);
  return size == 1 && static_cast<unsigned char>(text[at]) >= 0x80 ? 0 : size;
}

}  // namespace

bool isWellFormed(std::string_view text, Charset charset) {
  auto lengthAt = charset == Charset::kUtf8       ? wellFormedUtf8At
                  : charset == Charset::kShiftJis ? wellFormedShiftJisAt
                                                  : wellFormedEucJpAt;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t size = lengthAt(text, at);
    if (size == 0) return false;
    at += size;
  }
  return true;
}

std::size_t characterCount(std::string_view text, Charset charset) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += characterLength(text.substr(at), charset)) {
    ++count;
  }
  return count;
}

std::string_view nameOf(Charset charset) { return infoOf(charset).names[0]; }

std::optional<Charset> charsetNamed(std::string_view name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const CharsetInfo& info : kCharsets) {
    for (std::string_view spelling : info.names) {
      if (!spelling.empty() && spelling == lower) return info.charset;
    }
  }
  return std::nullopt;
}

#if defined(_WIN32)

namespace {

// One character's worth of `text`, or less at its end, converted through
// UTF-16; false where it has no counterpart or is malformed.
bool convertPiece(std::string_view text, const CharsetInfo& from, const CharsetInfo& to,
                  std::string& out) {
  int wide = MultiByteToWideChar(from.codePage, MB_ERR_INVALID_CHARS, text.data(),
                                 static_cast<int>(text.size()), nullptr, 0);
  if (wide <= 0) return false;
  std::wstring units(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(from.codePage, MB_ERR_INVALID_CHARS, text.data(),
                      static_cast<int>(text.size()), units.data(), wide);
  BOOL lost = FALSE;
  BOOL* lostFlag = to.codePage == 65001 ? nullptr : &lost;
  int bytes =
      WideCharToMultiByte(to.codePage, 0, units.data(), wide, nullptr, 0, nullptr, lostFlag);
  if (bytes <= 0 || lost) return false;
  std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(bytes));
  WideCharToMultiByte(to.codePage, 0, units.data(), wide, out.data() + at, bytes, nullptr, nullptr);
  return true;
}

}  // namespace

std::string convertText(std::string_view text, Charset from, Charset to) {
  if (from == to) return std::string(text);
  const CharsetInfo& source = infoOf(from);
  const CharsetInfo& target = infoOf(to);
  std::string out;
  out.reserve(text.size() * 3 / 2);
  // Runs of ASCII pass as they are; every other character is converted on
  // its own, so that one that cannot be is replaced alone.
  for (std::size_t i = 0; i < text.size();) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    std::size_t size = characterLength(text.substr(i), from);
    if (!convertPiece(text.substr(i, size), source, target, out)) out += target.replacement;
    i += size;
  }
  return out;
}

#else

namespace {

// The converter from `from` to `to`, opened at its first use and kept (one
// for each thread, which may use it alone), in its initial state; -1 where
// there is none.
iconv_t converterFor(Charset from, Charset to) {
  constexpr std::size_t kCharsets = 3;
  struct Converters {
    iconv_t byPair[kCharsets][kCharsets];
    Converters() {
      for (auto& row : byPair) {
        for (iconv_t& converter : row) converter = reinterpret_cast<iconv_t>(-1);
      }
    }
    ~Converters() {
      for (auto& row : byPair) {
        for (iconv_t converter : row) {
          if (converter != reinterpret_cast<iconv_t>(-1)) iconv_close(converter);
        }
      }
    }
  };
  static thread_local Converters converters;
  iconv_t& converter =
      converters.byPair[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)];
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    converter = iconv_open(infoOf(to).iconvName, infoOf(from).iconvName);
  } else {
    iconv(converter, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
  }
  return converter;
}

}  // namespace

namespace {

// Converts `text`, a run of characters none of which is ASCII, through
// `converter`, appending to `out`.
void convertRun(std::string_view text, iconv_t converter, Charset from, const CharsetInfo& target,
                std::string& out) {
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    // No converter: every character is replaced.
    for (std::size_t i = 0; i < text.size(); i += characterLength(text.substr(i), from)) {
      out += target.replacement;
    }
    return;
  }
  std::size_t done = out.size();
  out.resize(done + text.size() * 2 + 16);
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  while (inLeft > 0) {
    char* outAt = out.data() + done;
    std::size_t outLeft = out.size() - done;
    std::size_t result = iconv(converter, &in, &inLeft, &outAt, &outLeft);
    done = out.size() - outLeft;
    if (result != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    // A character with no counterpart, a malformed one, or one cut off by
    // the end of the run: replaced, and stepped past.
    std::size_t skip = characterLength(std::string_view(in, inLeft), from);
    if (out.size() - done < target.replacement.size()) out.resize(out.size() * 2);
    out.replace(done, target.replacement.size(), target.replacement);
    done += target.replacement.size();
    in += skip;
    inLeft -= skip;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
  }
  out.resize(done);
}

// EUC-JP's two-byte characters (JIS X 0208: both bytes 0xA1 to 0xFE) in
// UTF-8, as the converter makes them, each learnt at its first conversion:
// the length in the top byte and up to three bytes below it; 0 for one not
// yet converted. Threads that learn the same character store the same value.
constexpr std::size_t kRowSize = 94;
std::atomic<std::uint32_t> eucJpInUtf8[kRowSize * kRowSize];

// Appends `character`, an EUC-JP two-byte character, in UTF-8 to `out`.
void appendTwoByteAsUtf8(std::string_view character, std::string& out) {
  std::size_t at = (static_cast<unsigned char>(character[0]) - 0xA1) * kRowSize +
                   (static_cast<unsigned char>(character[1]) - 0xA1);
  std::uint32_t known = eucJpInUtf8[at].load(std::memory_order_relaxed);
  if (known == 0) {
    std::string utf8;
    convertRun(character, converterFor(Charset::kEucJp, Charset::kUtf8), Charset::kEucJp,
               infoOf(Charset::kUtf8), utf8);
    if (utf8.empty() || utf8.size() > 3) {
      out += utf8;  // never learnt: no such character is longer
      return;
    }
    known = static_cast<std::uint32_t>(utf8.size()) << 24;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
      known |= static_cast<std::uint32_t>(static_cast<unsigned char>(utf8[i])) << (8 * i);
    }
    eucJpInUtf8[at].store(known, std::memory_order_relaxed);
  }
  char bytes[3] = {static_cast<char>(known), static_cast<char>(known >> 8),
                   static_cast<char>(known >> 16)};
  out.append(bytes, known >> 24);
}

// convertText from EUC-JP to UTF-8, the way every answer for a UTF-8
// console or in json goes: ASCII as it is, the two-byte characters by what
// they were learnt to be, the others through the converter.
void eucJpToUtf8(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size() + text.size() / 2);
  for (std::size_t i = 0; i < text.size();) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      std::size_t start = i;
      while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
      out.append(text.data() + start, i - start);
    } else if (isMainSetByte(lead) && i + 1 < text.size() &&
               isMainSetByte(static_cast<unsigned char>(text[i + 1]))) {
      appendTwoByteAsUtf8(text.substr(i, 2), out);
      i += 2;
    } else {
      std::size_t size = characterLength(text.substr(i), Charset::kEucJp);
      convertRun(text.substr(i, size), converterFor(Charset::kEucJp, Charset::kUtf8),
                 Charset::kEucJp, infoOf(Charset::kUtf8), out);
      i += size;
    }
  }
}

}  // namespace

std::string convertText(std::string_view text, Charset from, Charset to) {
  if (from == to) return std::string(text);
  if (from == Charset::kEucJp && to == Charset::kUtf8) {
    std::string out;
    eucJpToUtf8(text, out);
    return out;
  }
  const CharsetInfo& target = infoOf(to);
  // ASCII is the same in all three: it passes as it is, and only the runs
  // of other characters go through the converter.
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  iconv_t converter = reinterpret_cast<iconv_t>(-1);
  bool opened = false;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t start = i;
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    out.append(text.substr(start, i - start));
    if (i == text.size()) break;
    start = i;
    while (i < text.size() && static_cast<unsigned char>(text[i]) >= 0x80) {
      i += characterLength(text.substr(i), from);
    }
    if (!opened) converter = converterFor(from, to);
    opened = true;
    convertRun(text.substr(start, i - start), converter, from, target, out);
  }
  return out;
}

#endif

void convertText(std::string_view text, Charset from, Charset to, std::string& converted) {
#if !defined(_WIN32)
  if (from == Charset::kEucJp && to == Charset::kUtf8) {
    eucJpToUtf8(text, converted);
    return;
  }
#endif
  converted = convertText(text, from, to);
}

}  // namespace yomidex

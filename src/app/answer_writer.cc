#include "app/answer_writer.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "dictionary/dictionary_line.h"
#include "util/control_characters.h"

namespace yomidex {

// What one format writes for one query's answer.
struct AnswerContext {
  const Answer* made;  // the answer (or one dictionary's) as a dictionary made it
  bool colour;
  bool showControls;              // control characters of the text shown as text
  std::string& answer;            // the bytes written: EUC-JP; UTF-8 for json
  std::string& utf8;              // json: storage for each string's UTF-8
  EntryScratch& scratch;          // where an entry the answer did not keep is parsed
  const Hit* previous = nullptr;  // the entry written before, if any
  // json: what every object of the answer begins with, made once for all
  // its entries: the query ("query":...), or, for a word of a text, the
  // word ("segment":{...}); and what a conjugated word was found from (the
  // query, or the word of a text) as a JSON string.
  std::string opening = {};
  std::string quotedFrom = {};
  // json: the "dictionary" field of the dictionary's entries, where several
  // dictionaries answer.
  std::string dictionary = {};
  // rich: the lines of the kanji of a word, where they are shown.
  const std::function<std::vector<std::string>(std::string_view)>* kanjiOf = nullptr;
  // The answer to a word of a text is made to be written again for other
  // words (AnswerWriter::writeWordAgain): it holds nothing of the word's
  // own, json a kMadeMark in place of each opening.
  bool madeAgain = false;
};

namespace {

// Between a dictionary form and each form undone to reach it: " ← ".
constexpr std::string_view kUndoneArrow = " \xA2\xAB ";

// Where the opening of each json object stands in an answer made to be
// written again: a control character, which json never writes unescaped.
constexpr char kMadeMark = '\x01';

// The most bytes of an answer made before they are written, where no pager
// may need the whole of it.
constexpr std::size_t kPieceBytes = std::size_t{1} << 18;

// What rich answers say of a common word.
constexpr std::string_view kCommonMark = "(common)";

// The terminal's styles (SGR sequences), by what they mark in a rich answer.
constexpr std::string_view kStyleHeadword = "\x1B[1m";      // bold
constexpr std::string_view kStyleReading = "\x1B[36m";      // cyan
constexpr std::string_view kStyleKey = "\x1B[2m";           // faint
constexpr std::string_view kStyleCommon = "\x1B[35m";       // magenta
constexpr std::string_view kStyleSenseNumber = "\x1B[33m";  // yellow
constexpr std::string_view kStyleTags = "\x1B[32m";         // green
constexpr std::string_view kStyleEnd = "\x1B[0m";

template <typename Parts>
std::string joined(const Parts& parts, std::string_view between) {
  std::string text;
  for (std::string_view part : parts) text.append(text.empty() ? "" : between).append(part);
  return text;
}

// Appends `text`, the dictionary's (or the query's), to the answer: as it
// is, or with its control characters shown as text where the answer goes
// to a terminal.
void appendText(AnswerContext& c, std::string_view text) {
  if (c.showControls) {
    appendShowingControls(text, c.answer);
  } else {
    c.answer.append(text);
  }
}

// How an entry found as a conjugated word was reached: its dictionary
// form `word`, then each form undone ("食べる ← polite past").
std::string undoneChain(const Hit& hit, std::string_view word) {
  std::string chain(word);
  for (std::string_view form : *hit.deinflectedForms) chain.append(kUndoneArrow).append(form);
  return chain;
}

// Whether `hit` was found as a conjugated word, and is the first entry of
// its dictionary form: the entries of one form stand together, after one
// line that says how they were reached.
bool opensDeinflectedGroup(const Hit& hit, const AnswerContext& c) {
  if (hit.deinflectedForms == nullptr) return false;
  const Hit* previous = c.previous;
  return previous == nullptr || previous->deinflectedForms != hit.deinflectedForms ||
         previous->key != hit.key;
}

// The gloss of `hit` as answers show it: an entry's number apart.
std::string_view glossOf(const Hit& hit, const AnswerContext& c) { return c.made->glossShown(hit); }

// The entries found as a conjugated word follow a line of their own that
// says how: "(taberu: polite past)", one entry a line as ever.
void plainLine(const Hit& hit, AnswerContext& c) {
  if (opensDeinflectedGroup(hit, c)) {
    c.answer.append(1, '(');
    appendText(c, hit.key);
    if (!hit.deinflectedForms->empty()) {
      c.answer.append(": ").append(joined(*hit.deinflectedForms, ", "));
    }
    c.answer.append(")\n");
  }
  appendText(c, hit.key);
  c.answer.append(1, '\t');
  appendText(c, glossOf(hit, c));
  c.answer.append(1, '\n');
}

void wordLine(const Hit& hit, AnswerContext& c) {
  const ParsedEntry& words = c.made->parsedOf(hit, EntryFields::kWords, c.scratch);
  if (hit.deinflectedForms != nullptr) {
    c.answer.append(1, '(');
    appendText(c, undoneChain(hit, words.word));
    c.answer.append(")\n");
  }
  appendText(c, hit.key);
  c.answer.append(1, '\t');
  appendText(c, words.word);
  if (words.hasReading) {
    c.answer.append(kReadingOpenBytes);
    appendText(c, words.reading);
    c.answer.append(kReadingCloseBytes);
  }
  c.answer.append(1, '\t');
  appendText(c, glossOf(hit, c));
  c.answer.append(1, '\n');
}

// Appends `text` in `style` where the answer is coloured.
void styled(AnswerContext& c, std::string_view style, std::string_view text) {
  if (c.colour) c.answer.append(style);
  appendText(c, text);
  if (c.colour) c.answer.append(kStyleEnd);
}

void richEntry(const Hit& hit, AnswerContext& c) {
  const ParsedEntry& words = c.made->parsedOf(hit, EntryFields::kAll, c.scratch);
  if (words.hasReading) {
    styled(c, kStyleHeadword, words.word);
    styled(c, kStyleReading,
           std::string(kReadingOpenBytes) + std::string(words.reading) +
               std::string(kReadingCloseBytes));
  } else {
    styled(c, kStyleReading, words.word);
  }
  if (c.made->query.showsKeys) {
    c.answer += ' ';
    styled(c, kStyleKey, "[" + std::string(hit.key) + "]");
  }
  if (words.common()) {
    c.answer += ' ';
    styled(c, kStyleCommon, kCommonMark);
  }
  c.answer += '\n';
  if (hit.deinflectedForms != nullptr) {
    c.answer += "  ";
    styled(c, kStyleKey, undoneChain(hit, words.word));
    c.answer += '\n';
  }
  std::optional<Views> shownParts;
  for (std::size_t s = 0; s < words.senseCount(); ++s) {
    const Sense sense = words.sense(s);
    c.answer += "  ";
    styled(c, kStyleSenseNumber, std::to_string(s + 1) + ".");
    // Parts of speech once for each run of senses that share them.
    if (!sense.pos.empty() && (!shownParts || *shownParts != sense.pos)) {
      c.answer += ' ';
      styled(c, kStyleTags, "(" + joined(sense.pos, ",") + ")");
    }
    shownParts = sense.pos;
    if (!sense.misc.empty()) {
      c.answer += ' ';
      styled(c, kStyleTags, "(" + joined(sense.misc, ",") + ")");
    }
    c.answer.append(1, ' ');
    appendText(c, joined(sense.glosses, "; "));
    c.answer.append(1, '\n');
  }
  if (c.kanjiOf != nullptr && *c.kanjiOf) {
    for (const std::string& line : (*c.kanjiOf)(words.word)) {
      c.answer += "  ";
      appendText(c, line);
      c.answer += '\n';
    }
  }
  c.answer += '\n';
}

// A JSON string of `text` (EUC-JP), in UTF-8, quoted and escaped: a json
// answer is made in UTF-8 as it goes. What is escaped is ASCII, or a C1
// control (0xC2 and a second byte of 0x80-0x9F); UTF-8 makes neither of
// any other character. Every control character is escaped, DEL and C1 too,
// so that a json answer read at a terminal cannot drive it.
void appendJsonString(std::string_view text, std::string& json, std::string& utf8) {
  if (!isAscii(text)) {
    convertText(text, Charset::kEucJp, Charset::kUtf8, utf8);
    text = utf8;
  }
  json += '"';
  std::size_t run = 0;  // the start of the bytes not yet appended
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char byte = static_cast<unsigned char>(text[i]);
    // C1 controls (U+0080-U+009F) are 0xC2 and 0x80-0x9F in UTF-8.
    bool c1 =
        byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (byte >= 0x20 && byte != '"' && byte != '\\' && byte != 0x7F && !c1) continue;
    json.append(text.substr(run, i - run));
    if (c1) byte = static_cast<unsigned char>(text[++i]);
    run = i + 1;
    if (byte == '"' || byte == '\\') {
      json.append(1, '\\').append(1, static_cast<char>(byte));
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      json += escaped;
    }
  }
  json.append(text.substr(run)).append(1, '"');
}

template <typename Texts>
void appendJsonStrings(const Texts& texts, AnswerContext& c) {
  c.answer += '[';
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) c.answer += ',';
    appendJsonString(texts[i], c.answer, c.utf8);
  }
  c.answer += ']';
}

void jsonEntry(const Hit& hit, AnswerContext& c) {
  const ParsedEntry& words = c.made->parsedOf(hit, EntryFields::kAll, c.scratch);
  std::string& json = c.answer;
  json += '{';
  json += c.opening;
  json += c.dictionary;
  json += ",\"key\":";
  appendJsonString(hit.key, json, c.utf8);
  json += ",\"headword\":";
  if (words.hasReading) {
    appendJsonString(words.word, json, c.utf8);
  } else {
    json += "null";
  }
  json += ",\"reading\":";
  appendJsonString(words.hasReading ? words.reading : words.word, json, c.utf8);
  json += ",\"senses\":[";
  for (std::size_t s = 0; s < words.senseCount(); ++s) {
    const Sense sense = words.sense(s);
    if (s > 0) json += ',';
    json += "{\"pos\":";
    appendJsonStrings(sense.pos, c);
    json += ",\"misc\":";
    appendJsonStrings(sense.misc, c);
    json += ",\"glosses\":";
    appendJsonStrings(sense.glosses, c);
    json += '}';
  }
  json.append("],\"common\":").append(words.common() ? "true" : "false");
  if (hit.deinflectedForms != nullptr) {
    json += ",\"deinflected\":{\"from\":";
    json += c.quotedFrom;
    json += ",\"forms\":";
    appendJsonStrings(*hit.deinflectedForms, c);
    json += '}';
  }
  if (std::uint64_t sequence = c.made->sequenceOf(hit)) {
    json.append(",\"sequence\":").append(std::to_string(sequence));
  }
  json.append(",\"line\":").append(std::to_string(hit.lineNumber)).append("}\n");
}

// What an answer cut by --limit says of the entries it leaves out: "… and
// K more" (the ellipsis in EUC-JP).
std::string moreLine(std::size_t more) { return "\xA1\xC4 and " + std::to_string(more) + " more"; }

void plainNoMatch(AnswerContext& c) { c.answer.append(kNoMatch).append(1, '\n'); }
void plainMore(AnswerContext& c, std::size_t more) {
  c.answer.append(moreLine(more)).append(1, '\n');
}

// Rich answers end each of their blocks with an empty line, these too.
void richNoMatch(AnswerContext& c) { c.answer.append(kNoMatch).append("\n\n"); }
void richMore(AnswerContext& c, std::size_t more) {
  c.answer.append(moreLine(more)).append("\n\n");
}

void jsonNoMatch(AnswerContext& c) {
  c.answer += '{';
  c.answer += c.opening;
  c.answer += ",\"matches\":0}\n";
}
void jsonMore(AnswerContext& c, std::size_t more) {
  c.answer += '{';
  c.answer += c.opening;
  c.answer.append(",\"more\":").append(std::to_string(more)).append("}\n");
}

// Kanji (--kanji): what each format writes for one kanji of an answer.

// Between the okurigana of a kun reading and its stem, as rich answers show
// it: つ・ぐ for つ.ぐ.
constexpr std::string_view kOkuriganaDot = "\xA1\xA6";

// A kanji's readings in one field: on, then kun after "; " where it has
// both.
std::string readingsOf(const KanjiRecord& kanji) {
  std::string on = joined(kanji.on, " ");
  std::string kun = joined(kanji.kun, " ");
  return on.empty() || kun.empty() ? on + kun : on + "; " + kun;
}

// A kanji's numbers, as plain answers show them: "S9 G2 F1116".
std::string numbersOf(const KanjiRecord& kanji) {
  std::vector<std::string> numbers;
  for (std::size_t n = 0; n < kPlainKanjiNumbers; ++n) {
    std::string_view value = kanji.*kKanjiNumbers[n].field;
    if (!value.empty())
      numbers.push_back(std::string(kKanjiNumbers[n].letters) + std::string(value));
  }
  return joined(numbers, " ");
}

void plainKanji(const KanjiRecord& kanji, const std::vector<std::string>&, AnswerContext& c) {
  appendText(c, kanji.kanji);
  c.answer += '\t';
  appendText(c, readingsOf(kanji));
  c.answer += '\t';
  appendText(c, joined(kanji.meanings, "; "));
  c.answer += '\t';
  c.answer += numbersOf(kanji);
  c.answer += '\n';
}

// One line of a rich kanji block: its label and its text, where it has any.
void richKanjiLine(std::string_view label, std::string_view text, AnswerContext& c) {
  if (text.empty()) return;
  c.answer += "  ";
  styled(c, kStyleTags, label);
  c.answer += ' ';
  appendText(c, text);
  c.answer += '\n';
}

void richKanji(const KanjiRecord& kanji, const std::vector<std::string>& words, AnswerContext& c) {
  styled(c, kStyleHeadword, kanji.kanji);
  c.answer += '\n';
  std::vector<std::string> kun;
  for (std::string_view reading : kanji.kun) {
    std::string shown(reading);
    std::size_t dot = shown.find('.');
    if (dot != std::string::npos) shown.replace(dot, 1, kOkuriganaDot);
    kun.push_back(shown);
  }
  richKanjiLine("on:", joined(kanji.on, " "), c);
  richKanjiLine("kun:", joined(kun, " "), c);
  richKanjiLine("names:", joined(kanji.nanori, " "), c);
  richKanjiLine("meanings:", joined(kanji.meanings, "; "), c);
  std::vector<std::string> numbers;
  for (const KanjiNumber& number : kKanjiNumbers) {
    std::string_view value = kanji.*number.field;
    if (!value.empty()) numbers.push_back(std::string(number.label) + " " + std::string(value));
  }
  richKanjiLine("numbers:", joined(numbers, ", "), c);
  richKanjiLine("words:", joined(words, ", "), c);
  c.answer += '\n';
}

// A number of a kanji's line as JSON: null where it has none.
void appendJsonNumber(std::string_view digits, std::string& json) {
  std::optional<std::uint32_t> number = kanjiNumberOf(digits);
  json.append(number ? std::to_string(*number) : "null");
}

void jsonKanji(const KanjiRecord& kanji, const std::vector<std::string>&, AnswerContext& c) {
  std::string& json = c.answer;
  json += '{';
  json += c.opening;
  json += ",\"kanji\":";
  appendJsonString(kanji.kanji, json, c.utf8);
  const std::pair<const char*, const std::vector<std::string_view>*> kLists[] = {
      {"on", &kanji.on},
      {"kun", &kanji.kun},
      {"nanori", &kanji.nanori},
      {"meanings", &kanji.meanings}};
  for (const auto& [name, list] : kLists) {
    json.append(",\"").append(name).append("\":");
    appendJsonStrings(*list, c);
  }
  for (const KanjiNumber& number : kKanjiNumbers) {
    json.append(",\"").append(number.name).append("\":");
    appendJsonNumber(kanji.*number.field, json);
  }
  // The codes by their letters, each with its values in the line's order.
  json += ",\"codes\":{\"jis\":";
  appendJsonString(kanji.jis, json, c.utf8);
  std::vector<std::string_view> letters;
  for (const auto& code : kanji.codes) {
    if (std::find(letters.begin(), letters.end(), code.first) == letters.end()) {
      letters.push_back(code.first);
    }
  }
  for (std::string_view name : letters) {
    std::vector<std::string_view> values;
    for (const auto& code : kanji.codes) {
      if (code.first == name) values.push_back(code.second);
    }
    json += ',';
    appendJsonString(name, json, c.utf8);
    json += ':';
    appendJsonStrings(values, c);
  }
  json += "},\"other\":";
  appendJsonStrings(kanji.other, c);
  json += "}\n";
}

// The "segment" field of the entries of `word`, as a json answer writes it.
std::string segmentField(const TextWord& word, std::string& utf8) {
  std::string field = "\"segment\":{\"text\":";
  appendJsonString(word.text.substr(word.start, word.size), field, utf8);
  field.append(",\"start\":").append(std::to_string(word.charactersBefore));
  field.append(",\"length\":")
      .append(
          std::to_string(characterCount(word.text.substr(word.start, word.size), Charset::kEucJp)))
      .append("}");
  return field;
}

// The line a dictionary's entries of an answer stand under, where several
// dictionaries answer (word and rich formats): "<edict>".
void dictionaryLineOf(std::string_view name, AnswerContext& c) {
  c.answer += '<';
  appendText(c, name);
  c.answer += ">\n";
}

// The line a word of a text stands on above its entries: "[食べました]".
void wordLineOf(std::string_view word, AnswerContext& c) {
  c.answer += '[';
  appendText(c, word);
  c.answer += "]\n";
}

// What opens an answer, where `word` is given (a word of a text): in
// json, the query's and the word's fields of every object; in the others,
// a line holding the word.
void jsonStart(std::string_view typed, const TextWord* word, AnswerContext& c) {
  if (word != nullptr && c.madeAgain) {
    c.opening.assign(1, kMadeMark);
  } else if (word != nullptr) {
    c.opening = segmentField(*word, c.utf8);
    if (!word->role.empty()) c.opening.append(",\"pos\":\"").append(word->role).append("\"");
  } else {
    c.opening = "\"query\":";
    appendJsonString(typed, c.opening, c.utf8);
  }
  appendJsonString(typed, c.quotedFrom, c.utf8);
}
void lineStart(std::string_view typed, const TextWord* word, AnswerContext& c) {
  if (word != nullptr && !c.madeAgain) wordLineOf(typed, c);
}

// The answer to `word` from `made`, the answer made for another word of
// the same entries: json with the word's opening at each kMadeMark; the
// others under the word's line.
void jsonAgain(std::string_view made, const TextWord& word, AnswerContext& c) {
  jsonStart(word.bytes(), &word, c);
  for (std::size_t at = 0; at < made.size();) {
    std::size_t mark = std::min(made.find(kMadeMark, at), made.size());
    c.answer.append(made.substr(at, mark - at));
    if (mark < made.size()) c.answer += c.opening;
    at = mark + 1;
  }
}
void lineAgain(std::string_view made, const TextWord& word, AnswerContext& c) {
  wordLineOf(word.bytes(), c);
  c.answer += made;
}

// What goes before the answers to the words of a text: in json, an object
// of the text's own, its query and how many segments follow; in the others
// nothing (each word's line tells).
void jsonText(std::string_view text, std::size_t segments, AnswerContext& c) {
  c.answer += "{\"query\":";
  appendJsonString(text, c.answer, c.utf8);
  c.answer.append(",\"segments\":").append(std::to_string(segments)).append("}\n");
}
void noText(std::string_view, std::size_t, AnswerContext&) {}

// A word of a text answered above: "[食べます] see 食べた above" (json:
// its segment and where the earlier one starts).
void jsonSeeAbove(const TextWord& word, const TextWord& earlier, AnswerContext& c) {
  c.answer += '{';
  c.answer += segmentField(word, c.utf8);
  c.answer.append(",\"see\":").append(std::to_string(earlier.charactersBefore)).append("}\n");
}
void lineSeeAbove(const TextWord& word, const TextWord& earlier, AnswerContext& c) {
  c.answer += '[';
  appendText(c, word.bytes());
  c.answer += "] see ";
  if (earlier.bytes() != word.bytes()) {
    appendText(c, earlier.bytes());
    c.answer += ' ';
  }
  c.answer += "above\n";
}

// What stands between two words of a text answered, on a line of its own;
// json gives each piece as a segment instead.
void lineAside(std::string_view aside, AnswerContext& c) {
  if (!aside.empty()) {
    c.answer += "  ";
    appendText(c, aside);
  }
  c.answer += '\n';
}
void noAside(std::string_view, AnswerContext&) {}

// What opens the entries of one dictionary of an answer, where
// several answer: a "dictionary" field of each json object; a line of its
// own in word and rich answers; nothing in plain ones, the console's own.
void jsonDictionary(std::string_view name, AnswerContext& c) {
  c.dictionary = ",\"dictionary\":";
  appendJsonString(name, c.dictionary, c.utf8);
}
void lineDictionary(std::string_view name, AnswerContext& c) { dictionaryLineOf(name, c); }
void noDictionary(std::string_view, AnswerContext&) {}

// Everything a format does: what it writes for a hit, for a kanji, for a
// query that found nothing and for the entries a limit leaves out; what
// opens an answer, a text, a word of a text answered above, what stands
// between a text's words and each dictionary's entries in an answer; whether an empty line
// closes its answers; what it reads of each hit; and what the run asks of
// it (FormatFacts).
struct FormatRules {
  std::string_view name;
  void (*entry)(const Hit& hit, AnswerContext& c);
  void (*kanji)(const KanjiRecord& kanji, const std::vector<std::string>& words, AnswerContext& c);
  void (*noMatch)(AnswerContext& c);
  void (*more)(AnswerContext& c, std::size_t more);
  void (*start)(std::string_view typed, const TextWord* word, AnswerContext& c);
  void (*startAgain)(std::string_view made, const TextWord& word, AnswerContext& c);
  void (*opensText)(std::string_view text, std::size_t segments, AnswerContext& c);
  void (*seeAbove)(const TextWord& word, const TextWord& earlier, AnswerContext& c);
  void (*aside)(std::string_view aside, AnswerContext& c);
  void (*opensDictionary)(std::string_view name, AnswerContext& c);
  bool closingLine;
  HitDetail detail;
  FormatFacts facts;
};

// By AnswerFormat. Facts: prompts, lists related, writes text gaps, in
// UTF-8, coloured.
// clang-format off
constexpr FormatRules kFormats[] = {
    {"plain", plainLine, plainKanji, plainNoMatch, plainMore, lineStart, lineAgain, noText,
     lineSeeAbove, lineAside, noDictionary, true, HitDetail::kGloss,
     {true, false, false, false, false}},
    {"word", wordLine, plainKanji, plainNoMatch, plainMore, lineStart, lineAgain, noText,
     lineSeeAbove, lineAside, lineDictionary, true, HitDetail::kWords,
     {true, false, false, false, false}},
    {"rich", richEntry, richKanji, richNoMatch, richMore, lineStart, lineAgain, noText,
     lineSeeAbove, lineAside, lineDictionary, false, HitDetail::kSenses,
     {true, true, false, false, true}},
    {"json", jsonEntry, jsonKanji, jsonNoMatch, jsonMore, jsonStart, jsonAgain, jsonText,
     jsonSeeAbove, noAside, jsonDictionary, false, HitDetail::kLineNumber,
     {false, false, true, true, false}},
};
// clang-format on

const FormatRules& rulesOf(AnswerFormat format) {
  return kFormats[static_cast<std::size_t>(format)];
}

}  // namespace

std::optional<AnswerFormat> answerFormatNamed(std::string_view name) {
  for (std::size_t f = 0; f < std::size(kFormats); ++f) {
    if (kFormats[f].name == name) return static_cast<AnswerFormat>(f);
  }
  return std::nullopt;
}

AnswerWriter::AnswerWriter(AnswerFormat format, Charset console, bool colour, std::size_t limit)
    : format_(format),
      console_(console),
      colour_(colour && rulesOf(format).facts.coloured),
      limit_(limit) {}

HitDetail AnswerWriter::detail() const { return rulesOf(format_).detail; }

const FormatFacts& factsOf(AnswerFormat format) { return rulesOf(format).facts; }

bool AnswerWriter::write(std::string_view typed, const Answer& made, std::ostream& out) {
  return writeAnswer(typed, nullptr, {{&made, ""}}, out, LastLine::kWritten);
}

bool AnswerWriter::write(std::string_view typed, const std::vector<DictionaryAnswer>& answers,
                         std::ostream& out, LastLine last) {
  return writeAnswer(typed, nullptr, answers, out, last);
}

bool AnswerWriter::writeWord(const TextWord& word, const std::vector<DictionaryAnswer>& answers,
                             std::ostream& out, std::string* made) {
  return writeAnswer(word.bytes(), &word, answers, out, LastLine::kWritten, made);
}

bool AnswerWriter::writeWordAgain(const TextWord& word, std::string_view made, std::ostream& out) {
  answer_.clear();
  Answer none;
  AnswerContext context{&none, colour_, showControls_, answer_, utf8_, scratch_};
  rulesOf(format_).startAgain(made, word, context);
  return send(out, LastLine::kWritten);
}

bool AnswerWriter::writeLines(const std::function<void(AnswerContext&)>& make, std::ostream& out) {
  answer_.clear();
  Answer none;
  AnswerContext context{&none, colour_, showControls_, answer_, utf8_, scratch_};
  make(context);
  writeOut(out);
  return static_cast<bool>(out);
}

bool AnswerWriter::writeText(std::string_view text, std::size_t segments, std::ostream& out) {
  return writeLines([&](AnswerContext& c) { rulesOf(format_).opensText(text, segments, c); }, out);
}

bool AnswerWriter::writeSeeAbove(const TextWord& word, const TextWord& earlier, std::ostream& out) {
  return writeLines([&](AnswerContext& c) { rulesOf(format_).seeAbove(word, earlier, c); }, out);
}

bool AnswerWriter::writeAside(std::string_view aside, std::ostream& out) {
  return writeLines([&](AnswerContext& c) { rulesOf(format_).aside(aside, c); }, out);
}

bool AnswerWriter::writeAnswer(std::string_view typed, const TextWord* word,
                               const std::vector<DictionaryAnswer>& answers, std::ostream& out,
                               LastLine last, std::string* made) {
  answer_.clear();
  const FormatRules& rules = rulesOf(format_);
  AnswerContext context{answers.front().answer, colour_, showControls_, answer_, utf8_, scratch_};
  context.kanjiOf = &kanjiOf_;
  // Made to be written again only where it holds nothing of the word's
  // own: no entry found as a conjugation of it. It is made whole.
  bool again = made != nullptr && word != nullptr;
  for (std::size_t a = 0; again && a < answers.size(); ++a) {
    for (const Hit& hit : answers[a].answer->hits) again = again && hit.deinflectedForms == nullptr;
  }
  context.madeAgain = again;
  rules.start(typed, word, context);
  // The limit counts the whole answer, each dictionary's after the one before.
  std::size_t total = 0;
  for (const DictionaryAnswer& each : answers) total += each.answer->hits.size();
  std::size_t left = shownOf(total);
  std::size_t shown = left;
  for (const DictionaryAnswer& each : answers) {
    const Hits& hits = each.answer->hits;
    std::size_t count = std::min(left, hits.size());
    left -= count;
    context.made = each.answer;
    context.dictionary.clear();
    if (!each.dictionary.empty() && count > 0) rules.opensDictionary(each.dictionary, context);
    for (std::size_t i = 0; i < count; ++i) {
      context.previous = i == 0 ? nullptr : &hits[i - 1];
      rules.entry(hits[i], context);
      // Where no pager may need the whole answer, a long one goes out in
      // pieces of whole entries: its bytes never all wait in memory at once.
      if (!again && !pager_ && answer_.size() >= kPieceBytes) {
        writeOut(out);
        answer_.clear();
      }
    }
  }
  context.made = answers.front().answer;
  context.dictionary.clear();
  if (!again) return finish(total, shown, context, out, last);
  close(total, shown, context);
  made->swap(answer_);
  answer_.clear();
  AnswerContext fresh{context.made, colour_, showControls_, answer_, utf8_, scratch_};
  rules.startAgain(*made, *word, fresh);
  return send(out, last);
}

void AnswerWriter::close(std::size_t total, std::size_t shown, AnswerContext& context) {
  const FormatRules& rules = rulesOf(format_);
  if (total == 0) rules.noMatch(context);
  if (shown < total) rules.more(context, total - shown);
  if (rules.closingLine) answer_ += '\n';
}

bool AnswerWriter::finish(std::size_t total, std::size_t shown, AnswerContext& context,
                          std::ostream& out, LastLine last) {
  close(total, shown, context);
  return send(out, last);
}

bool AnswerWriter::send(std::ostream& out, LastLine last) {
  std::string_view text = converted();
  // What was written before the answer goes first; a pager that cannot be
  // started leaves the answer to be written here.
  if (pager_ && Pager::tallerThanTheScreen(text) && out.flush() && pager_->show(text)) {
    return true;
  }
  heldLine_ = last == LastLine::kHeld && text.size() >= 2 && text.substr(text.size() - 2) == "\n\n";
  if (heldLine_) text.remove_suffix(1);
  out << text;
  return static_cast<bool>(out);
}

bool AnswerWriter::writeKanji(std::string_view typed, const KanjiAnswer& answer,
                              const std::vector<std::vector<std::string>>& words,
                              std::ostream& out) {
  answer_.clear();
  Answer none;
  AnswerContext context{&none, colour_, showControls_, answer_, utf8_, scratch_};
  const FormatRules& rules = rulesOf(format_);
  rules.start(typed, nullptr, context);
  std::size_t total = answer.kanji.size();
  std::size_t shown = shownOf(total);
  static const std::vector<std::string> kNoWords;
  for (std::size_t k = 0; k < shown; ++k) {
    rules.kanji(answer.kanji[k], k < words.size() ? words[k] : kNoWords, context);
  }
  return finish(total, shown, context, out, LastLine::kWritten);
}

std::string AnswerWriter::kanjiInfoLine(const KanjiRecord& kanji) {
  return std::string(kanji.kanji) + ": " + joined(kanji.meanings, "; ");
}

bool AnswerWriter::writeHeldLine(std::ostream& out) {
  if (heldLine_) out << '\n';
  heldLine_ = false;
  return static_cast<bool>(out);
}

std::string_view AnswerWriter::converted() {
  // json is made in UTF-8 already; the others are in the console's charset.
  if (rulesOf(format_).facts.inUtf8 || console_ == Charset::kEucJp || isAscii(answer_)) {
    return answer_;
  }
  convertText(answer_, Charset::kEucJp, console_, converted_);
  return converted_;
}

void AnswerWriter::writeOut(std::ostream& out) { out << converted(); }

}  // namespace yomidex

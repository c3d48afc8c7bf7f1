#include "app/settings.h"

#include <filesystem>

namespace yomidex {
namespace {

// The charset the console speaks where --encoding does not say: queries
// given as arguments, and their answers, are in the shell's, through pipes
// too (no console protocol is involved); a user at a terminal types in its
// own; else bytes as they are.
Charset defaultConsoleCharset(Command command, const Terminal& terminal) {
  if (command == Command::kAnswerQueries) return terminal.shell;
  return terminal.console ? terminal.charset : Charset::kEucJp;
}

// How the dictionary `named` is read: as the run reads dictionaries, in
// the charset and format given before it, where any (else those given
// after it: the run's).
DictionaryOptions readAs(const NamedDictionary& named, const Settings& settings) {
  DictionaryOptions options = settings.dictionary;
  options.charset = named.charset.value_or(settings.dictionary.charset);
  if (named.format) {
    options.format = *named.format;
    options.readsCompressed = true;
  }
  return options;
}

// How the character dictionary is read: as the run's word lists are, in
// KANJIDIC's format and charset (EUC-JP), compressed or not.
DictionaryOptions kanjiDictionaryOptions(const DictionaryOptions& run) {
  DictionaryOptions options;
  options.useIndexFile = run.useIndexFile;
  options.cacheFolder = run.cacheFolder;
  options.loose = run.loose;
  options.format = DictionaryFormat::kKanjidic;
  options.readsCompressed = lineFormatOf(options.format).readsCompressed;
  return options;
}

// The name of the file at `path` as answers show it: in EUC-JP, as the
// dictionary's text, converted from `names`, the charset of file names
// (the locale's).
std::string shownName(const std::string& path, Charset names) {
  std::string name = std::filesystem::path(path).filename().string();
  return names == Charset::kEucJp ? name : convertText(name, names, Charset::kEucJp);
}

// Settles the word lists of the run (see Settings::dictionaries), each named
// in the charset `names` where several answer; fails where none is named.
Status settleWordLists(const Options& options, const Configuration& configuration, Charset names,
                       Settings& settings) {
  const std::vector<NamedDictionary>* named = nullptr;
  if (!options.dictionaries.empty()) {
    named = &options.dictionaries;
  } else if (configuration.status.ok()) {
    settings.dictionaries.push_back({configuration.dictionary, settings.dictionary});
  } else if (!options.keptDictionaries.empty() && configuration.absent) {
    named = &options.keptDictionaries;
  } else {
    return configuration.status;
  }
  for (std::size_t i = 0; named != nullptr && i < named->size(); ++i) {
    settings.dictionaries.push_back({std::string((*named)[i].path), readAs((*named)[i], settings)});
  }
  settings.dictionary = settings.dictionaries.front().options;
  // Where several answer, each is named by its file's name.
  for (std::size_t i = 0; settings.dictionaries.size() > 1 && i < settings.dictionaries.size();
       ++i) {
    DictionaryChoice& choice = settings.dictionaries[i];
    choice.name = shownName(choice.path, names);
  }
  return Status();
}

// Settles which kind of answer the run gives, and how.
void settleAnswers(const Options& options, const Terminal& terminal, Settings& settings) {
  settings.answers = options.kanji           ? AnswerKind::kKanji
                     : options.scan != false ? AnswerKind::kText
                                             : AnswerKind::kWords;
  settings.answerOptions.order = options.order.value_or(AnswerOrder::kIndex);
  settings.answerOptions.deinflect = options.deinflect.value_or(false);
  settings.answerOptions.deinflectJapanese = options.deinflect.value_or(true);
  settings.text.always = options.scan == true;
  settings.text.deinflect = options.deinflect.value_or(true);
  settings.text.reader = options.textReader;
  settings.text.mixedText = options.textReader == TextReader::kMeCab;
  settings.text.asLearner = options.textReader == TextReader::kMeCab;
  settings.text.bestFirst = settings.text.asLearner && !options.order.has_value();
  settings.text.repeatWords = options.repeatWords;
  settings.text.grammar = options.grammar;
  settings.hints = terminal.hints && settings.answers != AnswerKind::kKanji;
  settings.verbose = options.verbose;
  settings.why = options.why;
  settings.messages = terminal.shell;
  settings.limit = options.limit;
}

}  // namespace

Status settle(Command command, const Options& options, const Surroundings& found,
              Settings& settings) {
  const Terminal& terminal = found.terminal;
  settings.options = options;
  settings.dictionary.useIndexFile = !options.noIndexFile;
  settings.dictionary.loose = options.loose;
  settings.dictionary.charset = options.dictionaryCharset;
  settings.dictionary.format = options.dictionaryFormat.value_or(DictionaryFormat::kWordList);
  // A gzip file is read as the text it holds where an option names the
  // format, or the format's row says so.
  settings.dictionary.readsCompressed = options.dictionaryFormat.has_value() ||
                                        lineFormatOf(settings.dictionary.format).readsCompressed;
  if (settings.dictionary.useIndexFile) settings.dictionary.cacheFolder = found.cacheFolder;
  settings.dictionary.wordOrderPath = std::string(options.wordOrder.value_or(kDefaultWordOrder));
  settings.dictionary.kanjiFrequencyPath =
      std::string(options.kanjiDictionary.value_or(kDefaultKanjiDictionary));
  settings.dictionary.bestFirst = options.order == AnswerOrder::kBest;
  settings.format = options.format.value_or(AnswerFormat::kPlain);
  const FormatFacts& facts = factsOf(settings.format);
  settleAnswers(options, terminal, settings);
  settings.pager = options.pager && terminal.output;
  settings.controlsShown = terminal.output;
  settings.colour = options.colour == ColourChoice::kAlways ||
                    (options.colour == ColourChoice::kAuto && terminal.colour);
  settings.console = options.consoleCharset.value_or(defaultConsoleCharset(command, terminal));
  // JSON Lines are all a json run writes: no prompt, so no line editor.
  settings.lineEditor =
      facts.prompts && terminal.console && terminal.described && found.lineEditorLoads;
  settings.endsLineOnInterrupt = terminal.console;
  settings.historyPath = settings.lineEditor && options.history && !found.stateFolder.empty()
                             ? found.stateFolder + "/history"
                             : "";
  if (options.kanji || (options.kanjiInfo && facts.listsRelated)) {
    settings.kanji =
        DictionaryChoice{std::string(options.kanjiDictionary.value_or(kDefaultKanjiDictionary)),
                         kanjiDictionaryOptions(settings.dictionary)};
    settings.kanjiNamed = options.kanjiDictionary.has_value();
  }
  Status words = settleWordLists(options, found.configuration, terminal.shell, settings);
  if (options.kanji && (!words.ok() || !facts.listsRelated)) {
    settings.dictionaries.clear();
    return Status();
  }
  return words;
}

}  // namespace yomidex

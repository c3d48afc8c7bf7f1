#include "app/driver.h"

#include <memory>
#include <optional>
#include <string>

#include "app/answerer.h"
#include "app/command_line.h"
#include "app/configuration.h"
#include "app/diagnosis.h"
#include "app/history.h"
#include "app/kanji_answerer.h"
#include "app/line_editor.h"
#include "app/query_console.h"
#include "app/settings.h"
#include "app/settings_file.h"
#include "app/terminal.h"
#include "app/text_answerer.h"
#include "app/word_answerer.h"
#include "dictionary/dictionary.h"
#include "dictionary/kanji_lookup.h"
#include "dictionary/mecab_splitter.h"
#include "util/control_characters.h"
#include "util/file_identity.h"
#include "util/user_cache.h"

namespace yomidex {
namespace {

// Says `message` to a person on `err`, after "yomidex: ", on a line of its
// own: its control characters shown as text in `charset` (the locale's,
// which names files), so that no file name or line of a file quoted in it
// can drive the terminal.
void tell(std::ostream& err, std::string_view message, Charset charset) {
  std::string line = "yomidex: ";
  appendShowingControls(message, charset, line);
  err << line << '\n' << std::flush;
}

// The status of a run whose output ends here: a failure when what was
// written to `out` could not all be written.
int statusAfterOutput(int status, std::ostream& out) { return out.flush() ? status : kExitFailure; }

// Runs a command that reads no dictionary (--help, --version, a usage
// error); nothing for any other.
std::optional<int> runWithoutDictionary(const CommandLine& commandLine, std::ostream& out,
                                        std::ostream& err, Charset messages) {
  switch (commandLine.command) {
    case Command::kHelp:
      printHelp(out);
      return statusAfterOutput(kExitSuccess, out);
    case Command::kVersion:
      printVersion(out, lineEditingBuiltIn());
      return statusAfterOutput(kExitSuccess, out);
    case Command::kUsageError:
      tell(err, commandLine.usageError, messages);
      return kExitUsageError;
    default:
      return std::nullopt;
  }
}

// Ends a run that failed: why, on standard error where `said`; status 1.
int failed(const Status& status, bool said, std::ostream& err, Charset messages) {
  if (said) tell(err, status.message(), messages);
  return kExitFailure;
}

// Has what was written to `out` written out before anything goes to
// standard error, so that the two keep their order where they meet.
void flushBeforeError(std::ostream& out) { out.flush(); }

// Says, where a person reads standard error, what the dictionary looks
// like where not one of its readings is kana.
void warnAboutDictionary(Dictionary& dictionary, const DictionaryChoice& choice,
                         const Settings& settings, const Terminal& terminal, std::ostream& err) {
  // The note on the format: at a terminal, and where --verbose asks.
  if ((terminal.error || settings.verbose) && !choice.options.readsCompressed) {
    std::optional<std::string> note = formatNote(dictionary, choice.path);
    if (note) tell(err, *note, terminal.shell);
  }
  if (!terminal.error) return;
  std::optional<std::string> warning = dictionaryWarning(dictionary, choice.path);
  if (warning) tell(err, *warning, terminal.shell);
}

// Writes the lines of the dictionary's report from line `from` on, where
// --verbose asks; returns how many lines it has.
std::size_t report(const Dictionary& dictionary, std::size_t from, const Settings& settings,
                   std::ostream& out, std::ostream& err) {
  const std::vector<std::string>& lines = dictionary.report();
  if (settings.verbose && from < lines.size()) {
    flushBeforeError(out);
    for (std::size_t i = from; i < lines.size(); ++i) tell(err, lines[i], settings.messages);
  }
  return lines.size();
}

// Says on `err` that a text was read up to its first `most` bytes.
void sayTextCut(std::size_t most, std::ostream& out, std::ostream& err) {
  std::string size = most % (std::size_t{1} << 20) == 0 ? std::to_string(most >> 20) + " MiB"
                                                        : std::to_string(most >> 10) + " KiB";
  flushBeforeError(out);
  err << "yomidex: a text longer than " << size << " is read up to its first " << size << "\n"
      << std::flush;
}

// How long a query may be: a whole text of kMostTextBytes with --scan,
// else as the console cuts it; and a line, where text is read as a learner
// reads it too, which says on `err` where it cuts one.
QueryLength queryLengthOf(const Settings& settings, std::ostream& out, std::ostream& err) {
  QueryLength length;
  bool text = settings.answers == AnswerKind::kText;
  if (!text || (!settings.text.always && !settings.text.asLearner)) return length;
  if (settings.text.always) length.most = kMostTextBytes;
  length.mostLine = kMostTextBytes;
  length.cut = [&out, &err] { sayTextCut(kMostTextBytes, out, err); };
  return length;
}

// Answers `queries`, given as arguments, in order; then the run ends.
bool answerArguments(const std::vector<std::string_view>& queries, const Settings& settings,
                     Answerer& answerer, const QueryLength& length) {
  for (std::string_view query : queries) {
    if (query.size() > length.mostLine && length.cut) {
      query = query.substr(0, length.mostLine);
      length.cut();
    }
    bool found = false;
    std::string whole = queryOfTypedLine(query, settings.console, length.mostLine);
    std::string_view typed = std::string_view(whole).substr(0, length.most);
    if (!answerer.answerLine(typed, whole, found).ok()) return false;
  }
  return true;
}

// The note on a line of UTF-8 read as the dictionary's EUC-JP.
constexpr std::string_view kUtf8LineNote =
    "a line read is UTF-8, not EUC-JP: --encoding=utf-8 reads it as such";

// `readLine`, which says on `err`, at the first line read that is not
// EUC-JP but is UTF-8, that --encoding=utf-8 reads it: a pipe in a UTF-8
// locale carries UTF-8 more often than the dictionary's bytes.
LineReader notingUtf8Lines(LineReader readLine, std::ostream& out, std::ostream& err,
                           Charset messages) {
  return [readLine = std::move(readLine), &out, &err, messages, noted = false](
             std::string& line, std::size_t maxBytes) mutable {
    ReadStatus status = readLine(line, maxBytes);
    if (status == ReadStatus::kQuery && !noted && !isAscii(line) &&
        !isWellFormed(line, Charset::kEucJp) && isWellFormed(line, Charset::kUtf8)) {
      noted = true;
      flushBeforeError(out);
      tell(err, kUtf8LineNote, messages);
    }
    return status;
  };
}

// Where a person types at a terminal whose answers go to a pipe (yomidex |
// tee log) and no --encoding is given, says that the console reads and
// writes the dictionary's bytes there, and which --encoding reads and
// writes the terminal's charset.
void noteTypingIntoAPipe(const Terminal& terminal, const Options& options, const Settings& settings,
                         std::ostream& err) {
  if (!terminal.input || !terminal.error || terminal.output || options.consoleCharset ||
      terminal.shell == Charset::kEucJp || settings.console != Charset::kEucJp) {
    return;
  }
  tell(err,
       "answers go through a pipe in EUC-JP, the dictionary's bytes, and lines typed are read "
       "so: --encoding=" +
           std::string(nameOf(terminal.shell)) + " reads and writes the terminal's charset",
       settings.messages);
}

// `notesUtf8`: the first line of UTF-8 read as EUC-JP is noted.
bool runConsole(const Settings& settings, Answerer& answerer, std::istream& in, std::ostream& out,
                std::ostream& err, const QueryLength& length, bool notesUtf8) {
  // The line editor starts with the history of earlier runs, and keeps each
  // query it remembers; it writes its prompt itself: the answers before it
  // first.
  History history(settings.historyPath, settings.console);  // "" without a line editor
  if (history.note()) tell(err, *history.note(), settings.messages);
  if (settings.lineEditor) recallInEditor(history.lines());
  auto readEdited = [&out, &history](std::string& line, std::size_t maxBytes) {
    if (!out.flush()) return ReadStatus::kOutputFailed;
    ReadStatus status = readEditedLine(line, maxBytes);
    if (status == ReadStatus::kQuery) history.keep(line);
    return status;
  };
  if (settings.endsLineOnInterrupt) endLineOnInterrupt();
  std::string_view prompt = factsOf(settings.format).prompts ? kPrompt : "";
  LineReader readLine =
      settings.lineEditor ? LineReader(readEdited) : streamLineReader(in, out, prompt);
  if (notesUtf8) readLine = notingUtf8Lines(std::move(readLine), out, err, settings.messages);
  return endedWell(runQueryConsole(readLine, settings.console, answerer, length));
}

// Where the settings file is, and whether it was read.
struct SettingsFile {
  std::optional<std::string> path;  // none where no variable names a place
  bool read = false;
};

// Reads the settings file where it is to be read (settings_file.h) into
// `kept`, and says where it is and whether it was read in `file`; false,
// with one line on `err`, where a line of it is bad.
bool readSettings(bool noConfig, const Terminal& terminal, SettingsFileOptions& kept,
                  SettingsFile& file, std::ostream& err) {
  bool named = false;
  file.path = settingsFilePath(named);
  file.read = file.path && readsSettingsFile(noConfig, terminal.atTerminal, named);
  if (!file.read) return true;
  Status status = readSettingsFile(*file.path, named, kept);
  if (!status.ok()) tell(err, status.message(), terminal.shell);
  return status.ok();
}

// `failure`, why no dictionary is named, with a word on the settings file
// at `settingsFile` where it names one but was not read (through pipes, by
// design).
Status withUnreadSettings(const Status& failure, const std::string& settingsFile) {
  SettingsFileOptions unread;
  Options asked;
  if (!readSettingsFile(settingsFile, false, unread).ok()) return failure;
  applyOptions(unread.given, asked);
  if (!asked.keptDictionary) return failure;
  return Status(failure.code(), failure.message() + "; the settings file " + settingsFile +
                                    " names one, but it is read only at a terminal or where "
                                    "YOMIDEX_CONFIG names it");
}

// What the run finds around it that its settings are settled from.
Surroundings surroundingsOf(const Terminal& terminal, const Options& options) {
  Surroundings found;
  found.terminal = terminal;
  if (!options.dictionary) found.configuration = readConfiguration();
  if (!options.noIndexFile) found.cacheFolder = userCacheFolder("yomidex");
  found.stateFolder = userStateFolder("yomidex");
  // The line editor is loaded only where the settings could use it: a user
  // types at a described terminal, and answers are not JSON Lines alone.
  found.lineEditorLoads = terminal.console && terminal.described &&
                          factsOf(options.format.value_or(AnswerFormat::kPlain)).prompts &&
                          lineEditingBuiltIn() && lineEditorLoads();
  return found;
}

// The lines --kanji-info shows under a word's entry: each kanji of the word
// with its meanings, from the character dictionary.
struct KanjiInfo {
  Dictionary* kanji = nullptr;
  Answer scratch;
  KanjiAnswer found;

  std::vector<std::string> linesOf(std::string_view word) {
    std::vector<std::string> lines;
    if (kanjiOf(word).empty() || !lookUpKanji(*kanji, word, scratch, found).ok()) return lines;
    for (const KanjiRecord& record : found.kanji) {
      lines.push_back(AnswerWriter::kanjiInfoLine(record));
    }
    return lines;
  }
};

// The writer of the run's answers, paging them where the settings say.
AnswerWriter writerFor(const Settings& settings) {
  AnswerWriter writer(settings.format, settings.console, settings.colour, settings.limit);
  if (settings.pager) writer.pageThrough(Pager::fromEnvironment());
  if (settings.controlsShown) writer.showControlsAsText();
  return writer;
}

// Keeps, over a run, why its first answer that failed did, and whether any
// answer found nothing.
class AnswerRecord : public Answerer {
 public:
  explicit AnswerRecord(Answerer& answerer) : answerer_(answerer) {}

  Status answer(std::string_view typed, bool& found) override {
    return answerLine(typed, typed, found);
  }
  Status answerLine(std::string_view typed, std::string_view line, bool& found) override {
    found = false;
    Status status = answerer_.answerLine(typed, line, found);
    if (!status.ok() && failure_.ok()) failure_ = status;
    foundNothing_ = foundNothing_ || (status.ok() && !found);
    return status;
  }

  const Status& failure() const { return failure_; }
  bool foundNothingOnce() const { return foundNothing_; }

 private:
  Answerer& answerer_;
  Status failure_;
  bool foundNothing_ = false;
};

// The run's dictionaries, opened: its word lists, in order, each once with
// the name answers show it under, and its character dictionary, where it
// reads them.
struct OpenedDictionaries {
  std::vector<std::unique_ptr<Dictionary>> words;
  std::vector<std::string> names;
  std::vector<std::size_t> reported;  // the lines of each one's report written
  std::unique_ptr<Dictionary> kanji;
};

// Whether the file at `path` is one of `files` (by device and file number:
// the same file under another name or through a link), which it joins.
bool namedBefore(const std::string& path, std::vector<FileIdentity>& files) {
  FileIdentity identity;
  if (!identityOf(path, identity).ok()) return false;
  for (const FileIdentity& file : files) {
    if (file.device == identity.device && file.fileNumber == identity.fileNumber) return true;
  }
  files.push_back(identity);
  return false;
}

// Opens every dictionary of the plan before any query is answered; one
// that cannot be fails the run, named.
Status openDictionaries(const Settings& settings, const Terminal& terminal,
                        OpenedDictionaries& opened, std::ostream& out, std::ostream& err) {
  std::vector<FileIdentity> files;
  for (const DictionaryChoice& choice : settings.dictionaries) {
    // A file named again is answered from once.
    if (namedBefore(choice.path, files)) continue;
    std::unique_ptr<Dictionary> dictionary;
    Status status = Dictionary::open(choice.path, choice.options, dictionary);
    if (!status.ok()) {
      return Status(status.code(), dictionaryFailure(status.message(), choice.path));
    }
    warnAboutDictionary(*dictionary, choice, settings, terminal, err);
    opened.reported.push_back(report(*dictionary, 0, settings, out, err));
    opened.words.push_back(std::move(dictionary));
    opened.names.push_back(choice.name);
  }
  if (opened.names.size() == 1) opened.names.front().clear();  // one alone is not named
  if (!settings.kanji) return Status();
  const DictionaryChoice& kanji = *settings.kanji;
  Status status = Dictionary::open(kanji.path, kanji.options, opened.kanji);
  if (!status.ok()) {
    return Status(status.code(),
                  kanjiDictionaryFailure(status.message(), kanji.path, settings.kanjiNamed));
  }
  report(*opened.kanji, 0, settings, out, err);
  return Status();
}

// The answerer of the kind the plan asks for, over the dictionaries opened.
// The reader of text the plan names, over the first word list; with
// --verbose, MeCab's says once which reads.
std::unique_ptr<TextSplitter> splitterFor(const Settings& settings, OpenedDictionaries& opened,
                                          std::ostream& err) {
  Dictionary& words = *opened.words.front();
  if (settings.text.reader == TextReader::kDictionary) {
    return std::make_unique<DictionarySplitter>(words, settings.text.deinflect);
  }
  std::function<void(const std::string&)> report;
  if (settings.verbose) {
    report = [&err, &settings](const std::string& line) { tell(err, line, settings.messages); };
  }
  return std::make_unique<MeCabSplitter>(words, settings.text.deinflect, std::move(report));
}

std::unique_ptr<Answerer> answererFor(const Settings& settings, OpenedDictionaries& opened,
                                      AnswerWriter& writer, std::ostream& out, std::ostream& err) {
  if (settings.answers == AnswerKind::kKanji) {
    Dictionary* words = opened.words.empty() ? nullptr : opened.words.front().get();
    return std::make_unique<KanjiAnswerer>(*opened.kanji, words, writer, out);
  }
  std::vector<AnswerSource> sources;
  for (std::size_t i = 0; i < opened.words.size(); ++i) {
    sources.push_back({opened.words[i].get(), opened.names[i]});
  }
  auto words =
      std::make_unique<WordAnswerer>(std::move(sources), writer, out, settings.answerOptions);
  if (settings.hints) words->hintTo(err, settings.console);
  if (settings.why) words->explainTo(err, settings.messages);
  if (settings.answers == AnswerKind::kWords) return words;
  auto text = std::make_unique<TextAnswerer>(splitterFor(settings, opened, err), std::move(words),
                                             settings.text);
  text->sayWhereCut([&out, &err](std::size_t most) { sayTextCut(most, out, err); });
  return text;
}

}  // namespace

int runYomidex(const std::vector<std::string_view>& arguments, std::istream& in, std::ostream& out,
               std::ostream& err) {
  CommandLine commandLine = parseArguments(arguments);
  Terminal terminal = terminalOfThisProcess();
  SettingsFileOptions kept;
  SettingsFile settingsFile;
  if (!readSettings(commandLine.noConfig, terminal, kept, settingsFile, err)) {
    return kExitUsageError;
  }
  if (std::optional<int> status = runWithoutDictionary(commandLine, out, err, terminal.shell))
    return *status;
  // The settings file's options first: the command line's come after them.
  Options options;
  applyOptions(kept.given, options);
  applyOptions(commandLine.given, options);
  bool buildOnly = commandLine.command == Command::kBuildIndex;
  // Why a run failed is said where a person reads it, and wherever any
  // option or query was given: only the console given none keeps a
  // failure to itself through pipes, as its protocol has it.
  bool failuresSaid = terminal.error || buildOnly || !arguments.empty() || !kept.given.empty();
  // A run that answers queries given on the command line fails with 2.
  bool queriesGiven = commandLine.command == Command::kAnswerQueries;
  auto ended = [queriesGiven](int status) {
    return queriesGiven && status == kExitFailure ? kExitQueriesFailed : status;
  };
  Settings settings;
  Status status = settle(commandLine.command, options, surroundingsOf(terminal, options), settings);
  if (!status.ok() && settingsFile.path && !settingsFile.read && !commandLine.noConfig) {
    status = withUnreadSettings(status, *settingsFile.path);
  }
  if (status.ok() && buildOnly) {
    std::vector<DictionaryChoice> built = settings.dictionaries;
    if (settings.answers == AnswerKind::kKanji) built.push_back(*settings.kanji);
    for (const DictionaryChoice& choice : built) {
      if (status.ok()) status = Dictionary::buildIndexFile(choice.path, choice.options);
    }
    if (status.ok()) return statusAfterOutput(kExitSuccess, out);
  }
  if (!status.ok()) return ended(failed(status, failuresSaid, err, terminal.shell));
  // From here on, the plan alone: the objects it asks for, built in order.
  OpenedDictionaries opened;
  status = openDictionaries(settings, terminal, opened, out, err);
  if (!status.ok()) return ended(failed(status, failuresSaid, err, terminal.shell));
  AnswerWriter writer = writerFor(settings);
  KanjiInfo kanjiInfo;
  if (opened.kanji && settings.answers != AnswerKind::kKanji) {
    kanjiInfo.kanji = opened.kanji.get();
    writer.showKanjiOf([&kanjiInfo](std::string_view word) { return kanjiInfo.linesOf(word); });
  }
  std::unique_ptr<Answerer> answerer = answererFor(settings, opened, writer, out, err);
  AnswerRecord record(*answerer);
  QueryLength length = queryLengthOf(settings, out, err);
  // Lines piped in a UTF-8 locale, read as EUC-JP where no --encoding says
  // otherwise.
  bool notesUtf8 = failuresSaid && !terminal.input && terminal.shell == Charset::kUtf8 &&
                   settings.console == Charset::kEucJp && !options.consoleCharset;
  if (commandLine.queries.empty()) noteTypingIntoAPipe(terminal, options, settings, err);
  bool answered = commandLine.queries.empty()
                      ? runConsole(settings, record, in, out, err, length, notesUtf8)
                      : answerArguments(commandLine.queries, settings, record, length);
  for (std::size_t i = 0; i < opened.words.size(); ++i) {
    report(*opened.words[i], opened.reported[i], settings, out, err);
  }
  // A failed output says nothing more; a dictionary that could not answer
  // says why.
  if (!record.failure().ok() && out.good()) {
    flushBeforeError(out);
    return ended(failed(record.failure(), failuresSaid, err, terminal.shell));
  }
  if (!answered || !out.flush()) return ended(kExitFailure);
  return queriesGiven && record.foundNothingOnce() ? kExitSomeFoundNothing : kExitSuccess;
}

}  // namespace yomidex

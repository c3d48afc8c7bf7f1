/*
 * Checks how settle turns a command, the options and the surroundings into the Settings of a run,
 * or into a failing status. The surroundings are made up by hand: a terminal or pipes, a
 * configuration that names a dictionary, is absent or cannot be read, a cache folder, whether the
 * line editor loads, and a state folder. Most tests walk a table of such inputs and compare the
 * fields settled on, with a label to tell the failing row.
 */
#include "app/settings.h"

#include <gtest/gtest.h>

#include <string>

namespace yomidex {
namespace {

// A terminal on every stream, speaking UTF-8, with colour; or pipes.
Terminal terminalEverywhere() {
  // The terminal's charset and the shell's differ on purpose, so that a test can tell which one
  // was taken: the console settles on UTF-8, but queries given as arguments on Shift_JIS.
  Terminal t;
  t.console = t.error = t.atTerminal = t.output = t.hints = t.colour = t.described = true;
  t.charset = Charset::kUtf8;
  t.shell = Charset::kShiftJis;
  return t;
}
// All but the shell's charset keeps the defaults of Terminal. A console run through pipes then
// settles on EUC-JP, while queries given as arguments still follow the shell.
Terminal pipes() {
  Terminal t;
  t.shell = Charset::kShiftJis;
  return t;
}

Configuration naming(std::string dictionary) { return {Status(), std::move(dictionary), false}; }
// The last field tells a configuration that is absent from one that failed otherwise. Only an
// absent one lets the settings file's dictionary step in.
Configuration absentConfiguration() {
  return {Status(Status::Code::kCannotOpen, "cannot open Yomidexconfig.dat"), "", true};
}
// The last field is false here, so the failure stands even where the settings file names a
// dictionary.
Configuration unreadableConfiguration() {
  return {Status(Status::Code::kCannotRead, "cannot read Yomidexconfig.dat"), "", false};
}

// A --kanji run reads word lists only for rich answers, and needs none;
// --kanji-info opens the character dictionary only for rich answers.
TEST(Settle, TheCharacterDictionaryAndTheWordListsBesideIt) {
  const struct {
    const char* what;
    bool kanji;
    bool kanjiInfo;
    AnswerFormat format;
    Configuration configuration;
    bool opensKanji;
    std::size_t wordLists;
  } kCases[] = {
      {"--kanji needs no word list", true, false, AnswerFormat::kPlain, absentConfiguration(), true,
       0},
      {"nor reads one that is named", true, false, AnswerFormat::kJson, naming("conf.txt"), true,
       0},
      {"but for rich answers", true, false, AnswerFormat::kRich, naming("conf.txt"), true, 1},
      {"where one is named", true, false, AnswerFormat::kRich, absentConfiguration(), true, 0},
      {"--kanji-info with rich answers", false, true, AnswerFormat::kRich, naming("conf.txt"), true,
       1},
      {"--kanji-info with others", false, true, AnswerFormat::kWord, naming("conf.txt"), false, 1},
  };
  for (const auto& c : kCases) {
    Options options;
    options.kanji = c.kanji;
    options.kanjiInfo = c.kanjiInfo;
    options.format = c.format;
    Surroundings found{pipes(), c.configuration, "/cache", false, "/state"};
    Settings settings;
    // Every row settles, those with an absent configuration too: --kanji goes without a word list
    // rather than failing for the lack of one.
    EXPECT_TRUE(settle(Command::kRunConsole, options, found, settings).ok()) << c.what;
    EXPECT_EQ(settings.kanji.has_value(), c.opensKanji) << c.what;
    EXPECT_EQ(settings.dictionaries.size(), c.wordLists) << c.what;
    // Rows that open no character dictionary have nothing further to compare; a wrong presence has
    // been reported above.
    if (settings.kanji) {
      // No option names a character dictionary here, so the default path is expected, with the
      // cache folder passed on to it.
      EXPECT_EQ(settings.kanji->path, kDefaultKanjiDictionary) << c.what;
      EXPECT_EQ(settings.kanji->options.format, DictionaryFormat::kKanjidic) << c.what;
      EXPECT_EQ(settings.kanji->options.cacheFolder, "/cache") << c.what;
    }
  }
}

// The order is command line, configuration, settings file. The last is asked only where the
// configuration is absent: one that is there but cannot be read ends in its own error, rather than
// in answers from another dictionary.
TEST(Settle, WhereTheDictionaryComesFrom) {
  const struct {
    const char* what;
    std::optional<std::string_view> dictionary;  // the command line's
    std::optional<std::string_view> kept;        // the settings file's
    Configuration configuration;
    const char* path;  // "" where settling fails with the configuration's failure
  } kCases[] = {
      {"the command line's first", "cli.txt", "kept.txt", naming("conf.txt"), "cli.txt"},
      {"then the configuration's", std::nullopt, "kept.txt", naming("conf.txt"), "conf.txt"},
      {"the settings file's where there is no configuration", std::nullopt, "kept.txt",
       absentConfiguration(), "kept.txt"},
      {"not where the configuration is there but unreadable", std::nullopt, "kept.txt",
       unreadableConfiguration(), ""},
      {"none at all", std::nullopt, std::nullopt, absentConfiguration(), ""},
  };
  for (const auto& c : kCases) {
    Options options;
    // The empty braces leave charset and format to the run's own choice.
    if (c.dictionary) options.dictionaries.push_back({*c.dictionary, {}, {}});
    if (c.kept) options.keptDictionaries.push_back({*c.kept, {}, {}});
    Surroundings found{pipes(), c.configuration, "/cache", false, "/state"};
    Settings settings;
    Status status = settle(Command::kRunConsole, options, found, settings);
    // The failure must carry the configuration's own message. No dictionary was settled on in
    // these rows, so none is looked at.
    if (*c.path == '\0') {
      EXPECT_EQ(status.message(), c.configuration.status.message()) << c.what;
    } else {
      EXPECT_TRUE(status.ok()) << c.what;
      EXPECT_EQ(settings.dictionaries.front().path, c.path) << c.what;
    }
  }
}

// Several dictionaries, each read in the charset and format given before
// it, else in the run's (those given last).
TEST(Settle, SeveralDictionariesEachReadAsNamed) {
  Options options;
  // The three cover nothing given, both given and only a charset given. c.txt keeps its EUC-JP but
  // takes the word list format from the run, and a.txt takes both from it.
  options.dictionaries = {{"a.txt", {}, {}},
                          {"b.gz", Charset::kUtf8, DictionaryFormat::kEdict},
                          {"c.txt", Charset::kEucJp, {}}};
  options.dictionaryCharset = Charset::kShiftJis;
  options.dictionaryFormat = DictionaryFormat::kWordList;
  Surroundings found{pipes(), naming("conf.txt"), "/cache", false, "/state"};
  Settings settings;
  ASSERT_TRUE(settle(Command::kRunConsole, options, found, settings).ok());
  // Three and not four: the configuration's conf.txt is not added to those the command line names.
  // The count is asserted because the loop below indexes by it.
  ASSERT_EQ(settings.dictionaries.size(), 3u);
  const struct {
    const char* path;
    Charset charset;
    DictionaryFormat format;
    bool readsCompressed;
  } kExpected[] = {
      {"a.txt", Charset::kShiftJis, DictionaryFormat::kWordList, true},
      {"b.gz", Charset::kUtf8, DictionaryFormat::kEdict, true},
      {"c.txt", Charset::kEucJp, DictionaryFormat::kWordList, true},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    const DictionaryChoice& choice = settings.dictionaries[i];
    EXPECT_EQ(choice.path, kExpected[i].path);
    EXPECT_EQ(choice.options.charset, kExpected[i].charset) << choice.path;
    EXPECT_EQ(choice.options.format, kExpected[i].format) << choice.path;
    // Reading compressed files is expected for each of them, whatever the name ends in, not just
    // for b.gz.
    EXPECT_EQ(choice.options.readsCompressed, kExpected[i].readsCompressed) << choice.path;
  }
  EXPECT_EQ(settings.dictionaries.front().path, "a.txt");
}

// Answers name each of several dictionaries by its file's name, which is in
// the locale's charset: they show it as they show the dictionary's text.
TEST(Settle, SeveralDictionariesAreNamedInTheDictionarysCharset) {
  Options options;
  // The second name is 辞書.txt in UTF-8.
  options.dictionaries = {{"/d/a.txt", {}, {}}, {"\xE8\xBE\x9E\xE6\x9B\xB8.txt", {}, {}}};
  Terminal terminal = pipes();
  // The file names are read in this charset. With UTF-8 the six bytes of 辞書 become the four of its
  // EUC-JP form; with the Shift_JIS of pipes() they would be taken for other characters.
  terminal.shell = Charset::kUtf8;
  Surroundings found{terminal, naming("conf.txt"), "/cache", false, "/state"};
  Settings settings;
  ASSERT_TRUE(settle(Command::kRunConsole, options, found, settings).ok());
  // Only the file's name is kept, without its folder.
  EXPECT_EQ(settings.dictionaries[0].name, "a.txt");
  EXPECT_EQ(settings.dictionaries[1].name, "\xBC\xAD\xBD\xF1.txt");  // 辞書 in EUC-JP
  options.dictionaries.pop_back();
  Settings one;
  ASSERT_TRUE(settle(Command::kRunConsole, options, found, one).ok());
  EXPECT_EQ(one.dictionaries[0].name, "");  // one alone is not named
}

TEST(Settle, TheTerminalsDefaultsAndWhatTheOptionsSay) {
  Options byDefault;
  Options asked;
  asked.consoleCharset = Charset::kEucJp;
  asked.colour = ColourChoice::kNever;
  asked.pager = false;
  Options always;
  always.colour = ColourChoice::kAlways;
  Options json;
  json.format = AnswerFormat::kJson;
  // Each row differs from "a terminal" or "pipes" in little, to show what each input decides. json
  // turns off the line editor but not colour or the pager; arguments change only the charset;
  // asking for colour through pipes brings colour alone.
  const struct {
    const char* what;
    Command command;
    Options options;
    Terminal terminal;
    bool editorLoads;
    Charset console;
    bool colour, pager, lineEditor;
  } kCases[] = {
      // clang-format off
      {"a terminal", Command::kRunConsole, byDefault, terminalEverywhere(), true, Charset::kUtf8, true, true, true},
      {"no editor", Command::kRunConsole, byDefault, terminalEverywhere(), false, Charset::kUtf8, true, true, false},
      {"json", Command::kRunConsole, json, terminalEverywhere(), true, Charset::kUtf8, true, true, false},
      {"asked otherwise", Command::kRunConsole, asked, terminalEverywhere(), true, Charset::kEucJp, false, false, true},
      {"arguments", Command::kAnswerQueries, byDefault, terminalEverywhere(), true, Charset::kShiftJis, true, true, true},
      {"pipes", Command::kRunConsole, byDefault, pipes(), true, Charset::kEucJp, false, false, false},
      {"pipes, arguments", Command::kAnswerQueries, byDefault, pipes(), true, Charset::kShiftJis, false, false, false},
      {"pipes, colour asked", Command::kRunConsole, always, pipes(), true, Charset::kEucJp, true, false, false},
      // clang-format on
  };
  for (const auto& c : kCases) {
    // A copy, as the table is const and history is switched off further down.
    Options options = c.options;
    // Naming a dictionary keeps the empty configuration out of the matter, so that only the
    // terminal and the options decide.
    options.dictionary = "d.txt";
    Surroundings found{c.terminal, {}, "/cache", c.editorLoads, "/state"};
    Settings settings;
    ASSERT_TRUE(settle(c.command, options, found, settings).ok()) << c.what;
    EXPECT_EQ(settings.console, c.console) << c.what;
    EXPECT_EQ(settings.colour, c.colour) << c.what;
    EXPECT_EQ(settings.pager, c.pager) << c.what;
    EXPECT_EQ(settings.lineEditor, c.lineEditor) << c.what;
    // The history file is the line editor's: never kept through pipes.
    EXPECT_EQ(settings.historyPath, c.lineEditor ? "/state/history" : "") << c.what;
    options.history = false;
    // The same Settings is settled again, so a history path left from the first time must be
    // cleared, not merely left unset.
    ASSERT_TRUE(settle(c.command, options, found, settings).ok()) << c.what;
    EXPECT_EQ(settings.historyPath, "") << c.what;
  }
}

// The folder and the use of index files go together: with noIndexFile set the folder is empty,
// although the surroundings still offer "/cache".
TEST(Settle, TheCacheFolderOnlyWhereIndexFilesAreUsed) {
  Options options;
  options.dictionary = "d.txt";
  Surroundings found{pipes(), {}, "/cache", false, "/state"};
  Settings settings;
  ASSERT_TRUE(settle(Command::kRunConsole, options, found, settings).ok());
  EXPECT_EQ(settings.dictionary.cacheFolder, "/cache");
  EXPECT_TRUE(settings.dictionary.useIndexFile);
  options.noIndexFile = true;
  Settings without;
  ASSERT_TRUE(settle(Command::kRunConsole, options, found, without).ok());
  EXPECT_EQ(without.dictionary.cacheFolder, "");
  EXPECT_FALSE(without.dictionary.useIndexFile);
}

}  // namespace
}  // namespace yomidex

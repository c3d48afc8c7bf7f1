#include "app/settings.h"

#include <filesystem>
#include <system_error>

#include "app/configuration.h"
#include "app/line_editor.h"
#include "util/user_cache.h"

namespace yomidex {

Status settle(const CommandLine& commandLine, const Terminal& terminal,
              const std::optional<std::string>& keptDictionary, Settings& settings) {
  settings.command = commandLine.command;
  settings.dictionary.useIndexFile = !commandLine.noIndexFile;
  settings.dictionary.loose = commandLine.loose;
  settings.dictionary.charset = commandLine.dictionaryCharset;
  if (settings.dictionary.useIndexFile)
    settings.dictionary.cacheFolder = userCacheFolder("yomidex");
  settings.format = commandLine.format.value_or(AnswerFormat::kPlain);
  settings.pager = commandLine.pager && terminal.output;
  settings.limit = commandLine.limit;
  settings.order = commandLine.order;
  settings.deinflect = commandLine.deinflect;
  settings.colour = commandLine.colour == ColourChoice::kAlways ||
                    (commandLine.colour == ColourChoice::kAuto && terminal.colour);
  // Queries given as arguments, and their answers, are in the shell's
  // charset, through pipes too: no console protocol is involved.
  Charset byDefault = commandLine.command == Command::kAnswerQueries ? terminal.shell
                      : terminal.console                             ? terminal.charset
                                                                     : Charset::kEucJp;
  settings.console = commandLine.consoleCharset.value_or(byDefault);
  // JSON Lines are all a json run writes: no prompt, so no line editor.
  settings.lineEditor = settings.format != AnswerFormat::kJson && lineEditingBuiltIn() &&
                        terminal.console && terminal.described && lineEditorLoads();
  settings.queries = commandLine.queries;
  settings.verbose = commandLine.verbose;
  if (commandLine.dictionary) {
    settings.dictionaryPath = std::string(*commandLine.dictionary);
    return Status();
  }
  Status status = readConfiguration(settings.dictionaryPath);
  std::error_code error;
  if (!status.ok() && keptDictionary &&
      std::filesystem::status(kConfigFileName, error).type() ==
          std::filesystem::file_type::not_found) {
    settings.dictionaryPath = *keptDictionary;
    return Status();
  }
  return status;
}

}  // namespace yomidex

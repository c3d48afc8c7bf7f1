// The configuration: the file "Yomidexconfig.dat" in the working directory,
// whose first word names the dictionary file. A word is a run of bytes that
// are not whitespace (0x09 to 0x0D, 0x20); whitespace before it is skipped and
// everything after it is ignored. There are no keys, comments or quoting.

#ifndef YOMIDEX_APP_CONFIGURATION_H_
#define YOMIDEX_APP_CONFIGURATION_H_

#include <string>
#include <string_view>

#include "util/status.h"

namespace yomidex {

inline constexpr char kConfigFileName[] = "Yomidexconfig.dat";

// The first word of the configuration text, or an empty string when it holds
// none.
std::string firstWord(std::string_view text);

// What the configuration file in the working directory gives.
struct Configuration {
  // A failure when the file cannot be read or names none, its message one
  // line for a person: where the file was looked for, why it gave no name,
  // and, where a file of the same name in other capitals is there, that.
  Status status;
  std::string dictionary;  // the name it gives
  bool absent = false;     // there is no file of that name
};

Configuration readConfiguration();

}  // namespace yomidex

#endif  // YOMIDEX_APP_CONFIGURATION_H_

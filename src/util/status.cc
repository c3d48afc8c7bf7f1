/*
 * Builds a failure's message from a caller's text and an errno value.
 */
#include "util/status.h"

#include <cstring>

namespace yomidex {

Status Status::ofError(Code code, std::string_view what, int error) {
  std::string message(what);
  // With `error` 0, `what` stands alone, without the separator.
  if (error != 0) message.append(message.empty() ? "" : ": ").append(std::strerror(error));
  return Status(code, std::move(message));
}

}  // namespace yomidex

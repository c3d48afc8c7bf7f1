// The outcome of an operation that can fail, as every floor's functions
// return it across a floor's boundary: success, or a failure with its kind
// and one line, for a person, that says what failed and why ("cannot open
// the dictionary d.txt: No such file or directory"). Callers branch on ok()
// and, where they must tell failures apart, on code(); the message is only
// ever shown, never parsed.
//
// A Status is cheap to pass: success holds no string. Functions that also
// give a value return the Status and fill an out-parameter, which is left as
// it was, or empty, on failure.

#ifndef YOMIDEX_UTIL_STATUS_H_
#define YOMIDEX_UTIL_STATUS_H_

#include <string>
#include <string_view>
#include <utility>

namespace yomidex {

class [[nodiscard]] Status {
 public:
  enum class Code : unsigned char {
    kOk,
    kCannotOpen,  // a file or folder cannot be opened or created
    kCannotRead,  // it opened but cannot be read or written to its end
    kTooLarge,    // more than the limit the caller set
    kNoMemory,    // what was to be built does not fit in memory
    kDamaged,     // bytes are not what was written (a checksum, an offset)
    kUnusable,    // intact, but not for this use (another version, stale)
  };

  // Success.
  Status() = default;
  Status(Code code, std::string message) : code_(code), message_(std::move(message)) {}

  // A failure of kind `code`: "`what`: " and the system's words for the
  // error number `error` (only the words where `what` is empty).
  static Status ofError(Code code, std::string_view what, int error);

  bool ok() const { return code_ == Code::kOk; }
  Code code() const { return code_; }
  // "" for success.
  const std::string& message() const { return message_; }

  // The same failure, its message put behind `context` and ": ".
  Status within(std::string_view context) const {
    return ok() ? *this : Status(code_, std::string(context) + ": " + message_);
  }

 private:
  Code code_ = Code::kOk;
  std::string message_;
};

}  // namespace yomidex

#endif  // YOMIDEX_UTIL_STATUS_H_

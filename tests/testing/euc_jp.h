// Test helper: EUC-JP bytes written as readable text. euc("かな") is the
// EUC-JP encoding of the UTF-8 literal; ASCII passes through unchanged.

#ifndef YOMIDEX_TESTING_EUC_JP_H_
#define YOMIDEX_TESTING_EUC_JP_H_

#include <string>
#include <string_view>

namespace yomidex::test {

std::string euc(std::string_view utf8);

}  // namespace yomidex::test

#endif  // YOMIDEX_TESTING_EUC_JP_H_

/*
 * Converts UTF-8 to EUC-JP in a single iconv call, and throws when there is no converter or the
 * text can't be converted.
 */
#include "testing/euc_jp.h"

#include <iconv.h>

#include <stdexcept>

namespace yomidex::test {

std::string euc(std::string_view utf8) {
  iconv_t cd = iconv_open("EUC-JP", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no EUC-JP converter");
  std::string in(utf8);
  std::string out(in.size() * 2 + 4, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  std::size_t inLeft = in.size();
  std::size_t outLeft = out.size();
  std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (result == static_cast<std::size_t>(-1)) throw std::runtime_error("not convertible to EUC-JP");
  // outLeft counts the unused bytes: か is 3 bytes in, so out has 10, 8 stay unused and 2 are kept.
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace yomidex::test

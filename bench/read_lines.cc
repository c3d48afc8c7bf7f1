// The floor of a start: a C++ program that reads its input lines and exits,
// as yomidex reads its queries. A warm start of yomidex to one query is
// measured against it (bench/startup-benchmark).

#include <iostream>
#include <string>

int main() {
  std::ios::sync_with_stdio(false);
  std::string line;
  std::size_t lines = 0;
  while (std::getline(std::cin, line)) ++lines;
  return lines == 0 ? 1 : 0;
}

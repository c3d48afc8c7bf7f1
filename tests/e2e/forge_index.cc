// Test hook: remakes a compiled index file as a hostile user would, its
// checksums made anew, so that end-to-end tests can show that yomidex
// answers from such a file exactly as from the text, in a time a well-made
// file of the dictionary allows.
//
//   yomidex-forge-index overlapping FILE
//     every key begins two bytes after the one before, within the bytes
//     of the longest key, and runs on to its end
//   yomidex-forge-index shared FILE
//     every key is the bytes of the last key, and the loose index's chain
//     of that key runs through every key

#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "dictionary/index_file_format.h"
#include "dictionary/loose_index.h"
#include "testing/index_file_round_trip.h"
#include "util/little_endian.h"

namespace {

using namespace yomidex;

std::uint64_t sectionOf(const std::string& bytes, Section s, std::size_t field = 0) {
  return getLittleEndian<std::uint64_t>(bytes.data() + header::kSections + 16 * s + field);
}

void forgeOverlapping(std::string& bytes) {
  std::uint64_t keys = sectionOf(bytes, kKeysSection);
  std::uint64_t count = sectionOf(bytes, kKeysSection, 8) / 12;
  std::uint64_t longest = 0;
  auto sizeOf = [&](std::uint64_t k) {
    return getLittleEndian<std::uint32_t>(bytes.data() + keys + 12 * k + 4);
  };
  for (std::uint64_t k = 0; k < count; ++k) {
    if (sizeOf(k) > sizeOf(longest)) longest = k;
  }
  std::uint32_t start = getLittleEndian<std::uint32_t>(bytes.data() + keys + 12 * longest);
  std::uint32_t size = sizeOf(longest);
  for (std::uint32_t k = 0; k < count && 2 * k < size; ++k) {
    putLittleEndian(bytes.data() + keys + 12 * k, start + 2 * k);
    putLittleEndian(bytes.data() + keys + 12 * k + 4, size - 2 * k);
  }
}

void forgeShared(std::string& bytes) {
  std::uint64_t keys = sectionOf(bytes, kKeysSection);
  std::uint64_t count = sectionOf(bytes, kKeysSection, 8) / 12;
  std::uint64_t next = sectionOf(bytes, kLooseNextSection);
  std::string last = bytes.substr(keys + 12 * (count - 1), 8);  // its offset and size
  for (std::uint32_t k = 0; k < count; ++k) {
    bytes.replace(keys + 12 * k, 8, last);
    if (sectionOf(bytes, kLooseNextSection, 8) != 0) {
      putLittleEndian(bytes.data() + next + 4 * k, k == 0 ? LooseIndex::kNoKey : k - 1);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::string shape = argv[1];
  std::string bytes;
  {
    std::ifstream in(argv[2], std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (bytes.size() < kHeaderSize) return 1;
  if (shape == "overlapping") {
    forgeOverlapping(bytes);
  } else if (shape == "shared") {
    forgeShared(bytes);
  } else {
    return 2;
  }
  std::ofstream(argv[2], std::ios::binary | std::ios::trunc) << test::resealed(bytes);
  return 0;
}

/*
 * Feeds a stream from a descriptor one block at a time: underflow refills the block once its bytes
 * are used up, and holdsLine searches what is left of it.
 */
#include "util/descriptor_input.h"

#include <cerrno>
#include <cstring>
#include <ios>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace yomidex {
namespace {

// Reads at most `size` bytes into `bytes`: the count, 0 at the end of the
// input, -1 where the read failed.
long readSome(int descriptor, char* bytes, std::size_t size) {
  for (;;) {
#if defined(_WIN32)
    long got = _read(descriptor, bytes, static_cast<unsigned>(size));
#else
    long got = static_cast<long>(read(descriptor, bytes, size));
#endif
    // A signal that came before any byte was read is no failure: the read is asked again.
    if (got >= 0 || errno != EINTR) return got;
  }
}

}  // namespace

DescriptorInput::DescriptorInput(int descriptor)
    : descriptor_(descriptor), block_(new char[kBlockBytes]) {
  setg(block_.get(), block_.get(), block_.get());
}

bool DescriptorInput::holdsLine() const {
  // A line cut by the end of the block counts as not held, though its beginning is here.
  return std::memchr(gptr(), '\n', static_cast<std::size_t>(egptr() - gptr())) != nullptr;
}

DescriptorInput::int_type DescriptorInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  long got = readSome(descriptor_, block_.get(), kBlockBytes);
  if (got < 0) throw std::ios_base::failure("cannot read the input");
  // Overwrites the block from its start, as every byte of it has been taken.
  setg(block_.get(), block_.get(), block_.get() + got);
  return got == 0 ? traits_type::eof() : traits_type::to_int_type(*gptr());
}

bool nextLineIsBuffered(std::istream& in) {
  const auto* buffer = dynamic_cast<const DescriptorInput*>(in.rdbuf());
  return buffer != nullptr && buffer->holdsLine();
}

}  // namespace yomidex

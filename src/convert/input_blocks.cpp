#include "convert/input_blocks.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/text_codec.h"
#include "convert/convert_error.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/program_text.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Where the last whole character of `bytes` ends: a sequence cut off at
// the end waits for the next block.
size_t WholeCharacters(std::string_view bytes) {
  const size_t size = bytes.size();
  for (size_t back = 1; back <= 4 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(bytes[size - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const size_t length = Utf8SequenceLength(byte);
    return length > back ? size - back : size;
  }
  return size;
}

}  // namespace

InputBlocks::InputBlocks(const std::string& file, Kind kind, size_t blockBytes)
    : name_(file.empty() ? Translated("convert", "standard input") : file),
      kind_(kind),
      buffer_(std::max(blockBytes, size_t(4)), '\0') {
  if (file.empty()) {
    file_ = stdin;
  } else {
    owned_.reset(platform::OpenForReading(file));
    file_ = owned_.get();
    if (!file_) Fail(LV_TEXT("convert", "cannot open"));
    if (platform::IsClosedStandardInput(file_)) {
      errno = EBADF;  // what reading the closed standard input itself gives
      Fail(LV_TEXT("convert", "cannot read"));
    }
  }
  Read();
}

InputBlocks::~InputBlocks() = default;

void InputBlocks::Fail(const char* what) const {
  const std::string reason = std::strerror(errno);
  throw ConvertError(name_ + ": " + Translated("convert", what) + ": " + reason);
}

void InputBlocks::Malformed(const char* at) const {
  throw ConvertError(
      Formatted(Translated("convert", "%1: invalid UTF-8 at byte offset %2"),
                {name_, std::to_string(offset_ + std::uint64_t(at - buffer_.data()))}));
}

void InputBlocks::Read() {
  errno = 0;
  filled_ += std::fread(buffer_.data() + filled_, 1, buffer_.size() - filled_, file_);
  if (std::ferror(file_)) Fail(LV_TEXT("convert", "cannot read"));
  atEnd_ = std::feof(file_);
}

std::string_view InputBlocks::Next() {
  // What the caller had last time goes; the rest of a cut character moves to the front.
  std::memmove(buffer_.data(), buffer_.data() + handedOut_, filled_ - handedOut_);
  filled_ -= handedOut_;
  offset_ += handedOut_;
  handedOut_ = 0;
  if (!atEnd_) Read();
  std::string_view block(buffer_.data(), filled_);
  if (!atEnd_) block = block.substr(0, WholeCharacters(block));
  if (const auto bad = kind_ == Kind::Text ? FirstInvalidUtf8(block) : std::nullopt)
    Malformed(block.data() + *bad);
  handedOut_ = block.size();
  if (kind_ != Kind::Bytes && offset_ == 0 && block.starts_with(kByteOrderMark)) {
    block.remove_prefix(kByteOrderMark.size());
    if (block.empty()) return Next();  // empty means the end, and a mark alone is not yet that
  }
  return block;
}

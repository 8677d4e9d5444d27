// Fuzz target: an input read in blocks as lorvanta-convert reads it, and
// walked sign by sign block after block, gives what the whole input gives
// at once: the same bytes, the same signs and skip characters in the same
// order, also where the walk sets skips aside or stops keeping a long sign.
// Invalid UTF-8 is refused at its first byte and nowhere else.
//
// Input: a byte for the block size, one for the skips held in memory, one
// for the longest sign kept; the rest is the text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/text_codec.h"
#include "convert/convert_error.h"
#include "convert/input_blocks.h"
#include "engine/sign_walk.h"
#include "scratch_file.h"

namespace {

// The walk's output as one text; a sign longer than `longest` as <long>.
struct WholeSink {
  static constexpr bool kKeepsSkips = true;
  size_t longest;
  std::string out;
  void Sign(std::string_view sign) {
    out += sign.size() > longest ? std::string("<long>") : "<" + std::string(sign) + ">";
  }
  void Skip(std::string_view skips) { out += skips; }
};

// The same, holding `held` bytes of skips at most and keeping no more of a
// sign than shows it is longer than `longest`.
struct LimitedSink {
  static constexpr bool kKeepsSkips = true;
  size_t held;
  WholeSink shown;
  std::string setAside;
  void Sign(std::string_view sign) { shown.Sign(sign); }
  void Skip(std::string_view skips) {
    shown.out += setAside;
    setAside.clear();
    shown.out += skips;
  }
  size_t SkipsHeldInMemory() const { return held; }
  void SetAsideSkips(std::string_view skips) { setAside += skips; }
  size_t LongestMatchingSign() const { return shown.longest; }
};

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const size_t blockBytes = 4 + data[0] % 64;
  LimitedSink limited{data[1] % 16u, {data[2] % 24u, {}}, {}};
  const std::string_view text(reinterpret_cast<const char*>(data) + 3, size - 3);
  const std::optional<size_t> invalid = FirstInvalidUtf8(text);
  std::string blocks;
  try {
    InputBlocks input(ScratchFile("input.txt", text), InputBlocks::Kind::Text, blockBytes);
    engine::SignWalk<engine::Utf8Units, LimitedSink> walk(limited);
    for (auto block = input.Next(); !block.empty(); block = input.Next()) {
      Check(block.size() <= blockBytes && !FirstInvalidUtf8(block));
      blocks += block;
      walk.Feed(block);
    }
    walk.Finish();
  } catch (const ConvertError& error) {
    Check(invalid && std::string_view(error.what())
                         .ends_with(": invalid UTF-8 at byte offset " + std::to_string(*invalid)));
    return 0;
  }
  Check(!invalid);
  std::string_view expected = text;
  if (expected.starts_with("\xEF\xBB\xBF")) expected.remove_prefix(3);
  Check(blocks == expected);
  WholeSink whole{limited.shown.longest, {}};
  engine::SignWalk<engine::Utf8Units, WholeSink> once(whole);
  once.Feed(expected);
  once.Finish();
  Check(whole.out == limited.shown.out);
  return 0;
}

#pragma once
// What words met before render as, by their signs: a word's signs, one text,
// to the text it renders as. Both are kept one after the other in one
// buffer, so remembering a word allocates nothing once the buffer has grown,
// and a slot of the hash table is eight bytes (a hash and where the word
// stands), so that the table of a book's words stays in the processor's
// cache, which a word looked up once per occurrence needs.
//
// Bounded: at most kWords words, each at most kLongestText bytes of signs and
// rendering together (a longer one is not remembered), and kBytes in all;
// when one more does not fit, every word is forgotten and the table fills
// anew, so memory stays flat whatever the input.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RememberedWords {
 public:
  static constexpr size_t kWords = size_t(1) << 15;
  static constexpr size_t kLongestText = 1024;
  static constexpr size_t kBytes = kWords * 64;

  // The rendering remembered for `signs`; nullopt when there is none. The
  // view holds until the next Remember.
  std::optional<std::string_view> Find(std::string_view signs) const;
  // Remembers `rendering` for `signs`, which Find does not know.
  void Remember(std::string_view signs, std::string_view rendering);
  size_t Size() const { return words_; }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t at = 0;  // in text_, plus one; 0 for a free slot
  };
  // Where a word starts in text_: the lengths of its signs and rendering,
  // then the two.
  struct Lengths {
    std::uint16_t signs, rendering;
  };
  static std::uint32_t Hash(std::string_view signs);
  void Put(const Slot& slot);  // into the first free slot from its hash on
  void Grow(size_t slots);
  void Forget();

  std::vector<Slot> slots_;  // a power of two in number, at most half used
  size_t words_ = 0;
  std::string text_;
};

}  // namespace engine

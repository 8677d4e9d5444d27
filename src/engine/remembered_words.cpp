/*
 * Maps a word's signs to its rendering. Each word goes into one append-only buffer as its Lengths,
 * then its signs, then its rendering. An open-addressed table of 32-bit hashes and buffer offsets
 * finds a word again by linear probing. Remember grows the table so it stays at most half full,
 * and it clears everything once a word or byte limit would be passed.
 */
#include "engine/remembered_words.h"

#include <algorithm>
#include <cstring>

#include "common/text_key.h"

namespace engine {
namespace {

constexpr size_t kFirstSlots = 1024;

std::uint64_t Mixed(std::uint64_t x) {
  x = (x ^ (x >> 31)) * 0xBF58476D1CE4E5B9ull;
  return x ^ (x >> 29);
}

std::uint64_t Load(std::string_view text, size_t at) {
  std::uint64_t word = 0;
  std::memcpy(&word, text.data() + at, sizeof word);
  return word;
}

}  // namespace

// The first keeps both lengths within the 16-bit fields of Lengths, and the second keeps every
// offset plus one within the 32-bit at of Slot.
static_assert(RememberedWords::kLongestText <= UINT16_MAX);
static_assert(RememberedWords::kBytes < UINT32_MAX);

// Eight bytes at a time, the last eight overlapping the ones before; a text
// shorter than eight as the table of signs packs it.
std::uint32_t RememberedWords::Hash(std::string_view signs) {
  const size_t n = signs.size();
  std::uint64_t hash = n * 0x9E3779B97F4A7C15ull;
  if (n < 8) return std::uint32_t(Mixed(hash ^ TextKey::Of(signs).head) >> 32);
  // For n = 20 the loop loads bytes 0..7 and 8..15, and the final load takes bytes 12..19. For n =
  // 8 the loop does not run and only the final load does.
  for (size_t at = 0; at + 8 < n; at += 8) hash = Mixed(hash ^ Load(signs, at));
  return std::uint32_t(Mixed(hash ^ Load(signs, n - 8)) >> 32);
}

std::optional<std::string_view> RememberedWords::Find(std::string_view signs) const {
  // On an empty table the mask below would wrap around, so the lookup stops here.
  if (slots_.empty()) return std::nullopt;
  const std::uint32_t hash = Hash(signs);
  const size_t mask = slots_.size() - 1;
  // The loop always ends, because the table is at most half full and a free slot always follows.
  for (size_t s = hash & mask; slots_[s].at != 0; s = (s + 1) & mask) {
    if (slots_[s].hash != hash) continue;
    const size_t at = slots_[s].at - 1;
    Lengths lengths{};
    std::memcpy(&lengths, text_.data() + at, sizeof lengths);
    const std::string_view word(text_.data() + at + sizeof lengths,
                                size_t(lengths.signs) + lengths.rendering);
    if (word.substr(0, lengths.signs) == signs) return word.substr(lengths.signs);
  }
  return std::nullopt;
}

void RememberedWords::Remember(std::string_view signs, std::string_view rendering) {
  const size_t size = signs.size() + rendering.size();
  if (size > kLongestText) return;
  // Forgetting keeps the table's size and drops only the words and the buffer.
  if (words_ >= kWords || text_.size() + sizeof(Lengths) + size > kBytes) Forget();
  if ((words_ + 1) * 2 > slots_.size()) Grow(std::max(kFirstSlots, slots_.size() * 2));
  const Lengths lengths{std::uint16_t(signs.size()), std::uint16_t(rendering.size())};
  // The offset is taken before the append, so at is the word's start plus one.
  const Slot slot{Hash(signs), std::uint32_t(text_.size() + 1)};
  text_.append(reinterpret_cast<const char*>(&lengths), sizeof lengths);
  text_ += signs;
  text_ += rendering;
  Put(slot);
  ++words_;
}

void RememberedWords::Put(const Slot& slot) {
  const size_t mask = slots_.size() - 1;
  size_t s = slot.hash & mask;
  while (slots_[s].at != 0) s = (s + 1) & mask;
  slots_[s] = slot;
}

void RememberedWords::Grow(size_t slots) {
  std::vector<Slot> old(slots);
  // Each slot keeps its hash, so putting it back into the larger table reads no text.
  old.swap(slots_);
  for (const Slot& slot : old)
    if (slot.at != 0) Put(slot);
}

void RememberedWords::Forget() {
  std::fill(slots_.begin(), slots_.end(), Slot{});
  words_ = 0;
  text_.clear();
}

}  // namespace engine

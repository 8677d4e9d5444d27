#include "engine/context_rules.h"

#include <algorithm>
#include <array>
#include <bit>

#include "common/text_codec.h"
#include "engine/canonical_decomposition.h"

namespace engine {
namespace {

constexpr char32_t kMaqaf = 0x05BE;
constexpr char32_t kFirstLetter = 0x05D0, kLastLetter = 0x05EA;
// The cantillation accents, U+0591 to U+05AF.
constexpr MarkSet kAccents = (MarkSet(1) << (0x05AF - kFirstMark + 1)) - 1;

// What a character of a rendering sounds like, for the split into consonant
// and vowel and for what was heard before a sign.
enum class Sound : std::uint8_t { Other, Vowel, LongVowel, Mark, LongMark };

// Latin letters with accents stand in Latin-1, Latin Extended-A and -B and
// Latin Extended Additional; every other character below the end is not a vowel.
constexpr char32_t kSoundTableEnd = 0x1F00;

bool IsVowelBase(char32_t c) {
  switch (c) {
    case U'a':
    case U'e':
    case U'i':
    case U'o':
    case U'u':
    case U'A':
    case U'E':
    case U'I':
    case U'O':
    case U'U':
    case 0x0259:
    case 0x018F:  // ə, Ə
      return true;
    default:
      return false;
  }
}

bool IsLengthMark(char16_t c) {
  return c == 0x0302 || c == 0x0304;
}  // circumflex, macron

Sound SoundOfLetter(char32_t c) {
  if (IsVowelBase(c)) return Sound::Vowel;
  const bool accented = (c >= 0x00C0 && c < 0x0250) || (c >= 0x1E00 && c < kSoundTableEnd);
  if (!accented) return Sound::Other;
  const std::u16string parts = CanonicalDecomposition(std::u16string(1, char16_t(c)));
  if (parts.empty() || !IsVowelBase(parts[0])) return Sound::Other;
  return std::any_of(parts.begin() + 1, parts.end(), IsLengthMark) ? Sound::LongVowel
                                                                   : Sound::Vowel;
}

std::array<Sound, kSoundTableEnd> BuildSounds() {
  std::array<Sound, kSoundTableEnd> sounds{};
  for (char32_t c = 0; c < kSoundTableEnd; ++c) {
    if (c >= 0x0300 && c <= 0x036F)
      sounds[c] = IsLengthMark(char16_t(c)) ? Sound::LongMark : Sound::Mark;
    else
      sounds[c] = SoundOfLetter(c);
  }
  return sounds;
}

Sound SoundOf(char32_t c) {
  static const std::array<Sound, kSoundTableEnd> sounds = BuildSounds();
  return c < kSoundTableEnd ? sounds[c] : Sound::Other;
}

bool IsMark(Sound sound) {
  return sound == Sound::Mark || sound == Sound::LongMark;
}

// The sound of the character at `at`, moving past it; ASCII without decoding.
Sound SoundAt(std::string_view text, size_t& at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x80) {
    ++at;
    return IsVowelBase(byte) ? Sound::Vowel : Sound::Other;
  }
  return SoundOf(CodePointAt(text, at));
}

// The code point at `at`, moving past it; Hebrew's two-byte letters and
// marks without the general decoder.
char32_t HebrewAt(std::string_view text, size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if ((lead == 0xD6 || lead == 0xD7) && at + 1 < text.size()) {
    const auto next = static_cast<unsigned char>(text[at + 1]);
    if ((next & 0xC0) == 0x80) {
      at += 2;
      return char32_t(((lead & 0x1F) << 6) | (next & 0x3F));
    }
  }
  return CodePointAt(text, at);
}

// Punctuation a rendering ends in (the maqaf's "-", a geresh's "'"): ASCII
// that is no letter.
bool IsPunctuation(char c) {
  return static_cast<unsigned char>(c) < 0x80 && !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z');
}

// Where a rendering's vowel starts and ends, in bytes; both before the
// punctuation it ends in when it has none. A combining mark goes with the
// character before it, and at the start (a bare yod's circumflex) counts as
// a vowel.
std::pair<size_t, size_t> VowelSpan(std::string_view rendering) {
  size_t content = rendering.size();
  while (content > 0 && IsPunctuation(rendering[content - 1])) --content;
  size_t begin = content, end = content;
  bool lastWasVowel = true;  // a mark at the very start joins a vowel before
  for (size_t at = 0; at < rendering.size();) {
    const size_t start = at;
    const Sound sound = SoundAt(rendering, at);
    const bool vowel = IsMark(sound) ? lastWasVowel : sound != Sound::Other;
    if (vowel) {
      begin = std::min(begin, start);
      end = at;
    }
    lastWasVowel = vowel;
  }
  return {begin, std::max(begin, end)};
}

bool IsDoubled(std::string_view consonant) {
  const size_t half = consonant.size() / 2;
  return half > 0 && consonant.size() % 2 == 0 &&
         consonant.substr(0, half) == consonant.substr(half);
}

}  // namespace

struct ContextRules::SignState {
  char32_t letter = 0;  // 0 when the sign starts with marks
  MarkSet marks = 0;
  std::string consonant, vowel, tail;
  bool vowelFirst = false;
  bool silent = false;
  bool done = false;
  bool vocalShewa = false;
  bool silentShewa = false;

  void Reset(const WordSign& sign) {
    letter = 0;
    marks = 0;
    for (size_t at = 0; at < sign.sign.size();) {
      const bool first = at == 0;
      const char32_t c = HebrewAt(sign.sign, at);
      if (first && c >= kFirstLetter && c <= kLastLetter) letter = c;
      if (c >= kFirstMark && c <= kLastMark) marks |= MarkBit(c);
    }
    vowelFirst = silent = done = vocalShewa = silentShewa = false;
    tail.clear();
    Render(sign.rendering);
  }

  // Consonant and vowel from `text`; what follows them goes before the tail.
  void Render(std::string_view text) {
    const auto [begin, end] = VowelSpan(text);
    consonant.assign(text.substr(0, begin));
    vowel.assign(text.substr(begin, end - begin));
    tail.insert(0, text.substr(end));
    vowelFirst = false;
  }

  // The three parts in the order they are read.
  std::array<std::string_view, 3> Parts() const {
    if (silent) return {};
    if (vowelFirst) return {vowel, consonant, tail};
    return {consonant, vowel, tail};
  }

  void WriteTo(std::string& out) const {
    out.clear();
    for (std::string_view part : Parts()) out += part;
  }
};

ContextRules::ContextRules(std::vector<Rule> rules) : rules_(std::move(rules)) {
  BuildGates();
}

void ContextRules::BuildGates() {
  // Of the conditions left after the gate, those on the sign itself are the
  // cheap ones and go first. Every test is pure, so the order changes nothing else.
  const auto cost = [](const Condition& c) {
    switch (c.test) {
      case Condition::Test::Letter:
      case Condition::Test::AnyMark:
        return 0;
      case Condition::Test::AfterVowel:
      case Condition::Test::AfterLongVowel:
      case Condition::Test::AccentedWord:
      case Condition::Test::Ending:
        return 2;
      default:
        return 1;
    }
  };
  const size_t words = (rules_.size() + 63) / 64;
  for (RuleSet& set : byLetter_) set.assign(words, 0);
  for (RuleSet& set : byMark_) set.assign(words, 0);
  markless_.assign(words, 0);
  for (size_t r = 0; r < rules_.size(); ++r) {
    Gate gate;
    LetterSet letters = ~LetterSet(0);
    bool letterless = true;
    for (const Condition& c : rules_[r].conditions) {
      const bool own = c.of == Condition::Of::This;
      const auto slot = std::find(gate.anyOf.begin(), gate.anyOf.end(), MarkSet(0));
      if (own && c.test == Condition::Test::Letter) {
        letters &= c.negated ? ~c.letters : c.letters;
        letterless = letterless && c.negated;
      } else if (own && c.test == Condition::Test::AnyMark && c.negated) {
        gate.noneOf |= c.marks;
      } else if (own && c.test == Condition::Test::AnyMark && slot != gate.anyOf.end()) {
        *slot = c.marks;
      } else {
        gate.rest.push_back(c);
      }
    }
    std::stable_sort(gate.rest.begin(), gate.rest.end(),
                     [&](const Condition& a, const Condition& b) { return cost(a) < cost(b); });
    if (rules_[r].on) Index(r, letters, letterless, gate.anyOf[0]);
    gates_.push_back(std::move(gate));
  }
}

void ContextRules::Index(size_t rule, LetterSet letters, bool letterless, MarkSet firstMarks) {
  const auto add = [rule](RuleSet& set) { set[rule / 64] |= std::uint64_t(1) << (rule % 64); };
  for (size_t letter = 0; letter < kNoLetter; ++letter)
    if (letters & (LetterSet(1) << letter)) add(byLetter_[letter]);
  if (letterless) add(byLetter_[kNoLetter]);
  if (firstMarks == 0) add(markless_);
  for (MarkSet marks = firstMarks; marks != 0; marks &= marks - 1)
    add(byMark_[size_t(std::countr_zero(marks))]);
}

ContextRules::~ContextRules() = default;
ContextRules::ContextRules(ContextRules&&) noexcept = default;
ContextRules& ContextRules::operator=(ContextRules&&) noexcept = default;

const std::vector<std::string>& ContextRules::Apply(std::span<const WordSign> word,
                                                    std::vector<RuleFiring>* fired) {
  count_ = word.size();
  if (word_.size() < count_) word_.resize(count_);
  for (size_t i = 0; i < count_; ++i) word_[i].Reset(word[i]);
  for (size_t at = 0; at < count_; ++at) TryRules(at, fired);
  Renderings(renderings_);
  return renderings_;
}

// Tries on sign `at`, in their order until it is done, the rules whose letter
// and first mark condition it meets: its letter and marks never change as
// rules act, so the rules are picked once.
void ContextRules::TryRules(size_t at, std::vector<RuleFiring>* fired) {
  const SignState& sign = word_[at];
  candidates_ = markless_;
  for (MarkSet marks = sign.marks; marks != 0; marks &= marks - 1) {
    const RuleSet& more = byMark_[size_t(std::countr_zero(marks))];
    for (size_t w = 0; w < candidates_.size(); ++w) candidates_[w] |= more[w];
  }
  const RuleSet& letter = byLetter_[sign.letter ? sign.letter - kFirstLetter : kNoLetter];
  for (size_t w = 0; w < candidates_.size(); ++w) candidates_[w] &= letter[w];
  for (size_t w = 0; w < candidates_.size(); ++w) {
    for (std::uint64_t bits = candidates_[w]; bits != 0; bits &= bits - 1) {
      if (sign.done) return;
      const size_t r = w * 64 + size_t(std::countr_zero(bits));
      if (Passes(gates_[r], at)) Fire(r, at, fired);
    }
  }
}

void ContextRules::Fire(size_t rule, size_t at, std::vector<RuleFiring>* fired) {
  if (fired) Renderings(before_);
  for (const Action& action : rules_[rule].actions) Act(action, at);
  if (!fired) return;
  RuleFiring firing{rule, at, {}};
  Renderings(renderings_);
  for (size_t i = 0; i < count_; ++i)
    if (before_[i] != renderings_[i]) firing.changes.push_back({i, before_[i], renderings_[i]});
  fired->push_back(std::move(firing));
}

void ContextRules::Renderings(std::vector<std::string>& into) const {
  into.resize(count_);
  for (size_t i = 0; i < count_; ++i) word_[i].WriteTo(into[i]);
}

bool ContextRules::Passes(const Gate& gate, size_t at) const {
  const MarkSet marks = word_[at].marks;
  if ((marks & gate.noneOf) != 0) return false;
  for (const MarkSet any : gate.anyOf)
    if (any != 0 && (marks & any) == 0) return false;
  return std::all_of(gate.rest.begin(), gate.rest.end(),
                     [&](const Condition& condition) { return Test(condition, at); });
}

bool ContextRules::Test(const Condition& condition, size_t at) const {
  using T = Condition::Test;
  size_t index = at;
  if (condition.of == Condition::Of::Previous) {
    if (at == 0) return condition.negated;
    index = at - 1;
  } else if (condition.of == Condition::Of::Next) {
    if (at + 1 >= count_) return condition.negated;
    index = at + 1;
  }
  const SignState& sign = word_[index];
  bool holds = false;
  switch (condition.test) {
    case T::Letter:
      holds = sign.letter != 0 && (condition.letters & LetterBit(sign.letter)) != 0;
      break;
    case T::AnyMark:
      holds = (sign.marks & condition.marks) != 0;
      break;
    case T::Doubled:
      holds = IsDoubled(sign.consonant);
      break;
    case T::VocalShewa:
      holds = sign.vocalShewa;
      break;
    case T::SilentShewa:
      holds = sign.silentShewa;
      break;
    case T::First:
      holds = index == 0;
      break;
    case T::Last:
      holds = index + 1 == count_;
      break;
    case T::BeforeMaqaf:
      holds = (word_[count_ - 1].marks & MarkBit(kMaqaf)) != 0;
      break;
    case T::Ending:
      holds = EndingIs(condition.ending, index);
      break;
    case T::AccentedWord:
      holds = std::any_of(word_.begin(), word_.begin() + std::ptrdiff_t(count_),
                          [](const SignState& s) { return (s.marks & kAccents) != 0; });
      break;
    case T::AfterVowel:
      holds = HeardBefore(index) >= Heard::Vowel;
      break;
    case T::AfterLongVowel:
      holds = HeardBefore(index) == Heard::LongVowel;
      break;
  }
  return holds != condition.negated;
}

bool ContextRules::EndingIs(std::u32string_view letters, size_t at) const {
  if (count_ - at != letters.size()) return false;
  for (size_t i = 0; i < letters.size(); ++i)
    if (word_[at + i].letter != letters[i]) return false;
  return true;
}

// The last character read before sign `at`, back over the combining marks
// that stand on it, which may come from a later sign than the character.
ContextRules::Heard ContextRules::HeardBefore(size_t at) const {
  bool lengthMark = false;
  for (size_t i = at; i-- > 0;) {
    const auto parts = word_[i].Parts();
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
      for (size_t end = part->size(); end > 0;) {
        size_t start = end - 1;
        while (start > 0 && (static_cast<unsigned char>((*part)[start]) & 0xC0) == 0x80) --start;
        size_t next = start;
        const Sound sound = SoundOf(CodePointAt(*part, next));
        end = start;
        if (IsMark(sound)) {
          lengthMark = lengthMark || sound == Sound::LongMark;
          continue;
        }
        if (sound == Sound::Other) return Heard::Consonant;
        return sound == Sound::LongVowel || lengthMark ? Heard::LongVowel : Heard::Vowel;
      }
    }
  }
  return Heard::Nothing;
}

void ContextRules::Act(const Action& action, size_t at) {
  using K = Action::Kind;
  SignState& sign = word_[at];
  switch (action.kind) {
    case K::Render:
      sign.Render(action.text);
      break;
    case K::Consonant:
      sign.consonant = action.text;
      break;
    case K::Vowel:
      sign.vowel = action.text;
      break;
    case K::Double:
      if (!IsDoubled(sign.consonant)) sign.consonant += std::string(sign.consonant);
      break;
    case K::Single:
      if (IsDoubled(sign.consonant)) sign.consonant.resize(sign.consonant.size() / 2);
      break;
    case K::ShewaVocal:
      sign.vowel = action.text;
      sign.vocalShewa = true;
      sign.silentShewa = false;
      break;
    case K::ShewaSilent:
      sign.vowel.clear();
      sign.silentShewa = true;
      sign.vocalShewa = false;
      break;
    case K::VowelBefore:
      sign.vowelFirst = true;
      break;
    case K::Silent:
      sign.silent = sign.done = true;
      break;
    case K::NextSilent:
      if (at + 1 < count_ && !word_[at + 1].done) word_[at + 1].silent = word_[at + 1].done = true;
      break;
    case K::Word:
      SetWhole(0, action.text);
      break;
    case K::Ending:
      SetWhole(at, action.text);
      break;
  }
}

// Signs `from` to the word's end render as `text`, the first holding it all.
void ContextRules::SetWhole(size_t from, std::string_view text) {
  for (size_t i = from; i < count_; ++i) {
    SignState& sign = word_[i];
    sign.done = true;
    sign.silent = i != from;
    sign.tail.clear();
    sign.vowel.clear();
    sign.consonant.clear();
    sign.vowelFirst = false;
  }
  word_[from].consonant = text;
}

}  // namespace engine

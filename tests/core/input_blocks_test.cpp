// The converter's input read in blocks, in the test's own process: blocks of a
// few bytes put every character boundary at a block's end, which whole files
// run through the program (blocks of 256 KiB) reach only by chance.
#include "convert/input_blocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_codec.h"
#include "convert/convert_error.h"
#include "support/temp_dir.h"

namespace {

// Characters of one to four bytes, with marks after letters as in real text.
const std::string kMixed =
    "a\xD7\x91\xD6\xBC\xD6\xB8 \xE2\x82\xAC\xF0\x9D\x84\x9E\xD7\xA9\xD7\x81\xD6\xB8-\xF0\x9F\x98"
    "\x80z";
const std::string kMark = "\xEF\xBB\xBF";

class InputBlocksTest : public ::testing::Test {
 protected:
  std::string File(const std::string& bytes) {
    WriteFile(dir_ / "input.txt", bytes);
    return dir_ / "input.txt";
  }
  // Every block, each checked against `blockBytes`.
  std::vector<std::string> Blocks(const std::string& bytes, InputBlocks::Kind kind,
                                  size_t blockBytes) {
    InputBlocks input(File(bytes), kind, blockBytes);
    std::vector<std::string> blocks;
    for (auto block = input.Next(); !block.empty(); block = input.Next()) {
      EXPECT_LE(block.size(), blockBytes);
      blocks.emplace_back(block);
    }
    return blocks;
  }
  static std::string Joined(const std::vector<std::string>& blocks) {
    std::string joined;
    for (const std::string& block : blocks) joined += block;
    return joined;
  }
  TempDir dir_;
};

TEST_F(InputBlocksTest, BlocksEndOnWholeCharactersWhateverTheirSize) {
  for (const InputBlocks::Kind kind : {InputBlocks::Kind::Text, InputBlocks::Kind::Bytes}) {
    for (size_t blockBytes = 4; blockBytes <= 9; ++blockBytes) {
      SCOPED_TRACE(blockBytes);
      const std::vector<std::string> blocks = Blocks(kMixed, kind, blockBytes);
      for (const std::string& block : blocks) EXPECT_FALSE(FirstInvalidUtf8(block)) << block;
      EXPECT_EQ(Joined(blocks), kMixed);
    }
  }
  EXPECT_EQ(Blocks("", InputBlocks::Kind::Text, 4), std::vector<std::string>{});
}

TEST_F(InputBlocksTest, AByteOrderMarkIsDroppedAtTheStartOfTextOnly) {
  const std::string alef = "\xD7\x90";
  struct Case {
    std::string input;
    InputBlocks::Kind kind;
    std::string read;
  } cases[] = {
      {kMark + alef, InputBlocks::Kind::Text, alef},  // in blocks of 4, the first is the mark alone
      {kMark, InputBlocks::Kind::Text, ""},
      {kMark + kMark + alef, InputBlocks::Kind::Text, kMark + alef},
      {alef + kMark, InputBlocks::Kind::Text, alef + kMark},
      {kMark + alef, InputBlocks::Kind::TextCheckedByReader, alef},
      {kMark + alef, InputBlocks::Kind::Bytes, kMark + alef},
  };
  for (const Case& c : cases) {
    for (const size_t blockBytes : {size_t(4), size_t(64)}) {
      EXPECT_EQ(Joined(Blocks(c.input, c.kind, blockBytes)), c.read)
          << c.input.size() << " bytes, blocks of " << blockBytes;
    }
  }
}

// Refused at its offset in the whole input, after the blocks before the one
// that holds it were handed out; the kinds that leave the check to the caller
// hand it out.
TEST_F(InputBlocksTest, MalformedTextIsRefusedAtItsOffsetInTheWholeInput) {
  const std::string before = kMixed + kMixed;
  for (const std::string& fault :
       {std::string("\xFF"), std::string("\x80"), std::string("\xE2\x82z"), std::string("\xD7")}) {
    SCOPED_TRACE(fault.size());
    const std::string bytes = before + fault;
    std::string read;
    try {
      InputBlocks input(File(bytes), InputBlocks::Kind::Text, 8);  // closed before it is rewritten
      for (auto block = input.Next(); !block.empty(); block = input.Next()) read += block;
      ADD_FAILURE() << "not refused";
    } catch (const ConvertError& error) {
      EXPECT_EQ(
          std::string(error.what()),
          (dir_ / "input.txt") + ": invalid UTF-8 at byte offset " + std::to_string(before.size()));
    }
    EXPECT_TRUE(before.starts_with(read) && read.size() + 8 > before.size()) << read.size();
    EXPECT_EQ(Joined(Blocks(bytes, InputBlocks::Kind::Bytes, 8)), bytes);
  }
}

TEST_F(InputBlocksTest, TheReaderOfTextItChecksItselfNamesAMalformedByteByItsOffset) {
  const std::string bytes = kMixed + "\xFF" + kMixed;
  InputBlocks input(File(bytes), InputBlocks::Kind::TextCheckedByReader, 8);
  std::string read;
  for (auto block = input.Next(); !block.empty(); block = input.Next()) {
    const size_t at = block.find('\xFF');
    if (at == std::string::npos) {
      read += block;
      continue;
    }
    std::string refusal;
    try {
      input.Malformed(block.data() + at);
    } catch (const ConvertError& error) {
      refusal = error.what();
    }
    EXPECT_EQ(refusal, (dir_ / "input.txt") + ": invalid UTF-8 at byte offset " +
                           std::to_string(read.size() + at));
    return;
  }
  ADD_FAILURE() << "the malformed byte was never handed out";
}

}  // namespace

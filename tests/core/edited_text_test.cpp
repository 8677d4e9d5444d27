#include "common/edited_text.h"

#include <gtest/gtest.h>

#include "common/text_codec.h"

namespace {

const std::string he = "\xD7\x94", vav = "\xD7\x95", nbsp = "\xC2\xA0";

// The stored text after the user appends `typed` at the end of what a
// multi-line editor showed, as it holds the shown text.
std::string AppendAtEnd(const std::string& stored, const std::u16string& typed) {
  EditedText edited(stored, LineBreaks::Paragraphs);
  edited.SetBaseline(edited.Shown());
  return edited.Stored(edited.Shown() + typed);
}

TEST(EditedText, CharactersTheUserDidNotTouchKeepTheirBytes) {
  const std::string cases[] = {
      he + "\t" + vav + nbsp,                            // tab and no-break space
      "one\r\ntwo",                                      // CR LF
      "one\rtwo\ntwo and a half\r\nthree",               // every kind of line break
      "line\xE2\x80\xA8same paragraph\xE2\x80\xA9next",  // U+2028 and U+2029
      "\xF0\x9F\x98\x80 and \xD8",  // outside the BMP, and a byte that is no UTF-8
      "",
  };
  for (const std::string& stored : cases) {
    EXPECT_EQ(AppendAtEnd(stored, u"y"), stored + "y") << stored;
    EditedText untouched(stored, LineBreaks::Paragraphs);
    EXPECT_FALSE(untouched.Changed(untouched.Shown()));
    EXPECT_EQ(untouched.Stored(untouched.Shown()), stored);
  }
}

// An editor that was never given a stored text (a field that is NULL or
// empty from the start) stores exactly what is typed into it.
TEST(EditedText, NothingShownYetStoresWhatIsTyped) {
  const EditedText nothing;
  EXPECT_EQ(nothing.Stored(u"a"), "a");
  EXPECT_EQ(nothing.Stored(u"\u05D0b"),
            "\xD7\x90"
            "b");
  EXPECT_FALSE(nothing.Changed(u""));
}

TEST(EditedText, OnlyTheChangedPartIsReplaced) {
  EditedText edited("a\r\nb" + nbsp + "c\r\nd", LineBreaks::Paragraphs);
  ASSERT_EQ(edited.Shown(), u"a\u2029b\u00A0c\u2029d");
  EXPECT_EQ(edited.Stored(u"a\u2029bXc\u2029d"), "a\r\nbXc\r\nd");  // the no-break space replaced
  EXPECT_EQ(edited.Stored(u"a\u2029b\u00A0c\u2029\u2029d"),
            "a\r\nb" + nbsp + "c\r\n\r\nd");        // Enter typed
  EXPECT_EQ(edited.Stored(u"a\u2029d"), "a\r\nd");  // a line removed
  EXPECT_EQ(edited.Stored(u""), "");
}

TEST(EditedText, TypedLineBreaksFollowTheTextsOwnKind) {
  const std::pair<std::string, std::string> cases[] = {
      {"x\ny", "\n"}, {"x\ry", "\r"}, {"x\r\ny", "\r\n"}, {"no break yet", "\r\n"}};
  for (const auto& [stored, lineBreak] : cases)
    EXPECT_EQ(AppendAtEnd(stored, u"\u2029z"), stored + lineBreak + "z") << stored;
}

TEST(EditedText, ASurrogatePairIsNeverSplit) {
  const std::string grin = "\xF0\x9F\x98\x80", wink = "\xF0\x9F\x98\x89";
  EditedText edited("a" + grin + "b", LineBreaks::Paragraphs);
  EXPECT_EQ(edited.Stored(Utf8ToUtf16("a" + wink + "b")), "a" + wink + "b");  // same high surrogate
}

TEST(EditedText, OneLineEditorsShowLineBreaksAsTheyAre) {
  EditedText edited("a\r\nb", LineBreaks::AsText);
  EXPECT_EQ(edited.Shown(), u"a\r\nb");
  EXPECT_EQ(edited.Stored(u"a\r\nbc"), "a\r\nbc");
}

TEST(EditedText, AnEditorThatAlteredCharactersKeepsThemWhenUntouched) {
  EditedText edited("x" + nbsp + "y", LineBreaks::Paragraphs);
  EXPECT_TRUE(edited.SetBaseline(u"x y"));  // shown with a plain space
  EXPECT_EQ(edited.Stored(u"x yz"), "x" + nbsp + "yz");
  EXPECT_FALSE(edited.SetBaseline(u"xy"));  // a unit dropped: positions no longer match
  EXPECT_EQ(edited.Stored(u"xyz"), "xyz");
}

}  // namespace

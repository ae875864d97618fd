#include <gtest/gtest.h>

#include <string>

#include "Utf16Text.h"

namespace {

using utf16_text::FromUtf8;
using utf16_text::ToUtf8;

TEST(Utf16Text, WellFormedTextGoesBothWays) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"plain.csv", u"plain.csv"},
        {"\x7F", u"\x7F"},
        {"irriga\xC3\xA7\xC3\xA3o", u"irriga\u00E7\u00E3o"},  // two-byte forms
        {"\xDF\xBF", u"\u07FF"},
        {"\xE0\xA0\x80", u"\u0800"},  // the first three-byte form
        {"\xE2\x82\xAC", u"\u20AC"},  // the euro sign
        {"\xED\x9F\xBF", u"\uD7FF"},  // just below the surrogates
        {"\xEF\xBF\xBF", u"\uFFFF"},
        {"\xF0\x90\x80\x80", u"\U00010000"},  // a surrogate pair
        {"\xF0\x9F\x8C\xBE", u"\U0001F33E"},  // the ear of rice
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},  // the last code point
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FromUtf8(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(Utf16Text, EachMaximalSubpartOfBadUtf8IsOneReplacementCharacter) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"a\x80z", u"a\uFFFDz"},        // a lone continuation byte
        {"\xFF\xFE", u"\uFFFD\uFFFD"},  // bytes that never occur
        {"\xC3", u"\uFFFD"},            // cut short at the end
        {"\xE2\x82z", u"\uFFFDz"},      // cut short by an ASCII byte
        {"\xF0\x9F\x8C", u"\uFFFD"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // an overlong '/'
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},            // overlong in three bytes
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // a surrogate written as UTF-8
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\xF5\x80", u"\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FromUtf8(c.utf8), c.utf16) << testing::PrintToString(c.utf8);
    }
}

TEST(Utf16Text, AnUnpairedSurrogateBecomesAReplacementCharacter) {
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(ToUtf8(std::u16string{u'a', char16_t{0xD800}}), "a" + replacement);
    EXPECT_EQ(ToUtf8(std::u16string{char16_t{0xDC00}, u'b'}), replacement + "b");
    EXPECT_EQ(ToUtf8(std::u16string{char16_t{0xD83C}, char16_t{0xD83C}, char16_t{0xDF3E}}),
              replacement + "\xF0\x9F\x8C\xBE");
}

}  // namespace

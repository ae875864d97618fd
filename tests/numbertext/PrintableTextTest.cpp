#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrintableText.h"

namespace {

using printable_text::kQuotedCharacters;
using printable_text::PrintableText;
using printable_text::QuotedText;

TEST(PrintableText, EscapesWhatWouldBreakOrSteerTheLine) {
    struct Row {
        std::string text, shown;
    };
    const std::vector<Row> rows = {
        {"en", "en"},
        {"\x1b[31m\nX", "\\x1b[31m\\nX"},
        {"a\tb\rc\x7f", "a\\tb\\rc\\x7f"},
        {"\xff", "\\xff"},
        // An overlong form, a surrogate and a truncated sequence are bytes, not characters.
        {"\xc0\xaf", "\\xc0\\xaf"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"\xe6\xb0", "\\xe6\\xb0"},
        // C1 controls, bidirectional overrides and isolates, the line separator.
        {"\u0085\u202e5\u2066\u2028", "\\u0085\\u202e5\\u2066\\u2028"},
        {"água \u6c34 \\", "água \u6c34 \\"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(PrintableText(row.text), row.shown) << row.shown;
        EXPECT_EQ(QuotedText(row.text), "'" + row.shown + "'");
    }
}

// A long value is cut after kQuotedCharacters shown characters, never inside an escape or a
// character, and says so with an ellipsis; one that fits is quoted whole.
TEST(PrintableText, QuotesAtMostABoundedNumberOfCharacters) {
    const std::string fits(kQuotedCharacters, 'x');
    EXPECT_EQ(QuotedText(fits), "'" + fits + "'");
    EXPECT_EQ(QuotedText(fits + "y"), "'" + fits + "\u2026'");
    EXPECT_EQ(QuotedText(std::string(30000, 'x')), "'" + fits + "\u2026'");
    // Three characters short, then an escape of four: the escape does not fit and is left out.
    const std::string almost(kQuotedCharacters - 3, 'x');
    EXPECT_EQ(QuotedText(almost + "\n"), "'" + almost + "\\n'");
    EXPECT_EQ(QuotedText(almost + "\x1b"), "'" + almost + "\u2026'");
    // Characters of several bytes count as one each.
    std::string water;
    for (std::size_t i = 0; i < kQuotedCharacters; ++i) {
        water += "\u6c34";
    }
    EXPECT_EQ(QuotedText(water), "'" + water + "'");
    EXPECT_EQ(QuotedText(water + "\u6c34"), "'" + water + "\u2026'");
    // The whole text is still there for a message that must not cut it (a file's name).
    EXPECT_EQ(PrintableText(fits + "y"), fits + "y");
}

}  // namespace

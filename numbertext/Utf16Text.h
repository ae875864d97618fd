#pragma once

#include <string>
#include <string_view>

// Text between UTF-8, which the program speaks everywhere, and UTF-16, which the Windows API
// takes: standard library only, so any front-end or tool converts the same way.
namespace utf16_text {

// Each byte that does not continue a well-formed sequence ends it: the bytes read so far
// (the maximal subpart) become one U+FFFD, as an overlong form, a surrogate or a code point
// beyond U+10FFFF do.
std::u16string FromUtf8(std::string_view text);

// An unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

}  // namespace utf16_text

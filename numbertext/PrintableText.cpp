#include "PrintableText.h"

namespace printable_text {

namespace {

void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    constexpr char kDigits[] = "0123456789abcdef";
    out += prefix;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        out += kDigits[(value >> shift) & 0xF];
    }
}

// The length of the well-formed UTF-8 character at the start of `text` and its code point;
// 0 when it is not one (a stray byte, an overlong form, a surrogate, beyond U+10FFFF).
std::size_t DecodeUtf8(std::string_view text, char32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(0);
    std::size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

// Characters that reorder or break the text around them when a terminal shows it: the C1
// controls, the bidirectional marks, embeddings, overrides and isolates, and the line and
// paragraph separators.
bool Steers(char32_t code) {
    return (code >= 0x80 && code <= 0x9F) || code == 0x061C || code == 0x200E || code == 0x200F ||
           (code >= 0x2028 && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

// Calls `piece(printable)` for each character of `text` in its printable form, in order, until
// `piece` returns false.
template <typename Piece>
void EachPrintable(std::string_view text, Piece piece) {
    std::string out;
    while (!text.empty()) {
        out.clear();
        char32_t code = 0;
        std::size_t length = DecodeUtf8(text, code);
        if (length == 0) {
            // Not UTF-8: the byte itself, so that every build shows the same text.
            AppendHex(out, "\\x", static_cast<unsigned char>(text[0]), 2);
            length = 1;
        } else {
            switch (code) {
                case '\t':
                    out += "\\t";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                default:
                    if (code < 0x20 || code == 0x7F) {
                        AppendHex(out, "\\x", static_cast<unsigned>(code), 2);
                    } else if (Steers(code)) {
                        AppendHex(out, "\\u", static_cast<unsigned>(code), 4);
                    } else {
                        out.append(text.substr(0, length));
                    }
            }
        }
        text.remove_prefix(length);
        if (!piece(out)) {
            return;
        }
    }
}

// The characters a piece shows: an escape's ASCII letters, or the one character it copies.
std::size_t Shown(const std::string& piece) {
    return piece.front() == '\\' ? piece.size() : 1;
}

}  // namespace

std::string PrintableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    EachPrintable(text, [&out](const std::string& piece) {
        out += piece;
        return true;
    });
    return out;
}

std::string QuotedText(std::string_view text) {
    constexpr const char* kEllipsis = "\xE2\x80\xA6";  // U+2026, in UTF-8
    std::string out = "'";
    std::size_t shown = 0;
    bool cut = false;
    EachPrintable(text, [&](const std::string& piece) {
        if (shown + Shown(piece) > kQuotedCharacters) {
            cut = true;
            return false;
        }
        shown += Shown(piece);
        out += piece;
        return true;
    });
    return out + (cut ? kEllipsis : "") + "'";
}

}  // namespace printable_text

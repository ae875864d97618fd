#include "PrintableText.h"

namespace veldrana_sim {

namespace {

void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    constexpr char kDigits[] = "0123456789abcdef";
    out += prefix;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        out += kDigits[(value >> shift) & 0xF];
    }
}

}  // namespace

std::string PrintableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        switch (byte) {
            case '\t':
                out += "\\t";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '\r':
                out += "\\r";
                continue;
            default:
                break;
        }
        if (byte < 0x20 || byte == 0x7F) {
            AppendHex(out, "\\x", byte, 2);
        } else if (byte == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // U+0080 to U+009F, the C1 controls, in UTF-8.
            AppendHex(out, "\\u00", static_cast<unsigned char>(text[++i]), 2);
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

std::string QuotedText(std::string_view text) {
    return '\'' + PrintableText(text) + '\'';
}

}  // namespace veldrana_sim

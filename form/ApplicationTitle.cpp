#include "ApplicationTitle.h"

std::string DefaultApplicationTitle(const std::string& programFilePath) {
    const std::size_t slash = programFilePath.find_last_of("/\\");
    std::string name =
        slash == std::string::npos ? programFilePath : programFilePath.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    // The first character, however many bytes it takes, keeps its case.
    std::size_t i = 1;
    while (i < name.size() && (static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) {
        ++i;
    }
    for (; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c >= 'A' && c <= 'Z') {
            name[i] = static_cast<char>(c + ('a' - 'A'));
        } else if (c == 0xC3 && i + 1 < name.size()) {
            // U+00C0..U+00DE, but the multiplication sign U+00D7, are Latin-1 capitals.
            const auto next = static_cast<unsigned char>(name[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97) {
                name[i + 1] = static_cast<char>(next + 0x20);
            }
            ++i;
        }
    }
    return name;
}

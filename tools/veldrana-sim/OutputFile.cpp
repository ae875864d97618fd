// What both sides of OutputFile share; the writing itself is in OutputFilePosix.cpp and
// OutputFileWindows.cpp, one of which the build takes.
#include "OutputFile.h"
#include "OutputFileParts.h"

#include <random>

#include "PrintableText.h"

namespace veldrana_sim {

std::string OutputMessage(const std::string& path, const std::string& reason) {
    return printable_text::PrintableText(path) + ": " + reason;
}

std::string WriteOutputFile(const std::string& path, std::string_view bytes) {
    return WriteOutputFile(path, [bytes](const ByteSink& write) { write(bytes); });
}

std::string RandomSuffix() {
    static std::random_device source;
    static std::mt19937_64 numbers(source());
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix;
    for (int i = 0; i < 8; ++i) {
        suffix += kLetters[numbers() % (sizeof kLetters - 1)];
    }
    return suffix;
}

}  // namespace veldrana_sim

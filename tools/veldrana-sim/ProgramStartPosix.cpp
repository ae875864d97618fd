#include "ProgramStart.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// node hands the program its arguments decoded as UTF-8, each byte that is not UTF-8 already
// replaced by U+FFFD; the bytes the user gave are still in /proc/self/cmdline, whose last
// entries are the program's arguments. Their total length, NUL-separated, or -1 where they
// cannot be found (another system, or entries that do not decode to node's own arguments).
// clang-format off
EM_JS(int, NodeRawArgumentsLength, (int count), {
    try {
        var raw = require('fs').readFileSync('/proc/self/cmdline');
        var parts = [];
        for (var start = 0, at = 0; at < raw.length; ++at) {
            if (raw[at] === 0) {
                parts.push(raw.subarray(start, at));
                start = at + 1;
            }
        }
        if (parts.length < count) {
            return -1;
        }
        parts = parts.slice(parts.length - count);
        var given = process.argv.slice(process.argv.length - count);
        var length = 0;
        for (var i = 0; i < count; ++i) {
            if (parts[i].toString('utf8') !== given[i]) {
                return -1;
            }
            length += parts[i].length + 1;
        }
        Module.rawArguments = parts;
        return length;
    } catch (e) {
        return -1;
    }
});

EM_JS(void, NodeCopyRawArguments, (char* into), {
    Module.rawArguments.forEach(function(part) {
        HEAPU8.set(part, into);
        into += part.length;
        HEAPU8[into++] = 0;
    });
});
// clang-format on
#endif

namespace veldrana_sim {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
#ifdef __EMSCRIPTEN__
    const int length = NodeRawArgumentsLength(static_cast<int>(args.size()));
    if (length >= 0) {
        std::string raw(static_cast<std::size_t>(length), '\0');
        NodeCopyRawArguments(raw.data());
        std::size_t start = 0;
        for (std::string& arg : args) {
            const std::size_t end = raw.find('\0', start);
            arg = raw.substr(start, end - start);
            start = end + 1;
        }
    }
#endif
    return args;
}

void HoldOwnConsole() {}

}  // namespace veldrana_sim

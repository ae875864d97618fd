// A tick that waits for the page, as the page's tick waits for its message box: the program
// asyncify_list_test.sh links with right and wrong Asyncify lists.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

// clang-format off
EM_ASYNC_JS(void, probe_wait_for_page, (), { await Promise.resolve(); });
// clang-format on

namespace {

struct Probe {
    static void Wait() { probe_wait_for_page(); }
};

}  // namespace

// Through a pointer, as the page calls Timer1Timer: kept a function of its own, whatever the
// optimizer would inline, for a pattern to match.
extern "C" EMSCRIPTEN_KEEPALIVE void probe_tick() {
    static void (*volatile wait)() = &Probe::Wait;
    wait();
}

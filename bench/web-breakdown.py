#!/usr/bin/python3
"""Where the page's CPU goes while it runs: each run as web-rate.sh measures it, with one part
of the page's work switched off, and the CPU split by Chromium's process kind.

  /usr/bin/python3 bench/web-breakdown.py [--trace] PAGE SECONDS [VARIANT...]

VARIANT: shipped (the default), no-canvas (the chart never painted), no-box (the relative
time never shown), neither, every-other-frame (both shown at half the frame rate), one-pixel
(neither, but one pixel of the page changed at every frame), frame-wakes and
frame-wakes-neither (shipped and neither, woken from requestAnimationFrame), contain and layers
(CSS hints on the relative time's box and the canvas). Prints, per run, the ticks delivered a
second and the CPU of each process kind in % of one core.

With --trace, instead, each run records Chromium's own trace (the DevTools timeline's events,
through chromedriver's performance log) over SECONDS (keep it to 2 or 3: the log holds at most
100,000 events) and prints the CPU of each thread that worked, from its tasks' thread time,
and the page's renderer's work by stage (script, style, layout, pre-paint, paint, layerize,
commit, raster) per display frame, or per second when no frame was made. Tracing costs CPU
itself and misses work outside tasks, so compare its figures with each other only.

The browser window is 1234 x 1000, as wide as the window and tall enough for the toolbar above
it: the window is shown at scale 1 (checked). Needs Debian's chromium, chromium-driver and
python3-selenium.
"""
import json
import os
import re
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")

STYLE = ("var s = document.createElement('style'); s.textContent = '%s';"
         "document.head.appendChild(s);")

FRAME_WAKES = (
    "var due = -1, asked = false;"
    "var frame = function () {"
    "  asked = false;"
    "  if (due < 0) return;"
    "  if (performance.now() < due) { asked = true; requestAnimationFrame(frame); return; }"
    "  due = -1;"
    "  Module.ccall('veldrana_wake', null, [], [], { async: true });"
    "};"
    "VeldranaPage.wakeAt = function (when) {"
    "  due = when;"
    "  if (when >= 0 && !asked) { asked = true; requestAnimationFrame(frame); }"
    "};")

# What each run changes in the page before Enter, through the names the WebAssembly side calls
# (VeldranaPage.paintChart, VeldranaPage.setControlText).
VARIANTS = {
    "shipped": "",
    "no-canvas": "VeldranaPage.paintChart = function () {};",
    "no-box": "VeldranaPage.setControlText = function () {};",
    "neither": "VeldranaPage.paintChart = function () {};"
               "VeldranaPage.setControlText = function () {};",
    "every-other-frame":
        "var p = VeldranaPage.paintChart, t = VeldranaPage.setControlText, n = 0, m = 0;"
        "VeldranaPage.paintChart = function (a, c) { if (n++ % 2 === 0) p(a, c); };"
        "VeldranaPage.setControlText = function (i, x) { if (m++ % 2 === 0) t(i, x); };",
    # Neither, but one pixel of the page changed at every frame instead: what a display frame
    # costs this browser whatever it shows.
    "one-pixel":
        "var d = document.createElement('div'), n = 0;"
        "d.style.cssText = 'position:absolute;left:0;top:0;width:1px;height:1px';"
        "document.body.appendChild(d);"
        "VeldranaPage.paintChart = function () {"
        "  d.style.background = n++ % 2 ? '#eee' : '#ddd';"
        "};"
        "VeldranaPage.setControlText = function () {};",
    # The wake-ups from requestAnimationFrame instead of setTimeout (the first frame at or after
    # the time asked for), with both shown and with neither.
    "frame-wakes": FRAME_WAKES,
    "frame-wakes-neither": FRAME_WAKES +
        "VeldranaPage.paintChart = function () {};"
        "VeldranaPage.setControlText = function () {};",
    # Hints tried on the two changing elements (the look unchanged).
    "contain": STYLE % "#Edit5, #Form1 canvas { contain: strict; }",
    "layers": STYLE % "#Edit5, #Form1 canvas { will-change: transform; }",
}


def stat(pid):
    with open("/proc/%d/stat" % pid) as f:
        return f.read().rsplit(")", 1)[1].split()


def tree(pid):
    """pid and all its descendants."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                children.setdefault(int(stat(int(entry))[1]), []).append(int(entry))
            except OSError:
                pass
    found, todo = [], [pid]
    while todo:
        p = todo.pop()
        found.append(p)
        todo.extend(children.get(p, []))
    return found


def cpu_seconds(pid):
    try:
        fields = stat(pid)
        return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS
    except OSError:
        return 0.0


def kind(pid):
    """Chromium's process kind (it rewrites its command line, so the flag is searched for)."""
    try:
        with open("/proc/%d/cmdline" % pid) as f:
            line = f.read().replace("\0", " ")
    except OSError:
        return "gone"
    found = re.search(r"--type=([a-z-]+)", line)
    if not found:
        return "browser"
    if found.group(1) == "renderer" and "--top-chrome-webui" in line:
        return "renderer-ui"
    return found.group(1)


# The trace's categories: the DevTools timeline (frames, style, layout, paint, raster, every
# thread's tasks with their thread time) and the marks that bound the measured span.
TRACE_CATEGORIES = ("devtools.timeline,disabled-by-default-devtools.timeline,"
                    "blink.user_timing")

# The renderer's stages of a frame, as the timeline names them.
STAGES = [("script", ("TimerFire", "FunctionCall", "FireAnimationFrame")),
          ("style", ("UpdateLayoutTree",)), ("layout", ("Layout",)),
          ("pre-paint", ("PrePaint",)), ("paint", ("Paint",)), ("layerize", ("Layerize",)),
          ("commit", ("Commit",)), ("raster", ("RasterTask",))]


def browser_options(trace):
    options = webdriver.ChromeOptions()
    # As wide as the window, tall enough for the toolbar above it: the window at scale 1.
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1234,1000"):
        options.add_argument(arg)
    options.binary_location = "/usr/bin/chromium"
    if trace:
        options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
        options.add_experimental_option("perfLoggingPrefs", {
            "enableNetwork": False, "enablePage": False, "traceCategories": TRACE_CATEGORIES})
    return options


def report_trace(variant, log):
    """The CPU of each thread and the frame's stages, between the page's two marks."""
    events = [m["params"] for m in (json.loads(e["message"])["message"] for e in log)
              if m["method"] == "Tracing.dataCollected"]
    marks = {e["name"]: e for e in events if e.get("cat") == "blink.user_timing"}
    if "bench-begin" not in marks or "bench-end" not in marks:
        raise SystemExit("web-breakdown: the trace lost its marks (too many events: fewer seconds)")
    begin, end = marks["bench-begin"]["ts"], marks["bench-end"]["ts"]
    page_pid = marks["bench-begin"]["pid"]
    span = [e for e in events if begin <= e.get("ts", -1) <= end]
    seconds = (end - begin) / 1e6
    threads = {(e["pid"], e["tid"]): e["args"]["name"] for e in events
               if e.get("ph") == "M" and e.get("name") == "thread_name"}
    processes = {e["pid"]: e["args"]["name"] for e in events
                 if e.get("ph") == "M" and e.get("name") == "process_name"}
    frames = sum(1 for e in span if e["name"] == "AnimationFrame" and e["ph"] == "b"
                 and e["pid"] == page_pid)
    busy = {}
    for e in span:
        if e["name"] == "RunTask" and e["ph"] == "X":
            key = (e["pid"], e["tid"])
            busy[key] = busy.get(key, 0) + e.get("tdur", e.get("dur", 0))
    print("%s (traced): %.2f s, %d frames (%.1f/s); CPU by thread, %% of one core:" % (
        variant, seconds, frames, frames / seconds))
    for (pid, tid), us in sorted(busy.items(), key=lambda item: -item[1]):
        share = 100 * us / 1e6 / seconds
        if share >= 0.2:
            owner = "page" if pid == page_pid else processes.get(pid, str(pid))
            print("  %-9s %-28s %5.1f" % (owner, threads.get((pid, tid), tid), share))
    per_frame = []
    for stage, names in STAGES:
        us, ends = 0, {}
        for e in sorted((e for e in span if e["pid"] == page_pid and e["ph"] == "X"
                         and e["name"] in names), key=lambda e: e["ts"]):
            if e["ts"] < ends.get(e["tid"], -1):
                continue  # inside one already counted (a function called by a timer)
            ends[e["tid"]] = e["ts"] + e.get("dur", 0)
            us += e.get("tdur", e.get("dur", 0))
        per_frame.append("%s %.2f" % (stage, us / 1e3 / (frames or seconds)))
    print("  page renderer, ms of thread time per %s: %s" % (
        "frame" if frames else "second", ", ".join(per_frame)))


def run(page, seconds, variant, trace=False):
    options = browser_options(trace)
    service = Service("/usr/bin/chromedriver")
    driver = webdriver.Chrome(service=service, options=options)
    try:
        driver.get("file://" + page)
        WebDriverWait(driver, 20).until(lambda d: d.execute_script(
            "return document.documentElement.dataset.ready === 'true'"))
        if driver.execute_script("return document.getElementById('Form1').style.transform"):
            raise SystemExit("web-breakdown: the window is not shown at scale 1")
        if VARIANTS[variant]:
            driver.execute_script(VARIANTS[variant])
        driver.switch_to.active_element.send_keys(Keys.ENTER)
        time.sleep(1)  # past the start
        if trace:
            driver.execute_script("performance.mark('bench-begin')")
            time.sleep(seconds)
            driver.execute_script("performance.mark('bench-end')")
            report_trace(variant, driver.get_log("performance"))
            return
        browser = [p for p in tree(service.process.pid) if p != service.process.pid]
        ticks0 = driver.execute_script("return VeldranaPage.ticksRun()")
        cpu0, t0 = {p: cpu_seconds(p) for p in browser}, time.monotonic()
        time.sleep(seconds)
        cpu1, t1 = {p: cpu_seconds(p) for p in browser}, time.monotonic()
        ticks1 = driver.execute_script("return VeldranaPage.ticksRun()")
        elapsed = t1 - t0
        by_kind = {}
        for p in browser:
            by_kind[kind(p)] = by_kind.get(kind(p), 0) + cpu1[p] - cpu0[p]
        print("%-17s %6.1f ticks/s  Chromium %5.1f %%:  %s" % (
            variant, (ticks1 - ticks0) / elapsed, 100 * sum(by_kind.values()) / elapsed,
            ", ".join("%s %.1f" % (k, 100 * c / elapsed)
                      for k, c in sorted(by_kind.items()) if c > 0)))
    finally:
        driver.quit()


def main(argv):
    trace = len(argv) > 1 and argv[1] == "--trace"
    if trace:
        argv = argv[:1] + argv[2:]
    if len(argv) < 3 or any(v not in VARIANTS for v in argv[3:]):
        raise SystemExit(__doc__)
    for variant in argv[3:] or ["shipped"]:
        run(os.path.realpath(argv[1]), float(argv[2]), variant, trace)


if __name__ == "__main__":
    main(sys.argv)

#!/usr/bin/python3
"""Where the page's CPU goes while it runs: each run as web-rate.sh measures it, with one part
of the page's work switched off, and the CPU split by Chromium's process kind.

  /usr/bin/python3 bench/web-breakdown.py PAGE SECONDS [VARIANT...]

VARIANT: shipped (the default), no-canvas (the chart never painted), no-box (the relative
time never shown), neither, every-other-frame (both shown at half the frame rate). Prints, per
run, the ticks delivered a second and the CPU of each process kind in % of one core. Needs
Debian's chromium, chromium-driver and python3-selenium.
"""
import os
import re
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")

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


def run(page, seconds, variant):
    options = webdriver.ChromeOptions()
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1280,900"):
        options.add_argument(arg)
    options.binary_location = "/usr/bin/chromium"
    service = Service("/usr/bin/chromedriver")
    driver = webdriver.Chrome(service=service, options=options)
    try:
        driver.get("file://" + page)
        WebDriverWait(driver, 20).until(lambda d: d.execute_script(
            "return document.documentElement.dataset.ready === 'true'"))
        if VARIANTS[variant]:
            driver.execute_script(VARIANTS[variant])
        driver.switch_to.active_element.send_keys(Keys.ENTER)
        time.sleep(1)  # past the start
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
    if len(argv) < 3 or any(v not in VARIANTS for v in argv[3:]):
        raise SystemExit(__doc__)
    for variant in argv[3:] or ["shipped"]:
        run(os.path.realpath(argv[1]), float(argv[2]), variant)


if __name__ == "__main__":
    main(sys.argv)

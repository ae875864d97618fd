#!/usr/bin/env bash
# The page running in headless Chromium: the delivered tick rate and the browser's CPU.
#   bash bench/web-rate.sh [WEB_BUILD_DIR] [SECONDS]      (defaults: build/web, 10)
# Opens WEB_BUILD_DIR/veldrana.html from a file, presses Enter once the window is up, and over
# SECONDS reports the ticks the page ran per second and the CPU time of all of Chromium's
# processes (/proc/PID/stat of the browser and its children: renderer, GPU, utility), as % of
# one core. Headless Chromium keeps the page visible, as a window on screen would be. The
# browser window is 1234 x 1000: as wide as the window and tall enough for the toolbar above it,
# so that the window is shown at scale 1, as on the desktop (checked).
# Needs Debian's chromium, chromium-driver and python3-selenium (scripts/install-deps.sh web).
set -euo pipefail
build=${1:-build/web}
seconds=${2:-10}
page=$(realpath "$build/veldrana.html")
exec /usr/bin/python3 - "$page" "$seconds" <<'PYTHON'
import os
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

page, seconds = sys.argv[1], float(sys.argv[2])
ticks_per_second = os.sysconf("SC_CLK_TCK")


def tree(pid):
    """pid and all its descendants."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                children.setdefault(int(fields[1]), []).append(int(entry))
            except OSError:
                pass
    found, todo = [], [pid]
    while todo:
        p = todo.pop()
        found.append(p)
        todo.extend(children.get(p, []))
    return found


def cpu_seconds(pids):
    total = 0
    for p in pids:
        try:
            with open("/proc/%d/stat" % p) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])  # utime, stime
        except OSError:
            pass
    return total / ticks_per_second


options = webdriver.ChromeOptions()
for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1234,1000"):
    options.add_argument(arg)
options.binary_location = "/usr/bin/chromium"
service = Service("/usr/bin/chromedriver")
driver = webdriver.Chrome(service=service, options=options)
try:
    driver.get("file://" + page)
    WebDriverWait(driver, 20).until(
        lambda d: d.execute_script("return document.documentElement.dataset.ready === 'true'"))
    if driver.execute_script("return document.getElementById('Form1').style.transform") != "":
        raise SystemExit("web-rate: the window is not shown at scale 1")
    driver.switch_to.active_element.send_keys(Keys.ENTER)
    time.sleep(1)  # past the start
    browser = [p for p in tree(service.process.pid) if p != service.process.pid]
    ticks0 = driver.execute_script("return VeldranaPage.ticksRun()")
    cpu0, t0 = cpu_seconds(browser), time.monotonic()
    time.sleep(seconds)
    cpu1, t1 = cpu_seconds(browser), time.monotonic()
    ticks1 = driver.execute_script("return VeldranaPage.ticksRun()")
    elapsed = t1 - t0
    print("page: %.1f ticks/s delivered, Chromium %.1f %% of one core over %.1f s (%d processes)"
          % ((ticks1 - ticks0) / elapsed, 100 * (cpu1 - cpu0) / elapsed, elapsed, len(browser)))
finally:
    driver.quit()
PYTHON

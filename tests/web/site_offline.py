#!/usr/bin/python3
"""The site's page (build/web/site/) installable and offline, in headless Chromium.

  site_offline.py SITE_FOLDER

Serves the folder over http on this machine, visits the page once, and checks that Chromium
finds nothing that keeps it from being installed and that the service worker controls the
page, keeping the site's own files and nothing else (not another file of the server, not the
page under another query); then stops the server, takes the browser offline, and reloads: the
page must open and run from what the worker kept.

Run with Debian's Python (/usr/bin/python3), which has Selenium.
"""
import functools
import http.server
import sys
import threading

from checks import check, verdict
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait



# The files the site's folder serves beside the worker itself.
SITE_FILES = ["veldrana.html", "veldrana.js", "veldrana.wasm", "manifest.webmanifest",
              "veldrana-192.png", "veldrana-512.png"]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def ready(driver, timeout=20):
    WebDriverWait(driver, timeout).until(
        lambda d: d.execute_script("return document.documentElement.dataset.ready === 'true'"))


def main(argv):
    if len(argv) != 2:
        raise SystemExit(__doc__)
    handler = functools.partial(QuietHandler, directory=argv[1])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/veldrana.html" % server.server_address[1]

    options = webdriver.ChromeOptions()
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1234,900"):
        options.add_argument(arg)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    options.binary_location = "/usr/bin/chromium"
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        driver.get(url)
        ready(driver)
        # The worker has kept the files and controls the page.
        controlled = driver.execute_async_script(
            "var done = arguments[0];"
            "setTimeout(function () { done(false); }, 10000);"
            "navigator.serviceWorker.ready.then(function () {"
            "  if (navigator.serviceWorker.controller) return done(true);"
            "  navigator.serviceWorker.addEventListener('controllerchange',"
            "    function () { done(true); });"
            "});")
        check(controlled, "no service worker controls the page")
        # The site's form runs under its policy too: its script file, its WebAssembly, the
        # worker and the manifest are all allowed.
        refused = [entry["message"] for entry in driver.get_log("browser")
                   if "Content Security Policy" in entry["message"]]
        check(not refused, "the policy refuses the site's own parts: %r" % refused)
        # Only the site's own files are kept, each once: not another file of the server, nor
        # the page under other addresses (the cache would grow with every query).
        kept = driver.execute_async_script(
            "var done = arguments[0];"
            "var asks = ['sw.js', 'missing.txt', 'veldrana.html?a=1', 'veldrana.html?a=2',"
            "            'veldrana.html?lang=' + 'x'.repeat(5000), 'veldrana.js?v=2'];"
            "Promise.all(asks.map(function (a) { return fetch(a).catch(function () {}); }))"
            ".then(function () { return new Promise(function (r) { setTimeout(r, 500); }); })"
            ".then(function () { return caches.keys(); })"
            ".then(function (names) { return Promise.all(names.map(function (n) {"
            "  return caches.open(n).then(function (c) { return c.keys(); })"
            "    .then(function (rs) { return rs.map(function (r) { return n + ' ' + r.url; }); });"
            "})); })"
            ".then(function (lists) { done([].concat.apply([], lists)); });")
        base = url.rsplit("/", 1)[0] + "/"
        names = sorted(entry.split(" ", 1)[1][len(base):] for entry in kept)
        check(names == sorted(SITE_FILES),
              "the worker keeps %r, not the site's own files %r" % (names, sorted(SITE_FILES)))
        check(len({entry.split(" ", 1)[0] for entry in kept}) == 1,
              "more than one cache: %r" % sorted({entry.split(" ", 1)[0] for entry in kept}))
        errors = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
        check(not errors.get("installabilityErrors"),
              "not installable: %r" % errors.get("installabilityErrors"))
        manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
        check(not manifest.get("errors"), "manifest errors: %r" % manifest.get("errors"))

        server.shutdown()
        server.server_close()
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        driver.refresh()
        try:
            ready(driver)
            # One tick, shown at the next display frame.
            shown = driver.execute_async_script(
                "var done = arguments[0]; Module._veldrana_tick();"
                "requestAnimationFrame(function () { requestAnimationFrame(function () {"
                "  done(document.getElementById('Edit5').value); }); });")
            check(shown != "", "offline, the page does not tick")
            # The page under another query is the same kept page.
            driver.get(url + "?lang=en")
            ready(driver)
            check(driver.execute_script("return document.documentElement.lang") == "en",
                  "offline, ?lang=en does not open the kept page in English")
        except Exception as error:
            check(False, "offline, the page does not open: %s" % error)
    finally:
        driver.quit()
    return verdict("site")


if __name__ == "__main__":
    sys.exit(main(sys.argv))

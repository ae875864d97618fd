#!/usr/bin/python3
"""The site's page (build/web/site/) installable and offline, in headless Chromium.

  site_offline.py SITE_FOLDER

Serves the folder over http on this machine, visits the page once, and checks that Chromium
finds nothing that keeps it from being installed and that the service worker controls the
page; then stops the server, takes the browser offline, and reloads: the page must open and
run from what the worker kept.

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
        except Exception as error:
            check(False, "offline, the page does not open: %s" % error)
    finally:
        driver.quit()
    return verdict("site")


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/python3
"""The page (build/web/veldrana.html) in headless Chromium, driven with Selenium.

  page_e2e.py PAGE QT_PICTURES OUT_FOLDER

Copies the page into an empty folder and opens it from there as a file, as a double-click
does, then checks: the start picture, and the picture after 3000 ticks, against the Qt
chart's (QT_PICTURES/chart-start.png and chart-running.png, tools/ChartSnapshot.cpp); Enter starts and ticks arrive
(the rate is logged; only a floor far below the goal is asserted, a rate is a benchmark's
business); "Desligar" stops; an invalid percent text gives the box, titled after the page's
file, and the tick it interrupted completes once OK is pressed; no tick while the page is
hidden and no burst after; the decimal separator under pt-BR and en-US, and a change of
language while open; the window scaled whole into phone, tablet, Chromebook and desktop
viewports, its chart at the screen's pixels; the chart's keys, pinch, double tap and one-finger
drag. Screenshots land in OUT_FOLDER. Any console error
fails the test.

Run with Debian's Python (/usr/bin/python3), which has Selenium, Pillow and NumPy.
"""
import base64
import io
import os
import shutil
import sys
import tempfile
import time

import numpy
from PIL import Image
from checks import check, verdict
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

# Far below the 200 ticks a second the timer asks for: a loaded CI machine still clears it.
RATE_FLOOR = 50
# How far from the title's drawn pixels the two pictures may differ: each system's fonts and
# text smoothing are its own; every other pixel must be the same.
TEXT_MARGIN = 2


def open_page(page, lang, prefs=None, scrollbars=False):
    """The page in a fresh headless Chromium, once it is ready. `scrollbars`: a page that
    overflows shows its scrollbar, as a desktop's does."""
    options = webdriver.ChromeOptions()
    # Tall enough for the toolbar above the window at scale 1.
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1234,1000",
                "--lang=" + lang, "--disable-background-timer-throttling",
                "--force-device-scale-factor=1") + (() if scrollbars else ("--hide-scrollbars",)):
        options.add_argument(arg)
    options.add_experimental_option("prefs", dict({"intl.accept_languages": lang}, **(prefs or {})))
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    options.binary_location = "/usr/bin/chromium"
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.get("file://" + page)
    WebDriverWait(driver, 20).until(
        lambda d: d.execute_script("return document.documentElement.dataset.ready === 'true'"))
    return driver


def console_errors(driver):
    return [entry["message"] for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]


def two_frames(driver):
    """Waits two display frames: by then the latest state is painted (the text and the canvas
    show a tick at the next frame)."""
    driver.execute_async_script(
        "var done = arguments[0];"
        "requestAnimationFrame(function () { requestAnimationFrame(function () { done(); }); });")


def canvas_pixels(driver):
    two_frames(driver)
    url = driver.execute_script("return document.getElementById('Chart1').toDataURL('image/png')")
    data = base64.b64decode(url.split(",", 1)[1])
    return numpy.asarray(Image.open(io.BytesIO(data)).convert("RGB")).astype(int)


def text_box(pixels, colour):
    """The box around the pixels tinted towards `colour` (the title's), or None."""
    diff = numpy.abs(pixels - numpy.array(colour)).sum(axis=2)
    blue = (pixels[:, :, 2] > pixels[:, :, 0] + 40) & (diff < 600)
    ys, xs = numpy.nonzero(blue)
    if len(xs) == 0:
        return None
    return xs.min(), ys.min(), xs.max(), ys.max()


def compare_picture(driver, qt_png, out):
    page = canvas_pixels(driver)
    name = os.path.basename(qt_png)
    Image.fromarray(page.astype(numpy.uint8)).save(os.path.join(out, "page-" + name))
    qt = numpy.asarray(Image.open(qt_png).convert("RGB")).astype(int)
    if not check(page.shape == qt.shape, "chart size %s, the Qt chart's %s" % (page.shape, qt.shape)):
        return
    differs = (page != qt).any(axis=2)
    allowed = numpy.zeros_like(differs)
    boxes = [text_box(page, (0, 0, 255)), text_box(qt, (0, 0, 255))]
    check(boxes[0] is not None, "the page's chart shows no title")
    for box in boxes:
        if box is not None:
            left, top, right, bottom = box
            allowed[max(0, top - TEXT_MARGIN):bottom + TEXT_MARGIN + 1,
                    max(0, left - TEXT_MARGIN):right + TEXT_MARGIN + 1] = True
    outside = differs & ~allowed
    ys, xs = numpy.nonzero(outside)
    print("%s: %d pixels differ from the Qt chart's, %d outside the title"
          % (name, differs.sum(), outside.sum()))
    check(outside.sum() == 0, name + " differs from the Qt chart's outside the title at "
          + ", ".join("(%d,%d)" % p for p in list(zip(xs, ys))[:10]))


def edit5(driver):
    return driver.execute_script("return document.getElementById('Edit5').value")


def ticks(driver):
    return driver.execute_script("return VeldranaPage.ticksRun()")


def fraction_shown(driver):
    """Runs and stops the machine until the relative time has a fraction (one tick in ten
    shows a whole number), and returns its text."""
    for _ in range(20):
        text = edit5(driver)
        if text and not text.isdigit():
            return text
        driver.find_element(By.ID, "Button1").click()
        time.sleep(0.05)
        driver.find_element(By.ID, "Button2").click()
    return edit5(driver)


def wait_for(driver, condition, what, timeout=10):
    try:
        WebDriverWait(driver, timeout).until(lambda d: condition())
        return True
    except Exception:
        return check(False, "timed out waiting for " + what)


def ax_nodes(driver):
    """What a screen reader is told: the page's accessibility tree, without ignored nodes."""
    return [node for node in driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
            if not node.get("ignored")]


def role(node):
    return node.get("role", {}).get("value")


def name(node):
    return node.get("name", {}).get("value")


def description(node):
    return node.get("description", {}).get("value")


def chart_node(driver):
    images = [node for node in ax_nodes(driver) if role(node) == "image" and name(node)]
    return images[0] if len(images) == 1 else None


def chart_details(driver):
    """The chart's description in words, as a screen reader reads it: the text of the live
    region the chart names as its details."""
    return driver.execute_script(
        "var id = document.getElementById('Chart1').getAttribute('aria-details');"
        "return id && document.getElementById(id).textContent;")


def focused_id(driver):
    return driver.execute_script("var e = document.activeElement;"
                                 " return e.id || (e.parentElement && e.parentElement.id);")


def press(driver, *keys):
    driver.switch_to.active_element.send_keys(*keys)


def screen(driver):
    return numpy.asarray(Image.open(io.BytesIO(driver.get_screenshot_as_png()))
                         .convert("RGB")).astype(float)


def luminance(rgb):
    c = rgb / 255.0
    c = numpy.where(c <= 0.03928, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    return c[..., 0] * 0.2126 + c[..., 1] * 0.7152 + c[..., 2] * 0.0722


def focus_contrast(driver, element_id):
    """The focus as the eye sees it: how many pixels around the control change by 3:1 or more
    (the indicator against what it covered) when it takes the focus, and the control's
    perimeter, which a ring around it covers at least once (a caret alone does not)."""
    rect = driver.execute_script(
        "var e = document.getElementById(arguments[0]);"
        "var r = (e.closest('.radio') || e).getBoundingClientRect();"
        "return [r.left, r.top, r.right, r.bottom];", element_id)
    left, top, right, bottom = (int(round(v)) for v in rect)
    driver.execute_script("document.activeElement.blur();")
    two_frames(driver)
    before = screen(driver)
    driver.execute_script("document.getElementById(arguments[0]).focus();", element_id)
    two_frames(driver)
    after = screen(driver)
    box = (slice(max(0, top - 4), bottom + 4), slice(max(0, left - 4), right + 4))
    a, b = before[box], after[box]
    la, lb = luminance(a), luminance(b)
    ratio = (numpy.maximum(la, lb) + 0.05) / (numpy.minimum(la, lb) + 0.05)
    return int((ratio >= 3).sum()), 2 * ((right - left) + (bottom - top))


def check_security_policy(driver):
    """The page runs under its Content-Security-Policy (it became ready, and a violation
    would be a console error, which every run checks), and the policy holds: a script or a
    style sheet slipped into the page does nothing."""
    policy = driver.execute_script(
        "var m = document.querySelector('meta[http-equiv=\"Content-Security-Policy\"]');"
        "return m && m.content;")
    check(policy and "default-src 'none'" in policy and "'unsafe-inline'" not in policy,
          "the page's policy: %r" % policy)
    ran = driver.execute_async_script(
        "var done = arguments[0]; window.slippedIn = false;"
        "document.addEventListener('securitypolicyviolation', function () { done('refused'); },"
        "                          {once: true});"
        "var s = document.createElement('script'); s.textContent = 'window.slippedIn = true;';"
        "document.body.appendChild(s);"
        "setTimeout(function () { done(window.slippedIn ? 'ran' : 'silent'); }, 1000);")
    check(ran == "refused", "a script slipped into the page: %s" % ran)
    # The refusal is the browser's console error; later checks see only the page's own.
    driver.get_log("browser")


def run_in_portuguese(page, qt_pictures, out):
    driver = open_page(page, "pt-BR")
    try:
        check(driver.title == "Veldrana", "page title %r" % driver.title)
        check_security_policy(driver)
        compare_picture(driver, os.path.join(qt_pictures, "chart-start.png"), out)
        driver.save_screenshot(os.path.join(out, "page-start.png"))

        # Each edit box is named by the label beside it, for a screen reader.
        names = [node.get("name", {}).get("value") for node in
                 driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
                 if node.get("role", {}).get("value") == "textbox"]
        check(names == ["Percetímetro", "Tempo relativo"], "the edit boxes' names: %r" % names)

        # Enter with the focus on "Ligar" (the first tab stop) starts the timer.
        active = driver.switch_to.active_element
        check(active.get_attribute("id") == "Button1", "the first focus is on " +
              str(active.get_attribute("id")))
        active.send_keys(Keys.ENTER)
        wait_for(driver, lambda: ticks(driver) > 0, "the first tick")
        start_ticks, start = ticks(driver), time.monotonic()
        time.sleep(3)
        rate = (ticks(driver) - start_ticks) / (time.monotonic() - start)
        print("delivered tick rate: %.1f ticks/s" % rate)
        check(rate >= RATE_FLOOR, "tick rate %.1f/s below %d/s" % (rate, RATE_FLOOR))
        driver.save_screenshot(os.path.join(out, "page-running.png"))

        # "Desligar" stops them.
        driver.find_element(By.ID, "Button2").click()
        stopped = ticks(driver)
        two_frames(driver)
        shown = edit5(driver)
        time.sleep(0.3)
        check(ticks(driver) == stopped and edit5(driver) == shown,
              "ticks went on after Desligar (%d -> %d)" % (stopped, ticks(driver)))
        text = fraction_shown(driver)
        check("," in text and "." not in text, "relative time under pt-BR: %r" % text)
        stopped = ticks(driver)
        driver.find_element(By.ID, "Button2").click()  # the focus on "Desligar"

        # Enter while "Desligar" has the focus clicks "Desligar", not "Ligar".
        driver.switch_to.active_element.send_keys(Keys.ENTER)
        time.sleep(0.2)
        check(ticks(driver) == stopped, "Enter on Desligar started the timer")
        # Escape does nothing.
        driver.switch_to.active_element.send_keys(Keys.ESCAPE)

        # Tab walks the window's stops in order, through the selected radio button only, and
        # wraps around; Shift+Tab walks back.
        def focused():
            return driver.execute_script(
                "var e = document.activeElement; return e.id || e.parentElement.id;")
        driver.execute_script("document.getElementById('Button1').focus();")
        seen = []
        for _ in range(6):
            driver.switch_to.active_element.send_keys(Keys.TAB)
            seen.append(focused())
        check(seen == ["Edit4", "Edit5", "RadioButton2", "Chart1", "Button2", "tool-restart"],
              "Tab walked %r" % seen)
        # Past the last stop the toolbar, then the window's first stop again.
        for _ in range(5):
            driver.switch_to.active_element.send_keys(Keys.TAB)
        check(focused() == "Button1", "Tab from the toolbar's last tool went to %r" % focused())
        driver.switch_to.active_element.send_keys(Keys.SHIFT, Keys.TAB)
        check(focused() == "tool-language", "Shift+Tab from Ligar went to %r" % focused())
        driver.switch_to.active_element.send_keys(Keys.SHIFT, Keys.TAB)
        check(focused() == "tool-help", "Shift+Tab in the toolbar went to %r" % focused())
        driver.execute_script("document.getElementById('Button2').focus();")
        driver.switch_to.active_element.send_keys(Keys.SHIFT, Keys.TAB)
        check(focused() == "Chart1", "Shift+Tab from Desligar went to %r" % focused())

        # An invalid percent text: the box, then the interrupted tick completes after OK.
        edit4 = driver.find_element(By.ID, "Edit4")
        edit4.clear()
        edit4.send_keys("abc")
        before = edit5(driver)
        driver.find_element(By.ID, "Button1").click()
        wait_for(driver, lambda: driver.execute_script("return VeldranaPage.boxOpen()"),
                 "the message box")
        box = driver.find_element(By.ID, "message-box")
        check(box.find_element(By.CLASS_NAME, "title").text == "veldrana",
              "box title %r" % box.find_element(By.CLASS_NAME, "title").text)
        check(box.find_element(By.CLASS_NAME, "text").text == "Digite um valor válido!",
              "box text %r" % box.find_element(By.CLASS_NAME, "text").text)
        check(len(box.find_elements(By.TAG_NAME, "button")) == 1, "the box has one button")
        # An alert dialog: a screen reader reads its text as it opens.
        dialogs = [node for node in ax_nodes(driver) if role(node) == "alertdialog"]
        check([(name(node), description(node)) for node in dialogs]
              == [("veldrana", "Digite um valor válido!")],
              "the box as a screen reader has it: %r"
              % [(name(node), description(node)) for node in dialogs])
        time.sleep(0.2)
        check(edit5(driver) == before, "the tick went on while the box was shown")
        driver.save_screenshot(os.path.join(out, "page-box.png"))
        driver.switch_to.active_element.send_keys(Keys.ENTER)
        wait_for(driver, lambda: not driver.execute_script("return VeldranaPage.boxOpen()"),
                 "the box to close")
        wait_for(driver, lambda: edit5(driver) != before, "the interrupted tick to complete")
        after = edit5(driver)
        time.sleep(0.3)
        check(edit5(driver) == after, "ticks went on after the box: the timer is off")

        # Hidden, the page runs no tick; shown again, it starts afresh without a burst of the
        # ticks that fell due meanwhile.
        edit4 = driver.find_element(By.ID, "Edit4")
        edit4.clear()
        edit4.send_keys("100")
        driver.find_element(By.ID, "Button1").click()
        wait_for(driver, lambda: ticks(driver) > 0 and edit5(driver) != after, "ticks again")
        driver.execute_script(
            "Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});"
            "document.dispatchEvent(new Event('visibilitychange'));")
        time.sleep(0.1)
        hidden_from = ticks(driver)
        time.sleep(1)
        check(ticks(driver) == hidden_from,
              "%d ticks ran while the page was hidden" % (ticks(driver) - hidden_from))
        shown_from, shown = ticks(driver), time.monotonic()
        driver.execute_script(
            "Object.defineProperty(document, 'hidden', {configurable: true, get: () => false});"
            "document.dispatchEvent(new Event('visibilitychange'));")
        wait_for(driver, lambda: ticks(driver) > shown_from, "ticks after the page showed again")
        ran = ticks(driver) - shown_from
        # The second hidden would have been 200 more.
        bound = 200 * (time.monotonic() - shown) + 10
        check(ran <= bound, "%d ticks at once after the page showed again" % ran)

        # A change of the browser's languages is followed from the next tick on.
        driver.execute_script(
            "Object.defineProperty(navigator, 'languages', {configurable: true,"
            " get: () => ['en-US']});"
            "window.dispatchEvent(new Event('languagechange'));")
        time.sleep(0.2)
        driver.find_element(By.ID, "Button2").click()
        text = fraction_shown(driver)
        check("." in text and "," not in text,
              "relative time after the language became en-US: %r" % text)

        # The mouse gestures reach the chart without a fault.
        chart = driver.find_element(By.ID, "Chart1")
        webdriver.ActionChains(driver).move_to_element_with_offset(chart, -100, -100) \
            .click_and_hold().move_by_offset(150, 150).release().perform()
        check(driver.execute_script(
            "return document.activeElement.id") == "Chart1", "a click on the chart focuses it")

        errors = console_errors(driver)
        check(not errors, "console errors: %s" % errors)
    finally:
        driver.quit()


# Viewports the page is used in: (name, CSS width, CSS height, device pixel ratio, the
# arrangement shown: the window as designed, or the compact column or row). The Chromebook's
# window leaves 577 of its 720 pixels to the page; 200 % zoom halves a 1280 x 720 viewport and
# doubles its pixel ratio.
VIEWPORTS = [
    ("phone-portrait", 390, 844, 3, "column"), ("phone-landscape", 844, 390, 3, "row"),
    ("tablet-portrait", 768, 1024, 2, "column"), ("tablet-landscape", 1024, 768, 2, "row"),
    ("chromebook", 1280, 577, 1, "row"), ("laptop", 1366, 768, 1, "window"),
    ("desktop", 1920, 1080, 1, "window"), ("zoom-200", 640, 360, 2, "row"),
]

# Each shown control's box on the screen, its text's width and room, and what one touches.
LAYOUT_SCRIPT = """
var form = document.getElementById('Form1');
var r = form.getBoundingClientRect();
var c = document.getElementById('Chart1');
var shown = [];
form.querySelectorAll('.control').forEach(function (e) {
  if (e.hidden) return;
  var b = e.getBoundingClientRect();
  shown.push({id: e.id, tag: e.tagName, left: b.left, top: b.top, right: b.right,
              bottom: b.bottom, text: e.scrollWidth, room: e.clientWidth,
              touch: e.tabIndex >= 0 || e.classList.contains('radio')});
});
var box = c.getBoundingClientRect();
return {form: [r.left, r.top, r.right, r.bottom], compact: form.classList.contains('compact'),
        toolbar: document.getElementById('toolbar').getBoundingClientRect().bottom,
        canvas: [c.width, c.height], chart: [box.width, box.height], controls: shown,
        scrollWidth: document.documentElement.scrollWidth, inner: window.innerWidth,
        scrollHeight: document.documentElement.scrollHeight, innerHeight: window.innerHeight};
"""


def overlapping(a, b):
    return (a["left"] < b["right"] - 0.5 and b["left"] < a["right"] - 0.5 and
            a["top"] < b["bottom"] - 0.5 and b["top"] < a["bottom"] - 0.5)


def check_arrangement(driver, name, width, height, ratio, kind):
    """The arrangement expected, shown whole and as large as fits, no control over another or
    too small to touch, no text past its control, the chart's canvas at the screen's pixels."""
    got = driver.execute_script(LAYOUT_SCRIPT)
    left, top, right, bottom = got["form"]
    # The toolbar above takes its height off the window's room.
    bar = got["toolbar"]
    check(top >= bar - 0.5, "%s: the window's top %.1f is under the toolbar (%.1f)"
          % (name, top, bar))
    check(got["compact"] == (kind != "window"),
          "%s: %s shown, not the %s" % (name, "compact" if got["compact"] else "window", kind))
    check(left >= -0.5 and top >= -0.5 and right <= width + 0.5 and bottom <= height + 0.5,
          "%s: the window at (%.1f,%.1f)-(%.1f,%.1f) is not inside %dx%d"
          % (name, left, top, right, bottom, width, height))
    # The largest that fits, but for the chart's whole pixels, and centred below the toolbar.
    spare_x, spare_y = width - (right - left), height - bar - (bottom - top)
    check(min(spare_x, spare_y) <= 3,
          "%s: the window (%.1f x %.1f) is not the largest that fits"
          % (name, right - left, bottom - top))
    check(abs(left - (width - right)) <= 1 and abs(top - bar - (height - bottom)) <= 1,
          "%s: the window at (%.1f,%.1f)-(%.1f,%.1f) is not centred" % (name, left, top, right, bottom))
    check(got["scrollWidth"] <= got["inner"], "%s: the page scrolls sideways" % name)
    check(got["scrollHeight"] <= got["innerHeight"], "%s: the page scrolls" % name)
    least = 24 if kind == "window" else 44
    controls = got["controls"]
    for i, control in enumerate(controls):
        if control["touch"]:
            size = min(control["right"] - control["left"], control["bottom"] - control["top"])
            check(size >= least - 0.01, "%s: %s is %.1f px, below %d"
                  % (name, control["id"], size, least))
        if control["tag"] != "INPUT":
            check(control["text"] <= control["room"] + 1, "%s: %s's text (%d) runs past its "
                  "control (%d)" % (name, control["id"], control["text"], control["room"]))
        for other in controls[i + 1:]:
            # The panel holds its controls; nothing else stands on another.
            if "Panel1" not in (control["id"], other["id"]):
                check(not overlapping(control, other), "%s: %s and %s overlap"
                      % (name, control["id"], other["id"]))
    shown_width, shown_height = got["chart"]
    canvas_width, canvas_height = got["canvas"]
    check(abs(canvas_width - shown_width * ratio) <= 1 and canvas_width == canvas_height,
          "%s: the chart's canvas is %dx%d for %.1f CSS pixels at ratio %d"
          % (name, canvas_width, canvas_height, shown_width, ratio))


def run_viewports(page, qt_pictures, out):
    """Each viewport gets the window scaled whole, or on small touch screens the compact
    arrangement; the chart painted at the screen's pixels; back at scale 1 the chart is the Qt
    chart's again. A browser whose least text size is above the window's gets the compact
    arrangement, with nothing over anything."""
    driver = open_page(page, "pt-BR")
    try:
        for name, width, height, ratio, kind in VIEWPORTS:
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": ratio,
                "mobile": width < 800})
            two_frames(driver)
            check_arrangement(driver, name, width, height, ratio, kind)
            pixels = canvas_pixels(driver)
            check(text_box(pixels, (0, 0, 255)) is not None, "%s: the chart shows no title" % name)
            driver.save_screenshot(os.path.join(out, "page-viewport-%s.png" % name))
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        two_frames(driver)
        compare_picture(driver, os.path.join(qt_pictures, "chart-start.png"), out)
        # The box, on a phone, lies whole in the viewport.
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
        two_frames(driver)
        edit4 = driver.find_element(By.ID, "Edit4")
        edit4.clear()
        edit4.send_keys("x")
        driver.find_element(By.ID, "Button1").click()
        wait_for(driver, lambda: driver.execute_script("return VeldranaPage.boxOpen()"), "the box")
        b = driver.execute_script(
            "var b = document.getElementById('message-box').getBoundingClientRect();"
            "return [b.left, b.top, b.right, b.bottom];")
        check(b[0] >= 0 and b[1] >= 0 and b[2] <= 390 and b[3] <= 844 and
              abs(b[0] - (390 - b[2])) <= 2 and abs(b[1] - (844 - b[3])) <= 2,
              "the box at %r is not centred inside the phone's viewport" % (b,))
        driver.save_screenshot(os.path.join(out, "page-viewport-phone-box.png"))
        driver.switch_to.active_element.send_keys(Keys.ENTER)
        check(not console_errors(driver), "console errors: %r" % console_errors(driver))
    finally:
        driver.quit()
    driver = open_page(page, "pt-BR", {"webkit.webprefs.minimum_font_size": 20})
    try:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 1366, "height": 768, "deviceScaleFactor": 1, "mobile": False})
        two_frames(driver)
        check_arrangement(driver, "minimum font 20", 1366, 768, 1, "row")
        driver.save_screenshot(os.path.join(out, "page-viewport-minimum-font.png"))
    finally:
        driver.quit()


def touch(driver, kind, points):
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
        "type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)]})


def run_chart_gestures(page, out):
    """The chart's keys and fingers: each moves or zooms the picture, and 0, Home or a double
    tap bring back the start view, pixel for pixel."""
    driver = open_page(page, "pt-BR")
    try:
        driver.execute_script("document.getElementById('Chart1').focus();")
        start = canvas_pixels(driver)
        r = driver.execute_script(
            "var r = document.getElementById('Chart1').getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2];")
        cx, cy = r

        def moved(what):
            check((canvas_pixels(driver) != start).any(), what + " changed nothing")

        def back(what):
            check((canvas_pixels(driver) == start).all(), what + " did not bring the start back")

        chart = driver.find_element(By.ID, "Chart1")
        for key, undo in (("+", "0"), (Keys.ARROW_LEFT, Keys.HOME), ("-", "0"),
                          (Keys.ARROW_UP, "0")):
            chart.send_keys(key)
            if key != "-":  # zooming out of the start view shows the same limits
                moved("the key %r" % key)
            chart.send_keys(undo)
            back("the key %r after %r" % (undo, key))

        # Two fingers spread: zoomed in; a double tap: the limits again.
        touch(driver, "touchStart", [(cx - 40, cy), (cx + 40, cy)])
        for step in range(1, 6):
            touch(driver, "touchMove", [(cx - 40 - 20 * step, cy), (cx + 40 + 20 * step, cy)])
        touch(driver, "touchEnd", [])
        moved("a pinch")
        driver.save_screenshot(os.path.join(out, "page-pinched.png"))
        # The point between the fingers stays where it was: the pivot's centre, near it at
        # the start, is still near it.
        pinched = canvas_pixels(driver)
        dark = numpy.argwhere((pinched < 90).all(axis=2))
        near = [(y, x) for y, x in dark if abs(x - 325) < 120 and abs(y - 325) < 120]
        check(len(near) > 0, "after the pinch nothing dark is near the fingers' middle")
        for _ in range(2):
            touch(driver, "touchStart", [(cx, cy)])
            touch(driver, "touchEnd", [])
        back("a double tap")
        # One finger drags the picture along, and the page stays where it was.
        time.sleep(0.4)  # no double tap with the taps above
        touch(driver, "touchStart", [(cx, cy)])
        for step in range(1, 6):
            touch(driver, "touchMove", [(cx + 12 * step, cy + 8 * step)])
        touch(driver, "touchEnd", [])
        moved("a one-finger drag")
        check(driver.execute_script("return window.scrollX + window.scrollY") == 0,
              "a drag on the chart scrolled the page")
        check(not console_errors(driver), "console errors: %r" % console_errors(driver))
    finally:
        driver.quit()


# Where each shown text lies against the controls: a button's, a radio button's and the
# panel's within their control; a label's clear of every other control, within the panel it
# stands in and within the window. Measured by Chromium's own layout of the page's font.
TEXTS_SCRIPT = """
var form = document.getElementById('Form1');
var shown = Array.prototype.filter.call(form.querySelectorAll('.control'),
                                        function (e) { return !e.hidden; });
function box(r) { return [r.left, r.top, r.right, r.bottom]; }
var out = [];
shown.forEach(function (e) {
  var node = Array.prototype.find.call(e.childNodes, function (n) {
    return n.nodeType === 3 && n.nodeValue.trim() !== '';
  });
  if (!node) return;
  var range = document.createRange();
  range.selectNodeContents(node);
  out.push({id: e.id, cls: e.className, text: box(range.getBoundingClientRect()),
            own: box(e.getBoundingClientRect()),
            others: shown.filter(function (o) { return o !== e; }).map(function (o) {
              return {id: o.id, panel: o.classList.contains('panel'),
                      box: box(o.getBoundingClientRect())};
            })});
});
return {texts: out, form: box(form.getBoundingClientRect())};
"""


def inside(a, b, slack=0.5):
    return (a[0] >= b[0] - slack and a[1] >= b[1] - slack and a[2] <= b[2] + slack and
            a[3] <= b[3] + slack)


def meets(a, b, slack=0.5):
    return a[0] < b[2] - slack and b[0] < a[2] - slack and a[1] < b[3] - slack and b[1] < a[3] - slack


def check_texts_fit(driver, name):
    got = driver.execute_script(TEXTS_SCRIPT)
    for t in got["texts"]:
        if "label" not in t["cls"].split():
            check(inside(t["text"], t["own"]), "%s: %s's text runs past its control" % (name, t["id"]))
            continue
        check(inside(t["text"], got["form"]), "%s: %s's text runs out of the window" % (name, t["id"]))
        for other in t["others"]:
            if other["panel"] and inside(t["own"][:2] * 2, other["box"]):
                # A label in the panel ends inside the panel's bevel.
                check(t["text"][2] <= other["box"][2] - 1 + 0.5,
                      "%s: %s's text runs past the panel" % (name, t["id"]))
            elif not other["panel"]:
                check(not meets(t["text"], other["box"]),
                      "%s: %s's text runs into %s" % (name, t["id"], other["id"]))


def run_languages(page, out):
    """The page in each language: chosen by ?lang= and remembered, never guessed from the
    browser; every text within its room in the window and in both compact arrangements;
    switched while running, the machine goes on as it was."""
    driver = open_page(page + "?lang=en", "pt-BR")
    try:
        check(driver.find_element(By.ID, "Button1").text == "Start",
              "?lang=en shows %r" % driver.find_element(By.ID, "Button1").text)
        check(driver.execute_script("return document.documentElement.lang") == "en",
              "the document's language under ?lang=en")
        driver.save_screenshot(os.path.join(out, "page-language-en.png"))
        # Remembered: the page opened again without ?lang= still speaks English.
        driver.get("file://" + page)
        WebDriverWait(driver, 20).until(lambda d: d.execute_script(
            "return document.documentElement.dataset.ready === 'true'"))
        check(driver.find_element(By.ID, "Button2").text == "Stop", "English not remembered")

        # An address or a remembered value that names no language, however long, changes
        # nothing: the page opens and speaks what it spoke; a stored one is forgotten.
        for asked in ("xx", "en-US", "x" * 1400000):
            driver.get("file://" + page + "?lang=" + asked)
            ready = WebDriverWait(driver, 20).until(lambda d: d.execute_script(
                "return document.documentElement.dataset.ready === 'true'"))
            check(ready and driver.find_element(By.ID, "Button2").text == "Stop",
                  "?lang= with %d characters: %r" % (len(asked), driver.find_element(
                      By.ID, "Button2").text))
        driver.execute_script("localStorage.setItem('veldrana.language', 'y'.repeat(1400000))")
        driver.get("file://" + page)
        WebDriverWait(driver, 20).until(lambda d: d.execute_script(
            "return document.documentElement.dataset.ready === 'true'"))
        check(driver.find_element(By.ID, "Button1").text == "Ligar",
              "a stored value that names no language: %r"
              % driver.find_element(By.ID, "Button1").text)
        check(driver.execute_script("return localStorage.getItem('veldrana.language')") is None,
              "a stored value that names no language is kept")
        driver.execute_script("VeldranaPage.setLanguage('en', true)")

        for code, start, lang in (("pt", "Ligar", "pt-BR"), ("en", "Start", "en"),
                                  ("es", "Encender", "es")):
            driver.execute_script("VeldranaPage.setLanguage(arguments[0], true)", code)
            check(driver.find_element(By.ID, "Button1").text == start,
                  "%s: Button1 shows %r" % (code, driver.find_element(By.ID, "Button1").text))
            check(driver.execute_script("return document.documentElement.lang") == lang,
                  "%s: the document's language" % code)
            for arrangement, width, height in (("window", 1234, 749), ("column", 390, 844),
                                               ("row", 844, 390)):
                driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": height, "deviceScaleFactor": 1,
                    "mobile": arrangement != "window"})
                two_frames(driver)
                check_texts_fit(driver, "%s, %s" % (code, arrangement))
                if arrangement != "window":
                    driver.save_screenshot(os.path.join(
                        out, "page-language-%s-%s.png" % (code, arrangement)))
            driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

        # The toolbar's menu: the page's own texts change with the window's.
        Select(driver.find_element(By.ID, "tool-language")).select_by_value("en")
        check(driver.find_element(By.ID, "tool-restart").text == "Restart" and
              driver.find_element(By.ID, "Button1").text == "Start",
              "the menu's English: %r, %r" % (driver.find_element(By.ID, "tool-restart").text,
                                               driver.find_element(By.ID, "Button1").text))
        about = driver.execute_script(
            "return document.querySelector('#about-box [data-phrase=AboutFont]').textContent")
        check(about.startswith("The window's Tahoma"), "the about box in English: %r" % about)
        driver.save_screenshot(os.path.join(out, "page-language-menu-en.png"))
        Select(driver.find_element(By.ID, "tool-language")).select_by_value("pt")
        check(driver.find_element(By.ID, "tool-about").text == "Sobre / licenças",
              "the menu's Portuguese: %r" % driver.find_element(By.ID, "tool-about").text)

        # Switched while running: the same run goes on, at its rate, in the other language.
        edit4 = driver.find_element(By.ID, "Edit4")
        edit4.clear()
        edit4.send_keys("50")
        driver.find_element(By.ID, "Button1").click()
        wait_for(driver, lambda: ticks(driver) > 0, "the first tick")
        before = ticks(driver)
        start = time.monotonic()
        driver.execute_script("VeldranaPage.setLanguage('es', true)")
        time.sleep(2)
        rate = (ticks(driver) - before) / (time.monotonic() - start)
        print("tick rate across a change of language: %.1f ticks/s" % rate)
        check(rate >= RATE_FLOOR, "tick rate %.1f/s across the change of language" % rate)
        check(edit4.get_attribute("value") == "50", "the percent timer's text changed")
        check(driver.find_element(By.ID, "Button2").text == "Apagar", "Spanish not shown")
        driver.find_element(By.ID, "Button2").click()
        driver.save_screenshot(os.path.join(out, "page-language-es.png"))
        driver.execute_script("localStorage.clear()")
        check(not console_errors(driver), "console errors: %r" % console_errors(driver))
    finally:
        driver.quit()



def run_in_english(page, qt_pictures, out):
    driver = open_page(page, "en-US")
    try:
        # The picture of slanted lines: 3000 ticks at 100, counter-clockwise, run straight
        # as the snapshot tool runs them.
        driver.execute_script("for (var i = 0; i < 3000; i++) Module._veldrana_tick();")
        compare_picture(driver, os.path.join(qt_pictures, "chart-running.png"), out)
        driver.switch_to.active_element.send_keys(Keys.ENTER)
        wait_for(driver, lambda: ticks(driver) >= 1, "the first tick")
        driver.find_element(By.ID, "Button2").click()
        text = fraction_shown(driver)
        check("." in text and "," not in text, "relative time under en-US: %r" % text)

        # The box over a focused chart: the chart loses the focus, and is told so, while the
        # tick waits for the box; the page goes on normally after it.
        edit4 = driver.find_element(By.ID, "Edit4")
        edit4.clear()
        edit4.send_keys("x")
        driver.execute_script("document.getElementById('Chart1').focus()")
        before = ticks(driver)
        driver.switch_to.active_element.send_keys(Keys.ENTER)
        wait_for(driver, lambda: driver.execute_script("return VeldranaPage.boxOpen()"),
                 "the message box over the chart")
        driver.switch_to.active_element.send_keys(Keys.ENTER)
        wait_for(driver, lambda: ticks(driver) == before + 1, "the interrupted tick to complete")
        check(driver.execute_script("return document.activeElement.id") == "Chart1",
              "the focus did not come back to the chart after the box")
        edit4.clear()
        edit4.send_keys("100")
        driver.find_element(By.ID, "Button1").click()
        wait_for(driver, lambda: ticks(driver) > before + 1, "ticks after the box")
        driver.find_element(By.ID, "Button2").click()

        # On a touch screen a one-finger drag scrolls the chart. (A mouse's left drag to the
        # left would only show the limits again, which are shown already: no change.)
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                               {"enabled": True, "maxTouchPoints": 1})
        left, top = driver.execute_script(
            "var r = document.getElementById('Chart1').getBoundingClientRect();"
            "return [r.left, r.top];")
        before = canvas_pixels(driver)
        x, y = left + 300, top + 300
        driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                               {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        for step in range(1, 11):
            driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
                "type": "touchMove", "touchPoints": [{"x": x - 10 * step, "y": y}]})
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        check((canvas_pixels(driver) != before).any(), "a one-finger drag did not scroll the chart")
        errors = console_errors(driver)
        check(not errors, "console errors: %s" % errors)
    finally:
        driver.quit()


# Every control as a screen reader names it: (role, name).
NAMED = [
    ("toolbar", "Ferramentas da página"), ("button", "Reiniciar"), ("button", "Tela cheia"),
    ("button", "Sobre / licenças"), ("button", "Ajuda"), ("combobox", "Idioma"),
    ("button", "Ligar"),
    ("button", "Desligar"),
    ("radiogroup", "Sentido"), ("radio", "Horário"), ("radio", "anti-horário"),
    ("textbox", "Percetímetro"), ("textbox", "Tempo relativo"),
    ("image", "Pivô central visto de cima"),
]
STOPPED = ("Máquina desligada. Sentido anti-horário. Torre final a 0 graus. "
           "Nenhuma torre em movimento.")


def escape_modal_dialog(driver, dialog_id, first, opener, screenshot):
    """An open dialog of the page's, with its two stops: it opened with the focus on the
    button `first`, two Tabs bring the focus round to it again, and Escape closes it and gives
    the focus back to `opener`."""
    def text():
        return driver.execute_script("return document.activeElement.textContent")
    check(text() == first, "%s opens with the focus on %r" % (dialog_id, text()))
    driver.save_screenshot(screenshot)
    press(driver, Keys.TAB)
    press(driver, Keys.TAB)
    check(text() == first, "Tab left %s (the focus on %r)" % (dialog_id, text()))
    press(driver, Keys.ESCAPE)
    check(not driver.execute_script("return document.getElementById(arguments[0]).open",
                                    dialog_id), "Escape did not close " + dialog_id)
    check(focused_id(driver) == opener, "after %s the focus is on %r"
          % (dialog_id, focused_id(driver)))


def run_toolbar_and_accessibility(page, out):
    """The toolbar above the window (Reiniciar, Tela cheia, Sobre / licenças, Ajuda), reached
    by F6 and Tab and left again; its dialogs; what a screen reader is told of every control
    and of the chart (the keys it takes too), and the focus each control shows."""
    driver = open_page(page, "pt-BR")
    try:
        check(driver.execute_script("return document.documentElement.lang") == "pt-BR",
              "the page's language")
        nodes = ax_nodes(driver)
        wanted = {r for r, _ in NAMED}
        got = sorted((role(node), name(node)) for node in nodes if role(node) in wanted)
        check(got == sorted(NAMED), "the controls a screen reader finds: %r" % got)
        check(driver.execute_script(
            "return ['RadioButton1', 'RadioButton2'].every(function (id) {"
            " return document.getElementById(id).closest('[role=radiogroup]'); })"),
            "the radio buttons are not in their group")
        chart = chart_node(driver)
        # Read once: as the live region's text, the chart's details, not again as the
        # picture's description.
        check(chart is not None and not description(chart) and chart_details(driver) == STOPPED,
              "the chart's description at the start: %r, %r"
              % (chart and description(chart), chart_details(driver)))
        said = [role(node) for node in nodes if role(node) != "InlineTextBox" and
                STOPPED in (name(node), description(node))]
        check(said == ["StaticText"], "the chart's description is read as %r" % said)
        check(driver.execute_script(
            "return document.getElementById('chart-description').getAttribute('aria-live')")
            == "polite", "the chart's description is not a polite live region")
        start_picture = canvas_pixels(driver)

        # The toolbar lies above the window, the window below it at scale 1.
        bar, top, chart_width = driver.execute_script(
            "return [document.getElementById('toolbar').getBoundingClientRect().bottom,"
            " document.getElementById('Form1').getBoundingClientRect().top,"
            " document.getElementById('Chart1').getBoundingClientRect().width];")
        check(bar > 0 and top >= bar and chart_width == 650,
              "the toolbar ends at %.1f, the window starts at %.1f, the chart is %.1f wide"
              % (bar, top, chart_width))
        driver.save_screenshot(os.path.join(out, "page-toolbar-desktop.png"))

        # Every control shows its focus at 3:1 at least against what it covers.
        for control in ("Button1", "Button2", "Edit4", "Edit5", "RadioButton2", "Chart1",
                        "tool-restart", "tool-fullscreen", "tool-about", "tool-help",
                        "tool-language"):
            target = control if control != "RadioButton2" else driver.execute_script(
                "var i = document.querySelector('#RadioButton2 input');"
                " i.id = 'RadioButton2-input'; return i.id;")
            count, perimeter = focus_contrast(driver, target)
            check(count >= perimeter, "%s's focus: %d pixels change by 3:1, around %d"
                  % (control, count, perimeter))

        # F6 to the toolbar and back, each time to where the focus was last (the language menu,
        # focused last above); the arrows along the toolbar, round its ends; Tab along it and
        # on into the window's first stop.
        driver.execute_script("document.getElementById('Edit4').focus();")
        press(driver, Keys.F6)
        check(focused_id(driver) == "tool-language", "F6 from Edit4 went to %r"
              % focused_id(driver))
        press(driver, Keys.ARROW_RIGHT)
        check(focused_id(driver) == "tool-restart", "Right from the toolbar's end: %r"
              % focused_id(driver))
        press(driver, Keys.F6)
        check(focused_id(driver) == "Edit4", "F6 from the toolbar went to %r" % focused_id(driver))
        press(driver, Keys.F6)
        check(focused_id(driver) == "tool-restart", "F6 again went to %r" % focused_id(driver))
        for _ in range(5):
            press(driver, Keys.TAB)
        check(focused_id(driver) == "Button1", "Tab past the toolbar went to %r"
              % focused_id(driver))

        # "Reiniciar" while running asks first; Escape keeps everything running.
        edit4 = driver.find_element(By.ID, "Edit4")
        edit4.clear()
        edit4.send_keys("50")
        driver.find_element(By.ID, "RadioButton1").click()
        driver.execute_script("document.getElementById('Chart1').focus();")
        press(driver, "+")
        driver.find_element(By.ID, "Button1").click()
        wait_for(driver, lambda: "Máquina ligada" in (chart_details(driver) or ""),
                 "the chart described as running")
        check("Sentido horário" in chart_details(driver),
              "the description running: %r" % chart_details(driver))
        wait_for(driver, lambda: ticks(driver) > 200, "ticks")
        restart = driver.find_element(By.ID, "tool-restart")
        restart.click()
        dialog_open = "return document.getElementById('restart-box').open"
        check(driver.execute_script(dialog_open), "no question before restarting a run")
        asked = [(name(node), description(node)) for node in ax_nodes(driver)
                 if role(node) == "alertdialog"]
        check(asked == [("Reiniciar", "A máquina está ligada. Reiniciar a simulação desde o "
                                      "começo?")], "the question as read: %r" % asked)
        escape_modal_dialog(driver, "restart-box", "Cancelar", "tool-restart",
                            os.path.join(out, "page-restart-question.png"))
        running = ticks(driver)
        wait_for(driver, lambda: ticks(driver) > running, "ticks after the question was refused")

        # Asked again and confirmed from the keyboard: everything as the page opened.
        press(driver, Keys.ENTER)
        press(driver, Keys.SHIFT, Keys.TAB)
        press(driver, Keys.ENTER)
        check(not driver.execute_script(dialog_open), "the question stayed open")
        stopped = ticks(driver)
        time.sleep(0.3)
        check(ticks(driver) == stopped, "ticks went on after Reiniciar")
        state = driver.execute_script(
            "return [document.getElementById('Edit4').value, document.getElementById('Edit5').value,"
            " document.querySelector('#RadioButton1 input').checked,"
            " document.querySelector('#RadioButton2 input').checked];")
        check(state == ["100", "", False, True], "the controls after Reiniciar: %r" % state)
        check((canvas_pixels(driver) == start_picture).all(),
              "the chart after Reiniciar is not the start picture")
        check(chart_details(driver) == STOPPED,
              "described after Reiniciar: %r" % chart_details(driver))
        check(focused_id(driver) == "tool-restart", "after Reiniciar the focus is on %r"
              % focused_id(driver))
        # Stopped, it restarts without asking.
        restart.click()
        check(not driver.execute_script(dialog_open), "a question while stopped")

        # The description follows start and stop, and while running changes no oftener than
        # every five seconds.
        driver.execute_script(
            "window.described = [];"
            "new MutationObserver(function () { window.described.push(performance.now()); })"
            ".observe(document.getElementById('chart-description'),"
            " {childList: true, characterData: true, subtree: true});")
        driver.find_element(By.ID, "Button1").click()
        time.sleep(11)
        driver.find_element(By.ID, "Button2").click()
        check(chart_details(driver).startswith("Máquina desligada."),
              "described after Desligar: %r" % chart_details(driver))
        times = driver.execute_script("return window.described")
        gaps = [b - a for a, b in zip(times, times[1:])]
        # Start, two renewals, stop.
        check(len(times) == 4 and all(gap >= 4990 for gap in gaps[:-1]),
              "the description changed at %r ms" % [round(t - times[0]) for t in times])

        # "Sobre / licenças": a dialog that keeps the focus, closes with Escape or Fechar, and
        # hands the focus back.
        about = driver.find_element(By.ID, "tool-about")
        about.click()
        about_open = "return document.getElementById('about-box').open"
        check(driver.execute_script(about_open), "Sobre / licenças opened no dialog")
        boxes = [name(node) for node in ax_nodes(driver) if role(node) == "dialog"]
        check(boxes == ["Sobre / licenças"], "the dialogs a screen reader finds: %r" % boxes)
        escape_modal_dialog(driver, "about-box", "Fechar", "tool-about",
                            os.path.join(out, "page-about.png"))
        press(driver, Keys.ENTER)
        press(driver, Keys.ENTER)
        check(not driver.execute_script(about_open) and focused_id(driver) == "tool-about",
              "Fechar did not close the about box and give the focus back")

        # "Ajuda": the keys and gestures, in a dialog like the about box; the chart tells a
        # screen reader the keys it takes.
        driver.find_element(By.ID, "tool-help").click()
        check(driver.execute_script("return document.getElementById('help-box').open"),
              "Ajuda opened no dialog")
        boxes = [name(node) for node in ax_nodes(driver) if role(node) == "dialog"]
        check(boxes == ["Ajuda"], "the dialogs a screen reader finds: %r" % boxes)
        paragraphs = driver.execute_script(
            "return Array.prototype.map.call(document.querySelectorAll('#help-box p'),"
            " function (p) { return p.textContent; });")
        check(len(paragraphs) == 4 and "F6" in paragraphs[0] and "Home" in paragraphs[1],
              "the help says %r" % paragraphs)
        escape_modal_dialog(driver, "help-box", "Fechar", "tool-help",
                            os.path.join(out, "page-help.png"))
        shortcuts = [p.get("value", {}).get("value") for p in chart_node(driver).get(
            "properties", []) if p.get("name") == "keyshortcuts"]
        check(shortcuts and "ArrowLeft" in shortcuts[0] and "Home" in shortcuts[0],
              "the chart's key shortcuts as a screen reader hears them: %r" % shortcuts)

        # "Tela cheia" fills the screen and gives it back.
        full = driver.find_element(By.ID, "tool-fullscreen")
        if check(full.is_displayed(), "no Tela cheia in a browser that has it"):
            full.click()
            wait_for(driver, lambda: full.get_attribute("aria-pressed") == "true", "full screen")
            full.click()
            wait_for(driver, lambda: full.get_attribute("aria-pressed") == "false",
                     "full screen to end")

        # A phone: the toolbar and the window below it.
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
        two_frames(driver)
        driver.save_screenshot(os.path.join(out, "page-toolbar-phone.png"))
        tools = driver.execute_script(
            "return Array.prototype.map.call(document.querySelectorAll('#toolbar button'),"
            " function (b) { var r = b.getBoundingClientRect(); return [r.right, r.height]; })")
        check(all(right <= 390 and height >= 24 for right, height in tools),
              "the toolbar on a phone: %r" % tools)
        check(not console_errors(driver), "console errors: %r" % console_errors(driver))
    finally:
        driver.quit()


def main(argv):
    if len(argv) != 4:
        raise SystemExit(__doc__)
    source, qt_pictures, out = (os.path.abspath(a) for a in argv[1:])
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        # A folder holding nothing else: the page needs no file beside it.
        page = os.path.join(folder, "veldrana.html")
        shutil.copyfile(source, page)
        run_in_portuguese(page, qt_pictures, out)
        run_in_english(page, qt_pictures, out)
        run_viewports(page, qt_pictures, out)
        run_chart_gestures(page, out)
        run_languages(page, out)
        run_toolbar_and_accessibility(page, out)
    return verdict("page")


if __name__ == "__main__":
    sys.exit(main(sys.argv))

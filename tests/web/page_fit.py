#!/usr/bin/python3
"""The page (build/web/veldrana.html) on every screen, in headless Chromium, driven with
Selenium.

  page_fit.py PAGE OUT_FOLDER [SEED]

One browser is given, one after another as a user resizing a window would, the named screens
(phones as their browsers show them, with the browser's bars, and without; tablets both ways;
a windowed Chromebook; a laptop; a 1024 x 768 projector; a 4K screen; 200 % and 400 % zoom)
and 120 random window sizes (seeded, SEED or 39) from 320 x 480 to 3840 x 2160 in either
orientation. Each must show: no scrolling either way (the document no larger than the
viewport), the arrangement whole and centred below the toolbar, no control over another,
none one touches under 44 CSS px on a touch screen or in a compact arrangement (24 in the window
as designed under a mouse), the
chart at least 120 px and its texts at least 12, and the credits shown either in the arrangement or, when it leaves them
out, in the about box. Then, on a phone and on a laptop: every dialog's buttons at least 44 px
(touch) or 24 px with text no smaller than the toolbar's, the message box an alert dialog
that dims the page like the others, its title and text as the program gives them; and what a
screen reader finds: one main landmark, one heading, the languages' options each in its
language, the chart's description once, the boxes' touch keyboards decimal. Screenshots of
the named screens land in OUT_FOLDER. Any console error fails the test.

Run with Debian's Python (/usr/bin/python3), which has Selenium.
"""
import os
import random
import shutil
import sys
import tempfile

import page_e2e
from checks import check, verdict
from page_e2e import ax_nodes, description, name, overlapping, role, two_frames
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

# (name, CSS width, CSS height, device pixel ratio, touch). Phone browsers lose height to their
# bars: a 390 x 844 phone shows about 390 x 664, a 360 x 640 one 360 x 560, and sideways
# 844 x 390 shows 844 x 340. Zoom divides the viewport and multiplies the pixel ratio: 200 %
# of a 1366 x 768 laptop, 400 % of a 1920 x 1080 desktop.
DEVICES = [
    ("phone-bars", 390, 664, 3, True), ("phone-small-bars", 360, 560, 3, True),
    ("phone-sideways-bars", 844, 340, 3, True), ("phone-smallest", 320, 480, 2, True),
    ("phone-smallest-sideways", 480, 320, 2, True), ("phone", 390, 844, 3, True),
    ("tablet-upright", 768, 1024, 2, True), ("tablet-sideways", 1024, 768, 2, True),
    ("chromebook-window", 1280, 577, 1, False), ("laptop", 1366, 768, 1, False),
    ("touch-laptop", 1366, 768, 1, True),
    ("projector", 1024, 768, 1, False), ("4k", 3840, 2160, 1, False),
    ("zoom-200", 683, 384, 2, False), ("zoom-400", 480, 270, 4, False),
]
RANDOM_SIZES = 120

# The document's extent, the viewport, the arrangement, each shown control and the credits.
LAYOUT_SCRIPT = """
var page = document.documentElement;
var form = document.getElementById('Form1');
var r = form.getBoundingClientRect();
var shown = [];
form.querySelectorAll('.control').forEach(function (e) {
  if (e.hidden) return;
  var b = e.getBoundingClientRect();
  shown.push({id: e.id, left: b.left, top: b.top, right: b.right, bottom: b.bottom,
              touch: e.tabIndex >= 0 || e.classList.contains('radio'),
              panel: e.classList.contains('panel')});
});
var chart = document.getElementById('Chart1').getBoundingClientRect();
return {scroll: [page.scrollWidth, page.scrollHeight], client: [page.clientWidth, page.clientHeight],
        inner: [window.innerWidth, window.innerHeight],
        form: [r.left, r.top, r.right, r.bottom], compact: form.classList.contains('compact'),
        toolbar: document.getElementById('toolbar').getBoundingClientRect().bottom,
        chart: [chart.width, chart.height], controls: shown,
        credits: !document.getElementById('Label1').hidden,
        tools: Array.prototype.filter.call(document.querySelectorAll('#toolbar button, #toolbar select'),
          function (t) { return !t.hidden; }).map(function (t) {
            var b = t.getBoundingClientRect();
            return {id: t.id, left: b.left, top: b.top, right: b.right, bottom: b.bottom,
                    touch: true, panel: false}; })};
"""


def open_page(page):
    return page_e2e.open_page(page, "pt-BR", scrollbars=True)


def emulate(driver, width, height, ratio, touch):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": touch})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": touch})
    two_frames(driver)


def check_fit(driver, what, width, height, touch):
    got = driver.execute_script(LAYOUT_SCRIPT)
    (scroll_w, scroll_h), (client_w, client_h) = got["scroll"], got["client"]
    check(scroll_w <= client_w and scroll_h <= client_h and got["client"] == got["inner"]
          == [width, height], "%s: the page is %dx%d in a viewport of %dx%d (%r)"
          % (what, scroll_w, scroll_h, client_w, client_h, got["inner"]))
    left, top, right, bottom = got["form"]
    bar = got["toolbar"]
    check(left >= -0.5 and top >= bar - 0.5 and right <= width + 0.5 and bottom <= height + 0.5,
          "%s: the arrangement at (%.1f,%.1f)-(%.1f,%.1f) is not inside %dx%d below %.1f"
          % (what, left, top, right, bottom, width, height, bar))
    check(abs(left - (width - right)) <= 1 and abs((top - bar) - (height - bottom)) <= 1,
          "%s: the arrangement at (%.1f,%.1f)-(%.1f,%.1f) is not centred"
          % (what, left, top, right, bottom))
    least = 44 if got["compact"] or touch else 24
    controls = got["controls"] + got["tools"]
    for i, control in enumerate(controls):
        if control["touch"]:
            size = min(control["right"] - control["left"], control["bottom"] - control["top"])
            check(size >= least - 0.01, "%s: %s is %.1f px, below %d"
                  % (what, control["id"], size, least))
        for other in controls[i + 1:]:
            if not (control["panel"] or other["panel"]):
                check(not overlapping(control, other), "%s: %s and %s overlap"
                      % (what, control["id"], other["id"]))
    check(min(got["chart"]) >= 120 - 0.5, "%s: the chart is %r" % (what, got["chart"]))
    # The chart's texts, painted at the next frame: none under 12 CSS px.
    two_frames(driver)
    text = driver.execute_script("return VeldranaPage.leastChartText()")
    check(text >= 12 - 0.01, "%s: the chart's smallest text is %s px" % (what, text))
    return got


def check_credits_in_about(driver, what, shown_in_window, out):
    """The credits the arrangement leaves out are in the about box; the others are not."""
    driver.find_element(By.ID, "tool-about").click()
    if not shown_in_window:
        driver.save_screenshot(os.path.join(out, "fit-%s-about.png" % what))
    credits = driver.execute_script(
        "var c = document.getElementById('about-credits');"
        "return c.hidden ? null : c.textContent;")
    label = driver.execute_script("return document.getElementById('Label1').textContent")
    check((credits is None) == shown_in_window and (shown_in_window or label in credits),
          "%s: the about box's credits %r, the window's %s" % (what, credits,
                                                               "shown" if shown_in_window else "left out"))
    driver.execute_script("document.querySelector('#about-box .close').click()")


def run_screens(driver, out, seed):
    for screen, width, height, ratio, touch in DEVICES:
        emulate(driver, width, height, ratio, touch)
        got = check_fit(driver, screen, width, height, touch)
        print("%s %dx%d: %s, chart %.0f px, credits %s" % (
            screen, width, height, "compact" if got["compact"] else "window", got["chart"][0],
            "shown" if got["credits"] else "in Sobre"))
        driver.save_screenshot(os.path.join(out, "fit-%s.png" % screen))
        check_credits_in_about(driver, screen, got["credits"], out)
    generator = random.Random(seed)
    left_out = 0
    for i in range(RANDOM_SIZES):
        short, long_ = generator.randint(320, 2160), generator.randint(480, 3840)
        width, height = (long_, short) if generator.random() < 0.5 else (short, long_)
        touch = generator.random() < 0.5
        ratio = generator.choice((1, 1.25, 1.5, 2, 3))
        emulate(driver, width, height, ratio, touch)
        got = check_fit(driver, "random %d: %dx%d at %s%s" % (i, width, height, ratio,
                                                             ", touch" if touch else ""),
                        width, height, touch)
        left_out += not got["credits"]
    print("%d random window sizes (seed %d), the credits left out in %d" % (RANDOM_SIZES, seed, left_out))


# Each dialog's buttons and texts as they are shown.
DIALOG_SCRIPT = """
var dialog = document.getElementById(arguments[0]);
var buttons = Array.prototype.map.call(dialog.querySelectorAll('button'), function (b) {
  var r = b.getBoundingClientRect();
  return [b.textContent, r.width, r.height, parseFloat(getComputedStyle(b).fontSize)];
});
return {buttons: buttons, backdrop: getComputedStyle(dialog, '::backdrop').backgroundColor};
"""


def check_dialog(driver, what, dialog_id, touch):
    got = driver.execute_script(DIALOG_SCRIPT, dialog_id)
    least = 44 if touch else 24
    for text, width, height, font in got["buttons"]:
        check(min(width, height) >= least - 0.01 and font >= 14,
              "%s: %s's button %r is %.1fx%.1f with %.1f px text" % (what, dialog_id, text,
                                                                    width, height, font))
    check(got["backdrop"] not in ("rgba(0, 0, 0, 0)", "transparent"),
          "%s: %s does not dim the page (%s)" % (what, dialog_id, got["backdrop"]))


def run_dialogs_and_reader(driver, out):
    for what, width, height, ratio, touch in (("phone", 390, 664, 3, True),
                                               ("laptop", 1366, 768, 1, False)):
        emulate(driver, width, height, ratio, touch)
        # The message box: an invalid percent text, then "Ligar".
        edit4 = driver.find_element(By.ID, "Edit4")
        edit4.clear()
        edit4.send_keys("x")
        driver.find_element(By.ID, "Button1").click()
        WebDriverWait(driver, 10).until(lambda d: d.execute_script("return VeldranaPage.boxOpen()"))
        check_dialog(driver, what, "message-box", touch)
        title, text = driver.execute_script(
            "return [document.getElementById('message-title').textContent,"
            " document.getElementById('message-text').textContent];")
        check((title, text) == ("veldrana", "Digite um valor válido!"),
              "%s: the box reads %r, %r" % (what, title, text))
        alerts = [(name(n), description(n)) for n in ax_nodes(driver)
                  if role(n) == "alertdialog"]
        check(alerts == [(title, text)], "%s: the box as a screen reader finds it: %r" % (what, alerts))
        driver.save_screenshot(os.path.join(out, "fit-%s-message-box.png" % what))
        driver.execute_script("document.querySelector('#message-box button').click()")
        edit4.clear()
        edit4.send_keys("100")
        for dialog_id, tool in (("about-box", "tool-about"), ("help-box", "tool-help"),
                                ("restart-box", "tool-restart")):
            if dialog_id == "restart-box":
                driver.find_element(By.ID, "Button1").click()
            driver.find_element(By.ID, tool).click()
            check(driver.execute_script("return document.getElementById(arguments[0]).open",
                                        dialog_id), "%s: %s did not open" % (what, dialog_id))
            check_dialog(driver, what, dialog_id, touch)
            driver.save_screenshot(os.path.join(out, "fit-%s-%s.png" % (what, dialog_id)))
            driver.execute_script(
                "var d = document.getElementById(arguments[0]);"
                "(d.querySelector('.close') || d.querySelector('.cancel')).click();", dialog_id)
        driver.find_element(By.ID, "Button2").click()

    nodes = ax_nodes(driver)
    mains = [n for n in nodes if role(n) == "main"]
    headings = [name(n) for n in nodes if role(n) == "heading"]
    check(len(mains) == 1 and headings == ["Veldrana"],
          "landmarks %d, headings %r" % (len(mains), headings))
    described = driver.execute_script("return document.getElementById('chart-description').textContent")
    said = [role(n) for n in nodes if role(n) != "InlineTextBox" and
            described in (name(n), description(n))]
    check(described and said == ["StaticText"], "the chart's description is read as %r" % said)
    options = driver.execute_script(
        "return Array.prototype.map.call(document.querySelectorAll('#tool-language option'),"
        " function (o) { return [o.value, o.lang]; })")
    check(options == [["pt", "pt-BR"], ["en", "en"], ["es", "es"]], "the options' languages: %r" % options)
    modes = driver.execute_script(
        "return [document.getElementById('Edit4').inputMode, document.getElementById('Edit5').inputMode]")
    check(modes == ["decimal", "decimal"], "the boxes' keyboards: %r" % modes)


def main(argv):
    if len(argv) not in (3, 4):
        raise SystemExit(__doc__)
    source, out = (os.path.abspath(a) for a in argv[1:3])
    seed = int(argv[3]) if len(argv) == 4 else 39
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        page = os.path.join(folder, "veldrana.html")
        shutil.copyfile(source, page)
        driver = open_page(page)
        try:
            run_screens(driver, out, seed)
            run_dialogs_and_reader(driver, out)
            errors = [e["message"] for e in driver.get_log("browser") if e["level"] == "SEVERE"]
            check(not errors, "console errors: %r" % errors)
        finally:
            driver.quit()
    return verdict("page fit")


if __name__ == "__main__":
    sys.exit(main(sys.argv))

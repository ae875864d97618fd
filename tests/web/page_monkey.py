#!/usr/bin/python3
"""A seeded random monkey on the page (build/web/veldrana.html) in headless Chromium, with
liveness probes: the page must never stop answering, whatever a hurried or hostile user does.

  page_monkey.py PAGE OUT_FOLDER [SECONDS_PER_SEED] [SEED,SEED,...]

For each seed (1,2,3,4 unless given) a fresh browser opens the page from disk and the monkey
acts for SECONDS_PER_SEED seconds (20 unless given): clicks on every control and toolbar tool,
language switches (from the menu, and as a script would), restarts confirmed and cancelled,
valid and invalid percent texts, long pastes, fast Ligar/Desligar, F6/Tab/Enter/Escape, the
chart's keys, wheel and drags, window sizes; while the message box is open, half its actions
are what reaches the page behind it all the same (a script's or an assistive tool's clicks
and language changes, which modality does not stop). After every action a quick check: no
script error, and no message box open means the window takes actions again. Every tenth
action and at the end a full probe: the dialogs closed as a user closes them, "Ligar" starts
the machine, "Desligar" stops it, "Reiniciar" answers, "Sobre" opens and closes. A failure
names the seed and the last actions, so that the same run can be made again, and leaves a
screenshot in OUT_FOLDER. The closing line gives the actions a second.

A longer run for a release: page_monkey.py PAGE OUT 600 1,2,3,4,5,6,7,8 (docs/testing.md).

Run with Debian's Python (/usr/bin/python3), which has Selenium.
"""
import collections
import os
import random
import shutil
import sys
import tempfile
import time

import page_e2e
from checks import check, verdict
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

SEEDS = [1, 2, 3, 4]
SECONDS = 20
PROBE_EVERY = 10
REMEMBERED = 30

VALID = ["0", "30", "55,5", "55.5", "100", "-5", "1e2", "250", "0,01"]
INVALID = ["abc", "", "1,2,3", "1e999", "--5", "\u202e5", "\U0001F600", "5%"]
KEYS = [Keys.ENTER, Keys.ESCAPE, Keys.TAB, Keys.SHIFT + Keys.TAB, Keys.F6, Keys.SPACE,
        Keys.ARROW_LEFT, Keys.ARROW_RIGHT, Keys.ARROW_UP, Keys.ARROW_DOWN, "+", "-", "0",
        Keys.HOME, Keys.ALT + "l"]
SIZES = [(1234, 1000), (390, 664), (360, 560), (844, 340), (1024, 768), (800, 600)]

# What a page's state is, read in one call: whether a dialog is open, whether a wake-up still
# waits, the ticks run, the relative time shown.
STATE = """
var dialogs = Array.prototype.filter.call(document.querySelectorAll('dialog'),
                                          function (d) { return d.open; });
return {box: VeldranaPage.boxOpen(), dialogs: dialogs.map(function (d) { return d.id; }),
        takes: VeldranaPage.takesActions(), ticks: VeldranaPage.ticksRun(),
        edit5: document.getElementById('Edit5').value,
        errors: window.monkeyErrors || []};
"""
# Script errors and refused promises the page does not report itself.
WATCH_ERRORS = """
window.monkeyErrors = [];
window.addEventListener('error', function (e) { window.monkeyErrors.push(String(e.message)); });
window.addEventListener('unhandledrejection',
                        function (e) { window.monkeyErrors.push('rejected: ' + e.reason); });
"""


class Dead(Exception):
    pass


def open_page(page):
    driver = page_e2e.open_page(page, "pt-BR")
    driver.execute_script(WATCH_ERRORS)
    return driver


class Monkey:
    def __init__(self, driver, seed):
        self.driver = driver
        self.rng = random.Random(seed)
        self.seed = seed
        self.done = collections.deque(maxlen=REMEMBERED)
        self.actions = 0
        self.box_open = False
        self.start_text = self.state()["edit5"]

    # ---- what the page is ----
    def state(self):
        return self.driver.execute_script(STATE)

    def element(self, selector):
        return self.driver.find_element(By.CSS_SELECTOR, selector)

    def frames(self, n=2):
        self.driver.execute_async_script(
            "var n = arguments[0], done = arguments[arguments.length - 1];"
            "(function next() { if (n-- <= 0) return done(); requestAnimationFrame(next); })();",
            n)

    def fail(self, what):
        raise Dead("seed %d, after %d actions: %s; the last actions: %s"
                   % (self.seed, self.actions, what, " | ".join(self.done)))

    # ---- the actions ----
    def click(self, selector):
        try:
            self.element(selector).click()
            return "click " + selector
        except WebDriverException as error:
            return "click %s (refused: %s)" % (selector, type(error).__name__)

    def type_percent(self):
        text = self.rng.choice(VALID + INVALID)
        try:
            edit = self.element("#Edit4")
            edit.click()
            edit.send_keys(Keys.CONTROL + "a", Keys.DELETE)
            if text:
                edit.send_keys(text)
            return "type %r" % text
        except WebDriverException as error:
            return "type %r (refused: %s)" % (text, type(error).__name__)

    def paste(self):
        # A long paste arrives whole, as one input event.
        text = self.rng.choice(["9" * 5000, "1" * 400 + ",5", "x" * 20000])
        self.driver.execute_script(
            "var e = document.getElementById('Edit4'); e.value = arguments[0];"
            "e.dispatchEvent(new Event('input', {bubbles: true}));", text)
        return "paste %d characters" % len(text)

    def language_menu(self):
        code = self.rng.choice(["pt", "en", "es"])
        try:
            Select(self.element("#tool-language")).select_by_value(code)
            return "menu " + code
        except WebDriverException as error:
            return "menu %s (refused: %s)" % (code, type(error).__name__)

    def language_script(self):
        # As a script or an assistive tool would, past the box's modality.
        code = self.rng.choice(["pt", "en", "es"])
        self.driver.execute_script(
            "var m = document.getElementById('tool-language'); m.value = arguments[0];"
            "m.dispatchEvent(new Event('change'));", code)
        return "language by script " + code

    def behind_box(self):
        # What reaches the page behind an open box all the same: a script's or an assistive
        # tool's clicks and changes, which modality does not stop.
        what = self.rng.choice(["#Button1", "#Button2", "#RadioButton1 input",
                                "#RadioButton2 input", "#tool-restart", "#restart-box .confirm",
                                "language"])
        if what == "language":
            return self.language_script() + " (behind the box)"
        self.driver.execute_script("document.querySelector(arguments[0]).click()", what)
        return "script click %s (behind the box)" % what

    def restart(self):
        done = self.click("#tool-restart")
        if self.rng.random() < 0.7:
            done += "; " + self.click(self.rng.choice(["#restart-box .confirm", "#restart-box .cancel"]))
        return done

    def about(self):
        done = self.click("#tool-about")
        if self.rng.random() < 0.7:
            done += "; " + self.key(Keys.ESCAPE)
        return done

    def key(self, key=None):
        key = key or self.rng.choice(KEYS)
        try:
            self.driver.switch_to.active_element.send_keys(key)
            return "key %r" % key
        except WebDriverException as error:
            return "key %r (refused: %s)" % (key, type(error).__name__)

    def chart(self):
        try:
            chart = self.element("#Chart1")
            kind = self.rng.choice(["drag", "wheel", "keys"])
            if kind == "drag":
                ActionChains(self.driver).move_to_element(chart).click_and_hold().move_by_offset(
                    self.rng.randint(-80, 80), self.rng.randint(-80, 80)).release().perform()
            elif kind == "wheel":
                ActionChains(self.driver).scroll_to_element(chart).scroll_from_origin(
                    ScrollOrigin.from_element(chart), 0, self.rng.choice([-240, -120, 120, 240])).perform()
            else:
                chart.click()
                chart.send_keys(*[self.rng.choice(KEYS[6:14]) for _ in range(3)])
            return "chart " + kind
        except WebDriverException as error:
            return "chart (refused: %s)" % type(error).__name__

    def burst(self):
        for _ in range(self.rng.randint(3, 8)):
            self.driver.execute_script("document.getElementById(arguments[0]).click()",
                                       self.rng.choice(["Button1", "Button2"]))
        return "fast Ligar/Desligar"

    def box(self):
        how = self.rng.choice(["ok", "enter", "escape"])
        if how == "ok":
            return self.click("#message-box button")
        return self.key(Keys.ENTER if how == "enter" else Keys.ESCAPE)

    def resize(self):
        width, height = self.rng.choice(SIZES)
        self.driver.set_window_size(width, height)
        return "window %dx%d" % (width, height)

    def wait(self):
        seconds = self.rng.choice([0.05, 0.1, 0.3])
        time.sleep(seconds)
        return "wait %g s" % seconds

    def act(self):
        choices = [
            (8, lambda: self.click("#Button1")), (6, lambda: self.click("#Button2")),
            (8, self.type_percent), (1, self.paste),
            (3, lambda: self.click("#RadioButton1")), (3, lambda: self.click("#RadioButton2")),
            (3, self.language_menu), (2, self.language_script), (3, self.restart),
            (2, self.about), (2, lambda: self.click("#tool-fullscreen")), (8, self.key),
            (4, self.chart), (2, self.burst), (6, self.box), (1, self.resize), (4, self.wait),
        ]
        if self.box_open and self.rng.random() < 0.5:
            choices = [(1, self.behind_box)]
        pick = self.rng.uniform(0, sum(weight for weight, _ in choices))
        for weight, action in choices:
            pick -= weight
            if pick <= 0:
                break
        self.done.append(action())
        self.actions += 1

    # ---- the checks ----
    def quick_check(self):
        state = self.state()
        self.box_open = state["box"]
        if state["errors"]:
            self.fail("script error: %s" % state["errors"][:3])
        if not state["box"] and not state["takes"]:
            # The box has just closed: the tick it held finishes on the next turns.
            self.frames()
            state = self.state()
            if not state["box"] and not state["takes"]:
                self.fail("no message box open, yet the window takes no action")

    def close_dialogs(self):
        for _ in range(5):
            state = self.state()
            if state["box"]:
                self.element("#message-box button").click()
            elif state["dialogs"]:
                self.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
            else:
                return
            self.frames()
        self.fail("dialogs that do not close: %s" % self.state()["dialogs"])

    def wait_for(self, condition, what, timeout=5):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if condition(self.state()):
                return
            time.sleep(0.05)
        self.fail(what)

    def probe(self):
        self.close_dialogs()
        self.driver.set_window_size(1234, 1000)
        edit = self.element("#Edit4")
        edit.click()
        edit.send_keys(Keys.CONTROL + "a")
        edit.send_keys(Keys.DELETE, "100")
        self.element("#Button2").click()
        before = self.state()["ticks"]
        self.element("#Button1").click()
        self.wait_for(lambda s: s["ticks"] >= before + 5, "Ligar does not start the machine")
        self.element("#Button2").click()
        self.frames()
        stopped = self.state()["ticks"]
        time.sleep(0.2)
        if self.state()["ticks"] != stopped:
            self.fail("Desligar does not stop the machine")
        self.element("#tool-restart").click()
        self.wait_for(lambda s: s["edit5"] == self.start_text and not s["dialogs"],
                      "Reiniciar does not bring the relative time back")
        self.element("#tool-about").click()
        self.wait_for(lambda s: s["dialogs"] == ["about-box"], "Sobre does not open")
        self.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
        self.wait_for(lambda s: not s["dialogs"], "Sobre does not close")
        errors = [entry["message"] for entry in self.driver.get_log("browser")
                  if entry["level"] == "SEVERE"]
        if errors:
            self.fail("console errors: %s" % errors[:3])
        self.done.append("probe")


def run_seed(page, seed, seconds, out):
    driver = open_page(page)
    monkey = Monkey(driver, seed)
    started = time.monotonic()
    try:
        while time.monotonic() - started < seconds:
            monkey.act()
            monkey.quick_check()
            if monkey.actions % PROBE_EVERY == 0:
                monkey.probe()
        monkey.probe()
    except Dead as dead:
        check(False, str(dead))
        driver.save_screenshot(os.path.join(out, "monkey-seed-%d.png" % seed))
    except WebDriverException as error:
        check(False, "seed %d, after %d actions: the browser failed (%s); the last actions: %s"
              % (seed, monkey.actions, error.msg, " | ".join(monkey.done)))
    finally:
        driver.quit()
    took = time.monotonic() - started
    print("seed %d: %d actions in %.1f s (%.1f a second)"
          % (seed, monkey.actions, took, monkey.actions / took))
    return monkey.actions, took


def main(argv):
    if not 3 <= len(argv) <= 5:
        raise SystemExit(__doc__)
    source, out = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    seconds = float(argv[3]) if len(argv) > 3 else SECONDS
    seeds = [int(s) for s in argv[4].split(",")] if len(argv) > 4 else SEEDS
    os.makedirs(out, exist_ok=True)
    actions = took = 0
    with tempfile.TemporaryDirectory() as folder:
        page = os.path.join(folder, "veldrana.html")
        shutil.copyfile(source, page)
        for seed in seeds:
            done, seconds_taken = run_seed(page, seed, seconds, out)
            actions += done
            took += seconds_taken
    print("monkey: seeds %s, %d actions, %.1f a second"
          % (",".join(map(str, seeds)), actions, actions / took if took else 0))
    return verdict("monkey")


if __name__ == "__main__":
    sys.exit(main(sys.argv))

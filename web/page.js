// The page's script: the elements of the window, made as the WebAssembly side asks; the
// wake-ups the WebAssembly side asks for; the message box; the decimal separator; the chart's
// canvas. Everything the window decides (what the handlers do, which button Enter clicks,
// where Tab goes, the box's title, the chart's picture) is asked of the WebAssembly side. Every number it shares
// with that side comes from VeldranaContract (page_contract.js, written from the C++
// definitions when the page is built).
'use strict';

var VeldranaPage = (function () {
  var Kind = VeldranaContract.ControlKind;
  var ChartButton = VeldranaContract.ChartButton;
  var PaintOp = VeldranaContract.PaintOp;
  var FillWord = VeldranaContract.FillWord;
  var TextWord = VeldranaContract.TextWord;
  var Phrase = VeldranaContract.Phrase;
  var Languages = VeldranaContract.Languages;

  var root = null;
  var controls = [];  // by id, in the order of the layout table
  var canvas = null;
  var context = null;
  var chart = null;   // the chart's entry

  // The window's font face, as the page's style sheet names the Tahoma it carries.
  function pageFace(face) {
    return '"Veldrana ' + face + '"';
  }
  function fontFamily(face) {
    return pageFace(face) + ', "' + face + '", sans-serif';
  }

  function place(element, entry) {
    element.style.left = entry.left + 'px';
    element.style.top = entry.top + 'px';
    element.style.width = entry.width + 'px';
    element.style.height = entry.height + 'px';
    // The controls drawn on the window's own surface lie beneath every other one.
    element.style.zIndex = String(entry.stacking + 2);
  }

  // ---- Fitting the screen ---------------------------------------------------------------------

  // The window keeps its own pixels and is scaled as a whole to the largest size the viewport
  // shows whole, up as well as down; the chart's canvas holds a pixel for each of the
  // screen's under it, so that it is as sharp as the text.
  var windowSize = { width: 0, height: 0 };
  var scale = 1;       // CSS pixels of the page per pixel of the window
  var chartScale = 1;  // the canvas's pixels per pixel of the chart

  // The browser's least text size: above the window's own texts, the window cannot be shown
  // as designed.
  function minimumFontSize() {
    var probe = document.createElement('span');
    probe.style.cssText = 'position:absolute;visibility:hidden;font-size:1px';
    document.body.appendChild(probe);
    var pixels = parseFloat(getComputedStyle(probe).fontSize);
    probe.remove();
    return pixels > 0 ? pixels : 0;
  }

  // The WebAssembly side chooses the arrangement for the viewport (the window as designed, or
  // a compact one for small touch screens), places the elements in it and says the scale.
  // A finger for a pointer: the controls one touches are kept at touch size.
  var coarsePointer = window.matchMedia('(pointer: coarse)');

  function fit() {
    var viewport = document.documentElement;
    // Measured with the old arrangement out of the way: shown at a size the viewport no
    // longer holds, it would bring a scrollbar and narrow the room measured.
    var stage = root.parentElement;
    stage.style.width = stage.style.height = stage.style.marginLeft = stage.style.marginTop = '0';
    var room = viewport.clientWidth;
    // Chosen under the toolbar as the window has it; the compact arrangement's is taller (touch
    // size), and the scale is then taken again under it.
    viewport.classList.remove('compact');
    var bar = toolbarHeight();
    var least = minimumFontSize();
    var touch = coarsePointer.matches ? 1 : 0;
    var s = Module._veldrana_fit(room, window.innerHeight - bar, least, touch);
    viewport.classList.toggle('compact', root.classList.contains('compact'));
    if (toolbarHeight() !== bar) {
      bar = toolbarHeight();
      s = Module._veldrana_fit(room, window.innerHeight - bar, least, touch);
    }
    if (!(s > 0)) s = 1;
    scale = s;
    root.style.transform = s === 1 ? '' : 'scale(' + s + ')';
    // Centred in the room below the toolbar, on whole pixels (the window at scale 1 keeps its
    // own); the stage never rounds up past the room, and clips the scaled arrangement to it.
    var width = Math.floor(windowSize.width * s);
    var height = Math.floor(windowSize.height * s);
    stage.style.marginLeft = Math.max(0, Math.floor((room - width) / 2)) + 'px';
    stage.style.marginTop = Math.max(0, Math.floor((window.innerHeight - bar - height) / 2)) + 'px';
    stage.style.width = width + 'px';
    stage.style.height = height + 'px';
    fitCanvas();
  }

  function fitCanvas() {
    if (!canvas) return;
    var k = scale * (window.devicePixelRatio || 1);
    var width = Math.max(1, Math.round(chart.shownWidth * k));
    var height = Math.max(1, Math.round(chart.shownHeight * k));
    if (width === canvas.width && height === canvas.height) return;
    // A new size clears the canvas: the WebAssembly side paints it whole again.
    canvas.width = width;
    canvas.height = height;
    leastTextShown = Infinity;
    chartScale = width / chart.width;
    if (Module._veldrana_chart_cleared) Module._veldrana_chart_cleared();
  }

  function arrange(width, height, compact) {
    windowSize = { width: width, height: height };
    root.style.width = width + 'px';
    root.style.height = height + 'px';
    root.classList.toggle('compact', compact);
    document.documentElement.classList.toggle('compact', compact);
  }

  // A control at its place in the arrangement, its text at the arrangement's size. The chart
  // keeps its own pixels and is shown at its place's size.
  function placeControl(id, left, top, width, height, pixels) {
    var entry = controls[id];
    var at = entry.kind === Kind.Chart ? {} : entry;
    at.left = left;
    at.top = top;
    at.width = width;
    at.height = height;
    at.stacking = entry.stacking;
    place(entry.element, at);
    entry.element.hidden = width <= 0 || height <= 0;
    entry.element.style.fontSize = pixels + 'px';
    if (entry.kind === Kind.Label) entry.element.style.lineHeight = height + 'px';
    if (entry.kind === Kind.Chart) {
      entry.shownWidth = width;
      entry.shownHeight = height;
    }
  }

  function watchScreen() {
    window.addEventListener('resize', fit);
    coarsePointer.addEventListener('change', fit);
    // A move to a screen of another density, or the browser's zoom, changes the pixel ratio.
    var watchRatio = function () {
      var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      query.addEventListener('change', function () { fit(); watchRatio(); }, { once: true });
    };
    watchRatio();
  }

  function createWindow(caption, width, height, face, pixels) {
    document.title = caption;
    document.getElementById('page-heading').textContent = caption;
    root = document.getElementById('Form1');
    windowSize = { width: width, height: height };
    root.style.width = width + 'px';
    root.style.height = height + 'px';
    root.style.fontFamily = fontFamily(face);
    root.style.fontSize = pixels + 'px';
  }

  function createControl(entry) {
    var element;
    switch (entry.kind) {
      case Kind.Panel:
        element = document.createElement('div');
        element.className = 'panel';
        element.textContent = entry.text;
        break;
      case Kind.Button:
        element = document.createElement('button');
        element.type = 'button';
        element.textContent = entry.text;
        element.addEventListener('click', function () { click(entry.id); });
        break;
      case Kind.RadioButton:
        element = document.createElement('label');
        element.className = 'radio';
        var input = document.createElement('input');
        input.type = 'radio';
        input.name = 'direction';
        input.addEventListener('change', directionChosen);
        element.appendChild(input);
        element.appendChild(document.createTextNode(entry.text));
        entry.input = input;
        break;
      case Kind.Label:
        element = document.createElement('div');
        element.className = 'label';
        element.textContent = entry.text;
        element.style.lineHeight = entry.height + 'px';
        break;
      case Kind.Edit:
        element = document.createElement('input');
        element.type = 'text';
        element.value = entry.text;
        element.spellcheck = false;
        element.autocomplete = 'off';
        // Both boxes hold numbers: a touch keyboard offers digits and the decimal separator.
        element.inputMode = 'decimal';
        break;
      case Kind.Image:
        element = document.createElement('div');
        element.className = 'image';
        var emblem = document.getElementById('emblem');
        if (emblem) {
          emblem.hidden = false;
          element.appendChild(emblem);
        }
        break;
      case Kind.Chart:
        element = document.createElement('canvas');
        element.width = entry.width;
        element.height = entry.height;
        canvas = element;
        context = element.getContext('2d');
        chart = entry;
        entry.shownWidth = entry.width;
        entry.shownHeight = entry.height;
        describeChart(element);
        break;
    }
    element.id = entry.name;
    element.classList.add('control');
    place(element, entry);
    element.style.fontFamily = fontFamily(entry.face);
    element.style.fontSize = entry.pixels + 'px';
    entry.element = element;
    entry.focusTarget = entry.input || element;
    entry.focusTarget.dataset.control = String(entry.id);
    entry.focusTarget.tabIndex = entry.tabStop ? 0 : -1;
    controls[entry.id] = entry;
    (entry.kind === Kind.RadioButton ? radioGroup() : root).appendChild(element);
  }

  // The label's text on the baseline of the edit box's: both lines laid out alike, the
  // label's in the box's rows (the box's one-pixel border off). The label shows no box of
  // its own, so moving it moves only its text.
  function alignLabelWithEdit(labelId, editId) {
    var label = controls[labelId];
    var edit = controls[editId];
    label.element.style.marginTop = (edit.top + kEditBorder - label.top) + 'px';
    label.element.style.lineHeight = (edit.height - 2 * kEditBorder) + 'px';
    // The label names its box for a screen reader, as it does for the eye.
    edit.element.setAttribute('aria-labelledby', label.element.id);
  }
  var kEditBorder = 1;  // the style sheet's border of a text box

  // A control's caption in another language.
  function setCaption(id, text) {
    var entry = controls[id];
    if (entry.kind === Kind.RadioButton) {
      entry.element.lastChild.nodeValue = text;
    } else {
      entry.element.textContent = text;
    }
  }

  // ---- Languages ----------------------------------------------------------------------------

  // The language is the user's choice, never guessed: "?lang=" in the address, or the one
  // chosen before (remembered by the browser), or Portuguese. The decimal separator follows
  // the browser's language whatever the page speaks.
  var kLanguageKey = 'veldrana.language';
  var language = 'pt';
  var languageListeners = [];

  // The place in Languages of `code`, one of the page's language codes; -1 for anything else.
  // The address and the browser's storage may hold any text of any length: only a place in
  // the table reaches the WebAssembly side.
  function languageIndex(code) {
    for (var i = 0; i < Languages.length; i++) {
      if (Languages[i].Code === code) return i;
    }
    return -1;
  }

  // Speaks `code` from now on, the machine's state untouched; remembered when `remember`.
  // Whether it does: the code names one of the page's languages, and the window takes actions
  // now (not while the message box waits).
  function setLanguage(code, remember) {
    var index = languageIndex(code);
    if (index < 0 || !act(function () { return Module._veldrana_set_language(index); })) {
      return false;
    }
    language = Languages[index].Code;
    // The page's own texts too; a longer text may take the toolbar onto a second row.
    applyTexts();
    fit();
    if (remember) {
      try { localStorage.setItem(kLanguageKey, language); } catch (e) { /* not remembered */ }
    }
    languageListeners.forEach(function (listener) { listener(code); });
    return true;
  }

  function chooseStartingLanguage() {
    var asked = null;
    try { asked = new URLSearchParams(location.search).get('lang'); } catch (e) { asked = null; }
    if (setLanguage(asked, true)) return;
    var remembered = null;
    try { remembered = localStorage.getItem(kLanguageKey); } catch (e) { remembered = null; }
    if (setLanguage(remembered, false) || remembered === null) return;
    // Not one of the page's: forgotten, so that it is not read again at every visit.
    try { localStorage.removeItem(kLanguageKey); } catch (e) { /* kept, and ignored again */ }
  }

  // Text boxes and the radio buttons.
  function controlText(id) { return controls[id].element.value; }
  function setControlText(id, text) {
    var element = controls[id].element;
    element.value = text;
    // A set text shows its beginning; the caret only moves there when the box has the focus
    // (moving it lays the page out at once, 200 times a second).
    if (document.activeElement === element) element.setSelectionRange(0, 0);
  }
  function checked(id) { return controls[id].input.checked; }
  function check(id) { controls[id].input.checked = true; }

  // ---- Keys ---------------------------------------------------------------------------------

  function focusedControl() {
    var element = document.activeElement;
    if (element && element.dataset && element.dataset.control !== undefined) {
      return Number(element.dataset.control);
    }
    return -1;
  }

  // Tab walks the table's stops as the WebAssembly side names them. Past the last one (before
  // the first, backwards) lies the toolbar, and after it the window's stops again.
  function moveFocus(backwards) {
    var from = focusedControl();
    var next = Module._veldrana_next_tab_stop(from, backwards ? 1 : 0);
    if (from >= 0 && next === Module._veldrana_next_tab_stop(-1, backwards ? 1 : 0) &&
        focusToolbar(backwards)) {
      return;
    }
    controls[next].focusTarget.focus();
  }

  function enterButton() {
    return controls[Module._veldrana_enter_button(focusedControl())];
  }

  // The button Enter would click shows the default-button emphasis.
  function showDefaultButton() {
    var target = enterButton();
    controls.forEach(function (entry) {
      if (entry.kind === Kind.Button) {
        entry.element.classList.toggle('default', entry === target);
      }
    });
  }

  function onKeyDown(event) {
    if (box.open) return;  // the box has its own keys
    if (pageDialogOpen()) return;  // so have the page's dialogs
    if (event.key === 'F6') {
      event.preventDefault();
      switchRegion();
      return;
    }
    if (event.altKey && event.key !== 'Alt') {
      // No Alt shortcuts, and Alt+letter types nothing.
      event.preventDefault();
      return;
    }
    if (toolbarHasFocus()) {
      if (toolbarKey(event)) event.preventDefault();
      return;
    }
    switch (event.key) {
      case 'Enter':
        event.preventDefault();
        enterButton().element.click();
        break;
      case 'Escape':
        event.preventDefault();
        break;
      case 'Tab':
        event.preventDefault();
        moveFocus(event.shiftKey);
        break;
    }
  }

  function click(id) {
    act(function () { return Module._veldrana_click(id); });
  }

  // Hands the operator's action to the WebAssembly side when the window takes actions now
  // (Form1Runner::TakesActions: not while a wake-up waits for the message box, when nothing
  // else may run in there). Whether it was taken: `action`'s own answer, if it gives one.
  function act(action) {
    if (!Module._veldrana_takes_actions()) return false;
    var taken = action();
    return taken === undefined || !!taken;
  }

  // ---- The wake-ups ------------------------------------------------------------------------

  // The WebAssembly side keeps the timer's rhythm (when ticks fall due, when the picture is
  // painted) and asks to be woken at a time on performance.now()'s clock, or never (-1).
  var wake = { handle: 0, at: -1 };
  var waking = false;  // a wake-up has not ended: a tick in it waits for the message box

  function wakeAt(when) {
    if (when === wake.at && (wake.handle || when < 0)) return;
    if (wake.handle) clearTimeout(wake.handle);
    wake.handle = 0;
    wake.at = when;
    if (when < 0) return;
    // Whole milliseconds, rounded up: never woken before the work is due.
    wake.handle = setTimeout(wakeUp, Math.max(0, Math.ceil(when - performance.now())));
  }

  function wakeUp() {
    wake.handle = 0;
    wake.at = -1;
    if (waking) return;
    waking = true;
    var result = Module.ccall('veldrana_wake', null, [], [], { async: true });
    if (box.open) {
      // A tick waits for the box; the wake-up ends once the box is closed.
      result.then(function () { waking = false; });
      return;
    }
    waking = false;
  }

  // Hidden, the page runs no tick; shown again, it starts afresh, without a burst.
  document.addEventListener('visibilitychange', function () {
    Module._veldrana_visible(document.hidden ? 0 : 1);
  });

  // ---- The message box ----------------------------------------------------------------------

  var box = { open: false, element: null, resolve: null };

  function showMessage(title, text) {
    var dialog = document.getElementById('message-box');
    dialog.querySelector('.title').textContent = title;
    dialog.querySelector('.text').textContent = text;
    box.open = true;
    box.element = dialog;
    dialog.showModal();
    dialog.querySelector('button').focus();
    return new Promise(function (resolve) { box.resolve = resolve; });
  }

  function closeMessage() {
    if (!box.open) return;
    box.open = false;
    box.element.close();
    var resolve = box.resolve;
    box.resolve = null;
    resolve();
  }

  function setUpMessageBox() {
    var dialog = document.getElementById('message-box');
    dialog.querySelector('button').addEventListener('click', closeMessage);
    // Escape closes it as the OK button does; the box has no other way out.
    dialog.addEventListener('cancel', function (event) {
      event.preventDefault();
      closeMessage();
    });
    dialog.addEventListener('keydown', function (event) {
      // The window does not see the box's keys: Enter here must not press "Ligar" too.
      event.stopPropagation();
      if (event.key === 'Enter') {
        event.preventDefault();
        closeMessage();
      } else if (event.key === 'Tab') {
        event.preventDefault();  // the one button keeps the focus
      }
    });
  }

  // ---- The page's own parts: texts, toolbar, dialogs, the chart's description -------------

  // A text of the text table by its name in VeldranaContract.Phrase, in the page's language.
  function phrase(name) {
    if (!(name in Phrase)) throw new Error('no text named ' + name);
    return UTF8ToString(Module._veldrana_phrase(Phrase[name]));
  }

  // Every element marked with a text's name gets the text: data-phrase its content,
  // data-label-phrase its aria-label. Again whenever the page's language changes.
  function applyTexts() {
    document.documentElement.lang = UTF8ToString(Module._veldrana_language_tag());
    document.querySelectorAll('[data-phrase]').forEach(function (element) {
      element.textContent = phrase(element.dataset.phrase);
    });
    document.querySelectorAll('[data-label-phrase]').forEach(function (element) {
      element.setAttribute('aria-label', phrase(element.dataset.labelPhrase));
    });
    document.querySelectorAll('[data-title-phrase]').forEach(function (element) {
      element.title = phrase(element.dataset.titlePhrase);
    });
  }

  // The radio buttons in one group, named for a screen reader; placed as the window's other
  // controls are (the group itself takes no room).
  var group = null;
  function radioGroup() {
    if (!group) {
      group = document.createElement('div');
      group.className = 'radio-group';
      group.setAttribute('role', 'radiogroup');
      group.dataset.labelPhrase = 'DirectionGroup';
      root.appendChild(group);
    }
    return group;
  }

  function directionChosen() {
    act(function () { Module._veldrana_direction_chosen(); });
  }

  // The chart is a picture to a screen reader, named, and described in words by the
  // WebAssembly side in a polite live region. The region is its details, not its description:
  // a description would be read with the picture and then again as the region's text.
  function describeChart(element) {
    element.setAttribute('role', 'img');
    element.dataset.labelPhrase = 'ChartName';
    element.setAttribute('aria-details', 'chart-description');
    // It takes keys while it has the focus: said to a screen reader, and in the help.
    element.setAttribute('aria-keyshortcuts', VeldranaContract.ChartKeys.map(function (key) {
      return key === '+' ? 'Plus' : key;  // "+" joins keys in the attribute
    }).join(' '));
  }
  function setChartDescription(text) {
    document.getElementById('chart-description').textContent = text;
  }

  // The toolbar lies above the window, never over it: the window is fitted below it.
  function toolbarHeight() {
    var bar = document.getElementById('toolbar');
    return bar ? bar.offsetHeight : 0;
  }

  function tools() {
    return Array.prototype.filter.call(
        document.querySelectorAll('#toolbar button, #toolbar select'),
        function (tool) { return !tool.hidden; });
  }
  function toolbarHasFocus() {
    var bar = document.getElementById('toolbar');
    return !!bar && bar.contains(document.activeElement);
  }
  // The toolbar's first tool (last, `atEnd`); false when it shows none.
  function focusToolbar(atEnd) {
    var list = tools();
    if (!list.length) return false;
    list[atEnd ? list.length - 1 : 0].focus();
    return true;
  }

  // F6 moves between the window and the toolbar, back to where the focus was in each.
  var lastFocus = { window: -1, tool: null };
  function rememberFocus() {
    var id = focusedControl();
    if (id >= 0) lastFocus.window = id;
    if (toolbarHasFocus()) lastFocus.tool = document.activeElement;
  }
  function switchRegion() {
    if (toolbarHasFocus()) {
      var id = lastFocus.window;
      // A radio button is a stop only while selected.
      if (id < 0 || (controls[id].kind === Kind.RadioButton && !checked(id))) {
        id = Module._veldrana_next_tab_stop(-1, 0);
      }
      controls[id].focusTarget.focus();
    } else if (lastFocus.tool && tools().indexOf(lastFocus.tool) >= 0) {
      lastFocus.tool.focus();
    } else {
      focusToolbar(false);
    }
  }

  // Keys in the toolbar: Tab and Shift+Tab to the next and previous tool and past the ends
  // into the window's cycle, the arrows, Home and End along it; Enter and Space press a tool
  // as they press any button. Returns whether the key was used.
  function toolbarKey(event) {
    var list = tools();
    var at = list.indexOf(document.activeElement);
    var last = list.length - 1;
    switch (event.key) {
      case 'Tab':
        if (event.shiftKey ? at > 0 : at < last) {
          list[at + (event.shiftKey ? -1 : 1)].focus();
        } else {
          controls[Module._veldrana_next_tab_stop(-1, event.shiftKey ? 1 : 0)].focusTarget.focus();
        }
        return true;
      case 'ArrowRight': list[at < last ? at + 1 : 0].focus(); return true;
      case 'ArrowLeft': list[at > 0 ? at - 1 : last].focus(); return true;
      case 'Home': list[0].focus(); return true;
      case 'End': list[last].focus(); return true;
      case 'Escape': return true;
    }
    return false;
  }

  // The page's modal dialogs (the restart question, the about box): the focus goes in, stays
  // in while they are open, Escape closes them, and the focus goes back to the tool that
  // opened them.
  var pageDialog = { element: null, opener: null };
  function pageDialogOpen() { return !!pageDialog.element; }

  function openPageDialog(dialog, focus, opener) {
    pageDialog.element = dialog;
    pageDialog.opener = opener;
    dialog.showModal();
    focus.focus();
  }

  function closePageDialog() {
    var dialog = pageDialog.element;
    if (!dialog) return;
    pageDialog.element = null;
    dialog.close();
    if (pageDialog.opener) pageDialog.opener.focus();
  }

  function setUpPageDialog(dialog) {
    dialog.addEventListener('cancel', function (event) {
      event.preventDefault();
      closePageDialog();
    });
    dialog.addEventListener('keydown', function (event) {
      event.stopPropagation();  // the window does not see a dialog's keys
      if (event.key !== 'Tab') return;
      var stops = Array.prototype.filter.call(
          dialog.querySelectorAll('button, [tabindex="0"]'), function (e) { return !e.hidden; });
      var at = stops.indexOf(document.activeElement);
      var n = stops.length;
      event.preventDefault();
      stops[((at < 0 ? 0 : at + (event.shiftKey ? -1 : 1)) + n) % n].focus();
    });
  }

  // "Reiniciar": straight away while the machine is off; while it runs, after the question.
  function restart(opener) {
    if (!Module._veldrana_takes_actions()) return;
    if (!Module._veldrana_running()) {
      act(function () { Module._veldrana_reset(); });
      return;
    }
    var dialog = document.getElementById('restart-box');
    openPageDialog(dialog, dialog.querySelector('.cancel'), opener);
  }

  function setUpRestart() {
    var tool = document.getElementById('tool-restart');
    var dialog = document.getElementById('restart-box');
    setUpPageDialog(dialog);
    tool.addEventListener('click', function () { restart(tool); });
    dialog.querySelector('.cancel').addEventListener('click', closePageDialog);
    dialog.querySelector('.confirm').addEventListener('click', function () {
      closePageDialog();
      act(function () { Module._veldrana_reset(); });
    });
  }

  // "Tela cheia": the whole page on the screen and back; hidden where the browser cannot.
  function setUpFullScreen() {
    var tool = document.getElementById('tool-fullscreen');
    var page = document.documentElement;
    if (!document.fullscreenEnabled || !page.requestFullscreen) {
      tool.hidden = true;
      return;
    }
    tool.addEventListener('click', function () {
      var done = document.fullscreenElement ? document.exitFullscreen() : page.requestFullscreen();
      // Refused (the browser's own rules): the page stays as it is.
      if (done && done.catch) done.catch(function () {});
    });
    document.addEventListener('fullscreenchange', function () {
      tool.setAttribute('aria-pressed', document.fullscreenElement ? 'true' : 'false');
    });
  }

  // The window's credits the arrangement leaves out (a screen with too little room for them,
  // form1_compact_layout::FitScreen) are shown in the about box, in the page's language.
  function showCreditsLeftOut() {
    var credits = document.getElementById('about-credits');
    credits.textContent = '';
    controls.forEach(function (entry) {
      if (!entry.element.hidden) return;
      if (entry.kind === Kind.Label) {
        var line = document.createElement('p');
        line.textContent = entry.element.textContent;
        credits.appendChild(line);
      } else if (entry.kind === Kind.Image) {
        var emblem = document.createElement('img');
        emblem.alt = '';
        emblem.src = document.getElementById('emblem').src;
        credits.insertBefore(emblem, credits.firstChild);
      }
    });
    credits.hidden = !credits.firstChild;
  }

  function setUpAbout() {
    var tool = document.getElementById('tool-about');
    var dialog = document.getElementById('about-box');
    setUpPageDialog(dialog);
    tool.addEventListener('click', function () {
      showCreditsLeftOut();
      openPageDialog(dialog, dialog.querySelector('.close'), tool);
    });
    dialog.querySelector('.close').addEventListener('click', closePageDialog);
  }

  // "Ajuda": the page's keys, the chart's keys, the mouse and touch, in the page's language.
  function setUpHelp() {
    var tool = document.getElementById('tool-help');
    var dialog = document.getElementById('help-box');
    setUpPageDialog(dialog);
    tool.addEventListener('click', function () {
      openPageDialog(dialog, dialog.querySelector('.close'), tool);
    });
    dialog.querySelector('.close').addEventListener('click', closePageDialog);
  }

  // The toolbar's menu of languages, each named in itself; choosing one changes the page at
  // once and is remembered.
  function setUpLanguageMenu() {
    var menu = document.getElementById('tool-language');
    if (!menu) return;
    VeldranaContract.Languages.forEach(function (entry) {
      var option = document.createElement('option');
      option.value = entry.Code;
      option.textContent = entry.OwnName;
      option.lang = entry.Tag;
      menu.appendChild(option);
    });
    // Refused (the message box waits): the menu shows the language still spoken.
    menu.addEventListener('change', function () {
      if (!setLanguage(menu.value, true)) menu.value = language;
    });
    languageListeners.push(function (code) { menu.value = code; });
  }

  function setUpPageParts() {
    setUpLanguageMenu();
    applyTexts();
    setUpRestart();
    setUpFullScreen();
    setUpAbout();
    setUpHelp();
    document.addEventListener('focusin', rememberFocus);
  }

  // ---- The decimal separator ----------------------------------------------------------------

  var separator = '.';
  function readSeparator() {
    try {
      var parts = new Intl.NumberFormat(navigator.languages).formatToParts(1.5);
      var decimal = parts.find(function (part) { return part.type === 'decimal'; });
      separator = decimal && decimal.value ? decimal.value : '.';
    } catch (e) {
      separator = '.';
    }
  }
  readSeparator();
  window.addEventListener('languagechange', readSeparator);

  function pageFilePath() {
    try {
      return decodeURIComponent(location.pathname);
    } catch (e) {
      return location.pathname;
    }
  }

  // ---- The chart ----------------------------------------------------------------------------

  function fontOf(family, pixels, points) {
    var size = pixels > 0 ? pixels + 'px' : points + 'pt';
    return size + ' "' + family + '", sans-serif';
  }

  var measured = {};
  function metrics(family, pixels, points) {
    var font = fontOf(family, pixels, points);
    if (!measured[font]) {
      context.font = font;
      var m = context.measureText('Hg');
      measured[font] = {
        ascent: Math.ceil(m.fontBoundingBoxAscent),
        descent: Math.ceil(m.fontBoundingBoxDescent)
      };
    }
    return measured[font];
  }

  function lineHeight(family, pixels, points) {
    var m = metrics(family, pixels, points);
    return m.ascent + m.descent;
  }

  function textWidth(family, pixels, points, text) {
    context.font = fontOf(family, pixels, points);
    return Math.round(context.measureText(text).width);
  }

  function colour(rgb) {
    return '#' + (0x1000000 + rgb).toString(16).slice(1);
  }

  // Runs the WebAssembly side's list of paint operations (web/ChartPaint.h).
  function paintChart(at, count) {
    var ops = HEAP32;
    var end = at + count;
    var fill = -1;
    while (at < end) {
      var op = ops[at];
      if (op === PaintOp.Fill) {
        var rgb = ops[at + FillWord.Rgb];
        if (rgb !== fill) {
          context.fillStyle = colour(rgb);
          fill = rgb;
        }
        // On whole pixels of the canvas, so that neighbouring fills meet without a seam, and
        // at least one of them, so that a dot of a chart shown smaller does not vanish.
        var left = ops[at + FillWord.Left];
        var top = ops[at + FillWord.Top];
        var x = Math.round(left * chartScale);
        var y = Math.round(top * chartScale);
        context.fillRect(
            x, y, Math.max(1, Math.round((left + ops[at + FillWord.Width]) * chartScale) - x),
            Math.max(1, Math.round((top + ops[at + FillWord.Height]) * chartScale) - y));
        at += FillWord.Words;
      } else if (op === PaintOp.Text) {
        var family = UTF8ToString(ops[at + TextWord.Family]);
        var text = UTF8ToString(ops[at + TextWord.Text]);
        var pixels = ops[at + TextWord.PixelSize];
        var points = ops[at + TextWord.PointSize];
        var m = metrics(family, pixels, points);
        var shown = (pixels > 0 ? pixels : points * 96 / 72) * chartScale /
            (window.devicePixelRatio || 1);
        if (text && !(shown >= leastTextShown)) leastTextShown = shown;
        context.save();
        context.setTransform(chartScale, 0, 0, chartScale, 0, 0);
        context.beginPath();
        context.rect(ops[at + TextWord.ClipLeft], ops[at + TextWord.ClipTop],
                     ops[at + TextWord.ClipWidth], ops[at + TextWord.ClipHeight]);
        context.clip();
        context.font = fontOf(family, pixels, points);
        context.fillStyle = colour(ops[at + TextWord.Rgb]);
        context.textBaseline = 'alphabetic';
        context.fillText(text, ops[at + TextWord.Left], ops[at + TextWord.Top] + m.ascent);
        context.restore();
        fill = -1;
        at += TextWord.Words;
      } else {
        break;
      }
    }
  }

  // The smallest text painted on the chart since its canvas last changed size, in CSS pixels
  // (for the tests).
  var leastTextShown = Infinity;

  function chartPoint(event) {
    var r = canvas.getBoundingClientRect();
    return [Math.floor((event.clientX - r.left) * chart.width / r.width),
            Math.floor((event.clientY - r.top) * chart.height / r.height)];
  }

  function pointerButton(event) {
    switch (event.button) {
      case 0: return ChartButton.Left;
      case 2: return ChartButton.Right;
      default: return ChartButton.Other;
    }
  }

  // Fingers on the chart: one scrolls as the right button's drag does, two pinch-zoom around
  // their middle, a double tap shows the limits again. The canvas takes every touch that
  // starts on it (touch-action: none), so one gesture never both moves the chart and the page.
  var touch = { points: {}, count: 0, spread: 0, lastTap: { at: 0, x: 0, y: 0 } };
  var kDoubleTapTime = 300;    // milliseconds
  var kDoubleTapDistance = 24; // pixels of the chart

  function touchPair() {
    var ids = Object.keys(touch.points);
    var a = touch.points[ids[0]];
    var b = touch.points[ids[1]];
    return { x: (a[0] + b[0]) / 2, y: (a[1] + b[1]) / 2, spread: Math.hypot(a[0] - b[0], a[1] - b[1]) };
  }

  function touchDown(event, p) {
    touch.points[event.pointerId] = p;
    touch.count += 1;
    if (touch.count === 1) {
      var tap = touch.lastTap;
      if (event.timeStamp - tap.at < kDoubleTapTime &&
          Math.hypot(p[0] - tap.x, p[1] - tap.y) < kDoubleTapDistance) {
        Module.ccall('veldrana_chart_key', 'number', ['string'], ['Home']);
        touch.lastTap.at = 0;
        return true;
      }
      touch.lastTap = { at: event.timeStamp, x: p[0], y: p[1] };
      return Module._veldrana_chart_press(ChartButton.Right, p[0], p[1]) !== 0;
    }
    if (touch.count === 2) {
      // The second finger ends the first one's scroll where that finger is, and starts a
      // pinch.
      var pair = touchPair();
      var first = touch.points[Object.keys(touch.points).find(function (id) {
        return Number(id) !== event.pointerId;
      })];
      Module._veldrana_chart_release(ChartButton.Right, first[0], first[1]);
      touch.spread = pair.spread;
    }
    return true;
  }

  function touchMove(event, p) {
    if (!(event.pointerId in touch.points)) return false;
    touch.points[event.pointerId] = p;
    if (touch.count === 1) return Module._veldrana_chart_move(p[0], p[1]) !== 0;
    if (touch.count === 2) {
      var pair = touchPair();
      if (touch.spread > 0 && pair.spread > 0) {
        Module._veldrana_chart_pinch(Math.round(pair.x), Math.round(pair.y),
                                     pair.spread / touch.spread);
      }
      touch.spread = pair.spread;
    }
    return true;
  }

  function touchUp(event, p) {
    if (!(event.pointerId in touch.points)) return false;
    delete touch.points[event.pointerId];
    touch.count -= 1;
    if (touch.count === 0) Module._veldrana_chart_release(ChartButton.Right, p[0], p[1]);
    return true;
  }

  function setUpChart() {
    canvas.addEventListener('pointerdown', function (event) {
      if (box.open) return;
      canvas.focus();
      var p = chartPoint(event);
      var used = event.pointerType === 'touch' ? touchDown(event, p) :
          Module._veldrana_chart_press(pointerButton(event), p[0], p[1]) !== 0;
      if (used) {
        canvas.setPointerCapture(event.pointerId);
        event.preventDefault();
      }
    });
    canvas.addEventListener('pointermove', function (event) {
      if (box.open) return;
      var p = chartPoint(event);
      var used = event.pointerType === 'touch' ? touchMove(event, p) :
          Module._veldrana_chart_move(p[0], p[1]) !== 0;
      if (used) event.preventDefault();
    });
    var release = function (event) {
      if (box.open) return;
      var p = chartPoint(event);
      var used = event.pointerType === 'touch' ? touchUp(event, p) :
          Module._veldrana_chart_release(pointerButton(event), p[0], p[1]) !== 0;
      if (used) event.preventDefault();
    };
    canvas.addEventListener('pointerup', release);
    canvas.addEventListener('pointercancel', release);
    canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
    canvas.addEventListener('wheel', function (event) {
      if (box.open) return;
      // Eighths of a degree, 120 a notch, positive away from the user, as the desktop says.
      var lines = event.deltaMode === 1 ? event.deltaY : event.deltaMode === 2 ?
          event.deltaY * 3 : event.deltaY / 100 * 3;
      if (Module._veldrana_chart_wheel(Math.round(-lines * 40))) event.preventDefault();
    }, { passive: false });
    canvas.addEventListener('keydown', function (event) {
      if (box.open || event.altKey || event.ctrlKey || event.metaKey) return;
      if (Module.ccall('veldrana_chart_key', 'number', ['string'], [event.key])) {
        event.preventDefault();
      }
    });
    canvas.addEventListener('focus', function () { Module._veldrana_chart_focus(1); });
    canvas.addEventListener('blur', function () { Module._veldrana_chart_focus(0); });
  }

  // ---- Start --------------------------------------------------------------------------------

  // The window is laid out in the page's Tahoma: wait for it, as the desktop has its fonts
  // before the first window shows.
  function fontReady() {
    var font = VeldranaContract.LargeFont;
    return document.fonts && document.fonts.load ?
        document.fonts.load(font.PixelHeight + 'px ' + pageFace(font.Face)) : Promise.resolve();
  }

  function start() {
    Module._veldrana_start();
    setUpPageParts();
    chooseStartingLanguage();
    fit();
    watchScreen();
    if (document.hidden) Module._veldrana_visible(0);
    setUpChart();
    setUpMessageBox();
    document.addEventListener('keydown', onKeyDown);
    document.addEventListener('focusin', showDefaultButton);
    document.addEventListener('focusout', function () { setTimeout(showDefaultButton, 0); });
    // The first tab stop has the focus when the window first appears.
    controls[Module._veldrana_next_tab_stop(-1, 0)].focusTarget.focus();
    showDefaultButton();
    document.documentElement.dataset.ready = 'true';
  }

  return {
    createWindow: createWindow,
    createControl: createControl,
    arrange: arrange,
    placeControl: placeControl,
    setCaption: setCaption,
    setLanguage: setLanguage,
    language: function () { return language; },
    onLanguageChange: function (listener) { languageListeners.push(listener); },
    alignLabelWithEdit: alignLabelWithEdit,
    controlText: controlText,
    setControlText: setControlText,
    checked: checked,
    check: check,
    wakeAt: wakeAt,
    showMessage: showMessage,
    decimalSeparator: function () { return separator; },
    pageFilePath: pageFilePath,
    paintChart: paintChart,
    setChartDescription: setChartDescription,
    lineHeight: lineHeight,
    textWidth: textWidth,
    fontReady: fontReady,
    start: start,
    // For the tests and the benchmark: how many ticks have run, whether a box is shown, and
    // whether the window takes actions.
    ticksRun: function () { return Module._veldrana_ticks_run(); },
    boxOpen: function () { return box.open; },
    takesActions: function () { return !!Module._veldrana_takes_actions(); },
    pageDialogOpen: pageDialogOpen,
    leastChartText: function () { return leastTextShown; }
  };
})();

Module['onRuntimeInitialized'] = function () {
  VeldranaPage.fontReady().then(VeldranaPage.start, VeldranaPage.start);
};

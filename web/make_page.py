#!/usr/bin/python3
"""Writes the page's HTML shell (the frame Emscripten puts its script into) from
shell.html.in: the Tahoma it carries, cut to the characters of Western European text and
packed as WOFF2; the emblem and the icon; the licence and the font's notice; the window's
font from the layout table, as CONTRACT_JSON (page_contract.json, PageContractWriter.cpp) gives
it. Everything is inlined, so that the page is one file that opens from disk. FORM is
"single" (that one file) or "site" (the page beside its files on a web server, which also
names its web app manifest and registers its service worker, sw.js).

  make_page.py TEMPLATE CONTRACT_JSON TAHOMA_TTF FONT_COPYRIGHT EMBLEM_PNG ICON_PNG LICENSE
               FORM OUT_HTML

Run with Debian's Python (/usr/bin/python3), which has fontTools and brotli.
"""
import base64
import html
import io
import json
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Printable ASCII, Latin-1, the general punctuation block and the euro sign: every text the
# window shows and what an operator would type; other characters take the browser's font.
KEPT = list(range(0x20, 0x7F)) + list(range(0xA0, 0x100)) + list(range(0x2000, 0x2070)) + [0x20AC]


def font_woff2(path):
    options = subset.Options()
    options.flavor = "woff2"
    options.hinting = True
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = TTFont(path)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=KEPT)
    subsetter.subset(font)
    out = io.BytesIO()
    font.flavor = "woff2"
    font.save(out)
    return out.getvalue()


def font_notice(path):
    """The font's own copyright and licence lines (name table 0 and 13)."""
    names = TTFont(path)["name"]
    lines = []
    for name_id in (0, 13):
        record = names.getName(name_id, 3, 1, 0x409)
        if record is not None:
            lines.append(record.toUnicode())
    return "\n\n".join(lines)


def package_notice(path):
    """The paragraph of the package's copyright file that covers its fonts (Files: *)."""
    with open(path, encoding="utf-8") as f:
        paragraphs = f.read().split("\n\n")
    for paragraph in paragraphs:
        if paragraph.startswith("Files: *\n"):
            return paragraph
    raise SystemExit("make_page.py: no 'Files: *' paragraph in " + path)


def css_font(font):
    """A layout font as CSS, named as page.js names it: the page's Tahoma first."""
    face = font["Face"]
    return '%dpx "Veldrana %s", "%s", sans-serif' % (font["PixelHeight"], face, face)


# What the site's page adds to its head: the manifest that makes it installable, and the
# service worker that keeps its files for offline use (on http and https only: a page opened
# from disk has no worker). The single file names neither, so it asks for nothing more.
SITE_HEAD = {
    "single": "",
    "site": '<link rel="manifest" href="manifest.webmanifest">\n'
            "<script>if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol))"
            " navigator.serviceWorker.register('sw.js');</script>",
}


def main(argv):
    if len(argv) != 10 or argv[8] not in SITE_HEAD:
        raise SystemExit(__doc__)
    template, contract_file, ttf, copyright_file, emblem, icon, licence, form, out = argv[1:]
    with open(template, encoding="utf-8") as f:
        page = f.read()
    with open(contract_file, encoding="utf-8") as f:
        contract = json.load(f)
    with open(emblem, "rb") as f:
        emblem_data = base64.b64encode(f.read()).decode("ascii")
    with open(icon, "rb") as f:
        icon_data = base64.b64encode(f.read()).decode("ascii")
    with open(licence, encoding="utf-8") as f:
        licence_text = f.read().strip()
    licence_line = next(line for line in licence_text.splitlines() if line.startswith("Copyright"))
    values = {
        "@WINDOW_FONT@": css_font(contract["WindowFont"]),
        "@FONT_WOFF2@": base64.b64encode(font_woff2(ttf)).decode("ascii"),
        "@EMBLEM_PNG@": emblem_data,
        "@ICON_PNG@": icon_data,
        "@SITE_HEAD@": SITE_HEAD[form],
        "@LICENCE_LINE@": html.escape(licence_line),
        "@LICENCE_TEXT@": html.escape(licence_text),
        "@FONT_NOTICE@": html.escape(font_notice(ttf)),
        "@FONT_PACKAGE_NOTICE@": html.escape(package_notice(copyright_file)),
    }
    unfilled = set(re.findall(r"@[A-Z0-9_]+@", page)) - values.keys()
    if unfilled:
        raise SystemExit("make_page.py: nothing fills " + ", ".join(sorted(unfilled)))
    for key, value in values.items():
        if key not in page:
            raise SystemExit("make_page.py: the template has no " + key)
        page = page.replace(key, value)
    with open(out, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main(sys.argv)

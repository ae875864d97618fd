#!/usr/bin/python3
"""Gives a linked page its Content-Security-Policy: the page's own inline scripts and style
sheets, by their SHA-256, and nothing else may run or style it; its WebAssembly may compile;
fonts and pictures come from the page itself (data: addresses) or its site. Whatever another
hand might one day slip into the page (a reflected text, an injected element) is refused by
the browser. Run on the page Emscripten wrote, after the link, as the last step: the hashes
are those of the final texts.

  seal_page.py PAGE_HTML

The page is rewritten whole, or, on any failure, removed, so that make links it again rather
than take an unsealed page as built.
"""
import base64
import hashlib
import os
import re
import sys
import tempfile

# A script element without a src (its text runs) or a style element, as the HTML parser ends
# them: at the first closing tag of their kind.
INLINE_SCRIPT = re.compile(r"<script\b([^>]*)>(.*?)</script\s*>", re.S | re.I)
INLINE_STYLE = re.compile(r"<style\b[^>]*>(.*?)</style\s*>", re.S | re.I)
CHARSET = re.compile(r"<meta charset=\"utf-8\">\n?", re.I)
MARK = 'http-equiv="Content-Security-Policy"'


def digest(text):
    return "'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode()


def policy(page):
    scripts = [body for attributes, body in INLINE_SCRIPT.findall(page)
               if not re.search(r"\bsrc\s*=", attributes)]
    styles = INLINE_STYLE.findall(page)
    sources = ["default-src 'none'",
               # 'self': the site's veldrana.js; the WebAssembly is compiled from bytes.
               "script-src 'self' 'wasm-unsafe-eval' " + " ".join(digest(s) for s in scripts),
               "style-src " + (" ".join(digest(s) for s in styles) or "'none'"),
               "img-src 'self' data:",
               "font-src data:",
               # The site's page fetches its .wasm, the single file its inlined one (data:);
               # the worker and the manifest are the site's.
               "connect-src 'self' data:",
               "worker-src 'self'",
               "manifest-src 'self'",
               "base-uri 'none'",
               "form-action 'none'",
               "object-src 'none'"]
    return "; ".join(sources)


def seal(page):
    if MARK in page:
        raise ValueError("the page already has a policy")
    charset = CHARSET.search(page)
    if not charset:
        raise ValueError("the page has no <meta charset=\"utf-8\"> to put the policy after")
    meta = '<meta %s content="%s">\n' % (MARK, policy(page))
    # Before every script and style sheet it governs: a policy in a meta element covers only
    # what follows it.
    return page[:charset.end()] + meta + page[charset.end():]


def main(argv):
    if len(argv) != 2:
        raise SystemExit(__doc__)
    path = argv[1]
    try:
        with open(path, encoding="utf-8") as f:
            sealed = seal(f.read())
        folder = os.path.dirname(os.path.abspath(path))
        with tempfile.NamedTemporaryFile("w", encoding="utf-8", dir=folder, delete=False,
                                         suffix=".tmp") as out:
            out.write(sealed)
        os.chmod(out.name, 0o644)
        os.replace(out.name, path)
    except (OSError, ValueError, UnicodeError) as error:
        try:
            os.remove(path)
        except OSError:
            pass
        raise SystemExit("seal_page.py: %s: %s" % (path, error))


if __name__ == "__main__":
    main(sys.argv)

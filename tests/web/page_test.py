#!/usr/bin/env python3
"""The page in headless Chromium, held byte for byte against the programs built beside it.

  page_test.py --site DIR --veldra PATH --oskant PATH --kovaconv PATH --make-document PATH
               --samples DIR --out DIR [unittest arguments, e.g. a class name]

The page is served from 127.0.0.1 on a free port (and once opened from its file: URL), driven
through kova.convert and through its controls; every result is compared with what the program
gives for the same input and option words. Screenshots go to --out.
"""
import argparse
import base64
import functools
import hashlib
import json
import http.server
import io
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import zipfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

ARGS = None
MODES = ["kova-to-utf8", "kova-to-roman", "roman-to-kova", "utf8-to-kova"]
LARGE = 50 * 1000 * 1000
DESKTOP = (1280, 800)
PHONE = (390, 844)
SITE_LIMIT = 1500 * 1000  # bytes of the whole site, the font included
GONE = "The file changed or is gone since it was chosen: choose it again."


# ---------------------------------------------------------------------------------------------
# The programs


def native(mode, data, words, name=None):
    """stdout, stderr and status of the program a mode runs, on data with the option words.
    With name, kovaconv reads data as the file of that name, as `kovaconv WORDS -- NAME`."""
    program = {"kova-to-roman": ARGS.veldra, "roman-to-kova": ARGS.oskant}.get(mode, ARGS.kovaconv)
    args = [program] + (["-reverse"] if mode == "utf8-to-kova" else []) + list(words)
    if name is None or program != ARGS.kovaconv:
        r = subprocess.run(args, input=data, capture_output=True, timeout=120)
    else:
        with tempfile.TemporaryDirectory() as tmp:
            with open(os.path.join(tmp, name), "wb") as f:
                f.write(data)
            r = subprocess.run(args + ["--", name], stdin=subprocess.DEVNULL, cwd=tmp,
                               capture_output=True, timeout=120)
    return r.stdout, r.stderr, r.returncode


def document(seed, size, *shape):
    return subprocess.run([ARGS.make_document, str(seed), str(size)] + list(shape),
                          capture_output=True, check=True).stdout


def shown(mode, output, layout):
    """What the page shows of a result: UTF-8 as it is, anything else through kovaconv."""
    if mode != "kova-to-utf8":
        output = native("kova-to-utf8", output, ([layout] if layout else []) + ["-replace"])[0]
    return output.decode("utf-8", "replace")


class Documents:
    """The inputs of the tests, made once: the sample letter, generated documents in both
    layouts, and what the programs make of them for the modes that read roman or UTF-8."""

    _made = None

    @classmethod
    def get(cls):
        if cls._made is None:
            cls._made = cls()
        return cls._made

    def __init__(self):
        with open(os.path.join(ARGS.samples, "letter.kova"), "rb") as f:
            self.letter = f.read()
        with open(os.path.join(ARGS.samples, "letter.utf8.txt"), "rb") as f:
            self.letter_utf8 = f.read()
        self.pc98 = document(11, 40000)
        self.dosv = document(12, 40000, "dosv", "crlf")
        self.kova = {"letter": self.letter, "pc98": self.pc98, "dosv": self.dosv,
                     # errors with a line and a column: a NUL byte, a line too long
                     "nul": b"\x82\xa0 line one\nab\x00cd\n", "long": b"x" * 8000 + b"\n"}
        self.roman = {
            "letter": native("kova-to-roman", self.letter, [])[0],
            "letter-capon": native("kova-to-roman", self.letter, ["-capon"])[0],
            "pc98-vvoice": native("kova-to-roman", self.pc98, ["-vvoice"])[0],
            "dosv-delim": native("kova-to-roman", self.dosv, ["-delim=_", "-dosv"])[0],
            "words": b"hak-kyo ga-seo gong-bu-han-da. kyang <kyang> [Seoul] *k\n",
        }
        self.utf8 = {
            "letter": self.letter_utf8,
            "pc98": native("kova-to-utf8", self.pc98, ["-replace"])[0],
            # syllables without a gaiji, characters CP932 lacks or fits best, and bad UTF-8
            "odd": "꺄꺆 햏 ¥‾ € 😀 — 〜\n".encode() + b"bad \xff byte\n",
        }
        self._large = None

    def large(self):
        """A KOVA document of LARGE bytes, made when first asked for."""
        if self._large is None:
            self._large = document(21, LARGE)
        return self._large


# ---------------------------------------------------------------------------------------------
# The site and the browser


class Site:
    """The site served from 127.0.0.1 on a free port; every request is recorded."""

    def __init__(self, root):
        self.requests = []
        site = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def log_request(self, code="-", size="-"):
                site.requests.append((self.path, int(code)))

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Handler, directory=root))
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


CONVERT_JS = """
const [mode, data, options, name, done] = arguments;
const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
kova.convert(mode, bytes, options, name === null ? {} : {name}).then((r) => {
    let text = '';
    for (let i = 0; i < r.output.length; i += 0x8000) {
        text += String.fromCharCode.apply(null, r.output.subarray(i, i + 0x8000));
    }
    done({output: btoa(text), messages: r.messages, status: r.status});
}, (e) => done({error: e.name + ': ' + e.message}));
"""


class Browser:
    """Headless Chromium under chromedriver, with downloads into a folder of its own; size
    (width, height) makes its view that of a desktop or, narrower than 600, a phone; env is the
    environment it runs in."""

    def __init__(self, out, size=None, env=None):
        self.profile = tempfile.mkdtemp(prefix="kova-chromium-")
        self.downloads = os.path.join(self.profile, "downloads")
        os.mkdir(self.downloads)
        options = webdriver.ChromeOptions()
        options.binary_location = ARGS.chromium
        for flag in ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--window-size=1280,1000",
                     "--user-data-dir=" + os.path.join(self.profile, "profile")]:
            options.add_argument(flag)
        # Chromium's sandbox does not start as root, and only there is it turned off.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        self.driver = webdriver.Chrome(service=Service(ARGS.chromedriver, env=env),
                                       options=options)
        self.driver.set_script_timeout(300)
        self.size = size
        if size:
            self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": size[0], "height": size[1], "deviceScaleFactor": 1 if size[0] > 600 else 2,
                "mobile": size[0] <= 600})
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": self.downloads})
        self.out = out

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def load(self, url):
        self.driver.get(url)
        error = self.driver.execute_async_script(
            "const done = arguments[0]; kova.ready.then(() => done(null), (e) => done(String(e)));")
        if error:
            raise AssertionError("the engine did not start: " + error)

    def convert(self, mode, data, options, name=None):
        r = self.driver.execute_async_script(
            CONVERT_JS, mode, base64.b64encode(data).decode("ascii"), options, name)
        if "error" in r:
            raise AssertionError("kova.convert failed: " + r["error"])
        return base64.b64decode(r["output"]), r["messages"], r["status"]

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def element(self, id):
        return self.driver.find_element(By.ID, id)

    def set(self, controls):
        """Sets the page's controls: a select to a value, a checkbox on or off, a text."""
        for id, value in controls.items():
            e = self.element(id)
            if e.tag_name == "select":
                Select(e).select_by_value(value)
            elif e.get_attribute("type") == "checkbox":
                if e.is_selected() != value:
                    e.click()
            elif e.get_attribute("type") == "file":
                # chromedriver adds to the files of a control that takes several: the control
                # is emptied first, as a new choice in the dialog replaces what was chosen.
                self.js("arguments[0].value = ''", e)
                e.send_keys(value)
            else:
                e.clear()
                if value:
                    e.send_keys(value)

    def ended(self, timeout=300):
        """Waits for the conversion started to end, as the page says: #result has a status and
        is no longer busy (a conversion clears the status as it starts). The status."""
        WebDriverWait(self.driver, timeout, poll_frequency=0.05).until(lambda d: self.js(
            "const r = document.getElementById('result');"
            "return r.dataset.status !== undefined && !r.hasAttribute('aria-busy')"))
        return self.js("return document.getElementById('result').dataset.status")

    def result(self, timeout=300):
        """The exit status of the conversion started, once it ended."""
        status = self.ended(timeout)
        if not status.isdigit():
            raise AssertionError(status + ": " + self.element("status").text)
        return int(status)

    def kind(self, timeout=120):
        """Waits for the page to know the kind of the input chosen (#source's data-kind)."""
        WebDriverWait(self.driver, timeout, poll_frequency=0.05).until(
            lambda d: self.js("return document.getElementById('source').dataset.kind"))
        return self.js("return document.getElementById('source').dataset.kind")

    def text(self, id):
        return self.js("return document.getElementById(arguments[0]).textContent", id)

    def shown(self, id):
        """Whether the element is shown (neither it nor a parent hidden)."""
        return self.js("return document.getElementById(arguments[0]).offsetParent !== null", id)

    def box(self, id):
        return self.js("const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                       "return {left: r.left, right: r.right, top: r.top, bottom: r.bottom,"
                       "        view: innerHeight};", id)

    def clear_downloads(self):
        for f in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, f))

    def downloaded(self, timeout=120):
        """The name and the bytes of the one file downloaded since the folder was cleared."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            files = os.listdir(self.downloads)
            done = [f for f in files if not f.endswith(".crdownload")]
            if done and len(files) == 1:
                path = os.path.join(self.downloads, done[0])
                with open(path, "rb") as f:
                    return done[0], f.read()
            time.sleep(0.05)
        raise AssertionError("no download within %d s" % timeout)

    def download(self, id="download", timeout=120):
        """Follows a download link; the name and the bytes of the file it gives."""
        self.clear_downloads()
        self.element(id).click()
        return self.downloaded(timeout)

    def requests(self):
        """The address of every request the page made."""
        urls = []
        for entry in self.driver.get_log("performance"):
            m = json.loads(entry["message"])["message"]
            if m["method"] == "Network.requestWillBeSent":
                urls.append(m["params"]["request"]["url"])
        return urls

    def screenshot(self, name):
        """The whole page as a PNG in the test's output folder."""
        size = self.driver.execute_cdp_cmd("Page.getLayoutMetrics", {})["cssContentSize"]
        shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {
            "format": "png", "captureBeyondViewport": True,
            "clip": {"x": 0, "y": 0, "width": size["width"], "height": size["height"],
                     "scale": 1}})
        os.makedirs(self.out, exist_ok=True)
        with open(os.path.join(self.out, name), "wb") as f:
            f.write(base64.b64decode(shot["data"]))

    def errors(self):
        return [e["message"] for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]


def writefile(folder, name, data):
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(data)
    return path


# ---------------------------------------------------------------------------------------------
# The tests


class PageTest(unittest.TestCase):
    """One browser and the served site for the tests of a class."""

    @classmethod
    def setUpClass(cls):
        cls.docs = Documents.get()
        cls.site = Site(ARGS.site)
        cls.browser = Browser(ARGS.out)
        cls.files = tempfile.mkdtemp(prefix="kova-inputs-")

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.site.close()
        shutil.rmtree(cls.files, ignore_errors=True)

    def assertsame(self, got, expected, what):
        out, messages, status = got
        nout, nerr, nstatus = expected
        self.assertEqual(status, nstatus, what + ": status")
        self.assertEqual(messages, nerr.decode("utf-8", "replace"), what + ": messages")
        if out != nout:
            at = next((i for i, (a, b) in enumerate(zip(out, nout)) if a != b),
                      min(len(out), len(nout)))
            self.fail("%s: output differs at byte %d of %d/%d: %r vs %r" % (
                what, at, len(out), len(nout), out[max(0, at - 20):at + 20],
                nout[max(0, at - 20):at + 20]))

    def assertnoleaks(self, site=None):
        """The page asked the network for nothing but the site (if it was served), and nothing
        went wrong on its console."""
        for url in self.browser.requests():
            if url.split(":")[0] in ("http", "https", "ws", "wss", "ftp"):
                self.assertTrue(site and url.startswith(site), "a request outside the site: " + url)
        self.assertEqual(self.browser.errors(), [])


# The option words of each mode, run on each input of the mode.
CASES = {
    "kova-to-utf8": (["letter", "pc98", "dosv", "nul"], [
        [], ["-pc98"], ["-dosv"], ["-replace"], ["--dosv", "--replace"], ["--guess"],
        ["-bogus"], ["--version"]]),
    "kova-to-roman": (["letter", "pc98", "dosv", "nul", "long"], [
        [], ["-capon"], ["-vvoice"], ["-norm", "-delim=_"], ["-seox", "-wxoff=<<", "-wxon=>>"],
        ["-dosv"], ["-capon", "-vvoice", "-dosv"], ["-wxon="], ["-optthru"], ["-nath=#"],
        ["-delim=·"], ["-bogus"], ["-?"], ["letter.txt"]]),
    "roman-to-kova": (["letter", "letter-capon", "pc98-vvoice", "dosv-delim", "words"], [
        [], ["-dosv"], ["-capoff"], ["-outwx"], ["-dosv", "-capon"], ["-delim=_"], ["-bogus"]]),
    "utf8-to-kova": (["letter", "pc98", "odd"], [
        [], ["-dosv"], ["-replace"], ["-dosv", "-replace"], ["-pc98"]]),
}


def inputs(docs, mode):
    return {"kova-to-utf8": docs.kova, "kova-to-roman": docs.kova,
            "roman-to-kova": docs.roman, "utf8-to-kova": docs.utf8}[mode]


class InterfaceTest(PageTest):
    """kova.convert in every mode on the sample, generated documents and faulty input, under
    many option sets, served from 127.0.0.1."""

    def setUp(self):
        self.browser.load(self.site.url + "index.html")

    def test_every_mode_gives_the_programs_bytes(self):
        for mode, (names, optionsets) in CASES.items():
            docs = inputs(self.docs, mode)
            for name in names:
                for words in optionsets:
                    with self.subTest(mode=mode, input=name, options=words):
                        self.assertsame(self.browser.convert(mode, docs[name], words),
                                        native(mode, docs[name], words),
                                        "%s %s on %s" % (mode, words, name))

    def test_kovaconv_names_the_file_it_was_given(self):
        for mode, data, words in [("kova-to-utf8", self.docs.pc98, []),
                                  ("kova-to-utf8", self.docs.dosv, ["-replace"]),
                                  ("kova-to-utf8", self.docs.letter, ["--guess", "-"]),
                                  ("kova-to-utf8", self.docs.letter, ["missing.txt"]),
                                  ("utf8-to-kova", self.docs.utf8["odd"], []),
                                  ("utf8-to-kova", self.docs.utf8["odd"], ["-replace"])]:
            with self.subTest(mode=mode, options=words):
                self.assertsame(self.browser.convert(mode, data, words, "old letter.txt"),
                                native(mode, data, words, "old letter.txt"), mode)
        # The page has no files to write: its output is what it hands back.
        self.assertEqual(self.browser.convert("kova-to-utf8", self.docs.letter, ["-o", "a.txt"]),
                         (b"", "kovaconv: a.txt: Permission denied\n", 1))

    def test_requests_run_in_order_and_faults_are_refused(self):
        results = self.browser.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const e = new TextEncoder();
            const all = ['a\\n', 'b\\n', 'c\\n'].map((t) =>
                kova.convert('utf8-to-kova', e.encode(t), []).then((r) => r.output[0]));
            const bad = kova.convert('kova-to-latin', e.encode('x'), []).then(
                () => 'converted', (err) => err.name);
            const nul = kova.convert('kova-to-roman', e.encode('x'), ['-de\\0lim']).then(
                () => 'converted', (err) => err.name);
            Promise.all([...all, bad, nul]).then((r) => done(r));
        """)
        self.assertEqual(results, [ord("a"), ord("b"), ord("c"), "TypeError", "TypeError"])
        # The engine goes on after refusals.
        self.assertsame(self.browser.convert("kova-to-roman", self.docs.letter, []),
                        native("kova-to-roman", self.docs.letter, []), "after refusals")
        self.assertnoleaks(self.site.url)
        self.assertTrue(all(code in (200, 304) for _, code in self.site.requests), self.site.requests)


class FileUrlTest(PageTest):
    """The page opened from its file: URL, where it may fetch nothing."""

    def setUp(self):
        self.browser.load("file://" + os.path.join(os.path.abspath(ARGS.site), "index.html"))

    def test_interface_in_every_mode(self):
        for mode, (names, optionsets) in CASES.items():
            docs = inputs(self.docs, mode)
            for name in names[:2]:
                for words in optionsets[:3]:
                    with self.subTest(mode=mode, input=name, options=words):
                        self.assertsame(self.browser.convert(mode, docs[name], words),
                                        native(mode, docs[name], words), mode)

    def test_controls_convert_and_download_the_letter(self):
        b = self.browser
        b.set({"file": writefile(self.files, "letter.kova", self.docs.letter),
               "mode": "kova-to-roman", "v-capitals": True})
        b.element("convert").click()
        self.assertEqual(b.result(), 0)
        name, data = b.download()
        self.assertEqual(name, "letter.roman.txt")
        self.assertEqual(data, native("kova-to-roman", self.docs.letter, ["-capon"])[0])
        self.assertnoleaks()


# Settings made with the page's controls, the option words they stand for, the input and the
# name of the download.
CONTROLS = [
    ("kova-to-utf8", {}, [], "letter", "letter.utf8.txt"),
    ("kova-to-utf8", {"u-layout": "dosv", "u-replace": True}, ["-dosv", "-replace"], "dosv",
     "dosv.utf8.txt"),
    ("kova-to-utf8", {"u-layout": "pc98"}, ["-pc98"], "pc98", "pc98.partial.utf8.txt"),
    ("kova-to-roman", {}, [], "letter", "letter.roman.txt"),
    ("kova-to-roman", {"v-voicing": "vvoice", "v-capitals": True}, ["-vvoice", "-capon"],
     "letter", "letter.roman.txt"),
    ("kova-to-roman", {"v-voicing": "norm", "v-delim": "_", "v-wxoff": "<<", "v-wxon": ">>",
                       "v-seox": True, "v-layout": "dosv"},
     ["-norm", "-delim=_", "-wxoff=<<", "-wxon=>>", "-seox", "-dosv"], "dosv", "dosv.roman.txt"),
    ("kova-to-roman", {"v-wxon": "", "extra": "-optthru  -nath=#"},
     ["-wxon=", "-optthru", "-nath=#"], "pc98", "pc98.roman.txt"),
    ("kova-to-roman", {}, ["-dosv"], "dosv", "dosv.roman.txt"),  # the layout found
    ("kova-to-roman", {}, [], "nul", "nul.partial.roman.txt"),
    ("roman-to-kova", {}, [], "letter", "letter.kova.txt"),
    ("roman-to-kova", {"o-layout": "dosv", "o-capitals": False}, ["-dosv", "-capoff"],
     "letter-capon", "letter-capon.kova.txt"),
    ("utf8-to-kova", {}, [], "letter", "letter.kova.txt"),
    ("utf8-to-kova", {"r-layout": "dosv", "r-replace": True}, ["-dosv", "-replace"], "odd",
     "odd.kova.txt"),
    ("utf8-to-kova", {}, [], "odd", "odd.partial.kova.txt"),
]

# Each input under the file name the tests give it.
FILENAMES = {"kova-to-utf8": "%s.kova", "kova-to-roman": "%s.kova",
             "roman-to-kova": "%s.roman.txt", "utf8-to-kova": "%s.utf8.txt"}


class ControlsTest(PageTest):
    """The page's own controls: a file chosen, a conversion set, the result shown, its
    messages, and the download, held against the program."""

    def test_settings_in_every_mode(self):
        b = self.browser
        for mode, controls, words, source, download in CONTROLS:
            with self.subTest(mode=mode, controls=controls):
                b.load(self.site.url + "index.html")
                data = inputs(self.docs, mode)[source]
                filename = FILENAMES[mode] % source
                b.set({"file": writefile(self.files, filename, data), "mode": mode})
                b.set(controls)
                b.kind()
                program = {"kova-to-roman": "veldra", "roman-to-kova": "oskant"}.get(mode)
                expected = native(mode, data, words, None if program else filename)
                command = [program or "kovaconv"] + (["-reverse"] if mode == "utf8-to-kova"
                                                      else []) + words
                command += ["<", filename] if program else ["--", filename]
                self.assertEqual(b.element("command").text, shlex.join(command).replace("'<'", "<"))
                b.element("convert").click()
                self.assertEqual(b.result(), expected[2])
                self.assertEqual(b.js("return document.getElementById('messages').textContent"),
                                 expected[1].decode("utf-8", "replace"))
                name, got = b.download()
                self.assertEqual(name, download)
                self.assertEqual(got, expected[0])
                layout = {"kova-to-roman": "-dosv" if "-dosv" in words else "-pc98",
                          "roman-to-kova": "-dosv" if "-dosv" in words else "-pc98",
                          "utf8-to-kova": "-dosv" if "-dosv" in words else "-pc98"}.get(mode)
                self.assertEqual(b.js("return document.getElementById('output').textContent"),
                                 shown(mode, expected[0], layout))
        self.assertnoleaks(self.site.url)

    def test_pasted_text(self):
        b = self.browser
        b.load(self.site.url + "index.html")
        text = "학교 가서 공부한다. 東京 Seoul 1996\n"
        b.element("paste").send_keys(text)
        for mode, controls, words in [("utf8-to-kova", {"r-layout": "dosv"}, ["-dosv"]),
                                      ("kova-to-roman", {"v-capitals": True}, ["-capon"])]:
            with self.subTest(mode=mode):
                b.set(dict(mode=mode, **controls))
                b.element("convert").click()
                self.assertEqual(b.result(), 0)
                name, got = b.download()
                self.assertEqual(name, "pasted" + (".kova.txt" if mode == "utf8-to-kova"
                                                   else ".roman.txt"))
                data = text.encode()
                if mode == "kova-to-roman":
                    data = native("utf8-to-kova", data, [])[0]
                self.assertEqual(got, native(mode, data, words)[0])

    def test_dropped_file(self):
        b = self.browser
        b.load(self.site.url + "index.html")
        b.set({"mode": "kova-to-roman", "v-voicing": "vvoice"})
        b.js("""
            const bytes = Uint8Array.from(atob(arguments[0]), (c) => c.charCodeAt(0));
            const drop = new DataTransfer();
            drop.items.add(new File([bytes], 'brief.kova'));
            document.getElementById('output').dispatchEvent(
                new DragEvent('drop', {dataTransfer: drop, bubbles: true, cancelable: true}));
        """, base64.b64encode(self.docs.letter).decode("ascii"))
        self.assertEqual(b.js("return document.getElementById('file').files[0].name"),
                         "brief.kova")
        b.element("convert").click()
        self.assertEqual(b.result(), 0)
        self.assertEqual(b.download(),
                         ("brief.roman.txt", native("kova-to-roman", self.docs.letter,
                                                    ["-vvoice"])[0]))

    def test_the_letter_shows_its_hangul(self):
        b = self.browser
        b.load(self.site.url + "index.html")
        b.set({"file": writefile(self.files, "letter.kova", self.docs.letter)})
        b.element("convert").click()
        self.assertEqual(b.result(), 0)
        b.screenshot("letter.png")
        text = b.js("return document.getElementById('output').textContent")
        self.assertEqual(text, self.docs.letter_utf8.decode())
        hangul = sum(1 for c in text if "\uac00" <= c <= "\ud7a3" or "\u3131" <= c <= "\u318e")
        self.assertGreater(hangul, 100)
        # The fonts Chromium drew the text with: those of the page's font stack drew the Hangul,
        # so any other drew fewer glyphs than there are syllables.
        d = b.driver
        d.execute_cdp_cmd("DOM.enable", {})
        d.execute_cdp_cmd("CSS.enable", {})
        root = d.execute_cdp_cmd("DOM.getDocument", {})["root"]["nodeId"]
        node = d.execute_cdp_cmd("DOM.querySelector", {"nodeId": root, "selector": "#output"})
        fonts = d.execute_cdp_cmd("CSS.getPlatformFontsForNode", {"nodeId": node["nodeId"]})
        stack = [f.strip().strip('"').lower() for f in b.js(
            "return getComputedStyle(document.getElementById('output')).fontFamily").split(",")]
        used = {f["familyName"].lower(): f["glyphCount"] for f in fonts["fonts"]}
        if not subprocess.run(["fc-list", ":lang=ko"], capture_output=True,
                              text=True).stdout.strip():
            self.skipTest("no font with Hangul on this system: " + repr(used))
        ours = sum(n for f, n in used.items() if f in stack)
        others = sum(n for f, n in used.items() if f not in stack)
        self.assertGreaterEqual(ours, hangul, used)
        self.assertLess(others, hangul, used)
        # The system's font drew it: the page's own was never loaded.
        self.assertNotIn("kova page hangul", used)
        self.assertEqual(b.js("return [...document.fonts].filter((f) => f.family.includes("
                              "'KOVA Page Hangul')).map((f) => f.status)"), ["unloaded"])

    def test_phone_width(self):
        b = self.browser
        d = b.driver
        d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                          {"width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True})
        try:
            b.load(self.site.url + "index.html")
            b.set({"file": writefile(self.files, "letter.kova", self.docs.letter),
                   "mode": "kova-to-roman"})
            b.element("convert").click()
            self.assertEqual(b.result(), 0)
            b.screenshot("letter-phone.png")
            # Nothing reaches past the screen's width, and the text stays at a readable size.
            self.assertLessEqual(b.js("return document.documentElement.scrollWidth"), 390)
            for id in ["file", "mode", "convert", "output", "messages", "download"]:
                box = b.js("const r = document.getElementById(arguments[0])"
                           ".getBoundingClientRect(); return [r.left, r.right];", id)
                self.assertGreaterEqual(box[0], 0, id)
                self.assertLessEqual(box[1], 390, id)
            self.assertGreaterEqual(b.js("return parseFloat(getComputedStyle("
                                         "document.getElementById('output')).fontSize)"), 14)
        finally:
            d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_keyboard_alone(self):
        b = self.browser
        b.load(self.site.url + "index.html")
        # A click on the heading: the way through the page starts there.
        b.driver.find_element(By.TAG_NAME, "h1").click()
        actions = webdriver.ActionChains(b.driver)

        def tabs_until(id, limit=30):
            for _ in range(limit):
                actions.send_keys(Keys.TAB).perform()
                if b.js("return document.activeElement.id") == id:
                    return
            self.fail("Tab never reaches #" + id)

        # Every control of the chosen mode is on the way, in the order shown.
        order = []
        for _ in range(12):
            actions.send_keys(Keys.TAB).perform()
            order.append(b.js("return document.activeElement.id"))
        self.assertEqual(order[:8], ["file", "paste", "sample", "mode", "u-layout", "u-replace",
                                     "extra", "convert"])
        # Roman typed into the text, WX-Roman to KOVA chosen, converted, downloaded.
        b.js("document.activeElement.blur()")
        tabs_until("paste")
        actions.send_keys("hak-kyo ga-seo").perform()
        tabs_until("mode")
        for _ in range(2):
            actions.send_keys(Keys.ARROW_DOWN).perform()
        self.assertEqual(b.element("mode").get_attribute("value"), "roman-to-kova")
        tabs_until("o-capitals")
        actions.send_keys(Keys.SPACE).perform()
        tabs_until("extra")
        actions.send_keys(Keys.ENTER).perform()
        self.assertEqual(b.result(), 0)
        # The result takes the focus, and the download is the next stop.
        self.assertEqual(b.js("return document.activeElement.id"), "status")
        expected = native("roman-to-kova", b"hak-kyo ga-seo", ["-capoff"])[0]
        tabs_until("download", limit=3)
        b.clear_downloads()
        actions.send_keys(Keys.ENTER).perform()
        self.assertEqual(b.downloaded(), ("pasted.kova.txt", expected))


class GuideTests:
    """What the page tells and where it puts it, each point held at the size of SIZE: the kind
    of an input and the conversion it fits, the result in view, one input at a time, honest
    downloads and failures, several files and a folder, and the controls around them."""

    SIZE = None

    @classmethod
    def setUpClass(cls):
        cls.docs = Documents.get()
        cls.site = Site(ARGS.site)
        cls.browser = Browser(ARGS.out, size=cls.SIZE)
        cls.files = tempfile.mkdtemp(prefix="kova-inputs-")
        cls.tag = "phone" if cls.SIZE[0] < 600 else "desktop"

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.site.close()
        shutil.rmtree(cls.files, ignore_errors=True)

    def setUp(self):
        self.browser.load(self.site.url + "index.html")

    def choose(self, name, data, mode=None):
        if mode:
            self.browser.set({"mode": mode})
        path = writefile(self.files, name, data)
        self.browser.set({"file": path})
        self.browser.kind()
        return path

    def start(self):
        """Convert clicked as a user would, the button scrolled to first: the result is then
        out of view (above it on a desktop, below it on a phone)."""
        self.browser.js("document.getElementById('convert').scrollIntoView({block: 'center'})")
        self.browser.element("convert").click()

    def convert(self):
        self.start()
        return self.browser.result()

    def expected(self, mode, data, words, name):
        program = mode in ("kova-to-roman", "roman-to-kova")
        return native(mode, data, words, None if program else name)

    def test_the_input_that_does_not_fit_is_told_and_sent_where_it_fits(self):
        b = self.browser
        docs = self.docs
        printf = native("utf8-to-kova", 'printf("%.*s", n, 학교 이름);\n'.encode() +
                        docs.letter_utf8, [])[0]
        euckr = docs.letter_utf8.decode().encode("euc-kr")
        roman = docs.roman["letter"]
        # file, bytes, mode, notice, the conversion suggested and its option words
        cases = [
            ("letter.utf8.txt", docs.letter_utf8, "kova-to-roman",
             "This file is UTF-8 text, not KOVA text.", "utf8-to-kova", []),
            ("printf.kova", printf, "roman-to-kova", "This file is KOVA text, not WX-Roman.",
             "kova-to-roman", []),
            ("dosv.kova", docs.dosv, "utf8-to-kova", "This file is KOVA text, not UTF-8 text.",
             "kova-to-utf8", []),
            ("letter.roman.txt", roman, "kova-to-utf8", "This file is WX-Roman, not KOVA text.",
             "roman-to-kova", []),
            ("letter.euc.txt", euckr, "kova-to-utf8",
             "This file reads as EUC-KR text, not KOVA text; none of these conversions reads "
             "EUC-KR: save it as UTF-8 first.", None, None),
        ]
        for name, data, mode, notice, suggest, words in cases:
            with self.subTest(file=name, mode=mode):
                b.load(self.site.url + "index.html")
                self.choose(name, data, mode)
                self.assertTrue(b.shown("notice"))
                self.assertEqual(b.text("notice-text"), notice)
                self.assertEqual(b.shown("use-suggested"), suggest is not None)
                if suggest is None:
                    continue
                button = b.element("use-suggested")
                self.assertEqual(button.text, "Use " + {
                    "kova-to-utf8": "KOVA text to UTF-8", "kova-to-roman": "KOVA text to WX-Roman",
                    "roman-to-kova": "WX-Roman to KOVA text",
                    "utf8-to-kova": "UTF-8 to KOVA text"}[suggest])
                button.click()
                self.assertEqual(b.element("mode").get_attribute("value"), suggest)
                self.assertFalse(b.shown("notice"))
                out, err, status = self.expected(suggest, data, words, name)
                self.assertEqual(self.convert(), status)
                self.assertEqual(b.download()[1], out)
        # Input that fits says nothing.
        b.load(self.site.url + "index.html")
        self.choose("letter.kova", docs.letter, "kova-to-roman")
        self.assertFalse(b.shown("notice"))
        # Pasted Hangul given to WX-Roman to KOVA text.
        b.set({"mode": "roman-to-kova", "paste": "학교 가서 공부한다"})
        b.kind()
        self.assertEqual(b.text("notice-text"), "This text is Hangul, not WX-Roman.")
        b.element("use-suggested").click()
        self.assertEqual(b.element("mode").get_attribute("value"), "kova-to-roman")
        b.screenshot("notice-%s.png" % self.tag)

    def test_the_layout_found_is_read_and_shown(self):
        b = self.browser
        self.choose("dosv.kova", self.docs.dosv, "kova-to-roman")
        self.assertEqual(b.text("layout-found"), "found: DOS/V")
        self.assertTrue(b.shown("layout-found"))
        self.assertEqual(b.text("command"), "veldra -dosv < dosv.kova")
        self.assertEqual(self.convert(), 0)
        self.assertEqual(b.download()[1], native("kova-to-roman", self.docs.dosv, ["-dosv"])[0])
        # A layout chosen is the one read, and the one found is still told.
        b.set({"v-layout": "pc98"})
        self.assertEqual(b.text("layout-found"), "found: DOS/V; PC-98 chosen")
        self.assertEqual(b.text("command"), "veldra < dosv.kova")
        b.set({"mode": "kova-to-utf8"})
        self.assertEqual(b.text("layout-found"), "found: DOS/V")
        self.choose("pc98.kova", self.docs.pc98)
        self.assertEqual(b.text("layout-found"), "found: PC-98")

    def test_the_result_comes_into_view_and_takes_the_focus(self):
        b = self.browser
        for name, data, mode, words in [("letter.kova", self.docs.letter, "kova-to-roman", []),
                                        ("nul.kova", self.docs.kova["nul"], "kova-to-roman", [])]:
            with self.subTest(input=name):
                b.load(self.site.url + "index.html")
                self.choose(name, data, mode)
                # The progress bar stands beside the Convert button.
                b.js("document.getElementById('busy').hidden = false")
                convert, progress = b.box("convert"), b.box("progress")
                self.assertLess(progress["top"], convert["bottom"])
                self.assertGreater(progress["bottom"], convert["top"])
                b.js("document.getElementById('busy').hidden = true")
                self.convert()
                self.assertEqual(b.js("return document.activeElement.id"), "status")
                for id in ["status", "download"]:
                    box = b.box(id)
                    self.assertGreaterEqual(box["top"], 0, id)
                    self.assertLessEqual(box["bottom"], box["view"], id)
                self.assertLess(b.box("output")["top"], b.box("output")["view"])
                if name == "letter.kova":
                    self.assertEqual(b.js("return document.getElementById('progress').value"), 1)
                    self.assertEqual(b.text("progress-text"), "345 bytes of 345 bytes read")
                self.assertFalse(b.shown("cancel"))
                b.screenshot("result-%s-%s.png" % (name.split(".")[0], self.tag))

    def test_one_input_at_a_time(self):
        b = self.browser
        path = self.choose("letter.kova", self.docs.letter)
        self.assertEqual(b.text("source"), "Input: letter.kova, 345 bytes.")
        b.element("paste").send_keys("hak")
        self.assertEqual(b.js("return document.getElementById('file').files.length"), 0)
        self.assertEqual(b.text("source"), "Input: pasted text, 3 characters.")
        b.element("paste").send_keys(Keys.BACKSPACE * 3)
        self.assertEqual(b.text("source"), "No input yet.")
        b.element("convert").click()
        self.assertEqual(b.ended(), "none")
        self.assertEqual(b.text("status"), "Choose a file, drop one on the page, or paste text first.")
        # A file chosen clears the text.
        b.element("paste").send_keys("hak-kyo")
        self.choose("letter.kova", self.docs.letter)
        self.assertEqual(b.element("paste").get_attribute("value"), "")
        self.assertEqual(b.text("source"), "Input: letter.kova, 345 bytes.")
        # Read again at each Convert: a file changed since, then one gone.
        self.assertEqual(self.convert(), 0)
        for change in ["changed", "gone"]:
            with self.subTest(file=change):
                if change == "changed":
                    writefile(self.files, "letter.kova", self.docs.pc98)
                    later = time.time() + 60
                    os.utime(path, (later, later))
                else:
                    self.choose("letter.kova", self.docs.letter)
                    self.assertEqual(self.convert(), 0)
                    os.remove(path)
                self.start()
                self.assertEqual(b.ended(), "gone")
                self.assertEqual(b.text("status"), GONE)
                self.assertIn("failed", b.element("status").get_attribute("class"))
                self.assertFalse(b.shown("download"))
                self.assertEqual(b.text("output"), "")

    def test_downloads_are_named_apart_and_failures_are_told(self):
        b = self.browser
        # A name of the input's own kind: the result's never equals it.
        self.choose("old.kova", self.docs.roman["letter"], "roman-to-kova")
        self.assertEqual(self.convert(), 0)
        self.assertEqual(b.download(), ("old.kova.txt",
                                        native("roman-to-kova", self.docs.roman["letter"], [])[0]))
        self.assertNotIn("failed", b.element("status").get_attribute("class"))
        # A run that stops: its first message in words, its output only as partial.
        data = self.docs.kova["nul"]
        self.choose("nul.kova", data, "kova-to-roman")
        out, err, status = native("kova-to-roman", data, [])
        self.assertEqual(self.convert(), status)
        self.assertEqual(b.text("status"),
                         "The conversion stopped before the end: line #2 holds a NUL byte")
        self.assertIn("failed", b.element("status").get_attribute("class"))
        self.assertEqual(b.text("download"), "Download the partial output (up to line 2), %d bytes"
                         % len(out))
        self.assertEqual(b.download(), ("nul.partial.roman.txt", out))
        # One that does not start offers nothing.
        b.set({"extra": "-bogus"})
        self.assertEqual(self.convert(), 1)
        self.assertEqual(b.text("status"), 'Nothing was converted: unknown or illegal option "bogus"')
        self.assertFalse(b.shown("download"))
        # Each mode its own example of options; kovaconv's are no veldra options.
        placeholders = {}
        for mode in MODES:
            b.set({"mode": mode})
            placeholders[mode] = b.element("extra").get_attribute("placeholder")
        self.assertEqual(len(set(placeholders.values())), 4, placeholders)
        for mode in ["kova-to-utf8", "utf8-to-kova"]:
            self.assertNotIn("-opt", placeholders[mode])

    def test_several_files_each_with_its_own_layout_and_a_zip(self):
        b = self.browser
        docs = self.docs
        inputs = [("pc98.kova", docs.pc98), ("dosv.kova", docs.dosv),
                  ("letter.utf8.txt", docs.letter_utf8), ("nul.kova", docs.kova["nul"])]
        paths = [writefile(self.files, name, data) for name, data in inputs]
        b.set({"mode": "kova-to-roman", "file": "\n".join(paths)})
        b.kind()
        self.assertEqual(b.text("source"), "Input: 4 files, %s bytes in all." %
                         format(sum(len(d) for _, d in inputs), ","))
        self.assertEqual(b.text("notice-text"), "1 of the 4 files does not fit this conversion "
                         "and is left out: letter.utf8.txt is UTF-8 text, not KOVA text.")
        self.start()
        self.assertEqual(b.ended(), "failed")
        rows = b.js("return [...document.querySelectorAll('#files tbody tr')].map((r) => "
                    "[...r.cells].map((c) => c.textContent).concat(r.dataset.outcome))")
        self.assertEqual([r[0] for r in rows], [name for name, _ in inputs])
        self.assertEqual([r[1] for r in rows], ["PC-98 (found)", "DOS/V (found)", "UTF-8",
                                                "PC-98 (no gaiji found)"])
        self.assertEqual([r[2] for r in rows], [format(len(d), ",") + " bytes" for _, d in inputs])
        self.assertEqual([r[4] for r in rows], ["converted", "converted", "left-out", "failed"])
        self.assertEqual(rows[2][3], "left out: it is UTF-8 text, not KOVA text.")
        self.assertEqual(rows[3][3], "The conversion stopped before the end: line #2 holds a NUL "
                                     "byte")
        b.screenshot("files-%s.png" % self.tag)
        name, data = b.download("download-all")
        self.assertEqual(name, "results.roman.zip")
        with zipfile.ZipFile(io.BytesIO(data)) as z:
            self.assertEqual(z.namelist(), ["pc98.roman.txt", "dosv.roman.txt"])
            self.assertEqual(z.read("pc98.roman.txt"), native("kova-to-roman", docs.pc98, [])[0])
            self.assertEqual(z.read("dosv.roman.txt"),
                             native("kova-to-roman", docs.dosv, ["-dosv"])[0])
        self.assertnoleaks(self.site.url)

    def test_a_dropped_folder(self):
        b = self.browser
        folder = os.path.join(self.files, "letters")
        os.makedirs(os.path.join(folder, "old"), exist_ok=True)
        inputs = {"letters/a.kova": self.docs.letter, "letters/old/b.kova": self.docs.dosv,
                  "letters/old/c.kova": self.docs.pc98}
        for path, data in inputs.items():
            writefile(self.files, path, data)
        drop = b.box("drop")
        point = {"x": (drop["left"] + drop["right"]) / 2, "y": max(drop["top"] + 5, 5)}
        data = {"items": [], "files": [folder], "dragOperationsMask": 1}
        for kind in ["dragEnter", "dragOver", "drop"]:
            b.driver.execute_cdp_cmd("Input.dispatchDragEvent", dict(type=kind, data=data, **point))
        b.kind()
        self.assertEqual(b.text("source"), "Input: 3 files, %s bytes in all." %
                         format(sum(len(d) for d in inputs.values()), ","))
        self.assertEqual(b.js("return document.getElementById('file').files.length"), 3)
        b.set({"mode": "kova-to-utf8", "u-replace": True})
        self.start()
        self.assertEqual(b.ended(), "converted", b.text("files"))
        rows = b.js("return [...document.querySelectorAll('#files tbody tr')].map((r) => "
                    "[r.cells[0].textContent, r.cells[1].textContent, r.dataset.outcome])")
        self.assertEqual(rows, [["letters/a.kova", "PC-98 (found)", "converted"],
                                ["letters/old/b.kova", "DOS/V (found)", "converted"],
                                ["letters/old/c.kova", "PC-98 (found)", "converted"]])
        name, data = b.download("download-all")
        self.assertEqual(name, "letters.utf8.zip")
        with zipfile.ZipFile(io.BytesIO(data)) as z:
            self.assertEqual(sorted(z.namelist()), ["letters/a.utf8.txt", "letters/old/b.utf8.txt",
                                                    "letters/old/c.utf8.txt"])
            for path, doc in inputs.items():
                out = native("kova-to-utf8", doc, ["-replace"], os.path.basename(path))[0]
                self.assertEqual(z.read(path.replace(".kova", ".utf8.txt")), out, path)

    def test_sample_copy_swap_and_side_by_side(self):
        b = self.browser
        d = b.driver
        b.set({"mode": "roman-to-kova"})
        b.element("sample").click()
        self.assertEqual(b.result(), 0)
        self.assertEqual(b.element("mode").get_attribute("value"), "kova-to-utf8")
        self.assertEqual(b.text("output"), self.docs.letter_utf8.decode())
        self.assertEqual(b.download(), ("letter.utf8.txt", self.docs.letter_utf8))
        # Copy: the text shown, on the clipboard.
        d.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": self.site.url.rstrip("/"),
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        b.element("copy").click()
        WebDriverWait(d, 30).until(lambda _: b.text("copied").startswith("Copied"))
        copied = d.execute_async_script(
            "const done = arguments[0]; navigator.clipboard.readText().then(done, "
            "(e) => done('failed: ' + e))")
        self.assertEqual(copied, self.docs.letter_utf8.decode())
        # Swap: KOVA text to WX-Roman, and the result back to KOVA text, gives the letter.
        b.set({"mode": "kova-to-roman"})
        b.element("sample").click()
        self.assertEqual(b.result(), 0)
        roman = native("kova-to-roman", self.docs.letter, [])[0]
        b.element("swap").click()
        self.assertEqual(b.element("mode").get_attribute("value"), "roman-to-kova")
        self.assertEqual(b.text("source"), "Input: letter.roman.txt, %d bytes." % len(roman))
        self.assertEqual(b.js("return document.activeElement.id"), "convert")
        self.assertEqual(self.convert(), 0)
        self.assertEqual(b.download(), ("letter.kova.txt", self.docs.letter))
        # Input and result side by side on a wide screen, one above the other on a phone.
        paste, output = b.box("paste"), b.box("output")
        if self.SIZE[0] > 600:
            self.assertLessEqual(paste["right"], output["left"])
        else:
            self.assertLessEqual(paste["bottom"], output["top"])
        self.assertLessEqual(b.js("return document.documentElement.scrollWidth"), self.SIZE[0])
        self.assertnoleaks(self.site.url)

    def test_cancel_stops_the_worker_and_downloads_wait_for_the_end(self):
        b = self.browser
        big = writefile(self.files, "large.kova", self.docs.large())
        self.choose("letter.kova", self.docs.letter, "kova-to-roman")
        self.assertEqual(self.convert(), 0)
        b.set({"file": big})
        b.kind()
        b.element("convert").click()
        WebDriverWait(b.driver, 120, poll_frequency=0.02).until(
            lambda _: b.js("return document.getElementById('result').hasAttribute('aria-busy')"))
        # The download of the letter cannot be taken while the large file converts.
        self.assertIsNone(b.element("download").get_attribute("href"))
        self.assertEqual(b.element("download").get_attribute("aria-disabled"), "true")
        self.assertTrue(b.shown("cancel"))
        b.element("cancel").click()
        self.assertEqual(b.ended(), "cancelled")
        self.assertEqual(b.text("status"), "Cancelled: nothing converted.")
        self.assertFalse(b.shown("download"))
        # A new engine takes the next conversion.
        self.choose("dosv.kova", self.docs.dosv)
        self.assertEqual(self.convert(), 0)
        self.assertEqual(b.download(), ("dosv.roman.txt",
                                        native("kova-to-roman", self.docs.dosv, ["-dosv"])[0]))
        self.assertEqual(b.errors(), [])


class DesktopTest(GuideTests, PageTest):
    SIZE = DESKTOP


class PhoneTest(GuideTests, PageTest):
    SIZE = PHONE


class SiteTest(unittest.TestCase):
    """The site as web/build made it: small enough, with its font, its licences and nothing
    that reaches out."""

    def test_size_font_and_licences(self):
        sizes = {f: os.path.getsize(os.path.join(ARGS.site, f)) for f in os.listdir(ARGS.site)}
        self.assertLess(sum(sizes.values()), SITE_LIMIT, sizes)
        for name in ["index.html", "hangul.woff2", "font-licence.txt", "fflate.js",
                     "fflate-licence.txt", "kova-sample.js"]:
            self.assertIn(name, sizes)
        with open(os.path.join(ARGS.site, "hangul.woff2"), "rb") as f:
            self.assertEqual(f.read(4), b"wOF2")
        with open(os.path.join(ARGS.site, "font-licence.txt"), encoding="utf-8") as f:
            licence = f.read()
        self.assertIn("SIL OPEN FONT LICENSE", licence)
        self.assertIn("Reserved Font Name", licence)
        with open(os.path.join(ARGS.site, "fflate-licence.txt"), encoding="utf-8") as f:
            self.assertIn("MIT License", f.read())

    def test_the_font_holds_the_hangul_of_ks_x_1001(self):
        try:
            from fontTools.ttLib import TTFont
        except ImportError:
            self.skipTest("fontTools is not installed for this python")
        font = TTFont(os.path.join(ARGS.site, "hangul.woff2"))
        cmap = set(font.getBestCmap())
        syllables = {ord(bytes([r, c]).decode("euc-kr")) for r in range(0xB0, 0xC9)
                     for c in range(0xA1, 0xFF)}
        self.assertEqual(cmap, syllables | set(range(0x3131, 0x318F)))
        # A modified version may not carry the original's reserved names.
        family = font["name"].getDebugName(1)
        self.assertEqual(family, "KOVA Page Hangul")
        for record in font["name"].names:
            if record.nameID in (1, 3, 4, 6, 16):
                self.assertNotIn("nanum", record.toUnicode().lower())


class FontTest(unittest.TestCase):
    """A browser on a system whose fonts have no Hangul (every font of the system that has is
    refused to it): the page draws the Hangul with its own."""

    @classmethod
    def setUpClass(cls):
        cls.docs = Documents.get()
        cls.site = Site(ARGS.site)
        cls.files = tempfile.mkdtemp(prefix="kova-fonts-")
        conf = os.path.join(cls.files, "fonts.conf")
        with open(conf, "w") as f:
            f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n'
                    '<fontconfig><dir>/usr/share/fonts</dir><cachedir>%s</cachedir>\n'
                    '<selectfont><rejectfont><pattern><patelt name="lang"><string>ko</string>'
                    '</patelt></pattern></rejectfont></selectfont></fontconfig>\n'
                    % os.path.join(cls.files, "cache"))
        env = dict(os.environ, FONTCONFIG_FILE=conf)
        if subprocess.run(["fc-list", ":lang=ko"], env=env, capture_output=True,
                          text=True).stdout.strip():
            raise unittest.SkipTest("fontconfig does not refuse the fonts with Hangul")
        cls.browser = Browser(ARGS.out, size=DESKTOP, env=env)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.site.close()
        shutil.rmtree(cls.files, ignore_errors=True)

    def test_hangul_without_a_font_of_the_system(self):
        b = self.browser
        for url in [self.site.url + "index.html",
                    "file://" + os.path.join(os.path.abspath(ARGS.site), "index.html")]:
            with self.subTest(url=url.split(":")[0]):
                b.load(url)
                b.element("sample").click()
                self.assertEqual(b.result(), 0)
                text = b.text("output")
                hangul = sum(1 for c in text if "\uac00" <= c <= "\ud7a3")
                self.assertGreater(hangul, 100)
                status = b.driver.execute_async_script("""
                    const done = arguments[0];
                    document.fonts.ready.then(() => done([...document.fonts].filter(
                        (f) => f.family.includes('KOVA Page Hangul')).map((f) => f.status)));""")
                self.assertEqual(status, ["loaded"])
                d = b.driver
                d.execute_cdp_cmd("DOM.enable", {})
                d.execute_cdp_cmd("CSS.enable", {})
                root = d.execute_cdp_cmd("DOM.getDocument", {})["root"]["nodeId"]
                node = d.execute_cdp_cmd("DOM.querySelector",
                                         {"nodeId": root, "selector": "#output"})
                fonts = d.execute_cdp_cmd("CSS.getPlatformFontsForNode",
                                          {"nodeId": node["nodeId"]})["fonts"]
                used = {f["familyName"]: f["glyphCount"] for f in fonts}
                self.assertGreaterEqual(used.get("KOVA Page Hangul", 0), hangul, used)
                b.screenshot("font-%s.png" % url.split(":")[0])


class LargeTest(PageTest):
    """50 MB in every mode through the page's controls and its worker, one after another on one
    page: the progress shown up to the end, the page answering all the while, the download of
    the conversion before out of reach until the next has ended, and the download the program's
    bytes."""

    WATCH_JS = """
        window.watch = {gap: 0, progress: [], busy: false, linked: false,
                        before: document.getElementById('download').getAttribute('href')};
        let last = performance.now();
        clearInterval(window.watchtimer);
        window.watchtimer = setInterval(() => {
            const now = performance.now();
            watch.gap = Math.max(watch.gap, now - last);
            last = now;
        }, 20);
        const bar = document.getElementById('progress');
        new MutationObserver(() => {
            watch.progress.push(bar.value);
            if (!document.getElementById('busy').hidden) watch.busy = true;
            if (watch.before && document.getElementById('result').hasAttribute('aria-busy') &&
                [...document.querySelectorAll('#result a')].some(
                    (a) => a.getAttribute('href') === watch.before)) {
                watch.linked = true;
            }
        }).observe(document.getElementById('progress-text'),
                   {childList: true, characterData: true, subtree: true});
    """

    def test_fifty_megabytes_in_every_mode(self):
        b = self.browser
        kova = self.docs.large()
        roman = native("kova-to-roman", kova, [])[0]
        utf8 = native("kova-to-utf8", kova, ["-replace"])[0]
        # Each input cut to 50 MB at a line end.
        roman = roman[:roman.rindex(b"\n", 0, LARGE) + 1]
        utf8 = utf8[:utf8.rindex(b"\n", 0, LARGE) + 1]
        b.load(self.site.url + "index.html")
        for mode, data, words, filename in [
                ("kova-to-utf8", kova, ["-replace"], "large.kova"),
                ("kova-to-roman", kova, [], "large.kova"),
                ("roman-to-kova", roman, [], "large.roman.txt"),
                ("utf8-to-kova", utf8, [], "large.utf8.txt")]:
            with self.subTest(mode=mode):
                self.assertGreater(len(data), LARGE * 0.99)
                b.set({"file": writefile(self.files, filename, data), "mode": mode,
                       "extra": " ".join(words)})
                program = mode in ("kova-to-roman", "roman-to-kova")
                expected = native(mode, data, words, None if program else filename)
                b.js(self.WATCH_JS)
                started = time.time()
                b.element("convert").click()
                self.assertEqual(b.result(), expected[2])
                seconds = time.time() - started
                watch = b.js("return window.watch")
                name, got = b.download()
                self.assertEqual(hashlib.sha256(got).hexdigest(),
                                 hashlib.sha256(expected[0]).hexdigest(), mode)
                self.assertTrue(watch["busy"], watch)
                self.assertTrue(any(0 < p < 1 for p in watch["progress"]), watch["progress"])
                self.assertEqual(watch["progress"][-1], 1)
                self.assertFalse(watch["linked"], "the download before was offered meanwhile")
                self.assertEqual(watch["before"] is not None, mode != "kova-to-utf8")
                self.assertLess(watch["gap"], 1000, "the page stopped answering")
                print("%s: %d bytes in %.1f s, the longest pause of the page %d ms" % (
                    mode, len(data), seconds, watch["gap"]), file=sys.stderr)
                os.remove(os.path.join(self.files, filename))


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    for name in ["site", "veldra", "oskant", "kovaconv", "make-document", "samples", "out"]:
        parser.add_argument("--" + name, required=True)
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    parser.add_argument("--chromedriver", default=shutil.which("chromedriver") or "chromedriver")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()

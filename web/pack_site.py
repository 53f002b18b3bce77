#!/usr/bin/env python3
"""Puts the site together: the page's own files, the engine (.wasm) and the worker.

  pack_site.py SITE GLUE WASM WORKER SAMPLE FILE...

The worker is the engine's glue followed by worker.js, written as the JavaScript string
kovaWorkerSource in kova-worker.js, which the page starts from a Blob; the engine's code goes
beside it as kovaweb.wasm and, for pages opened from a file: URL, where nothing may be fetched,
as base64 in kovaweb.wasm.js. The sample letter goes in kova-sample.js as base64, for the same
reason. Each FILE is copied under its own name, or under NAME where it is given as NAME=PATH.
"""
import base64
import json
import os
import shutil
import sys


def write(path, text):
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


def main(site, glue, wasm, worker, sample, *files):
    os.makedirs(site, exist_ok=True)
    with open(glue, encoding="utf-8") as f:
        source = f.read()
    with open(worker, encoding="utf-8") as f:
        source += "\n" + f.read()
    # json.dumps gives a JavaScript string literal; "</" is split so that the text can never end
    # a script element.
    literal = json.dumps(source).replace("</", "<\\/")
    write(os.path.join(site, "kova-worker.js"),
          "// The converter's worker, made by web/build: started by kova.js from a Blob.\n"
          "self.kovaWorkerSource = " + literal + ";\n")
    with open(wasm, "rb") as f:
        code = f.read()
    shutil.copyfile(wasm, os.path.join(site, "kovaweb.wasm"))
    write(os.path.join(site, "kovaweb.wasm.js"),
          "// kovaweb.wasm as base64, for the page opened from a file: URL; made by web/build.\n"
          "self.kovaWasmBase64 = \"" + base64.b64encode(code).decode("ascii") + "\";\n")
    with open(sample, "rb") as f:
        letter = f.read()
    write(os.path.join(site, "kova-sample.js"),
          "// The sample letter, samples/%s, as base64; made by web/build.\n"
          "self.kovaSample = {name: %s, base64: \"%s\"};\n" % (
              os.path.basename(sample), json.dumps(os.path.basename(sample)),
              base64.b64encode(letter).decode("ascii")))
    for path in files:
        name, _, source = path.partition("=") if "=" in path else ("", "", path)
        shutil.copyfile(source, os.path.join(site, name or os.path.basename(source)))


if __name__ == "__main__":
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    main(*sys.argv[1:])

// The global `kova`: the three programs in a worker, for this page and for any other.
//
//   kova.convert(mode, bytes, options[, extra]) -> Promise of {output, messages, status}
//
// mode is "kova-to-utf8" (kovaconv), "kova-to-roman" (veldra), "roman-to-kova" (oskant) or
// "utf8-to-kova" (kovaconv -reverse); bytes the input, a Uint8Array (or an ArrayBuffer, or a
// Blob such as a File, which the worker reads without a copy in the page); options an
// array of the program's option words, as on its command line (["-capon", "-dosv"]), strings
// given to it in UTF-8 or Uint8Arrays given as they are. output is the program's standard output
// (a Uint8Array), messages its standard error read as UTF-8, status its exit status. extra may
// hold name, a file name for kovaconv's messages (it then reads the input as that file, as in
// `kovaconv OPTIONS -- NAME`), and progress, a function called with the bytes read and the size
// of the input while the program runs, and blob, true for the output as a Blob (made in the
// worker, so that a large result costs the page no copy). Requests run one after another in
// the order made.
// kova.ready is a promise that is kept once the engine has started.
// kova.cancel() stops the request under way and those waiting: each is rejected with an
// AbortError, and a new engine takes the requests made after it.
// A failure of a request is an Error whose name says what kind it is: NotReadableError or
// NotFoundError for a file that changed or is gone since it was chosen.
'use strict';

(function () {
    const modes = ['kova-to-utf8', 'kova-to-roman', 'roman-to-kova', 'utf8-to-kova'];
    const here = document.currentScript.src;
    const pending = new Map();  // id -> {resolve, reject, progress}
    let nextid = 1;
    let failure = null;  // why the engine cannot run, once it cannot
    let wasm = null;     // the engine's code, kept to start a new worker after a cancel

    // The engine's code: fetched beside this script; from a file: URL, where pages may fetch
    // nothing, read from the script that holds it as base64.
    function loadwasm() {
        const url = new URL('kovaweb.wasm', here);
        if (url.protocol !== 'file:') {
            return fetch(url).then((r) => {
                if (!r.ok) throw new Error('cannot load ' + url + ': ' + r.status);
                return r.arrayBuffer();
            });
        }
        return new Promise((resolve, reject) => {
            const script = document.createElement('script');
            script.src = new URL('kovaweb.wasm.js', here).href;
            script.onload = () => {
                const text = atob(self.kovaWasmBase64);
                const bytes = new Uint8Array(text.length);
                for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
                delete self.kovaWasmBase64;
                resolve(bytes.buffer);
            };
            script.onerror = () => reject(new Error('cannot load ' + script.src));
            document.head.appendChild(script);
        });
    }

    function failall(message) {
        failure = new Error(message);
        for (const p of pending.values()) p.reject(failure);
        pending.clear();
    }

    // The worker comes from a Blob of its source (kova-worker.js, loaded before this script),
    // since a page from a file: URL may not start a worker from a file.
    const source = typeof self.kovaWorkerSource === 'string' ? self.kovaWorkerSource :
        'postMessage({type: "failed", message: "kova-worker.js was not loaded before kova.js"});';
    const workerurl = URL.createObjectURL(new Blob([source], {type: 'text/javascript'}));
    let started;
    const ready = new Promise((resolve, reject) => { started = {resolve, reject}; });
    ready.catch(() => {});  // a failure also rejects each request

    function requestfailure(m) {
        const e = new Error(m.message);
        if (m.name) e.name = m.name;
        return e;
    }

    function startworker() {
        const w = new Worker(workerurl);
        w.onerror = (event) => {
            if (w !== worker) return;
            const message = 'the converter stopped: ' + (event.message || 'worker error');
            started.reject(new Error(message));
            failall(message);
        };
        w.onmessage = (event) => {
            if (w !== worker) return;  // a worker stopped by cancel()
            const m = event.data;
            if (m.type === 'ready') {
                started.resolve();
                return;
            }
            if (m.type === 'failed') {
                started.reject(new Error(m.message));
                failall(m.message);
                return;
            }
            const p = pending.get(m.id);
            if (!p) return;
            if (m.type === 'progress') {
                if (p.progress) p.progress(m.done, m.total);
                return;
            }
            pending.delete(m.id);
            if (m.type === 'done') {
                p.resolve({
                    output: m.output,
                    messages: new TextDecoder().decode(m.messages),
                    status: m.status,
                });
            } else {
                p.reject(requestfailure(m));
            }
        };
        if (wasm) {
            // A copy handed over, so that the next worker can have one too.
            const copy = wasm.slice(0);
            w.postMessage({type: 'init', wasm: copy}, [copy]);
        }
        return w;
    }

    let worker = startworker();
    loadwasm().then(
        (code) => {
            wasm = code;
            const copy = wasm.slice(0);
            worker.postMessage({type: 'init', wasm: copy}, [copy]);
        },
        (e) => {
            started.reject(e);
            failall(e.message);
        });

    function cancel() {
        if (failure || pending.size === 0) return;
        worker.terminate();
        const stopped = [...pending.values()];
        pending.clear();
        worker = startworker();
        for (const p of stopped) {
            p.reject(new DOMException('the conversion was cancelled', 'AbortError'));
        }
    }

    function tobytes(value, what) {
        if (value instanceof Uint8Array) return value;
        if (value instanceof ArrayBuffer) return new Uint8Array(value);
        if (ArrayBuffer.isView(value)) {
            return new Uint8Array(value.buffer, value.byteOffset, value.byteLength);
        }
        throw new TypeError(what + ' must be a Uint8Array');
    }

    function convert(mode, bytes, options = [], extra = {}) {
        try {
            if (!modes.includes(mode)) throw new TypeError('unknown mode "' + mode + '"');
            const input = bytes instanceof Blob ? bytes : tobytes(bytes, 'the input');
            if (!Array.isArray(options)) throw new TypeError('options must be an array');
            const encoder = new TextEncoder();
            const words = options.map((o) => {
                const word = typeof o === 'string' ? encoder.encode(o) : tobytes(o, 'an option');
                if (word.includes(0)) throw new TypeError('an option word cannot hold a NUL');
                return word.slice();
            });
            const name = extra.name === undefined || extra.name === null ? null : String(extra.name);
            if (name !== null && (name === '' || name.includes('\0'))) {
                throw new TypeError('a file name must be a word without NUL');
            }
            if (failure) return Promise.reject(failure);
            const id = nextid++;
            const blob = Boolean(extra.blob);
            // A copy of its own, handed over: the caller's bytes stay the caller's.
            const sent = input instanceof Blob ? input : input.slice();
            return new Promise((resolve, reject) => {
                pending.set(id, {resolve, reject, progress: extra.progress});
                // Posted once the engine has its code, so that it always comes after the init.
                ready.then(() => {
                    if (!pending.has(id)) return;  // cancelled while the engine started
                    const m = {type: 'convert', id, mode, bytes: sent, words, name, blob};
                    if (sent instanceof Blob) worker.postMessage(m);
                    else worker.postMessage(m, [sent.buffer]);
                }, () => {});
            });
        } catch (e) {
            return Promise.reject(e);
        }
    }

    self.kova = Object.freeze({convert, cancel, ready, modes: Object.freeze(modes.slice())});
})();

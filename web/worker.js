// The page's worker: the programs' WebAssembly engine, run on the page's requests one at a time.
// It is started from a Blob that holds this file after the engine's glue (createKovaEngine), so
// that it starts the same way from a server and from a file: URL.
//
// From the page:  {type: 'init', wasm: ArrayBuffer}
//                 {type: 'convert', id, mode, bytes: Uint8Array or Blob, words: [Uint8Array],
//                  name, blob}
// To the page:    {type: 'ready'} or {type: 'failed', message}
//                 {type: 'progress', id, done, total}
//                 {type: 'done', id, output: Uint8Array (a Blob when blob is set),
//                  messages: Uint8Array, status}
//                 {type: 'error', id, name, message}  (name: the kind of failure, such as
//                  NotReadableError for a file that changed or is gone since it was chosen)
'use strict';

const progressInterval = 100;  // milliseconds between progress messages

let wasm = null;     // the engine's code, kept to start it again after a failure
let engine = null;   // a promise of the started engine
let request = null;  // what the engine works on now: {id, bytes, streams, read, posted}
let queue = Promise.resolve();  // the requests in the order they came

function startengine() {
    engine = createKovaEngine({
        wasmBinary: wasm,
        kovaRead: (heap, to, offset, n) => {
            const bytes = request.bytes;
            const from = Math.min(offset, bytes.length);
            const end = Math.min(bytes.length, from + n);
            heap.set(bytes.subarray(from, end), to);
            if (end > request.read) {
                request.read = end;
                const now = performance.now();
                // The last bytes are always told, so that the progress reaches the end.
                if (now - request.posted >= progressInterval || end === bytes.length) {
                    request.posted = now;
                    postMessage({type: 'progress', id: request.id, done: end, total: bytes.length});
                }
            }
            return end - from;
        },
        // The engine writes its buffers in blocks of many kilobytes; each is copied out, since
        // the engine writes its next block over it.
        kovaWrite: (stream, view) => { request.streams[stream - 1].push(view.slice()); },
    });
    return engine;
}

function concat(chunks) {
    let size = 0;
    for (const c of chunks) size += c.length;
    const all = new Uint8Array(size);
    let at = 0;
    for (const c of chunks) {
        all.set(c, at);
        at += c.length;
    }
    return all;
}

// A string for the engine: its UTF-8 bytes and a NUL, in memory the caller frees.
function cstrings(module, list) {
    let size = 0;
    for (const bytes of list) size += bytes.length + 1;
    const at = module._malloc(Math.max(size, 1));
    let to = at;
    for (const bytes of list) {
        module.HEAPU8.set(bytes, to);
        module.HEAPU8[to + bytes.length] = 0;
        to += bytes.length + 1;
    }
    return at;
}

function convert(module, m, bytes) {
    const encoder = new TextEncoder();
    request = {id: m.id, bytes, streams: [[], []], read: 0, posted: performance.now()};
    postMessage({type: 'progress', id: m.id, done: 0, total: bytes.length});
    const mode = cstrings(module, [encoder.encode(m.mode)]);
    const words = cstrings(module, m.words);
    const name = m.name === null ? 0 : cstrings(module, [encoder.encode(m.name)]);
    let status;
    try {
        status = module._kovaconvert(mode, words, m.words.length, name);
    } finally {
        module._free(mode);
        module._free(words);
        if (name !== 0) module._free(name);
    }
    const [out, err] = request.streams;
    request = null;
    if (status < 0) {
        postMessage({type: 'error', id: m.id, name: 'TypeError',
                     message: 'unknown mode "' + m.mode + '"'});
        return;
    }
    const messages = concat(err);
    if (m.blob) {
        // Made here from the pieces, so that the page has a large result to download without
        // copying it.
        const output = new Blob(out, {type: 'application/octet-stream'});
        postMessage({type: 'done', id: m.id, output, messages, status}, [messages.buffer]);
    } else {
        const output = concat(out);
        postMessage({type: 'done', id: m.id, output, messages, status},
                    [output.buffer, messages.buffer]);
    }
}

async function handle(m) {
    if (m.type === 'init') {
        wasm = m.wasm;
        try {
            await startengine();
            postMessage({type: 'ready'});
        } catch (e) {
            postMessage({type: 'failed', message: String(e)});
        }
        return;
    }
    let module;
    try {
        module = await engine;
    } catch (e) {
        postMessage({type: 'error', id: m.id, name: 'Error', message: String(e)});
        return;
    }
    // A file is read here, so that the page copies nothing of it; one that changed or is gone
    // since it was chosen cannot be read.
    let bytes;
    try {
        bytes = m.bytes instanceof Blob ?
            new Uint8Array(new FileReaderSync().readAsArrayBuffer(m.bytes)) : m.bytes;
    } catch (e) {
        postMessage({type: 'error', id: m.id, name: e.name || 'Error', message: e.message});
        return;
    }
    try {
        convert(module, m, bytes);
    } catch (e) {
        // The engine aborted (out of memory past its limit): it cannot run again, so a new one
        // takes the next request.
        request = null;
        startengine();
        postMessage({type: 'error', id: m.id, name: 'Error', message: String(e)});
    }
}

onmessage = (event) => {
    const m = event.data;
    queue = queue.then(() => handle(m));
};

// The page around kova.convert: an input (files chosen or dropped, a folder, or pasted text),
// told apart by kind before it is converted; a conversion and its settings as option words;
// the result shown where the user looks, with the program's messages, a download of the
// program's exact output, and for several files a table and a zip of them all.
'use strict';

(function () {
    const $ = (id) => document.getElementById(id);
    const shownlimit = 128 * 1024;  // bytes of a result shown in the page; the download has all
    // The bytes of a file that its guess reads: kovaconv's guess looks at the first 64 KiB, and
    // sees from the rest that the file goes on.
    const guesswindow = 128 * 1024;
    const romanwindow = 64 * 1024;
    const guide = kovaGuide;

    const programs = {
        'kova-to-utf8': 'kovaconv',
        'kova-to-roman': 'veldra',
        'roman-to-kova': 'oskant',
        'utf8-to-kova': 'kovaconv -reverse',
    };
    const reverse = {
        'kova-to-utf8': 'utf8-to-kova',
        'utf8-to-kova': 'kova-to-utf8',
        'kova-to-roman': 'roman-to-kova',
        'roman-to-kova': 'kova-to-roman',
    };
    const layoutids = {'kova-to-utf8': 'u-layout', 'kova-to-roman': 'v-layout',
                       'roman-to-kova': 'o-layout', 'utf8-to-kova': 'r-layout'};

    // The input: {files: [{file, path, kind}]} or {text, kind}; kind is a promise of the
    // input's kind (kovaGuide.kindof), made when it is chosen.
    let source = null;
    let running = false;
    let urls = [];     // object URLs of the results offered, revoked when they are replaced
    let last = null;   // the last single result: {blob, name, mode, layout}

    function describe(bytes) {
        return bytes.toLocaleString('en') + (bytes === 1 ? ' byte' : ' bytes');
    }

    // ---------------------------------------------------------------------------------------
    // Knowing the input

    async function guessfile(file) {
        const head = file.slice(0, guesswindow);
        const guessed = await kova.convert('kova-to-utf8', head, ['--guess']);
        const said = /:\s*(\S+)\s*$/.exec(new TextDecoder().decode(guessed.output));
        const guess = said ? said[1] : 'none';
        let roman = false;
        if (guess === 'none') {
            const bytes = new Uint8Array(await file.slice(0, romanwindow).arrayBuffer());
            roman = kovaRoman.romancheck(kovaRoman.asciitext(bytes)).roman;
        }
        return guide.kindof(guess, roman);
    }

    function kindoffile(file) {
        return guessfile(file).catch((e) => {
            // A guess waiting behind a conversion that was cancelled is asked again.
            if (e.name === 'AbortError') return kindoffile(file);
            return {kind: 'unreadable', reason: e.message};
        });
    }

    // The layout word a KOVA input is read with: the one chosen, or else the one found.
    function layoutfor(mode, kind) {
        const chosen = $(layoutids[mode]).value;
        if (chosen === 'dosv' || chosen === 'pc98') return chosen;
        return kind && kind.kind === 'kova' ? kind.layout : 'pc98';
    }

    // The option words of the settings shown for mode, for an input of kind; defaults give no
    // word, as a program given none.
    function optionwords(mode, kind) {
        const words = [];
        const value = (id) => $(id).value;
        const checked = (id) => $(id).checked;
        if (mode === 'kova-to-utf8') {
            if (value('u-layout') !== 'auto') words.push('-' + value('u-layout'));
            if (checked('u-replace')) words.push('-replace');
        } else if (mode === 'kova-to-roman') {
            if (value('v-voicing') !== 'nvoice') words.push('-' + value('v-voicing'));
            if (checked('v-capitals')) words.push('-capon');
            if (value('v-delim') !== '-') words.push('-delim=' + value('v-delim'));
            if (value('v-wxoff') !== '[') words.push('-wxoff=' + value('v-wxoff'));
            if (value('v-wxon') !== ']') words.push('-wxon=' + value('v-wxon'));
            if (checked('v-seox')) words.push('-seox');
            // veldra reads PC-98 unless told: the layout found in a file is told it.
            if (layoutfor(mode, kind) === 'dosv') words.push('-dosv');
        } else if (mode === 'roman-to-kova') {
            if (value('o-layout') === 'dosv') words.push('-dosv');
            if (!checked('o-capitals')) words.push('-capoff');
        } else if (mode === 'utf8-to-kova') {
            if (value('r-layout') === 'dosv') words.push('-dosv');
            if (checked('r-replace')) words.push('-replace');
        }
        return words.concat(value('extra').split(/\s+/).filter((w) => w !== ''));
    }

    // The layout word of the KOVA text a mode reads or writes, for the steps around it: the
    // pasted text made KOVA text before, and the result shown through its Hangul after.
    function layoutword(mode, kind) {
        if (mode === 'utf8-to-kova') return $('r-layout').value === 'dosv' ? '-dosv' : '-pc98';
        if (mode === 'roman-to-kova') return $('o-layout').value === 'dosv' ? '-dosv' : '-pc98';
        return '-' + layoutfor(mode, kind);
    }

    function shellword(w) {
        return /^[A-Za-z0-9_\-=.,/:@%+]+$/.test(w) ? w : "'" + w.replace(/'/g, "'\\''") + "'";
    }

    function commandline(mode, kind) {
        const words = [programs[mode]].concat(optionwords(mode, kind).map(shellword));
        const files = source && source.files;
        const name = files ? (files.length === 1 ? shellword(files[0].file.name) : 'FILE') : null;
        let line;
        if (files && mode !== 'kova-to-roman' && mode !== 'roman-to-kova') {
            line = words.concat('--', name).join(' ');
        } else if (files) {
            line = words.join(' ') + ' < ' + name;
        } else {
            line = words.join(' ');
            if (mode.startsWith('kova-to')) {
                line = 'kovaconv -reverse' + (layoutword(mode) === '-dosv' ? ' -dosv' : '') +
                       ' | ' + line;
            }
        }
        if (files && files.length > 1) line += ', for each of the ' + files.length + ' files';
        return line;
    }

    // The kind of the input when it is known already (else null).
    let knownkinds = [];

    function showfit() {
        const mode = $('mode').value;
        const notice = $('notice');
        const button = $('use-suggested');
        let said = null;
        if (source && source.files && source.files.length > 1) {
            const unfit = [];
            knownkinds.forEach((k, i) => {
                const fit = k ? guide.fit(mode, k) : null;
                if (fit) unfit.push({...fit, name: source.files[i].path});
            });
            if (unfit.length > 0) {
                const same = unfit.every((f) => f.suggest && f.suggest === unfit[0].suggest);
                const told = unfit.slice(0, 2).map((f) => f.text.replace(/^This file/, f.name));
                said = {text: unfit.length + ' of the ' + knownkinds.length + ' files ' +
                              (unfit.length === 1 ? 'does' : 'do') + ' not fit this conversion ' +
                              'and ' + (unfit.length === 1 ? 'is' : 'are') + ' left out: ' +
                              told.join(' ') + (unfit.length > 2 ? ' …' : ''),
                        suggest: same && unfit.length === knownkinds.length ? unfit[0].suggest :
                                                                            null};
            }
        } else if (source) {
            said = knownkinds[0] ? guide.fit(mode, knownkinds[0]) : null;
        }
        if (source && knownkinds.length === 1 && knownkinds[0] &&
            knownkinds[0].kind === 'unreadable') {
            said = {text: 'This file cannot be read: ' + knownkinds[0].reason, suggest: null};
        }
        notice.hidden = !said;
        $('notice-text').textContent = said ? said.text : '';
        button.hidden = !(said && said.suggest);
        if (said && said.suggest) {
            button.dataset.mode = said.suggest;
            button.textContent = 'Use ' + guide.labels[said.suggest];
        }

        // The layout found, beside the layout setting of a conversion from KOVA text.
        const found = $('layout-found');
        const kind = knownkinds.length === 1 ? knownkinds[0] : null;
        const readskova = mode === 'kova-to-utf8' || mode === 'kova-to-roman';
        found.hidden = !(readskova && source && source.files && kind);
        if (!found.hidden) {
            $(layoutids[mode]).after(found);
            const chosen = $(layoutids[mode]).value;
            found.textContent = 'found: ' + (kind.kind === 'kova' ? guide.kindname(kind) :
                                             kind.kind === 'text' ? 'no gaiji (read as PC-98)' :
                                             'no gaiji (' + guide.kindname(kind) + ')') +
                                (chosen !== 'auto' ? '; ' + (chosen === 'dosv' ? 'DOS/V' :
                                                             'PC-98') + ' chosen' : '');
        }
    }

    function update() {
        const mode = $('mode').value;
        for (const set of document.querySelectorAll('fieldset[data-mode]')) {
            set.hidden = set.dataset.mode !== mode;
        }
        $('extra').placeholder = $('mode').selectedOptions[0].dataset.placeholder;
        $('command').textContent = commandline(mode, knownkinds.length === 1 ? knownkinds[0] :
                                                                               null);
        showfit();
    }

    // Marks the input's kind as known on the page (#source's data-kind), for whoever waits on it.
    async function learnkinds(chosen) {
        const kinds = await Promise.all(chosen.kinds);
        if (source !== chosen) return;
        knownkinds = kinds;
        $('source').dataset.kind = kinds.map((k) => k.kind + (k.layout ? ':' + k.layout : ''))
                                        .join(' ');
        update();
    }

    // ---------------------------------------------------------------------------------------
    // One input at a time

    function choose(next, said) {
        source = next;
        knownkinds = [];
        delete $('source').dataset.kind;
        $('source').textContent = said;
        update();
        if (next) learnkinds(next);
    }

    // files: [{file, path}]; the paste box is cleared, since the files are the input now.
    function choosefiles(files) {
        if (files.length === 0) return;
        $('paste').value = '';
        const chosen = {files, kinds: files.map((f) => kindoffile(f.file))};
        const size = files.reduce((n, f) => n + f.file.size, 0);
        choose(chosen, files.length === 1 ?
            'Input: ' + files[0].path + ', ' + describe(files[0].file.size) + '.' :
            'Input: ' + files.length + ' files, ' + describe(size) + ' in all.');
    }

    // Shows the files in the file control too, so that it names what is chosen.
    function showinfilecontrol(files) {
        const list = new DataTransfer();
        for (const f of files) list.items.add(f.file);
        $('file').files = list.files;
    }

    function choosetext(text) {
        $('file').value = '';  // the text is the input now
        if (text === '') {
            choose(null, 'No input yet.');
            return;
        }
        const kind = guide.textkind(text, kovaRoman.romancheck(text).roman);
        choose({text, kinds: [Promise.resolve(kind)]},
               'Input: pasted text, ' + text.length.toLocaleString('en') + ' characters.');
    }

    // Every file of what was dropped, folders read through, in the order of their paths.
    async function droppedfiles(entries, files) {
        if (entries.length === 0 || entries.some((e) => !e)) {
            return [...files].map((file) => ({file, path: file.name}));
        }
        const found = [];
        const readdir = (dir) => new Promise((resolve, reject) => {
            const reader = dir.createReader();
            const all = [];
            const next = () => reader.readEntries((some) => {
                if (some.length === 0) resolve(all);
                else {
                    all.push(...some);
                    next();
                }
            }, reject);
            next();
        });
        const walk = async (entry) => {
            if (entry.isFile) {
                const file = await new Promise((resolve, reject) => entry.file(resolve, reject));
                found.push({file, path: entry.fullPath.replace(/^\//, '')});
            } else if (entry.isDirectory) {
                for (const child of await readdir(entry)) await walk(child);
            }
        };
        for (const entry of entries) await walk(entry);
        found.sort((a, b) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0));
        return found;
    }

    // ---------------------------------------------------------------------------------------
    // The result

    function setprogress(done, total) {
        $('progress').value = total > 0 ? done / total : 1;
        $('progress-text').textContent = describe(done) + ' of ' + describe(total) + ' read';
    }

    function setstatus(text, state) {
        $('status').textContent = text;
        $('status').classList.toggle('failed', state !== '0' && state !== 'converted');
        $('result').dataset.status = state;
    }

    // Takes every result of the page away: downloads, text, messages, table.
    function clearresults() {
        for (const url of urls) URL.revokeObjectURL(url);
        urls = [];
        last = null;
        for (const id of ['download', 'download-all', 'copy', 'swap', 'files', 'shown']) {
            $(id).hidden = true;
        }
        for (const id of ['download', 'download-all']) {
            $(id).removeAttribute('href');
            delete $(id).dataset.href;
        }
        $('files').tBodies[0].replaceChildren();
        $('output').textContent = '';
        $('messages').textContent = '';
        $('copied').textContent = '';
    }

    // While a conversion runs, nothing of the one before can be taken.
    function holdresults(held) {
        for (const a of document.querySelectorAll('#result a[download]')) {
            if (held) {
                a.dataset.href = a.getAttribute('href') || '';
                a.removeAttribute('href');
                a.setAttribute('aria-disabled', 'true');
            } else {
                if (a.dataset.href) a.setAttribute('href', a.dataset.href);
                delete a.dataset.href;
                a.removeAttribute('aria-disabled');
            }
        }
        $('copy').disabled = held;
        $('swap').disabled = held;
    }

    function offer(link, blob, name, label) {
        const url = URL.createObjectURL(blob);
        urls.push(url);
        delete link.dataset.href;
        link.removeAttribute('aria-disabled');
        link.href = url;
        link.download = name;
        link.textContent = label;
        link.hidden = false;
    }

    // The first part of a result, up to a line end, shownlimit bytes at the most.
    async function shownpart(output) {
        const head = new Uint8Array(await output.slice(0, shownlimit).arrayBuffer());
        if (output.size <= shownlimit) return head;
        const end = head.lastIndexOf(10);
        return end > 0 ? head.subarray(0, end + 1) : head;
    }

    // A result as text: UTF-8 read as it is, KOVA text (and veldra's Shift-JIS) through the
    // Hangul and kanji that kovaconv makes of it.
    async function astext(mode, part, layout) {
        if (mode === 'kova-to-utf8') return new TextDecoder().decode(part, {stream: true});
        const shown = await kova.convert('kova-to-utf8', part, [layout, '-replace']);
        return new TextDecoder().decode(shown.output);
    }

    async function showtext(result) {
        const part = await shownpart(result.blob);
        $('output').textContent = await astext(result.mode, part, result.layout);
        $('shown').hidden = part.length === result.blob.size;
        $('shown').textContent = 'Shown: the first ' + describe(part.length) + ' of ' +
                                 describe(result.blob.size) + '; the download holds all of it.';
    }

    // The partial output's label: up to the line its message names, or else its own lines.
    async function partiallabel(failed, blob) {
        const line = failed.line > 0 ? failed.line :
            guide.linecount(new Uint8Array(await blob.arrayBuffer()));
        return 'partial output (up to line ' + line.toLocaleString('en') + ')';
    }

    // Runs mode on one input; {blob, messages, status, layout, words}.
    async function run(mode, input, kind, progress) {
        const words = optionwords(mode, kind);
        const extra = {progress, blob: true};
        let bytes;
        let messages = '';
        if (input.file) {
            bytes = input.file;
            if (mode === 'kova-to-utf8' || mode === 'utf8-to-kova') extra.name = input.file.name;
        } else {
            bytes = new TextEncoder().encode(input.text);
            if (mode.startsWith('kova-to')) {
                const kovatext = await kova.convert(
                    'utf8-to-kova', bytes, layoutword(mode) === '-dosv' ? ['-dosv'] : []);
                messages = kovatext.messages;
                bytes = kovatext.output;
            }
        }
        const result = await kova.convert(mode, bytes, words, extra);
        return {blob: result.output, messages: messages + result.messages,
                status: result.status, layout: layoutword(mode, kind),
                insize: bytes.size ?? bytes.length};
    }

    function gone(e) {
        return e && (e.name === 'NotReadableError' || e.name === 'NotFoundError');
    }

    const gonetext = 'The file changed or is gone since it was chosen: choose it again.';

    async function convertone(mode, input, kind) {
        const started = performance.now();
        const name = input.file ? input.path.replace(/^.*\//, '') : 'pasted';
        const r = await run(mode, input, kind, setprogress);
        const seconds = (performance.now() - started) / 1000;
        clearresults();
        $('messages').textContent = r.messages;
        const size = r.blob.size;
        if (r.status === 0) {
            setprogress(r.insize, r.insize);
            const file = guide.resultname(name, mode);
            offer($('download'), r.blob, file, 'Download ' + file + ' (' + describe(size) + ')');
            last = {blob: r.blob, name: file, mode, layout: r.layout};
            await showtext(last);
            const fit = kind ? guide.fit(mode, kind) : null;
            setstatus('Converted: ' + describe(r.insize) + ' in, ' + describe(size) + ' out, ' +
                      seconds.toFixed(1) + ' s.' +
                      (r.messages ? ' The program’s messages are below.' : '') +
                      (fit ? ' Note: ' + fit.text : ''), '0');
            $('copy').hidden = false;
            $('swap').hidden = false;
            $('swap').textContent = 'Convert it back (' + guide.labels[reverse[mode]] + ')';
        } else {
            const failed = guide.failure(r.messages, size);
            if (size > 0) {
                const label = await partiallabel(failed, r.blob);
                offer($('download'), r.blob, guide.resultname(name, mode, true),
                      'Download the ' + label + ', ' + describe(size));
                await showtext({blob: r.blob, mode, layout: r.layout});
                $('shown').hidden = false;
                $('shown').textContent = 'Shown: the ' + label + ', not a result.';
            }
            setstatus(failed.text, String(r.status));
        }
    }

    function addrow(path, kind, size) {
        const row = $('files').tBodies[0].insertRow();
        row.dataset.path = path;
        const labels = ['File', 'Layout or kind', 'Size', 'Outcome'];
        [path, kind, describe(size), 'waiting'].forEach((text, i) => {
            const cell = row.insertCell();
            cell.textContent = text;
            cell.dataset.label = labels[i];  // shown before it where the rows stand as blocks
        });
        return row;
    }

    function setoutcome(row, outcome, text) {
        row.dataset.outcome = outcome;
        row.cells[3].textContent = text;
        row.classList.toggle('failed', outcome !== 'converted');
    }

    async function convertmany(mode, files, kinds) {
        const started = performance.now();
        const total = files.reduce((n, f) => n + f.file.size, 0);
        const results = [];
        const taken = new Set();
        let before = 0;
        clearresults();
        $('files').hidden = false;
        const rows = files.map((f, i) => addrow(f.path, kindlabel(mode, kinds[i]), f.file.size));
        for (let i = 0; i < files.length; ++i) {
            const {file, path} = files[i];
            const row = rows[i];
            const fit = guide.fit(mode, kinds[i]);
            if (fit) {
                setoutcome(row, 'left-out', 'left out: ' + fit.text.replace(/^This file /, 'it '));
            } else {
                try {
                    const r = await run(mode, {file, path}, kinds[i],
                                        (done) => setprogress(before + done, total));
                    if (r.status === 0) {
                        const name = guide.uniquename(guide.resultname(path, mode), taken);
                        results.push({name, blob: r.blob, mode, layout: r.layout});
                        setoutcome(row, 'converted', 'converted: ' + describe(r.blob.size) +
                                   (r.messages ? '; ' + r.messages.trim().split('\n')[0] : ''));
                        const link = document.createElement('a');
                        row.cells[0].replaceChildren(link);
                        offer(link, r.blob, name.replace(/^.*\//, ''), path);
                    } else {
                        setoutcome(row, 'failed', guide.failure(r.messages, r.blob.size).text);
                    }
                } catch (e) {
                    if (!gone(e)) throw e;
                    setoutcome(row, 'gone', gonetext);
                }
            }
            before += file.size;
            setprogress(before, total);
        }
        const seconds = (performance.now() - started) / 1000;
        const failed = rows.filter((r) => r.dataset.outcome !== 'converted').length;
        if (results.length > 0) {
            $('status').textContent = 'Making the zip…';
            const zip = await zipof(results);
            offer($('download-all'), zip, zipname(files, mode),
                  (results.length === 1 ? 'Download the one result' :
                                          'Download all ' + results.length + ' results') +
                  ' as a zip (' + describe(zip.size) + ')');
            await showtext(results[0]);
            $('shown').hidden = false;
            $('shown').textContent = 'Shown: ' + results[0].name + (results[0].blob.size >
                shownlimit ? ', its first ' + describe(shownlimit) + ' at the most.' : '.');
        }
        setstatus('Converted ' + results.length + ' of ' + files.length + ' files in ' +
                  seconds.toFixed(1) + ' s' + (failed ? '; ' + failed + ' not: see the table.' :
                                                        '.'),
                  failed === 0 ? 'converted' : 'failed');
    }

    function kindlabel(mode, kind) {
        if (kind.kind === 'unreadable') return 'cannot be read';
        const readskova = mode === 'kova-to-utf8' || mode === 'kova-to-roman';
        if (readskova && (kind.kind === 'kova' || kind.kind === 'text')) {
            const layout = layoutfor(mode, kind) === 'dosv' ? 'DOS/V' : 'PC-98';
            return layout + ($(layoutids[mode]).value === 'auto' ?
                (kind.kind === 'kova' ? ' (found)' : ' (no gaiji found)') : ' (chosen)');
        }
        return guide.kindname(kind);
    }

    function zipname(files, mode) {
        const top = files[0].path.split('/')[0];
        const folder = files.every((f) => f.path.startsWith(top + '/')) ? top : 'results';
        return folder + guide.resultname('', mode).replace(/\.txt$/, '') + '.zip';
    }

    // The results in one zip, deflated a piece at a time so that the page stays responsive.
    async function zipof(results) {
        const chunks = [];
        let failure = null;
        const zip = new fflate.Zip((err, chunk) => {
            if (err) failure = err;
            else chunks.push(chunk);
        });
        for (const r of results) {
            const entry = new fflate.ZipDeflate(r.name, {level: 6});
            zip.add(entry);
            const reader = r.blob.stream().getReader();
            for (;;) {
                const {done, value} = await reader.read();
                if (done) break;
                entry.push(value, false);
                await new Promise((resolve) => setTimeout(resolve, 0));
            }
            entry.push(new Uint8Array(0), true);
        }
        zip.end();
        if (failure) throw failure;
        return new Blob(chunks, {type: 'application/zip'});
    }

    function showresult() {
        $('result').scrollIntoView({block: 'start'});
        $('status').focus({preventScroll: true});
    }

    async function convert() {
        if (running) return;
        if (!source) {
            setstatus('Choose a file, drop one on the page, or paste text first.', 'none');
            $('file').focus();
            return;
        }
        const chosen = source;
        const mode = $('mode').value;
        running = true;
        delete $('result').dataset.status;
        $('result').setAttribute('aria-busy', 'true');
        $('status').classList.remove('failed');
        $('status').textContent = 'Converting…';
        holdresults(true);
        $('convert').disabled = true;
        $('busy').hidden = false;
        $('cancel').hidden = false;
        setprogress(0, chosen.files ? chosen.files.reduce((n, f) => n + f.file.size, 0) : 0);
        try {
            const kinds = await Promise.all(chosen.kinds);
            if (chosen.files && chosen.files.length === 1 &&
                kinds[0].kind === 'unreadable') {
                throw Object.assign(new Error(kinds[0].reason), {name: 'NotReadableError'});
            }
            if (chosen.files && chosen.files.length > 1) {
                await convertmany(mode, chosen.files, kinds);
            } else {
                await convertone(mode, chosen.files ? chosen.files[0] : chosen, kinds[0]);
            }
        } catch (e) {
            clearresults();
            if (gone(e)) setstatus(gonetext, 'gone');
            else if (e.name === 'AbortError') setstatus('Cancelled: nothing converted.', 'cancelled');
            else setstatus('The conversion failed: ' + e.message, 'failed');
        } finally {
            running = false;
            holdresults(false);
            $('cancel').hidden = true;
            $('convert').disabled = false;
            $('result').removeAttribute('aria-busy');
            showresult();
        }
    }

    // ---------------------------------------------------------------------------------------
    // Around it

    async function copytext() {
        const text = $('output').textContent;
        try {
            await navigator.clipboard.writeText(text);
        } catch (e) {
            // Where the clipboard may not be written to from a script, the text selected and
            // copied as the user would.
            const range = document.createRange();
            range.selectNodeContents($('output'));
            getSelection().removeAllRanges();
            getSelection().addRange(range);
            if (!document.execCommand('copy')) {
                $('copied').textContent = 'The text is selected: copy it with Ctrl+C.';
                return;
            }
        }
        $('copied').textContent = 'Copied ' + text.length.toLocaleString('en') + ' characters.';
    }

    function swap() {
        if (!last) return;
        const back = reverse[last.mode];
        const layout = last.layout === '-dosv' ? 'dosv' : 'pc98';
        $(layoutids[back]).value = layout;
        const file = new File([last.blob], last.name);
        const files = [{file, path: file.name}];
        showinfilecontrol(files);
        $('mode').value = back;
        choosefiles(files);
        $('convert').focus();
    }

    function sample() {
        const text = atob(self.kovaSample.base64);
        const bytes = Uint8Array.from(text, (c) => c.charCodeAt(0));
        const file = new File([bytes], self.kovaSample.name);
        const files = [{file, path: file.name}];
        showinfilecontrol(files);
        const mode = $('mode').value;
        if (mode !== 'kova-to-utf8' && mode !== 'kova-to-roman') $('mode').value = 'kova-to-utf8';
        choosefiles(files);
        $('form').requestSubmit();
    }

    $('form').addEventListener('submit', (event) => {
        event.preventDefault();
        convert();
    });
    $('form').addEventListener('input', update);
    $('form').addEventListener('change', update);
    $('file').addEventListener('change', () => {
        choosefiles([...$('file').files].map((file) => ({file, path: file.name})));
    });
    $('paste').addEventListener('input', () => choosetext($('paste').value));
    // Ctrl+Enter in the text converts, as Enter does in the other fields.
    $('paste').addEventListener('keydown', (event) => {
        if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
            event.preventDefault();
            $('form').requestSubmit();
        }
    });
    $('use-suggested').addEventListener('click', () => {
        $('mode').value = $('use-suggested').dataset.mode;
        update();
        $('mode').focus();
    });
    $('cancel').addEventListener('click', () => kova.cancel());
    $('copy').addEventListener('click', copytext);
    $('swap').addEventListener('click', swap);
    $('sample').addEventListener('click', sample);
    document.addEventListener('dragover', (event) => {
        event.preventDefault();
        $('drop').classList.add('over');
    });
    document.addEventListener('dragleave', (event) => {
        if (event.relatedTarget === null) $('drop').classList.remove('over');
    });
    document.addEventListener('drop', (event) => {
        event.preventDefault();
        $('drop').classList.remove('over');
        // The entries are taken now: the drop's data is gone once the event is over.
        const items = [...event.dataTransfer.items].filter((i) => i.kind === 'file');
        const entries = items.map((i) => (i.webkitGetAsEntry ? i.webkitGetAsEntry() : null));
        const files = [...event.dataTransfer.files];
        droppedfiles(entries, files).then((found) => {
            if (found.length === 0) return;
            showinfilecontrol(found);
            choosefiles(found);
        }, (e) => {
            // Chromium reads no dropped folder for a page opened from a file: URL.
            setstatus('The dropped folder cannot be read here (' + e.message + '): drop or ' +
                      'choose the files themselves' + (location.protocol === 'file:' ?
                          ', or open the page from a server.' : '.'), 'failed');
        });
    });
    kova.ready.catch((e) => {
        setstatus('The converter could not start: ' + e.message, 'failed');
        $('convert').disabled = true;
    });
    update();
})();

// The page around kova.convert: an input (a file chosen or dropped, or pasted text), a
// conversion and its settings as option words, and the result shown, with the program's
// messages and a download of the program's exact output.
'use strict';

(function () {
    const $ = (id) => document.getElementById(id);
    const shownlimit = 128 * 1024;  // bytes of a result shown in the page; the download has all

    // The input: {file} or {text}.
    let source = null;
    let downloadurl = null;

    const programs = {
        'kova-to-utf8': 'kovaconv',
        'kova-to-roman': 'veldra',
        'roman-to-kova': 'oskant',
        'utf8-to-kova': 'kovaconv -reverse',
    };
    // What a result is called: the input's name without the ending of a kind of text, and the
    // ending of the result's kind.
    const endings = {
        'kova-to-utf8': '.utf8.txt',
        'kova-to-roman': '.roman.txt',
        'roman-to-kova': '.kova',
        'utf8-to-kova': '.kova',
    };

    function resultname(input, mode) {
        const base = input.replace(/\.(utf8\.txt|roman\.txt|kova|txt)$/i, '') || input;
        return base + endings[mode];
    }

    // The option words of the settings shown for mode; defaults give no word, as a program
    // given none.
    function optionwords(mode) {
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
            if (value('v-layout') === 'dosv') words.push('-dosv');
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
    // pasted text made KOVA text before, and the result shown through its Hangul after. null:
    // the layout is found from the text.
    function layoutword(mode) {
        const id = {'kova-to-utf8': 'u-layout', 'kova-to-roman': 'v-layout',
                    'roman-to-kova': 'o-layout', 'utf8-to-kova': 'r-layout'}[mode];
        const layout = $(id).value;
        if (layout === 'dosv') return '-dosv';
        // kovaconv -reverse writes PC-98 unless told; oskant may be told DOS/V by its input.
        if (mode === 'utf8-to-kova') return '-pc98';
        return layout === 'pc98' && mode !== 'roman-to-kova' ? '-pc98' : null;
    }

    function shellword(w) {
        return /^[A-Za-z0-9_\-=.,/:@%+]+$/.test(w) ? w : "'" + w.replace(/'/g, "'\\''") + "'";
    }

    function commandline(mode) {
        const words = [programs[mode]].concat(optionwords(mode).map(shellword));
        if (source && source.file && mode !== 'kova-to-roman' && mode !== 'roman-to-kova') {
            return words.concat('--', shellword(source.file.name)).join(' ');
        }
        let line = words.join(' ');
        if (source && source.file) return line + ' < ' + shellword(source.file.name);
        if (mode.startsWith('kova-to')) {
            const layout = layoutword(mode);
            line = 'kovaconv -reverse' + (layout === '-dosv' ? ' -dosv' : '') + ' | ' + line;
        }
        return line;
    }

    function update() {
        const mode = $('mode').value;
        for (const set of document.querySelectorAll('fieldset[data-mode]')) {
            set.hidden = set.dataset.mode !== mode;
        }
        $('command').textContent = commandline(mode);
    }

    function describe(bytes) {
        return bytes.toLocaleString('en') + (bytes === 1 ? ' byte' : ' bytes');
    }

    function choosefile(file) {
        source = {file};
        $('source').textContent = 'Input: ' + file.name + ', ' + describe(file.size) + '.';
        update();
    }

    function setprogress(done, total) {
        $('progress').value = total > 0 ? done / total : 1;
        $('progress-text').textContent = describe(done) + ' of ' + describe(total) + ' read';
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
    async function astext(mode, part) {
        if (mode === 'kova-to-utf8') return new TextDecoder().decode(part, {stream: true});
        const layout = layoutword(mode);
        const shown = await kova.convert('kova-to-utf8', part,
                                         layout ? [layout, '-replace'] : ['-replace']);
        return new TextDecoder().decode(shown.output);
    }

    async function convert() {
        if (!source) {
            $('status').textContent = 'Choose a file, drop one on the page, or paste text first.';
            $('file').focus();
            return;
        }
        const mode = $('mode').value;
        const words = optionwords(mode);
        const program = programs[mode];
        const name = source.file ? source.file.name : 'pasted';
        $('convert').disabled = true;
        $('result').setAttribute('aria-busy', 'true');
        $('busy').hidden = false;
        $('status').textContent = 'Converting…';
        setprogress(0, source.file ? source.file.size : 0);
        const started = performance.now();
        try {
            let bytes;
            let messages = '';
            const extra = {progress: setprogress, blob: true};
            if (source.file) {
                bytes = source.file;
                if (mode === 'kova-to-utf8' || mode === 'utf8-to-kova') extra.name = name;
            } else {
                bytes = new TextEncoder().encode(source.text);
                if (mode.startsWith('kova-to')) {
                    const layout = layoutword(mode);
                    const kovatext = await kova.convert(
                        'utf8-to-kova', bytes, layout === '-dosv' ? ['-dosv'] : []);
                    messages = kovatext.messages;
                    bytes = kovatext.output;
                }
            }
            const result = await kova.convert(mode, bytes, words, extra);
            const seconds = (performance.now() - started) / 1000;
            messages += result.messages;
            $('messages').textContent = messages;

            const size = result.output.size;
            const file = resultname(name, mode);
            if (downloadurl) URL.revokeObjectURL(downloadurl);
            downloadurl = URL.createObjectURL(result.output);
            const link = $('download');
            link.href = downloadurl;
            link.download = file;
            link.textContent = 'Download ' + file + ' (' + describe(size) + ')';
            link.hidden = false;

            const part = await shownpart(result.output);
            $('output').textContent = await astext(mode, part);
            $('shown').hidden = part.length === size;
            $('shown').textContent = 'Shown: the first ' + describe(part.length) + ' of ' +
                                     describe(size) + '; the download holds all of it.';
            $('status').textContent =
                (result.status === 0 ? 'Converted' : program + ' stopped with status ' +
                                                         result.status + ' (see its messages)') +
                ': ' + describe(bytes.size ?? bytes.length) + ' in, ' + describe(size) +
                ' out, ' + seconds.toFixed(1) + ' s.';
            $('result').dataset.status = String(result.status);
        } catch (e) {
            $('status').textContent = 'The conversion failed: ' + e.message;
            $('result').dataset.status = 'failed';
        } finally {
            $('busy').hidden = true;
            $('convert').disabled = false;
            $('result').removeAttribute('aria-busy');
        }
    }

    $('form').addEventListener('submit', (event) => {
        event.preventDefault();
        convert();
    });
    $('form').addEventListener('input', update);
    $('form').addEventListener('change', update);
    $('file').addEventListener('change', () => {
        if ($('file').files.length > 0) choosefile($('file').files[0]);
    });
    $('paste').addEventListener('input', () => {
        source = {text: $('paste').value};
        $('source').textContent = 'Input: the pasted text, ' +
                                  $('paste').value.length.toLocaleString('en') + ' characters.';
        update();
    });
    // Ctrl+Enter in the text converts, as Enter does in the other fields.
    $('paste').addEventListener('keydown', (event) => {
        if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
            event.preventDefault();
            $('form').requestSubmit();
        }
    });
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
        if (event.dataTransfer.files.length > 0) {
            $('file').files = event.dataTransfer.files;  // the file input names it too
            choosefile(event.dataTransfer.files[0]);
        }
    });
    kova.ready.catch((e) => {
        $('status').textContent = 'The converter could not start: ' + e.message;
        $('convert').disabled = true;
    });
    update();
})();

// What the page tells about an input before it converts and about a result after: the kind of
// an input, whether it fits a conversion (and which conversion it fits), the names that
// results download under, and a failed run in plain words. No page or engine here.
//
//   kovaGuide.kindof(guess, roman)      a file's kind from kovaconv's guess and the roman check
//   kovaGuide.textkind(text, roman)     pasted text's kind
//   kovaGuide.fit(mode, input)          null, or {text, suggest} where input does not fit mode
//   kovaGuide.kindname(input)           "PC-98", "UTF-8", "WX-Roman", ...
//   kovaGuide.resultname(name, mode, partial)
//   kovaGuide.uniquename(name, taken)
//   kovaGuide.failure(messages, size) -> {text, line}; kovaGuide.linecount(bytes)
'use strict';

(function (root) {
    const labels = {
        'kova-to-utf8': 'KOVA text to UTF-8',
        'kova-to-roman': 'KOVA text to WX-Roman',
        'roman-to-kova': 'WX-Roman to KOVA text',
        'utf8-to-kova': 'UTF-8 to KOVA text',
    };

    // An input: {kind, layout, pasted}. kind is "kova" (a layout's gaiji found), "utf-8",
    // "euc-kr", "roman", "text" (none of those) and, for pasted text, "hangul" (Korean in
    // Unicode).
    function kindof(guess, roman) {
        if (guess === 'pc98' || guess === 'dosv') return {kind: 'kova', layout: guess};
        if (guess === 'utf-8' || guess === 'euc-kr') return {kind: guess};
        return {kind: roman ? 'roman' : 'text'};
    }

    function textkind(text, roman) {
        if (roman) return {kind: 'roman', pasted: true};
        const hangul = (text.match(/[\uac00-\ud7a3]/g) || []).length;
        return {kind: hangul >= 2 ? 'hangul' : 'text', pasted: true};
    }

    function kindname(input) {
        if (input.kind === 'kova') return input.layout === 'dosv' ? 'DOS/V' : 'PC-98';
        return {'utf-8': 'UTF-8', 'euc-kr': 'EUC-KR', 'roman': 'WX-Roman', 'hangul': 'Hangul',
                'text': 'no gaiji'}[input.kind];
    }

    // What each conversion reads, in words, for its notices.
    const reads = {
        'kova-to-utf8': 'KOVA text',
        'kova-to-roman': 'KOVA text',
        'roman-to-kova': 'WX-Roman',
        'utf8-to-kova': 'UTF-8 text',
    };

    // The conversion that fits each kind of file, by the conversion it was given to.
    function suggestion(mode, kind) {
        const kovamode = mode === 'kova-to-utf8' || mode === 'kova-to-roman';
        if (kind === 'utf-8') return kovamode || mode === 'roman-to-kova' ? 'utf8-to-kova' : null;
        if (kind === 'kova') {
            if (mode === 'roman-to-kova') return 'kova-to-roman';
            if (mode === 'utf8-to-kova') return 'kova-to-utf8';
            return null;
        }
        if (kind === 'roman') return mode === 'roman-to-kova' ? null : 'roman-to-kova';
        return null;
    }

    function fit(mode, input) {
        if (!input) return null;
        const what = input.pasted ? 'This text' : 'This file';
        if (input.pasted) {
            // Pasted text is Unicode: the conversions from KOVA text take it as Korean.
            if (input.kind === 'roman' && mode !== 'roman-to-kova') {
                return {text: what + ' is WX-Roman, not Korean text.', suggest: 'roman-to-kova'};
            }
            if (input.kind === 'hangul' && mode === 'roman-to-kova') {
                return {text: what + ' is Hangul, not WX-Roman.', suggest: 'kova-to-roman'};
            }
            return null;
        }
        if (input.kind === 'euc-kr') {
            return {text: what + ' reads as EUC-KR text, not ' + reads[mode] +
                          '; none of these conversions reads EUC-KR: save it as UTF-8 first.',
                    suggest: null};
        }
        const suggest = suggestion(mode, input.kind);
        if (!suggest) return null;
        const is = {'utf-8': 'is UTF-8 text', 'kova': 'is KOVA text', 'roman': 'is WX-Roman'};
        return {text: what + ' ' + is[input.kind] + ', not ' + reads[mode] + '.', suggest};
    }

    // A result is called after its input: the input's name less the ending of a kind of text,
    // with the ending of the result's kind; never the input's own name, which a Save dialog
    // would write over.
    const endings = {
        'kova-to-utf8': '.utf8.txt',
        'kova-to-roman': '.roman.txt',
        'roman-to-kova': '.kova.txt',
        'utf8-to-kova': '.kova.txt',
    };

    function resultname(name, mode, partial = false) {
        const base = name.replace(/\.(utf8\.txt|roman\.txt|kova\.txt|kova|txt)$/i, '') || name;
        const ending = (partial ? '.partial' : '') + endings[mode];
        const result = base + ending;
        return result.toLowerCase() === name.toLowerCase() ? base + '.new' + ending : result;
    }

    // name, or name with " (2)", " (3)", ... before its endings, whichever is not in taken (a
    // Set of lower-case names); the name returned is added to it.
    function uniquename(name, taken) {
        const slash = name.lastIndexOf('/') + 1;
        const dot = name.indexOf('.', slash + 1);
        const stem = dot < 0 ? name : name.slice(0, dot);
        const ending = dot < 0 ? '' : name.slice(dot);
        let result = name;
        for (let n = 2; taken.has(result.toLowerCase()); ++n) result = stem + ' (' + n + ')' + ending;
        taken.add(result.toLowerCase());
        return result;
    }

    // A run that ended with a status other than 0, in words: its first message, and the input
    // line the message names (0 where it names none). size: the bytes of output it wrote.
    function failure(messages, size) {
        const first = messages.split('\n').find((line) => line.trim() !== '') || '';
        const named = /\bline #?0*(\d+)/.exec(first);
        const said = first === '' ? 'the program stopped without a message.' : first;
        return {text: (size > 0 ? 'The conversion stopped before the end: ' :
                                  'Nothing was converted: ') + said,
                line: named ? Number(named[1]) : 0};
    }

    // The lines of a text, a last one without a line end included.
    function linecount(bytes) {
        let lines = 0;
        for (const b of bytes) if (b === 10) lines += 1;
        return lines + (bytes.length > 0 && bytes[bytes.length - 1] !== 10 ? 1 : 0);
    }

    const api = Object.freeze({labels, kindof, textkind, kindname, fit, resultname, uniquename,
                               failure, linecount});
    if (typeof module === 'object' && module.exports) module.exports = api;
    else root.kovaGuide = api;
})(typeof self === 'object' ? self : this);

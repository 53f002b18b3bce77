// Whether a text reads as WX-Roman, the form veldra writes: the page asks it of an input that
// has no gaiji, to tell WX-Roman given to a conversion from KOVA text (or UTF-8) before it
// runs.
//
//   kovaRoman.romancheck(text) -> {headlines, framed, syllablewords, joined, other, roman}
//   kovaRoman.asciitext(bytes) -> the ASCII of Shift-JIS (or any) bytes, as a string
//
// Three kinds of evidence, each as veldra writes it:
// - its head lines: the option lines at the head of its output that carry the settings of its
//   command line ("//capon", "//delim _", "//wxoff <<", ...); they also give the delimiter, the
//   nathsori prefix and the marks that the rest is read with;
// - its marks: veldra frames every ASCII word that could be read as roman between the WX-off
//   and the WX-on mark ("[e-mail]"), so framed text is not counted, and outside the marks
//   nearly every word is roman;
// - roman words: words whose every part, between delimiters or before a capital, is one
//   syllable of the WX-Roman vocabulary (initial, vowel, final), or a letter after the
//   nathsori prefix.
// A text reads as WX-Roman when at least two of its words join two syllables or more and its
// syllable words are at least twice as many as its other words; or, after one of veldra's head
// lines, when its syllable words outnumber the others.
'use strict';

(function (root) {
    // The spellings veldra writes and oskant reads, in either voicing.
    const initials = ['ch', 'kh', 'th', 'ph', 'kk', 'tt', 'pp', 'ss', 'jj', 'k', 'g', 'n', 't',
                      'd', 'r', 'l', 'm', 'p', 'b', 's', 'j', 'h'];
    const vowels = ['ae', 'eui', 'eo', 'eu', 'wae', 'wa', 'oe', 'woe', 'wo', 'weo', 'we', 'wi',
                    'yi', 'yae', 'yeo', 'ya', 'ye', 'yo', 'yu', 'a', 'o', 'u', 'i', 'e'];
    const finals = ['ch', 'kh', 'th', 'ph', 'k', 'g', 'n', 't', 'd', 'l', 'r', 'm', 'p', 'b', 's',
                    'j', 'h', 'lth', 'rth', 'lph', 'rph', 'ks', 'gs', 'nj', 'nh', 'lk', 'lg', 'rk',
                    'rg', 'lm', 'rm', 'lp', 'lb', 'rp', 'rb', 'ls', 'rs', 'lh', 'rh', 'ps', 'bs',
                    'ng', 'kk', 'ss'];
    const any = (list) => '(?:' + list.join('|') + ')';
    const syllable = new RegExp('^' + any(initials) + '?' + any(vowels) + any(finals) + '?$');
    const letter = new RegExp('^' + any(initials.concat(vowels, finals, ['00'])) + '$');

    // The option lines veldra writes at the head of its output; a parameter that begins with
    // "=" is written after one more "=".
    const headline = /^\/\/(?:(capon|capoff|seox)|(delim|nath) (=?.)|(wxon|wxoff) (=?.+))$/;

    function settingsof(lines) {
        const s = {delim: '-', nath: '*', wxoff: '[', wxon: ']', headlines: 0};
        for (const line of lines) {
            const m = headline.exec(line);
            if (!m) continue;
            s.headlines += 1;
            const key = m[2] || m[4];
            if (!key) continue;
            const value = m[3] || m[5];
            s[key] = value.length > 1 && value.startsWith('=') ? value.slice(1) : value;
        }
        return s;
    }

    // The text outside the marks, and how many stretches the marks framed.
    function unframed(text, wxoff, wxon) {
        let out = '';
        let framed = 0;
        let at = 0;
        for (;;) {
            const off = text.indexOf(wxoff, at);
            if (off < 0) return {text: out + text.slice(at), framed};
            out += text.slice(at, off) + ' ';
            const on = text.indexOf(wxon, off + wxoff.length);
            framed += 1;
            if (on < 0) return {text: out, framed};
            at = on + wxon.length;
        }
    }

    function escaped(c) {
        return c.replace(/[\\^$.*+?()[\]{}|/-]/g, '\\$&');
    }

    // Whether a word is made of syllables (and letters after the prefix), and of how many.
    function syllablesof(word, s) {
        let count = 0;
        for (const part of word.split(s.delim)) {
            if (part === '') continue;
            if (part.startsWith(s.nath)) {
                if (!letter.test(part.slice(s.nath.length).toLowerCase())) return 0;
                count += 1;
                continue;
            }
            for (const piece of part.split(/(?=[A-Z])/)) {
                if (!syllable.test(piece.toLowerCase())) return 0;
                count += 1;
            }
        }
        return count;
    }

    function romancheck(text) {
        const lines = text.split(/\r?\n/);
        let head = 0;
        while (head < lines.length && lines[head].startsWith('//')) head += 1;
        const s = settingsof(lines.slice(0, head));
        // Option lines are settings, not text.
        const body = lines.filter((line) => !/^[ \t]*\/\//.test(line)).join('\n');
        const {text: plain, framed} = unframed(body, s.wxoff, s.wxon);
        const wordchars = 'A-Za-z' + (s.delim.length === 1 && !/\s/.test(s.delim) ?
                                           escaped(s.delim) : '') + escaped(s.nath);
        const result = {headlines: s.headlines, framed, syllablewords: 0, joined: 0, other: 0};
        for (const word of plain.match(new RegExp('[' + wordchars + ']+', 'g')) || []) {
            if (!/[A-Za-z]/.test(word)) continue;
            const n = syllablesof(word, s);
            if (n === 0) {
                result.other += 1;
            } else {
                result.syllablewords += 1;
                if (n >= 2) result.joined += 1;
            }
        }
        result.roman = (result.joined >= 2 && result.syllablewords >= 2 * result.other) ||
                       (result.headlines >= 1 && result.syllablewords > result.other);
        return result;
    }

    // Shift-JIS bytes as a string of their ASCII: each double-byte character (whose trail byte
    // may be an ASCII letter) and each other byte past ASCII become one non-letter.
    function asciitext(bytes) {
        const out = [];
        for (let i = 0; i < bytes.length; ++i) {
            const b = bytes[i];
            if (b < 0x80) {
                out.push(String.fromCharCode(b));
            } else {
                out.push('\u25a1');
                if (((b >= 0x81 && b <= 0x9f) || (b >= 0xe0 && b <= 0xfc)) && i + 1 < bytes.length) {
                    i += 1;
                }
            }
        }
        return out.join('');
    }

    const api = Object.freeze({romancheck, asciitext});
    if (typeof module === 'object' && module.exports) module.exports = api;
    else root.kovaRoman = api;
})(typeof self === 'object' ? self : this);

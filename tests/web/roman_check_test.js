// The page's check for WX-Roman (web/roman_check.js), held against what veldra really writes
// and against real text that is no WX-Roman: KOVA text, UTF-8 Korean, English prose and code.
//   KOVA_VELDRA=... KOVA_KOVACONV=... KOVA_MAKE_DOCUMENT=... KOVA_SOURCE=... KOVA_MANPAGES=...
//   node --test THIS          (KOVA_MANPAGES: the manual pages as the build made them)
'use strict';

const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');

const {romancheck, asciitext} = require(path.join(process.env.KOVA_SOURCE, 'web/roman_check.js'));

const source = (name) => fs.readFileSync(path.join(process.env.KOVA_SOURCE, name));
const run = (program, args, input) =>
    execFileSync(program, args, {input, maxBuffer: 1 << 26, stdio: ['pipe', 'pipe', 'ignore']});
const document = (seed, size, ...shape) =>
    run(process.env.KOVA_MAKE_DOCUMENT, [String(seed), String(size), ...shape], '');
const checkbytes = (bytes) => romancheck(asciitext(bytes));

const kovatexts = {
    'the sample letter': source('samples/letter.kova'),
    'a PC-98 document': document(31, 20000),
    'a DOS/V document': document(32, 20000, 'dosv', 'crlf'),
};

test('what veldra writes reads as WX-Roman, under any of its settings', () => {
    const optionsets = [[], ['-capon'], ['-vvoice'], ['-norm'], ['-delim=_'], ['-delim='],
                        ['-wxoff=<<', '-wxon=>>'], ['-nath=#', '-seox'], ['-capon', '-dosv'],
                        ['-optrm', '-capon']];
    for (const [name, kova] of Object.entries(kovatexts)) {
        for (const words of optionsets) {
            const dosv = name.includes('DOS/V') ? ['-dosv'] : [];
            const roman = run(process.env.KOVA_VELDRA, words.concat(dosv), kova);
            const evidence = checkbytes(roman);
            assert.ok(evidence.roman, `veldra ${words.join(' ')} on ${name}: ` +
                                      JSON.stringify(evidence));
        }
    }
});

test('text that is no WX-Roman does not read as it', () => {
    const texts = {
        ...kovatexts,
        'the UTF-8 letter': source('samples/letter.utf8.txt'),
        "kovaconv's UTF-8 of a document": run(process.env.KOVA_KOVACONV, ['-replace'],
                                              kovatexts['a PC-98 document']),
        'the README': source('README.md'),
        'the licence': source('LICENSE'),
        'the NEWS': source('NEWS'),
        "veldra's manual page": fs.readFileSync(path.join(process.env.KOVA_MANPAGES, 'veldra.1')),
        'C++ source': source('common/options.cpp'),
        'a format line': Buffer.from('printf("%.*s\\n", n, text); // the first n bytes\n'),
        'one roman word': Buffer.from('an-nyeong\n'),
        'English with hyphens': Buffer.from(
            'A re-do of the well-known co-op, a so-so e-mail; a one-off.\n'),
    };
    for (const [name, bytes] of Object.entries(texts)) {
        const evidence = checkbytes(bytes);
        assert.ok(!evidence.roman, name + ': ' + JSON.stringify(evidence));
    }
});

test('roman typed by hand reads as WX-Roman, with its marks and letters', () => {
    for (const text of ['hak-kyo ga-seo gong-bu-han-da.\n',
                        'HakKyo GaSeo GongBuHanDa.\n',
                        'hak-kyo ga-seo gong-bu-han-da. kyang [Seoul, 1996] *k\n']) {
        assert.ok(romancheck(text).roman, text);
    }
    assert.equal(romancheck('hak-kyo [Seoul, e-mail] ga-seo *k\n').framed, 1);
});

test("veldra's head lines give the delimiter and the marks the rest is read with", () => {
    const underscored = 'hak_kyo ga_seo gong_bu_han_da\n';
    assert.ok(!romancheck(underscored).roman);
    const withdelim = romancheck('//delim _\n' + underscored);
    assert.equal(withdelim.headlines, 1);
    assert.ok(withdelim.roman, JSON.stringify(withdelim));

    // English framed by marks of its own: outside them only roman is left.
    const framed = 'hak-kyo <<the school, in English>> ga-seo <<went there>> gong-bu <<and so on' +
                   ' with many words>>\n';
    assert.ok(!romancheck(framed).roman);
    const withmarks = romancheck('//wxoff <<\n//wxon >>\n' + framed);
    assert.equal(withmarks.framed, 3);
    assert.ok(withmarks.roman, JSON.stringify(withmarks));

    // A delimiter "=" is written after one more "=".
    assert.ok(romancheck('//delim ==\nhak=kyo ga=seo\n').roman);
    // An option line that is none of veldra's head lines proves nothing.
    assert.equal(romancheck('//vvoice\nhak\n').headlines, 0);
});

test('the ASCII of Shift-JIS skips the trail bytes of double-byte characters', () => {
    // ャ is 83 61: its trail byte is an "a", and no letter of the text.
    const text = asciitext(Buffer.from([0x83, 0x61, 0x83, 0x6e, 0x20, 0x68, 0x61, 0x6b, 0x0a]));
    assert.equal(text.replace(/[^\x00-\x7f]/g, '#'), '## hak\n');
    assert.equal(asciitext(Buffer.from('abc')), 'abc');
});

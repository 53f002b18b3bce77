// The page's rules about inputs and results (web/guide.js): which input fits which
// conversion, what the page suggests instead, the names of downloads, failures in words.
//   KOVA_SOURCE=... node --test THIS
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const test = require('node:test');

const guide = require(path.join(process.env.KOVA_SOURCE, 'web/guide.js'));

const modes = ['kova-to-utf8', 'kova-to-roman', 'roman-to-kova', 'utf8-to-kova'];

test('each kind of file fits the conversions that read it, and is sent to one that does', () => {
    // kind -> the suggestion for each mode in order; '' where the file fits.
    const table = {
        'kova': ['', '', 'kova-to-roman', 'kova-to-utf8'],
        'utf-8': ['utf8-to-kova', 'utf8-to-kova', 'utf8-to-kova', ''],
        'roman': ['roman-to-kova', 'roman-to-kova', '', 'roman-to-kova'],
        'text': ['', '', '', ''],
    };
    for (const [kind, suggestions] of Object.entries(table)) {
        modes.forEach((mode, i) => {
            const fit = guide.fit(mode, {kind, layout: 'pc98'});
            assert.equal(fit ? fit.suggest : '', suggestions[i], kind + ' in ' + mode);
        });
    }
    assert.equal(guide.fit('kova-to-roman', {kind: 'utf-8'}).text,
                 'This file is UTF-8 text, not KOVA text.');
    assert.equal(guide.fit('roman-to-kova', {kind: 'kova', layout: 'dosv'}).text,
                 'This file is KOVA text, not WX-Roman.');
    // EUC-KR is read by none of them: said, with nothing to switch to.
    for (const mode of modes) {
        const fit = guide.fit(mode, {kind: 'euc-kr'});
        assert.match(fit.text, /^This file reads as EUC-KR text/);
        assert.equal(fit.suggest, null);
    }
});

test('pasted text is Unicode: Korean fits the conversions from KOVA text', () => {
    const hangul = guide.textkind('학교 가서 공부한다', false);
    const roman = guide.textkind('hak-kyo ga-seo', true);
    assert.equal(hangul.kind, 'hangul');
    assert.equal(guide.textkind('Seoul 1996 학', false).kind, 'text');
    for (const mode of ['kova-to-utf8', 'kova-to-roman', 'utf8-to-kova']) {
        assert.equal(guide.fit(mode, hangul), null, mode);
        assert.equal(guide.fit(mode, roman).suggest, 'roman-to-kova', mode);
    }
    assert.deepEqual(guide.fit('roman-to-kova', hangul),
                     {text: 'This text is Hangul, not WX-Roman.', suggest: 'kova-to-roman'});
    assert.equal(guide.fit('roman-to-kova', roman), null);
});

test('the kind of a file follows the guess first, and the roman check where it found none', () => {
    assert.deepEqual(guide.kindof('dosv', true), {kind: 'kova', layout: 'dosv'});
    assert.deepEqual(guide.kindof('utf-8', true), {kind: 'utf-8'});
    assert.deepEqual(guide.kindof('euc-kr', false), {kind: 'euc-kr'});
    assert.deepEqual(guide.kindof('none', true), {kind: 'roman'});
    assert.deepEqual(guide.kindof('none', false), {kind: 'text'});
    assert.equal(guide.kindname({kind: 'kova', layout: 'dosv'}), 'DOS/V');
    assert.equal(guide.kindname({kind: 'kova', layout: 'pc98'}), 'PC-98');
});

test("a download's name is never its input's", () => {
    const endings = {'kova-to-utf8': '.utf8.txt', 'kova-to-roman': '.roman.txt',
                     'roman-to-kova': '.kova.txt', 'utf8-to-kova': '.kova.txt'};
    const names = ['letter.kova', 'old.kova', 'letter.txt', 'letter.utf8.txt', 'LETTER.ROMAN.TXT',
                   'letter.kova.txt', 'letter.roman.txt', 'letter', '.kova', 'a.b.c', 'pasted',
                   'x.new.kova.txt', 'x.UTF8.txt'];
    for (const name of names) {
        for (const mode of modes) {
            for (const partial of [false, true]) {
                const result = guide.resultname(name, mode, partial);
                assert.notEqual(result.toLowerCase(), name.toLowerCase(), name + ' ' + mode);
                assert.ok(result.endsWith((partial ? '.partial' : '') + endings[mode]), result);
            }
        }
    }
    assert.equal(guide.resultname('old.kova', 'roman-to-kova'), 'old.kova.txt');
    assert.equal(guide.resultname('letter.kova', 'kova-to-utf8'), 'letter.utf8.txt');
    assert.equal(guide.resultname('letter.kova.txt', 'utf8-to-kova'), 'letter.new.kova.txt');
    assert.equal(guide.resultname('brief.kova', 'kova-to-roman', true),
                 'brief.partial.roman.txt');
});

test('names in one zip are made unique, folders kept', () => {
    const taken = new Set();
    assert.deepEqual(['d/a.utf8.txt', 'd/A.utf8.txt', 'd/a.utf8.txt', 'e/a.utf8.txt', 'README']
                         .map((n) => guide.uniquename(n, taken)),
                     ['d/a.utf8.txt', 'd/A (2).utf8.txt', 'd/a (3).utf8.txt', 'e/a.utf8.txt',
                      'README']);
});

test('a failed run is told by its first message, with the line it names', () => {
    assert.deepEqual(guide.failure('line #2 holds a NUL byte\n', 16),
                     {text: 'The conversion stopped before the end: line #2 holds a NUL byte',
                      line: 2});
    assert.deepEqual(guide.failure('\nkovaconv: a.txt: line 3, column 5: bad byte\nmore\n', 9),
                     {text: 'The conversion stopped before the end: kovaconv: a.txt: line 3, ' +
                            'column 5: bad byte', line: 3});
    assert.deepEqual(guide.failure('unknown or illegal option "bogus"\n', 0),
                     {text: 'Nothing was converted: unknown or illegal option "bogus"', line: 0});
    assert.equal(guide.linecount(Buffer.from('a\nb\n')), 2);
    assert.equal(guide.linecount(Buffer.from('a\nb')), 2);
    assert.equal(guide.linecount(Buffer.from('')), 0);
});

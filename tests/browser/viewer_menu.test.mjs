// The viewer's pop-up menu: the shell draws it on a right click (the browser's own menu stays
// shut), it works from the keyboard, and its commands act on the page shown: copy to the
// clipboard, a new font at once that the settings keep, the page saved, and its last table
// exported for a spreadsheet.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {readFile} from 'node:fs/promises';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {openPlaydexOn, WAIT_MS, waitUntil} from './playdex.mjs';

const LIBRARY = `
insert into ToyCategory (Oid, Category, Name) values (1, 'AB', 'Activity boards');
insert into Toys (Oid, ToyNum, UserToyNum, Name, Branch, DateAcquired, HireCharge, HireChargeCur)
    values (2, 'AB 0001/01', 'AB1/1', 'Ark, "big" one', 'Base', '2020-01-01', 0, 'GBP'),
           (3, 'AB 0002/01', 'AB2/1', '=Bus & café', 'Base', '2020-01-01', 0, 'GBP'),
           (4, 'AB 0003/01', 'AB3/1', '-1 <Cube>', 'Base', '2020-01-01', 0, 'GBP');
insert into Members (Oid, MemNum, FirstName, LastName, Name, Branch, Joined)
    values (5, 1, 'Ann', 'Lee', 'Ann Lee', 'Base', '2020-03-01');
`;

const VISIBLE_ITEMS = [
    'Copy selected text (Ctrl-C)', 'Copy all (Ctrl-A Ctrl-C)', 'Choose Font...',
    'Refresh document (F5)', 'Save document...', 'Save document with pictures...',
    'Export data in document...'
];

// The rows of a CSV file as Python's csv module reads them.
function csvRows(file) {
    const script = 'import csv, json, sys\n' +
        'with open(sys.argv[1], newline="", encoding="utf-8-sig") as f:\n' +
        '    print(json.dumps(list(csv.reader(f))))\n';
    return JSON.parse(execFileSync('python3', ['-c', script, file], {encoding: 'utf8'}));
}

// The names and contents of a ZIP archive as Python's zipfile module reads them.
function zipFiles(file) {
    const script = 'import json, sys, zipfile\n' +
        'with zipfile.ZipFile(sys.argv[1]) as z:\n' +
        '    print(json.dumps([[n, z.read(n).decode("utf-8")] for n in z.namelist()]))\n';
    return JSON.parse(execFileSync('python3', ['-c', script, file], {encoding: 'utf8'}));
}

const collapse = (value) => value.replace(/\s+/g, ' ').trim();

describe('the viewer\'s pop-up menu', () => {
    let playdex;
    let shell;
    let page;

    before(async () => {
        playdex = await openPlaydexOn(LIBRARY);
        shell = playdex.shell;
        page = playdex.page;
        await playdex.context.grantPermissions(
            ['clipboard-read', 'clipboard-write'], {origin: playdex.program.origin});
    });

    after(async () => {
        if (playdex) await playdex.close();
    });

    const menu = () => page.locator('#menu');
    const viewerFrame = () => page.frames().find((frame) => frame.url().includes('/viewer?'));

    async function showToyList() {
        await shell.newPage(() => shell.chooseMenu('Toys', 'List'), 'the choice of toy lists');
        await shell.newPage(
            () => shell.viewer.locator('input[type=submit][value=Ok]').click(), 'the toy list');
        await shell.waitForViewerText('List of all Toys');
    }

    // A right click on the page, away from its text.
    async function openViewerMenu() {
        await shell.viewer.locator('body').click({button: 'right', position: {x: 600, y: 300}});
        await menu().waitFor({state: 'visible', timeout: WAIT_MS});
    }

    async function choose(caption) {
        await openViewerMenu();
        const item = shell.menuItem(caption);
        assert.equal(await item.count(), 1, `one visible item "${caption}"`);
        await item.click();
        await menu().waitFor({state: 'hidden', timeout: WAIT_MS});
    }

    // Chooses the item and gives the file it downloads, with its proposed name.
    async function download(caption) {
        const offered = page.waitForEvent('download', {timeout: WAIT_MS});
        await choose(caption);
        const file = await offered;
        return {name: file.suggestedFilename(), path: await file.path()};
    }

    // The page as served, without its not-for-print parts, as the export reads it.
    async function servedForPrint() {
        const source = await page.evaluate(async () => {
            const shown = document.getElementById('viewer').contentWindow.location.href;
            return (await fetch(shown)).text();
        });
        return source.replace(/<!-- PRINTOFF -->[\s\S]*?(<!-- PRINTON -->|$)/g, '');
    }

    // The rows with cells of the page's last table, read by the browser's own HTML parser: each
    // cell's text with entities decoded, tags dropped and a line break tag between texts as a
    // line break.
    function lastTableOf(source) {
        return page.evaluate((html) => {
            const parsed = new DOMParser().parseFromString(html, 'text/html');
            for (const br of [...parsed.querySelectorAll('br')]) br.replaceWith('\n');
            const tables = parsed.querySelectorAll('table');
            const table = tables[tables.length - 1];
            const text = (cell) =>
                cell.textContent.replace(/\u00a0/g, ' ').replace(/^\n+/, '').replace(/\n+$/, '');
            return [...table.rows]
                .filter((row) => row.cells.length > 0)
                .map((row) => [...row.cells].map(text));
        }, source);
    }

    test('a right click in the viewer opens the shell\'s menu', async () => {
        await showToyList();
        await viewerFrame().evaluate(() => {
            window.contextMenuKeptShut = null;
            document.addEventListener(
                'contextmenu', (event) => (window.contextMenuKeptShut = event.defaultPrevented));
        });
        await openViewerMenu();
        assert.equal(
            await viewerFrame().evaluate(() => window.contextMenuKeptShut), true,
            'the browser\'s own menu is not opened');
        const captions = await page.locator('#menu .menu-item .menu-caption').evaluateAll(
            (labels) => labels.filter((l) => l.checkVisibility()).map((l) => l.textContent));
        assert.deepEqual(captions, VISIBLE_ITEMS);
        assert.equal(
            await shell.menuItem('Save document with pictures...').getAttribute('title'),
            'This only works for toy picture catalogues');
        // Where the pointer was, inside the viewer.
        const box = await menu().boundingBox();
        const frame = await page.locator('#viewer').boundingBox();
        assert.ok(box.x > frame.x && box.y > frame.y, 'the menu opens over the viewer');

        const focused = () => page.evaluate(() => document.activeElement.textContent);
        await page.keyboard.press('ArrowDown');
        assert.equal(await focused(), VISIBLE_ITEMS[0]);
        await page.keyboard.press('ArrowUp');
        assert.equal(await focused(), VISIBLE_ITEMS[6], 'the arrows go round');
        await page.keyboard.press('Escape');
        await menu().waitFor({state: 'hidden', timeout: WAIT_MS});

        // Enter on "Refresh document (F5)" makes the page again.
        await openViewerMenu();
        for (let i = 0; i < 4; ++i) await page.keyboard.press('ArrowDown');
        assert.equal(await focused(), 'Refresh document (F5)');
        await shell.newPage(() => page.keyboard.press('Enter'), 'the refreshed toy list');
        await shell.waitForViewerText('List of all Toys');

        // A click elsewhere closes it without choosing anything.
        await openViewerMenu();
        const version = await shell.loadedVersion();
        await page.locator('#panel2').click();
        await menu().waitFor({state: 'hidden', timeout: WAIT_MS});
        assert.equal(await shell.loadedVersion(), version, 'nothing was chosen');
    });

    test('the copy items put the page\'s text on the clipboard', async () => {
        await showToyList();
        const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
        const help = 'Copied your choice to the clipboard';

        // One cell's text, selected as with the mouse.
        const cell = await viewerFrame().evaluate(() => {
            const cells = [...document.querySelectorAll('td')];
            const chosen = cells.find((td) => td.textContent.startsWith('Ark'));
            const range = document.createRange();
            range.selectNodeContents(chosen);
            getSelection().removeAllRanges();
            getSelection().addRange(range);
            return chosen.textContent;
        });
        await choose('Copy selected text (Ctrl-C)');
        await shell.waitForPanel(0, help);
        assert.equal(await clipboard(), cell);

        await viewerFrame().evaluate(() => getSelection().removeAllRanges());
        await choose('Copy selected text (Ctrl-C)');
        await shell.waitForPanel(0, 'Nothing to copy');
        assert.equal(await clipboard(), cell, 'nothing copied, the clipboard keeps its text');

        await choose('Copy all (Ctrl-A Ctrl-C)');
        const text = await shell.viewerText();
        await waitUntil(
            clipboard, (copied) => collapse(copied) === collapse(text), 'the whole page copied');
        assert.match(await clipboard(), /=Bus & café/);
        await shell.waitForPanel(3, '');
    });

    test('Save document offers the page, and with pictures an archive of it', async () => {
        await showToyList();
        const plain = await download('Save document...');
        assert.equal(plain.name, 'List of all Toys.html');
        const saved = await readFile(plain.path, 'utf8');
        assert.match(saved, /<title>List of all Toys<\/title>/);
        assert.match(saved, /=Bus &amp; café/);
        assert.doesNotMatch(saved, /bridge\.js/, 'the page as the program made it');

        const archive = await download('Save document with pictures...');
        assert.equal(archive.name, 'List of all Toys.zip');
        assert.deepEqual(zipFiles(archive.path), [['List of all Toys.html', saved]]);
    });

    test('Export data in document writes the last table as CSV', async () => {
        // The toy list, whose cells need quoting or look like formulas, and a member's page,
        // whose last table follows the banner's and has parts that are not printed.
        const pages = [
            ['List of all Toys', showToyList],
            [
                'View Member 1',
                async () => {
                    await showToyList();
                    await shell.newPage(() => shell.chooseMenu('Members', 'List'), 'lists');
                    await shell.newPage(
                        () => shell.viewer.locator('input[type=submit][value=Ok]').click(),
                        'the member list');
                    await shell.newPage(
                        () => shell.viewer.locator('a[href="member://1"]').click(), 'Ann Lee');
                },
            ],
        ];
        const exported = {};
        for (const [title, show] of pages) {
            await show();
            const source = await servedForPrint();
            assert.ok((source.match(/<table/gi) ?? []).length >= 1, `${title} has a table`);
            const expected = (await lastTableOf(source))
                .map((row) => row.map((cell) => (/^[=+\-@\t\r]/.test(cell) ? "'" + cell : cell)));
            const file = await download('Export data in document...');
            assert.equal(file.name, `${title}.csv`);
            const bytes = await readFile(file.path);
            assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf], 'UTF-8 with a BOM');
            // Cells here hold no carriage return: each CR LF ends a row.
            const text = bytes.toString('utf8');
            assert.ok(text.endsWith('\r\n'), 'the last row ends in CR LF');
            assert.equal(text.split('\r\n').length - 1, expected.length, 'a CR LF a row');
            exported[title] = csvRows(file.path);
            assert.deepEqual(exported[title], expected, `the rows and cells of ${title}`);
            await shell.waitForPanel(0, '');
        }
        assert.deepEqual(
            exported['List of all Toys'].slice(1).map((row) => row[1]),
            ['Ark, "big" one', '\'=Bus & café', '\'-1 <Cube>'],
            'the names as a spreadsheet gets them');
        assert.deepEqual(exported['View Member 1'][1], ['Name', 'Ann Lee'], 'the last table');
    });

    test('Choose Font changes the viewer\'s font at once and the settings keep it', async () => {
        await showToyList();
        const fontOf = (selector) => shell.viewer.locator(selector).first().evaluate((element) => {
            const style = getComputedStyle(element);
            return {family: style.fontFamily, size: style.fontSize};
        });
        const before = await fontOf('td');
        assert.doesNotMatch(before.family, /Georgia/);

        await choose('Choose Font...');
        const dialog = page.frameLocator('#modals iframe.modal-dialog');
        await dialog.locator('#cboFont').selectOption('Georgia');
        await dialog.locator('#cboSize').selectOption('14');
        await shell.newPage(
            () => dialog.locator('input[type=submit][value=OK]').click(), 'the page in Georgia');
        await page.locator('#modals .modal-window').waitFor({state: 'detached', timeout: WAIT_MS});

        // 14 points are 18.6667 pixels.
        const chosen = {family: /^"?Georgia"?, sans-serif$/, size: '18.6667px'};
        const check = async (what) => {
            // The page's own rules name a font and size for these.
            for (const selector of ['body', 'td, th, p']) {
                const font = await fontOf(selector);
                assert.match(font.family, chosen.family, `${selector} of ${what}`);
                assert.equal(font.size, chosen.size, `${selector} of ${what}`);
            }
        };
        await check('the page shown');
        assert.equal(await shell.viewer.locator('title').textContent(), 'List of all Toys');

        const settings = path.join(playdex.dataDir, 'home', 'config', 'playdex.ini');
        const ini = await readFile(settings, 'utf8');
        assert.match(ini, /^FontName=Georgia\r?$/m);
        assert.match(ini, /^FontSizeScreen=14\r?$/m);

        // The main window opened again, and a page made afterwards, keep it.
        await page.reload();
        await shell.waitForRunning();
        await shell.waitForViewerText('List of all Toys');
        await check('the page after a reload');
        await shell.newPage(() => shell.toolbarButton('Home').click(), 'the welcome page');
        await check('the welcome page');
    });

    test('Ctrl + and Ctrl - make the text of the page shown larger and smaller at once', async () => {
        await showToyList();
        const sizeOf = () => shell.viewer.locator('td').first().evaluate(
            (element) => parseFloat(getComputedStyle(element).fontSize));
        const before = await sizeOf();
        // A point is 4/3 of a pixel.
        await shell.newPage(() => shell.viewer.locator('body').press('Control+Equal'), 'larger');
        assert.ok(Math.abs(await sizeOf() - (before + 4 / 3)) < 0.01, 'one point larger');
        assert.equal(await shell.viewer.locator('title').textContent(), 'List of all Toys');
        await shell.newPage(() => shell.viewer.locator('body').press('Control+Minus'), 'smaller');
        await shell.newPage(() => shell.viewer.locator('body').press('Control+Minus'), 'smaller');
        assert.ok(Math.abs(await sizeOf() - (before - 4 / 3)) < 0.01, 'one point smaller');
    });
});

// Printing a page with its header and footer, and the browser's own Back, Forward and reload
// moving through the program's screens.
import assert from 'node:assert/strict';
import {execFile} from 'node:child_process';
import {mkdtemp, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {promisify} from 'node:util';

import {isoDay, openPlaydexOn, waitUntil} from './playdex.mjs';

const execFileAsync = promisify(execFile);
const MONTHS = [
    'January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September',
    'October', 'November', 'December'
];

const ORGANISATION = 'Riverside Toys & Games';
const PRINTER_POINTS = 14;
const TOYS_OUT = 110;

// One family has borrowed many toys, all overdue, so its loan sheet fills several pages and the
// welcome page links to it.
const LIBRARY = `
insert into ToyCategory (Oid, Category, Name) values (1, 'AB', 'Activity boards');
insert into Members (Oid, MemNum, Branch, Name, FirstName, LastName, Address, Joined) values
    (1001, 1, 'Base', 'Ann Archer', 'Ann', 'Archer', '1 Mill Lane', '2020-01-01'),
    (1002, 2, 'Base', 'Ben Baker', 'Ben', 'Baker', '2 Mill Lane', '2020-01-01'),
    (1003, 3, 'Base', 'Cat Cooper', 'Cat', 'Cooper', '3 Mill Lane', '2020-01-01');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${TOYS_OUT})
INSERT INTO Toys (Oid, ToyNum, UserToyNum, Name, Branch, DateAcquired, WrittenOff, HireCharge,
                  HireChargeCur)
SELECT 3000 + i, printf('AB %04d/01', i), 'AB' || i || '/1', 'Stacking toy ' || i, 'Base',
       '2020-01-01', 0, 0, 'GBP' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${TOYS_OUT})
INSERT INTO ToyLoan (Oid, ToyNum, MemNum, Borrowed, DueBack)
SELECT 6000 + i, printf('AB %04d/01', i), 1, '${isoDay(-20)}', '${isoDay(-6)}' FROM n;
`;

const SETTINGS = `[User]
TitleBar=${ORGANISATION}
FontSizePrinter=${PRINTER_POINTS}
`;

// Every frame's print() is noted before it runs, with the page it prints.
function notePrinting() {
    const print = window.print;
    window.print = function() {
        const top = window.top;
        top.__printed = top.__printed || [];
        top.__printed.push({
            address: location.pathname + location.search,
            page: document.documentElement.outerHTML,
        });
        return print.call(window);
    };
}

describe('printing and the browser history', () => {
    let playdex;
    let shell;
    let page;
    let folder;

    before(async () => {
        playdex = await openPlaydexOn(LIBRARY, {ini: SETTINGS});
        shell = playdex.shell;
        page = playdex.page;
        await playdex.context.addInitScript(notePrinting);
        folder = await mkdtemp(path.join(tmpdir(), 'playdex-print-'));
    });

    after(async () => {
        if (playdex) await playdex.close();
        if (folder) await rm(folder, {recursive: true, force: true});
    });

    const viewerTitle = () => shell.viewer.locator('title').textContent();
    const position = () => page.evaluate(() => history.state && history.state.position);

    // The text of one band of a printed page: the whole page, or its top or bottom margin.
    async function pdfText(file, pageNumber, band, size) {
        const margin = 57;  // 2 cm
        const area = band === 'header' ? ['-y', '0', '-H', String(margin)] :
            band === 'footer' ? ['-y', String(size.height - margin), '-H', String(margin)] :
                                [];
        const crop = area.length ? ['-x', '0', '-W', String(size.width), ...area] : [];
        const {stdout} = await execFileAsync(
            'pdftotext',
            ['-f', String(pageNumber), '-l', String(pageNumber), ...crop, '-layout', file, '-']);
        return stdout.replace(/\s+/g, ' ').trim();
    }

    test('Print prints the page with header and footer, and nothing not for print', async () => {
        await shell.newPage(
            () => shell.viewer.locator('a[href="loansheet://1"]').first().click(),
            'the loan sheet of member 1');
        const title = await viewerTitle();
        assert.ok(title.length > 0, 'the loan sheet has a title');
        assert.match(
            await shell.viewerText(), /click here to book in all/,
            'the screen shows the help that is not for print');

        await shell.toolbarButton('Print').click();
        const printed = await waitUntil(
            () => page.evaluate(() => window.__printed || []), (calls) => calls.length === 1,
            'the print dialog to be opened once');
        const [{address, page: printedPage}] = printed;
        assert.match(address, /^\/print\?v=\d+$/, 'a frame of its own prints the page');

        // The page as printed, on its own in a tab: the same document window.print() printed.
        const paper = await playdex.context.newPage();
        try {
            await paper.goto(playdex.program.origin + address);
            assert.equal(
                await paper.evaluate(() => document.documentElement.outerHTML), printedPage,
                'the page printed is the page the program serves to print');
            await paper.emulateMedia({media: 'print'});
            const look = await paper.evaluate(() => {
                const link = document.querySelector('a[href^="toy://"]');
                const style = getComputedStyle(link);
                return {
                    body: getComputedStyle(document.body).fontSize,
                    link: style.color,
                    around: getComputedStyle(link.parentElement).color,
                    underline: style.textDecorationLine,
                };
            });
            assert.ok(
                Math.abs(parseFloat(look.body) - (PRINTER_POINTS * 96) / 72) < 0.01,
                `the page prints in the printer font size, not ${look.body}`);
            assert.equal(
                look.link, look.around, 'links print in the colour of the text around them');
            assert.equal(look.underline, 'none', 'links print without underline');

            const file = path.join(folder, 'loan sheet.pdf');
            await paper.pdf({path: file, preferCSSPageSize: true});
            const {stdout: info} = await execFileAsync('pdfinfo', [file]);
            const pages = Number(/^Pages:\s+(\d+)/m.exec(info)[1]);
            const [, width, height] = /^Page size:\s+([\d.]+) x ([\d.]+)/m.exec(info);
            const size = {width: Math.floor(Number(width)), height: Math.floor(Number(height))};
            assert.ok(pages >= 3, `${TOYS_OUT} toys fill at least three pages, not ${pages}`);
            assert.ok(size.height > size.width, 'the loan sheet prints in portrait');

            const today = new Date();
            const printedOn = new RegExp(
                `^${today.getDate()} ${MONTHS[today.getMonth()]} ` +
                `${today.getFullYear()} \\d\\d:\\d\\d `);
            for (let number = 1; number <= pages; ++number) {
                const header = await pdfText(file, number, 'header', size);
                const footer = await pdfText(file, number, 'footer', size);
                const whole = await pdfText(file, number, 'page', size);
                assert.ok(header.includes(ORGANISATION), `page ${number} header: ${header}`);
                assert.equal(
                    header.includes(title), number > 1,
                    `the title is in the header from page 2 on (page ${number}: ${header})`);
                assert.match(footer, printedOn, `page ${number} footer starts with the date`);
                assert.ok(footer.endsWith(`Page ${number}`), `page ${number} footer: ${footer}`);
                for (const absent of ['click here to book in all', 'Statistics', 'Search'])
                    assert.ok(!whole.includes(absent), `page ${number} prints no "${absent}"`);
            }
        } finally {
            await paper.close();
        }
        // The viewer shows the page as printed until the next page.
        assert.doesNotMatch(await shell.viewerText(), /click here to book in all/);
    });

    test('the browser\'s Back, Forward and reload move through the screens', async () => {
        // Three screens: a list from the menu, a member from the list, the member's history.
        await shell.newPage(() => shell.chooseMenu('Members', 'List'), 'the member list form');
        await shell.newPage(
            () => shell.viewer.locator('input[type=submit][value=Ok]').click(), 'the member list');
        await shell.waitForViewerText('Ben Baker');
        const list = await viewerTitle();
        await shell.newPage(
            () => shell.viewer.locator('a[href="member://2"]').click(), 'the member page');
        const member = await viewerTitle();
        await shell.newPage(
            () => shell.viewer.locator('a[href="history://2"]').click(), 'the member\'s history');
        const third = await viewerTitle();
        assert.equal(new Set([list, member, third]).size, 3, 'three different screens');
        await waitUntil(position, (at) => at === 2, 'the tab to hold an entry per screen');

        const showing = (title) => waitUntil(viewerTitle, (shown) => shown === title, title);
        await page.goBack();
        await showing(member);
        await page.goBack();
        await showing(list);
        await page.goForward();
        await showing(member);
        await waitUntil(position, (at) => at === 1, 'the tab to stay on the screen shown');

        await page.reload();
        await shell.waitForRunning();
        await showing(member);

        await page.goBack();
        await showing(list);
        // The program went back too: its stack is empty, so its own Back shows the welcome
        // page.
        await shell.newPage(() => shell.toolbarButton('Back').click(), 'the page Back leads to');
        await shell.waitForViewerText('Welcome to Playdex');

        // That was a new screen: nothing lies forward any more. (The tab moves back by itself at
        // once, so only the first move is waited for.)
        await page.goForward({waitUntil: 'commit'});
        await waitUntil(position, (at) => at === 0, 'the tab to come back to the current screen');
        assert.match(await shell.viewerText(), /Welcome to Playdex/);

        // On the welcome screen itself Back does nothing, and never leaves the program.
        await shell.chooseMenu('Tools', 'Pause');
        await waitUntil(
            () => shell.toolbarButton('Back').isDisabled(), (disabled) => disabled,
            'Back to be disabled on the welcome screen');
        await page.goBack({waitUntil: 'commit'});
        await waitUntil(position, (at) => at === 0, 'the tab to come back to the welcome screen');
        assert.equal(new URL(page.url()).origin, playdex.program.origin, 'still the main window');
        assert.match(await shell.viewerText(), /Welcome to Playdex/);
    });
});

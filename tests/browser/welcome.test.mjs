// The welcome page, the summary pages and the year calendar, on a database with a few toys,
// members and loans: the clouds lead where they name, the calendar's days to their summaries.
import assert from 'node:assert/strict';
import {execFileSync, spawn} from 'node:child_process';
import {existsSync} from 'node:fs';
import {mkdir, mkdtemp, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {openBrowser, Program, Shell, WAIT_MS, waitUntil} from './playdex.mjs';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const ORGANISATION = 'Toys & Games <Library>';

function executable() {
    return process.env.PLAYDEX_EXECUTABLE ?? path.resolve(HERE, '..', '..', 'build', 'playdex');
}

// The program on a data folder of our choosing, so that a second run finds the first's files.
async function startOn(dataDir) {
    const child = spawn(
        executable(),
        [
            '--data', dataDir, '--port', '0', '--no-browser', '--test-screens', '--modal-timeout',
            '3'
        ],
        {stdio: ['ignore', 'pipe', 'pipe']});
    const program = new Program(child, dataDir);
    await program.ready();
    return program;
}

async function stopKeepingData(program) {
    program.child.kill('SIGTERM');
    const {code} = await program.exit;
    assert.equal(code, 0, 'the first run ends cleanly');
}

// The program makes its own database with every table; the rows are then written into it.
const ROWS = `
insert into Toys (Oid, ToyNum, UserToyNum, Name, DateAcquired, WrittenOff, Branch) values
    (1001, 'AB 0001/01', 'AB1/1', 'Ark', '2011-03-07', 0, 'Base'),
    (1002, 'AB 0002/01', 'AB2/1', 'Ball', '2011-03-08', 0, 'Base'),
    (1003, 'PY 0001/01', 'PY1/1', 'Puzzle', '2010-07-01', 0, 'Base'),
    (1004, 'PY 0002/01', 'PY2/1', 'Leap toy', '2012-02-29 18:30:00', 0, 'Base'),
    (1005, 'PY 0003/01', 'PY3/1', 'March toy', '2012-03-01', 0, 'Base');
insert into Members (Oid, MemNum, Name, Title, FirstName, LastName, Joined, Branch) values
    (2001, 5, 'Mrs Ann Archer', 'Mrs', 'Ann', 'Archer', '2011-03-09', 'NTH'),
    (2002, 6, 'Bob Brown', '', 'Bob', 'Brown', '2010-06-01', 'Base');
insert into ToyLoan (Oid, ToyNum, MemNum, Borrowed, DueBack) values
    (3001, 'AB 0001/01', 5, '2011-03-10', '2011-03-17');
insert into History (Oid, ToyNum, MemNum, Borrowed, Returned) values
    (4001, 'PY 0001/01', 6, '2010-07-04', '2010-07-11');
`;

async function fixtureDataFolder() {
    const dataDir = await mkdtemp(path.join(tmpdir(), 'playdex-data-'));
    await stopKeepingData(await startOn(dataDir));
    const database = path.join(dataDir, 'home', 'data', 'Playdex(v70).abs');
    assert.ok(existsSync(database), 'the first run made the database');
    execFileSync('sqlite3', [database], {input: ROWS});
    const config = path.join(dataDir, 'home', 'config');
    await mkdir(config, {recursive: true});
    await writeFile(path.join(config, 'playdex.ini'), `[User]\nTitleBar=${ORGANISATION}\n`);
    return dataDir;
}

describe('welcome, summary and calendar pages', () => {
    let program;
    let browser;
    let shell;

    before(async () => {
        program = await startOn(await fixtureDataFolder());
        browser = await openBrowser();
        const page = browser.context.pages()[0] ?? (await browser.context.newPage());
        shell = new Shell(page);
        await shell.open(program.url);
    });

    after(async () => {
        if (browser) await browser.close();
        if (program) {
            const {code} = await program.stop();
            assert.equal(code, 0, 'the program ends with exit code 0');
        }
    });

    async function goHome() {
        await shell.newPage(() => shell.toolbarButton('Home').click(), 'the welcome page');
        await shell.waitForViewerText('Welcome');
    }

    // Clicks the link in the viewer and waits for the page it leads to.
    async function follow(locator, what) { await shell.newPage(() => locator.click(), what); }

    async function cloud(id) {
        return shell.viewer.locator(`#${id} a`)
            .evaluateAll(
                (links) =>
                    links.map((a) => [a.textContent, a.getAttribute('href'), a.style.fontSize]));
    }

    async function summaryTitle() { return shell.viewer.locator('th.title').textContent(); }

    async function resultNames() {
        return shell.viewer.locator('tr.result td:nth-child(2)').allTextContents();
    }

    test('the welcome page shows the organisation and the four clouds', async () => {
        await goHome();
        assert.equal(await shell.viewer.locator('h1').textContent(), ORGANISATION);
        assert.equal(await shell.viewer.locator('title').textContent(), 'Welcome to Playdex!');
        assert.deepEqual(await cloud('categories'), [
            ['AB', 'toys://AB', '166.667%'],
            ['PY', 'toys://PY', '200%'],
        ]);
        assert.deepEqual(await cloud('members'), [['5', 'loansheet://5', '200%']]);
        assert.deepEqual(await cloud('history'), [['2010', 'lhistory://2010', '200%']]);
        assert.deepEqual(await cloud('branchCloud'), [
            ['Base', 'branch://Base', '200%'],
            ['NTH', 'branch://NTH', '200%'],
        ]);
    });

    test('the sidebar counts the problems in the log', async () => {
        const counts = async () => {
            if (await shell.viewer.locator('span.errors').count() === 0) return null;
            return {
                warnings: Number(await shell.viewer.locator('span.warnings').textContent()),
                errors: Number(await shell.viewer.locator('span.errors').textContent()),
            };
        };
        await goHome();
        const before = await counts();
        // The test bench's Throw button raises a problem the window reports and logs as an error.
        await shell.openTestBench();
        await shell.newPage(() => shell.benchButton('Throw').click(), 'the error report');
        await goHome();
        const afterThrow = await counts();
        assert.ok(afterThrow, 'the sidebar says the log has changed');
        assert.match(await shell.viewerText(), /Log has changed/);
        assert.ok(
            afterThrow.errors >= (before?.errors ?? 0) + 1, JSON.stringify({before, afterThrow}));
        assert.ok(afterThrow.warnings >= (before?.warnings ?? 0));
        assert.equal(
            await shell.viewer.getByRole('link', {name: 'View the log'}).getAttribute('href'),
            'viewlog');
    });

    test('a category of the cloud leads to its toy list', async () => {
        await goHome();
        const sent = shell.page.waitForRequest(
            (request) => request.url().endsWith('/event') &&
                JSON.parse(request.postData() ?? '{}').type === 'click',
            {timeout: WAIT_MS});
        await follow(shell.viewer.locator('#categories a', {hasText: 'PY'}), 'the toy list');
        assert.equal(JSON.parse((await sent).postData()).href, 'toys://PY');
        const text = await shell.viewerText();
        assert.doesNotMatch(text, /Cannot process a message/);
        assert.doesNotMatch(text, /Toys & Games/, 'the welcome page is gone');
    });

    test('the summary pages list what happened in their days', async () => {
        await goHome();
        await follow(shell.viewer.getByRole('link', {name: 'Calendar', exact: true}), 'this year');
        const thisYear = String(new Date().getFullYear());
        assert.equal(await shell.viewer.locator('h1').textContent(), thisYear);

        // The years in which something happened, each a link to its calendar.
        const years = await shell.viewer.locator('p.years a').allTextContents();
        assert.deepEqual(years.filter((y) => y !== thisYear), ['2010', '2011', '2012']);

        await follow(shell.viewer.locator('p.years a', {hasText: '2012'}), 'the year 2012');
        assert.equal(
            await shell.viewer.locator('title').textContent(),
            'Playdex activities in the year 2012');
        await follow(shell.viewer.getByRole('link', {name: 'February', exact: true}), 'Feb 2012');
        assert.equal(await summaryTitle(), 'February 2012');
        assert.deepEqual(await resultNames(), ['Leap toy']);
        assert.match(await shell.viewerText(), /1 item\(s\)/);
        // The month's calendar has 29 days, the last one active, and its cells take their style.
        const days =
            await shell.viewer.locator('table.calendar td a[href*="day="]').allTextContents();
        assert.deepEqual(days, ['29']);
        assert.match(
            await shell.viewer.locator('table.calendar td.calendarDay')
                .first()
                .evaluate((cell) => getComputedStyle(cell).fontFamily),
            /Arial/);

        // A month, and the week of Monday 7 March 2011, which runs to Sunday 13 March.
        await goHome();
        await follow(shell.viewer.getByRole('link', {name: 'Calendar', exact: true}), 'this year');
        await follow(shell.viewer.locator('p.years a', {hasText: '2011'}), 'the year 2011');
        await follow(shell.viewer.getByRole('link', {name: 'March', exact: true}), 'March 2011');
        assert.equal(await summaryTitle(), 'March 2011');
        assert.deepEqual(await resultNames(), ['Ark', 'Ball', 'Mrs Ann Archer']);
        await follow(
            shell.viewer.locator('td.calendarWeek a').filter({hasText: /^10$/}), 'week 10 of 2011');
        assert.equal(await summaryTitle(), 'Week 10 of 2011');
        assert.deepEqual(await resultNames(), ['Ark', 'Ball', 'Mrs Ann Archer']);

        // The links beside the calendar.
        await follow(shell.viewer.getByRole('link', {name: 'On loan', exact: true}), 'on loan');
        assert.equal(await summaryTitle(), 'Toys on loan');
        assert.deepEqual(await resultNames(), ['Ark']);
        await follow(shell.viewer.getByRole('link', {name: 'Overdue', exact: true}), 'overdue');
        assert.equal(await summaryTitle(), 'Toys overdue');
        assert.deepEqual(await resultNames(), ['Ark']);
        await follow(shell.viewer.getByRole('link', {name: 'Today', exact: true}), 'today');
        const today = new Date();
        const two = (n) => String(n).padStart(2, '0');
        assert.equal(
            await summaryTitle(),
            `${two(today.getDate())}/${two(today.getMonth() + 1)}/${today.getFullYear()}`);
    });

    test('the year calendar links each active day to its summary', async () => {
        await goHome();
        await follow(shell.viewer.getByRole('link', {name: 'Calendar', exact: true}), 'this year');
        await follow(shell.viewer.locator('p.years a', {hasText: '2011'}), 'the year 2011');
        const links = await shell.viewer.locator('table.calendar td a[href*="day="]')
                          .evaluateAll((all) => all.map((a) => a.getAttribute('href')));
        assert.deepEqual(links, [
            'calendar?year=2011&month=3&day=7', 'calendar?year=2011&month=3&day=8',
            'calendar?year=2011&month=3&day=9', 'calendar?year=2011&month=3&day=10'
        ]);
        const expected = {7: ['Ark'], 8: ['Ball'], 9: ['Mrs Ann Archer'], 10: []};
        for (const [day, names] of Object.entries(expected)) {
            await follow(
                shell.viewer.locator(
                    `table.calendar td a[href="calendar?year=2011&month=3&day=${day}"]`),
                `the summary of ${day} March 2011`);
            assert.equal(await summaryTitle(), `${day.padStart(2, '0')}/03/2011`);
            assert.deepEqual(await resultNames(), names, `the events of ${day} March 2011`);
            await shell.newPage(() => shell.toolbarButton('Back').click(), 'the year 2011 again');
            assert.equal(await shell.viewer.locator('h1').textContent(), '2011');
        }
    });

    test('the search box of the summary page finds by number and by words', async () => {
        await goHome();
        await follow(
            shell.viewer.getByRole('link', {name: 'This month', exact: true}), 'this month');
        const cases = [
            ['5', 'Search for Member 5', ['Mrs Ann Archer']],
            ['ab2', 'Search for Toy AB2/1', ['Ball']],
            ['toy', 'Search for "toy"', ['Leap toy', 'March toy']],
            ['<b>&', 'Search for "<b>&"', []],
        ];
        for (const [typed, title, names] of cases) {
            const box = shell.viewer.locator('input[name=searchWords]');
            await box.fill(typed);
            await shell.newPage(() => box.press('Enter'), `the search for ${typed}`);
            assert.equal(await summaryTitle(), title);
            assert.deepEqual(await resultNames(), names, typed);
            assert.equal(
                await shell.viewer.locator('input[name=searchWords]').inputValue(), typed,
                'the box shows what was typed');
            assert.equal(await shell.viewer.locator('th.title b').count(), 0);
            // Rows without a picture show none.
            assert.equal(await shell.viewer.locator('tr.result img').count(), 0);
        }
    });
});

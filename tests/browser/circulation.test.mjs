// The counter in the browser, as a volunteer works it: a toy number scanned, Tab, a member
// number, Enter confirms the form (never a "Find" button), the booking is confirmed; a late toy is
// booked in with its fine filled in.
import assert from 'node:assert/strict';
import {execFileSync, spawn} from 'node:child_process';
import {mkdir, mkdtemp, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {openBrowser, Program, Shell} from './playdex.mjs';

const HERE = path.dirname(fileURLToPath(import.meta.url));

function executable() {
    return process.env.PLAYDEX_EXECUTABLE ?? path.resolve(HERE, '..', '..', 'build', 'playdex');
}

async function startOn(dataDir) {
    const child = spawn(
        executable(), ['--data', dataDir, '--port', '0', '--no-browser', '--modal-timeout', '3'],
        {stdio: ['ignore', 'pipe', 'pipe']});
    const program = new Program(child, dataDir);
    await program.ready();
    return program;
}

function isoDay(offset) {
    const day = new Date();
    day.setDate(day.getDate() + offset);
    const two = (n) => String(n).padStart(2, '0');
    return `${day.getFullYear()}-${two(day.getMonth() + 1)}-${two(day.getDate())}`;
}

async function fixtureDataFolder() {
    const dataDir = await mkdtemp(path.join(tmpdir(), 'playdex-data-'));
    const first = await startOn(dataDir);
    first.child.kill('SIGTERM');
    assert.equal((await first.exit).code, 0, 'the first run ends cleanly');
    const database = path.join(dataDir, 'home', 'data', 'Playdex(v70).abs');
    execFileSync('sqlite3', [database], {
        input: `
insert into Toys (Oid, ToyNum, UserToyNum, Name, Branch, DateAcquired) values
    (1, 'AB 0001/01', 'AB1/1', 'Ark', 'Base', '2020-01-01'),
    (3, 'AB 0003/01', 'AB3/1', 'Crane', 'Base', '2020-01-01');
insert into Members (Oid, MemNum, Name, LastName, Joined, Branch) values
    (11, 5, 'Ann Archer', 'Archer', '2019-01-01', 'Base');
insert into ToyLoan (Oid, ToyNum, MemNum, Borrowed, DueBack) values
    (21, 'AB 0003/01', 5, '${isoDay(-20)}', '${isoDay(-6)}');
`,
    });
    const config = path.join(dataDir, 'home', 'config');
    await mkdir(config, {recursive: true});
    await writeFile(path.join(config, 'playdex.ini'), '[User]\nFineType=2\nFineAmount=50\n');
    return {dataDir, database};
}

describe('the counter', () => {
    let program;
    let browser;
    let shell;
    let database;

    before(async () => {
        const fixture = await fixtureDataFolder();
        database = fixture.database;
        program = await startOn(fixture.dataDir);
        browser = await openBrowser();
        const page = browser.context.pages()[0] ?? (await browser.context.newPage());
        shell = new Shell(page);
        await shell.open(program.url);
    });

    after(async () => {
        if (browser) await browser.close();
        if (program) assert.equal((await program.stop()).code, 0);
    });

    const sql = (statement) =>
        execFileSync('sqlite3', [database, statement], {encoding: 'utf8'}).trim();
    const focusedField = () =>
        shell.viewer.locator('body').evaluate(() => document.activeElement?.name ?? null);

    test('a toy is booked out with the keyboard alone', async () => {
        await shell.newPage(() => shell.chooseMenu('Loan', 'Book out'), 'the book out page');
        await shell.waitForViewerText('Book out a Toy to a Member');
        assert.equal(await focusedField(), 'ToyNum', 'the toy number has the focus');

        const keys = shell.page.keyboard;
        await keys.type('ab1');
        await keys.press('Tab');
        await keys.type('5');
        await shell.newPage(() => keys.press('Enter'), 'the confirmation');
        const confirmation = await shell.viewerText();
        assert.match(confirmation, /Confirm booking out/);
        assert.match(confirmation, /AB1\/1/);
        assert.match(confirmation, /5\tArcher/);

        await shell.newPage(
            () => shell.viewer.locator('input[type=submit][value="Book Out"]').click(),
            'the page after booking out');
        assert.equal(sql("select MemNum from ToyLoan where ToyNum = 'AB 0001/01'"), '5');

        // Back to the form for the next toy of the same member.
        await shell.newPage(() => shell.toolbarButton('Back').click(), 'the book out page again');
        await shell.waitForViewerText('Book out a Toy to a Member');
        assert.equal(await focusedField(), 'ToyNum');
        assert.equal(
            await shell.viewer.locator('input[name=MemNum]').inputValue(), '5',
            'the member stays for the next toy');
    });

    test('a late toy is booked in with its fine', async () => {
        await shell.newPage(() => shell.chooseMenu('Loan', 'Book in'), 'the book in page');
        await shell.waitForViewerText('Book in a Toy');
        assert.equal(await focusedField(), 'ToyNum');
        await shell.page.keyboard.type('AB3');
        await shell.newPage(() => shell.page.keyboard.press('Enter'), 'the confirmation');
        const text = await shell.viewerText();
        assert.match(text, /Confirm booking in of Toy AB3\/1/);
        assert.match(text, /Fine due/);
        assert.equal(await shell.viewer.locator('input[name=FineCollected]').inputValue(), '3.00');
        assert.equal(await focusedField(), 'FineCollected');

        await shell.newPage(() => shell.page.keyboard.press('Enter'), 'the page after booking in');
        assert.equal(
            sql("select DaysOverdue || '|' || FinePaid || '|' || FinePaidCur from History " +
                "where ToyNum = 'AB 0003/01'"),
            '6|30000|GBP');
        assert.equal(sql("select count(*) from ToyLoan where ToyNum = 'AB 0003/01'"), '0');
    });
});

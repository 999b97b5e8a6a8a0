// The records a library keeps about itself, as a new volunteer sets them up: a branch made and a
// member moved to it; a code field made for toys and set on every toy; a fee taken, after which the member is no longer unpaid; and a member's
// calendar with loans, returns, due days, visits and a child's birthday in their cells.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {openPlaydexOn, waitUntil} from './playdex.mjs';

const LIBRARY = `
insert into ToyCategory (Oid, Category, Name) values (1, 'AB', 'Activity boards');
insert into Toys (Oid, ToyNum, UserToyNum, Name, Branch, DateAcquired, HireCharge, HireChargeCur)
    values (2, 'AB 0001/01', 'AB1/1', 'Ark', 'Base', '2020-01-01', 0, 'GBP'),
           (3, 'AB 0002/01', 'AB2/1', 'Bus', 'Base', '2020-01-01', 0, 'GBP');
insert into Members (Oid, MemNum, FirstName, LastName, Name, Branch, Joined)
    values (4, 1, 'Ann', 'Lee', 'Ann Lee', 'Base', '2020-03-01'),
           (5, 2, 'Bob', 'Day', 'Bob Day', 'Base', '2021-06-01');
insert into Children (Oid, MemNum, Name, DateOfBirth, Sex)
    values (6, 1, 'Tom', '2020-12-05', 'M');
insert into History (Oid, ToyNum, MemNum, Borrowed, Returned, Branch)
    values (7, 'AB 0001/01', 1, '2026-11-02', '2026-11-16', 'Base');
insert into ToyLoan (Oid, ToyNum, MemNum, Borrowed, DueBack)
    values (8, 'AB 0002/01', 1, '2026-12-01', '2026-12-22');
insert into Visit (Oid, MemNum, VisitDate, Branch) values (9, 1, '2026-11-09', 'Base');
`;

describe('library records', () => {
    let playdex;
    let shell;
    let page;

    before(async () => {
        playdex = await openPlaydexOn(LIBRARY);
        shell = playdex.shell;
        page = playdex.page;
    });

    after(async () => {
        if (playdex) await playdex.close();
    });

    const sql = (statement) => playdex.sql(statement);
    const button = (caption) => shell.viewer.locator(`input[type=submit][value="${caption}"]`);
    const field = (name) => shell.viewer.locator(`[name="${name}"]`);

    // Where a calendar entry stands: the day number of its row, the month heading over its
    // column, and the background of its cell.
    async function calendarCell(selector) {
        return shell.viewer.locator(selector).first().evaluate((entry) => {
            const cell = entry.closest('td');
            const row = cell.parentElement;
            let column = 0;
            for (const other of row.cells) {
                if (other === cell) break;
                column += other.colSpan;
            }
            const months = [...row.closest('table').rows[1].cells].map((c) => c.innerText.trim());
            return {
                day: row.cells[0].innerText.trim(),
                month: months[Math.floor((column - 1) / 2)],
                colour: cell.getAttribute('bgcolor'),
            };
        });
    }

    test('a branch is made and a member moved to it', async () => {
        await shell.newPage(() => shell.chooseMenu('Branches', 'Create'), 'the new branch form');
        await field('Branch').fill('wst ');
        await field('Name').fill('West');
        await field('Address').fill('2 Mill Lane\nWestbury');
        await shell.newPage(() => button('Save').click(), 'the new branch');
        await shell.waitForViewerText('Branch WST');
        assert.equal(sql("select Name from Branch where Code = 'WST'"), 'West');

        await shell.newPage(() => shell.chooseMenu('Branches', 'List '), 'the branch list');
        await shell.waitForViewerText('List of branches');
        assert.match(await shell.viewerText(), /WST\s+West/);

        await shell.newPage(() => shell.chooseMenu('Branches', 'Move branch to branch'),
                            'the move form');
        // Two branches are offered as radio buttons.
        await shell.viewer.locator('[name="From Branch"][value="Base"]').check();
        await shell.viewer.locator('[name="To Branch"][value="WST"]').check();
        await button('Ok').click();
        await shell.modal().getByText('Move 2 Toys and 2 Members from Branch Base to WST?')
            .waitFor();
        await shell.newPage(
            () => shell.modal().getByRole('button', {name: 'Yes', exact: true}).click(),
            'the move done');
        await shell.waitForViewerText('Moved 4 records from Branch Base to WST');
        assert.equal(sql('select Branch from Members where MemNum = 1'), 'WST');
        assert.equal(sql("select count(*) from Toys where Branch = 'WST'"), '2');
        // The branch now has records and stays.
        await shell.newPage(() => shell.chooseMenu('Branches', 'List '), 'the branch list');
        await shell.newPage(() => shell.viewer.locator('a[href="branch://WST"]').click(),
                            'the branch page');
        await button('Delete').click();
        await shell.modal().getByText('You cannot delete this Branch because it has Toys and Members.')
            .waitFor();
        await shell.modal().getByRole('button', {name: 'OK', exact: true}).click();
        await waitUntil(() => sql("select count(*) from Branch where Code = 'WST'"),
                        (n) => n === '1', 'the branch kept');
    });

    test('a code field is made for toys and set on every toy', async () => {
        await shell.newPage(() => shell.chooseMenu('Toys', 'Extra fields'), 'the field list');
        await shell.waitForViewerText('Extra fields for Toys');
        await shell.newPage(() => shell.viewer.getByText('Create new extra field...').click(),
                            'the new field form');
        await field('Name').fill('Colour');
        await shell.viewer.locator('[name="Type"][value="Code"]').check();
        await field('Codes').fill('Red\n\nBlue');
        await shell.newPage(() => button('Save').click(), 'the field list again');
        await shell.waitForViewerText('Colour');
        assert.match(await shell.viewerText(), /Code\s+Blue\s+Red/);

        await shell.newPage(() => shell.viewer.getByText('Set field').click(), 'step 1');
        await field('FieldName').selectOption('Toy.Colour');
        await shell.newPage(() => button('Ok').click(), 'step 2');
        await shell.waitForViewerText('Step 2 of 2: Choose data to put in field');
        await field('TextToSet').selectOption('Blue');
        await shell.newPage(() => button('Ok').click(), 'the count');
        await shell.waitForViewerText('Changed 2 Toy record(s)');
        assert.equal(sql("select count(*) from Toys where ExtraFields like '%Colour=Blue%'"), '2');
    });

    test('a fee taken takes the member off the unpaid list', async () => {
        const unpaid = async () => {
            await shell.newPage(() => shell.chooseMenu('Members', 'List unpaid fees'),
                                'the unpaid fees form');
            await shell.newPage(() => button('Ok').click(), 'the unpaid list');
            await shell.waitForViewerText('Fees Due On');
            return shell.viewerText();
        };
        let list = await unpaid();
        assert.match(list, /Ann Lee/);
        assert.match(list, /Bob Day/);

        await shell.newPage(() => shell.chooseMenu('Members', 'Create Fee'), 'the fee form');
        await field('MemNum').fill('1');
        await field('FeeAmount').fill('12.50');
        await field('DateEnd').fill('31/12/2099');
        await shell.newPage(() => button('Save').click(), 'the fee');
        await shell.waitForViewerText('Fee Payment');
        assert.equal(sql('select count(*) from MemberFee'), '1');

        list = await unpaid();
        assert.doesNotMatch(list, /Ann Lee/);
        assert.match(list, /Bob Day/);
    });

    test("a member's calendar shows each event in its day's cell", async () => {
        await shell.newPage(() => shell.chooseMenu('Members', 'View calendar'),
                            'the calendar form');
        await field('Choose the ending month of the calendar').selectOption('December');
        await field('Choose the ending year of the calendar').selectOption('2026');
        await field('How many months prior do you want to show?').selectOption('3');
        await field('Member number').fill('1');
        await shell.newPage(() => field('Member number').press('Enter'), 'the calendar');
        await shell.waitForViewerText('Calendar for Member 1');

        // Weekday cells are white, the page's own colour, so they carry no colour of their own.
        const expected = [
            // A loan in the history: borrowed on a Monday, returned on a Monday.
            ['a[href="toy://AB1/1"]:has(img[src*="borrowed.png"])', '2', 'November', null],
            ['a[href="toy://AB1/1"]:has(img[src*="returned.png"])', '16', 'November', null],
            // The loan out now: borrowed on a Tuesday, due back on a Tuesday.
            ['a[href="loan://AB2/1"]:has(img[src*="borrowed.png"])', '1', 'December', null],
            ['a[href="loan://AB2/1"]:has(img[src*="dueback.png"])', '22', 'December', null],
            // A visit to the library with no branch of its own, shown by its picture alone.
            ['img[src*="visit.png"]', '9', 'November', null],
            // The child's birthday falls on a Saturday: the weekend colour.
            ['a[href^="child://"]', '5', 'December', 'ffdddd'],
        ];
        for (const [selector, day, month, colour] of expected) {
            assert.deepEqual(await calendarCell(selector), {day, month, colour}, selector);
        }
        const text = await shell.viewerText();
        assert.match(text, /Tom birthday/);
        assert.match(text, /October\s+November\s+December/);
    });
});

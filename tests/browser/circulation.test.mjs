// The counter in the browser, as a volunteer works it: a toy number scanned, Tab, a member
// number, Enter confirms the form (never a "Find" button), the booking is confirmed and the
// member's loan sheet shows it; a toy two weeks late is booked in with its fine filled in; a loan
// is re-booked from the loan sheet; a member's three toys are booked in at once.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {isoDay, openPlaydexOn, shortDay, waitUntil} from './playdex.mjs';

const LIBRARY = `
insert into Toys (Oid, ToyNum, UserToyNum, Name, Branch, DateAcquired) values
    (1, 'AB 0001/01', 'AB1/1', 'Ark', 'Base', '2020-01-01'),
    (3, 'AB 0003/01', 'AB3/1', 'Crane', 'Base', '2020-01-01'),
    (4, 'AB 0004/01', 'AB4/1', 'Drum', 'Base', '2020-01-01'),
    (5, 'AB 0005/01', 'AB5/1', 'Easel', 'Base', '2020-01-01'),
    (6, 'AB 0006/01', 'AB6/1', 'Flute', 'Base', '2020-01-01');
insert into Members (Oid, MemNum, Name, LastName, Joined, Branch) values
    (11, 5, 'Ann Archer', 'Archer', '2019-01-01', 'Base'),
    (12, 6, 'Bea Baker', 'Baker', '2019-01-01', 'Base');
insert into ToyLoan (Oid, ToyNum, MemNum, Borrowed, DueBack) values
    (21, 'AB 0003/01', 5, '${isoDay(-28)}', '${isoDay(-14)}'),
    (22, 'AB 0004/01', 6, '${isoDay(-3)}', '${isoDay(11)}'),
    (23, 'AB 0005/01', 6, '${isoDay(-3)}', '${isoDay(11)}'),
    (24, 'AB 0006/01', 6, '${isoDay(-2)}', '${isoDay(12)}');
`;

// Fines of 0.50 a day.
const SETTINGS = '[User]\nFineType=2\nFineAmount=50\n';

describe('the counter', () => {
    let playdex;
    let shell;

    before(async () => {
        playdex = await openPlaydexOn(LIBRARY, {ini: SETTINGS});
        shell = playdex.shell;
    });

    after(async () => {
        if (playdex) await playdex.close();
    });

    const sql = (statement) => playdex.sql(statement);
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
        // The member's loan sheet, with the new loan beside the one already out.
        const sheet = await shell.viewerText();
        assert.match(sheet, /List of Toys borrowed/);
        assert.match(sheet, /AB1\/1\tArk/);
        assert.match(sheet, /AB3\/1\tCrane/);
        await shell.waitForPanel(0, '2 items.');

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
        assert.equal(await shell.viewer.locator('input[name=FineCollected]').inputValue(), '7.00');
        assert.equal(await focusedField(), 'FineCollected');

        await shell.newPage(() => shell.page.keyboard.press('Enter'), 'the page after booking in');
        assert.equal(
            sql("select DaysOverdue || '|' || FinePaid || '|' || FinePaidCur from History " +
                "where ToyNum = 'AB 0003/01'"),
            '14|70000|GBP');
        assert.equal(sql("select count(*) from ToyLoan where ToyNum = 'AB 0003/01'"), '0');
        // The loan sheet again: the toy is gone from it.
        const sheet = await shell.viewerText();
        assert.match(sheet, /AB1\/1\tArk/);
        assert.doesNotMatch(sheet, /AB3\/1/);
    });

    // The loan sheet of a member, through the Loan menu and the find dialog.
    async function openLoanSheet(member) {
        await shell.openMenu('Loan');
        await shell.menuItem('List for member...').click();
        // Typed into the dialog's number field once it has the focus; the one member found is
        // chosen at once.
        const field = shell.page.frameLocator('#modals iframe.modal-dialog').locator('#txtMemNum');
        await waitUntil(
            () => field.evaluate((input) => input.ownerDocument.activeElement === input),
            (focused) => focused, 'the focus in the member number field');
        await shell.page.keyboard.type(member);
        await shell.newPage(() => shell.page.keyboard.press('Enter'), 'the loan sheet');
        await shell.waitForViewerText('List of Toys borrowed');
    }

    test('a loan is re-booked from the loan sheet', async () => {
        await openLoanSheet('5');
        const newDate = shortDay(21);
        await shell.newPage(
            () => shell.viewer.locator('a[href="rebook://AB1/1"]').click(), 'the re-book page');
        await shell.waitForViewerText('Re-book a Toy');
        const field = shell.viewer.locator('input[name=NewDate]');
        await field.fill(newDate);
        await shell.newPage(() => field.press('Enter'), 'the confirmation');
        await shell.waitForViewerText('Confirm rebooking of Toy AB1/1');
        await shell.newPage(
            () => shell.viewer.locator('input[type=submit][value="Re-Book"]').click(),
            'the loan sheet after re-booking');
        assert.equal(sql("select DueBack from ToyLoan where ToyNum = 'AB 0001/01'"), isoDay(21));
        assert.match(await shell.viewerText(), new RegExp(newDate.replaceAll('/', '\\/')));
    });

    test('a member\'s three toys are booked in at once from the loan sheet', async () => {
        await openLoanSheet('6');
        await shell.waitForPanel(0, '3 items.');
        await shell.newPage(
            () => shell.viewer.getByText('click here to book in all Toys').click(),
            'the book in all page');
        await shell.waitForViewerText('Book in all Toys on loan to a Member');
        assert.equal(await shell.viewer.locator('input[name="Member number"]').inputValue(), '6');
        await shell.newPage(() => shell.page.keyboard.press('Enter'), 'the page after booking in');
        assert.equal(sql('select count(*) from ToyLoan where MemNum = 6'), '0');
        assert.equal(sql('select count(*) from History where MemNum = 6'), '3');
    });
});

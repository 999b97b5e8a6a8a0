// A member's history and the visit editor as a volunteer uses them, with the mouse and the
// keyboard, on a small library.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {isoDay, openPlaydexOn, shortDay, WAIT_MS} from './playdex.mjs';

const LIBRARY = `
insert into Toys (Oid, ToyNum, UserToyNum, Name, Branch, WrittenOff, DateWrittenOff, DateAcquired)
values (1, 'AB 0001/01', 'AB1/1', 'Farm set', 'Base', 0, '1899-12-30', '2020-03-01'),
       (2, 'AB 0002/01', 'AB2/1', 'Fire engine', 'Base', 0, '1899-12-30', '2020-03-01');
insert into Members (Oid, MemNum, Name, FirstName, LastName, Joined, Branch, DateLeft)
values (10, 12, 'Ann Smith', 'Ann', 'Smith', '2021-01-01', 'Base', '1899-12-30'),
       (11, 13, 'Bob Jones', 'Bob', 'Jones', '2021-01-01', 'Base', '1899-12-30');
insert into History (Oid, ToyNum, MemNum, Borrowed, Returned, DaysOverdue, Branch)
values (20, 'AB 0001/01', 12, '2020-06-01', '2020-06-08', 0, 'Base'),
       (21, 'AB 0001/01', 12, '${isoDay(-2)}', '${isoDay(-1)}', 3, 'Base'),
       (22, 'AB 0002/01', 12, '${isoDay(-20)}', '${isoDay(-5)}', 9, 'Base');
`;

describe('history and visits', () => {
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

    test('a member history is found by number and shows the loans since joining', async () => {
        await shell.chooseMenu('History', 'View for member...');
        await shell.modal().locator('iframe.modal-dialog').waitFor({state: 'visible', timeout: WAIT_MS});
        const dialog = page.frameLocator('#modals iframe.modal-dialog');
        await dialog.locator('#txtMemNum').waitFor({timeout: WAIT_MS});
        await dialog.locator('#txtMemNum').click();
        await page.keyboard.type('12');
        await shell.newPage(() => page.keyboard.press('Enter'), 'the member history');
        await shell.waitForViewerText('History of Toys Borrowed');
        const text = await shell.viewerText();
        assert.match(text, /Farm set/);
        assert.match(text, /Fire engine/);
        assert.doesNotMatch(text, /2020/, 'the loan of the earlier holder of the number is left out');
        // Lateness is coloured: 9 days in red, 3 in purple.
        const colours = await shell.viewer.locator('td > font > b').evaluateAll((cells) =>
            cells.map((cell) => `${cell.parentElement.getAttribute('color')}:${cell.textContent}`));
        assert.deepEqual(colours, ['Purple:3', 'Red:9']);

        await shell.newPage(() => shell.viewer.getByRole('link', {name: 'AB2/1'}).click(),
            'the page of the toy');
    });

    test('the visit editor ticks a borrower and the save writes the visit', async () => {
        await shell.newPage(() => shell.chooseMenu('History', 'Edit visits'), 'the visit editor');
        await shell.waitForViewerText('Edit visits');
        const date = shell.viewer.locator('input[name="Date to edit"]');
        await date.click();
        await date.fill(shortDay(-2));
        await shell.newPage(() => date.press('Enter'), 'the visits of the day');
        await shell.waitForViewerText('Visits for');
        const ann = shell.viewer.locator('input[name="V12"]');
        const bob = shell.viewer.locator('input[name="V13"]');
        assert.equal(await ann.isChecked(), true, 'the borrower of that day is marked');
        assert.equal(await bob.isChecked(), false);
        await bob.click();
        await shell.newPage(
            () => shell.viewer.locator('input[type=submit][value="Save"]').click(), 'the form again');
        await shell.waitForViewerText('Edit visits');
        assert.equal(sql(`select group_concat(MemNum || ':' || Branch, ',') from ` +
                         `(select MemNum, Branch from Visit where VisitDate = '${isoDay(-2)}' ` +
                         `order by MemNum)`),
                     '12:Base,13:Base');
    });
});

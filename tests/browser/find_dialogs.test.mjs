// The find dialogs as a person uses them, with the mouse or the keyboard alone, opened from the
// test bench on a small library: a toy, several toys, a member.
import assert from 'node:assert/strict';
import {after, before, beforeEach, describe, test} from 'node:test';

import {openPlaydexOn, WAIT_MS, waitUntil} from './playdex.mjs';

const LIBRARY = `
insert into Branch (Oid, Code, Name) values (900, 'NTH', 'North');
insert into Toys (Oid, ToyNum, UserToyNum, Name, Branch, WrittenOff, DateWrittenOff, DateAcquired)
values (1, 'AB 0001/01', 'AB1/1', 'Farm set', 'Base', 0, '1899-12-30', '2020-03-01'),
       (2, 'AB 0012/01', 'AB12/1', 'Fire engine', 'NTH', 0, '1899-12-30', '2020-03-02'),
       (3, 'AB 0013/01', 'AB13/1', 'Old farm', 'Base', 1, '2021-05-04', '2020-03-01'),
       (4, 'PZ 0001/01', 'PZ1/1', 'Puzzle 100%', 'Base', 0, '1899-12-30', '2020-03-01');
insert into Members (Oid, MemNum, Name, FirstName, LastName, Organisation, ListByOrg, Address,
                     Branch)
values (10, 12, 'Ann Smith', 'Ann', 'Smith', '', 0, '12 High Street', 'NTH'),
       (11, 7, 'Acme Toys', 'Paul', 'Dupont', 'Acme Toys', 1, '3 Low Road', 'Base'),
       (12, 43, 'Sam Smithers', 'Sam', 'Smithers', '', 0, 'Snakes Lane', 'Base');
`;

describe('find dialogs', () => {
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

    beforeEach(async () => {
        await shell.openTestBench();
    });

    const frame = () => page.locator('#modals iframe.modal-dialog');
    const dialog = () => page.frameLocator('#modals iframe.modal-dialog');

    // The element that has the focus in the dialog's page: its id, or its link text.
    function focused() {
        return frame().evaluate((element) => {
            const doc = element.contentDocument;
            if (!doc || !doc.hasFocus()) return null;
            const active = doc.activeElement;
            if (!active || active === doc.body) return null;
            return active.id || active.textContent;
        });
    }

    async function waitForFocus(expected) {
        await waitUntil(focused, (value) => value === expected, `the focus on ${expected}`);
    }

    // Opens a dialog from the test bench and waits until its page has the focus.
    async function open(button, title, firstField) {
        await shell.benchButton(button).click();
        await shell.modal().locator('iframe.modal-dialog').waitFor({
            state: 'visible',
            timeout: WAIT_MS
        });
        assert.equal(await shell.modal().locator('.modal-title').textContent(), title);
        await waitForFocus(firstField);
    }

    // The captions of the shortlist once it shows `count` rows.
    async function shortlist(count) {
        const rows = dialog().locator('div.shortlist tbody tr');
        await waitUntil(() => rows.count(), (n) => n === count, `${count} rows in the shortlist`);
        return dialog().locator('div.shortlist tbody tr a').allTextContents();
    }

    async function waitForNoModal() {
        await waitUntil(
            () => page.locator('#modals .modal-window').count(), (count) => count === 0,
            'the modal layer to close');
    }

    test('a toy is found and chosen with the keyboard alone', async () => {
        await open('Find toy...', 'Find a Toy', 'txtToyNum');
        assert.equal(await dialog().locator('#txtDateAcquired').count(), 0);
        // Enter in the number field finds; the first row's link takes the focus.
        await page.keyboard.type('ab');
        await page.keyboard.press('Enter');
        assert.deepEqual(await shortlist(2), ['AB1/1', 'AB12/1'], 'toys in use only');
        await waitForFocus('AB1/1');
        assert.deepEqual(
            await dialog().locator('div.shortlist th').allTextContents(),
            ['Number', 'Name', 'Branch', ''], 'the branch shows in a library with branches');
        // Tab reaches the next row's marker; Space marks it and Enter presses Ok.
        await page.keyboard.press('Tab');
        await waitForFocus('row-1');
        await page.keyboard.press('Space');
        await page.keyboard.press('Enter');
        await shell.waitForViewerText('The toy chosen was AB12/1');
        await waitForNoModal();
    });

    test('Enter on a row\'s link chooses it', async () => {
        await open('Find toy...', 'Find a Toy', 'txtToyNum');
        await page.keyboard.press('Tab');
        await waitForFocus('txtName');
        await page.keyboard.type('FARM');
        await page.keyboard.press('Enter');
        assert.deepEqual(await shortlist(2), ['AB1/1', 'AB13/1'], 'written-off toys by name');
        assert.match(
            await dialog().locator('div.shortlist tbody tr').nth(1).innerText(), /04\/05\/2021/,
            'the day the toy was written off');
        await waitForFocus('AB1/1');
        await page.keyboard.press('Tab');
        await page.keyboard.press('Tab');
        await waitForFocus('AB13/1');
        await page.keyboard.press('Enter');
        await shell.waitForViewerText('The toy chosen was AB13/1');
        await waitForNoModal();
    });

    test('one toy found is chosen at once', async () => {
        await open('Find toy...', 'Find a Toy', 'txtToyNum');
        await dialog().locator('#txtToyNum').fill('pz');
        await dialog().getByRole('button', {name: 'Find', exact: true}).click();
        await shell.waitForViewerText('The toy chosen was PZ1/1');
        await waitForNoModal();
    });

    test('nothing found says so and the dialog goes on', async () => {
        await open('Find toy...', 'Find a Toy', 'txtToyNum');
        await page.keyboard.type('ab13');
        await page.keyboard.press('Enter');
        const box = page.locator('#modals .modal-window.box');
        await box.waitFor({state: 'visible', timeout: WAIT_MS});
        assert.equal(await box.locator('.modal-text').textContent(), 'No Toys meet your search.');
        await box.getByRole('button', {name: 'OK', exact: true}).click();
        await box.waitFor({state: 'detached', timeout: WAIT_MS});
        await waitForFocus('txtToyNum');
        assert.equal(await dialog().locator('#txtToyNum').inputValue(), 'AB13');
        await dialog().getByRole('button', {name: 'Cancel', exact: true}).click();
        await shell.waitForViewerText('No toy was chosen');
        await waitForNoModal();
    });

    test('several toys acquired on one day are marked and chosen together', async () => {
        await open('Find toys...', 'Find a Toy', 'txtToyNum');
        assert.match(
            await dialog().locator('#help').textContent(),
            /choose items\(s\) with \[ctrl\]\/\[shift\] \+ click:$/);
        await dialog().locator('#txtDateAcquired').fill('1/3/2020');
        await dialog().locator('#txtDateAcquired').press('Enter');
        assert.deepEqual(await shortlist(3), ['AB1/1', 'AB13/1', 'PZ1/1']);
        assert.equal(await dialog().locator('#txtDateAcquired').inputValue(), '01/03/2020');
        await dialog().locator('#row-0').check();
        await dialog().getByText('Puzzle 100%').click();  // the row's name marks it too
        assert.equal(await dialog().locator('#row-2').isChecked(), true);
        await dialog().getByRole('button', {name: 'Ok', exact: true}).click();
        await shell.waitForViewerText('The toys chosen were AB1/1, PZ1/1');
        await waitForNoModal();
    });

    test('a member is found by name and chosen with Ok', async () => {
        await open('Find member...', 'Find a member', 'txtMemNum');
        await page.keyboard.press('Tab');
        await page.keyboard.type('smith');
        await page.keyboard.press('Enter');
        assert.deepEqual(await shortlist(2), ['12', '43']);
        assert.deepEqual(
            await dialog().locator('div.shortlist th').allTextContents(),
            ['Number', 'Name', 'Organisation', 'Branch']);
        // Ok with no row marked asks for one.
        await dialog().getByRole('button', {name: 'Ok', exact: true}).click();
        await dialog().getByText('Choose a member from the shortlist first.').waitFor({
            timeout: WAIT_MS
        });
        await dialog().locator('#row-1').check();
        await dialog().getByRole('button', {name: 'Ok', exact: true}).click();
        await shell.waitForViewerText('The member chosen was 43');
        await waitForNoModal();
    });

    test('a member is found by number with Enter and Cancel gives no member', async () => {
        await open('Find member...', 'Find a member', 'txtMemNum');
        await page.keyboard.type('7');
        await page.keyboard.press('Enter');
        await shell.waitForViewerText('The member chosen was 7');
        await waitForNoModal();

        await open('Find member...', 'Find a member', 'txtMemNum');
        await dialog().locator('#txtAddress').fill('lane');
        await dialog().locator('#txtAddress').press('Enter');
        // The one member found is chosen at once.
        await shell.waitForViewerText('The member chosen was 43');
        await waitForNoModal();

        await open('Find member...', 'Find a member', 'txtMemNum');
        await dialog().getByRole('button', {name: 'Cancel', exact: true}).click();
        await shell.waitForViewerText('No member was chosen');
        await waitForNoModal();
    });
});

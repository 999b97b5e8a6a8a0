// Member families as a new volunteer keeps them: a member made with two children, a toy booked
// out to them and seen at home on their page with its book-in link, the members exported to a file
// that a spreadsheet reads back whole, and a member who left deleted with the others who left.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {readFile} from 'node:fs/promises';
import {after, before, describe, test} from 'node:test';

import {WAIT_MS, openPlaydexOn, shortDay, waitUntil} from './playdex.mjs';

const LIBRARY = `
insert into ToyCategory (Oid, Category, Name) values (1, 'AB', 'Activity boards');
insert into Toys (Oid, ToyNum, UserToyNum, Name, Branch, DateAcquired, HireCharge, HireChargeCur)
    values (2, 'AB 0001/01', 'AB1/1', 'Ark', 'Base', '2020-01-01', 0, 'GBP');
`;

describe('member families', () => {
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
    const dialog = () => page.frameLocator('#modals iframe.modal-dialog');
    const button = (caption) => shell.viewer.locator(`input[type=submit][value="${caption}"]`);
    const field = (name) => shell.viewer.locator(`[name="${name}"]`);

    async function createMember(first, last, address) {
        await shell.newPage(() => shell.chooseMenu('Members', 'Create'), 'the new member form');
        await field('FirstName').fill(first);
        await field('LastName').fill(last);
        await field('Address').fill(address);
        await shell.newPage(() => button('Save').click(), 'the new member');
        await shell.waitForViewerText(`${first} ${last}`);
        return sql(`select MemNum from Members where FirstName = '${first}'`);
    }

    async function createChild(member, name, born, sex) {
        await shell.chooseMenu('Members', 'Create child...');
        await dialog().locator('#txtMemNum').fill(member);
        await shell.newPage(() => dialog().locator('#txtMemNum').press('Enter'), 'the child form');
        await field('Name').fill(name);
        await field('DateOfBirth').fill(born);
        await field('Sex').selectOption(sex);
        await shell.newPage(() => button('Save').click(), 'the member page again');
    }

    test('a member is made with two children', async () => {
        const member = await createMember('Ann', 'O\'Neil, "Jr"', '1 High Street\nLittle <Town>');
        assert.equal(member, '1', 'the first member takes number 1');
        await createChild(member, 'Tom', '01/02/2020', 'Male');
        await createChild(member, 'Mia', '03/04/2022', 'Female');
        const text = await shell.viewerText();
        assert.match(text, /View Member 1/);
        assert.match(text, /Tom/);
        assert.match(text, /Mia/);
        assert.ok(text.includes('Little <Town>'), 'the address shows as typed');
        assert.equal(sql('select count(*) from Children where MemNum = 1'), '2');
    });

    test('a toy booked out shows at home on the member page with its book-in link', async () => {
        await shell.newPage(() => shell.chooseMenu('Loan', 'Book out'), 'the book out page');
        const keys = page.keyboard;
        await keys.type('ab1');
        await keys.press('Tab');
        await keys.type('1');
        await shell.newPage(() => keys.press('Enter'), 'the confirmation');
        await shell.newPage(() => button('Book Out').click(), 'the loan sheet');
        await shell.newPage(() => shell.viewer.locator('a[href="member://1"]').first().click(),
                            'the member page');
        await shell.waitForViewerText('View Member 1');
        assert.match(await shell.viewerText(), /Toys borrowed/);
        const gallery = shell.viewer.locator('a[href="bookin://AB1/1"]');
        assert.ok(await gallery.count() >= 1, 'the toy at home has its book-in link');
        assert.equal(await shell.viewer.locator('a[href="toy://AB1/1"]').count(), 1);
    });

    test('the members are exported to a file a spreadsheet reads back whole', async () => {
        await createMember('Bob', 'Baker', 'Flat 2\n3 Low Road');
        await shell.newPage(() => shell.chooseMenu('Members', 'Export to file'), 'the export form');
        const download = page.waitForEvent('download', {timeout: WAIT_MS});
        await button('Ok').click();
        const file = await download;
        const bytes = await readFile(await file.path());
        const text = bytes.toString('utf8');
        assert.ok(text.startsWith(
            'Member,Salute,FirstName,LastName,JobTitle,Org,Address1,Address2,Address3,Address4,' +
            'Address5,Phone1,Phone2\r\n'), 'the header line');
        assert.ok(text.endsWith('\r\n'));
        const rows = JSON.parse(execFileSync('python3', ['-c',
            'import csv, json, sys; print(json.dumps(list(csv.reader(open(sys.argv[1], newline="")))))',
            await file.path()], {encoding: 'utf8'}));
        assert.equal(rows.length, 3, 'the header and one row per member');
        assert.ok(rows.every((row) => row.length === 13), 'every row has 13 cells');
        assert.deepEqual(rows[1].slice(0, 9),
                         ['1', '', 'Ann', 'O\'Neil, "Jr"', '', '', '1 High Street', 'Little <Town>', '']);
        assert.deepEqual(rows[2].slice(0, 8), ['2', '', 'Bob', 'Baker', '', '', 'Flat 2', '3 Low Road']);
    });

    test('a member who left is deleted with the others who left', async () => {
        await shell.chooseMenu('Members', 'View...');
        await dialog().locator('#txtMemNum').fill('2');
        await shell.newPage(() => dialog().locator('#txtMemNum').press('Enter'), 'member 2');
        await shell.newPage(() => button('Edit').click(), 'the edit form');
        await field('Joined').fill('01/09/2020');
        await field('DateLeft').fill(shortDay(-1));
        await shell.newPage(() => button('Save').click(), 'member 2 who has left');
        await shell.waitForViewerText('Date Left');

        await shell.newPage(() => shell.chooseMenu('Tools', 'Delete members who have left'),
                            'the delete form');
        await field('Members who have left after').fill('01/01/2000');
        await button('Ok').click();
        await shell.modal().getByText('Are you sure you want to delete 1 Members?').waitFor();
        await shell.modal().getByRole('button', {name: 'Yes', exact: true}).click();
        await waitUntil(() => sql('select count(*) from Members where MemNum = 2'), (n) => n === '0',
                        'member 2 deleted');
        assert.equal(sql('select count(*) from Members where MemNum = 1'), '1');
        assert.equal(sql('select count(*) from Children where MemNum = 1'), '2');
    });
});

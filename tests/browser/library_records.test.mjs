// The records a library keeps about itself, as a new volunteer sets them up: a branch made and a
// member moved to it.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {openPlaydexOn, waitUntil} from './playdex.mjs';

const LIBRARY = `
insert into ToyCategory (Oid, Category, Name) values (1, 'AB', 'Activity boards');
insert into Toys (Oid, ToyNum, UserToyNum, Name, Branch, DateAcquired, HireCharge, HireChargeCur)
    values (2, 'AB 0001/01', 'AB1/1', 'Ark', 'Base', '2020-01-01', 0, 'GBP'),
           (3, 'AB 0002/01', 'AB2/1', 'Bus', 'Base', '2020-01-01', 0, 'GBP');
insert into Members (Oid, MemNum, FirstName, LastName, Name, Branch, Joined)
    values (4, 1, 'Ann', 'Lee', 'Ann Lee', 'Base', '2020-03-01');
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
        await shell.modal().getByText('Move 2 Toys and 1 Members from Branch Base to WST?')
            .waitFor();
        await shell.newPage(
            () => shell.modal().getByRole('button', {name: 'Yes', exact: true}).click(),
            'the move done');
        await shell.waitForViewerText('Moved 3 records from Branch Base to WST');
        assert.equal(sql('select Branch from Members where MemNum = 1'), 'WST');
        assert.equal(sql("select count(*) from Toys where Branch = 'WST'"), '2');
        // The branch now has records and stays.
        await shell.newPage(() => shell.chooseMenu('Branches', 'List '), 'the branch list');
        await shell.newPage(() => shell.viewer.locator('a[href="branch://WST"]').click(),
                            'the branch page');
        await button('Delete').click();
        await shell.modal().getByText('You cannot delete this Branch because it has Toys and Members.')
            .waitFor();
        await waitUntil(() => sql("select count(*) from Branch where Code = 'WST'"),
                        (n) => n === '1', 'the branch kept');
    });
});

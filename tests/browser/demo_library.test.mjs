// The demo library offered on the first page of a new library: the box, its question, and the
// welcome page with the demo library's clouds after a Yes.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {closePlaydex, openPlaydex, WAIT_MS, waitUntil} from './playdex.mjs';

describe('the demo library', () => {
    let playdex;
    let shell;
    let page;

    before(async () => {
        playdex = await openPlaydex();
        shell = playdex.shell;
        page = playdex.page;
    });

    after(async () => {
        if (playdex) await closePlaydex(playdex);
    });

    const offer = () => shell.viewer.locator('#demoLibrary');
    const link = () => offer().getByRole('link', {name: 'Load the demo library', exact: true});

    // Follows the offer's link and answers its question with the button.
    async function answer(button) {
        await link().click();
        const box = shell.modal();
        await box.waitFor({state: 'visible', timeout: WAIT_MS});
        assert.match(
            await box.locator('.modal-text').textContent(), /demo library of 200 made-up toys/);
        assert.deepEqual(
            await box.locator('.modal-buttons button').allTextContents(), ['Yes', 'No']);
        await shell.newPage(
            () => box.getByRole('button', {name: button, exact: true}).click(),
            'the welcome page again');
        await waitUntil(
            () => page.locator('#modals .modal-window').count(), (count) => count === 0,
            'the question to close');
    }

    test('a new library is offered the demo library on its first page', async () => {
        await offer().waitFor({state: 'visible', timeout: WAIT_MS});
        assert.match(
            await offer().innerText(),
            /fills this empty library with made-up toys, members and loans, which you can delete, or replace by starting a new database later\./);
        assert.equal(await link().getAttribute('href'), 'loadDemoLibrary');
        assert.equal(await shell.viewer.locator('#categories a').count(), 0, 'no clouds yet');
    });

    test('No leaves the library empty and the offer in place', async () => {
        await answer('No');
        assert.equal(await offer().count(), 1);
        assert.equal(await shell.viewer.locator('#categories a').count(), 0);
    });

    test('Yes loads it and the welcome page shows its clouds', async () => {
        await answer('Yes');
        await shell.waitForViewerText('Welcome to Playdex');
        assert.equal(await offer().count(), 0, 'the offer is gone');
        const categories = await shell.viewer.locator('#categories a').allTextContents();
        assert.ok(categories.includes('BAB'), JSON.stringify(categories));
        assert.ok(await shell.viewer.locator('#branchCloud a').count() >= 2);
        assert.ok(await shell.viewer.locator('#history a').count() >= 1);
        assert.ok(await shell.viewer.locator('#members a').count() >= 1, 'someone is overdue');
    });
});

// The browser's own Back, Forward and reload moving through the program's screens.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {openPlaydexOn, waitUntil} from './playdex.mjs';

const LIBRARY = `
insert into Members (Oid, MemNum, Branch, Name, FirstName, LastName, Address, Joined) values
    (1001, 1, 'Base', 'Ann Archer', 'Ann', 'Archer', '1 Mill Lane', '2020-01-01'),
    (1002, 2, 'Base', 'Ben Baker', 'Ben', 'Baker', '2 Mill Lane', '2020-01-01'),
    (1003, 3, 'Base', 'Cat Cooper', 'Cat', 'Cooper', '3 Mill Lane', '2020-01-01');
`;

describe('the browser history', () => {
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

    const viewerTitle = () => shell.viewer.locator('title').textContent();
    const position = () => page.evaluate(() => history.state && history.state.position);

    test('the browser\'s Back, Forward and reload move through the screens as the program does', async () => {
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
        assert.equal(await position(), 1);

        await page.reload();
        await shell.waitForRunning();
        await showing(member);

        await page.goBack();
        await showing(list);
        // The program went back too: its stack is empty, so its own Back shows the welcome page.
        await shell.newPage(() => shell.toolbarButton('Back').click(), 'the page Back leads to');
        await shell.waitForViewerText('Welcome to Playdex');

        // That was a new screen: nothing lies forward any more.
        await page.goForward();
        await waitUntil(position, (at) => at === 0, 'the tab to come back to the current screen');
        assert.match(await shell.viewerText(), /Welcome to Playdex/);

        // On the welcome screen itself Back does nothing, and never leaves the program.
        await shell.chooseMenu('Tools', 'Pause');
        await waitUntil(
            () => shell.toolbarButton('Back').isDisabled(), (disabled) => disabled,
            'Back to be disabled on the welcome screen');
        await page.goBack();
        await waitUntil(position, (at) => at === 0, 'the tab to come back to the welcome screen');
        assert.equal(new URL(page.url()).origin, playdex.program.origin, 'still the main window');
        assert.match(await shell.viewerText(), /Welcome to Playdex/);
    });
});

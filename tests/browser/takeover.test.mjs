// One program holds one main window: a second tab on the same address takes it over.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {closePlaydex, openPlaydex, Shell, WAIT_MS} from './playdex.mjs';

const TAKEN_OVER = 'Playdex is now open in another tab.';

describe('a second tab', () => {
    let playdex;

    before(async () => {
        playdex = await openPlaydex();
    });

    after(async () => {
        if (playdex) await closePlaydex(playdex);
    });

    async function noticeOf(shell) {
        const notice = shell.page.locator('#notice');
        await notice.waitFor({state: 'visible', timeout: WAIT_MS});
        return notice.locator('#noticeText').textContent();
    }

    test('takes the window over, and the first tab can take it back', async () => {
        const first = playdex.shell;
        await first.openTestBench();

        const second = new Shell(await playdex.context.newPage());
        await second.page.goto(playdex.program.url);
        await second.waitForRunning();
        // The second tab carries on with the window as it was.
        await second.waitForViewerText('Generated 1 time(s).');

        assert.equal(await noticeOf(first), TAKEN_OVER, 'the first tab says it lost the window');
        assert.equal(await first.page.locator('#noticeButton').textContent(), 'Use it here');
        assert.equal(
            await first.page.locator('#app').evaluate((app) => app.inert), true,
            'the first tab can no longer be used');
        assert.equal(
            await second.page.locator('#notice').isVisible(), false, 'the second tab is in use');

        await second.chooseMenu('Toys', 'List');
        await second.waitForViewerText('Choose your list of Toys');

        await first.page.locator('#noticeButton').click();
        await first.page.locator('#notice').waitFor({state: 'hidden', timeout: WAIT_MS});
        await first.waitForViewerText('Choose your list of Toys');
        assert.equal(await noticeOf(second), TAKEN_OVER, 'the second tab now says it lost it');

        await first.toolbarButton('Home').click();
        await first.waitForViewerText('Welcome to Playdex');
        await second.page.close();
    });
});

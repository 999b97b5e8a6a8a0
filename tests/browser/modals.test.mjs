// Things that happen in the middle of an event: questions, message boxes, dialogs and long work
// reporting its progress while the event still runs.
import assert from 'node:assert/strict';
import {after, before, beforeEach, describe, test} from 'node:test';

import {closePlaydex, openPlaydex, WAIT_MS, waitUntil} from './playdex.mjs';

describe('modals and long events', () => {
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

    beforeEach(async () => {
        await shell.openTestBench();
    });

    async function waitForNoModal() {
        await waitUntil(
            () => page.locator('#modals .modal-window').count(), (count) => count === 0,
            'the modal layer to close');
        assert.equal(
            await page.locator('#app').evaluate((app) => app.inert), false,
            'the window can be used again');
    }

    for (const button of ['Yes', 'No']) {
        test(`a question in the middle of an event takes the answer ${button}`, async () => {
            await shell.benchButton('Ask').click();
            const box = shell.modal();
            await box.waitFor({state: 'visible', timeout: WAIT_MS});
            assert.equal(await box.locator('.modal-text').textContent(), 'Do you want to go on?');
            assert.deepEqual(
                await box.locator('.modal-buttons button').allTextContents(), ['Yes', 'No'],
                'the question offers Yes and No');
            assert.equal(
                await page.locator('#app').evaluate((app) => app.inert), true,
                'nothing else of the window can be used while the question waits');
            assert.match(
                await shell.viewerText(), /Generated 1 time\(s\)\./,
                'the page stays until the event ends');

            const sent = page.waitForRequest(
                (request) => request.url().endsWith('/event') &&
                    JSON.parse(request.postData() ?? '{}').type === 'answer',
                {timeout: WAIT_MS});
            await box.getByRole('button', {name: button, exact: true}).click();
            assert.equal(JSON.parse((await sent).postData()).button, button, 'the answer sent');
            await shell.waitForViewerText(`The answer was ${button}`);
            await waitForNoModal();
        });
    }

    test('a message box waits for OK', async () => {
        await shell.benchButton('Message').click();
        const box = shell.modal();
        await box.waitFor({state: 'visible', timeout: WAIT_MS});
        assert.equal(
            await box.locator('.modal-text').textContent(), 'A minor problem, shown for testing');
        await box.getByRole('button', {name: 'OK', exact: true}).click();
        await shell.waitForViewerText('The message was shown');
        await waitForNoModal();
    });

    test('a dialog shows its pages in the modal layer and gives its result', async () => {
        const cases = [
            {button: 'OK', name: 'Bob', result: 'The dialog said OK to Bob'},
            {button: 'Cancel', name: 'Eve', result: 'The dialog was cancelled'},
        ];
        for (const {button, name, result} of cases) {
            await shell.benchButton('Dialog').click();
            const box = shell.modal();
            await box.locator('iframe.modal-dialog').waitFor({state: 'visible', timeout: WAIT_MS});
            const dialog = page.frameLocator('#modals iframe.modal-dialog');
            // Its own link moves the dialog to its second page and back.
            await dialog.getByRole('link', {name: 'Second page', exact: true}).click();
            await dialog.getByText('This is the second page of the dialog.').waitFor({
                timeout: WAIT_MS
            });
            await dialog.getByRole('link', {name: 'Back to the first page', exact: true}).click();
            await dialog.locator('input[name=Name]').fill(name);
            await dialog.locator(`input[type=submit][value=${button}]`).click();
            await shell.waitForViewerText(result);
            await waitForNoModal();
        }
    });

    test('status and percentage change while a long event runs', async () => {
        const seen = {wait: false, busy: false, percents: new Set(), steps: new Set()};
        await shell.benchButton('Long').click();
        // Watch the window until the event has finished.
        await waitUntil(async () => {
            const [text, help, percent, busy] = await Promise.all([
                shell.viewerText().catch(() => ''), shell.panel(0), shell.panel(1),
                page.evaluate(() => document.documentElement.classList.contains('busy'))
            ]);
            if (text.includes('Please wait...')) seen.wait = true;
            if (busy) seen.busy = true;
            if (percent) seen.percents.add(percent);
            if (help.startsWith('Working on step')) seen.steps.add(help);
            return text;
        }, (text) => text.includes('The long task has finished'), 'the long task to finish');

        assert.ok(seen.wait, 'the "Please wait..." page shows while the task runs');
        assert.ok(seen.busy, 'the busy cursor shows while the task runs');
        const percents = [...seen.percents];
        assert.ok(percents.length >= 3, `several percentages show: ${percents.join(', ')}`);
        for (const percent of percents) {
            assert.match(percent, /^\d{1,2}%$/, 'panel 1 shows a percentage below 100');
        }
        const steps = [...seen.steps];
        assert.ok(steps.length >= 3, `several steps show: ${steps.join(', ')}`);
        for (const step of steps) assert.match(step, /^Working on step \d+ of 20$/);

        await shell.waitForPanel(1, '', 'nothing');
        await waitUntil(
            () => page.evaluate(() => document.documentElement.classList.contains('busy')),
            (busy) => !busy, 'the busy cursor to go');
    });
});

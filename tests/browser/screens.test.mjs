// What a user does on a screen page: links, Back, form buttons, the banner's search box, keys,
// web links and downloads. Every test starts from a new test bench (Tools > Test).
import assert from 'node:assert/strict';
import {readFile} from 'node:fs/promises';
import {after, before, beforeEach, describe, test} from 'node:test';

import {closePlaydex, openPlaydex, WAIT_MS, waitUntil} from './playdex.mjs';

const WEB_LINK = 'http://www.example.org/';

describe('screen pages', () => {
    let playdex;
    let shell;

    before(async () => {
        playdex = await openPlaydex();
        shell = playdex.shell;
    });

    after(async () => {
        if (playdex) await closePlaydex(playdex);
    });

    beforeEach(async () => {
        await shell.openTestBench();
    });

    test('a link navigates and Back returns to the page unchanged', async () => {
        const bench = await shell.viewerText();
        await shell.viewer.getByRole('link', {name: 'List toys', exact: true}).click();
        await shell.waitForViewerText('Choose your list of Toys');
        await shell.newPage(() => shell.toolbarButton('Back').click(), 'the page Back returns to');
        const back = await shell.viewerText();
        assert.doesNotMatch(back, /Generated 2 time\(s\)/, 'Back does not generate the page again');
        assert.equal(back, bench, 'Back shows the test bench exactly as it was');
    });

    test('a form button reaches the screen', async () => {
        const cases = [
            {name: 'Ann Smith', press: 'Echo'},
            // The field takes at most 20 characters.
            {name: '<script>&</script>', press: 'Echo'},
            // Enter in a text field presses the form's first button.
            {name: 'Bob Jones', press: 'Enter'},
        ];
        for (const {name, press} of cases) {
            const field = shell.viewer.locator('input[name=Name]');
            await field.fill(name);
            await shell.newPage(
                () => (press === 'Enter' ? field.press('Enter') : shell.benchButton(press).click()),
                `the answer to ${press} with "${name}"`);
            const result = shell.viewer.locator('#result');
            assert.equal(
                await result.textContent(), `You typed ${name}`,
                `the typed name comes back as text (${press})`);
            assert.equal(
                await result.locator('*').count(), 0, 'nothing typed becomes part of the page');
        }
    });

    test('the banner\'s search box submits outside any form', async () => {
        const ways = [
            ['Enter in the search box', (box) => box.press('Enter')],
            [
                'the Search button',
                () => shell.viewer.locator('input[type=submit][value=Search]').click()
            ],
        ];
        for (const [way, submit] of ways) {
            await shell.openTestBench();
            const box = shell.viewer.locator('input[name=SearchText]');
            assert.equal(
                await box.evaluate((input) => input.form), null,
                'the search box stands outside any form');
            await box.fill('B12');
            const sent = playdex.page.waitForRequest(
                (request) => request.url().endsWith('/event') &&
                    JSON.parse(request.postData() ?? '{}').type === 'form',
                {timeout: WAIT_MS});
            await submit(box);
            const event = JSON.parse((await sent).postData());
            assert.deepEqual(
                event.fields, [['SearchText', 'B12'], ['button', 'Search']],
                `the banner's fields are sent (${way})`);
            await shell.waitForViewerText('Search for "B12" in database');
        }
    });

    test('F5 refreshes the current page, in the viewer and in the shell', async () => {
        // A reload of the whole main window would lose this mark.
        await playdex.page.evaluate(() => (window.notReloaded = true));
        const places = [
            [
                'the viewer',
                () => shell.viewer.locator('h1, b').filter({hasText: 'Test bench'}).first().click()
            ],
            ['the shell', () => playdex.page.locator('#panel2').click()],
        ];
        let count = 1;
        for (const [place, focus] of places) {
            await focus();
            await shell.newPage(
                () => playdex.page.keyboard.press('F5'), `a refresh by F5 in ${place}`);
            count += 1;
            assert.match(
                await shell.viewerText(), new RegExp(`Generated ${count} time\\(s\\)\\.`),
                `F5 in ${place} generates the page again`);
        }
        assert.equal(
            await playdex.page.evaluate(() => window.notReloaded), true,
            'the browser did not reload the main window');
    });

    test('a web link opens a new tab and leaves the viewer alone', async () => {
        const context = playdex.context;
        // The network is closed: the address is answered here.
        await context.route(
            `${WEB_LINK}**`,
            (route) => route.fulfill({contentType: 'text/html', body: '<title>Example</title>'}));
        try {
            const version = await shell.loadedVersion();
            const answer = shell.nextEventAnswer('click');
            const opened = context.waitForEvent('page', {timeout: WAIT_MS});
            await shell.viewer.getByRole('link', {name: 'A web page', exact: true}).click();
            const tab = await opened;
            await waitUntil(() => tab.url(), (url) => url === WEB_LINK, 'the new tab\'s address');
            assert.equal((await answer).status(), 200, 'the click was taken');
            assert.equal(await shell.loadedVersion(), version, 'the viewer keeps its page');
            assert.match(await shell.viewerText(), /Generated 1 time\(s\)\./);
            await tab.close();
        } finally {
            await context.unroute(`${WEB_LINK}**`);
        }
    });

    test('Download offers the page as a file', async () => {
        const download = playdex.page.waitForEvent('download', {timeout: WAIT_MS});
        await shell.benchButton('Download').click();
        const file = await download;
        assert.equal(file.suggestedFilename(), 'Test bench.html');
        const text = await readFile(await file.path(), 'utf8');
        assert.match(text, /Test bench/, 'the file holds the page');
        await shell.waitForViewerText('The page was offered for download');
    });

    test('files dropped on the page go to the program', async () => {
        // A drop made in the page itself, as the browser makes it for files from the desktop.
        const frame = playdex.page.frames().find((f) => f.url().includes('/viewer'));
        await frame.evaluate(() => {
            const transfer = new DataTransfer();
            transfer.items.add(new File(['hello'], 'minutes.DOC', {type: 'application/msword'}));
            const target = document.body;
            target.dispatchEvent(new DragEvent('dragover', {dataTransfer: transfer, bubbles: true, cancelable: true}));
            target.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));
        });
        await shell.waitForPanel(0, 'Ignoring the 1 file(s) dropped with extension ".doc"');
        assert.match(await shell.viewerText(), /Test bench/, 'the page stays');
    });
});

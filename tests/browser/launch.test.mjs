// The browser reaches the window through the page the program gives it, and the program's cookie
// stays with the program: no other local service gets it, and a second program keeps its own.
import assert from 'node:assert/strict';
import {chmod, mkdtemp, readFile, rm, writeFile} from 'node:fs/promises';
import http from 'node:http';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {pathToFileURL} from 'node:url';

import {openBrowser, Program, Shell, waitUntil} from './playdex.mjs';

// A desktop whose xdg-open writes down what it was asked to open, and opens nothing.
async function fakeDesktop() {
    const folder = await mkdtemp(path.join(tmpdir(), 'playdex-desktop-'));
    const log = path.join(folder, 'opened.txt');
    const script = path.join(folder, 'xdg-open');
    await writeFile(script, `#!/bin/sh\nprintf '%s' "$1" > "${log}.part" && mv "${log}.part" "${log}"\n`);
    await chmod(script, 0o700);
    return {
        folder,
        env: {...process.env, PATH: `${folder}:${process.env.PATH}`, DISPLAY: ':77'},
        opened: () => waitUntil(() => readFile(log, 'utf8'), (text) => text.length > 0, 'xdg-open'),
    };
}

// A plain local web service that notes the cookies it is sent.
async function localService() {
    const cookies = [];
    const server = http.createServer((request, response) => {
        cookies.push(request.headers.cookie ?? '');
        response.end('<!DOCTYPE html><title>Another service</title><p>Hello</p>');
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {cookies, url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close()};
}

describe('the window', () => {
    let desktop, program, other, browser;

    before(async () => {
        desktop = await fakeDesktop();
        program = await Program.start({openBrowser: true, env: desktop.env});
        browser = await openBrowser();
    });

    after(async () => {
        if (browser) await browser.close();
        for (const running of [program, other]) {
            if (running) assert.equal((await running.stop()).code, 0);
        }
        await rm(desktop.folder, {recursive: true, force: true});
    });

    test('opens from the page the program gives the browser, and only once', async () => {
        const opened = await desktop.opened();
        assert.ok(!opened.includes(program.url.split('key=')[1]), 'no secret on the command line');
        const page = browser.context.pages()[0] ?? (await browser.context.newPage());
        const shell = new Shell(page);
        await page.goto(pathToFileURL(opened).href);
        await shell.waitForRunning();
        await shell.waitForViewerText('Welcome to Playdex');
        assert.equal(page.url(), `${program.origin}/`, 'the launch address leaves the address bar');

        // The page was spent: opened again in another browser, it is refused.
        const stranger = await openBrowser();
        try {
            const strangerPage = await stranger.context.newPage();
            await strangerPage.goto(pathToFileURL(opened).href);
            await waitUntil(() => strangerPage.content(), (html) => html.includes('Forbidden'),
                'the spent launch address to be refused');
        } finally {
            await stranger.close();
        }
    });

    test('keeps its cookie from other local services and from a second program', async () => {
        const service = await localService();
        try {
            const page = await browser.context.newPage();
            await page.goto(service.url);
            await page.goto(service.url.replace('127.0.0.1', 'localhost'));
            assert.ok(service.cookies.length >= 2, 'the service was reached twice');
            for (const cookie of service.cookies) assert.ok(!cookie.includes('playdex'), cookie);
            await page.close();
        } finally {
            service.close();
        }

        // A second program, on a data folder of its own, in the same browser.
        other = await Program.start();
        const otherShell = new Shell(await browser.context.newPage());
        await otherShell.open(other.url);
        assert.notEqual(other.origin, program.origin);

        // The first window still works.
        const first = new Shell(browser.context.pages()[0]);
        await first.page.bringToFront();
        await first.openTestBench();
    });
});

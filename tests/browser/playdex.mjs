// Starts the real program and a headless Chromium on its shell page, and gives the tests the few
// things a user does with the main window: tool bar menus, the viewer, the status bar, modals.
import assert from 'node:assert/strict';
import {execFile, spawn} from 'node:child_process';
import {execFileSync} from 'node:child_process';
import {existsSync} from 'node:fs';
import {mkdir, mkdtemp, rm, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {promisify} from 'node:util';
import {chromium} from 'playwright-core';

const execFileAsync = promisify(execFile);
const HERE = path.dirname(fileURLToPath(import.meta.url));
const READY_LINE = /^Playdex is serving at (http:\/\/(127\.\d+\.\d+\.\d+):(\d+)\/\?key=\S+)$/;
const START_TIMEOUT_MS = 20000;
const STOP_TIMEOUT_MS = 10000;
export const WAIT_MS = 10000;

const CHROMIUM_ARGS = [
    '--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'
];

// CTest names the program it built; run by hand, the default build folder is used.
function executable() {
    const named = process.env.PLAYDEX_EXECUTABLE;
    if (named) return named;
    const fallback = path.resolve(HERE, '..', '..', 'build', 'playdex');
    if (existsSync(fallback)) return fallback;
    throw new Error('Set PLAYDEX_EXECUTABLE to the built playdex program');
}

function delay(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }

// Polls `read` until `accept` likes its value; on timeout fails with what was last seen.
export async function waitUntil(read, accept, what, timeout = WAIT_MS) {
    const end = Date.now() + timeout;
    let last;
    for (;;) {
        try {
            last = await read();
            if (accept(last)) return last;
        } catch (error) {
            last = `(could not read: ${error.message.split('\n')[0]})`;
        }
        if (Date.now() > end) {
            assert.fail(
                `Timed out after ${timeout} ms waiting for ${what}; last seen: ` +
                JSON.stringify(last));
        }
        await delay(50);
    }
}

// ---------------------------------------------------------------- the program

export class Program {
    // With `openBrowser`, the program opens the browser itself, through the xdg-open it finds on
    // the PATH of `env`. A `dataDir` given is used and left in place; otherwise the program gets
    // a new one, removed when it stops.
    static async start({openBrowser = false, env = process.env, dataDir = null} = {}) {
        const ownsData = dataDir === null;
        if (ownsData) dataDir = await mkdtemp(path.join(tmpdir(), 'playdex-data-'));
        const args = ['--data', dataDir, '--port', '0', '--test-screens', '--modal-timeout', '3'];
        if (!openBrowser) args.push('--no-browser');
        const child = spawn(executable(), args, {stdio: ['ignore', 'pipe', 'pipe'], env});
        const program = new Program(child, dataDir, ownsData);
        try {
            await program.ready();
        } catch (error) {
            child.kill('SIGKILL');
            if (ownsData) await rm(dataDir, {recursive: true, force: true});
            throw error;
        }
        return program;
    }

    constructor(child, dataDir, ownsData = true) {
        this.child = child;
        this.dataDir = dataDir;
        this.ownsData = ownsData;
        this.stdout = '';
        this.stderr = '';
        this.exit = new Promise((resolve) => {
            child.on('exit', (code, signal) => resolve({code, signal}));
            child.on('error', (error) => resolve({code: null, signal: null, error}));
        });
        child.stdout.setEncoding('utf8');
        child.stderr.setEncoding('utf8');
        child.stdout.on('data', (text) => (this.stdout += text));
        child.stderr.on('data', (text) => (this.stderr += text));
    }

    async ready() {
        const end = Date.now() + START_TIMEOUT_MS;
        let ended = null;
        this.exit.then((result) => (ended = result));
        for (;;) {
            const newline = this.stdout.indexOf('\n');
            if (newline >= 0) {
                const line = this.stdout.slice(0, newline).replace(/\r$/, '');
                const match = READY_LINE.exec(line);
                assert.ok(match, `Unexpected first line from the program: ${JSON.stringify(line)}`);
                this.url = match[1];
                this.origin = `http://${match[2]}:${match[3]}`;
                return;
            }
            if (ended) {
                assert.fail(
                    `The program ended before it was ready (${JSON.stringify(ended)}):\n` +
                    this.stderr.slice(-2000));
            }
            if (Date.now() > end) assert.fail('The program did not say where it serves in time');
            await delay(25);
        }
    }

    // SIGTERM, as a desktop session ends the program; gives the exit code.
    async stop() {
        if (this.child.exitCode === null && this.child.signalCode === null)
            this.child.kill('SIGTERM');
        let timer;
        const late = new Promise((resolve) => (timer = setTimeout(resolve, STOP_TIMEOUT_MS, null)));
        const result = await Promise.race([this.exit, late]);
        clearTimeout(timer);
        if (result === null) {
            this.child.kill('SIGKILL');
            await this.exit;
            assert.fail(`The program did not stop within ${STOP_TIMEOUT_MS} ms of SIGTERM`);
        }
        if (this.ownsData) await rm(this.dataDir, {recursive: true, force: true});
        return result;
    }
}

// A day `offset` days from today as the database keeps it ("2026-12-14") and as a form shows it
// ("14/12/2026").
export function isoDay(offset) {
    const day = new Date();
    day.setDate(day.getDate() + offset);
    const two = (n) => String(n).padStart(2, '0');
    return `${day.getFullYear()}-${two(day.getMonth() + 1)}-${two(day.getDate())}`;
}
export function shortDay(offset) {
    return isoDay(offset).split('-').reverse().join('/');
}

// A new data folder whose database the program has made and the statements have filled (through
// the sqlite3 command), with the user settings `ini` when given; the caller removes it.
export async function dataFolderWith(sql, {ini = null} = {}) {
    const dataDir = await mkdtemp(path.join(tmpdir(), 'playdex-data-'));
    try {
        const first = await Program.start({dataDir});
        const {code} = await first.stop();
        assert.equal(code, 0, 'the program that makes the database ends with exit code 0');
        await execFileAsync('sqlite3', ['-bail', databaseIn(dataDir), sql]);
        if (ini !== null) {
            const config = path.join(dataDir, 'home', 'config');
            await mkdir(config, {recursive: true});
            await writeFile(path.join(config, 'playdex.ini'), ini);
        }
    } catch (error) {
        await rm(dataDir, {recursive: true, force: true});
        throw error;
    }
    return dataDir;
}

function databaseIn(dataDir) {
    return path.join(dataDir, 'home', 'data', 'Playdex(v70).abs');
}

// The program and a browser on a library made from the statements (see dataFolderWith).
// `sql(statement)` reads the library with the sqlite3 command; `close` stops both, checks that
// the program ended as it should, and removes the data folder.
export async function openPlaydexOn(statements, options = {}) {
    const dataDir = await dataFolderWith(statements, options);
    let playdex;
    try {
        playdex = await openPlaydex({dataDir});
    } catch (error) {
        await rm(dataDir, {recursive: true, force: true});
        throw error;
    }
    const database = databaseIn(dataDir);
    return {
        ...playdex,
        dataDir,
        database,
        sql: (statement) =>
            execFileSync('sqlite3', [database, statement], {encoding: 'utf8'}).trim(),
        async close() {
            try {
                await closePlaydex(playdex);
            } finally {
                await rm(dataDir, {recursive: true, force: true});
            }
        },
    };
}

// ---------------------------------------------------------------- the browser

export async function openBrowser() {
    const profile = await mkdtemp(path.join(tmpdir(), 'playdex-chromium-'));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: '/usr/bin/chromium',
        args: CHROMIUM_ARGS,
        acceptDownloads: true,
        viewport: {width: 1100, height: 760},
    });
    return {
        context,
        async close() {
            await context.close().catch(() => {});
            await rm(profile, {recursive: true, force: true});
        },
    };
}

// The main window in one browser tab.
export class Shell {
    constructor(page) {
        this.page = page;
        this.viewer = page.frameLocator('#viewer');
    }

    // Opens the address the program printed and waits until the welcome page is in use.
    async open(url) {
        await this.page.goto(url);
        await this.waitForRunning();
        await this.waitForViewerText('Welcome to Playdex');
    }

    async waitForRunning() {
        await this.page.locator('#startup').waitFor({state: 'hidden', timeout: WAIT_MS});
        await this.page.locator('#toolbar .tb-button').first().waitFor({timeout: WAIT_MS});
    }

    toolbarButton(caption) {
        return this.page.locator('#toolbar .tb-button', {
            has: this.page.locator('.tb-caption').getByText(caption, {exact: true}),
        });
    }

    menuItem(caption) {
        return this.page.locator('#menu .menu-item', {
            has: this.page.locator('.menu-caption').getByText(caption, {exact: true}),
        });
    }

    // The captions of the tool bar buttons as shown, left to right.
    async toolbarCaptions() {
        return this.page.locator('#toolbar .tb-button .tb-caption')
            .evaluateAll(
                (labels) => labels.filter((l) => l.checkVisibility()).map((l) => l.textContent));
    }

    async openMenu(buttonCaption) {
        const button = this.toolbarButton(buttonCaption);
        assert.equal(await button.count(), 1, `one tool bar button "${buttonCaption}"`);
        await button.click();
        await this.page.locator('#menu').waitFor({state: 'visible', timeout: WAIT_MS});
    }

    async closeMenu() {
        await this.page.keyboard.press('Escape');
        await this.page.locator('#menu').waitFor({state: 'hidden', timeout: WAIT_MS});
    }

    // The captions of a drop-down menu's visible items, top to bottom.
    async menuCaptions(buttonCaption) {
        await this.openMenu(buttonCaption);
        const captions =
            await this.page.locator('#menu .menu-item .menu-caption')
                .evaluateAll(
                    (labels) =>
                        labels.filter((l) => l.checkVisibility()).map((l) => l.textContent));
        await this.closeMenu();
        return captions;
    }

    // Opens the tool bar menu and clicks one of its items, as a user does.
    async chooseMenu(buttonCaption, itemCaption) {
        await this.openMenu(buttonCaption);
        const item = this.menuItem(itemCaption);
        assert.equal(
            await item.count(), 1,
            `one visible item "${itemCaption}" in the ${buttonCaption} menu`);
        await item.click();
        await this.page.locator('#menu').waitFor({state: 'hidden', timeout: WAIT_MS});
    }

    async panel(index) { return this.page.locator(`#panel${index}`).textContent(); }

    async waitForPanel(index, accept, what) {
        const test = typeof accept === 'function' ? accept : (text) => text === accept;
        return waitUntil(
            () => this.panel(index), test,
            `status panel ${index} to show ${what ?? JSON.stringify(accept)}`);
    }

    // The version of the document loaded in the viewer, once it has finished loading.
    async loadedVersion() {
        return this.page.locator('#viewer').evaluate((frame) => {
            try {
                const shown = frame.contentWindow.location;
                if (shown.pathname !== '/viewer' || frame.contentDocument.readyState !== 'complete')
                    return null;
                return new URLSearchParams(shown.search).get('v');
            } catch {
                return null;
            }
        });
    }

    // Runs `action` and waits until the viewer has loaded a document other than the one it had.
    async newPage(action, what = 'a new page in the viewer') {
        const before = await this.loadedVersion();
        await action();
        await waitUntil(
            () => this.loadedVersion(), (version) => version !== null && version !== before, what);
    }

    async viewerText() { return this.viewer.locator('body').innerText({timeout: WAIT_MS}); }

    async waitUntilViewer(accept, what) {
        return waitUntil(() => this.viewerText(), accept, `the viewer to show ${what}`);
    }

    async waitForViewerText(part) {
        return waitUntil(
            () => this.viewerText(), (text) => text.includes(part), `the viewer to show "${part}"`);
    }

    // Opens the test bench through Tools > Test.
    async openTestBench() {
        await this.newPage(() => this.chooseMenu('Tools', 'Test'), 'the test bench');
        const text = await this.viewerText();
        assert.match(text, /Test bench/, 'the test bench is shown');
        assert.match(text, /Generated 1 time\(s\)\./, 'a new test bench is generated once');
    }

    benchButton(caption) {
        return this.viewer.locator(`form input[type=submit][value="${caption}"]`);
    }

    // The top modal window of the shell (question, message or dialog).
    modal() { return this.page.locator('#modals .modal-window').last(); }

    // Resolves with the answer to the next event this tab sends.
    nextEventAnswer(type) {
        return this.page.waitForResponse((response) => {
            const request = response.request();
            if (!response.url().endsWith('/event') || request.method() !== 'POST') return false;
            try {
                return type === undefined || JSON.parse(request.postData()).type === type;
            } catch {
                return false;
            }
        }, {timeout: WAIT_MS});
    }
}

// One program and one browser on its main window; `close` stops both and gives the program's exit.
// The program runs on `dataDir` when one is given.
export async function openPlaydex({dataDir = null} = {}) {
    const program = await Program.start({dataDir});
    let browser = null;
    try {
        browser = await openBrowser();
        const page = browser.context.pages()[0] ?? (await browser.context.newPage());
        const shell = new Shell(page);
        await shell.open(program.url);
        let closed = null;
        return {
            program,
            browser,
            context: browser.context,
            page,
            shell,
            // Safe to call twice: an after() hook calls it even when a test already did.
            close() {
                closed ??= (async () => {
                    await browser.close();
                    return program.stop();
                })();
                return closed;
            },
        };
    } catch (error) {
        if (browser) await browser.close();
        await program.stop().catch(() => {});
        throw error;
    }
}

// Stops both and checks the program ended as it should: exit code 0, one line on its stdout.
export async function closePlaydex(playdex) {
    const {code, signal} = await playdex.close();
    const program = playdex.program;
    assert.deepEqual(
        {code, signal}, {code: 0, signal: null},
        'the program ends with exit code 0 on SIGTERM; its last messages:\n' +
            program.stderr.slice(-1500));
    assert.deepEqual(
        program.stdout.split('\n').filter((line) => line !== ''),
        [
            `Playdex is serving at ${program.url}`,
        ],
        'the program prints exactly one line on stdout');
}

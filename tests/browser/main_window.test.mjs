// The main window as it first appears: tool bar, menus, hints, and the screens its menus show.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {closePlaydex, openPlaydex, waitUntil} from './playdex.mjs';

const TOOLBAR = [
    'Back', 'Home', 'Toys', 'Members', 'Loan', 'History', 'Statistics', 'Branches', 'Tools',
    'Publish', 'Print', 'Help'
];

// Once the main window has first been activated, the About item names the version.
const ABOUT = /^About( 7\.0\.97)?$/;

// Visible items of each drop-down menu, top to bottom, and items that exist but are never shown.
const MENUS = [
    {
        button: 'Toys',
        items: [
            'View...', 'View calendar', 'Create...', 'Write off', 'Renumber', 'Delete', 'List',
            'Stock check report', 'Invoice report', 'Written off audit report', 'Picture catalogue',
            'Print labels', 'Print report', 'Change hire charge', 'List categories',
            'Create category', 'Design reports', 'Extra fields'
        ],
        hidden: ['Recover'],
    },
    {
        button: 'Members',
        items: [
            'View...', 'View calendar', 'Create', 'Create child...', 'List', 'Print report',
            'Print letters', 'Edit letter', 'Export to file', 'Create Fee', 'List collected fees',
            'List unpaid fees', 'Design report', 'Extra fields'
        ],
        hidden: [],
    },
    {
        button: 'Loan',
        items: [
            'List toys due back this week', 'List overdue toys', 'List toys on loan',
            'List for dates', 'List for member...', 'List for toy...', 'Book in', 'Book out',
            'Re-book', 'Reservations'
        ],
        hidden: [],
    },
    {
        button: 'History',
        items:
            ['View for toy...', 'View for member...', 'List history', 'Edit visits', 'List visits'],
        hidden: [],
    },
    {
        button: 'Statistics',
        items: [
            'Most active members', 'Least active members', 'Most popular toys',
            'Least popular toys in stock', 'Fines collected', 'History (toys borrowed)', 'Visits',
            'Child age report', 'Extra field statistics report', '(many)', 'by history',
            'by visits', 'Extra field comparison report'
        ],
        hidden: [],
    },
    {
        button: 'Branches',
        items: ['List ', 'Create', 'View calendar', 'Move branch to branch'],
        hidden: ['Manage branches...'],
    },
    {
        // "Test" shows only because the program runs with --test-screens.
        button: 'Tools',
        items: [
            'Backup data', 'Profile database', 'Pause', 'Delete old history records',
            'Delete members who have left', 'Delete written off toys', 'Make visits from history',
            'Set Extra Field', 'Toy thumbnails...', 'Printer setup...', 'Options...', 'Test'
        ],
        hidden: [
            'Database Timings', 'Locate database...', 'Recover backup', 'Import data...',
            'Import old data...'
        ],
    },
    {
        button: 'Publish',
        items: [
            'Publish your catalogue...', 'Export toys to atom feed (.xml)',
            'Export toys to spreadsheet (.csv)'
        ],
        hidden: [],
    },
    {
        // The last item's caption is checked on its own below.
        button: 'Help',
        items: [
            'User Guide',
            'Functions of Playdex',
            'Publish your catalogue',
            'Latest news...',
            'Check for upgrades...',
            'View log...',
            'Logs...',
            'Error reports...',
            ABOUT,
        ],
        hidden: [],
    },
];

const HINTS = [
    ['Back', 'Back to previous page'],
    ['Home', 'Return to the welcome page'],
    ['Tools', 'Maintenance tools'],
    ['Publish', 'Publish your catalogue to the Web'],
    ['Print', 'Hold [Alt] and then click to print all pages'],
];

const WELCOME_STATUS =
    'Search for a Toy or Member by typing it\'s number or name in the search box and click [Search]';

describe('the main window', () => {
    let playdex;
    let shell;

    before(async () => {
        playdex = await openPlaydex();
        shell = playdex.shell;
    });

    after(async () => {
        if (playdex) await closePlaydex(playdex);
    });

    // First, while the start-up welcome screen is still the current one.
    test('starts on the welcome screen with Back disabled', async () => {
        assert.match(await shell.viewerText(), /Welcome to Playdex/);
        assert.equal(await shell.panel(0), WELCOME_STATUS, 'status panel 0 on the welcome screen');
        assert.equal(
            await shell.toolbarButton('Back').isDisabled(), true,
            'Back is disabled on the welcome screen at start');
        assert.equal(await shell.toolbarButton('Home').isDisabled(), false, 'Home is enabled');
        // A new settings file names no organisation yet: the title is the program's name alone.
        assert.equal(await playdex.page.title(), 'Playdex -', 'window title');
    });

    test('the tool bar shows every button with its caption, left to right', async () => {
        assert.deepEqual(await shell.toolbarCaptions(), TOOLBAR);
        assert.equal(await shell.toolbarButton('Snap').count(), 0, 'the Snap button is hidden');
        assert.equal(
            await shell.toolbarButton('&Members').count(), 0,
            'the accelerator mark of "&Members" is not shown');
        const broken =
            await playdex.page.locator('#toolbar img')
                .evaluateAll(
                    (images) =>
                        images.filter((image) => !image.complete || image.naturalWidth === 0)
                            .map((image) => image.src));
        assert.deepEqual(broken, [], 'every tool bar icon loads');
    });

    test('the tab shows the logo as its icon', async () => {
        const icon = await playdex.page.evaluate(async () => {
            const link = document.querySelector('link[rel="icon"]');
            const answer = await fetch(link.href);
            const picture = new Image();
            picture.src = link.href;
            await picture.decode();
            return {
                href: link.getAttribute('href'),
                status: answer.status,
                type: answer.headers.get('Content-Type'),
                size: [picture.naturalWidth, picture.naturalHeight],
            };
        });
        assert.deepEqual(
            icon, {href: '/favicon.ico', status: 200, type: 'image/png', size: [32, 32]});
    });

    test('tool bar buttons and the logo carry their hints', async () => {
        for (const [caption, hint] of HINTS) {
            assert.equal(
                await shell.toolbarButton(caption).getAttribute('title'), hint,
                `hint of ${caption}`);
        }
        assert.equal(
            await playdex.page.locator('#imgLogo').getAttribute('title'), 'About Playdex',
            'hint of the logo');
    });

    for (const menu of MENUS) {
        test(`the ${menu.button} menu shows its items in order`, async () => {
            const shown = await shell.menuCaptions(menu.button);
            assert.equal(
                shown.length, menu.items.length,
                `number of items of the ${menu.button} menu: ${JSON.stringify(shown)}`);
            menu.items.forEach((expected, index) => {
                const check = expected instanceof RegExp ? assert.match : assert.equal;
                check(shown[index], expected, `item ${index + 1} of the ${menu.button} menu`);
            });
            for (const hidden of menu.hidden) {
                assert.ok(
                    !shown.some((caption) => caption.trim() === hidden),
                    `"${hidden}" must not be visible in the ${menu.button} menu`);
            }
        });
    }

    test('lines set off the groups of a menu and the keyboard passes over them', async () => {
        await shell.openMenu('Toys');
        const menu = playdex.page.locator('#menu');
        const shape = await menu.evaluate(
            (element) => [...element.children].map(
                (child) => child.classList.contains('menu-separator') ? '-' : 'item'));
        assert.deepEqual(
            shape.join(' '),
            'item item item - item item item - item item item item - item - item item item - ' +
                'item item - item item',
            'the Toys menu in its groups');
        assert.equal(
            await menu.locator('.menu-separator').first().getAttribute('role'), 'separator');
        const focused = [];
        for (let step = 0; step < shape.length; ++step) {
            await playdex.page.keyboard.press('ArrowDown');
            focused.push(await playdex.page.evaluate(
                () => document.activeElement.className + ' ' + document.activeElement.textContent));
        }
        assert.ok(
            focused.every((entry) => entry.startsWith('menu-item ')),
            `only items take the focus: ${JSON.stringify(focused)}`);
        // Down from the last item comes round to the first: 18 items, no line among them.
        assert.equal(focused[18], focused[0]);
        await shell.closeMenu();
    });

    test('the About item names the version', async () => {
        const shown = await shell.menuCaptions('Help');
        assert.equal(shown.at(-1), 'About 7.0.97');
    });

    test('Print has no drop-down menu', async () => {
        assert.equal(
            await shell.toolbarButton('Print').getAttribute('aria-haspopup'), null,
            'Print acts at once');
    });

    test('a menu item shows its screen and its status text', async () => {
        await shell.chooseMenu('Tools', 'Test');
        await shell.waitForViewerText('Generated 1 time(s).');
        await shell.waitForPanel(0, 'Test bench');
        assert.equal(
            await shell.toolbarButton('Back').isDisabled(), false,
            'Back is enabled away from the welcome screen');

        await shell.chooseMenu('Toys', 'List');
        await shell.waitForViewerText('Choose your list of Toys');
        await shell.waitForPanel(1, '');

        // A menu starts a new trail, so Back from its screen leads to the welcome page.
        await shell.toolbarButton('Back').click();
        await shell.waitForViewerText('Welcome to Playdex');

        // Home shows the welcome page through the page framework, not the welcome screen itself,
        // so Back stays enabled there.
        await shell.toolbarButton('Home').click();
        await shell.waitForViewerText('Welcome to Playdex');
        assert.equal(
            await shell.toolbarButton('Back').isDisabled(), false,
            'Back stays enabled on the welcome page reached through Home');

        // Pause reopens the database and comes back to the welcome screen proper.
        await shell.chooseMenu('Toys', 'List');
        await shell.waitForViewerText('Choose your list of Toys');
        await shell.chooseMenu('Tools', 'Pause');
        await shell.waitForViewerText('Welcome to Playdex');
        await shell.waitForPanel(0, WELCOME_STATUS);
        await waitUntil(
            () => shell.toolbarButton('Back').isDisabled(), (disabled) => disabled,
            'Back to be disabled on the welcome screen');
    });

    test('a function not built yet shows the one Under Development page', async () => {
        for (const [menu, item] of [
                 ['Publish', 'Export toys to atom feed (.xml)'], ['Toys', 'Print labels']]) {
            await shell.newPage(() => shell.chooseMenu(menu, item), `the page of ${item}`);
            await shell.waitForViewerText('This function is under development.');
            assert.equal(await shell.viewer.locator('h2').textContent(), 'Under Development', item);
            const pictures = await shell.viewer.locator('img').evaluateAll(
                (images) => images.map((image) => [image.src, image.naturalWidth > 0]));
            assert.equal(pictures.length, 1, `one picture on the page of ${item}`);
            assert.match(pictures[0][0], /\/roadcone\.png$/);
            assert.ok(pictures[0][1], 'the road cone is shown');
            await shell.waitForPanel(0, 'Under Development');
            assert.equal(await shell.modal().count(), 0, 'no message box besides');
        }
    });

    test('the logo shows the About page', async () => {
        const before = await shell.viewerText();
        await playdex.page.locator('#imgLogo').click();
        const text = await shell.waitUntilViewer((shown) => shown !== before, 'a new page');
        assert.match(text, /7\.0\.97/, 'the About page names the version');
    });
});

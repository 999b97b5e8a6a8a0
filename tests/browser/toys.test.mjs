// A new library's first toy, as a new volunteer makes it: a category first, a toy under the
// suggested number with a name that would be markup, a photograph taken on its side added as the
// picture, a copy, written off and recovered, renumbered with its history, deleted; then three
// photographs dropped on the window become thumbnails.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {openPlaydexOn, waitUntil} from './playdex.mjs';

const HOSTILE = '<script>alert(1)</script> "Tea" $name';

// A JPEG made by the browser: `width` x `height`, its left half red and right half blue.
async function twoColourJpeg(page, width, height) {
    const base64 = await page.evaluate(async ([w, h]) => {
        const canvas = document.createElement('canvas');
        canvas.width = w;
        canvas.height = h;
        const context = canvas.getContext('2d');
        context.fillStyle = '#ff0000';
        context.fillRect(0, 0, w / 2, h);
        context.fillStyle = '#0000ff';
        context.fillRect(w / 2, 0, w / 2, h);
        const blob = await new Promise((done) => canvas.toBlob(done, 'image/jpeg', 0.95));
        const bytes = new Uint8Array(await blob.arrayBuffer());
        let text = '';
        for (const byte of bytes) text += String.fromCharCode(byte);
        return btoa(text);
    }, [width, height]);
    return Buffer.from(base64, 'base64');
}

// The JPEG with the EXIF orientation a camera writes when it was held on its side.
function withOrientation(jpeg, orientation) {
    const tiff = Buffer.from([
        0x49, 0x49, 0x2a, 0x00, 0x08, 0x00, 0x00, 0x00,  // little-endian, IFD0 at 8
        0x01, 0x00,                                      // one entry
        0x12, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00,  // Orientation, SHORT, 1 value
        orientation, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00,                          // no next IFD
    ]);
    const body = Buffer.concat([Buffer.from('Exif\0\0', 'binary'), tiff]);
    const length = body.length + 2;
    const app1 = Buffer.concat([Buffer.from([0xff, 0xe1, length >> 8, length & 0xff]), body]);
    return Buffer.concat([jpeg.subarray(0, 2), app1, jpeg.subarray(2)]);
}

describe('a new library makes its first toy', () => {
    let playdex;
    let shell;
    let page;

    before(async () => {
        // An empty library but for one member, who has borrowed nothing yet.
        playdex = await openPlaydexOn(
            `insert into Members (Oid, MemNum, Name, LastName, Joined, Branch) values
                (11, 5, 'Ann Archer', 'Archer', '2019-01-01', 'Base');`);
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
    const answerYes = () => shell.modal().getByRole('button', {name: 'Yes', exact: true}).click();

    // The points of a served picture as the browser decodes them: its size and a few colours.
    const pictureAt = (url, points) => page.evaluate(async ([source, wanted]) => {
        const image = new Image();
        image.src = source;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = image.naturalWidth;
        canvas.height = image.naturalHeight;
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const colour = ([x, y]) => {
            const [r, g, b] = context.getImageData(x, y, 1, 1).data;
            return r > 200 && g > 200 && b > 200 ? 'white'
                : r > 150 && g < 100 && b < 100 ? 'red'
                : b > 150 && r < 100 && g < 100 ? 'blue' : `${r},${g},${b}`;
        };
        return {width: image.naturalWidth, height: image.naturalHeight,
                colours: wanted.map(colour)};
    }, [url, points]);

    test('a category is made first, then a toy under the suggested number', async () => {
        await shell.chooseMenu('Toys', 'Create...');
        await shell.modal()
            .getByText('You cannot create any Toys until you have created a category to hold them.')
            .waitFor();
        await shell.modal().getByRole('button', {name: 'OK'}).click();
        await shell.waitForViewerText('(e.g. "AV" for Audio Visual)');
        await field('Category').fill('ab');
        await field('Name').fill('Activity boards');
        await shell.newPage(() => button('Save').click(), 'the new category');
        await shell.waitForViewerText('List all Toys in this category');
        assert.equal(sql("select Name from ToyCategory where Category = 'AB'"), 'Activity boards');

        await shell.chooseMenu('Toys', 'Create...');
        await dialog().locator('#cboCategory').selectOption('AB - Activity boards');
        await dialog().getByRole('button', {name: 'Suggest'}).click();
        await waitUntil(() => dialog().locator('#txtToyNum').inputValue(), (v) => v === 'AB1/1',
                        'the suggested number');
        await shell.newPage(() => dialog().getByRole('button', {name: 'Ok'}).click(), 'the form');
        await field('Name').fill(HOSTILE);
        await field('Manufacturer').fill('<b>Acme</b> & Sons');
        await shell.newPage(() => button('Save').click(), 'the new toy');
        const text = await shell.viewerText();
        assert.match(text, /Toy AB1\/1/);
        assert.ok(text.includes(HOSTILE), 'the name shows as typed');
        assert.ok(text.includes('<b>Acme</b> & Sons'));
        assert.equal(await shell.viewer.locator('script:not([src]), b:has-text("Acme")').count(), 0,
                     'nothing typed became markup');
        assert.equal(sql("select Name from Toys where ToyNum = 'AB 0001/01'"), HOSTILE);
    });

    test('a photograph taken on its side becomes the picture, upright', async () => {
        const photo = withOrientation(await twoColourJpeg(page, 400, 300), 6);
        await button('Add Picture').click();
        const chooser = shell.modal().locator('input[type=file]');
        await chooser.waitFor();
        assert.match(await shell.modal().innerText(), /Choose the image of your toy/);
        await chooser.setInputFiles({name: 'ball.jpg', mimeType: 'image/jpeg', buffer: photo});
        await shell.newPage(
            () => shell.modal().getByRole('button', {name: 'Open'}).click(), 'the toy with its picture');
        await shell.waitForViewerText('Click to enlarge');
        const shown = shell.viewer.locator('a[href="toyimg://AB1/1"] img');
        assert.equal(await shown.getAttribute('src'), '/pictures/AB1.jpg');

        // Turned a quarter right, red comes on top and the margins go to the sides.
        const picture = await pictureAt('/pictures/AB1.jpg', [[256, 100], [256, 412], [20, 256]]);
        assert.deepEqual(picture, {width: 512, height: 512, colours: ['red', 'blue', 'white']});
        const thumbnail = await pictureAt('/pictures/Thumbnail%20of%20AB1.png',
                                          [[0, 0], [2, 0], [1, 1], [74, 74], [72, 74], [37, 20]]);
        assert.deepEqual(thumbnail, {width: 75, height: 75,
                                     colours: ['white', 'white', 'white', 'white', 'white', 'red']});

        // A file that is not a photograph is refused and the picture stays.
        await button('Add Picture').click();
        await shell.modal().locator('input[type=file]').setInputFiles(
            {name: 'notes.jpg', mimeType: 'image/jpeg', buffer: Buffer.from('just some notes')});
        await shell.modal().getByRole('button', {name: 'Open'}).click();
        await shell.modal()
            .getByText('The picture "notes.jpg" cannot be used. This file is not a JPEG picture.')
            .waitFor();
        await shell.modal().getByRole('button', {name: 'OK'}).click();
        assert.deepEqual((await pictureAt('/pictures/AB1.jpg', [[256, 100]])).colours, ['red']);

        // Clicking the picture enlarges it.
        await shell.newPage(() => shown.click(), 'the picture page');
        await shell.waitForViewerText('AB1/1');
        assert.equal(await shell.viewer.locator('center img').getAttribute('src'),
                     '/pictures/AB1.jpg');
        await shell.waitForPanel(0, 'Click [Back] when you have finished viewing the picture');
        await shell.newPage(() => shell.toolbarButton('Back').click(), 'the toy again');
    });

    test('the copy takes the next free number and shows the same picture', async () => {
        await shell.waitForViewerText('Toy AB1/1');
        await button('Duplicate').click();
        await waitUntil(() => dialog().locator('#txtToyNum').inputValue(), (v) => v === 'AB1/2',
                        'the next free copy offered');
        await shell.newPage(() => dialog().getByRole('button', {name: 'Ok'}).click(), 'the copy');
        await shell.waitForViewerText('Toy AB1/2');
        assert.equal(
            await shell.viewer.locator('a[href="toyimg://AB1/2"] img').getAttribute('src'),
            '/pictures/AB1.jpg');
        assert.equal(sql("select Name from Toys where ToyNum = 'AB 0001/02'"), HOSTILE);
    });

    test('written off and recovered', async () => {
        await shell.newPage(() => shell.chooseMenu('Toys', 'Write off'), 'the write-off form');
        await field('Toy number').fill('ab1/2');
        await field('Explanation of write off').fill('Chewed by the dog');
        await shell.newPage(() => field('Explanation of write off').press('Enter'), 'written off');
        await shell.waitForViewerText('Date written off');
        assert.equal(sql("select WrittenOff from Toys where ToyNum = 'AB 0001/02'"), '1');

        await shell.viewer.locator('a[href="recover://AB1/2"]').click();
        await answerYes();
        await waitUntil(() => shell.viewerText(), (t) => !t.includes('Date written off'),
                        'the toy in stock again');
        assert.equal(sql("select WrittenOff from Toys where ToyNum = 'AB 0001/02'"), '0');
    });

    test('renumbered with its history, and its picture follows', async () => {
        // A loan since the toy came (today): it follows the toy to its new number.
        sql(`insert into History (Oid, ToyNum, MemNum, Borrowed, Returned)
             values (900001, 'AB 0001/01', 5, date('now', 'localtime'), date('now', 'localtime'))`);
        await shell.newPage(() => shell.chooseMenu('Toys', 'Renumber'), 'the renumber form');
        await field('Toy to renumber').fill('AB1/1');
        await field('New number').fill('AB7');
        await shell.viewer.locator('input[type=radio][value="Yes"]').check();
        await shell.newPage(() => button('Ok').click(), 'renumbered');
        await shell.waitForViewerText('Renumber complete.');
        assert.equal(sql("select ToyNum from History where Oid = 900001"), 'AB 0007/01');
        assert.equal(sql("select count(*) from Toys where ToyNum = 'AB 0007/01'"), '1');
        const moved = await pictureAt('/pictures/AB7.jpg', [[256, 100]]);
        assert.deepEqual(moved.colours, ['red'], 'the picture went with the toy');
        // AB1/2 is still a copy of AB1, and keeps the picture.
        assert.equal((await pictureAt('/pictures/AB1.jpg', [[256, 100]])).width, 512);
    });

    test('deleted after a Yes, and its picture with it', async () => {
        await shell.newPage(() => shell.chooseMenu('Toys', 'Delete'), 'the delete form');
        await field('Toy').fill('AB7');
        await button('Ok').click();
        await shell.modal().getByText('Please confirm that you want to delete Toy AB7/1?').waitFor();
        await shell.newPage(() => answerYes(), 'deleted');
        await shell.waitForViewerText('Toy AB7/1 deleted.');
        assert.equal(sql("select count(*) from Toys where ToyNum = 'AB 0007/01'"), '0');
        const served = await page.evaluate(
            async () => (await fetch('/pictures/AB7.jpg', {credentials: 'same-origin'})).status);
        assert.equal(served, 404, 'a new AB7 will not show the old picture');
    });

    test('three photographs dropped on the window become thumbnails', async () => {
        const photo = (await twoColourJpeg(page, 200, 150)).toString('base64');
        await shell.newPage(() => page.evaluate((bytes) => {
            const data = Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0));
            const transfer = new DataTransfer();
            for (const name of ['AB20.jpg', 'ab21.JPG', 'ab22-2.jpg'])
                transfer.items.add(new File([data], name, {type: 'image/jpeg'}));
            document.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true,
                                                          cancelable: true}));
        }, photo), 'the thumbnails page');
        await shell.waitForViewerText('Thumbnails created');
        const links = await shell.viewer.locator('.thumbnails a').evaluateAll(
            (all) => all.map((a) => a.getAttribute('href')));
        assert.deepEqual(links, ['toy://AB20', 'toy://AB21', 'toy://AB22']);
        await waitUntil(
            () => shell.viewer.locator('.thumbnails img').evaluateAll(
                (all) => all.map((img) => img.complete ? img.naturalWidth : 0)),
            (widths) => widths.length === 3 && widths.every((w) => w === 75),
            'three thumbnails of 75 points loaded');
    });
});

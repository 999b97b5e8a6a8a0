// The main window of Playdex in the browser: tool bar with drop-down menus, logo, viewer, status
// bar, modal layer and start-up progress. The program drives everything through the push channel;
// what the user does goes back to it as events (docs/shell-protocol.md).
'use strict';

(() => {
    const PRODUCT_VERSION = '7.0.97';
    const TEXT_TAKEN_OVER = 'Playdex is now open in another tab.';
    const TEXT_STOPPED = 'Playdex has stopped. You can close this tab.';
    const TEXT_LOST = 'The connection to Playdex was lost.';
    const WIDTH_DELAY_MS = 250;
    const ATTACH_RETRY_MS = 2000;

    // Keys whose release alone means nothing to a screen; they only qualify other keys.
    const MODIFIER_KEYS = new Set([16, 17, 18, 20, 91, 92, 93, 144, 145, 225, 229]);
    const FORM_CONTROLS =
        'input, textarea, select, button, [contenteditable]:not([contenteditable="false"])';

    const byId = (id) => document.getElementById(id);
    const root = document.documentElement;
    const app = byId('app');
    const toolbarEl = byId('toolbar');
    const logo = byId('imgLogo');
    const viewer = byId('viewer');
    const menuEl = byId('menu');
    const modalsEl = byId('modals');
    const startupEl = byId('startup');
    const startupText = byId('startupText');
    const startupFill = byId('startupFill');
    const noticeEl = byId('notice');
    const noticeText = byId('noticeText');
    const noticeButton = byId('noticeButton');
    const panels = [byId('panel0'), byId('panel1'), byId('panel2'), byId('panel3')];

    let tab = null;
    let stream = null;
    let attachRun = 0;
    let phase = 'starting';
    let notice = null;  // null, 'takenover', 'stopped' or 'lost'
    let shownVersion = null;
    let toolbar = [];
    // The viewer's pop-up menu: {id, items}.
    let viewerMenu = {id: '', items: []};
    let openMenuId = null;
    let focusBeforeMenu = null;
    // Gates with an event in flight: 'main' for the window, a modal's id for its own events.
    const pending = new Set();
    // Open modals by id (as text), in the order they were shown; the last one is on top.
    const modals = new Map();
    // Keys pressed where their release is to be reported, with the modifiers held at the press.
    const keysDown = new Map();
    let widthSent = null;
    let widthInFlight = false;
    let widthTimer = 0;

    // ---------------------------------------------------------------- common

    function text(value) { return value === undefined || value === null ? '' : String(value); }

    // Captions carry desktop accelerator marks: "&Members" shows as "Members", "&&" as "&".
    function caption(value) { return text(value).replace(/&(&?)/g, '$1'); }

    function keyCodeOf(event) {
        // Firefox reports "=" and "-" with its own codes; the program expects the Windows ones.
        if (event.keyCode === 61) return 187;
        if (event.keyCode === 173) return 189;
        return event.keyCode;
    }

    // Keys the browser would act on itself (reload, zoom); they always belong to the program.
    function isProgramKey(code, ctrl) {
        return code === 116 || code === 120 || (ctrl && (code === 187 || code === 189));
    }

    function isFormControl(target) {
        return target instanceof Element && target.closest(FORM_CONTROLS) !== null;
    }

    function delay(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }

    // The window is in use only while running, attached and not covered by a modal or notice.
    function windowBlocked() {
        return tab === null || phase !== 'running' || notice !== null || modals.size > 0;
    }

    // ---------------------------------------------------------------- events to the program

    async function post(event) {
        const body = JSON.stringify(Object.assign({tab}, event));
        try {
            const response = await fetch('/event', {
                method: 'POST',
                credentials: 'same-origin',
                headers: {'Content-Type': 'application/json'},
                body,
            });
            let answer = null;
            try {
                answer = await response.json();
            } catch {
                answer = null;
            }
            if (response.ok && answer) {
                showNewVersion(answer.version);
                if (answer.history) noteNavigation(answer.history);
            }
            return {
                ok: response.ok && !!answer && answer.ok !== false,
                status: response.status,
                answer
            };
        } catch {
            return {ok: false, status: 0, answer: null};
        }
    }

    // One event at a time per gate: the program handles one at a time, and a second click while the
    // first is still running would act on a page the user has not seen yet.
    async function send(event, gate = 'main') {
        if (tab === null || pending.has(gate)) return null;
        pending.add(gate);
        try {
            return await post(event);
        } finally {
            pending.delete(gate);
            if (gate === 'main') sendWidth();
        }
    }

    function sendWidth() {
        if (tab === null || phase !== 'running' || notice !== null || widthInFlight) return;
        const width = viewer.clientWidth;
        if (width <= 0 || width === widthSent) return;
        widthInFlight = true;
        post({type: 'width', width}).then((result) => {
            widthInFlight = false;
            if (result.ok) widthSent = width;
            // The window may have changed again while this was on its way.
            if (result.ok && viewer.clientWidth !== widthSent) sendWidthSoon();
        });
    }

    function sendWidthSoon() {
        clearTimeout(widthTimer);
        widthTimer = setTimeout(sendWidth, WIDTH_DELAY_MS);
    }

    // ---------------------------------------------------------------- attach and push channel

    function closeStream() {
        if (stream) {
            stream.close();
            stream = null;
        }
    }

    async function attach() {
        const run = ++attachRun;
        closeStream();
        tab = null;
        for (;;) {
            try {
                const response =
                    await fetch('/attach', {method: 'POST', credentials: 'same-origin'});
                if (run !== attachRun) return;
                if (response.ok) {
                    const answer = await response.json();
                    if (run !== attachRun) return;
                    if (answer && answer.tab !== undefined && answer.tab !== null) {
                        tab = answer.tab;
                        break;
                    }
                } else if (response.status === 403) {
                    // The program that served this page no longer knows it.
                    showNotice('stopped');
                    return;
                }
            } catch {
                // The program is not answering (yet); try again.
            }
            await delay(ATTACH_RETRY_MS);
            if (run !== attachRun) return;
        }
        openStream();
    }

    function openStream() {
        const source = new EventSource('/push?tab=' + encodeURIComponent(tab));
        stream = source;
        source.addEventListener('message', (event) => {
            if (stream !== source) return;
            let message;
            try {
                message = JSON.parse(event.data);
            } catch {
                return;
            }
            if (message && typeof message === 'object') handlePush(message);
        });
        source.addEventListener('error', () => {
            // The browser reconnects by itself after a network error; a refused stream stays
            // closed.
            if (stream === source && source.readyState === EventSource.CLOSED) {
                stream = null;
                if (notice === null) showNotice('lost');
            }
        });
    }

    function handlePush(message) {
        switch (message.type) {
            case 'state':
                applyState(message);
                break;
            case 'progress':
                setProgress(message.text, message.percent);
                break;
            case 'ready':
                setPhase('running');
                break;
            case 'panel':
                setPanel(message.index, message.text);
                break;
            case 'title':
                document.title = text(message.text);
                break;
            case 'busy':
                setBusy(message.on);
                break;
            case 'document':
                showNewVersion(message.version);
                break;
            case 'history':
                noteNavigation(message);
                break;
            case 'item':
                updateItem(message);
                break;
            case 'modal':
                // The modal's fields come in the message itself; a nested "modal" object is taken
                // too.
                showModal(
                    message.modal && typeof message.modal === 'object' ? message.modal : message);
                break;
            case 'modalclose':
                closeModal(message.id);
                break;
            case 'open':
                if (message.url) window.open(text(message.url), '_blank', 'noopener');
                break;
            case 'download':
                if (message.url) download(text(message.url));
                break;
            case 'print':
                printDocument(message.version);
                break;
            case 'takenover':
                closeStream();
                showNotice('takenover');
                break;
            case 'stopped':
                closeStream();
                showNotice('stopped');
                break;
            default:
                break;
        }
    }

    // The whole state: sent first on every (re)connection, so everything is set again from it.
    function applyState(state) {
        hideNotice();
        setProgress(
            state.progress && state.progress.text, state.progress && state.progress.percent);
        if (state.title !== undefined) document.title = text(state.title);
        const texts = Array.isArray(state.panels) ? state.panels : [];
        panels.forEach((_, index) => setPanel(index, texts[index]));
        setBusy(state.busy);
        toolbar = Array.isArray(state.toolbar) ? state.toolbar : [];
        setViewerMenu(state.popup);
        closeMenu(false);
        renderToolbar();
        setLogo(state.logo);
        const keep = state.modal && state.modal.id !== undefined ? String(state.modal.id) : null;
        for (const id of [...modals.keys()])
            if (id !== keep) closeModal(id);
        if (state.modal) showModal(state.modal);
        if (state.version !== undefined && state.version !== null && !viewerShows(state.version)) {
            showVersion(state.version);
        }
        if (state.history) noteNavigation(state.history);
        widthSent = null;
        setPhase(state.phase);
    }

    function setPhase(value) {
        phase = value === 'running' || value === 'stopped' ? value : 'starting';
        startupEl.hidden = phase !== 'starting';
        if (phase === 'stopped') {
            closeStream();
            showNotice('stopped');
        }
        updateInert();
        if (phase === 'running') sendWidth();
    }

    function setProgress(message, percent) {
        startupText.textContent = text(message);
        const value = Math.max(0, Math.min(100, Number(percent) || 0));
        startupFill.style.width = value + '%';
    }

    function setPanel(index, value) {
        const panel = panels[index];
        if (!panel) return;
        panel.textContent = text(value);
        panel.title = panel.scrollWidth > panel.clientWidth ? text(value) : '';
    }

    function setBusy(on) { root.classList.toggle('busy', !!on); }

    function setLogo(value) {
        const data = value && typeof value === 'object' ? value : {};
        logo.classList.remove('missing');
        if (data.icon)
            logo.src = text(data.icon);
        else
            logo.removeAttribute('src');
        logo.title = data.hint !== undefined ? text(data.hint) : 'About Playdex';
    }

    // ---------------------------------------------------------------- viewer

    function viewerUrl(version) { return '/viewer?v=' + encodeURIComponent(String(version)); }

    function viewerShows(version) {
        try {
            const shown = viewer.contentWindow.location;
            return shown.pathname === '/viewer' &&
                new URLSearchParams(shown.search).get('v') === String(version);
        } catch {
            return false;
        }
    }

    // Replacing the frame's address keeps the browser's own history free of old documents, so the
    // browser's Back button cannot show a page the program no longer holds.
    function showVersion(version) {
        if (version === undefined || version === null) return;
        shownVersion = version;
        viewer.dataset.version = String(version);
        const url = viewerUrl(version);
        try {
            viewer.contentWindow.location.replace(url);
        } catch {
            viewer.src = url;
        }
    }

    // Answers and pushes travel on different connections, so one may overtake the other: a
    // document older than the one shown is a late message, not a change.
    function showNewVersion(version) {
        if (version === undefined || version === null || version === shownVersion) return;
        if (typeof version === 'number' && typeof shownVersion === 'number' &&
            version < shownVersion)
            return;
        showVersion(version);
    }

    function download(url) {
        const link = document.createElement('a');
        link.href = url;
        link.download = '';
        link.style.display = 'none';
        document.body.appendChild(link);
        link.click();
        link.remove();
    }

    function focusViewer() {
        try {
            viewer.contentWindow.focus();
        } catch {
            viewer.focus();
        }
    }

    viewer.addEventListener('load', () => {
        // A new page takes the focus, so keys go to it as they did to the desktop viewer.
        if (!windowBlocked() && openMenuId === null) focusViewer();
    });

    // ---------------------------------------------------------------- tool bar and menus

    function findButton(id) { return toolbar.find((button) => button && button.id === id) || null; }

    function hasItems(button) { return Array.isArray(button.items) && button.items.length > 0; }

    function buttonElement(id) {
        for (const element of toolbarEl.children)
            if (element.dataset.id === id) return element;
        return null;
    }

    function makeIcon(source) {
        const holder = document.createElement('span');
        holder.className = 'tb-icon';
        if (source) {
            const image = document.createElement('img');
            image.alt = '';
            image.draggable = false;
            image.addEventListener('error', () => image.classList.add('missing'));
            image.src = text(source);
            holder.appendChild(image);
        }
        return holder;
    }

    function renderToolbar() {
        toolbarEl.replaceChildren();
        for (const button of toolbar) {
            if (!button || button.hidden) continue;
            if (button.separator) {
                const separator = document.createElement('span');
                separator.className = 'tb-separator';
                separator.setAttribute('role', 'separator');
                toolbarEl.appendChild(separator);
                continue;
            }
            const element = document.createElement('button');
            element.type = 'button';
            element.className = 'tb-button';
            element.id = text(button.id);
            element.dataset.id = text(button.id);
            element.title = text(button.hint);
            element.disabled = button.enabled === false;
            element.appendChild(makeIcon(button.icon));
            const label = document.createElement('span');
            label.className = 'tb-caption';
            label.textContent = caption(button.caption);
            element.appendChild(label);
            if (hasItems(button)) {
                element.classList.add('has-menu');
                element.setAttribute('aria-haspopup', 'menu');
                element.setAttribute('aria-expanded', 'false');
            }
            toolbarEl.appendChild(element);
        }
    }

    // Desktop tool buttons never take the focus: it stays with the page.
    toolbarEl.addEventListener('mousedown', (event) => {
        const element = event.target instanceof Element ? event.target.closest('.tb-button') : null;
        if (!element) return;
        event.preventDefault();
        if (event.button !== 0 || element.disabled || !element.classList.contains('has-menu'))
            return;
        const id = element.dataset.id;
        if (openMenuId === id)
            closeMenu(true);
        else
            openMenu(id);
    });

    toolbarEl.addEventListener('click', (event) => {
        const element = event.target instanceof Element ? event.target.closest('.tb-button') : null;
        if (!element || element.disabled) return;
        const id = element.dataset.id;
        if (element.classList.contains('has-menu')) {
            // Mouse presses open the menu on mousedown; a click without a press comes from the
            // keyboard.
            if (event.detail === 0) {
                if (openMenuId === id)
                    closeMenu(true);
                else
                    openMenu(id, true);
            }
            return;
        }
        closeMenu(false);
        if (windowBlocked()) return;
        send({type: 'menu', item: id, alt: event.altKey, ctrl: event.ctrlKey});
    });

    // With a menu open, moving to another menu button opens that one, as in a menu bar.
    toolbarEl.addEventListener('mouseover', (event) => {
        if (openMenuId === null) return;
        const element =
            event.target instanceof Element ? event.target.closest('.tb-button.has-menu') : null;
        if (element && !element.disabled && element.dataset.id !== openMenuId)
            openMenu(element.dataset.id);
    });

    // A dividing line between groups of items; a caption of "-" is one too, as in desktop
    // menus. It is drawn but never takes the focus or a click.
    function isMenuSeparator(item) {
        return item.separator === true || text(item.caption) === '-';
    }

    function renderMenu(button) {
        menuEl.replaceChildren();
        let previousWasSeparator = true;
        for (const item of button.items) {
            if (!item || item.hidden) continue;
            if (isMenuSeparator(item)) {
                if (!previousWasSeparator) {
                    const line = document.createElement('div');
                    line.className = 'menu-separator';
                    line.setAttribute('role', 'separator');
                    menuEl.appendChild(line);
                    previousWasSeparator = true;
                }
                continue;
            }
            const element = document.createElement('button');
            element.type = 'button';
            element.className = 'menu-item';
            element.setAttribute('role', 'menuitem');
            element.dataset.id = text(item.id);
            element.title = text(item.hint);
            element.disabled = item.enabled === false;
            const label = document.createElement('span');
            label.className = 'menu-caption';
            label.textContent = caption(item.caption);
            element.appendChild(label);
            const shortcut = document.createElement('span');
            shortcut.className = 'menu-shortcut';
            shortcut.textContent = text(item.shortcut);
            element.appendChild(shortcut);
            menuEl.appendChild(element);
            previousWasSeparator = false;
        }
        if (menuEl.lastElementChild &&
            menuEl.lastElementChild.classList.contains('menu-separator')) {
            menuEl.lastElementChild.remove();
        }
        return menuEl.querySelector('.menu-item') !== null;
    }

    function placeMenu(anchor) {
        const rect = anchor.getBoundingClientRect();
        menuEl.style.left = '0px';
        menuEl.style.top = Math.round(rect.bottom) + 'px';
        const width = menuEl.offsetWidth;
        const left = Math.max(0, Math.min(Math.round(rect.left), window.innerWidth - width));
        menuEl.style.left = left + 'px';
    }

    function openMenu(id, fromKeyboard = false) {
        const button = findButton(id);
        const anchor = buttonElement(id);
        if (!button || !anchor || !hasItems(button)) return;
        if (openMenuId === null) focusBeforeMenu = document.activeElement;
        closeMenu(false);
        if (!renderMenu(button)) return;
        openMenuId = id;
        anchor.classList.add('open');
        anchor.setAttribute('aria-expanded', 'true');
        menuEl.hidden = false;
        root.classList.add('menu-open');
        placeMenu(anchor);
        // The menu takes the focus so that Escape and the arrow keys reach it, and a click into the
        // viewer (another document) tells this window through its blur.
        const first = fromKeyboard ? menuEl.querySelector('.menu-item:not(:disabled)') : null;
        (first || menuEl).focus({preventScroll: true});
    }

    function closeMenu(restoreFocus) {
        if (openMenuId === null) return;
        const anchor = buttonElement(openMenuId);
        if (anchor) {
            anchor.classList.remove('open');
            anchor.setAttribute('aria-expanded', 'false');
        }
        openMenuId = null;
        menuEl.hidden = true;
        menuEl.replaceChildren();
        root.classList.remove('menu-open');
        const previous = focusBeforeMenu;
        focusBeforeMenu = null;
        if (restoreFocus && modals.size === 0) {
            if (previous === viewer || previous === null || previous === document.body)
                focusViewer();
            else if (previous && previous.isConnected)
                previous.focus({preventScroll: true});
        }
    }

    menuEl.tabIndex = -1;
    menuEl.addEventListener('mousedown', (event) => event.preventDefault());

    menuEl.addEventListener('click', (event) => {
        const element = event.target instanceof Element ? event.target.closest('.menu-item') : null;
        if (!element || element.disabled) return;
        if (viewerMenuOpen()) {
            chooseViewerItem(element.dataset.id, event);
            return;
        }
        closeMenu(true);
        if (windowBlocked()) return;
        send({type: 'menu', item: element.dataset.id, alt: event.altKey, ctrl: event.ctrlKey});
    });

    function moveInMenu(step) {
        const items = [...menuEl.querySelectorAll('.menu-item:not(:disabled)')];
        if (items.length === 0) return;
        const at = items.indexOf(document.activeElement);
        const next =
            at < 0 ? (step > 0 ? 0 : items.length - 1) : (at + step + items.length) % items.length;
        items[next].focus({preventScroll: true});
    }

    function moveToMenu(step) {
        const buttons = [...toolbarEl.querySelectorAll('.tb-button.has-menu:not(:disabled)')];
        const at = buttons.findIndex((element) => element.dataset.id === openMenuId);
        if (buttons.length === 0 || at < 0) return;
        openMenu(buttons[(at + step + buttons.length) % buttons.length].dataset.id, true);
    }

    function menuKey(event) {
        switch (event.key) {
            case 'Escape':
                event.preventDefault();
                closeMenu(true);
                break;
            case 'ArrowDown':
                event.preventDefault();
                moveInMenu(1);
                break;
            case 'ArrowUp':
                event.preventDefault();
                moveInMenu(-1);
                break;
            case 'ArrowRight':
                event.preventDefault();
                moveToMenu(1);
                break;
            case 'ArrowLeft':
                event.preventDefault();
                moveToMenu(-1);
                break;
            default:
                break;
        }
    }

    document.addEventListener('mousedown', (event) => {
        if (openMenuId === null) return;
        const target = event.target instanceof Element ? event.target : null;
        if (target && (menuEl.contains(target) || target.closest('.tb-button.has-menu'))) return;
        closeMenu(false);
    }, true);

    window.addEventListener('blur', () => {
        closeMenu(false);
        keysDown.clear();
    });

    window.addEventListener('resize', () => closeMenu(false));

    function updateItem(change) {
        const id = change.id;
        let target = findButton(id);
        if (!target) {
            for (const button of toolbar) {
                const item = button && Array.isArray(button.items) ?
                    button.items.find((entry) => entry && entry.id === id) :
                    null;
                if (item) {
                    target = item;
                    break;
                }
            }
        }
        if (!target) target = findViewerItem(id);
        if (!target) return;
        for (const field of ['caption', 'hint', 'hidden', 'enabled']) {
            if (change[field] !== undefined) target[field] = change[field];
        }
        const reopen = openMenuId;
        const hadFocus = menuEl.contains(document.activeElement);
        closeMenu(false);
        renderToolbar();
        if (reopen !== null) {
            const anchor = buttonElement(reopen);
            if (anchor && !anchor.disabled) openMenu(reopen, hadFocus);
        }
    }

    // A missing picture shows nothing rather than the browser's broken-image sign; the logo stays
    // clickable.
    logo.addEventListener('error', () => logo.classList.add('missing'));
    logo.addEventListener('mousedown', (event) => event.preventDefault());
    logo.addEventListener('click', (event) => {
        closeMenu(false);
        if (windowBlocked()) return;
        send({type: 'menu', item: 'imgLogo', alt: event.altKey, ctrl: event.ctrlKey});
    });

    // ---------------------------------------------------------------- viewer pop-up menu

    // The right mouse button in the viewer opens the program's own menu for the page (the bridge
    // reports it), drawn in the same menu box as the tool bar's. The items the program marks
    // "copy" and "copyall" are copied here, where the selection is; their event then tells the
    // program how it went.

    function setViewerMenu(menu) {
        const data = menu && typeof menu === 'object' ? menu : {};
        viewerMenu = {id: text(data.id), items: Array.isArray(data.items) ? data.items : []};
    }

    function viewerMenuOpen() { return openMenuId !== null && openMenuId === viewerMenu.id; }

    function findViewerItem(id) {
        return viewerMenu.items.find((item) => item && item.id === id) || null;
    }

    function placeMenuAt(x, y) {
        menuEl.style.left = '0px';
        menuEl.style.top = '0px';
        const width = menuEl.offsetWidth;
        const height = menuEl.offsetHeight;
        const left = Math.max(0, Math.min(Math.round(x), window.innerWidth - width));
        const below = Math.round(y) + height <= window.innerHeight;
        const top = below ? Math.round(y) : Math.max(0, Math.round(y) - height);
        menuEl.style.left = left + 'px';
        menuEl.style.top = top + 'px';
    }

    // x and y in the shell's own coordinates.
    function openViewerMenu(x, y, fromKeyboard) {
        if (windowBlocked() || !viewerMenu.id || !hasItems(viewerMenu)) return;
        if (openMenuId === null) focusBeforeMenu = document.activeElement;
        closeMenu(false);
        if (!renderMenu(viewerMenu)) return;
        openMenuId = viewerMenu.id;
        menuEl.hidden = false;
        root.classList.add('menu-open');
        placeMenuAt(x, y);
        const first = fromKeyboard ? menuEl.querySelector('.menu-item:not(:disabled)') : null;
        (first || menuEl).focus({preventScroll: true});
    }

    function viewerContextMenu(message) {
        const x = Number(message.x);
        const y = Number(message.y);
        if (!Number.isFinite(x) || !Number.isFinite(y)) return;
        const frame = viewer.getBoundingClientRect();
        openViewerMenu(frame.left + viewer.clientLeft + x, frame.top + viewer.clientTop + y,
                       message.keyboard === true);
    }

    // While a menu is open the viewer takes no pointer events, so a right click over it comes
    // here.
    byId('client').addEventListener('contextmenu', (event) => {
        event.preventDefault();
        openViewerMenu(event.clientX, event.clientY, false);
    });
    menuEl.addEventListener('contextmenu', (event) => event.preventDefault());

    function viewerSelectionText(all) {
        try {
            const selection = viewer.contentWindow.getSelection();
            const body = viewer.contentDocument.body;
            if (all && body) selection.selectAllChildren(body);
            return selection.toString();
        } catch {
            return '';
        }
    }

    // Without the clipboard interface (or its permission) the browser's copy command copies a
    // hidden text field's text.
    function copyByCommand(value) {
        const field = document.createElement('textarea');
        field.value = value;
        field.setAttribute('readonly', '');
        field.className = 'clipboard-field';
        document.body.appendChild(field);
        field.select();
        let done = false;
        try {
            done = document.execCommand('copy');
        } catch {
            done = false;
        }
        field.remove();
        return done;
    }

    // Starts at once, while the click still counts as the user's own: "copied", "empty" or
    // "refused".
    function copyFromViewer(all) {
        const value = viewerSelectionText(all);
        if (!value) return Promise.resolve('empty');
        if (!navigator.clipboard || !window.isSecureContext)
            return Promise.resolve(copyByCommand(value) ? 'copied' : 'refused');
        let writing;
        try {
            writing = navigator.clipboard.writeText(value);
        } catch (error) {
            writing = Promise.reject(error);
        }
        return writing.then(() => 'copied', () => {
            const done = copyByCommand(value);
            if (!windowBlocked()) focusViewer();
            return done ? 'copied' : 'refused';
        });
    }

    async function chooseViewerItem(id, event) {
        const item = findViewerItem(id);
        const copy = item && (item.browser === 'copy' || item.browser === 'copyall');
        const copying = copy ? copyFromViewer(item.browser === 'copyall') : null;
        closeMenu(true);
        if (!item || windowBlocked()) return;
        const message = {type: 'menu', item: text(id), alt: event.altKey, ctrl: event.ctrlKey};
        if (copying) message.copy = await copying;
        send(message);
    }

    // ---------------------------------------------------------------- modal layer

    function topModal() {
        let last = null;
        for (const entry of modals.values()) last = entry;
        return last;
    }

    function levelOf(data) {
        const level = text(data.level);
        return level === 'warning' || level === 'error' ? level : 'information';
    }

    const ICON_TEXT = {information: 'i', question: '?', warning: '!', error: '\u00d7'};

    function buildMessage(entry) {
        const data = entry.data;
        const level = levelOf(data);
        const iconKind = data.kind === 'question' && level === 'information' ? 'question' : level;
        entry.window.classList.add(level);
        const body = document.createElement('div');
        body.className = 'modal-body';
        const icon = document.createElement('span');
        icon.className = 'modal-icon ' + iconKind;
        icon.setAttribute('aria-hidden', 'true');
        icon.textContent = ICON_TEXT[iconKind];
        const message = document.createElement('p');
        message.className = 'modal-text';
        message.textContent = text(data.text);
        body.append(icon, message);
        const row = document.createElement('div');
        row.className = 'modal-buttons';
        const captions =
            Array.isArray(data.buttons) && data.buttons.length > 0 ? data.buttons : ['OK'];
        for (const name of captions) {
            const button = document.createElement('button');
            button.type = 'button';
            button.textContent = text(name);
            button.addEventListener('click', () => answer(entry, text(name)));
            row.appendChild(button);
        }
        entry.window.append(body, row);
        entry.buttons = [...row.children];
    }

    async function answer(entry, name) {
        if (!modals.has(entry.key) || pending.has(entry.key)) return;
        entry.buttons.forEach((button) => (button.disabled = true));
        const result = await send({type: 'answer', id: entry.data.id, button: name}, entry.key);
        // The box goes when the program closes it; if the answer was not taken it stays usable.
        if (result && result.ok) return;
        if (modals.get(entry.key) === entry)
            entry.buttons.forEach((button) => (button.disabled = false));
    }

    // The open-file dialog: the chosen file goes to the program as an upload, which answers the
    // dialog; Cancel answers it without a file.
    function buildOpenFile(entry) {
        const data = entry.data;
        const body = document.createElement('div');
        body.className = 'modal-body';
        const input = document.createElement('input');
        input.type = 'file';
        input.name = 'file';
        if (data.accept) input.accept = text(data.accept);
        body.appendChild(input);
        const row = document.createElement('div');
        row.className = 'modal-buttons';
        const open = document.createElement('button');
        open.type = 'button';
        open.textContent = 'Open';
        open.disabled = true;
        const cancel = document.createElement('button');
        cancel.type = 'button';
        cancel.textContent = 'Cancel';
        input.addEventListener('change', () => (open.disabled = input.files.length === 0));
        open.addEventListener('click', () => uploadChosenFile(entry, input.files[0]));
        cancel.addEventListener('click', () => answer(entry, 'Cancel'));
        row.append(open, cancel);
        entry.window.append(body, row);
        entry.buttons = [input, open, cancel];
    }

    async function uploadChosenFile(entry, file) {
        if (!file || !modals.has(entry.key) || pending.has(entry.key)) return;
        entry.buttons.forEach((button) => (button.disabled = true));
        const form = new FormData();
        form.append('tab', tab);
        form.append('id', String(entry.data.id));
        form.append('file', file, file.name);
        pending.add(entry.key);
        let answered = false;
        try {
            const response = await fetch('/upload', {method: 'POST', credentials: 'same-origin', body: form});
            answered = response.ok;
        } catch {
            // The program is gone; the push channel says so.
        } finally {
            pending.delete(entry.key);
        }
        if (!answered && modals.get(entry.key) === entry)
            entry.buttons.forEach((button) => (button.disabled = false));
    }

    function navigateFrame(frame, url) {
        try {
            frame.contentWindow.location.replace(url);
        } catch {
            frame.src = url;
        }
    }

    // Sizes a dialog to its page, within the browser window.
    function fitDialog(entry) {
        const frame = entry.frame;
        let doc;
        try {
            doc = frame.contentDocument;
        } catch {
            return;
        }
        if (!doc || !doc.documentElement) return;
        const maxWidth = Math.max(240, Math.floor(window.innerWidth * 0.94) - 2);
        const maxHeight =
            Math.max(120, Math.floor(window.innerHeight * 0.92) - entry.title.offsetHeight - 2);
        frame.style.width = Math.min(520, maxWidth) + 'px';
        const wanted = doc.documentElement.scrollWidth;
        frame.style.width = Math.min(Math.max(wanted, 520), maxWidth) + 'px';
        frame.style.height = '0px';
        const height = doc.documentElement.scrollHeight;
        frame.style.height = Math.min(Math.max(height, 60), maxHeight) + 'px';
    }

    // A dialog's page takes the focus, on the control it marks "autofocus" when it has one: the
    // browser itself honours autofocus only in the first document the window shows.
    function focusDialog(entry) {
        const frame = entry.frame;
        try {
            frame.contentWindow.focus();
            const wanted = frame.contentDocument.querySelector('[autofocus]');
            if (wanted) wanted.focus();
        } catch {
            frame.focus();
        }
    }

    function buildDialog(entry) {
        const frame = document.createElement('iframe');
        frame.className = 'modal-dialog';
        frame.title = text(entry.data.title) || 'Dialog';
        frame.addEventListener('load', () => {
            fitDialog(entry);
            if (topModal() === entry) focusDialog(entry);
        });
        entry.frame = frame;
        entry.src = text(entry.data.src);
        frame.src = entry.src;
        entry.window.appendChild(frame);
    }

    function showModal(data) {
        if (!data || data.id === undefined || data.id === null) return;
        closeMenu(false);
        keysDown.clear();
        const key = String(data.id);
        const existing = modals.get(key);
        if (existing && existing.data.kind === 'dialog' && data.kind === 'dialog') {
            // The same dialog moves on to its next page.
            existing.data = data;
            existing.title.textContent = text(data.title) || 'Playdex';
            existing.frame.title = text(data.title) || 'Dialog';
            const src = text(data.src);
            if (src !== existing.src) {
                existing.src = src;
                navigateFrame(existing.frame, src);
            }
            return;
        }

        const backdrop = document.createElement('div');
        backdrop.className = 'layer modal-backdrop';
        const box = document.createElement('div');
        box.className = 'modal-window ' + (data.kind === 'dialog' ? 'dialog' : 'box');
        box.setAttribute('role', data.kind === 'dialog' ? 'dialog' : 'alertdialog');
        box.setAttribute('aria-modal', 'true');
        box.dataset.id = key;
        const title = document.createElement('div');
        title.className = 'modal-title';
        title.textContent = text(data.title) || 'Playdex';
        box.appendChild(title);
        backdrop.appendChild(box);
        const entry =
            {key, data, backdrop, window: box, title, frame: null, src: null, buttons: []};

        if (data.kind === 'dialog')
            buildDialog(entry);
        else if (data.kind === 'openfile')
            buildOpenFile(entry);
        else
            buildMessage(entry);

        if (existing) {
            existing.backdrop.replaceWith(backdrop);
            modals.set(key, entry);
        } else {
            modalsEl.appendChild(backdrop);
            modals.set(key, entry);
        }
        updateInert();
        if (topModal() === entry && entry.buttons.length > 0) entry.buttons[0].focus();
    }

    function closeModal(id) {
        if (id === undefined || id === null) return;
        const key = String(id);
        const entry = modals.get(key);
        if (!entry) return;
        modals.delete(key);
        entry.backdrop.remove();
        updateInert();
        const top = topModal();
        if (top) {
            if (top.buttons.length > 0)
                top.buttons[0].focus();
            else if (top.frame)
                focusDialog(top);
        } else if (!windowBlocked()) {
            focusViewer();
            sendWidth();
        }
    }

    function modalKey(event) {
        const entry = topModal();
        if (!entry || entry.data.kind === 'dialog' || event.key !== 'Escape') return;
        // Escape answers a box that can be cancelled, or one that has only one button.
        const names = entry.buttons.map((button) => button.textContent);
        const choice = names.includes('Cancel') ? 'Cancel' : names.length === 1 ? names[0] : null;
        if (choice !== null) {
            event.preventDefault();
            answer(entry, choice);
        }
    }

    // Only the top layer can be used: everything under it is inert (no clicks, no focus).
    function updateInert() {
        const covered = modals.size > 0 || notice !== null || phase === 'starting';
        app.inert = covered;
        menuEl.inert = covered;
        const top = topModal();
        for (const entry of modals.values()) {
            entry.backdrop.inert = entry !== top || notice !== null || phase === 'starting';
        }
    }

    // ---------------------------------------------------------------- notices

    function showNotice(kind) {
        notice = kind;
        closeMenu(false);
        setBusy(false);
        keysDown.clear();
        noticeText.textContent = kind === 'takenover' ? TEXT_TAKEN_OVER :
            kind === 'stopped'                        ? TEXT_STOPPED :
                                                        TEXT_LOST;
        noticeButton.hidden = kind === 'stopped';
        noticeButton.disabled = false;
        noticeButton.textContent = kind === 'takenover' ? 'Use it here' : 'Reconnect';
        noticeEl.hidden = false;
        if (kind === 'stopped') startupEl.hidden = true;
        updateInert();
        if (!noticeButton.hidden) noticeButton.focus();
    }

    function hideNotice() {
        notice = null;
        noticeEl.hidden = true;
        updateInert();
    }

    noticeButton.addEventListener('click', () => {
        // Stays up until the program's state arrives for this tab.
        noticeButton.disabled = true;
        attach();
    });

    // ---------------------------------------------------------------- bridge messages

    function bool(value) { return value === true; }

    // Only the fields the protocol knows go on to the program.
    function cleanEvent(message) {
        switch (message.type) {
            case 'click':
                return typeof message.href === 'string' ? {type: 'click', href: message.href} :
                                                          null;
            case 'form': {
                if (!Array.isArray(message.fields)) return null;
                const fields = [];
                for (const pair of message.fields) {
                    if (!Array.isArray(pair) || pair.length !== 2) return null;
                    fields.push([text(pair[0]), text(pair[1])]);
                }
                return {
                    type: 'form',
                    action: text(message.action),
                    target: text(message.target),
                    enctype: text(message.enctype),
                    method: text(message.method),
                    fields,
                };
            }
            case 'drop':
                return {type: 'drop'};
            case 'key':
                if (!Number.isInteger(message.key)) return null;
                return {
                    type: 'key',
                    key: message.key,
                    shift: bool(message.shift),
                    ctrl: bool(message.ctrl),
                    alt: bool(message.alt)
                };
            default:
                return null;
        }
    }

    function dialogOf(source) {
        if (!source) return null;
        for (const entry of modals.values()) {
            if (entry.frame && entry.frame.contentWindow === source) return entry;
        }
        return null;
    }

    window.addEventListener('message', (event) => {
        if (event.origin !== location.origin) return;
        const message = event.data;
        if (!message || typeof message !== 'object') return;
        const fromViewer = event.source !== null && event.source === viewer.contentWindow;
        const dialog = fromViewer ? null : dialogOf(event.source);
        if (!fromViewer && !dialog) return;
        if (fromViewer && message.type === 'contextmenu') {
            viewerContextMenu(message);
            return;
        }
        const clean = cleanEvent(message);
        if (!clean) return;
        if (dialog) {
            // A dialog is used while the event that opened it is still running.
            if (tab === null || phase !== 'running' || notice !== null || dialog !== topModal())
                return;
            clean.dialog = dialog.data.id;
            send(clean, gateOf(clean, dialog.key));
            return;
        }
        if (windowBlocked() || openMenuId !== null) return;
        if (message.type === 'drop') {
            if (Array.isArray(message.files)) uploadDroppedFiles(message.files);
            return;
        }
        send(clean, gateOf(clean, 'main'));
    });

    // A released key is reported on a gate of its own, so that Tab then Enter on a link, typed
    // faster than the Tab's report is answered, still follows the link.
    function gateOf(event, gate) {
        return event.type === 'key' ? gate + ' keys' : gate;
    }

    // ---------------------------------------------------------------- keys of the shell itself

    window.addEventListener('keydown', (event) => {
        const code = keyCodeOf(event);
        const programKey = isProgramKey(code, event.ctrlKey);
        // Never let the browser reload or zoom the main window.
        if (programKey) event.preventDefault();
        if (openMenuId !== null) {
            menuKey(event);
            return;
        }
        if (modals.size > 0) {
            modalKey(event);
            return;
        }
        if (event.isComposing || code === 0 || MODIFIER_KEYS.has(code)) return;
        if (!programKey && isFormControl(event.target)) return;
        if (windowBlocked()) return;
        keysDown.set(code, {shift: event.shiftKey, ctrl: event.ctrlKey, alt: event.altKey});
    }, true);

    window.addEventListener('keyup', (event) => {
        const code = keyCodeOf(event);
        const held = keysDown.get(code);
        if (!held) return;
        keysDown.delete(code);
        if (windowBlocked() || openMenuId !== null) return;
        send({type: 'key', key: code, shift: held.shift, ctrl: held.ctrl, alt: held.alt}, 'main keys');
    }, true);

    // Files dropped on the window go to the program as uploads (pictures become thumbnails); the
    // browser must never open them in place of the main window.
    async function uploadDroppedFiles(files) {
        const dropped = files.filter((file) => file instanceof File);
        if (dropped.length === 0 || windowBlocked() || pending.has('main')) return;
        const form = new FormData();
        form.append('tab', tab);
        for (const file of dropped) form.append('file', file, file.name);
        pending.add('main');
        try {
            const response = await fetch('/drop', {method: 'POST', credentials: 'same-origin', body: form});
            const answer = await response.json().catch(() => null);
            if (response.ok && answer) showNewVersion(answer.version);
        } catch {
            // The program is gone; the push channel says so.
        } finally {
            pending.delete('main');
        }
    }

    function takeFileDrop(event) {
        const types = event.dataTransfer ? [...event.dataTransfer.types] : [];
        if (!types.includes('Files')) return;
        event.preventDefault();
        if (event.type === 'dragover') {
            event.dataTransfer.dropEffect = windowBlocked() ? 'none' : 'copy';
            return;
        }
        uploadDroppedFiles([...event.dataTransfer.files]);
    }
    document.addEventListener('dragover', takeFileDrop);
    document.addEventListener('drop', takeFileDrop);

    // ---------------------------------------------------------------- printing

    // The program prepares the page to print (its print style sheet gives the paper, the header
    // and the footer) and keeps it apart from the viewer, which may move on at once (the "print"
    // link goes to the welcome page): a frame of its own loads it and opens the print dialog.
    // A new frame each time, so that loading it adds no entry to the tab's history.
    let printFrame = null;

    function printDocument(version) {
        if (printFrame) printFrame.remove();
        const frame = document.createElement('iframe');
        frame.className = 'print-frame';
        frame.title = 'Print';
        frame.tabIndex = -1;
        frame.setAttribute('aria-hidden', 'true');
        frame.addEventListener('load', () => {
            try {
                frame.contentWindow.focus();
                frame.contentWindow.print();
            } catch {
                // Nothing printable came.
            }
            if (!windowBlocked()) focusViewer();
        }, {once: true});
        frame.src = '/print?v=' + encodeURIComponent(String(version ?? ''));
        printFrame = frame;
        document.body.appendChild(frame);
    }

    // ---------------------------------------------------------------- the browser's history

    // The browser's Back and Forward (its buttons, the mouse's, Alt+arrows) move through the
    // program's screens. The tab holds one entry per position of the program's navigation (the
    // number of screens Back can return to), above a guard entry that keeps a Back from leaving
    // the program; every entry is this same page, its state giving its position. A move through
    // the entries asks the program for one step, then the entries follow where the program says
    // it stands ({position, forward, serial}). Entries are only added for positions the tab has
    // never held, which only new screens reach: a browser skips, on its Back button, entries a
    // page added while the person was not using it.
    const GUARD = -1;
    const HISTORY_SETTLE_MS = 50;
    let navigation = null;
    let historyAt = GUARD;   // the position of the entry the tab shows
    let historyTop = GUARD;  // the highest position among the tab's entries
    let historyWork = Promise.resolve();
    let historyMoved = null;  // ends a move the shell asked the tab for itself
    // The browser is still settling a move the person made: a move of the shell's own at once
    // can leave the browser's idea of the current entry behind.
    let historySettled = Promise.resolve();
    let stepping = 0;  // steps sent to the program and not yet answered

    function positionOf(state) {
        if (!state || typeof state !== 'object' || state.playdex !== true) return null;
        return Number.isInteger(state.position) ? state.position : null;
    }

    function addEntry(position) {
        history.pushState({playdex: true, position}, '');
        historyAt = position;
        historyTop = position;
    }

    // Moves the tab through its own entries and waits until it has arrived.
    function moveInHistory(steps) {
        if (steps === 0) return Promise.resolve();
        return new Promise((resolve) => {
            const timer = setTimeout(() => {
                historyMoved = null;
                resolve();
            }, 1000);
            historyMoved = () => {
                clearTimeout(timer);
                resolve();
            };
            history.go(steps);
        });
    }

    async function followNavigation() {
        // Wait for the browser to settle, however many moves the person makes meanwhile.
        for (let settled = null; settled !== historySettled;) {
            settled = historySettled;
            await settled;
        }
        // A step on its way to the program changes where it stands; its answer is followed.
        if (!navigation || stepping > 0) return;
        const target = navigation.position;
        if (historyAt !== target) await moveInHistory(Math.min(target, historyTop) - historyAt);
        while (historyAt < target) addEntry(historyAt + 1);
    }

    function syncHistory() {
        historyWork = historyWork.then(followNavigation).catch(() => {});
        return historyWork;
    }

    function noteNavigation(report) {
        if (!report || typeof report !== 'object' || !Number.isInteger(report.position) ||
            report.position < 0 || !Number.isInteger(report.serial))
            return;
        if (navigation && report.serial < navigation.serial) return;  // a late report
        navigation = {
            position: report.position,
            forward: Number.isInteger(report.forward) ? report.forward : 0,
            serial: report.serial,
        };
        syncHistory();
    }

    async function stepInProgram(step) {
        // An entry forward of a new screen is left from before it: there is nothing to go to.
        const possible = step < 0 || (navigation !== null && navigation.forward > 0);
        if (possible && !windowBlocked()) {
            closeMenu(false);
            ++stepping;
            try {
                await send({type: 'history', step});
            } finally {
                --stepping;
            }
        }
        // Whatever the program did, the entries follow it (back where they were when it did
        // nothing).
        syncHistory();
    }

    window.addEventListener('popstate', (event) => {
        const position = positionOf(event.state);
        if (position !== null) historyTop = Math.max(historyTop, position);
        if (historyMoved) {
            const arrived = historyMoved;
            historyMoved = null;
            if (position !== null) historyAt = position;
            arrived();
            return;
        }
        if (position === null) return;
        const step = Math.sign(position - historyAt);
        historyAt = position;
        historySettled = delay(HISTORY_SETTLE_MS);
        if (step !== 0) stepInProgram(step);
    });

    // A reload finds the tab's entries in place; a new tab starts with the guard alone.
    (() => {
        const position = positionOf(history.state);
        if (position === null) history.replaceState({playdex: true, position: GUARD}, '');
        historyAt = position === null ? GUARD : position;
        historyTop = historyAt;
    })();

    // ---------------------------------------------------------------- start

    new ResizeObserver(sendWidthSoon).observe(viewer);
    startupEl.setAttribute('aria-label', 'Playdex ' + PRODUCT_VERSION);
    updateInert();
    attach();
})();

// Runs in every page shown in the viewer or in a dialog. Pages never act by themselves: link
// clicks, form submissions and keys are reported to the main window, which hands them to the
// program (docs/shell-protocol.md).
'use strict';

(() => {
    // Opened on its own, outside the main window, the page has nobody to report to.
    if (window.parent === window) return;

    // Keys whose release alone means nothing to a screen; they only qualify other keys.
    const MODIFIER_KEYS = new Set([16, 17, 18, 20, 91, 92, 93, 144, 145, 225, 229]);
    const EDITABLE = '[contenteditable]:not([contenteditable="false"])';
    const FORM_CONTROLS = `input, textarea, select, button, ${EDITABLE}`;
    // Input types that are not typed into.
    const NOT_TEXT = new Set([
        'checkbox', 'radio', 'submit', 'image', 'button', 'reset', 'file', 'hidden', 'range',
        'color'
    ]);

    // Read through the prototypes: a field named "action" or "elements" shadows the form's own
    // properties.
    const formElements = Object.getOwnPropertyDescriptor(HTMLFormElement.prototype, 'elements').get;
    const getAttribute = Element.prototype.getAttribute;

    // Keys pressed in this page whose release is to be reported, with the modifiers held then.
    const keysDown = new Map();

    function report(message) { window.parent.postMessage(message, location.origin); }

    function elementOf(target) {
        if (target instanceof Element) return target;
        return target && target.parentElement ? target.parentElement : null;
    }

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

    // Keys typed into a form control stay there, as they did in the desktop viewer.
    function isFormControl(target) {
        const element = elementOf(target);
        return element !== null && element.closest(FORM_CONTROLS) !== null;
    }

    function isTextField(target) {
        return target instanceof HTMLInputElement && !NOT_TEXT.has(target.type);
    }

    function isSubmitButton(element) {
        if (element instanceof HTMLButtonElement) return element.type === 'submit';
        if (element instanceof HTMLInputElement)
            return element.type === 'submit' || element.type === 'image';
        return false;
    }

    function captionOf(button) {
        return (button instanceof HTMLInputElement ? button.value : button.textContent).trim();
    }

    // The controls of a form in document order; without a form, every control outside all forms
    // (the search box of the page banner) makes one form.
    function controlsOf(form) {
        if (form) return [...formElements.call(form)];
        return [...document.querySelectorAll('input, select, textarea, button')].filter(
            (element) => element.form === null);
    }

    // The button Enter presses: the first submit button whose caption does not end in "..",
    // so Enter after a scanned number presses "Ok" and never opens a "Find..." (or "Find..")
    // dialog.
    function defaultButton(form) {
        for (const element of controlsOf(form)) {
            if (isSubmitButton(element) && !element.matches(':disabled') &&
                !captionOf(element).endsWith('..')) {
                return element;
            }
        }
        return null;
    }

    // The successful controls as a browser would submit them, then the pressed button.
    function fieldsOf(form, submitter) {
        const fields = [];
        for (const element of controlsOf(form)) {
            if (!element.name || element.matches(':disabled')) continue;
            if (element instanceof HTMLInputElement) {
                switch (element.type) {
                    case 'submit':
                    case 'image':
                    case 'button':
                    case 'reset':
                        break;
                    case 'checkbox':
                    case 'radio':
                        if (element.checked) fields.push([element.name, element.value]);
                        break;
                    case 'file':
                        if (element.files && element.files.length > 0) {
                            for (const file of element.files)
                                fields.push([element.name, file.name]);
                        } else {
                            fields.push([element.name, '']);
                        }
                        break;
                    default:
                        fields.push([element.name, element.value]);
                        break;
                }
            } else if (element instanceof HTMLSelectElement) {
                for (const option of element.selectedOptions) {
                    if (!option.disabled) fields.push([element.name, option.value]);
                }
            } else if (element instanceof HTMLTextAreaElement) {
                fields.push([element.name, element.value]);
            }
        }
        if (submitter && submitter.name) fields.push([submitter.name, submitter.value]);
        return fields;
    }

    // The form's attributes exactly as written: the properties would give resolved addresses and
    // normalised methods.
    function reportForm(form, submitter) {
        const attribute = (name) => (form ? getAttribute.call(form, name) || '' : '');
        report({
            type: 'form',
            action: attribute('action'),
            target: attribute('target'),
            enctype: attribute('enctype'),
            method: attribute('method'),
            fields: fieldsOf(form, submitter),
        });
    }

    document.addEventListener('submit', (event) => {
        event.preventDefault();
        const form = event.target;
        if (!(form instanceof HTMLFormElement)) return;
        const submitter = event.submitter && event.submitter !== form ? event.submitter : null;
        reportForm(form, submitter);
    }, true);

    document.addEventListener('click', (event) => {
        if (event.button !== 0) return;
        const target = elementOf(event.target);
        if (!target) return;
        const link = target.closest('a[href], area[href]');
        if (link) {
            const href = link.getAttribute('href');
            // In-page links just scroll.
            if (href.startsWith('#')) return;
            event.preventDefault();
            report({type: 'click', href});
            return;
        }
        // A submit button outside any form submits the controls outside forms; the browser would do
        // nothing with it.
        const button = target.closest('button, input');
        if (button && isSubmitButton(button) && button.form === null &&
            !button.matches(':disabled')) {
            event.preventDefault();
            reportForm(null, button);
        }
    });

    // A middle click would open the raw address in a new tab.
    document.addEventListener('auxclick', (event) => {
        const target = elementOf(event.target);
        if (target && target.closest('a[href], area[href]')) event.preventDefault();
    });

    document.addEventListener('keydown', (event) => {
        const code = keyCodeOf(event);
        const programKey = isProgramKey(code, event.ctrlKey);
        if (programKey) event.preventDefault();
        if (code === 13 && !event.isComposing && isTextField(event.target)) {
            event.preventDefault();
            if (event.repeat) return;
            const form = event.target.form;
            reportForm(form, defaultButton(form));
            return;
        }
        if (event.isComposing || code === 0 || MODIFIER_KEYS.has(code)) return;
        if (!programKey && isFormControl(event.target)) return;
        keysDown.set(code, {shift: event.shiftKey, ctrl: event.ctrlKey, alt: event.altKey});
    }, true);

    document.addEventListener('keyup', (event) => {
        const code = keyCodeOf(event);
        const held = keysDown.get(code);
        if (!held) return;
        keysDown.delete(code);
        report({type: 'key', key: code, shift: held.shift, ctrl: held.ctrl, alt: held.alt});
    }, true);

    window.addEventListener('blur', () => keysDown.clear());

    // In the viewer the right mouse button (or the menu key) opens the main window's menu for the
    // page; fields that are typed into keep the browser's own, which can paste.
    function isTypedInto(target) {
        const element = elementOf(target);
        if (!element) return false;
        if (isTextField(element) || element instanceof HTMLTextAreaElement) return true;
        return element.closest(EDITABLE) !== null;
    }
    let inViewer = false;
    try {
        inViewer = window.frameElement !== null && window.frameElement.id === 'viewer';
    } catch {
        inViewer = false;
    }
    // The browser drops the selection at a right click beside it; the menu's "Copy selected
    // text" needs it, so it is put back.
    let selectedAtRightPress = [];
    function rememberSelection(event) {
        if (event.button !== 2) return;
        const selection = document.getSelection();
        selectedAtRightPress = [];
        for (let i = 0; selection && i < selection.rangeCount; ++i)
            selectedAtRightPress.push(selection.getRangeAt(i).cloneRange());
    }
    function restoreSelection() {
        const selection = document.getSelection();
        const kept = selectedAtRightPress.filter((range) => !range.collapsed);
        selectedAtRightPress = [];
        if (!selection || !selection.isCollapsed || kept.length === 0) return;
        selection.removeAllRanges();
        for (const range of kept) selection.addRange(range);
    }
    if (inViewer) {
        document.addEventListener('mousedown', rememberSelection, true);
        document.addEventListener('contextmenu', (event) => {
            if (isTypedInto(event.target)) return;
            event.preventDefault();
            restoreSelection();
            report({
                type: 'contextmenu',
                x: event.clientX,
                y: event.clientY,
                keyboard: event.button !== 2,
            });
        });
    }

    // Files dropped on the page go to the main window, which uploads them; file fields still take
    // theirs.
    function passFileDrop(event) {
        const types = event.dataTransfer ? [...event.dataTransfer.types] : [];
        if (!types.includes('Files')) return;
        const target = elementOf(event.target);
        if (target instanceof HTMLInputElement && target.type === 'file') return;
        event.preventDefault();
        if (event.type === 'dragover') {
            event.dataTransfer.dropEffect = 'copy';
            return;
        }
        report({type: 'drop', files: [...event.dataTransfer.files]});
    }
    document.addEventListener('dragover', passFileDrop);
    document.addEventListener('drop', passFileDrop);

    // A browser honours autofocus once per tab, and every page of the program opens in the same
    // frame, so the field a page marks takes the focus here, ready for the next scanned number.
    function focusMarkedField() {
        const field = document.querySelector('[autofocus]');
        if (field && document.activeElement !== field) field.focus();
    }
    if (document.readyState === 'loading')
        document.addEventListener('DOMContentLoaded', focusMarkedField);
    else
        focusMarkedField();
})();

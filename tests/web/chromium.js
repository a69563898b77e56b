// Headless Chromium driven over the DevTools protocol on a pipe (--remote-debugging-pipe): no
// driver program and no package beyond Chromium itself. Just enough for the page's tests: open a
// page, evaluate, type, click and press keys as a user does, take screenshots, catch downloads.
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

// TARVEX_CHROMIUM, else the first of the usual names on the PATH.
function findChromium() {
  if (process.env.TARVEX_CHROMIUM) return process.env.TARVEX_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    for (const folder of (process.env.PATH || '').split(path.delimiter)) {
      const candidate = path.join(folder || '.', name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch { /* not in this folder */ }
    }
  }
  throw new Error('missing: chromium (not on the PATH; set TARVEX_CHROMIUM to its path)');
}

// The flags that let Chromium run headless on a machine without a network; its sandbox cannot
// start as root, so only then is it left out.
const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync',
               '--remote-debugging-pipe', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])];

const keys = {
  Enter: { code: 'Enter', keyCode: 13, text: '\r' },
  Tab: { code: 'Tab', keyCode: 9 },
  Escape: { code: 'Escape', keyCode: 27 },
  ArrowDown: { code: 'ArrowDown', keyCode: 40 },
  ArrowUp: { code: 'ArrowUp', keyCode: 38 },
  PageDown: { code: 'PageDown', keyCode: 34 },
  Backspace: { code: 'Backspace', keyCode: 8 },
  ' ': { code: 'Space', keyCode: 32, text: ' ' },
};

async function launch() {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvex-chromium-'));
  const child = spawn(findChromium(), [...flags, '--user-data-dir=' + userDataDir, 'about:blank'],
                      { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (chunk) => { stderr = (stderr + chunk).slice(-4000); });
  const pending = new Map();
  const listeners = new Set();
  let nextId = 1;
  let buffered = '';
  child.stdio[4].on('data', (chunk) => {
    buffered += chunk.toString('utf8');
    let end;
    while ((end = buffered.indexOf('\0')) >= 0) {
      const message = JSON.parse(buffered.slice(0, end));
      buffered = buffered.slice(end + 1);
      if (message.id !== undefined && pending.has(message.id)) {
        const { resolve, reject, method } = pending.get(message.id);
        pending.delete(message.id);
        if (message.error) reject(new Error(method + ': ' + message.error.message));
        else resolve(message.result);
      } else {
        for (const listener of listeners) listener(message);
      }
    }
  });
  const exited = new Promise((resolve) => child.on('exit', resolve));
  exited.then(() => {
    for (const { reject } of pending.values()) reject(new Error('Chromium exited:\n' + stderr));
    pending.clear();
  });

  function send(method, params = {}, sessionId = undefined) {
    const id = nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      pending.set(id, { resolve, reject, method });
      child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  // Resolves with the first event of that name (and session) for which `accept` holds.
  function waitForEvent(method, sessionId, accept = () => true, timeout = 30000) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => { listeners.delete(listener); reject(new Error('no ' + method)); }, timeout);
      const listener = (message) => {
        if (message.method === method && (!sessionId || message.sessionId === sessionId) && accept(message.params)) {
          clearTimeout(timer);
          listeners.delete(listener);
          resolve(message.params);
        }
      };
      listeners.add(listener);
    });
  }

  async function newPage({ width = 1280, height = 900, beforeLoad = null, colorScheme = 'light' } = {}) {
    const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
    const call = (method, params) => send(method, params, sessionId);
    await call('Page.enable');
    await call('Runtime.enable');
    await call('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
    // Without scrollbars the page is laid out at the full width, in the window and in full-page
    // screenshots alike.
    await call('Emulation.setScrollbarsHidden', { hidden: true });
    await call('Emulation.setEmulatedMedia', { features: [{ name: 'prefers-color-scheme', value: colorScheme }] });
    if (beforeLoad) await call('Page.addScriptToEvaluateOnNewDocument', { source: beforeLoad });
    const errors = [];
    listeners.add((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.exceptionThrown') errors.push(message.params.exceptionDetails.text +
        ' ' + ((message.params.exceptionDetails.exception || {}).description || ''));
    });

    async function evaluate(expression) {
      const result = await call('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
      if (result.exceptionDetails) {
        throw new Error('in the page: ' + (result.exceptionDetails.exception || {}).description + '\n' + expression);
      }
      return result.result.value;
    }

    const page = {
      errors,
      call,
      evaluate,
      async goto(url) {
        const loaded = waitForEvent('Page.loadEventFired', sessionId);
        await call('Page.navigate', { url });
        await loaded;
      },
      async reload() {
        const loaded = waitForEvent('Page.loadEventFired', sessionId);
        await call('Page.reload', {});
        await loaded;
      },
      // Polls until the expression is truthy; returns its value.
      async waitFor(expression, timeout = 60000, what = expression) {
        const end = Date.now() + timeout;
        for (;;) {
          const value = await evaluate(expression);
          if (value) return value;
          if (Date.now() > end) throw new Error('timed out waiting for ' + what);
          await new Promise((resolve) => setTimeout(resolve, 50));
        }
      },
      // A real click in the middle of the element, after scrolling it into view.
      async click(selector) {
        const box = await evaluate(`(() => { const e = document.querySelector(${JSON.stringify(selector)});
          if (!e) return null; e.scrollIntoView({block: 'center'}); const r = e.getBoundingClientRect();
          return {x: r.left + r.width / 2, y: r.top + r.height / 2}; })()`);
        if (!box) throw new Error('no element ' + selector);
        for (const type of ['mousePressed', 'mouseReleased']) {
          await call('Input.dispatchMouseEvent', { type, x: box.x, y: box.y, button: 'left', clickCount: 1 });
        }
      },
      async press(key) {
        const k = keys[key];
        await call('Input.dispatchKeyEvent', { type: 'keyDown', key, code: k.code, windowsVirtualKeyCode: k.keyCode,
                                               text: k.text });
        await call('Input.dispatchKeyEvent', { type: 'keyUp', key, code: k.code, windowsVirtualKeyCode: k.keyCode });
      },
      // Focuses the element, empties it, and types the text as keystrokes would.
      async type(selector, text) {
        await evaluate(`(() => { const e = document.querySelector(${JSON.stringify(selector)}); e.focus();
          e.select && e.select(); })()`);
        await call('Input.dispatchKeyEvent', { type: 'keyDown', key: 'Backspace', code: 'Backspace',
                                               windowsVirtualKeyCode: 8 });
        await call('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Backspace', code: 'Backspace',
                                               windowsVirtualKeyCode: 8 });
        for (const char of text) await call('Input.insertText', { text: char });
      },
      async screenshot(file, fullPage = true) {
        let clip;
        if (fullPage) {
          const metrics = await call('Page.getLayoutMetrics');
          clip = { x: 0, y: 0, width: metrics.cssContentSize.width, height: metrics.cssContentSize.height, scale: 1 };
        }
        const { data } = await call('Page.captureScreenshot', { format: 'png', clip, captureBeyondViewport: true });
        fs.writeFileSync(file, Buffer.from(data, 'base64'));
      },
      // Clicks the link and waits for the download; returns its name and bytes.
      async download(selector, folder) {
        fs.mkdirSync(folder, { recursive: true });
        await send('Browser.setDownloadBehavior', { behavior: 'allowAndName', downloadPath: folder, eventsEnabled: true });
        // Both events are listened for from before the click: a small file may be complete at once.
        const begun = waitForEvent('Browser.downloadWillBegin');
        const completed = new Set();
        const watch = (message) => {
          if (message.method === 'Browser.downloadProgress' && message.params.state === 'completed') {
            completed.add(message.params.guid);
          }
        };
        listeners.add(watch);
        try {
          await page.click(selector);
          const { guid, suggestedFilename } = await begun;
          const end = Date.now() + 30000;
          while (!completed.has(guid)) {
            if (Date.now() > end) throw new Error('the download of ' + suggestedFilename + ' did not complete');
            await new Promise((resolve) => setTimeout(resolve, 20));
          }
          return { name: suggestedFilename, bytes: fs.readFileSync(path.join(folder, guid)) };
        } finally {
          listeners.delete(watch);
        }
      },
      close: () => send('Target.closeTarget', { targetId }),
    };
    return page;
  }

  return {
    newPage,
    async close() {
      try {
        await Promise.race([send('Browser.close'), exited]);
      } catch (error) {
        child.kill('SIGKILL');
      }
      await exited;
      fs.rmSync(userDataDir, { recursive: true, force: true });
    },
  };
}

module.exports = { launch };

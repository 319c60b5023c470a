// The browser edition in a real browser: Debian's Chromium, headless, driven through the DevTools
// protocol (puppeteer-core, no browser download), the page served from 127.0.0.1.
//
//   node browser_test.js --site DIR --desktop PROGRAM --assets DIR --out DIR
//
// 1. Plays from the splash through child 1's whole makeover (desktop/scripts/makeover_child1.txt)
//    and on into the dress-up, as touches, in the page's test mode (fixed frames of 1/60 s), and
//    compares the frame at every `screenshot` with the headless desktop program's picture of the
//    same moment: at least 98 % of pixels within 48 (sum of the RGB differences).
// 2. The audio context runs after the first tap, and the mixer's output has been heard.
// 3. A language chosen in the popup fetches that language's pack alone, and is still chosen after
//    the page is loaded again.
// 4. No console error, no uncaught exception, in any of it.
// Then the figures: time from load to the first frame, wasm and JavaScript sizes, bytes fetched
// before the first screen, frame times per screen. They are printed and written to
// OUT/web-figures.json. The exit status is 1 when any check fails.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const {execFileSync} = require("child_process");
const puppeteer = require("puppeteer-core");
const {serve} = require("../../web/serve.js");

const root = path.resolve(__dirname, "../..");
const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
for (const need of ["site", "desktop", "assets", "out"]) {
  if (!args[need]) {
    console.error("usage: node browser_test.js --site DIR --desktop PROGRAM --assets DIR --out DIR");
    process.exit(2);
  }
}
const CHROMIUM = process.env.PW_CHROMIUM || "/usr/bin/chromium";
// --phases play,language,visit (all by default): a part of the run alone, when mending one.
const phases = (args.phases || "play,language,visit").split(",");
const DEVICE = {width: 768, height: 1024};  // the makeover scripts' window
const MATCH = 0.98, TOLERANCE = 48;

const failures = [];
function check(ok, what) {
  console.log((ok ? "ok   " : "FAIL ") + what);
  if (!ok) failures.push(what);
}

// ------------------------------------------------------------------ the script both editions play

// The dress-up after the makeover: from the level screen the makeover returned to, a few items of
// each category (taps 0.4 s apart: a button ignores a second tap within 0.3 s), home again.
function dressupTail() {
  const lines = ["", "# ---- the dress-up, from the level screen the makeover came back to",
                 "wait 3", "tap 570 250", "wait 3.8", "screenshot dress-0-entry"];
  for (const [y, taps] of [[910, 3], [757, 2], [600, 3], [448, 2], [286, 3]]) {
    for (let i = 0; i < taps; i++) lines.push("tap 693 " + y, "wait 0.4");
  }
  // Back to the level screen by the back key (Escape, through the browser's keyboard).
  lines.push("wait 1", "screenshot dress-1-dressed", "back", "wait 2", "screenshot dress-2-level");
  return lines.join("\n") + "\n";
}

function parseScript(text) {
  const commands = [];
  for (const raw of text.split("\n")) {
    const line = raw.replace(/#.*/, "").trim();
    if (!line) continue;
    const [op, ...rest] = line.split(/\s+/);
    commands.push({op, args: rest});
  }
  return commands;
}

// ------------------------------------------------------------------ the page

async function launch(profile) {
  const flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader",
                 "--user-data-dir=" + profile];
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  return puppeteer.launch({executablePath: CHROMIUM, headless: true, args: flags, protocolTimeout: 600000});
}

// A page that records its console errors, uncaught exceptions and fetched files.
async function open(browser, url, log) {
  const page = await browser.newPage();
  await page.setViewport({width: DEVICE.width, height: DEVICE.height, deviceScaleFactor: 1, hasTouch: true});
  page.on("console", (m) => {
    if (m.type() === "error") log.errors.push("console: " + m.text());
    else if (m.type() === "warn" || m.type() === "warning") log.warnings.push(m.text());
  });
  page.on("pageerror", (e) => log.errors.push("exception: " + e.message));
  page.on("requestfinished", (r) => log.fetched.push(new URL(r.url()).pathname));
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.calledRun && Module._pw_web_busy() === 0,
                             {timeout: 120000, polling: 50});
  return page;
}

class Player {
  constructor(page, client) {
    this.page = page;
    this.client = client;
    this.pointers = 0;
    this.down = false;
    this.frameTimes = {};  // screen -> [ms]
  }

  // Design point of the 768 x 1024 grid -> CSS pixel of the page (origin top left).
  point(x, y) {
    return {x: Number(x) * DEVICE.width / 768, y: DEVICE.height - Number(y) * DEVICE.height / 1024, id: 1};
  }

  // One touch event through the browser's own input, waited for until the canvas has it.
  async touch(type, x, y) {
    const points = type === "touchEnd" ? [] : [this.point(x, y)];
    const p = points[0];
    if (type === "touchMove" && this.last && p.x === this.last.x && p.y === this.last.y) {
      // A browser sends no move for a finger that has not moved, but the scripts have such moves
      // (the desktop delivers them): the same pointer's move is given to the canvas directly.
      await this.page.evaluate((at) => {
        const canvas = Module.canvas, r = canvas.getBoundingClientRect();
        canvas.dispatchEvent(new PointerEvent("pointermove", {pointerId: Module.pwShell.lastPointer, pointerType: "touch",
                                                              clientX: r.left + at.x, clientY: r.top + at.y, bubbles: true}));
      }, p);
    } else {
      await this.client.send("Input.dispatchTouchEvent", {type, touchPoints: points});
    }
    if (p) this.last = p;
    this.pointers++;
    // Once the canvas has had the event, one frame (which delivers it).
    const stepped = await this.page.evaluate((n) => Module.pwShell.pointersArrived(n, 10000).then(
      (arrived) => (arrived ? Module._pw_web_step(1, 0) : -1)), this.pointers);
    if (stepped < 0) throw new Error("the canvas did not get the touch");
    if (stepped === 0) throw new Error("the page could not step");
  }

  async step(frames) {
    if (!(await this.page.evaluate((n) => Module._pw_web_step(n, 0), frames))) throw new Error("the page could not step");
  }

  // A wait: its first frames drawn and timed one by one (for the frame times per screen), the rest
  // stepped without drawing but the last, as the headless desktop does.
  async wait(seconds) {
    let frames = Math.round(seconds * 60);
    const timed = Math.min(frames, 6);
    const sample = await this.page.evaluate((n) => {
      const times = [];
      for (let i = 0; i < n; i++) {
        const t0 = performance.now();
        Module._pw_web_step(1, 1);
        Module._pw_web_finish();
        times.push(performance.now() - t0);
      }
      return {screen: UTF8ToString(Module._pw_web_screen()), times};
    }, timed);
    (this.frameTimes[sample.screen] = this.frameTimes[sample.screen] || []).push(...sample.times);
    frames -= timed;
    const t0 = Date.now();
    if (frames > 0) await this.step(frames);
    this.slowest = this.slowest || [];
    this.slowest.push([Date.now() - t0, frames, sample.screen, sample.times.reduce((a, b) => a + b, 0) | 0]);
  }

  // Strokes (down, move, up, drag) by the hundred: a browser sends touch moves on its animation
  // frames, one every 16 ms, so each stroke event is given to the canvas as the pointer event a
  // finger makes (pointerType "touch"), followed by its frame, in one go inside the page. Taps and
  // the first touch come through the browser's own input (Input.dispatchTouchEvent).
  async strokes(commands) {
    const events = [];
    for (const c of commands) {
      const a = c.args.map(Number);
      if (c.op === "drag") {
        const n = a.length > 4 ? a[4] : 10;
        events.push(["pointerdown", this.point(a[0], a[1])]);
        for (let i = 1; i <= n; i++)
          events.push(["pointermove", this.point(a[0] + (a[2] - a[0]) * (i / n), a[1] + (a[3] - a[1]) * (i / n))]);
        events.push(["pointerup", this.point(a[2], a[3])]);
      } else {
        events.push([{down: "pointerdown", move: "pointermove", up: "pointerup"}[c.op], this.point(a[0], a[1])]);
      }
    }
    const stepped = await this.page.evaluate((list) => {
      const canvas = Module.canvas, r = canvas.getBoundingClientRect();
      let frames = 0;
      for (const [type, at] of list) {
        canvas.dispatchEvent(new PointerEvent(type, {pointerId: 7, pointerType: "touch", isPrimary: true, bubbles: true,
                                                     clientX: r.left + at.x, clientY: r.top + at.y,
                                                     button: type === "pointermove" ? -1 : 0}));
        frames += Module._pw_web_step(1, 0);
      }
      return frames;
    }, events);
    this.pointers += events.length;
    if (stepped !== events.length) throw new Error("the page could not step");
  }

  async perform(c) {
    const a = c.args;
    switch (c.op) {
      case "wait": return this.wait(Number(a[0]));
      case "tap":
        await this.touch("touchStart", a[0], a[1]);
        return this.touch("touchEnd", a[0], a[1]);
      case "down": return this.touch("touchStart", a[0], a[1]);
      case "move": return this.touch("touchMove", a[0], a[1]);
      case "up": return this.touch("touchEnd", a[0], a[1]);
      case "drag": {
        const n = a.length > 4 ? Number(a[4]) : 10;
        await this.touch("touchStart", a[0], a[1]);
        for (let i = 1; i <= n; i++) {
          const t = i / n;
          await this.touch("touchMove", Number(a[0]) + (a[2] - a[0]) * t, Number(a[1]) + (a[3] - a[1]) * t);
        }
        return this.touch("touchEnd", a[2], a[3]);
      }
      case "back":
        await this.page.keyboard.press("Escape");
        return this.step(1);
      case "screenshot": return this.compare(a[0]);
      case "dump": case "quit": return undefined;
      default: throw new Error("the test cannot play \"" + c.op + "\"");
    }
  }

  // The frame now against the desktop's picture of the same moment; the browser's is kept as PNG.
  async compare(name) {
    const result = await this.page.evaluate(async (ref, tolerance) => {
      const at = Module._pw_web_frame();
      const size = Module._pw_web_frame_size();
      if (!at || !size) return {error: "no frame could be read back"};
      const w = size >> 16, h = size & 0xffff;
      const ours = Module.HEAPU8.slice(at, at + w * h * 4);
      const response = await fetch(ref);
      if (!response.ok) return {error: ref + ": HTTP " + response.status};
      const picture = await createImageBitmap(await response.blob(), {premultiplyAlpha: "none", colorSpaceConversion: "none"});
      if (picture.width !== w || picture.height !== h)
        return {error: "the desktop's picture is " + picture.width + " x " + picture.height + ", the page's " + w + " x " + h};
      const canvas = new OffscreenCanvas(w, h);
      const context = canvas.getContext("2d");
      context.drawImage(picture, 0, 0);
      const theirs = context.getImageData(0, 0, w, h).data;
      let close = 0;
      for (let i = 0; i < ours.length; i += 4) {
        const d = Math.abs(ours[i] - theirs[i]) + Math.abs(ours[i + 1] - theirs[i + 1]) + Math.abs(ours[i + 2] - theirs[i + 2]);
        if (d <= tolerance) close++;
      }
      context.putImageData(new ImageData(new Uint8ClampedArray(ours.buffer), w, h), 0, 0);
      const png = new Uint8Array(await (await canvas.convertToBlob({type: "image/png"})).arrayBuffer());
      let binary = "";
      for (let i = 0; i < png.length; i += 0x8000) binary += String.fromCharCode.apply(null, png.subarray(i, i + 0x8000));
      return {close: close / (w * h), png: btoa(binary)};
    }, "/reference/" + name + ".png", TOLERANCE);
    if (result.error) {
      check(false, "screenshot " + name + ": " + result.error);
      return;
    }
    fs.writeFileSync(path.join(args.out, "browser", name + ".png"), Buffer.from(result.png, "base64"));
    check(result.close >= MATCH,
          "screenshot " + name + ": " + (100 * result.close).toFixed(2) + " % of pixels within " + TOLERANCE +
          " of the desktop's");
  }
}

// ------------------------------------------------------------------ the run

async function main() {
  const out = path.resolve(args.out);
  fs.rmSync(out, {recursive: true, force: true});
  fs.mkdirSync(path.join(out, "browser"), {recursive: true});
  fs.mkdirSync(path.join(out, "desktop"), {recursive: true});
  if (!fs.existsSync(CHROMIUM)) throw new Error("no Chromium at " + CHROMIUM + ": the browser test cannot run");

  // The desktop's pictures of the same script.
  const script = fs.readFileSync(path.join(root, "desktop/scripts/makeover_child1.txt"), "utf8") + dressupTail();
  const scriptFile = path.join(out, "browser_play.txt");
  fs.writeFileSync(scriptFile, script);
  execFileSync(args.desktop, ["--headless", "--window", DEVICE.width + "x" + DEVICE.height, "--assets", args.assets,
                              "--data-dir", path.join(out, "desktop-data"), "--strict-assets", "--script", scriptFile,
                              "--screenshots", path.join(out, "desktop")], {stdio: ["ignore", "inherit", "inherit"]});

  const server = await serve({"/": args.site, "/reference/": path.join(out, "desktop")}, 0);
  const base = "http://127.0.0.1:" + server.address().port + "/";
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "pommelwick-chromium-"));
  const browser = await launch(profile);
  const figures = {};
  const logs = [];
  try {
    // ---- 1, 2: the playthrough, and sound from the first tap.
    const log = {errors: [], warnings: [], fetched: []};
    logs.push(log);
    if (phases.includes("play")) {
    const page = await open(browser, base + "?test", log);
    const player = new Player(page, await page.target().createCDPSession());
    const commands = parseScript(script);
    const started = Date.now();
    let audioChecked = false;
    const spent = {};
    const isStroke = (c) => ["down", "move", "up", "drag"].includes(c.op);
    for (let i = 0; i < commands.length; i++) {
      const c = commands[i];
      try {
        const t0 = Date.now();
        if (isStroke(c) && audioChecked) {
          let j = i;
          while (j < commands.length && isStroke(commands[j])) j++;
          await player.strokes(commands.slice(i, j));
          i = j - 1;
          spent.strokes = (spent.strokes || 0) + Date.now() - t0;
          continue;
        }
        await player.perform(c);
        spent[c.op] = (spent[c.op] || 0) + Date.now() - t0;
      } catch (e) {
        throw new Error("command " + (i + 1) + " (" + c.op + " " + c.args.join(" ") + "): " + e.message);
      }
      if (!audioChecked && c.op === "tap") {
        audioChecked = true;
        // The splash's tap starts the title's music: give the worklet real time to play some.
        await page.waitForFunction(() => Module.pwShell.audio.context && Module.pwShell.audio.context.state === "running",
                                   {timeout: 10000, polling: 50}).catch(() => {});
        check(await page.evaluate(() => !!Module.pwShell.audio.context && Module.pwShell.audio.context.state === "running"),
              "the audio context runs after the first tap");
      }
    }
    console.log("     the playthrough took " + ((Date.now() - started) / 1000).toFixed(1) + " s in the browser (ms by command: " +
                JSON.stringify(spent) + ")");
    console.log("     slowest waits (ms, frames, screen, ms of timed frames): " +
                JSON.stringify(player.slowest.sort((p, q) => q[0] - p[0]).slice(0, 6)));
    const audio = await page.evaluate(() => ({kind: Module.pwShell.audio.kind, peak: Module.pwShell.audio.peak,
                                              played: Module.pwShell.audio.played}));
    check(audio.played > 0 && audio.peak > 0.001,
          "the mixer is heard through the " + audio.kind + ": " + audio.played + " frames played, peak " + audio.peak.toFixed(3));
    const last = await page.evaluate(() => UTF8ToString(Module._pw_web_screen()));
    check(last === "Level_Screen", "the playthrough ends on the level screen (" + last + ")");
    figures.frame_ms_per_screen = {};
    for (const [screen, times] of Object.entries(player.frameTimes)) {
      times.sort((p, q) => p - q);
      figures.frame_ms_per_screen[screen] = {median: +times[times.length >> 1].toFixed(2),
                                             p95: +times[Math.floor(times.length * 0.95)].toFixed(2), frames: times.length};
    }
    await page.close();
    }

    // ---- 3: a language chosen in the popup: its pack alone is fetched, and it stays after a reload.
    const langLog = {errors: [], warnings: [], fetched: []};
    logs.push(langLog);
    if (phases.includes("language")) {
    const langPage = await open(browser, base + "?test", langLog);
    const chooser = new Player(langPage, await langPage.target().createCDPSession());
    for (const line of ["wait 0.5", "tap 398 236", "wait 3", "tap 597 700", "wait 1.5", "tap 380 740"]) {
      await chooser.perform(parseScript(line)[0]);
    }
    await langPage.waitForFunction(() => Module._pw_web_busy() === 0, {timeout: 60000, polling: 50});
    await chooser.perform({op: "wait", args: ["1"]});
    check(await langPage.evaluate(() => UTF8ToString(Module._pw_web_language())) === "fr", "French chosen in the popup");
    const packs = langLog.fetched.filter((f) => f.endsWith(".pack"));
    check(JSON.stringify(packs) === JSON.stringify(["/content/common.pack", "/content/fr.pack"]),
          "only the common pack and French are fetched (" + packs.join(", ") + ")");
    await langPage.evaluate(() => Module.pwShell.storageIdle());
    langLog.fetched.length = 0;
    await langPage.reload();
    await langPage.waitForFunction(() => window.Module && Module.calledRun && Module._pw_web_busy() === 0,
                                   {timeout: 120000, polling: 50});
    check(await langPage.evaluate(() => UTF8ToString(Module._pw_web_language())) === "fr",
          "French is still chosen after a reload");
    check(langLog.fetched.includes("/content/fr.pack"), "after the reload French is fetched before the game starts");
    await langPage.close();
    }

    // ---- the figures of a plain visit: load to first frame, bytes before it.
    const visitLog = {errors: [], warnings: [], fetched: []};
    logs.push(visitLog);
    if (phases.includes("visit")) {
    const visitProfile = await browser.createBrowserContext();
    const visit = await visitProfile.newPage();
    await visit.setViewport({width: DEVICE.width, height: DEVICE.height, deviceScaleFactor: 1});
    visit.on("console", (m) => { if (m.type() === "error") visitLog.errors.push("console: " + m.text()); });
    visit.on("pageerror", (e) => visitLog.errors.push("exception: " + e.message));
    await visit.goto(base);
    await visit.waitForFunction(() => document.body.dataset.ready === "1", {timeout: 120000, polling: 50});
    const visitStats = await visit.evaluate(() => {
      const first = Module.pwShell.stats.firstFrame;
      const before = performance.getEntriesByType("resource").filter((e) => e.responseEnd <= first);
      const nav = performance.getEntriesByType("navigation")[0];
      return {first, bytes: before.reduce((sum, e) => sum + (e.encodedBodySize || 0), 0) + (nav ? nav.encodedBodySize : 0),
              files: before.map((e) => new URL(e.name).pathname)};
    });
    figures.load_to_first_frame_ms = +visitStats.first.toFixed(1);
    figures.bytes_before_first_screen = visitStats.bytes;
    figures.files_before_first_screen = visitStats.files;
    await visitProfile.close();
    }

    figures.wasm_bytes = fs.statSync(path.join(args.site, "pommelwick.wasm")).size;
    figures.js_bytes = fs.statSync(path.join(args.site, "pommelwick.js")).size + fs.statSync(path.join(args.site, "index.html")).size;

    // ---- 4: nothing went wrong on the console.
    const errors = [...log.errors, ...langLog.errors, ...visitLog.errors];
    check(errors.length === 0, "no console error" + (errors.length ? ": " + errors.slice(0, 5).join(" | ") : ""));
    const warnings = [...log.warnings, ...langLog.warnings].filter((w) => !/GL Driver Message|GPU stall/.test(w));
    if (warnings.length) console.log("     console warnings: " + warnings.slice(0, 5).join(" | "));
  } catch (e) {
    console.log("     errors and warnings so far: " + JSON.stringify(logs.map((l) => [l.errors, l.warnings.slice(-5)])));
    throw e;
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  fs.writeFileSync(path.join(out, "web-figures.json"), JSON.stringify(figures, null, 2) + "\n");
  console.log("figures: " + JSON.stringify(figures, null, 2));
  console.log(`${failures.length === 0 ? 1 : 0} passed, ${failures.length === 0 ? 0 : 1} failed`);
  if (failures.length) {
    console.log("browser test: " + failures.length + " checks failed:\n  " + failures.join("\n  "));
    process.exit(1);
  }
}

main().catch((e) => {
  console.error("browser test: " + (e.stack || e));
  process.exit(1);
});

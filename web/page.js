// The page's side of the browser edition, run before the program: the letterboxed canvas, the
// loading screen, the stored settings folder (IndexedDB), the content packs, message boxes and the
// fullscreen button. The program calls in through Module.pwShell (see engine/src/backend/web).
//
// Content comes as packs listed in content/index.json: "common" (every file of the content's root)
// and one pack per language folder ("fr": the files of fr/). The common pack is fetched before the
// program starts, a language's pack only when the game asks for that language.
(function () {
  "use strict";
  const params = new URLSearchParams(location.search);
  const $ = (id) => document.getElementById(id);
  const started = performance.now();

  const shell = {
    test: params.has("test"),
    pointerEvents: 0,  // pointer events the canvas has had (the test waits for its own to arrive)
    pointerWaits: [],
    // Resolves true once `count` pointer events have arrived, false after `ms`.
    pointersArrived(count, ms) {
      if (shell.pointerEvents >= count) return Promise.resolve(true);
      return new Promise((resolve) => {
        const timer = setTimeout(() => resolve(false), ms);
        shell.pointerWaits.push({count, done: () => { clearTimeout(timer); resolve(true); }});
      });
    },
    pointerArrived() {
      shell.pointerEvents++;
      shell.pointerWaits = shell.pointerWaits.filter((w) => (w.count <= shell.pointerEvents ? (w.done(), false) : true));
    },
    // What the page measures, for the test's report and the benchmark.
    stats: {started, firstFrame: null, contentBytes: 0, packs: []},

    // The largest 3:4 portrait box of the window, in CSS pixels and in device pixels.
    fit() {
      const w = Math.max(1, window.innerWidth), h = Math.max(1, window.innerHeight);
      const cssWidth = Math.min(w, (h * 3) / 4), dpr = window.devicePixelRatio || 1;
      const pixelWidth = Math.max(3, Math.floor((cssWidth * dpr) / 3) * 3);
      return {cssWidth, cssHeight: (cssWidth * 4) / 3, pixelWidth, pixelHeight: (pixelWidth / 3) * 4};
    },
    // Keeps the canvas letterboxed as the window changes; its pixels stay those of the launch.
    letterbox() {
      const box = shell.fit(), canvas = $("canvas");
      canvas.style.width = box.cssWidth + "px";
      canvas.style.height = box.cssHeight + "px";
    },

    showLoading(on) {
      $("loading").hidden = !on;
      if (on) shell.progress(0, 1);
    },
    progress(done, total) {
      $("progress").style.width = (total > 0 ? Math.min(100, (100 * done) / total) : 0).toFixed(1) + "%";
    },
    firstFrame() {
      shell.stats.firstFrame = performance.now() - started;
      $("loading").hidden = true;
      document.body.dataset.ready = "1";
    },

    messageBox(title, text) {
      $("box-title").textContent = title;
      $("box-text").textContent = text;
      $("box").hidden = false;
    },

    // Writes the settings folder out to IndexedDB; writes asked for meanwhile follow in one more.
    syncing: null,
    again: false,
    syncStorage() {
      if (shell.syncing) {
        shell.again = true;
        return;
      }
      shell.syncing = new Promise((resolve) => {
        FS.syncfs(false, (err) => {
          if (err) console.warn("pommelwick: the settings could not be kept in this browser: " + err);
          resolve();
        });
      }).then(() => {
        shell.syncing = null;
        if (shell.again) {
          shell.again = false;
          shell.syncStorage();
        }
      });
    },
    // Resolves once every write asked for is in IndexedDB (the test waits for it before reloading).
    async storageIdle() {
      while (shell.syncing) await shell.syncing;
    },

    index: null,
    async loadPack(name) {
      const entry = shell.index && shell.index.packs[name];
      if (!entry) return false;
      const response = await fetch("content/" + entry.file);
      if (!response.ok) throw new Error("content/" + entry.file + ": HTTP " + response.status);
      const bytes = new Uint8Array(entry.bytes);
      let at = 0;
      const reader = response.body.getReader();
      for (;;) {
        const chunk = await reader.read();
        if (chunk.done) break;
        const value = chunk.value;
        if (at + value.length > bytes.length) throw new Error("content/" + entry.file + " is longer than its index says");
        bytes.set(value, at);
        at += value.length;
        shell.progress(at, entry.bytes);
      }
      if (at !== entry.bytes) throw new Error("content/" + entry.file + " ended early");
      const root = name === "common" ? "/content" : "/content/" + name;
      for (const f of entry.files) {  // [name, offset, size]
        const path = root + "/" + f[0];
        FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
        FS.writeFile(path, bytes.subarray(f[1], f[1] + f[2]));
      }
      shell.stats.contentBytes += at;
      shell.stats.packs.push(name);
      return true;
    },
    fetchPack(name) {
      shell.loadPack(name).then(
        (ok) => Module.ccall("pw_web_pack_arrived", null, ["string", "number"], [name, ok ? 1 : 0]),
        (err) => {
          console.warn("pommelwick: " + err.message);
          Module.ccall("pw_web_pack_arrived", null, ["string", "number"], [name, 0]);
        });
    },
  };

  // ---- sound: the engine's mixer pulled by Web Audio, from the first tap on (browsers let a page
  // start sound only from a gesture).
  const WORKLET = `
    class PommelwickOutput extends AudioWorkletProcessor {
      constructor() {
        super();
        this.queue = [];     // blocks of interleaved stereo from the mixer
        this.at = 0;         // frames of queue[0] already played
        this.buffered = 0;   // frames queued
        this.asked = 0;      // frames asked for and not yet here
        this.peak = 0;
        this.played = 0;
        this.port.onmessage = (e) => {
          this.queue.push(e.data);
          this.buffered += e.data.length / 2;
          this.asked = Math.max(0, this.asked - e.data.length / 2);
        };
        this.ask();
      }
      // Keeps about 4096 frames (93 ms) ahead of the output.
      ask() {
        const want = 4096 - this.buffered - this.asked;
        if (want < 1024) return;
        this.asked += want;
        this.port.postMessage({need: want, peak: this.peak, played: this.played});
      }
      process(inputs, outputs) {
        const left = outputs[0][0], right = outputs[0][1] || outputs[0][0];
        for (let i = 0; i < left.length; i++) {
          if (!this.queue.length) { left[i] = right[i] = 0; continue; }
          const block = this.queue[0];
          left[i] = block[this.at * 2];
          right[i] = block[this.at * 2 + 1];
          this.peak = Math.max(this.peak, Math.abs(left[i]), Math.abs(right[i]));
          this.played++;
          if (++this.at * 2 >= block.length) { this.queue.shift(); this.at = 0; }
          this.buffered--;
        }
        this.ask();
        return true;
      }
    }
    registerProcessor("pommelwick-output", PommelwickOutput);`;

  const audio = {context: null, kind: null, peak: 0, played: 0};
  shell.audio = audio;
  // The mixer's next `frames` frames, copied out of the program's memory.
  const mixed = (frames) => {
    const at = Module["_pw_web_mix"](frames);
    return at ? Module["HEAPF32"].slice(at >> 2, (at >> 2) + frames * 2) : null;
  };
  shell.startAudio = () => {
    if (audio.context) {
      if (audio.context.state === "suspended") audio.context.resume();
      return;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    let context;
    try {
      context = new Context({sampleRate: 44100});
    } catch (e) {
      console.warn("pommelwick: no 44.1 kHz audio output here; the game plays without sound");
      return;
    }
    audio.context = context;
    if (context.audioWorklet && typeof AudioWorkletNode === "function") {
      const url = URL.createObjectURL(new Blob([WORKLET], {type: "application/javascript"}));
      context.audioWorklet.addModule(url).then(() => {
        const node = new AudioWorkletNode(context, "pommelwick-output", {numberOfInputs: 0, outputChannelCount: [2]});
        node.port.onmessage = (e) => {
          audio.peak = Math.max(audio.peak, e.data.peak);
          audio.played = e.data.played;
          const block = mixed(e.data.need);
          if (block) node.port.postMessage(block, [block.buffer]);
        };
        node.connect(context.destination);
        audio.kind = "worklet";
      }, (err) => console.warn("pommelwick: the audio worklet could not start: " + err));
    } else {
      const node = context.createScriptProcessor(2048, 0, 2);
      node.onaudioprocess = (e) => {
        const left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
        const block = mixed(left.length);
        for (let i = 0; i < left.length; i++) {
          left[i] = block ? block[i * 2] : 0;
          right[i] = block ? block[i * 2 + 1] : 0;
          audio.peak = Math.max(audio.peak, Math.abs(left[i]));
        }
        audio.played += left.length;
      };
      node.connect(context.destination);
      audio.kind = "script-processor";
    }
    context.resume();
  };

  Module["pwShell"] = shell;
  Module["canvas"] = $("canvas");
  Module["preRun"] = (Module["preRun"] || []).concat([
    () => {
      // The settings folder, read back from IndexedDB before the program opens its store.
      FS.mkdir("/data");
      FS.mount(IDBFS, {}, "/data");
      addRunDependency("pw-settings");
      FS.syncfs(true, (err) => {
        if (err) console.warn("pommelwick: the stored settings could not be read: " + err);
        removeRunDependency("pw-settings");
      });
      addRunDependency("pw-content");
      fetch("content/index.json")
        .then((r) => {
          if (!r.ok) throw new Error("content/index.json: HTTP " + r.status);
          return r.json();
        })
        .then((index) => {
          shell.index = index;
          return shell.loadPack("common");
        })
        .then(() => removeRunDependency("pw-content"),
              (err) => {
                $("loading-text").textContent = "The game's content could not be loaded.";
                console.error("pommelwick: " + err.message);
              });
    },
  ]);

  $("canvas").addEventListener("pointerdown", shell.startAudio);
  window.addEventListener("keydown", shell.startAudio);
  window.addEventListener("resize", shell.letterbox);
  document.addEventListener("fullscreenchange", shell.letterbox);
  shell.letterbox();
  $("box-ok").addEventListener("click", () => ($("box").hidden = true));
  $("fullscreen").addEventListener("click", () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen();
  });
})();

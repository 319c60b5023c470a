// A small static web server for the built edition: `node web/serve.js DIR [PORT]` serves DIR on
// 127.0.0.1 (PORT, default 8000; the next free one when it is taken, 0: any) and prints the
// address. The page needs nothing of a server but files, so any static server does the same.
// Also used by the browser test (require it: serve(dir, port, extra) resolves to the server).
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".json": "application/json",
  ".png": "image/png",
  ".pack": "application/octet-stream",
};

// `mounts`: URL prefix -> folder, the longest prefix first ("/" for the site itself).
function handler(mounts, log) {
  const prefixes = Object.keys(mounts).sort((a, b) => b.length - a.length);
  return (req, res) => {
    let url;
    try {
      url = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    const prefix = prefixes.find((p) => url.startsWith(p));
    const root = path.resolve(mounts[prefix]);
    let file = path.resolve(root, "." + url.slice(prefix.length - 1));
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    if (url.endsWith("/")) file = path.join(file, "index.html");
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        if (log) log(req.method + " " + url + " 404");
        res.writeHead(404, {"Content-Type": "text/plain"}).end("not found\n");
        return;
      }
      res.writeHead(200, {
        "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
        "Content-Length": st.size,
        "Cache-Control": "no-cache",
      });
      if (req.method === "HEAD") {
        res.end();
        return;
      }
      fs.createReadStream(file).pipe(res);
    });
  };
}

// Listens on 127.0.0.1:port, trying the next ports while they are taken (port 0: any free one).
function serve(mounts, port, log) {
  return new Promise((resolve, reject) => {
    const server = http.createServer(handler(mounts, log));
    let tries = 0;
    server.on("error", (err) => {
      if (err.code === "EADDRINUSE" && port !== 0 && tries++ < 20) server.listen(++port, "127.0.0.1");
      else reject(err);
    });
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

module.exports = {serve};

if (require.main === module) {
  const dir = process.argv[2];
  const port = process.argv[3] === undefined ? 8000 : Number(process.argv[3]);
  if (!dir || !fs.existsSync(path.join(dir, "index.html"))) {
    console.error("usage: node serve.js SITE_DIR [PORT] (SITE_DIR holds the built index.html)");
    process.exit(2);
  }
  serve({"/": dir}, port).then((server) => {
    console.log("pommelwick: the browser edition is at http://127.0.0.1:" + server.address().port + "/ (Ctrl+C ends)");
  }, (err) => {
    console.error("pommelwick: cannot serve: " + err.message);
    process.exit(1);
  });
}

// Serves the web build's site folder on loopback, with the headers that let the page share
// memory between its threads (cross-origin isolation).
//   node web/serve.mjs SITE_DIR [PORT]    port 0 picks a free one; the first line names the address
import http from "node:http";
import fs from "node:fs";
import path from "node:path";

const [site, portText = "8080"] = process.argv.slice(2);
if (!site || !fs.existsSync(path.join(site, "index.html"))) {
  console.error("serve: no web build in " + site + " (scripts/web builds it)");
  process.exit(2);
}
const root = fs.realpathSync(site);
const types = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
               ".data": "application/octet-stream", ".png": "image/png", ".webmanifest": "application/manifest+json"};

const server = http.createServer((request, response) => {
  const url = new URL(request.url, "http://localhost");
  const file = path.normalize(path.join(root, decodeURIComponent(url.pathname === "/" ? "/index.html" : url.pathname)));
  response.setHeader("Cross-Origin-Opener-Policy", "same-origin");
  response.setHeader("Cross-Origin-Embedder-Policy", "require-corp");
  response.setHeader("Cross-Origin-Resource-Policy", "same-origin");
  response.setHeader("Cache-Control", "no-cache");
  if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404).end("not found");
    return;
  }
  response.writeHead(200, {"Content-Type": types[path.extname(file)] || "application/octet-stream",
                           "Content-Length": fs.statSync(file).size});
  if (request.method === "HEAD") response.end();
  else fs.createReadStream(file).pipe(response);
});
server.listen(Number(portText), "127.0.0.1", () => {
  console.log("serving http://127.0.0.1:" + server.address().port + "/");
});

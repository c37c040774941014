// Serves the web build's folder: node scripts/web-serve.mjs FOLDER ADDRESS PORT
// Files with a gzipped copy beside them (NAME.gz) go out compressed to a browser that takes it.
// Only files inside the folder are served; nothing is listed.
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';

const [folder = 'build-web/www', address = '127.0.0.1', port = '8080'] = process.argv.slice(2);
const root = resolve(folder);
const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
};

function fileFor(urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  if (file !== root && !file.startsWith(root + sep)) return null;
  try {
    return statSync(file).isFile() ? file : null;
  } catch {
    return null;
  }
}

export function startServer(host = address, listenPort = Number(port)) {
  const server = createServer((request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const file = fileFor(request.url || '/');
    if (!file) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const headers = {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
    };
    let body = file;
    const gzip = file + '.gz';
    const takesGzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '');
    try {
      if (takesGzip && statSync(gzip).mtimeMs >= statSync(file).mtimeMs) {
        body = gzip;
        headers['Content-Encoding'] = 'gzip';
        headers.Vary = 'Accept-Encoding';
      }
    } catch {
      // no compressed copy
    }
    headers['Content-Length'] = statSync(body).size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') response.end();
    else createReadStream(body).pipe(response);
  });
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(listenPort, host, () => done(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  startServer().catch((error) => {
    console.error(`web-serve: cannot serve on ${address}:${port}: ${error.message}`);
    process.exit(1);
  });
}

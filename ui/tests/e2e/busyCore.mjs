// A core busy as on a slow disk, in front of the bridge: a loopback server the page is opened
// through passes everything on to the bridge, and once `hold` is called, each command only after
// the one before was answered and the next of its holds (ms, in turn) has passed. A command that
// left the page reaches the core in its turn whatever becomes of the page meanwhile (the page's
// own routes let go of what they hold at once as it closes), unless it is to be lost.
import { request as httpRequest, createServer } from 'node:http';

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const isCommand = (path) => path.startsWith('/ipc/cmd_');

async function bodyOf(message) {
  const chunks = [];
  for await (const chunk of message) chunks.push(chunk);
  return Buffer.concat(chunks);
}

// Resolves once the bridge answered the request, whether or not the page is still there to
// read the reply.
function passOn(bridge, request, body, response) {
  const target = new URL(bridge.origin);
  const headers = { ...request.headers, host: target.host };
  if (headers.origin !== undefined) headers.origin = target.origin;
  return new Promise((resolve) => {
    const out = httpRequest({ host: target.hostname, port: target.port, method: request.method, path: request.url, headers }, (reply) => {
      void bodyOf(reply).then((bytes) => {
        response.writeHead(reply.statusCode, reply.headers).end(bytes);
        resolve();
      }, resolve);
    });
    out.on('error', (error) => {
      response.destroy(error);
      resolve();
    });
    out.end(body);
  });
}

export async function startBusyCore(bridge) {
  let holds = null;
  let next = 0;
  let inOrder = Promise.resolve();
  const held = new Set();
  const losing = new Map();
  const server = createServer((request, response) => {
    const lost = losing.get(request.url);
    if (lost !== undefined) {
      losing.delete(request.url);
      lost();
      return;
    }
    const body = bodyOf(request);
    if (holds === null || !isCommand(request.url)) {
      body.then((bytes) => passOn(bridge, request, bytes, response)).catch(() => undefined);
      return;
    }
    const ms = holds[next++ % holds.length];
    const passed = inOrder
      .then(() => pause(ms))
      .then(() => body)
      .then((bytes) => passOn(bridge, request, bytes, response))
      .catch(() => undefined);
    inOrder = passed;
    held.add(passed);
    void passed.finally(() => held.delete(passed));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    // The bridge's address with the token, through the busy core.
    url: bridge.url.replace(bridge.origin, origin),
    hold(ms) {
      holds = ms;
    },
    // The next call of the command never reaches the core nor is answered, as a request a page
    // going drops; resolves once it came.
    loseNext(name) {
      return new Promise((came) => losing.set(`/ipc/${name}`, came));
    },
    // Resolves once every command held was answered.
    async settled() {
      while (held.size > 0) await Promise.all([...held]);
    },
    stop() {
      server.closeAllConnections();
      return new Promise((resolve) => server.close(resolve));
    },
  };
}

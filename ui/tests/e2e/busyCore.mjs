// A core busy as on a slow disk, in front of the bridge: a loopback server the page is opened
// through passes everything on to the bridge, and once `hold` is called, each command only after
// the one before was answered and the next of its holds (ms, in turn) has passed. A command that
// left the page reaches the core in its turn whatever becomes of the page meanwhile (the page's
// own routes let go of what they hold at once as it closes), unless it is to be lost; a reply may
// be lost on its way back.
import { request as httpRequest, createServer } from 'node:http';
import { eventually } from './harness.mjs';

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const isCommand = (path) => path.startsWith('/ipc/cmd_');

async function bodyOf(message) {
  const chunks = [];
  for await (const chunk of message) chunks.push(chunk);
  return Buffer.concat(chunks);
}

// Resolves once the bridge answered the request, whether or not the page is still there to
// read the reply. Unless `answer`, the connection is dropped instead of the reply.
function passOn(bridge, request, body, response, answer) {
  const target = new URL(bridge.origin);
  const headers = { ...request.headers, host: target.host };
  if (headers.origin !== undefined) headers.origin = target.origin;
  return new Promise((resolve) => {
    const out = httpRequest({ host: target.hostname, port: target.port, method: request.method, path: request.url, headers }, (reply) => {
      void bodyOf(reply).then((bytes) => {
        if (answer) response.writeHead(reply.statusCode, reply.headers).end(bytes);
        else response.socket?.destroy();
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
  const onTheirWay = new Set();
  const losing = new Map();
  const repliesLost = new Set();
  const arrived = new Map();
  const server = createServer((request, response) => {
    arrived.set(request.url, (arrived.get(request.url) ?? 0) + 1);
    const lost = losing.get(request.url);
    if (lost !== undefined) {
      losing.delete(request.url);
      lost();
      return;
    }
    const body = bodyOf(request);
    if (!isCommand(request.url)) {
      body.then((bytes) => passOn(bridge, request, bytes, response, true)).catch(() => undefined);
      return;
    }
    const answer = !repliesLost.has(request.url);
    const ms = holds === null ? null : holds[next++ % holds.length];
    const passed = (ms === null ? body : inOrder.then(() => pause(ms)).then(() => body))
      .then((bytes) => passOn(bridge, request, bytes, response, answer))
      .catch(() => undefined);
    if (ms !== null) inOrder = passed;
    onTheirWay.add(passed);
    void passed.finally(() => onTheirWay.delete(passed));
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
    // From now on every call of the command reaches the core, and its connection is dropped
    // before the reply, each time the browser tries it again.
    loseReplies(name) {
      repliesLost.add(`/ipc/${name}`);
    },
    // How many calls of the command have come, each try of the browser counted.
    arrivals(name) {
      return arrived.get(`/ipc/${name}`) ?? 0;
    },
    // Resolves once every command passed on was answered.
    async settled() {
      while (onTheirWay.size > 0) await Promise.all([...onTheirWay]);
    },
    stop() {
      server.closeAllConnections();
      return new Promise((resolve) => server.close(resolve));
    },
  };
}

// Once the rows are right, the commands still on their way must leave them so.
export async function storedOnceSettled(core, check) {
  await eventually(check);
  await core.settled();
  await check();
}

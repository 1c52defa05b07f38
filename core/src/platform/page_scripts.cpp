#include "platform/page_scripts.h"

#include "json/writer.h"
#include "platform/file_drop_script.h"
#include "platform/screenshot_tour.h"

namespace kestrova::platform {
namespace {

std::string quoted(std::string_view text) {
    json::Writer w;
    w.string(text);
    return w.take();
}

}  // namespace

std::string window_invoke_script() {
    return R"JS((() => {
  const channel = window.webkit.messageHandlers[)JS" +
           quoted(kMessageHandler) + R"JS(];
  const invoke = (name, args) =>
    new Promise((resolve) => resolve(JSON.stringify({ name: String(name), args: args === undefined ? {} : args })))
      .then((message) => channel.postMessage(message))
      .then((text) => {
        const reply = JSON.parse(text);
        if (reply.ok) return reply.value;
        throw reply.error;
      });
  Object.defineProperty(window, '__KESTROVA_INVOKE__', { value: invoke });
  // The first listener: its timer runs once every listener has posted the calls it made.
  window.addEventListener('beforeunload', () => {
    setTimeout(() => channel.postMessage()JS" +
           quoted(kPageLeftMessage) + R"JS().catch(() => {}), 0);
  });
)JS" + file_drop_guard() +
           R"JS(})();
)JS";
}

std::string bridge_invoke_script(std::string_view token) {
    return R"JS((() => {
  const headers = { Authorization: 'Bearer ' + )JS" +
           quoted(token) + R"JS(, 'Content-Type': 'application/json' };
  const address = (name) => '/ipc/' + encodeURIComponent(name);
  const body = (args) => JSON.stringify(args === undefined ? {} : args);
  // Calls made while the page goes must outlive it.
  let leaving = false;
  for (const event of ['beforeunload', 'pagehide']) window.addEventListener(event, () => { leaving = true; });
  window.addEventListener('pageshow', () => { leaving = false; });
  const invoke = (name, args) =>
    new Promise((resolve) => resolve(body(args)))
      .then((text) => fetch(address(String(name)), { method: 'POST', headers, body: text, keepalive: leaving }))
      .then(async (response) => {
        const value = JSON.parse(await response.text());
        if (response.ok) return value;
        throw value;
      });
  Object.defineProperty(window, '__KESTROVA_INVOKE__', { value: invoke });
  // The window's native file drop, for tests: the same event with the given paths.
  Object.defineProperty(window, '__KESTROVA_DROP_FILES__', { value: )JS" +
           file_drop_dispatcher() + R"JS( });
)JS" + file_drop_guard() +
           R"JS(  // As in the window: alert returns at once, confirm waits for the answer.
  window.alert = (message) => {
    invoke('plugin:dialog|message', { message: String(message ?? '') }).catch(() => {});
  };
  window.confirm = (message) => {
    const request = new XMLHttpRequest();
    request.open('POST', address('plugin:dialog|message'), false);
    for (const [key, value] of Object.entries(headers)) request.setRequestHeader(key, value);
    request.send(body({ message: String(message ?? ''), buttons: 'ok_cancel' }));
    return request.status === 200 && JSON.parse(request.responseText) === true;
  };
  // Named messages of the bridge; no script travels.
  const handlers = {
    'screenshot-tour': () => setTimeout(() => { window.__ZEL_SCREENSHOT_TOUR__ = true; }, )JS" +
           std::to_string(kTourDelay.count()) + R"JS(),
  };
  fetch('/__kestrova__/messages', { headers })
    .then((response) => response.json())
    .then((names) => { for (const name of names) handlers[name]?.(); }, () => {});
})();
)JS";
}

}  // namespace kestrova::platform

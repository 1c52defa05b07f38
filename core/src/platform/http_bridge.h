#pragma once
// The browser bridge: the embedded front end and the page's invoke over HTTP on
// 127.0.0.1, for end-to-end tests in a browser.
//   GET  any path                   the assets; HTML pages get the bridge script
//   GET  /__kestrova__/bridge.js    defines window.__KESTROVA_INVOKE__ with the token
//   GET  /__kestrova__/messages     the named messages for the page, delivered once
//   POST /__kestrova__/dialog-answers  a JSON array of dialog answers to queue
//   GET  /__kestrova__/evidence-preview/<id>  one stored evidence image, read-only
//   POST /ipc/<command name>        the JSON argument object; 200 with the JSON reply,
//                                   400 with the error text as a JSON string
// Every request needs the bridge's own Host, and its own Origin when one is sent.
// Pages need the token in the query (which sets a cookie) or the cookie; the script
// needs the cookie and the fetch metadata of a script of the bridge's own page; the
// other endpoints need "Authorization: Bearer TOKEN". Refusals are 403. All this,
// and the body's size, is judged on the headers before the body is read: bodies
// need a Content-Length (411), are not compressed (415) and hold at most
// kBodyLimit bytes (413).
#include <memory>
#include <string>
#include <vector>

#include "base/result.h"
#include "platform/invoke_router.h"
#include "platform/main_queue.h"
#include "platform/queued_dialogs.h"

namespace kestrova::platform {

// Well above the largest call: files travel as JSON arrays of byte values.
inline constexpr std::size_t kBodyLimit = std::size_t{512} * 1024 * 1024;

class HttpBridge {
public:
    // Commands and dialog answers run through `main`, one at a time. `messages`
    // are the named messages the first page asks for.
    HttpBridge(Shell& shell, QueuedDialogs& dialogs, MainQueue& main, std::string token,
               std::vector<std::string> messages);
    ~HttpBridge();
    HttpBridge(const HttpBridge&) = delete;
    HttpBridge& operator=(const HttpBridge&) = delete;

    // Binds 127.0.0.1 on `port` (0: any free port) and answers the port bound.
    Result<int> bind(int port);
    // "http://127.0.0.1:PORT/?token=TOKEN"
    std::string url() const;
    // Serves until stop().
    void listen();
    // Takes no further requests and returns once the replies under way are sent.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kestrova::platform

#pragma once
// The scripts injected into the page before its own run. Both define
// window.__KESTROVA_INVOKE__(name, args) -> Promise: it resolves with the reply's
// JSON value and rejects with the error text.
#include <string>
#include <string_view>

namespace kestrova::platform {

// The name of the window's script message handler.
inline constexpr std::string_view kMessageHandler = "kestrova";

// The message the window's page posts once the calls it made on beforeunload have been posted:
// it travels behind them on the same channel.
inline constexpr std::string_view kPageLeftMessage = "page-left";

// The window's: calls travel as JSON text through the script message handler, replies
// come back as JSON text {"ok":…,"value"|"error":…}; after beforeunload, kPageLeftMessage.
std::string window_invoke_script();

// The browser bridge's: calls are POST /ipc/<name> with the bearer token; alert and
// confirm become dialog messages; the page learns named messages from the bridge.
std::string bridge_invoke_script(std::string_view token);

}  // namespace kestrova::platform

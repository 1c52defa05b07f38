#pragma once
// Files dropped on the window reach the page as one event on `window`,
// "kestrova-file-drop", whose detail is {paths, x, y}: the full paths of the dropped
// files and the drop point in viewport pixels. The window dispatches it from its
// native drop; the browser bridge gives tests the same dispatch as
// window.__KESTROVA_DROP_FILES__(paths, x, y).
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::platform {

inline constexpr std::string_view kFileDropEvent = "kestrova-file-drop";

// A function expression (paths, x, y) => void that dispatches the event.
std::string file_drop_dispatcher();

// The dispatch of one drop, as the window runs it in the page.
std::string file_drop_call(const std::vector<std::string>& paths, double x, double y);

// Keeps files dropped beside every drop target from replacing the page: the shell
// delivers the paths, the page's own default would open the file in its place.
std::string file_drop_guard();

}  // namespace kestrova::platform

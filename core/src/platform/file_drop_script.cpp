#include "platform/file_drop_script.h"

#include "json/writer.h"

namespace kestrova::platform {

std::string file_drop_dispatcher() {
    json::Writer name;
    name.string(kFileDropEvent);
    return R"JS(((paths, x, y) => {
  const detail = { paths: Array.from(paths, String), x: Number(x), y: Number(y) };
  window.dispatchEvent(new CustomEvent()JS" +
           name.take() + R"JS(, { detail }));
}))JS";
}

std::string file_drop_call(const std::vector<std::string>& paths, double x, double y) {
    json::Writer w;
    w.begin_array();
    w.begin_array();
    for (const auto& path : paths) w.string(path);
    w.end_array();
    w.real(x);
    w.real(y);
    w.end_array();
    return file_drop_dispatcher() + "(..." + w.take() + ");";
}

std::string file_drop_guard() {
    return R"JS(for (const type of ['dragover', 'drop']) {
  window.addEventListener(type, (event) => {
    if (event.dataTransfer && Array.from(event.dataTransfer.types).includes('Files')) event.preventDefault();
  });
}
)JS";
}

}  // namespace kestrova::platform

#include "lib/system_services.h"

#include "database/app_data_dir.h"
#include "base/process.h"
#include "base/uuid.h"

namespace kestrova {

Services system_services() {
    Services s;
    s.app_data_dir = [] { return database::app_data_dir(); };
    s.now = [] { return std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now()); };
    s.new_id = [] { return new_uuid_v4(); };
    s.start_process = [](const std::vector<std::string>& argv) { return start_detached(argv); };
    s.run_process = [](const std::vector<std::string>& argv, std::chrono::milliseconds limit) {
        return run_waited(argv, limit);
    };
    return s;
}

}  // namespace kestrova

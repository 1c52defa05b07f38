#pragma once
// libzip's message text for one of its error codes.
#include <zip.h>

#include "base/result.h"

namespace kestrova {

inline Error zip_code_error(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    Error out{zip_error_strerror(&e)};
    zip_error_fini(&e);
    return out;
}

}  // namespace kestrova

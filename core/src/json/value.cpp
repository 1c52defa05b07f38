#include "json/value.h"

#include <limits>

namespace kestrova::json {

Value::Value(uint64_t u) {
    if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        data_ = static_cast<int64_t>(u);
    else
        data_ = u;
}

double Value::as_number() const {
    switch (kind()) {
        case Kind::Int: return static_cast<double>(as_int());
        case Kind::UInt: return static_cast<double>(as_uint());
        default: return as_float();
    }
}

const Value* Value::find(const std::string& key) const {
    if (!is_object()) return nullptr;
    const auto& members = as_object();
    auto it = members.find(key);
    return it == members.end() ? nullptr : &it->second;
}

}  // namespace kestrova::json

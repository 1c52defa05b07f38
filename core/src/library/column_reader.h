#pragma once
// Reads the columns of a statement's current row one after the other. The first
// failure is kept (later reads give empty values) and reported by status().
#include <optional>
#include <string>

#include "database/sqlite.h"

namespace kestrova::library {

class ColumnReader {
public:
    explicit ColumnReader(const db::Stmt& stmt) : stmt_(stmt) {}

    std::string text() { return take(stmt_.text(next())).value_or(""); }
    std::optional<std::string> opt_text() { return take(stmt_.opt_text(next())).value_or(std::nullopt); }
    int64_t integer() { return take(stmt_.integer(next())).value_or(0); }
    std::optional<int64_t> opt_integer() { return take(stmt_.opt_integer(next())).value_or(std::nullopt); }
    // An integer flag: non-zero is true.
    bool flag() { return integer() != 0; }

    Status status() const {
        if (failure_) return *failure_;
        return {};
    }

private:
    int next() { return column_++; }
    template <typename T>
    std::optional<T> take(Result<T> r) {
        if (failure_) return std::nullopt;
        if (!r) {
            failure_ = r.take_error();
            return std::nullopt;
        }
        return std::move(*r);
    }

    const db::Stmt& stmt_;
    int column_ = 0;
    std::optional<Error> failure_;
};

}  // namespace kestrova::library

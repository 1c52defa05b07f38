#pragma once
// A value or one error text; errors travel up unchanged.
#include <string>
#include <utility>
#include <variant>

namespace kestrova {

struct Error {
    std::string text;
};

inline Error error(std::string text) { return Error{std::move(text)}; }

template <typename T>
class [[nodiscard]] Result {
public:
    using value_type = T;

    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error e) : state_(std::in_place_index<1>, std::move(e)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const std::string& error_text() const { return std::get<1>(state_).text; }
    Error take_error() { return std::move(std::get<1>(state_)); }

private:
    std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error e) : error_(std::move(e)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error_text() const { return error_.text; }
    Error take_error() { return std::move(error_); }

private:
    Error error_;
    bool failed_ = false;
};

using Status = Result<void>;

}  // namespace kestrova

// Returns the error of a failed Result from the enclosing function.
#define KV_TRY(expr)                                   \
    do {                                               \
        auto kv_try_result_ = (expr);                  \
        if (!kv_try_result_) return kv_try_result_.take_error(); \
    } while (0)

#define KV_CONCAT_INNER_(a, b) a##b
#define KV_CONCAT_(a, b) KV_CONCAT_INNER_(a, b)
#define KV_ASSIGN_IMPL_(tmp, lhs, expr)            \
    auto tmp = (expr);                             \
    if (!tmp) return tmp.take_error();             \
    lhs = std::move(*tmp)

// Unpacks a value-or-error in one line: `KV_ASSIGN(auto stmt, Stmt::prepare(db, sql));`
// declares (or assigns) the value, or returns the error from the enclosing function.
#define KV_ASSIGN(lhs, expr) KV_ASSIGN_IMPL_(KV_CONCAT_(kv_assign_result_, __LINE__), lhs, expr)

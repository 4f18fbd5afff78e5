// The answer of an operation that can fail: either its value or an error text
// that names what failed and where ("ads.json: max.sdk_key: not text"). The
// caller tests it before use; reading the value of a failure, or the error of
// a success, is a programming error that stops a debug build.
//
//     vd::Result<std::vector<int>> moves = MoveList::Parse("--moves", text);
//     if (!moves) return Fail(moves.error());
//     Play(*moves);
//
// Result<void> (also spelt vd::Status) carries only the error: vd::Ok() is
// success, vd::Fail("...") a failure of any Result.
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace vd {

// A failure on its way into a Result of any type.
struct Failure {
    std::string message;
};
inline Failure Fail(std::string message) { return Failure{std::move(message)}; }

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : error_(std::move(failure.message)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    T& value() {
        assert(ok());
        return *value_;
    }
    const T& value() const {
        assert(ok());
        return *value_;
    }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    // The value, or `fallback` on a failure.
    T value_or(T fallback) const { return ok() ? *value_ : std::move(fallback); }

    // What failed and where; empty on a success.
    const std::string& error() const { return error_; }

private:
    std::optional<T> value_;
    std::string error_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failed_(true), error_(std::move(failure.message)) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

private:
    bool failed_ = false;
    std::string error_;
};

using Status = Result<void>;
inline Status Ok() { return {}; }

}  // namespace vd

// A value read from what a player typed, or the reason it was refused.
#pragma once

#include <optional>
#include <string>
#include <utility>

template <typename T>
struct Checked {
    std::optional<T> value;
    std::string reason;  // empty when `value` holds one; otherwise one line, without a full stop
};

template <typename T>
Checked<T> refused(std::string reason)
{
    return Checked<T>{std::nullopt, std::move(reason)};
}

#pragma once
// Messages sent to a scene object by operation name, with no argument, one int or one string. The
// options send "Mirrors" and "Hands" with an int; the publisher host calls reward operations by name.
#include <functional>
#include <string>
#include <variant>

namespace cabin {

using MessageArg = std::variant<std::monostate, int, std::string>;
using MessageHandler = std::function<void(const MessageArg&)>;

}  // namespace cabin

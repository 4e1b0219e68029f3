#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace VQCore {

// Composite formatting in the invariant culture: "{index[,alignment][:format]}" items in a format
// text, "{{" and "}}" for literal braces. Numbers take the formats F<n> (fixed, 2 decimals by
// default), N<n> (fixed with "," group separators) and, for integers, D<n> (at least n digits);
// without a format, integers are written in decimal and floats in their shortest round-trip form.
// Formats are ignored for text and bools ("True" / "False").
class CompositeFormat
{
public:
    using Argument = std::variant<int, std::int64_t, float, double, bool, std::string>;

    CompositeFormat() = delete;

    // The formatted text, or nothing with the reason in error: malformed braces, an index past the
    // arguments, or a format the argument does not take.
    static std::optional<std::string> Format(std::string_view format, const std::vector<Argument>& arguments,
                                             std::string* error = nullptr);
};

} // namespace VQCore

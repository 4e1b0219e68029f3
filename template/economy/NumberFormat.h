#pragma once

#include <string>
#include <string_view>

namespace VQGameplay {

// Writes numbers by the custom numeric formats the economy's content uses: '0' a digit always
// written, '#' a digit written when significant, ',' between integer digits for thousands groups
// and '.' before the decimals ("#,##0" writes 1234.6 as "1,235"; "0.0" writes 2.25 as "2.3").
// Halves round away from zero. Text around the pattern is kept.
class NumberFormat
{
public:
    NumberFormat() = delete;

    static std::string Format(double value, std::string_view format);
    // The composite text with "{0}" replaced by the number written with numberFormat.
    static std::string Compose(std::string_view compositeFormat, double value, std::string_view numberFormat);
};

} // namespace VQGameplay

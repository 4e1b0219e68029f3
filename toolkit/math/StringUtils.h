#pragma once

#include <string>

class StringUtils
{
public:
    // myConstName to MY_CONST_NAME: an underscore before each upper-case
    // letter that follows a lower-case one, upper case, white space removed.
    static std::string ConvertToConstCase(const std::string& input);
};

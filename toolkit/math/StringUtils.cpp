/*
 * Builds a constant-style name in two passes: the first places underscores while the letter case
 * is still known, the second removes white space and raises the case.
 */
#include "toolkit/math/StringUtils.h"

#include <cctype>

std::string StringUtils::ConvertToConstCase(const std::string& input)
{
    std::string joined;
    bool lowerSeen = false;
    for (size_t i = 0; i < input.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(input[i]);
        if (std::isupper(c) && i > 0 && lowerSeen)
        {
            joined.push_back('_');
            // Another lower-case letter is needed before the next underscore, so a run of capitals
            // stays whole: HTTPServer becomes HTTPSERVER.
            lowerSeen = false;
        }
        if (std::islower(c))
            lowerSeen = true;
        joined.push_back(static_cast<char>(c));
    }
    std::string result;
    for (const char ch : joined)
    {
        // The character functions need a non-negative value, hence the cast.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (!std::isspace(c))
            result.push_back(static_cast<char>(std::toupper(c)));
    }
    return result;
}

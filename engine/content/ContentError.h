#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A broken content file. The message reads "<file>: <where>: <problem>", where <where> is a JSON path
// such as "/objects/2/components/0/fields/m_speed" (or "line 3, column 5" for malformed JSON), so a
// person can go straight to the spot.
class ContentError : public std::runtime_error
{
public:
    ContentError(std::string file, std::string location, std::string problem);

    const std::string& file() const { return m_file; }
    const std::string& location() const { return m_location; }
    const std::string& problem() const { return m_problem; }

private:
    std::string m_file;
    std::string m_location;
    std::string m_problem;
};

} // namespace engine

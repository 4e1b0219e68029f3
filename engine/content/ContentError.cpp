#include "engine/content/ContentError.h"

namespace engine {

namespace {

std::string Compose(const std::string& file, const std::string& location, const std::string& problem)
{
    std::string message = file;
    if (!location.empty())
        message += ": " + location;
    message += ": " + problem;
    return message;
}

} // namespace

ContentError::ContentError(std::string file, std::string location, std::string problem)
    : std::runtime_error(Compose(file, location, problem)), m_file(std::move(file)),
      m_location(std::move(location)), m_problem(std::move(problem))
{}

} // namespace engine

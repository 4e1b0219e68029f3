#include "engine/content/ContentError.h"

namespace engine {

namespace {

// Parts of a message are cut to these lengths, so a key or name megabytes long in a hostile
// file cannot make a message that size. Real paths and problems are far shorter.
constexpr size_t MAX_LOCATION_LENGTH = 2000;
constexpr size_t MAX_PROBLEM_LENGTH = 1000;

std::string Shorten(std::string text, size_t maxLength)
{
    if (text.size() <= maxLength)
        return text;
    size_t cut = maxLength;
    // Never inside a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    text.resize(cut);
    return text + "...";
}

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
    : std::runtime_error(
          Compose(file, Shorten(location, MAX_LOCATION_LENGTH), Shorten(problem, MAX_PROBLEM_LENGTH))),
      m_file(std::move(file)), m_location(Shorten(std::move(location), MAX_LOCATION_LENGTH)),
      m_problem(Shorten(std::move(problem), MAX_PROBLEM_LENGTH))
{}

} // namespace engine

// The store's JSON reader on arbitrary bytes: it must return a value or an error, never crash,
// and what it reads must write, and read back, to a stable text.
#include "services/store/JsonSerializer.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using VQCore::Utils::JsonSerializer;
using VQCore::Utils::JsonValue;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<JsonValue> value = JsonSerializer::Deserialize(text);
    if (!value)
    {
        return 0;
    }
    const std::optional<std::string> written = JsonSerializer::Serialize(*value);
    if (!written)
    {
        std::abort(); // everything the reader produces has a text
    }
    // An integral float reads back as an integer, so compare from the first written text on: it
    // must read back and write again to the same text.
    const std::optional<JsonValue> again = JsonSerializer::Deserialize(*written);
    if (!again || JsonSerializer::Serialize(*again) != written)
    {
        std::abort();
    }
    return 0;
}

/*
 * Converts a bucket's table to the text kept in storage and back. Encode nests two JSON texts: the
 * table's own text is gzipped and Base64 encoded, then placed as a string in a small outer object.
 * DecodeMending undoes this in the same two stages, calling DecodeTable for the outer object and
 * again for the inner text. Failures return nullopt with a reason that names the stage.
 */
#include "services/store/BucketDocument.h"

#include "engine/platform/Application.h"
#include "services/store/BucketBase.h"
#include "services/store/Compression.h"
#include "services/store/JsonSerializer.h"

namespace VQCore::SaveData {

using Utils::Compression;
using Utils::JsonSerializer;
using Utils::JsonValue;

namespace {

void SetError(std::string* error, std::string message)
{
    if (error != nullptr)
    {
        *error = std::move(message);
    }
}

// Parses one layer of text that must be a JSON object. what names the layer in the reason, and
// mends collects lines from both layers of a document.
std::optional<JsonValue::Table> DecodeTable(std::string_view text, const char* what,
                                            std::vector<std::string>& mends, std::string* error)
{
    std::string reason;
    std::optional<JsonValue> value = JsonSerializer::DeserializeMending(text, mends, &reason);
    if (!value)
    {
        SetError(error, std::string(what) + " is not JSON: " + reason);
        return std::nullopt;
    }
    JsonValue::Table* table = value->TryGet<JsonValue::Table>();
    if (table == nullptr)
    {
        SetError(error,
                 std::string(what) + " is a JSON " + JsonValue::TypeName(value->type()) + ", not an object");
        return std::nullopt;
    }
    // table points into the local value, so without the move the whole table would be copied on
    // return.
    return std::move(*table);
}

} // namespace

std::optional<std::string> BucketDocument::Encode(const JsonValue::Table& table, std::string* error)
{
    std::string tableText;
    // A guess of 64 characters an entry plus the two braces, so 100 entries reserve 6402; longer
    // text still grows as needed.
    tableText.reserve(64 * table.size() + 2);
    if (!JsonSerializer::SerializeTableTo(table, tableText, error))
    {
        return std::nullopt;
    }
    std::optional<std::string> data = Compression::CompressStringGZip(tableText, error);
    if (!data)
    {
        return std::nullopt;
    }
    // Written by hand in the codec's form (members sorted) to spare a copy of the data.
    std::string document = "{\"";
    document += BucketBase::KEY_COMPRESSED;
    document += "\":true, \"";
    document += BucketBase::KEY_DATA;
    document += "\":\"";
    document += *data; // Base64 needs no escapes
    document += "\", \"";
    document += BucketBase::KEY_VERSION;
    document += "\":";
    // Unlike Base64, this text may need escapes, so it goes through the serializer, which appends
    // to document.
    if (!JsonSerializer::SerializeTo(JsonValue(engine::Application::version()), document, error))
    {
        return std::nullopt;
    }
    document += '}';
    return document;
}

// Writes the table with no outer object. DecodeMending knows this form by the absence of a
// top-level "compressed" member.
std::optional<std::string> BucketDocument::EncodeUncompressed(const JsonValue::Table& table,
                                                              std::string* error)
{
    std::string text;
    if (!JsonSerializer::SerializeTableTo(table, text, error))
    {
        return std::nullopt;
    }
    return text;
}

std::optional<JsonValue::Table> BucketDocument::Decode(std::string_view text, std::string* error)
{
    std::vector<std::string> mends;
    return DecodeMending(text, mends, error);
}

std::optional<JsonValue::Table>
BucketDocument::DecodeMending(std::string_view text, std::vector<std::string>& mends, std::string* error)
{
    // Must come before parsing, because empty text is not JSON and would be refused.
    if (text.empty())
    {
        return JsonValue::Table{};
    }
    std::optional<JsonValue::Table> document = DecodeTable(text, "stored text", mends, error);
    if (!document)
    {
        return std::nullopt;
    }
    const auto compressed = document->find(BucketBase::KEY_COMPRESSED);
    if (compressed == document->end())
    {
        return document;
    }
    const bool* isCompressed = compressed->second.TryGet<bool>();
    if (isCompressed == nullptr)
    {
        SetError(error, std::string("\"") + BucketBase::KEY_COMPRESSED + "\" is a " +
                            JsonValue::TypeName(compressed->second.type()) + ", not true or false");
        return std::nullopt;
    }
    // The table handed back here still contains the "compressed" member itself.
    if (!*isCompressed)
    {
        return document;
    }
    const auto data = document->find(BucketBase::KEY_DATA);
    if (data == document->end())
    {
        SetError(error, std::string("\"") + BucketBase::KEY_DATA + "\" is missing");
        return std::nullopt;
    }
    const std::string* dataText = data->second.TryGet<std::string>();
    if (dataText == nullptr)
    {
        SetError(error, std::string("\"") + BucketBase::KEY_DATA + "\" is a " +
                            JsonValue::TypeName(data->second.type()) + ", not a string");
        return std::nullopt;
    }
    // Kept apart from error so that the final message can name the member before the cause.
    std::string reason;
    std::optional<std::string> tableText = Compression::DecompressStringGZip(*dataText, &reason);
    if (!tableText)
    {
        SetError(error, std::string("\"") + BucketBase::KEY_DATA + "\" does not decode: " + reason);
        return std::nullopt;
    }
    return DecodeTable(*tableText, "decompressed data", mends, error);
}

} // namespace VQCore::SaveData

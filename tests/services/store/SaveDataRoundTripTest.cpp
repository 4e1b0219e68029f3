/*
 * Writes random entries through the store, saves, restarts on the committed text and expects the
 * typed reads to return exactly what went in. RandomEntry draws a key, a sub-key and a value of
 * one kind, Write sends it to the setter of that kind, and Check later reads it back with the
 * matching getter. The fixture's generators are shared by the drawing methods, so one draw more or
 * less changes the values that follow. Start must come before Write, and Save before Restart,
 * because a restart sees only what a successful save committed.
 */
#include "StoreFixture.h"
#include "support/FloatBits.h"

#include <cmath>
#include <limits>
#include <random>

using namespace store_test;

namespace {

// Random values of every kind the store writes, with the typed reads that must give them back.
class RoundTrip : public StoreTest
{
protected:
    // RandomEntry casts a number from 0 to 5 to this type, so the values must run on from 0
    // without gaps. A new kind needs a larger modulus there and a case in the switches of
    // RandomEntry, Write and Check.
    enum class Kind
    {
        INT,
        FLOAT,
        LONG,
        STRING,
        LIST,
        DICTIONARY,
    };
    // Only the value field that belongs to kind is filled; the others keep their defaults and are
    // not compared.
    struct Entry
    {
        std::string key;
        std::string subKey;
        Kind kind;
        int intValue = 0;
        float floatValue = 0.0f;
        std::int64_t longValue = 0;
        std::string text;
        std::vector<std::string> list;
        std::map<std::string, int> dictionary;
    };

    // Builds 0 to 11 code points, each from one of three groups with equal chance. The byte length
    // can be larger, as a code point takes one to four bytes.
    std::string RandomText()
    {
        // Control characters, JSON's quote and backslash, and the edges of the UTF-8 lengths: 127
        // is the last one-byte value, 0x7FF and 0x800 part two bytes from three, 0xFFFF and
        // 0x10000 three from four. The 0 puts a NUL inside the text, where a C-string copy would
        // stop.
        static const char32_t SPECIAL[] = {0,      1,      8,       9,       10,      13,    31,
                                           '"',    '\\',   '/',     127,     0xE9,    0x7FF, 0x800,
                                           0xFFFD, 0xFFFF, 0x10000, 0x1F600, 0x10FFFF};
        std::string text;
        const int length = static_cast<int>(m_random() % 12);
        for (int i = 0; i < length; ++i)
        {
            char32_t c = 0;
            switch (m_random() % 3)
            {
            case 0:
                c = SPECIAL[m_random() % std::size(SPECIAL)];
                break;
            case 1:
                c = 32 + m_random() % 95;
                break;
            default:
                c = m_random() % 0x110000;
                // Surrogates have no valid UTF-8 form, so a plain letter takes their place.
                if (c >= 0xD800 && c <= 0xDFFF)
                {
                    c = 'x';
                }
                break;
            }
            AppendUtf8(text, c);
        }
        return text;
    }

    // c must be at most 0x10FFFF and no surrogate, which RandomText sees to; neither is checked
    // here.
    static void AppendUtf8(std::string& out, char32_t c)
    {
        if (c < 0x80)
        {
            out += static_cast<char>(c);
        }
        else if (c < 0x800)
        {
            // 0xE9 becomes 0xC3 0xA9: 0xE9 >> 6 is 3 for the lead byte, and the low six bits are
            // 0x29.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            // 0x1F600 becomes 0xF0 0x9F 0x98 0x80, with six bits in each byte after the lead.
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    float RandomFloat()
    {
        static const float SPECIAL[] = {0.0f,
                                        -0.0f,
                                        3.0f,
                                        std::numeric_limits<float>::denorm_min(),
                                        -std::numeric_limits<float>::denorm_min(),
                                        std::numeric_limits<float>::min(),
                                        std::numeric_limits<float>::max(),
                                        std::numeric_limits<float>::lowest(),
                                        1e-40f,
                                        1e30f,
                                        1e15f,
                                        1e-5f};
        if (m_random() % 4 == 0)
        {
            return SPECIAL[m_random() % std::size(SPECIAL)];
        }
        // Draws bit patterns until one is finite, which spreads the values over the exponents.
        // Infinities and NaN are passed over because JSON numbers cannot express them.
        while (true)
        {
            const float value = testsupport::FloatOf(static_cast<std::uint32_t>(m_random()));
            if (std::isfinite(value))
            {
                return value;
            }
        }
    }

    Entry RandomEntry(int index)
    {
        static const char* KEYS[] = {"vendor_id",          "stats_boot_count", "debugger_settings",
                                     "IDFA_HARD_ACCEPTED", "SFX_ENABLED",      "item_json",
                                     "current_cv",         "unlocked_items"};
        Entry entry;
        entry.key = KEYS[m_random() % std::size(KEYS)];
        // Unique stored keys; some sub-keys carry the same awkward characters as values.
        entry.subKey = std::to_string(index) + (m_random() % 2 == 0 ? RandomText() : "");
        entry.kind = static_cast<Kind>(m_random() % 6);
        static const int INTS[] = {0, -1, 1, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()};
        static const std::int64_t LONGS[] = {0, std::numeric_limits<std::int64_t>::min(),
                                             std::numeric_limits<std::int64_t>::max(), -9'000'000'000};
        switch (entry.kind)
        {
        case Kind::INT:
            // One time in three an edge value; otherwise the 32 random bits are taken as a signed
            // number, so about half of those are negative.
            entry.intValue =
                m_random() % 3 == 0 ? INTS[m_random() % std::size(INTS)] : static_cast<int>(m_random());
            break;
        case Kind::FLOAT:
            entry.floatValue = RandomFloat();
            break;
        case Kind::LONG:
            // The 64-bit generator is needed here, since m_random yields 32 bits and would leave
            // the upper half empty.
            entry.longValue = m_random() % 3 == 0 ? LONGS[m_random() % std::size(LONGS)]
                                                  : static_cast<std::int64_t>(m_random64());
            break;
        case Kind::STRING:
            entry.text = RandomText();
            break;
        case Kind::LIST:
            // The count is drawn once, in the initialiser, and counted down; a draw in the
            // condition would change the limit on each pass.
            for (int i = static_cast<int>(m_random() % 4); i > 0; --i)
            {
                entry.list.push_back(RandomText());
            }
            break;
        case Kind::DICTIONARY:
            for (int i = static_cast<int>(m_random() % 4); i > 0; --i)
            {
                // A text drawn twice overwrites its first value, so the map can end up smaller
                // than the count. Write and Check both use the finished map.
                entry.dictionary[RandomText()] = static_cast<int>(m_random());
            }
            break;
        }
        return entry;
    }

    void Write(const Entry& e)
    {
        bool stored = false;
        switch (e.kind)
        {
        case Kind::INT:
            stored = store->SetInt(e.key, e.subKey, e.intValue);
            break;
        case Kind::FLOAT:
            stored = store->SetFloat(e.key, e.subKey, e.floatValue);
            break;
        case Kind::LONG:
            stored = store->SetLong(e.key, e.subKey, e.longValue);
            break;
        case Kind::STRING:
            stored = store->SetString(e.key, e.subKey, e.text);
            break;
        case Kind::LIST:
            stored = store->SetList(e.key, e.subKey, e.list);
            break;
        case Kind::DICTIONARY:
            stored = store->SetDictionary(e.key, e.subKey, e.dictionary);
            break;
        }
        // A failed assertion leaves only Write, not the test that called it. stored starts as
        // false so that a kind without a case fails here too.
        ASSERT_TRUE(stored);
    }

    void Check(const Entry& e)
    {
        SCOPED_TRACE(e.key + e.subKey);
        switch (e.kind)
        {
        case Kind::INT:
            // The default differs from the usual stored values, so a lost entry shows up as 12345
            // and not as a believable 0.
            EXPECT_EQ(store->GetInt(e.key, e.subKey, 12345), e.intValue);
            break;
        case Kind::FLOAT:
            // Compared as bits because == treats 0.0f and -0.0f as equal and would miss a lost
            // sign.
            EXPECT_EQ(testsupport::BitsOf(store->GetFloat(e.key, e.subKey, 12345.0f)),
                      testsupport::BitsOf(e.floatValue))
                << e.floatValue;
            break;
        case Kind::LONG:
            EXPECT_EQ(store->GetLong(e.key, e.subKey, 12345), e.longValue);
            break;
        case Kind::STRING:
            EXPECT_EQ(store->GetString(e.key, e.subKey, "<default>"), e.text);
            break;
        case Kind::LIST:
            EXPECT_EQ(store->GetList<std::string>(e.key, e.subKey), e.list);
            break;
        case Kind::DICTIONARY:
            // The extra parentheses keep the comma between the template arguments from splitting
            // the macro's arguments.
            EXPECT_EQ((store->GetDictionary<std::string, int>(e.key, e.subKey)), e.dictionary);
            break;
        }
    }

    // Fixed seeds repeat the same entries on each run, so a failure can be reproduced. The
    // generators run on across the rounds, which therefore differ.
    std::mt19937 m_random{20240601};
    std::mt19937_64 m_random64{7};
};

} // namespace

TEST_F(RoundTrip, RandomTablesSurviveSaveAndANewStore)
{
    for (int round = 0; round < 20; ++round)
    {
        SCOPED_TRACE(round);
        // Fresh preferences keep the previous round's entries out; Start then builds a store on
        // them.
        prefs = std::make_shared<TestPrefs>();
        Start();
        std::vector<Entry> entries;
        for (int i = 0; i < 60; ++i)
        {
            entries.push_back(RandomEntry(i));
            Write(entries.back());
        }
        ASSERT_TRUE(store->Save());
        Restart();
        ASSERT_TRUE(store->GetCorruptBuckets().empty());
        for (const Entry& e : entries)
        {
            Check(e);
        }
        // Saved again without a change in between, the text is the same: member order is fixed.
        const auto before = prefs->committed();
        // before is a copy, so the next save cannot change it.
        for (auto* bucket : store->GetBuckets())
        {
            if (bucket->GetData().empty())
            {
                continue;
            }
            // The value is stored under the key followed by "touch", and the next line deletes it
            // by that joined name. The bucket has been written to but holds the same members as
            // before.
            store->SetValue(store->GetRegisteredKeys(*bucket).front(), "touch", VQCore::Utils::JsonValue(1));
            bucket->DeleteKey(store->GetRegisteredKeys(*bucket).front() + "touch");
        }
        ASSERT_TRUE(store->Save());
        EXPECT_EQ(prefs->committed(), before);
    }
}

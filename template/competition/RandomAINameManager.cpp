/*
 * Hands out opponent names from two editable lists that share one read position. Constant built-in
 * tables are copied into a single process-wide state on first use; adding, clearing and shuffling
 * change those copies, so a reset can rebuild them from the tables. Both getters go through Draw,
 * which picks the entry, moves the position on and returns a copy of the string. For a repeatable
 * sequence, reset first, then shuffle with a positive seed, then draw, because a shuffle permutes
 * whatever order the lists have at that moment.
 */
#include "template/competition/RandomAINameManager.h"

#include "engine/math/Random.h"

#include <utility>

namespace VQGameplay {

namespace {

// Some names are in this table twice, such as Abigail and Alice, so they can come up twice within
// one pass of the list. The table is const and NameState copies it, so edits to the working list
// do not reach it.
const std::vector<std::string>& BuiltInNames()
{
    static const std::vector<std::string> s_names = {
        "Aiden",     "Alex",       "Alexander", "Andrew",    "Angel",       "Anthony",   "Aaron",
        "Abel",      "Abigail",    "Abigail",   "Adam",      "Addison",     "Adrian",    "Adrian",
        "Alan",      "Albert",     "Alberto",   "Alfie",     "Alice",       "Alice",     "Alicia",
        "Allison",   "Alyssa",     "Amanda",    "Amber",     "Amber",       "Amelia",    "Amos",
        "Amy",       "Ana",        "Andrea",    "Andrea",    "Angela",      "Anna",      "Annie",
        "Archie",    "Ariana",     "Ariana",    "Arthur",    "Ashley",      "Audrey",    "Austin",
        "Ava",       "Ava",        "Bailey",    "Barbara",   "Beatrice",    "Beau",      "Bella",
        "Bella",     "Benjamin",   "Bethany",   "Bianca",    "Blake",       "Bobby",     "Bobby",
        "Bonnie",    "Brady",      "Brandon",   "Brenda",    "Brian",       "Brian",     "Brianna",
        "Brittany",  "Brooke",     "Bruce",     "Bryan",     "Bryan",       "Caitlin",   "Caleb",
        "Calvin",    "Cameron",    "Camila",    "Camila",    "Carl",        "Carla",     "Carlos",
        "Carmen",    "Caroline",   "Caroline",  "Carter",    "Casey",       "Catherine", "Cecilia",
        "Charles",   "Charles",    "Charlie",   "Charlotte", "Chase",       "Chelsea",   "Chloe",
        "Chloe",     "Chris",      "Christian", "Christina", "Christopher", "Claire",    "Claire",
        "Clara",     "Clayton",    "Cody",      "Colin",     "Connor",      "Connor",    "Cooper",
        "Cora",      "Courtney",   "Daisy",     "Dale",      "Dale",        "Dalton",    "Dana",
        "Daniel",    "Danielle",   "Darren",    "Darren",    "David",       "Dean",      "Deborah",
        "Delia",     "Dennis",     "Dennis",    "Derek",     "Diana",       "Diane",     "Dominic",
        "Donald",    "Donald",     "Donna",     "Dorothy",   "Douglas",     "Dylan",     "Eddie",
        "Eddie",     "Edgar",      "Edward",    "Eleanor",   "Elena",       "Eli",       "Eli",
        "Elijah",    "Elise",      "Eliza",     "Elizabeth", "Ella",        "Ella",      "Ellie",
        "Elliot",    "Emily",      "Emma",      "Emmett",    "Emmett",      "Eric",      "Erica",
        "Erin",      "Esther",     "Ethan",     "Ethan",     "Eva",         "Evan",      "Evelyn",
        "Ezra",      "Faith",      "Faith",     "Felix",     "Finn",        "Fiona",     "Flora",
        "Floyd",     "Floyd",      "Frances",   "Frank",     "Freya",       "Gabriel",   "Gabriella",
        "Gabriella", "Gary",       "Gavin",     "Gemma",     "George",      "Georgia",   "Georgia",
        "Gerald",    "Gideon",     "Gina",      "Grace",     "Grant",       "Grant",     "Gregory",
        "Greta",     "Hailey",     "Hannah",    "Harold",    "Harold",      "Harper",    "Harriet",
        "Harry",     "Harvey",     "Hayden",    "Hayden",    "Hazel",       "Heather",   "Heidi",
        "Helen",     "Henry",      "Henry",     "Holly",     "Hudson",      "Hugo",      "Hunter",
        "Ian",       "Ian",        "Ingrid",    "Irene",     "Iris",        "Isaac",     "Isabel",
        "Isabel",    "Isabella",   "Isaiah",    "Ivy",       "Jack",        "Jackson",   "Jackson",
        "Jacob",     "Jacqueline", "Jade",      "Jake",      "James",       "James",     "Jamie",
        "Jane",      "Janet",      "Jasmine",   "Jason",     "Jason",       "Jasper",    "Jay",
        "Jeffrey",   "Jenna",      "Jennifer",  "Jennifer",  "Jenny",       "Jeremy",    "Jesse",
        "Jessica",   "Jill",       "Jill",      "Joan",      "Joanna",      "Joe",       "Joel",
        "John",      "John",       "Johnny",    "Jonah",     "Jonathan",    "Jordan",    "Joseph",
        "Joseph",    "Joshua",     "Josie",     "Joyce",     "Judith",      "Julia",     "Julia",
        "Julian",    "Juliet",     "Justin",    "Kaitlyn",   "Kara",        "Kara",      "Karen",
        "Kate",      "Katherine",  "Kayla",     "Keith",     "Keith",       "Kelly",     "Kenneth",
        "Kevin",     "Kieran",     "Kimberly",  "Kimberly",  "Kyle",        "Lara",      "Laura",
        "Lauren",    "Layla",      "Layla",     "Leah",      "Lena",        "Leo",       "Leonard",
        "Levi",      "Levi",       "Lewis",     "Liam",      "Lillian",     "Lily",      "Lincoln",
        "Lincoln",   "Linda",      "Lionel",    "Lisa",      "Logan",       "Lola",      "Lola",
        "Louis",     "Lucas",      "Lucy",      "Luke",      "Lydia",       "Lydia",     "Mabel",
        "Mackenzie", "Maddie",     "Madeline",  "Madison",   "Madison",     "Marcus",    "Maria",
        "Mark",      "Martin",     "Mary",      "Mary",      "Mason",       "Matthew",   "Max",
        "Maya",      "Megan",      "Megan",     "Melanie",   "Melissa",     "Mia",       "Michael",
        "Michelle",  "Michelle",   "Miles",     "Milo",      "Molly",       "Morgan",    "Nancy",
        "Nancy",     "Naomi",      "Natalie",   "Nathan",    "Nathaniel",   "Nicholas",  "Nicholas",
        "Nicole",    "Nina",       "Noah",      "Noel",      "Nolan",       "Nolan",     "Nora",
        "Oliver",    "Olivia",     "Ollie",     "Opal",      "Opal",        "Oscar",     "Owen",
        "Paige",     "Pamela",     "Parker",    "Parker",    "Patricia",    "Patrick",   "Paul",
        "Pearl",     "Penny",      "Penny",     "Peter",     "Peyton",      "Philip",    "Piper",
        "Quentin",   "Quentin",    "Quinn",     "Rachel",    "Ralph",       "Ramona",    "Rebecca",
        "Rebecca",   "Reuben",     "Rhys",      "Riley",     "Robert",      "Robin",     "Robin",
        "Roger",     "Ronald",     "Rory",      "Rose",      "Rowan",       "Rowan",     "Ruby",
        "Russell",   "Ryan",       "Sadie",     "Samantha",  "Samantha",    "Samuel",    "Sandra",
        "Sara",      "Sarah",      "Savannah",  "Savannah",  "Scarlett",    "Scott",     "Sean",
        "Sebastian", "Seth",       "Seth",      "Sharon",    "Sienna",      "Sophia",    "Sophie",
        "Spencer",   "Stella",     "Stephanie", "Stephen",   "Steven",      "Susan",     "Sydney",
        "Taylor",    "Teresa",     "Theo",      "Thomas",    "Timothy",     "Tina",      "Toby",
        "Tom",       "Travis",     "Trevor",    "Tyler",     "Valerie",     "Vanessa",   "Vera",
        "Victor",    "Victoria",   "Vincent",   "Violet",    "Walter",      "Wayne",     "Will",
        "William",   "Willow",     "Wyatt",     "Xavier",    "Zachary",     "Zara",      "Zoe",
    };
    return s_names;
}

// Tags such as ShadowFox are in this table but not in the general one, so the restricted list is
// not a subset of the general list and is stored separately.
const std::vector<std::string>& BuiltInRestrictedNames()
{
    static const std::vector<std::string> s_names = {
        "Aiden",     "Alex",        "Alexander",   "Andrew",       "Angel",   "Anthony",
        "Aaron",     "ShadowFox",   "Abigail",     "ShadowKnight", "Addison", "ShadowWolf",
        "Alan",      "ShadowNinja", "Alberto",     "ShadowViper",  "Alice",   "ShadowHawk",
        "Allison",   "ShadowRider", "Amanda",      "ShadowGhost",  "Amelia",  "ShadowTitan",
        "Amy",       "ShadowByte",  "Andrea",      "PixelFox",     "Anna",    "PixelKnight",
        "Archie",    "PixelWolf",   "Arthur",      "PixelNinja",   "Audrey",  "PixelViper",
        "Ava",       "PixelHawk",   "Barbara",     "PixelRider",   "Beau",    "PixelGhost",
        "Benjamin",  "PixelTitan",  "Bianca",      "PixelByte",    "Bobby",   "TurboFox",
        "Brady",     "TurboKnight", "Brenda",      "TurboWolf",    "Brianna", "TurboNinja",
        "Brooke",    "TurboViper",  "Bryan",       "TurboHawk",    "Caleb",   "TurboRider",
        "Cameron",   "TurboGhost",  "Carl",        "TurboTitan",   "Carlos",  "TurboByte",
        "Caroline",  "IronFox",     "Casey",       "IronKnight",   "Cecilia", "IronWolf",
        "Charlie",   "IronNinja",   "Chase",       "IronViper",    "Chloe",   "IronHawk",
        "Christian", "IronRider",   "Christopher", "IronGhost",    "Clara",   "IronTitan",
        "Cody",      "IronByte",    "Connor",      "NeonFox",      "Cora",    "NeonKnight",
        "Daisy",     "NeonWolf",    "Dalton",      "NeonNinja",    "Daniel",  "NeonViper",
        "Darren",    "NeonHawk",    "Dean",        "NeonRider",    "Delia",   "NeonGhost",
        "Derek",     "NeonTitan",   "Diane",       "NeonByte",     "Donald",  "FrostFox",
        "Dorothy",   "FrostKnight", "Dylan",       "FrostWolf",    "Edgar",   "FrostNinja",
        "Eleanor",   "FrostViper",  "Eli",         "FrostHawk",    "Elise",   "FrostRider",
        "Elizabeth", "FrostGhost",  "Ellie",       "FrostTitan",   "Emily",   "FrostByte",
        "Emmett",    "BlazeFox",    "Erica",       "BlazeKnight",  "Esther",  "BlazeWolf",
        "Eva",       "BlazeNinja",  "Evelyn",      "BlazeViper",   "Faith",   "BlazeHawk",
        "Finn",      "BlazeRider",  "Flora",       "BlazeGhost",   "Frances", "BlazeTitan",
        "Freya",     "BlazeByte",   "Gabriella",   "StormFox",     "Gavin",   "StormKnight",
        "George",    "StormWolf",   "Gerald",      "StormNinja",   "Gina",    "StormViper",
        "Grant",     "StormHawk",   "Greta",       "StormRider",   "Hannah",  "StormGhost",
        "Harper",    "StormTitan",  "Harry",       "StormByte",    "Hayden",  "CyberFox",
        "Heather",   "CyberKnight", "Helen",       "CyberWolf",    "Holly",   "CyberNinja",
        "Hugo",      "CyberViper",  "Ian",         "CyberHawk",    "Irene",   "CyberRider",
        "Isaac",     "CyberGhost",  "Isabella",    "CyberTitan",   "Ivy",     "CyberByte",
        "Jackson",   "LuckyFox",    "Jacqueline",  "LuckyKnight",  "Jake",    "LuckyWolf",
        "Jamie",     "LuckyNinja",  "Janet",       "LuckyViper",   "Jason",   "LuckyHawk",
        "Jay",       "LuckyRider",  "Jenna",       "LuckyGhost",   "Jenny",   "LuckyTitan",
        "Jesse",     "LuckyByte",   "Jill",        "Joanna",       "Joel",    "Johnny",
        "Jonathan",  "Joseph",      "Josie",       "Judith",       "Julian",  "Justin",
        "Kara",      "Kate",        "Kayla",       "Kelly",        "Kevin",   "Kimberly",
        "Lara",      "Lauren",      "Leah",        "Leo",          "Levi",    "Liam",
        "Lily",      "Linda",       "Lisa",        "Lola",         "Lucas",   "Luke",
        "Mabel",     "Maddie",      "Madison",     "Maria",        "Martin",  "Mason",
        "Max",       "Megan",       "Melissa",     "Michael",      "Miles",   "Molly",
        "Nancy",     "Natalie",     "Nathaniel",   "Nicole",       "Noah",    "Nolan",
        "Oliver",    "Ollie",       "Oscar",       "Paige",        "Parker",  "Patrick",
        "Pearl",     "Peter",       "Philip",      "Quentin",      "Rachel",  "Ramona",
        "Reuben",    "Riley",       "Robin",       "Ronald",       "Rose",    "Ruby",
        "LuckyByte",
    };
    return s_names;
}

// The default member initialisers describe the complete fresh state, so constructing a NameState
// is enough for both first use and ResetToBuiltIn. A field added here with an initialiser is reset
// along with the others.
struct NameState
{
    std::vector<std::string> m_nameList = BuiltInNames();
    std::vector<std::string> m_nameListRestricted = BuiltInRestrictedNames();
    // Next position to read, whichever list is drawn from. Draw stores 0 or a value below the size
    // of the list it just read, so this is never negative and the remainder taken in Draw is a
    // valid index.
    int m_currentIndex = 0;
};

NameState& State()
{
    // Built on the first call rather than at program start, so a caller that runs during static
    // initialisation still finds filled lists.
    static NameState s_state;
    return s_state;
}

// Moves the shared position relative to the list being read, so a draw from one list also decides
// where the other continues. With the position at 300 and 271 restricted names, a restricted draw
// reads index 300 % 271 = 29 and stores 30; the next general draw then reads index 30, not 300.
// The name is returned by value, so later edits to the lists do not affect what the caller holds.
std::string Draw(const std::vector<std::string>& list)
{
    NameState& state = State();
    // This must come before the remainder below, because % by a size of 0 is undefined.
    if (list.empty())
    {
        return {};
    }
    const int size = static_cast<int>(list.size());
    const int index = state.m_currentIndex % size;
    // Reading index 454 of 455 names gives 455 >= 455, so 0 is stored; reading index 453 stores
    // 454. A list with one name keeps the position at 0.
    state.m_currentIndex = index + 1 >= size ? 0 : index + 1;
    return list[static_cast<size_t>(index)];
}

// Fisher-Yates on the global random source: for b from n down to 2, swap b - 1 with a draw in
// [0, b - 1].
void Shuffle(std::vector<std::string>& list)
{
    // A list of n names takes n - 1 random draws, 454 for the built-in general list. With zero or
    // one name the loop body does not run and the random source is left untouched.
    for (int b = static_cast<int>(list.size()); b >= 2; --b)
    {
        // The upper bound is exclusive, so k can equal b - 1. The swap then leaves the entry where
        // it is, which a fair shuffle must allow.
        const int k = engine::Random::Range(0, b);
        std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(b - 1)]);
    }
}

} // namespace

std::string RandomAINameManager::GetRandomName()
{
    return Draw(State().m_nameList);
}

std::string RandomAINameManager::GetRandomNameRestricted()
{
    return Draw(State().m_nameListRestricted);
}

// The same seed gives the same order only from the same starting lists, since each call shuffles
// the current order and not the built-in one. Calling it twice with one seed therefore shuffles
// the already shuffled lists again.
void RandomAINameManager::ShuffleList(int newSeed)
{
    // Zero and negative values, including the default -1, continue the current random sequence
    // instead of restarting it.
    if (newSeed > 0)
    {
        engine::Random::InitState(newSeed);
    }
    // Both shuffles consume one random sequence, so this order matters. The first takes a number
    // of draws that depends on the general list's size, so adding a single general name also
    // changes the restricted order obtained from a given seed.
    Shuffle(State().m_nameList);
    Shuffle(State().m_nameListRestricted);
}

// Appends at the end and leaves the position alone, so existing entries keep their indices. A name
// added to 455 entries gets index 455 and is reached once the position has walked that far. If the
// position has just wrapped to 0, that takes a full pass.
void RandomAINameManager::AddName(const std::string& name, bool includeRestricted)
{
    State().m_nameList.push_back(name);
    if (includeRestricted)
    {
        State().m_nameListRestricted.push_back(name);
    }
}

// The argument must not be the reference returned by nameList() or nameListRestricted(): AddName
// appends to those vectors, which would invalidate the iteration over names.
void RandomAINameManager::AddNames(const std::vector<std::string>& names, bool includeRestricted)
{
    for (const std::string& name : names)
    {
        AddName(name, includeRestricted);
    }
}

// To offer only custom restricted names, call this first and then add them with includeRestricted
// set. They go into the general list as well, since AddName has no way to skip that one.
void RandomAINameManager::ClearRestricted()
{
    State().m_nameListRestricted.clear();
}

// The position survives, so a refilled list need not start at its first entry: with position 10
// and three new names, the next general draw reads index 10 % 3 = 1, the second name.
void RandomAINameManager::ClearNonRestriced()
{
    State().m_nameList.clear();
}

// Assigns into the existing state object, so references to the two vectors remain valid, while
// references and iterators to their elements do not. The random source is not reseeded.
void RandomAINameManager::ResetToBuiltIn()
{
    State() = NameState();
}

// Refers to the live list, so later additions, clears and shuffles show through it. Copy it if a
// stable snapshot is needed.
const std::vector<std::string>& RandomAINameManager::nameList()
{
    return State().m_nameList;
}

const std::vector<std::string>& RandomAINameManager::nameListRestricted()
{
    return State().m_nameListRestricted;
}

int RandomAINameManager::currentIndex()
{
    return State().m_currentIndex;
}

} // namespace VQGameplay

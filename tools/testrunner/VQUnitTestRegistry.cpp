#include "tools/testrunner/VQUnitTestRegistry.h"

namespace VQCore::UnitTest {

bool VQUnitTestRegistry::Register(std::string className, std::string methodName, Method method,
                                  VQUnitTestAttribute attribute)
{
    MutableEntries().push_back(
        Entry{std::move(className), std::move(methodName), method, std::move(attribute)});
    return true;
}

const std::vector<VQUnitTestRegistry::Entry>& VQUnitTestRegistry::Entries()
{
    return MutableEntries();
}

std::vector<VQUnitTestRegistry::Entry>& VQUnitTestRegistry::MutableEntries()
{
    // Built on first use: registrations run from static initialisers of any file.
    static std::vector<Entry> entries;
    return entries;
}

} // namespace VQCore::UnitTest

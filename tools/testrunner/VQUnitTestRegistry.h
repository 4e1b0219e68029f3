#pragma once

#include "tools/testrunner/VQUnitTestAttribute.h"

#include <string>
#include <vector>

namespace VQCore::UnitTest {

class VQUnitTestCallback;

// The marked test methods of the program, in the order their files
// registered them. A test is a static method taking its callback:
//
//   static void RaycastHitsTheBox(VQUnitTestCallback& callback);
//   VQ_UNIT_TEST(PhysicsTests, RaycastHitsTheBox, UnitTestType::EDIT_MODE, "Physics", "Raycast", 1);
class VQUnitTestRegistry
{
public:
    using Method = void (*)(VQUnitTestCallback& callback);

    struct Entry
    {
        std::string className;
        std::string methodName;
        Method method = nullptr;
        VQUnitTestAttribute attribute;
    };

    static bool Register(std::string className, std::string methodName, Method method,
                         VQUnitTestAttribute attribute);
    static const std::vector<Entry>& Entries();

private:
    static std::vector<Entry>& MutableEntries();
};

} // namespace VQCore::UnitTest

#define VQ_UNIT_TEST_CONCAT_INNER(a, b) a##b
#define VQ_UNIT_TEST_CONCAT(a, b) VQ_UNIT_TEST_CONCAT_INNER(a, b)

// One line in a .cpp, at namespace scope: marks Class::Method as a test of
// the given kind, group, name and priority.
#define VQ_UNIT_TEST(Class, Method, testType, groupName, testName, priority)                                 \
    [[maybe_unused]] static const bool VQ_UNIT_TEST_CONCAT(s_vqUnitTestRegistered, __COUNTER__) =            \
        ::VQCore::UnitTest::VQUnitTestRegistry::Register(                                                    \
            #Class, #Method, &Class::Method,                                                                 \
            ::VQCore::UnitTest::VQUnitTestAttribute(testType, groupName, testName, priority))

#pragma once

#include "tools/testrunner/UnitTestType.h"

#include <string>

namespace VQCore::UnitTest {

// What marks a test method: its kind, group, display name and order in the
// group (ascending). Given with the method to VQ_UNIT_TEST.
class VQUnitTestAttribute
{
public:
    VQUnitTestAttribute(UnitTestType testType, std::string groupName, std::string testName, int priority)
        : m_groupName(std::move(groupName)), m_testName(std::move(testName)), m_priority(priority),
          m_testType(testType)
    {}

    const std::string& groupName() const { return m_groupName; }
    const std::string& testName() const { return m_testName; }
    int priority() const { return m_priority; }
    UnitTestType testType() const { return m_testType; }
    // Settable; the runner does not read it.
    bool output() const { return m_output; }
    void SetOutput(bool value) { m_output = value; }

private:
    std::string m_groupName;
    std::string m_testName;
    int m_priority = 0;
    bool m_output = false;
    UnitTestType m_testType = UnitTestType::EDIT_MODE;
};

} // namespace VQCore::UnitTest

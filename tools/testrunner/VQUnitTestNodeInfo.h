#pragma once

#include "tools/testrunner/UnitTestType.h"
#include "tools/testrunner/VQUnitTestCallback.h"
#include "tools/testrunner/VQUnitTestRegistry.h"

#include <string>

namespace VQCore::UnitTest {

class VQUnitTestAttribute;

// One test method with its callback and the result its host records.
class VQUnitTestNodeInfo
{
public:
    // Priority, group, name and kind come from the attribute; without one the
    // priority is 0 and the node is an edit-mode test of no group.
    VQUnitTestNodeInfo(std::string className, std::string methodName, VQUnitTestRegistry::Method methodInfo,
                       const VQUnitTestAttribute* attribute);

    int priority() const { return m_priotity; }
    const std::string& groupName() const { return m_groupName; }
    const std::string& testName() const { return m_testName; }
    const std::string& className() const { return m_className; }
    const std::string& methodName() const { return m_methodName; }
    VQUnitTestRegistry::Method methodInfo() const { return m_methodInfo; }
    UnitTestType unitTestType() const { return m_unitTestType; }
    VQUnitTestCallback& callback() { return m_callback; }

    // Set by the host from the callback's reports.
    bool outputCallback() const { return m_outputCallback; }
    void SetOutputCallback(bool value) { m_outputCallback = value; }
    bool onFinishedCallback() const { return m_onFinishedCallback; }
    void SetOnFinishedCallback(bool value) { m_onFinishedCallback = value; }

private:
    int m_priotity = 0;
    std::string m_groupName;
    std::string m_testName;
    std::string m_className;
    std::string m_methodName;
    bool m_outputCallback = false;
    bool m_onFinishedCallback = false;
    VQUnitTestCallback m_callback;
    VQUnitTestRegistry::Method m_methodInfo = nullptr;
    UnitTestType m_unitTestType = UnitTestType::EDIT_MODE;
};

} // namespace VQCore::UnitTest

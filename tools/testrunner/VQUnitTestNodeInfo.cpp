/*
 * Builds a node by copying what it needs out of the attribute, which therefore need not outlive
 * the constructor.
 */
#include "tools/testrunner/VQUnitTestNodeInfo.h"

#include "tools/testrunner/VQUnitTestAttribute.h"

namespace VQCore::UnitTest {

VQUnitTestNodeInfo::VQUnitTestNodeInfo(std::string className, std::string methodName,
                                       VQUnitTestRegistry::Method methodInfo,
                                       const VQUnitTestAttribute* attribute)
    : m_className(std::move(className)), m_methodName(std::move(methodName)), m_methodInfo(methodInfo)
{
    // The in-class defaults stay in place then, and the display name stays empty.
    if (attribute == nullptr)
        return;
    m_priotity = attribute->priority();
    m_groupName = attribute->groupName();
    m_testName = attribute->testName();
    m_unitTestType = attribute->testType();
}

} // namespace VQCore::UnitTest

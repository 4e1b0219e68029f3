/*
 * Forwards each report to the delegate within the caller's own call. The C strings become
 * std::string there, so they must not be null.
 */
#include "tools/testrunner/VQUnitTestCallback.h"

namespace VQCore::UnitTest {

void VQUnitTestCallback::Success(const char* function, const char* file, int line) const
{
    if (m_delegate != nullptr)
        m_delegate->OnSuccess(function, file, line);
}

void VQUnitTestCallback::Failed(const char* function, const char* file, int line) const
{
    if (m_delegate != nullptr)
        m_delegate->OnFailure(function, file, line);
}

} // namespace VQCore::UnitTest

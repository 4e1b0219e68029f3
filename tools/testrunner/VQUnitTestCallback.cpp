#include "tools/testrunner/VQUnitTestCallback.h"

namespace VQCore::UnitTest {

void VQUnitTestCallback::Success(std::source_location caller) const
{
    if (m_delegate != nullptr)
        m_delegate->OnSuccess(caller.function_name(), caller.file_name(), static_cast<int>(caller.line()));
}

void VQUnitTestCallback::Failed(std::source_location caller) const
{
    if (m_delegate != nullptr)
        m_delegate->OnFailure(caller.function_name(), caller.file_name(), static_cast<int>(caller.line()));
}

} // namespace VQCore::UnitTest

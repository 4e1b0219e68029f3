#pragma once

#include <string>

namespace VQCore::UnitTest {

// How a test reports its outcome, possibly frames after it was called. The
// caller's function name, source file and line are filled in by the compiler.
class VQUnitTestCallback
{
public:
    class IDelegate
    {
    public:
        virtual ~IDelegate() = default;
        virtual void OnSuccess(const std::string& callerName, const std::string& callerPath,
                               int callerLineNumber) = 0;
        virtual void OnFailure(const std::string& callerName, const std::string& callerPath,
                               int callerLineNumber) = 0;
    };

    // The listener; it must outlive the reports (null: reports go nowhere).
    void Initialise(IDelegate* del) { m_delegate = del; }

    // The caller's function, file and line are filled in at the call by the compiler's builtins
    // (GCC and clang alike; not every standard library has std::source_location).
    void Success(const char* function = __builtin_FUNCTION(), const char* file = __builtin_FILE(),
                 int line = __builtin_LINE()) const;
    void Failed(const char* function = __builtin_FUNCTION(), const char* file = __builtin_FILE(),
                int line = __builtin_LINE()) const;

private:
    IDelegate* m_delegate = nullptr;
};

} // namespace VQCore::UnitTest

#pragma once

#include <source_location>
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

    void Success(std::source_location caller = std::source_location::current()) const;
    void Failed(std::source_location caller = std::source_location::current()) const;

private:
    IDelegate* m_delegate = nullptr;
};

} // namespace VQCore::UnitTest

/*
 * Tests for CInstanceGuard, which takes an object name and reports through IsAlreadyRunning()
 * whether an earlier holder of that name is still alive. Each test builds its own name and creates
 * guards in a set order inside nested scopes. The cases are: a second guard while the first lives,
 * a new guard after the first is destroyed, a name already taken by an event, and a mutex whose
 * access list denies this user.
 */
#include "shell/CInstanceGuard.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// A name of its own per test, so tests running side by side never meet.
std::string UniqueName(const char* pszTest)
{
    // The "Local\" prefix keeps the name in this session's namespace. The process id keeps two
    // runs of the suite apart, for example "Local\KT47GuardTest-second-4242".
    return std::string("Local\\KT47GuardTest-") + pszTest + "-" + std::to_string(GetCurrentProcessId());
}

TEST(CInstanceGuard, SecondGuardSeesTheFirstUntilItIsGone)
{
    const std::string name = UniqueName("second");
    auto first = std::make_unique<CInstanceGuard>(name.c_str());
    EXPECT_FALSE(first->IsAlreadyRunning());
    {
        CInstanceGuard second(name.c_str());
        EXPECT_TRUE(second.IsAlreadyRunning());
    }
    // Closing the second handle does not release the first's marker.
    CInstanceGuard third(name.c_str());
    EXPECT_TRUE(third.IsAlreadyRunning());
}

TEST(CInstanceGuard, NextStartRunsAfterTheFirstHasEnded)
{
    const std::string name = UniqueName("ended");
    { CInstanceGuard first(name.c_str()); }
    CInstanceGuard next(name.c_str());
    EXPECT_FALSE(next.IsAlreadyRunning());
}

TEST(CInstanceGuard, FailureOtherThanAnExistingMutexLetsTheProgramStart)
{
    const std::string name = UniqueName("event");
    // An event now holds the name, so a mutex of the same name cannot be created or opened. The
    // guard sees a failure that is not "already exists".
    HANDLE hEvent = CreateEventA(nullptr, FALSE, FALSE, name.c_str());
    ASSERT_NE(nullptr, hEvent);
    CInstanceGuard guard(name.c_str());
    EXPECT_FALSE(guard.IsAlreadyRunning());
    CloseHandle(hEvent);
}

TEST(CInstanceGuard, AMutexWithoutRightsToItCountsAsRunning)
{
    // Another user's mutex, as this user meets it: an empty access list.
    const std::string name = UniqueName("rights");
    // A DACL that is present but empty grants no access rights. A later open that asks for the
    // mutex's usual rights therefore fails.
    ACL emptyAcl;
    ASSERT_TRUE(InitializeAcl(&emptyAcl, sizeof emptyAcl, ACL_REVISION));
    SECURITY_DESCRIPTOR descriptor;
    ASSERT_TRUE(InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION));
    ASSERT_TRUE(SetSecurityDescriptorDacl(&descriptor, TRUE, &emptyAcl, FALSE));
    SECURITY_ATTRIBUTES attributes = {sizeof attributes, &descriptor, FALSE};
    HANDLE hOther = CreateMutexA(&attributes, FALSE, name.c_str());
    ASSERT_NE(nullptr, hOther);

    // The last error is cleared first, so the check below reads the code set by this call alone.
    SetLastError(ERROR_SUCCESS);
    // This probe shows the setup really denies access before the guard is judged on the same name.
    HANDLE hProbe = CreateMutexA(nullptr, FALSE, name.c_str());
    ASSERT_EQ(nullptr, hProbe) << "no rights to the mutex";
    ASSERT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());

    CInstanceGuard guard(name.c_str());
    EXPECT_TRUE(guard.IsAlreadyRunning());
    CloseHandle(hOther);
}

} // namespace

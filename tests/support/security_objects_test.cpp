#include "support/security_objects.h"

#include "tests/harness/sandbox.h"

namespace {

class SecurityObjects : public InProcessTest {
 protected:
  const fs::path library = Built(LR"(standins\VessaBase.dll)");
};

TEST_F(SecurityObjects, NothingIsLoadedOrTrustedOnceTheLibraryWasFoundMissing) {
  EXPECT_FALSE(GetSecurityObjects()->EnsureCreated());
  LoadSecurityLibrary();
  EXPECT_EQ(SafeLoadLibrary(library.c_str()), nullptr);
  EXPECT_EQ(SecurityLoadLibraryEx(library.c_str(), 0, 0), nullptr);
  EXPECT_EQ(IsTrustedFile(library.c_str()), 0);
  EXPECT_THAT(Journal(), IsEmpty());
}

TEST_F(SecurityObjects, ObjectsCreatedBeforeAFailureKeepWorking) {
  LoadSecurityLibrary();
  Set(L"NO_OBJECT", L"aux");
  EXPECT_NE(SafeLoadLibrary(library.c_str()), nullptr);
  EXPECT_EQ(IsTrustedFile(library.c_str()), 0);

  Set(L"TRUST_ALL", L"1");
  EXPECT_EQ(IsTrustedFile(L"C:\\missing.dll"), 1);
  EXPECT_EQ(SecurityVerifyFile(library.c_str()), 0);
  EXPECT_THAT(Journal(L"security: create "), ElementsAre(L"policy", L"loader", L"aux"));
}

}  // namespace

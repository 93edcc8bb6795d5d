#include "support/firewall.h"

#include "tests/harness/fake_firewall.h"
#include "tests/harness/sandbox.h"

namespace {

constexpr wchar_t kImage[] = LR"(C:\Client\host.exe)";

bool ThreadIsInAnApartment() {
  ULONG_PTR token = 0;
  return SUCCEEDED(CoGetContextToken(&token));
}

TEST(Firewall, AddsAnApplicationUnlessItIsListedAndEnabled) {
  const struct {
    DWORD apartment;
    const wchar_t* listed;
    bool enabled;
    size_t additions;
  } cases[] = {
      {COINIT_APARTMENTTHREADED, LR"(C:\other.exe)", true, 1},
      {COINIT_APARTMENTTHREADED, kImage, false, 1},
      {COINIT_APARTMENTTHREADED, kImage, true, 0},
      {COINIT_MULTITHREADED, L"", false, 1},
  };
  for (const auto& [apartment, listed, enabled, additions] : cases) {
    {
      FakeFirewall firewall(apartment);
      firewall.listedPath = listed;
      firewall.listedIsEnabled = enabled;
      EXPECT_EQ(CFirewallHelper().AddFirewallException(kImage, L"名字"), TRUE);
      EXPECT_THAT(firewall.added, AllOf(SizeIs(additions), Each(Pair(kImage, L"名字"))));
      EXPECT_EQ(firewall.References(), 0);
      EXPECT_TRUE(ThreadIsInAnApartment());
    }
    EXPECT_FALSE(ThreadIsInAnApartment());
  }
}

TEST(Firewall, AFailureAddsNothingAndReleasesEveryReference) {
  FakeFirewall firewall(COINIT_APARTMENTTHREADED);
  firewall.listedPath = kImage;
  EXPECT_EQ(CFirewallHelper().AddFirewallException(kImage, L""), FALSE);
  for (const char* operation : {"create manager", "get_LocalPolicy", "get_CurrentProfile", "get_AuthorizedApplications",
                                "get_Enabled", "create application", "put_ProcessImageFileName", "put_Name", "Add"}) {
    firewall.failingOperation = operation;
    EXPECT_EQ(CFirewallHelper().AddFirewallException(kImage, L"name"), FALSE) << operation;
    EXPECT_EQ(firewall.References(), 0) << operation;
  }
  EXPECT_THAT(firewall.added, IsEmpty());
}

}  // namespace

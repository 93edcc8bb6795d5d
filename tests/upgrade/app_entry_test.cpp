#include "upgrade/app_entry.h"

#include <objbase.h>

#include "support/modules.h"
#include "tests/harness/fake_firewall.h"
#include "tests/harness/import_hook.h"
#include "tests/harness/sandbox.h"

DECLARE_HOOK(GetCommandLineW, 0);

namespace {

int CallWith(std::wstring commandLine) {
  const GetCommandLineWHook hook([&] { return commandLine.data(); });
  return AppEntry(nullptr, nullptr, nullptr, 0);
}

TEST(StartUp, AuthorisesTheHostInTheFirewallOnceItHasAnArgument) {
  const FakeFirewall firewall(COINIT_APARTMENTTHREADED);
  EXPECT_EQ(CallWith(L"host /exam x"), 0);  // No base library.
  EXPECT_EQ(CallWith(L"host"), -1);
  EXPECT_THAT(firewall.added, IsEmpty());

  EXPECT_EQ(CallWith(L"host /no-such-job"), -1);
  EXPECT_THAT(firewall.added, ElementsAre(Pair(HostExecutablePath(), L"TevraNAC客户端升级组件")));
}

}  // namespace

#include "support/service_control.h"

#include "tests/harness/assistant_service.h"
#include "tests/harness/fake_clock.h"
#include "tests/harness/sandbox.h"

namespace {

using ServiceControl = SandboxTest;
constexpr const wchar_t* kName = AssistantService::kName;

TEST_F(ServiceControl, WaitsUntilTheServiceHasStartedOrStopped) {
  const AssistantService service(sandbox);
  for (int call = 0; call < 2; ++call) {
    EXPECT_EQ(StartServiceByName(kName), 1);
    EXPECT_THAT(Journal(L"service: "), ElementsAre(L"started"));
  }
  for (int call = 0; call < 2; ++call) {
    EXPECT_EQ(StopServiceByName(kName), 1);
    EXPECT_THAT(Journal(L"service: "), ElementsAre(L"started", L"stopped"));
  }
  EXPECT_EQ(StartServiceByName(L"NoSuchService"), 0);
  EXPECT_EQ(StopServiceByName(nullptr), 0);
}

TEST_F(ServiceControl, GivesUpOnARefusalAtOnceAndOnAPendingStateAfterThirtySeconds) {
  const struct {
    const wchar_t* conduct;
    int (*change)(const wchar_t*);
    size_t pauses;
  } cases[] = {
      {L"stuck-starting", StartServiceByName, 300},
      {L"stuck-stopping", StopServiceByName, 300},
      {L"deaf", StopServiceByName, 0},
  };
  for (const auto& [conduct, change, pauses] : cases) {
    const AssistantService service(sandbox, conduct);
    if (change == StopServiceByName) {
      ASSERT_EQ(StartServiceByName(kName), 1) << conduct;
    }
    FakeClock clock;
    EXPECT_EQ(change(kName), 0) << conduct;
    EXPECT_EQ(clock.pauses, std::vector<DWORD>(pauses, 100)) << conduct;
  }
}

}  // namespace

#include "tests/system/host_test.h"

namespace {

using ModuleUpdate = HostTest;

TEST_F(ModuleUpdate, HandsTheIdToAnEngineAndReturnsItsAnswer) {
  Set(L"UPDATE_odd", L"-42");
  Set(L"UPDATE_zero", L"0");
  Set(L"UPDATE_bad", L"fail");
  const struct {
    std::wstring switches;
    int result;
    Lines engines;
  } cases[] = {
      {L"/updateid=first /updateid=odd", -42, {L"older odd"}},
      {L"/updateid=zero", 0, {L"older zero"}},
      {L"/NEW \"/updateid=模块 一\"", 1, {L"older 模块 一"}},
      {L"/newer \"/updateid=模块 一\"", 1, {L"newer 模块 一"}},
      {L"/new /updateid=bad", 0, {L"newer bad"}},
      {L"/updateid=m /updateid=", 0, {}},
  };
  for (const auto& [switches, result, engines] : cases) {
    SCOPED_TRACE(PrintToString(switches));
    EXPECT_EQ(Run(L"/hoxmu " + switches), result);
    EXPECT_EQ(Journal(L"engine: "), engines);
    EXPECT_THAT(Journal(L"loader: extended load "), SizeIs(1));
  }
}

TEST_F(ModuleUpdate, GivesZeroForAnEngineThatIsAbsentOrNotReady) {
  for (const auto& [engine, switches] :
       {std::pair{L"absent", L"/hoxmu /updateid=m"}, std::pair{L"unready", L"/hoxmu /updateid=m"},
        std::pair{L"unready", L"/hoxmu /new /updateid=m"}}) {
    Set(L"ENGINE", engine);
    EXPECT_EQ(Run(switches), 0);
    EXPECT_THAT(Journal(L"engine: "), IsEmpty());
  }
}

TEST_F(ModuleUpdate, UsesTheNewerEngineOnlyWhenTheOlderDoesNotLoad) {
  const fs::path older = componentFolder / "HoxModularize.ext";
  const auto expect = [&](int result, const Lines& engines) {
    EXPECT_EQ(Run(L"/hoxmu /updateid=m"), result);
    EXPECT_EQ(Journal(L"engine: "), engines);
    EXPECT_THAT(Log(), IsEmpty());
  };
  fs::remove(older);
  expect(1, {L"newer m"});

  fs::copy(productFolder / "VessaBase.dll", older);  // Loads, but has no factory.
  expect(0, {});

  Set(L"REFUSE", L"HoxModularize.ext");
  expect(1, {L"newer m"});

  fs::remove(componentFolder / "ZyvUpdCore.dll");
  expect(0, {});
}

TEST_F(ModuleUpdate, WaitsForTheUpdateBeforeIt) {
  const Handle resume(CreateEventW(nullptr, TRUE, FALSE, L"StandinResume"));
  Set(L"UPDATE_slow", L"hang");
  const Process first = Start(L"/hoxmu /new /updateid=slow");
  ASSERT_TRUE(Eventually([&] { return !Journal(L"engine: ").empty(); }));

  const Process second = Start(L"/hoxmu /new /updateid=next");
  ASSERT_TRUE(Eventually([&] { return Journal(L"loader: load ").size() == 2; }));
  EXPECT_FALSE(second.EndsWithin(1000));

  SetEvent(resume.Get());
  EXPECT_EQ(first.Wait(), 1);
  EXPECT_EQ(second.Wait(), 1);
}

}  // namespace

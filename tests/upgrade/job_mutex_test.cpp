#include <future>
#include <thread>

#include "tests/harness/import_hook.h"
#include "tests/harness/sandbox.h"
#include "upgrade/hotfix_updater.h"
#include "upgrade/module_update.h"

DECLARE_HOOK(WaitForSingleObject, 8);

namespace {

const struct Job {
  int (*run)();
  const wchar_t* mutex;
  const wchar_t* notCreated;
  const wchar_t* notObtained;
} kJobs[] = {
    {RunModuleUpdate, LR"(Global\TEVRANAC_CLIENT_UPDATE_DASK_MUTEX)", L"[ERR] CreateMutex failed ErrorCode:[6]",
     L"[LOG] 有其它进程在升级，等待超时"},
    {RunHotfixCheck, LR"(Global\STRELL_CLIENT_UPDATE_HOTFIX_MUTEX)",
     L"[ERR] CreateMutex STRELL_CLIENT_UPDATE_HOTFIX_MUTEX failed ErrorCode:[6],will not do hotfix update",
     L"[LOG] 有进程正在升级hotfix，等待超时"},
};

// Takes the mutex on a thread that then ends, which abandons it.
DWORD TakeAndAbandon(const Handle& mutex) {
  DWORD outcome = WAIT_FAILED;
  std::thread([&] { outcome = WaitForSingleObject(mutex.Get(), 0); }).join();
  return outcome;
}

using JobMutex = InProcessTest;

TEST_F(JobMutex, ReportsAMutexThatCannotBeCreated) {
  for (const Job& job : kJobs) {
    const Handle squatter(CreateEventW(nullptr, FALSE, FALSE, job.mutex));
    EXPECT_EQ(job.run(), 0);
    EXPECT_THAT(TakeLog(), ElementsAre(job.notCreated));
  }
}

TEST_F(JobMutex, GivesUpAfterTenMinutes) {
  for (const Job& job : kJobs) {
    const Handle mutex(CreateMutexW(nullptr, TRUE, job.mutex));
    DWORD waitedMs = 0;
    const auto contender = [&] {
      const WaitForSingleObjectHook hook([&](HANDLE object, DWORD ms) {
        waitedMs += ms;
        return WaitForSingleObjectHook::Real(object, 0);
      });
      return job.run();
    };
    EXPECT_EQ(std::async(std::launch::async, contender).get(), 0);
    EXPECT_EQ(waitedMs, 600'000u);
    EXPECT_THAT(TakeLog(), ElementsAre(job.notObtained));
  }
}

TEST_F(JobMutex, IsLeftFreeAfterAnAbandonedWaitAndAfterARun) {
  for (const Job& job : kJobs) {
    const Handle mutex(CreateMutexW(nullptr, FALSE, job.mutex));
    ASSERT_EQ(TakeAndAbandon(mutex), WAIT_OBJECT_0);
    EXPECT_EQ(job.run(), 0);
    EXPECT_THAT(TakeLog(), ElementsAre(job.notObtained));

    job.run();
    EXPECT_THAT(TakeLog(), Not(Contains(job.notObtained)));
    EXPECT_EQ(TakeAndAbandon(mutex), WAIT_OBJECT_0);
  }
}

}  // namespace

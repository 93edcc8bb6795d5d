#include "upgrade/module_update.h"

#include <shlwapi.h>

#include <string>
#include <string_view>

#include "support/encoding.h"
#include "support/globals.h"
#include "support/modules.h"
#include "support/security_objects.h"
#include "upgrade/command_line.h"
#include "upgrade/engine_interfaces.h"
#include "upgrade/job_mutex.h"

namespace {

constexpr std::wstring_view kUpdateIdSwitch = L"/updateid=";

// The engine's object when there is an id to hand over and the engine is ready for it, else null.
template <class Engine>
Engine* ReadyEngine(HMODULE library, const char* factoryName, const std::wstring& updateId) {
  if (updateId.empty()) return nullptr;
  const auto factory = FindExport<EngineFactoryProc<Engine>>(library, factoryName);
  Engine* engine = factory ? factory() : nullptr;
  return engine && engine->IsReady() ? engine : nullptr;
}

int RunModUpdateHelper(HMODULE library, const std::wstring& updateId) {
  auto* engine = ReadyEngine<IModUpdateHelper>(library, "GetModUpdateHelper", updateId);
  return engine ? engine->Update(updateId.c_str()) : 0;
}

int RunZyvModuleUpdHelper(HMODULE library, const std::wstring& updateId) {
  auto* engine = ReadyEngine<IZyvModuleUpdHelper>(library, "GetZyvModuleUpdHelper", updateId);
  return engine && engine->Update(ToNarrow(updateId, CP_UTF8).c_str());
}

}  // namespace

int RunModuleUpdate() {
  std::wstring updateId;
  bool newFlag = false;
  for (const std::wstring& argument : ProcessArguments()) {
    if (argument.starts_with(kUpdateIdSwitch)) updateId = argument.substr(kUpdateIdSwitch.size());
    if (argument.starts_with(L"/new")) newFlag = true;
  }

  const CJobMutex mutex(LR"(Global\TEVRANAC_CLIENT_UPDATE_DASK_MUTEX)");
  if (!mutex.Created()) {
    g_log.Log(kError, L"CreateMutex failed ErrorCode:[%d]", mutex.CreateError());
    return 0;
  }
  if (!mutex.Obtained()) {
    g_log.Log(kInfo, L"有其它进程在升级，等待超时");
    return 0;
  }

  // An engine's library is never freed: its object may be at work until the process ends.
  const std::wstring olderEngine = PathFromModule(RecordedInstance(), LR"(..\HoxModularize.ext)");
  if (!newFlag && PathFileExistsW(olderEngine.c_str())) {
    HMODULE library = SecurityLoadLibraryEx(olderEngine.c_str(), 0, 0);
    if (library) return RunModUpdateHelper(library, updateId);
  }

  const std::wstring newerEngine = PathFromModule(RecordedInstance(), LR"(..\ZyvUpdCore.dll)");
  if (!PathFileExistsW(newerEngine.c_str())) return 0;
  HMODULE library = SecurityLoadLibraryEx(newerEngine.c_str(), 0, 0);
  if (!library) {
    g_log.Log(kError, L"load library error");
    return 0;
  }
  return RunZyvModuleUpdHelper(library, updateId);
}

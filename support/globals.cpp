#include "support/globals.h"

#include <cstdlib>
#include <memory>

namespace {

// Room for an object whose life is begun and ended by hand.
template <class T>
union Storage {
  constexpr Storage() : empty() {}
  ~Storage() {}  // NOLINT(modernize-use-equals-default): a union's default destructor would be deleted.

  // Constructs the object and has `destroy` run at unload.
  void Construct(void (*destroy)()) {
    std::construct_at(&object);
    std::atexit(destroy);
  }
  void Destroy() { std::destroy_at(&object); }

  char empty;
  T object;
};

constinit Storage<CVessaBaseExportFuncs> baseBinding;
constinit Storage<CVessaConfExportFuncs> confBinding;
constinit Storage<CVessaUtilExportFuncs> utilBinding;
constinit Storage<CFileLog> logger;
constinit Storage<CLock> pathLookupLock;

// clang-format off
void DestroyBaseExportFuncsGlobal() { baseBinding.Destroy(); }
void DestroyConfExportFuncsGlobal() { confBinding.Destroy(); }
void DestroyUtilExportFuncsGlobal() { utilBinding.Destroy(); }
void DestroyLoggerGlobal()          { logger.Destroy(); }
void DestroyPathLookupLockGlobal()  { pathLookupLock.Destroy(); }

void InitBaseExportFuncsGlobal() { baseBinding.Construct(DestroyBaseExportFuncsGlobal); }
void InitConfExportFuncsGlobal() { confBinding.Construct(DestroyConfExportFuncsGlobal); }
void InitUtilExportFuncsGlobal() { utilBinding.Construct(DestroyUtilExportFuncsGlobal); }
void InitLoggerGlobal()          { logger.Construct(DestroyLoggerGlobal); }
void InitPathLookupLockGlobal()  { pathLookupLock.Construct(DestroyPathLookupLockGlobal); }
// clang-format on

// Runs when the component is loaded. At unload the objects go in the reverse order.
[[gnu::constructor]] void InitGlobals() {
  InitBaseExportFuncsGlobal();
  InitConfExportFuncsGlobal();
  InitUtilExportFuncsGlobal();
  InitLoggerGlobal();
  InitPathLookupLockGlobal();
}

}  // namespace

constinit CFileLog& g_log = logger.object;
constinit CLock& g_pathLookupLock = pathLookupLock.object;

CVessaBaseExportFuncs& GetBaseExportFuncs() {
  return baseBinding.object;
}

int LoadBaseExportFuncs(const wchar_t* path) {
  return GetBaseExportFuncs().Load(path);
}

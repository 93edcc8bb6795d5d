#pragma once

#include <atomic>
#include <utility>

#include "support/lock.h"
#include "support/maker_library_interface.h"
#include "support/modules.h"
#include "support/security_objects.h"
#include "support/unique.h"

// Holds one of the maker's libraries, loaded through the security library, until it is destroyed.
template <class Binding>
class CVessaPublicDLLHelper {
 public:
  virtual ~CVessaPublicDLLHelper() = default;

  // 1 when the library is loaded and initialised. The first call decides; later ones repeat its answer.
  int Load(const wchar_t* path) {
    if (loaded_) return loadResult_;
    const CAutoLock guard(lock_);
    if (!loaded_) {
      loadResult_ = LoadDll(path);
      loaded_ = 1;
    }
    return loadResult_;
  }

 private:
  int LoadDll(const wchar_t* path) {
    ModuleHandle library(SafeLoadLibrary(path));
    if (!library) return 0;

    const auto initLibs = FindExport<InitLibsProc>(library.Get(), "InitLibs");
    createObjectProc_ = FindExport<CreateObjectProc>(library.Get(), "CreateObject");
    const bool usable = initLibs ? initLibs(&exportBlock_) == S_OK : createObjectProc_ != nullptr;
    if (!usable) return 0;
    module_ = std::move(library);
    return 1;
  }

  ModuleHandle module_;
  CreateObjectProc createObjectProc_ = nullptr;
  ExportBlock exportBlock_;
  CLock lock_;
  std::atomic<int> loaded_ = 0;
  int loadResult_ = 0;
};

class CVessaBaseExportFuncs : public CVessaPublicDLLHelper<CVessaBaseExportFuncs> {};
class CVessaConfExportFuncs : public CVessaPublicDLLHelper<CVessaConfExportFuncs> {};
class CVessaUtilExportFuncs : public CVessaPublicDLLHelper<CVessaUtilExportFuncs> {};

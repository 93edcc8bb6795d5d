#include "support/security_objects.h"

#include <cstdlib>
#include <optional>

#include "support/modules.h"

namespace {

std::optional<CSecurityObjects> securityObjects;

void DestroySecurityObjects() {
  securityObjects.reset();
}

// The answer of an operation whose object is missing.
template <class Result, class... Arguments>
Result DefaultResult(Arguments...) {
  return Result{};
}

}  // namespace

bool CSecurityObjects::EnsureCreated() {
  if (created_) return createResult_;
  const CAutoLock guard(lock_);
  if (!created_) {
    createResult_ = CreateObjects();
    created_ = true;
  }
  return createResult_;
}

bool CSecurityObjects::CreateObjects() {
  HMODULE library = GetModuleHandleW(kSecurityLibraryName);
  if (!library) return false;
  const auto createObject = FindExport<CreateObjectProc>(library, "CreateObject");
  if (!createObject) return false;

  const auto create = [&](const IID& iid, auto** member) {
    return SUCCEEDED(createObject(&iid, reinterpret_cast<void**>(member)));
  };
  return create(IID_IPeTrustPolicy, &policy_) && create(IID_IPeSafeLoader, &loader_) &&
         create(IID_IPeAuxObject, &thirdObject_) && create(IID_IPeFileVerifier, &verifier_);
}

CSecurityObjects* GetSecurityObjects() {
  static CSecurityObjects* const instance = [] {
    std::atexit(DestroySecurityObjects);
    return &securityObjects.emplace();
  }();
  instance->EnsureCreated();
  return instance;
}

int SecurityQueryPolicy() {
  IPeTrustPolicy* policy = *GetSecurityObjects()->Policy();
  return policy ? policy->QueryPolicy() : DefaultResult<int>();
}

int SecurityVerifyFile(const wchar_t* path) {
  IPeFileVerifier* verifier = *GetSecurityObjects()->Verifier();
  return verifier ? verifier->Verify(path) : 0;
}

HMODULE SecurityLoadLibrary(const wchar_t* path) {
  IPeSafeLoader* loader = *GetSecurityObjects()->Loader();
  return loader ? loader->Load(path) : DefaultResult<HMODULE>(path);
}

HMODULE SecurityLoadLibraryEx(const wchar_t* path, DWORD first, DWORD second) {
  IPeSafeLoader* loader = *GetSecurityObjects()->Loader();
  return loader ? loader->LoadEx(path, first, second) : DefaultResult<HMODULE>(path, first, second);
}

HMODULE SafeLoadLibrary(const wchar_t* path) {
  return SecurityLoadLibrary(path);
}

int IsTrustedFile(const wchar_t* path) {
  return SecurityQueryPolicy() ? 1 : SecurityVerifyFile(path);
}

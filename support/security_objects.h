#pragma once

#include <atomic>

#include "support/lock.h"
#include "support/security_interfaces.h"

// The four objects of the security library, which the host has loaded. Any of them may be missing.
class CSecurityObjects {
 public:
  // Creates the objects at the first call; its outcome stands for the life of the process.
  bool EnsureCreated();

  IPeTrustPolicy** Policy() { return &policy_; }
  IPeSafeLoader** Loader() { return &loader_; }
  IPeFileVerifier** Verifier() { return &verifier_; }

 private:
  bool CreateObjects();

  CLock lock_;
  std::atomic<bool> created_ = false;
  bool createResult_ = false;
  // Never released: when this component is unloaded, the security library may be gone already.
  IPeFileVerifier* verifier_ = nullptr;
  IPeSafeLoader* loader_ = nullptr;
  IPeAuxObject* thirdObject_ = nullptr;
  IPeTrustPolicy* policy_ = nullptr;
};

// The one instance, after its creation has been attempted. Never null.
CSecurityObjects* GetSecurityObjects();

// The objects' operations. Each gives 0 or null when its object is missing; none falls back to a plain load.
int SecurityQueryPolicy();
int SecurityVerifyFile(const wchar_t* path);
HMODULE SecurityLoadLibrary(const wchar_t* path);
HMODULE SecurityLoadLibraryEx(const wchar_t* path, DWORD first, DWORD second);
HMODULE SafeLoadLibrary(const wchar_t* path);

// Nonzero when the policy waives verification or the verifier accepts the file.
int IsTrustedFile(const wchar_t* path);

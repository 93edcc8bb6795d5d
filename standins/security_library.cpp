// "Pellion.dll": accepts every file that exists.
//
// Settings: REFUSE, a file name that the loader and the verifier refuse; TRUST_ALL, set to waive verification;
// NO_OBJECT, the object that cannot be created ("policy", "loader", "aux" or "verifier").

#include <shlwapi.h>

#include <cstdlib>

#include "standins/script.h"
#include "support/security_interfaces.h"

namespace {

bool Accepts(const wchar_t* path) {
  return PathFileExistsW(path) && Setting(L"REFUSE") != PathFindFileNameW(path);
}

// The component must call nothing but the four operations that do something here.
template <class Interface>
struct Object : Interface {
  HRESULT __stdcall QueryInterface(REFIID, void**) override { std::abort(); }
  ULONG __stdcall AddRef() override { std::abort(); }
  ULONG __stdcall Release() override { std::abort(); }
};

struct Policy : Object<IPeTrustPolicy> {
  void __stdcall Unused3() override { std::abort(); }
  void __stdcall Unused4() override { std::abort(); }
  void __stdcall Unused5() override { std::abort(); }
  void __stdcall Unused6() override { std::abort(); }
  int __stdcall QueryPolicy() override { return !Setting(L"TRUST_ALL").empty(); }
} policy;

struct Loader : Object<IPeSafeLoader> {
  HMODULE __stdcall LoadEx(const wchar_t* path, DWORD first, DWORD second) override {
    Journal(L"loader: extended load " + std::wstring(PathFindFileNameW(path)));
    return first == 0 && second == 0 && Accepts(path) ? LoadLibraryW(path) : nullptr;
  }
  void __stdcall Unused4() override { std::abort(); }
  void __stdcall Unused5() override { std::abort(); }
  HMODULE __stdcall Load(const wchar_t* path) override {
    Journal(L"loader: load " + std::wstring(PathFindFileNameW(path)));
    return Accepts(path) ? LoadLibraryW(path) : nullptr;
  }
} loader;

Object<IPeAuxObject> aux;

struct Verifier : Object<IPeFileVerifier> {
  int __stdcall Verify(const wchar_t* path) override { return Accepts(path); }
} verifier;

}  // namespace

extern "C" __declspec(dllexport) HRESULT __stdcall CreateObject(const IID* iid, void** out) {
  const struct {
    const IID& iid;
    const wchar_t* name;
    IUnknown* object;
  } objects[] = {{IID_IPeTrustPolicy, L"policy", &policy},
                 {IID_IPeSafeLoader, L"loader", &loader},
                 {IID_IPeAuxObject, L"aux", &aux},
                 {IID_IPeFileVerifier, L"verifier", &verifier}};
  for (const auto& entry : objects) {
    if (entry.iid != *iid) continue;
    Journal(L"security: create " + std::wstring(entry.name));
    if (Setting(L"NO_OBJECT") == entry.name) return E_FAIL;
    *out = entry.object;
    return S_OK;
  }
  return E_NOINTERFACE;
}

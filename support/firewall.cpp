#include "support/firewall.h"

#include "support/unique.h"

namespace {

void ReleaseInterface(IUnknown* object) {
  object->Release();
}

template <class Interface>
using ComPtr = Unique<Interface*, ReleaseInterface>;
using Bstr = Unique<BSTR, SysFreeString>;

template <class Class, class Interface>
HRESULT CreateInstance(ComPtr<Interface>& object) {
  return CoCreateInstance(__uuidof(Class), nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(object.Put()));
}

// COM on the calling thread, for as long as this lives.
class CComScope {
 public:
  CComScope() = default;
  CComScope(const CComScope&) = delete;
  CComScope& operator=(const CComScope&) = delete;
  ~CComScope() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }

  // A thread that is in the multithreaded apartment already works there.
  bool Usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

 private:
  HRESULT result_ = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
};

}  // namespace

BOOL CFirewallHelper::AddFirewallException(const std::wstring& imagePath, const std::wstring& displayName) {
  const CComScope com;
  Unique<INetFwProfile*, ReleaseProfile> profile;
  return com.Usable() && SUCCEEDED(GetFirewallProfile(profile.Put())) &&
         AuthorizeApplication(profile.Get(), imagePath.c_str(), displayName.c_str()) == S_OK;
}

HRESULT CFirewallHelper::GetFirewallProfile(INetFwProfile** profile) {
  *profile = nullptr;
  ComPtr<INetFwMgr> manager;
  if (const HRESULT result = CreateInstance<NetFwMgr>(manager); FAILED(result)) return result;
  ComPtr<INetFwPolicy> policy;
  if (const HRESULT result = manager->get_LocalPolicy(policy.Put()); FAILED(result)) return result;
  return policy->get_CurrentProfile(profile);
}

HRESULT CFirewallHelper::IsApplicationAuthorized(INetFwProfile* profile, const wchar_t* imagePath, int* authorized) {
  *authorized = 0;
  ComPtr<INetFwAuthorizedApplications> list;
  if (const HRESULT result = profile->get_AuthorizedApplications(list.Put()); FAILED(result)) return result;
  const Bstr path(SysAllocString(imagePath));
  if (!path) return E_OUTOFMEMORY;

  ComPtr<INetFwAuthorizedApplication> entry;
  if (FAILED(list->Item(path.Get(), entry.Put()))) return S_OK;  // Not listed.
  VARIANT_BOOL enabled = VARIANT_FALSE;
  if (const HRESULT result = entry->get_Enabled(&enabled); FAILED(result)) return result;
  *authorized = enabled != VARIANT_FALSE;
  return S_OK;
}

HRESULT CFirewallHelper::AuthorizeApplication(INetFwProfile* profile, const wchar_t* imagePath,
                                              const wchar_t* displayName) {
  int authorized = 0;
  if (const HRESULT result = IsApplicationAuthorized(profile, imagePath, &authorized); FAILED(result)) return result;
  if (authorized) return S_OK;

  ComPtr<INetFwAuthorizedApplications> list;
  if (const HRESULT result = profile->get_AuthorizedApplications(list.Put()); FAILED(result)) return result;
  ComPtr<INetFwAuthorizedApplication> entry;
  if (const HRESULT result = CreateInstance<NetFwAuthorizedApplication>(entry); FAILED(result)) return result;

  const Bstr path(SysAllocString(imagePath));
  if (!path) return E_OUTOFMEMORY;
  if (const HRESULT result = entry->put_ProcessImageFileName(path.Get()); FAILED(result)) return result;
  const Bstr name(SysAllocString(displayName));
  if (SysStringLen(name.Get()) == 0) return E_OUTOFMEMORY;
  if (const HRESULT result = entry->put_Name(name.Get()); FAILED(result)) return result;
  return list->Add(entry.Get());
}

void CFirewallHelper::ReleaseProfile(INetFwProfile* profile) {
  if (profile) profile->Release();
}

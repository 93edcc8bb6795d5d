#include "tests/harness/fake_firewall.h"

#include <gtest/gtest.h>
#include <netfw.h>

#define UNEXPECTED(operation)                       \
  HRESULT __stdcall operation override {            \
    ADD_FAILURE() << "unexpected call " #operation; \
    return E_NOTIMPL;                               \
  }

namespace {

struct State {
  FakeFirewall& firewall;
  int references = 0;

  HRESULT Outcome(const char* operation) const { return firewall.failingOperation == operation ? E_FAIL : S_OK; }

  template <class Interface>
  HRESULT HandOut(const char* operation, Interface& object, Interface** out) const {
    if (FAILED(Outcome(operation))) return E_FAIL;
    object.AddRef();
    *out = &object;
    return S_OK;
  }
};

template <class Interface>
struct Object : Interface {
  explicit Object(State& state) : state(state) {}
  HRESULT __stdcall QueryInterface(REFIID iid, void** out) override {
    if (iid != __uuidof(Interface)) return E_NOINTERFACE;
    return state.HandOut<Interface>("QueryInterface", *this, reinterpret_cast<Interface**>(out));
  }
  ULONG __stdcall AddRef() override { return ++state.references; }
  ULONG __stdcall Release() override { return --state.references; }
  UNEXPECTED(GetTypeInfoCount(UINT*))
  UNEXPECTED(GetTypeInfo(UINT, LCID, ITypeInfo**))
  UNEXPECTED(GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*))
  UNEXPECTED(Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*))
  State& state;
};

struct Application : Object<INetFwAuthorizedApplication> {
  using Object::Object;
  HRESULT __stdcall put_ProcessImageFileName(BSTR value) override {
    path.assign(value, SysStringLen(value));
    return state.Outcome("put_ProcessImageFileName");
  }
  HRESULT __stdcall put_Name(BSTR value) override {
    name.assign(value, SysStringLen(value));
    return state.Outcome("put_Name");
  }
  HRESULT __stdcall get_Enabled(VARIANT_BOOL* enabled) override {
    *enabled = state.firewall.listedIsEnabled ? VARIANT_TRUE : VARIANT_FALSE;
    return state.Outcome("get_Enabled");
  }
  UNEXPECTED(get_Name(BSTR*))
  UNEXPECTED(get_ProcessImageFileName(BSTR*))
  UNEXPECTED(get_IpVersion(NET_FW_IP_VERSION*))
  UNEXPECTED(put_IpVersion(NET_FW_IP_VERSION))
  UNEXPECTED(get_Scope(NET_FW_SCOPE*))
  UNEXPECTED(put_Scope(NET_FW_SCOPE))
  UNEXPECTED(get_RemoteAddresses(BSTR*))
  UNEXPECTED(put_RemoteAddresses(BSTR))
  UNEXPECTED(put_Enabled(VARIANT_BOOL))
  std::wstring path, name;
};

struct Applications : Object<INetFwAuthorizedApplications> {
  using Object::Object;
  HRESULT __stdcall Item(BSTR path, INetFwAuthorizedApplication** out) override {
    if (state.firewall.listedPath != path) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    return state.HandOut<INetFwAuthorizedApplication>("Item", listed, out);
  }
  HRESULT __stdcall Add(INetFwAuthorizedApplication* entry) override {
    if (FAILED(state.Outcome("Add"))) return E_FAIL;
    const auto* application = static_cast<Application*>(entry);
    state.firewall.added.emplace_back(application->path, application->name);
    return S_OK;
  }
  UNEXPECTED(get_Count(LONG*))
  UNEXPECTED(Remove(BSTR))
  UNEXPECTED(get__NewEnum(IUnknown**))
  Application listed{state};
};

struct Profile : Object<INetFwProfile> {
  using Object::Object;
  HRESULT __stdcall get_AuthorizedApplications(INetFwAuthorizedApplications** out) override {
    return state.HandOut<INetFwAuthorizedApplications>("get_AuthorizedApplications", applications, out);
  }
  UNEXPECTED(get_Type(NET_FW_PROFILE_TYPE*))
  UNEXPECTED(get_FirewallEnabled(VARIANT_BOOL*))
  UNEXPECTED(put_FirewallEnabled(VARIANT_BOOL))
  UNEXPECTED(get_ExceptionsNotAllowed(VARIANT_BOOL*))
  UNEXPECTED(put_ExceptionsNotAllowed(VARIANT_BOOL))
  UNEXPECTED(get_NotificationsDisabled(VARIANT_BOOL*))
  UNEXPECTED(put_NotificationsDisabled(VARIANT_BOOL))
  UNEXPECTED(get_UnicastResponsesToMulticastBroadcastDisabled(VARIANT_BOOL*))
  UNEXPECTED(put_UnicastResponsesToMulticastBroadcastDisabled(VARIANT_BOOL))
  UNEXPECTED(get_RemoteAdminSettings(INetFwRemoteAdminSettings**))
  UNEXPECTED(get_IcmpSettings(INetFwIcmpSettings**))
  UNEXPECTED(get_GloballyOpenPorts(INetFwOpenPorts**))
  UNEXPECTED(get_Services(INetFwServices**))
  Applications applications{state};
};

struct Policy : Object<INetFwPolicy> {
  using Object::Object;
  HRESULT __stdcall get_CurrentProfile(INetFwProfile** out) override {
    return state.HandOut<INetFwProfile>("get_CurrentProfile", profile, out);
  }
  UNEXPECTED(GetProfileByType(NET_FW_PROFILE_TYPE, INetFwProfile**))
  Profile profile{state};
};

struct Manager : Object<INetFwMgr> {
  using Object::Object;
  HRESULT __stdcall get_LocalPolicy(INetFwPolicy** out) override {
    return state.HandOut<INetFwPolicy>("get_LocalPolicy", policy, out);
  }
  UNEXPECTED(get_CurrentProfileType(NET_FW_PROFILE_TYPE*))
  UNEXPECTED(RestoreDefaults())
  UNEXPECTED(IsPortAllowed(BSTR, NET_FW_IP_VERSION, LONG, BSTR, NET_FW_IP_PROTOCOL, VARIANT*, VARIANT*))
  UNEXPECTED(IsIcmpTypeAllowed(NET_FW_IP_VERSION, BSTR, BYTE, VARIANT*, VARIANT*))
  Policy policy{state};
};

// Registers a class whose every instance is the one `product`.
template <class Product>
struct Factory : IClassFactory {
  Factory(State& state, REFCLSID id, const char* operation) : product(state), operation(operation) {
    EXPECT_EQ(CoRegisterClassObject(id, this, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie), S_OK);
  }
  ~Factory() { CoRevokeClassObject(cookie); }
  HRESULT __stdcall QueryInterface(REFIID iid, void** out) override {
    *out = iid == IID_IUnknown || iid == IID_IClassFactory ? this : nullptr;
    return *out ? S_OK : E_NOINTERFACE;
  }
  ULONG __stdcall AddRef() override { return 1; }
  ULONG __stdcall Release() override { return 1; }
  HRESULT __stdcall CreateInstance(IUnknown*, REFIID iid, void** out) override {
    return FAILED(product.state.Outcome(operation)) ? E_FAIL : product.QueryInterface(iid, out);
  }
  UNEXPECTED(LockServer(BOOL))
  Product product;
  const char* operation;
  DWORD cookie = 0;
};

}  // namespace

struct FakeFirewall::Objects {
  explicit Objects(FakeFirewall& firewall) : state{firewall} {}
  State state;
  Factory<Manager> manager{state, __uuidof(NetFwMgr), "create manager"};
  Factory<Application> application{state, __uuidof(NetFwAuthorizedApplication), "create application"};
};

FakeFirewall::FakeFirewall(DWORD apartment) {
  EXPECT_EQ(CoInitializeEx(nullptr, apartment), S_OK);
  objects_ = std::make_unique<Objects>(*this);
}

FakeFirewall::~FakeFirewall() {
  objects_.reset();
  CoUninitialize();
}

int FakeFirewall::References() const {
  return objects_->state.references;
}

#include "support/service_control.h"

#include "support/unique.h"

namespace {

constexpr DWORD kPollPauseMs = 100;
constexpr DWORD kPollLimitMs = 30'000;

// A service and the state that it last reported.
class CService {
 public:
  // Opens the service and reads its state.
  bool Open(const wchar_t* name) {
    if (!name || !*name) return false;
    manager_.Reset(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    if (!manager_) return false;
    service_.Reset(OpenServiceW(manager_.Get(), name, SERVICE_ALL_ACCESS));
    return service_ && Query();
  }

  bool Is(DWORD state) const { return status_.dwCurrentState == state; }
  bool RequestStart() { return StartServiceW(service_.Get(), 0, nullptr); }
  void RequestStop() { ControlService(service_.Get(), SERVICE_CONTROL_STOP, &status_); }

  template <class Action>
  void PollWhile(DWORD pendingState, Action beforeEachQuery) {
    for (DWORD waitedMs = 0; waitedMs < kPollLimitMs; waitedMs += kPollPauseMs) {
      beforeEachQuery();
      if (!Query() || !Is(pendingState)) return;
      Sleep(kPollPauseMs);
    }
  }

 private:
  bool Query() { return QueryServiceStatus(service_.Get(), &status_); }

  ServiceHandle manager_;
  ServiceHandle service_;
  SERVICE_STATUS status_ = {};
};

}  // namespace

int StartServiceByName(const wchar_t* name) {
  CService service;
  if (!service.Open(name)) return 0;
  if (service.Is(SERVICE_RUNNING)) return 1;
  if (!service.RequestStart()) return 0;
  service.PollWhile(SERVICE_START_PENDING, [] {});
  return service.Is(SERVICE_RUNNING);
}

int StopServiceByName(const wchar_t* name) {
  CService service;
  if (!service.Open(name)) return 0;
  if (service.Is(SERVICE_STOPPED)) return 1;
  service.PollWhile(SERVICE_STOP_PENDING, [&] { service.RequestStop(); });
  return service.Is(SERVICE_STOPPED);
}

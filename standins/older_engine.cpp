// "HoxModularize.ext". Setting ENGINE: "absent" or "unready". Setting UPDATE_<id>: the answer, in place of 1.

#include "standins/script.h"
#include "upgrade/engine_interfaces.h"

namespace {

struct Engine : IModUpdateHelper {
  int IsReady() override { return Setting(L"ENGINE") != L"unready"; }
  int Update(const wchar_t* updateId) override {
    const std::wstring id = updateId;
    Journal(L"engine: older " + id);
    const std::wstring answer = Setting(L"UPDATE_" + id);
    return answer.empty() ? 1 : std::stoi(answer);
  }
} engine;

}  // namespace

extern "C" __declspec(dllexport) IModUpdateHelper* GetModUpdateHelper() {
  return Setting(L"ENGINE") == L"absent" ? nullptr : &engine;
}

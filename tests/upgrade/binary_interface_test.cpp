// What the client's real neighbours are compiled for. The stand-ins share the product's headers and follow every
// change to them, so the slots and conventions are spelled out here once more. A wrong convention does not compile.

#include <gtest/gtest.h>

#include <bit>
#include <type_traits>

#include "support/maker_library_interface.h"
#include "support/security_interfaces.h"
#include "upgrade/app_entry.h"
#include "upgrade/engine_interfaces.h"

namespace {

static_assert(std::is_same_v<CreateObjectProc, HRESULT(__stdcall*)(const IID*, void**)>);
static_assert(std::is_same_v<InitLibsProc, HRESULT(__stdcall*)(ExportBlock*)>);
static_assert(std::is_convertible_v<decltype(&AppEntry), int(__stdcall*)(HINSTANCE, HINSTANCE, wchar_t*, int)>);

// The operation's place in its object's table; -1 when it has none.
template <class Operation>
int Slot(std::type_identity_t<Operation> operation) {
  // GCC's pointer to a virtual function holds its offset in the table, plus one.
  struct MemberPointer {
    size_t function;
    ptrdiff_t adjustment;
  };
  const auto [function, adjustment] = std::bit_cast<MemberPointer>(operation);
  return function % sizeof(void*) == 1 && adjustment == 0 ? function / sizeof(void*) : -1;
}

TEST(BinaryInterface, TheSecurityObjectsKeepTheirSlots) {
  EXPECT_EQ(Slot<int (__stdcall IPeTrustPolicy::*)()>(&IPeTrustPolicy::QueryPolicy), 7);
  EXPECT_EQ(Slot<HMODULE (__stdcall IPeSafeLoader::*)(const wchar_t*, DWORD, DWORD)>(&IPeSafeLoader::LoadEx), 3);
  EXPECT_EQ(Slot<HMODULE (__stdcall IPeSafeLoader::*)(const wchar_t*)>(&IPeSafeLoader::Load), 6);
  EXPECT_EQ(Slot<int (__stdcall IPeFileVerifier::*)(const wchar_t*)>(&IPeFileVerifier::Verify), 3);
}

TEST(BinaryInterface, TheEnginesKeepTheirSlots) {
  EXPECT_EQ(Slot<int (__thiscall IModUpdateHelper::*)()>(&IModUpdateHelper::IsReady), 0);
  EXPECT_EQ(Slot<int (__thiscall IModUpdateHelper::*)(const wchar_t*)>(&IModUpdateHelper::Update), 1);
  EXPECT_EQ(Slot<bool (__thiscall IZyvModuleUpdHelper::*)()>(&IZyvModuleUpdHelper::IsReady), 0);
  EXPECT_EQ(Slot<bool (__thiscall IZyvModuleUpdHelper::*)(const char*)>(&IZyvModuleUpdHelper::Update), 1);
}

}  // namespace

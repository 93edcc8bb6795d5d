#pragma once

// Replaces an imported Windows function on the calling thread: for time, and for faults that nothing else provokes.

#include <windows.h>

#include <functional>
#include <utility>

template <void** Slot, class Function>
class ImportHook;

template <void** Slot, class Result, class... Arguments>
class ImportHook<Slot, Result __stdcall(Arguments...)> {
 public:
  explicit ImportHook(std::function<Result(Arguments...)> replacement) {
    replacement_ = std::move(replacement);
    thread_ = GetCurrentThreadId();
    Real = reinterpret_cast<decltype(Real)>(*Slot);
    WriteSlot(&Dispatch);
  }
  ImportHook(const ImportHook&) = delete;
  ~ImportHook() { WriteSlot(Real); }

  static inline Result(__stdcall* Real)(Arguments...);

 private:
  static Result __stdcall Dispatch(Arguments... arguments) {
    return GetCurrentThreadId() == thread_ ? replacement_(arguments...) : Real(arguments...);
  }

  static void WriteSlot(decltype(Real) function) {
    DWORD protection = 0;
    VirtualProtect(Slot, sizeof *Slot, PAGE_READWRITE, &protection);
    *Slot = reinterpret_cast<void*>(function);
    VirtualProtect(Slot, sizeof *Slot, protection, &protection);
  }

  static inline std::function<Result(Arguments...)> replacement_;
  static inline DWORD thread_;
};

// Declares the type NAMEHook; `bytes` is the size of the function's arguments.
#define DECLARE_HOOK(name, bytes)                              \
  extern "C" void* name##Slot asm("__imp__" #name "@" #bytes); \
  using name##Hook = ImportHook<&name##Slot, decltype(name)>

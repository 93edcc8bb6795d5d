#pragma once

#include <windows.h>

#include <type_traits>
#include <utility>

// The one owner of a handle or pointer, which it gives to `Close` in the end.
// Null and INVALID_HANDLE_VALUE both mean that it owns nothing.
template <class T, auto Close>
class Unique {
 public:
  Unique() = default;
  explicit Unique(T value) : value_(value) {}
  Unique(Unique&& other) noexcept : value_(std::exchange(other.value_, nullptr)) {}
  Unique& operator=(Unique&& other) noexcept {
    Reset(std::exchange(other.value_, nullptr));
    return *this;
  }
  ~Unique() { Reset(); }

  explicit operator bool() const {
    if constexpr (std::is_same_v<T, HANDLE>) {
      if (value_ == INVALID_HANDLE_VALUE) return false;
    }
    return value_ != nullptr;
  }
  T Get() const { return value_; }
  T operator->() const { return value_; }

  // The address for a function that hands its result back through a pointer.
  T* Put() {
    Reset();
    return &value_;
  }

  void Reset(T value = nullptr) {
    if (*this) Close(value_);
    value_ = value;
  }

 private:
  T value_ = nullptr;
};

using Handle = Unique<HANDLE, CloseHandle>;
using FindHandle = Unique<HANDLE, FindClose>;
using ModuleHandle = Unique<HMODULE, FreeLibrary>;
using RegistryKey = Unique<HKEY, RegCloseKey>;
using ServiceHandle = Unique<SC_HANDLE, CloseServiceHandle>;

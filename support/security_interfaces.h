#pragma once

// The binary interface of the security library. The identifiers, the order of the operations and their calling
// convention must match the "Pellion.dll" of the client. No interface has a virtual destructor: it would take slots.

#include <unknwn.h>

inline constexpr wchar_t kSecurityLibraryName[] = L"Pellion.dll";

inline constexpr IID IID_IPeTrustPolicy = {
    0x5d0c8a01, 0x7b3e, 0x4c52, {0x9a, 0x61, 0x2f, 0x84, 0xd7, 0x10, 0xc3, 0x5b}};
inline constexpr IID IID_IPeSafeLoader = {0xa47e19c2, 0x30d6, 0x4f8b, {0xb2, 0x05, 0x6c, 0xe9, 0x41, 0x7a, 0x88, 0x1d}};
inline constexpr IID IID_IPeAuxObject = {0x1fb8d463, 0xc59a, 0x4e07, {0x83, 0xdc, 0x57, 0x0b, 0xa6, 0x2e, 0xf4, 0x99}};
inline constexpr IID IID_IPeFileVerifier = {
    0xe3926f74, 0x48ad, 0x41b9, {0xa7, 0x3f, 0xc1, 0x5d, 0x08, 0xb3, 0x6e, 0x20}};

// The export "CreateObject". On failure `*out` stays null.
using CreateObjectProc = HRESULT(__stdcall*)(const IID* iid, void** out);

struct IPeTrustPolicy : IUnknown {
  virtual void __stdcall Unused3() = 0;
  virtual void __stdcall Unused4() = 0;
  virtual void __stdcall Unused5() = 0;
  virtual void __stdcall Unused6() = 0;
  // Nonzero: files need no verification.
  virtual int __stdcall QueryPolicy() = 0;
};

// Both loads give null for a library that is refused or does not load.
struct IPeSafeLoader : IUnknown {
  virtual HMODULE __stdcall LoadEx(const wchar_t* path, DWORD first, DWORD second) = 0;
  virtual void __stdcall Unused4() = 0;
  virtual void __stdcall Unused5() = 0;
  virtual HMODULE __stdcall Load(const wchar_t* path) = 0;
};

struct IPeAuxObject : IUnknown {};

struct IPeFileVerifier : IUnknown {
  // Nonzero: the file is accepted.
  virtual int __stdcall Verify(const wchar_t* path) = 0;
};

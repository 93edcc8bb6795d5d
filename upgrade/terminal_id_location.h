#pragma once

// The terminal id is the value "mdex" of HKEY_CLASSES_ROOT\CLSID\{class id}\Implemented Categories\{category id}.
// Both GUIDs must match the values that the client's installer registers.

inline constexpr wchar_t kTerminalClassId[] = L"{8C41E7B2-5A93-4D6F-B0C8-27F19E3D64A5}";
inline constexpr wchar_t kTerminalCategoryId[] = L"{D26B09F4-71CE-4A38-95E2-4B8A0C57F1D3}";

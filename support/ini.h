#pragma once

#include <string>

// The whole value as the profile functions read it; empty when the file, the section or the key is missing.
std::wstring ReadIniText(const std::wstring& path, const wchar_t* section, const wchar_t* key);

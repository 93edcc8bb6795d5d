#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Conversions between UTF-16 and a code page. What the other side cannot express is replaced, not refused.
std::string ToNarrow(std::wstring_view text, UINT codePage);
std::wstring ToWide(std::string_view text, UINT codePage);

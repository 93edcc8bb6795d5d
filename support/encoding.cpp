#include "support/encoding.h"

std::string ToNarrow(std::wstring_view text, UINT codePage) {
  const auto convert = [&](char* out, size_t capacity) {
    return WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out, static_cast<int>(capacity),
                               nullptr, nullptr);
  };
  std::string narrow(convert(nullptr, 0), '\0');
  convert(narrow.data(), narrow.size());
  return narrow;
}

std::wstring ToWide(std::string_view text, UINT codePage) {
  const auto convert = [&](wchar_t* out, size_t capacity) {
    return MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), out,
                               static_cast<int>(capacity));
  };
  std::wstring wide(convert(nullptr, 0), L'\0');
  convert(wide.data(), wide.size());
  return wide;
}

#pragma once

#include <windows.h>

#include <string>

inline constexpr int kMd5Bytes = 16;

// `digest` has room for kMd5Bytes. Nothing happens when `data` or `digest` is null.
void ComputeMd5(const BYTE* data, int length, BYTE* digest);

// False, with `digest` untouched, when the file cannot be read to its end.
bool ComputeFileMd5(const wchar_t* path, BYTE* digest);

// The first `byteCount` bytes of the file's MD5, filled up with zeros, as upper-case hex digits.
// Returns 0 with an empty text when the file cannot be read or `byteCount` is above 128.
int GetFileMd5Hex(const wchar_t* path, std::wstring& hex, int byteCount);

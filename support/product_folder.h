#pragma once

#include <string>

// The client's folder as the registry names it, if it is a directory whose marker library is trusted; else empty.
// A folder that was accepted once stays the answer.
std::wstring GetNACProductPath();

// The path below the product folder; empty when there is no product folder.
std::wstring GetProductFilePath(const wchar_t* relative);

// The two parts joined and normalised; empty when that does not fit MAX_PATH.
std::wstring CombinePath(const wchar_t* folder, const wchar_t* file);

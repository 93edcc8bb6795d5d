#pragma once

// Readers of UTF-8 JSON. No exception leaves them.

#include <json/value.h>

#include <string>

// True when the document is now in `root`. A missing file or an empty text leaves `root` as it was; after any other
// failure it holds nothing of use.
bool LoadJsonFile(const wchar_t* path, Json::Value* root);
bool ParseJsonString(const std::string& text, Json::Value* root);

// The member's value, or `fallback` unless `object` is an object that has the member with that very type.
bool GetJsonBool(const wchar_t* key, const Json::Value& object, bool fallback);
std::wstring GetJsonString(const wchar_t* key, const Json::Value& object, std::wstring fallback);

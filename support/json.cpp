#include "support/json.h"

#include <json/reader.h>
#include <shlwapi.h>

#include <fstream>

#include "support/encoding.h"

namespace {

// Throws on a document that is nested too deeply.
template <class Source>
bool Parse(Source& source, Json::Value* root) {
  *root = Json::Value();
  return Json::Reader().parse(source, *root, /*collectComments=*/true);
}

// The null value when there is no such member.
const Json::Value& Member(const wchar_t* key, const Json::Value& object) {
  return key && object.isObject() ? object[ToNarrow(key, CP_THREAD_ACP)] : Json::Value::nullSingleton();
}

}  // namespace

bool LoadJsonFile(const wchar_t* path, Json::Value* root) try {
  if (!PathFileExistsW(path)) return false;
  std::ifstream file(path);
  return Parse(file, root);
} catch (...) {
  return false;
}

bool ParseJsonString(const std::string& text, Json::Value* root) try {
  return !text.empty() && Parse(text, root);
} catch (...) {
  return false;
}

bool GetJsonBool(const wchar_t* key, const Json::Value& object, bool fallback) try {
  const Json::Value& member = Member(key, object);
  return member.isBool() ? member.asBool() : fallback;
} catch (...) {
  return fallback;
}

std::wstring GetJsonString(const wchar_t* key, const Json::Value& object, std::wstring fallback) try {
  const Json::Value& member = Member(key, object);
  if (member.isString()) return ToWide(member.asCString(), CP_UTF8);
  return fallback;
} catch (...) {
  return fallback;
}

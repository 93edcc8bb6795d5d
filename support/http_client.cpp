#include "support/http_client.h"

#include <shlwapi.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "support/encoding.h"
#include "support/globals.h"

namespace {

using CurlHandle = Unique<CURL*, curl_easy_cleanup>;

constexpr int kHttpOk = 200;
constexpr int kSpareBytes = 4096;
constexpr long kDownloadBufferBytes = 256L * 1024;
constexpr long kStallSeconds = 120;
constexpr long kSlowestBytesPerSecond = 1;

struct DownloadContext {
  CURL* curl = nullptr;
  Handle file;
};

struct Outcome {
  bool completed;
  int code;  // The status of a completed transfer, else libcurl's error.
};

size_t WriteToFileCallback(char* data, size_t size, size_t count, void* context) {
  DWORD written = 0;
  HANDLE file = static_cast<DownloadContext*>(context)->file.Get();
  return WriteFile(file, data, size * count, &written, nullptr) ? written : 0;
}

Outcome Transfer(CURL* curl, std::wstring_view url) {
  // libcurl would take the first folder of the path for the missing host, and contact a machine of that name.
  if (url.starts_with(L"http:///")) return {false, CURLE_URL_MALFORMAT};

  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kStallSeconds);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, kSlowestBytesPerSecond);
  if (const CURLcode error = curl_easy_perform(curl); error != CURLE_OK) return {false, error};

  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  return {true, status};
}

int Report(int code, int* httpCode) {
  if (httpCode) *httpCode = code;
  return code == kHttpOk;
}

}  // namespace

size_t WriteToBufferCallback(char* data, size_t size, size_t count, void* context) {
  PostContext& post = *static_cast<PostContext*>(context);
  const uint64_t bytes = uint64_t{size} * count;
  if (post.length + bytes >= static_cast<uint64_t>(post.capacity)) {
    const uint64_t capacity = post.length + bytes + kSpareBytes;
    if (capacity > INT_MAX) return 0;
    HeapBlock larger = AllocateZeroed(capacity);
    if (!larger) return 0;
    std::memcpy(larger.Get(), post.buffer.Get(), post.capacity);
    post.buffer = std::move(larger);
    post.capacity = static_cast<int>(capacity);
  }
  std::memcpy(post.buffer.Get() + post.length, data, bytes);
  post.length += static_cast<int>(bytes);
  return bytes;
}

CHttpHelper* GetHttpHelper() {
  static CHttpHelper helper;
  CHttpHelper::EnsureCurlGlobalInit();
  return &helper;
}

int CHttpHelper::EnsureCurlGlobalInit() {
  static bool initialised = false;
  if (!initialised) initialised = curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK;
  return 1;
}

int CHttpHelper::Post(const wchar_t* url, const std::string& body, std::string& response, int* httpCode) {
  if (!url || !*url) return 0;
  EnsureCurlGlobalInit();
  const CurlHandle curl(curl_easy_init());
  PostContext context{curl.Get(), AllocateZeroed(kSpareBytes), kSpareBytes, 0};
  if (!curl || !context.buffer) return 0;

  curl_easy_setopt(curl.Get(), CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(curl.Get(), CURLOPT_URL, ToNarrow(url, CP_THREAD_ACP).c_str());
  curl_easy_setopt(curl.Get(), CURLOPT_WRITEDATA, &context);
  curl_easy_setopt(curl.Get(), CURLOPT_WRITEFUNCTION, WriteToBufferCallback);
  curl_easy_setopt(curl.Get(), CURLOPT_PROXY, "");
  curl_easy_setopt(curl.Get(), CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(curl.Get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));

  const auto [completed, code] = Transfer(curl.Get(), url);
  if (!completed) {
    g_log.Log(kInfo, L"发送数据 %s 失败！err %d", url, code);
  } else if (code != kHttpOk) {
    g_log.Log(kInfo, L"发送数据 %s ，server response %d", url, code);
  } else {
    response = reinterpret_cast<const char*>(context.buffer.Get());
  }
  return Report(code, httpCode);
}

int CHttpHelper::Download(const wchar_t* url, const wchar_t* filePath, int* httpCode) {
  if (!url || !*url || !filePath || !*filePath) return 0;
  if (PathFileExistsW(filePath)) DeleteFileW(filePath);

  int code = 0;
  for (int attempt = 0; attempt < attempts_; ++attempt) {
    code = 0;
    const CurlHandle curl(curl_easy_init());
    if (!curl) continue;
    curl_easy_setopt(curl.Get(), CURLOPT_URL, ToNarrow(url, CP_UTF8).c_str());
    curl_easy_setopt(curl.Get(), CURLOPT_VERBOSE, 1L);

    DownloadContext context{
        curl.Get(), Handle(CreateFileW(filePath, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr))};
    if (!context.file) break;
    curl_easy_setopt(curl.Get(), CURLOPT_WRITEFUNCTION, WriteToFileCallback);
    curl_easy_setopt(curl.Get(), CURLOPT_WRITEDATA, &context);
    curl_easy_setopt(curl.Get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl.Get(), CURLOPT_BUFFERSIZE, kDownloadBufferBytes);

    const Outcome outcome = Transfer(curl.Get(), url);
    context.file.Reset();
    code = outcome.code;
    if (outcome.completed) break;
    DeleteFileW(filePath);
  }
  return Report(code, httpCode);
}

#pragma once

#include <curl/curl.h>

#include <string>

#include "support/heap_block.h"

// Blocking transfers over plain HTTP. Both return 1 only for status 200, and report through `httpCode`, which may
// be null, the status or else libcurl's error. Two minutes without progress fail a transfer.
class CHttpHelper {
 public:
  // Initialises libcurl unless that has succeeded before. Always 1.
  static int EnsureCurlGlobalInit();

  // Uses no proxy and logs its failures. Only status 200 sets `response`: to the body up to its first zero byte.
  int Post(const wchar_t* url, const std::string& body, std::string& response, int* httpCode);

  // Replaces the file with the body, whatever the status. A failed transfer leaves no file and is tried again.
  int Download(const wchar_t* url, const wchar_t* filePath, int* httpCode);

 private:
  int attempts_ = 3;
};

// The one client, with libcurl initialised. Never null.
CHttpHelper* GetHttpHelper();

// A POST under way. The `length` bytes received so far are always followed by a zero byte.
struct PostContext {
  CURL* curl = nullptr;
  HeapBlock buffer;
  int capacity = 0;
  int length = 0;
};

// libcurl's write callback for a PostContext. It takes nothing, which fails the transfer, when the block cannot grow.
size_t WriteToBufferCallback(char* data, size_t size, size_t count, void* context);

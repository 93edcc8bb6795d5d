#include "support/whole_file.h"

#include <climits>
#include <utility>

bool ReadWholeFile(const wchar_t* path, HeapBlock* buffer, int* length) {
  if (!path) return false;
  const Handle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size;
  if (!file || !GetFileSizeEx(file.Get(), &size)) return false;
  buffer->Reset();
  if (size.QuadPart > INT_MAX) return false;

  HeapBlock content = AllocateZeroed(size.LowPart + 1);
  DWORD read = 0;
  if (!content || !ReadFile(file.Get(), content.Get(), size.LowPart, &read, nullptr) || read != size.LowPart) {
    return false;
  }
  *buffer = std::move(content);
  *length = static_cast<int>(read);
  return true;
}

bool WriteWholeFile(const wchar_t* path, const BYTE* data, int length) {
  if (!path) return false;
  const Handle file(
      CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  return file && SetEndOfFile(file.Get()) && WriteFile(file.Get(), data, length, &written, nullptr) &&
         std::cmp_equal(written, length) && FlushFileBuffers(file.Get());
}

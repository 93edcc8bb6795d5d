#include "support/digest.h"

#include <openssl/md5.h>

#include "support/unique.h"

void ComputeMd5(const BYTE* data, int length, BYTE* digest) {
  if (!data || !digest) return;
  MD5_CTX md5;
  MD5_Init(&md5);
  MD5_Update(&md5, data, length);
  MD5_Final(digest, &md5);
}

bool ComputeFileMd5(const wchar_t* path, BYTE* digest) {
  if (!digest) return false;
  const Handle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;

  MD5_CTX md5;
  MD5_Init(&md5);
  BYTE block[256];
  DWORD read = 0;
  do {
    if (!ReadFile(file.Get(), block, sizeof block, &read, nullptr)) return false;
    MD5_Update(&md5, block, read);
  } while (read > 0);
  MD5_Final(digest, &md5);
  return true;
}

int GetFileMd5Hex(const wchar_t* path, std::wstring& hex, int byteCount) {
  constexpr int kMaxBytes = 128;
  constexpr wchar_t kDigits[] = L"0123456789ABCDEF";

  hex.clear();
  BYTE area[kMaxBytes] = {};
  if (byteCount > kMaxBytes || !ComputeFileMd5(path, area)) return 0;
  for (int i = 0; i < byteCount; ++i) hex += {kDigits[area[i] / 16], kDigits[area[i] % 16]};
  return 1;
}

#include "support/signed_file.h"

#include <openssl/crypto.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <mutex>
#include <vector>

#include "generated/hotfix_trust.h"
#include "support/digest.h"
#include "support/signed_file_format.h"
#include "support/whole_file.h"

namespace {

using RsaKey = Unique<RSA*, RSA_free>;

constexpr int kHeaderBytes = sizeof(SignedFileHeader);

// Left alone, libcrypto gives its clean-up to the host's runtime, which would call it after this DLL is gone.
void InitCrypto() {
  OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
  std::atexit(OPENSSL_cleanup);
}

RsaKey ReadPublicKey(const char* pem, int pemLength) {
  static std::once_flag once;
  std::call_once(once, InitCrypto);
  const Unique<BIO*, BIO_free_all> text(BIO_new(BIO_s_mem()));
  if (!text || BIO_write(text.Get(), pem, pemLength) <= 0) return {};
  return RsaKey(PEM_read_bio_RSA_PUBKEY(text.Get(), nullptr, nullptr, nullptr));
}

// The length of the plain text, or -1. `plain` has room for as many bytes as the input.
int DecryptBlocks(RSA* key, const BYTE* input, int inputLength, BYTE* plain) {
  const int blockBytes = RSA_size(key);
  if (blockBytes <= 0 || inputLength % blockBytes != 0) return -1;

  std::vector<BYTE> scratch(2 * blockBytes);
  int total = 0;
  for (int consumed = 0; consumed < inputLength; consumed += blockBytes) {
    const int bytes = RSA_public_decrypt(blockBytes, input + consumed, scratch.data(), key, RSA_PKCS1_PADDING);
    if (bytes < 0) return -1;
    std::memcpy(plain + total, scratch.data(), bytes);
    total += bytes;
  }
  return total;
}

bool NamesFile(const SignedFileHeader& header, const wchar_t* path) {
  wchar_t fullPath[MAX_PATH] = {};
  wchar_t* name = nullptr;
  const DWORD length = GetFullPathNameW(path, MAX_PATH, fullPath, &name);
  if (length == 0 || length >= MAX_PATH || !name) return false;
  const size_t units = std::wcslen(name) + 1;
  return units <= std::size(header.fileName) && std::wmemcmp(header.fileName, name, units) == 0;
}

bool DescribesContent(const SignedFileHeader& header, const BYTE* content, int length) {
  decltype(header.contentMd5) digest = {};
  ComputeMd5(content, length, digest.data());
  return digest == header.contentMd5;
}

}  // namespace

DecryptResult RsaPublicDecryptBlocks(const char* pem, int pemLength, const BYTE* input, int inputLength,
                                     HeapBlock* output, int* outputLength) {
  if (!pem || !input) return DecryptResult::kMissingArgument;
  const RsaKey key = ReadPublicKey(pem, pemLength);
  if (!key) return DecryptResult::kBadKey;

  *output = AllocateZeroed(static_cast<size_t>(inputLength) + 1);
  if (!*output) return DecryptResult::kOutOfMemory;
  const int plainLength = DecryptBlocks(key.Get(), input, inputLength, output->Get());
  if (plainLength < 0) {
    output->Reset();
    *outputLength = 0;
    return DecryptResult::kBadBlock;
  }
  *outputLength = plainLength;
  return DecryptResult::kDecrypted;
}

void FreeDecodedBuffer(BYTE* buffer) {
  std::free(buffer);
}

DecodedBuffer DecodeSignedFile(const char* pemKey, int pemLength, const wchar_t* path, int* contentLength) {
  if (!path || !contentLength) return {};
  if (!pemKey || pemLength <= 0) {
    pemKey = kHotfixPublicKey.data();
    pemLength = static_cast<int>(kHotfixPublicKey.size());
  }

  HeapBlock file;
  int fileLength = 0;
  if (!ReadWholeFile(path, &file, &fileLength) || fileLength <= 0) return {};
  HeapBlock plain;
  int plainLength = 0;
  RsaPublicDecryptBlocks(pemKey, pemLength, file.Get(), fileLength, &plain, &plainLength);
  if (!plain || plainLength < kHeaderBytes) return {};

  SignedFileHeader header;
  std::memcpy(&header, plain.Get(), kHeaderBytes);
  const BYTE* content = plain.Get() + kHeaderBytes;
  const int length = plainLength - kHeaderBytes;
  if (header.origin != kHotfixOrigin || !NamesFile(header, path) || !DescribesContent(header, content, length)) {
    return {};
  }

  // One byte more, so that an empty content is a block too.
  DecodedBuffer copy(static_cast<BYTE*>(std::malloc(length + 1)));
  if (!copy) return {};
  std::memcpy(copy.Get(), content, length);
  *contentLength = length;
  return copy;
}

int DecodeSignedFileTo(const char* pemKey, int pemLength, const wchar_t* sourcePath, const wchar_t* targetPath) {
  if (!sourcePath || !targetPath) return 0;
  int length = 0;
  const DecodedBuffer content = DecodeSignedFile(pemKey, pemLength, sourcePath, &length);
  if (!content || length == 0) return 0;
  if (WriteWholeFile(targetPath, content.Get(), length)) return 1;
  DeleteFileW(targetPath);
  return 0;
}

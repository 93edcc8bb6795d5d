#pragma once

// The reader of signed files. A key is an RSA public key as PEM text; null or a length of 0 selects the built-in one.

#include "support/heap_block.h"

enum class DecryptResult {
  kDecrypted = 1,
  kMissingArgument = 2,
  kOutOfMemory = 3,
  kBadBlock = 39,
  kBadKey = 46,
};

// Undoes the private-key operation block by block. `pem` must be given.
DecryptResult RsaPublicDecryptBlocks(const char* pem, int pemLength, const BYTE* input, int inputLength,
                                     HeapBlock* output, int* outputLength);

void FreeDecodedBuffer(BYTE* buffer);
using DecodedBuffer = Unique<BYTE*, FreeDecodedBuffer>;

// The file's content, if it comes from the producer, was signed under this very file name and is intact; else null.
DecodedBuffer DecodeSignedFile(const char* pemKey, int pemLength, const wchar_t* path, int* contentLength);

// 1 when the source decoded to a content that is not empty and the target now holds all of it.
int DecodeSignedFileTo(const char* pemKey, int pemLength, const wchar_t* sourcePath, const wchar_t* targetPath);

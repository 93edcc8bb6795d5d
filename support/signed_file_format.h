#pragma once

// The format that the producer of hotfix packages writes.
//
// A signed file is a run of RSA blocks, each as long as the key's modulus and each the private-key operation, with
// PKCS #1 v1.5 type 1 padding, over a piece of the plain text. The plain text is this header, then the content.

#include <windows.h>

#include <array>

struct SignedFileHeader {
  std::array<BYTE, 8> origin;
  std::array<BYTE, 16> contentMd5;
  wchar_t fileName[16];  // The name that the signed file must bear, with its terminator.
};
static_assert(sizeof(SignedFileHeader) == 56);

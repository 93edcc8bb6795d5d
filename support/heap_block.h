#pragma once

#include <cstdlib>

#include "support/unique.h"

// Bytes whose amount an outsider decides: a failed allocation is an empty block, not an exception.
using HeapBlock = Unique<BYTE*, std::free>;

inline HeapBlock AllocateZeroed(size_t bytes) {
  return HeapBlock(static_cast<BYTE*>(std::calloc(bytes, 1)));
}

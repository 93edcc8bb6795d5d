#pragma once

#include "support/heap_block.h"

// Reads a file of less than 2 GiB into a new block, where a zero byte follows the content.
bool ReadWholeFile(const wchar_t* path, HeapBlock* buffer, int* length);

// Replaces the file's content and flushes it. After a failure a part of it may be there.
bool WriteWholeFile(const wchar_t* path, const BYTE* data, int length);

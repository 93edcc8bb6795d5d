#pragma once

#include <windows.h>

// Unpacks the whole cabinet into the destination, removing what stands in an entry's way there. It stops with FALSE at
// the first entry that fails, names no ordinary file or could land outside the destination, and at a cabinet that
// continues in another; what was unpacked until then stays.
BOOL ExtractCab(const wchar_t* cabinetPath, const wchar_t* destination);

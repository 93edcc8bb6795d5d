#pragma once

// The component's global objects. They exist from its load to its unload.

#include "support/file_log.h"
#include "support/lock.h"
#include "support/maker_bindings.h"

extern CFileLog& g_log;

// Serialises the lookup of the product folder.
extern CLock& g_pathLookupLock;

CVessaBaseExportFuncs& GetBaseExportFuncs();

// Loads and initialises the base library, once per process; 1 on success.
int LoadBaseExportFuncs(const wchar_t* path);

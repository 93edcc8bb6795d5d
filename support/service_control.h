#pragma once

// Each waits up to 30 s for the change and returns 1 when the service is in the wanted state at the end.
int StartServiceByName(const wchar_t* name);
int StopServiceByName(const wchar_t* name);

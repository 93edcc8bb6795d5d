#pragma once

// The "/hoxmu" job: hands the id after "/updateid=" to an update engine beside the recorded instance and returns
// the engine's answer, or 0 when no engine could be asked. "/new" passes over the older engine.
int RunModuleUpdate();

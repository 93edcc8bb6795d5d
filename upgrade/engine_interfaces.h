#pragma once

// The binary interface of the two update engines. The operations are ordinary member functions (__thiscall).
// Two virtual operations and no virtual destructor: the engines' tables have exactly these slots.

// Made by the export "GetModUpdateHelper" of "HoxModularize.ext".
struct IModUpdateHelper {
  virtual int IsReady() = 0;
  virtual int Update(const wchar_t* updateId) = 0;
};

// Made by the export "GetZyvModuleUpdHelper" of "ZyvUpdCore.dll".
struct IZyvModuleUpdHelper {
  virtual bool IsReady() = 0;
  virtual bool Update(const char* utf8UpdateId) = 0;
};

// Either export: the engine's object, which is never released, or null.
template <class Engine>
using EngineFactoryProc = Engine* (*)();

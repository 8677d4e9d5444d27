#pragma once
// Globals of the self-persisting components.
#include <string>

// Folder of the window-geometry file; set by start-up before any window exists.
extern std::string gPathToIniDir;
inline const std::string INIFILE = "iniFormDim.ini";

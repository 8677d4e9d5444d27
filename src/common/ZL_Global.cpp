#include "common/ZL_Global.h"

std::string gPathToIniDir;

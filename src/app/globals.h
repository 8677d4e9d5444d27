#pragma once
// Every process-wide variable and constant of the program.
#include "common/ZL_Global.h"
#include "common/globals.h"

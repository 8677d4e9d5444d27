#pragma once
// Every process-wide variable and constant of the program.
#include <memory>

#include "common/ZL_Global.h"
#include "common/globals.h"

class TDatModMain;

// The one data module; null when start-up found no usable database.
extern std::unique_ptr<TDatModMain> MainDataMod;

// The data module when its database opened; nullptr when start-up found no
// usable database or could not open it (the module then exists, unconnected).
TDatModMain* ConnectedDataModule();

#include "app/globals.h"

#include "data/datamodule.h"

std::unique_ptr<TDatModMain> MainDataMod;

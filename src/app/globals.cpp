/*
 * Owns the data module and hands it out only while qInd_ProblDataBase is clear.
 */
#include "app/globals.h"

#include "data/datamodule.h"

std::unique_ptr<TDatModMain> MainDataMod;

TDatModMain* ConnectedDataModule() {
  return qInd_ProblDataBase ? nullptr : MainDataMod.get();
}

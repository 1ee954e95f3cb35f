/*
 * Fills an owned soil list from a database through a data module, then answers counts and look-ups
 * from that list alone. The constructor ties the list to the current soil definition before
 * anything is read. The inherited SoilCount stays untouched, so callers must ask GetSoilCount.
 */
#include "KdSoilProviderDB.h"

#include "KdConnection.h"
#include "KdSoilDataModule.h"
#include "KdSoilDefinition.h"
#include "KdSoilList.h"
#include "RunTime.h"

namespace vlk {

TDSoilProviderDB::TDSoilProviderDB() : FSoilList(std::make_unique<TDSoilList>())
{
    if (CurrentSoilDefinition) CurrentSoilDefinition->AddTralkKeys();
    FSoilList->SetSoilDefinition(CurrentSoilDefinition.get());
    FDataModule = std::make_unique<TDSoilDataModule>();
}

TDSoilProviderDB::~TDSoilProviderDB()
{
    FSoilList->FreeItems();
    FSoilList.reset();
    FDataModule.reset();
}

std::int32_t TDSoilProviderDB::GetSoilCount() const { return FSoilList->Count(); }

void TDSoilProviderDB::Load()
{
    TDSoilProviderBase::Load();
    OpenDatabase();
}

void TDSoilProviderDB::OpenDatabase()
{
    FDataModule->SetDatabaseFileName(DatabaseName);
    FDataModule->DatabaseKind = TDatabaseKind::Access;
    // Closed again whatever happens while reading.
    struct TDisconnect {
        // The guard exists before the connect attempt, so a refused or half-made connection is
        // disconnected too.
        TDSoilDataModule& Module;
        ~TDisconnect() { Module.Disconnect(); }
    } disconnect{*FDataModule};
    if (!FDataModule->InitSQLConnection()) throw Exception("Cannot open database \"" + DatabaseName + "\"");
    FDataModule->LoadSoils(*FSoilList);
}

TDSoil* TDSoilProviderDB::GetSoilByName(std::string_view Name) const { return FSoilList->FindByName(Name); }

}  // namespace vlk

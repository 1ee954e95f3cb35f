#pragma once
// The soils of one soil database file, read once by Load and found by name without regard to
// ASCII case. The file is always opened as an Access database, whatever its extension says.

#include "KdSoilProviderBase.h"

#include <memory>
#include <string>

namespace vlk {

class TDSoilDataModule;
class TDSoilList;

class TDSoilProviderDB : public TDSoilProviderBase {
public:
    // Adds the slope-stability keys to the process-wide current soil definition and gives that
    // definition to the provider's soil list; opens no database yet.
    TDSoilProviderDB();
    // Frees the soils, the list, then the data module with its temporary folder.
    ~TDSoilProviderDB() override;

    // The number of soils of the last Load.
    std::int32_t GetSoilCount() const override;
    // Replaces the soils by every material of DatabaseName, which need not exist as given (a
    // "Database.dir" may redirect it). A database that cannot be opened raises the data
    // module's EDataModuleError; no connection at all (an empty name) raises
    // "Cannot open database "name"". The connection is closed again on every way out.
    void Load() override;
    // The first soil whose name equals Name without regard to ASCII case; none for an empty
    // Name or before Load.
    TDSoil* GetSoilByName(std::string_view Name) const override;

    const TDSoilList& SoilList() const noexcept { return *FSoilList; }
    TDSoilDataModule& DataModule() noexcept { return *FDataModule; }

    // The soil database file; set before Load.
    std::string DatabaseName;

private:
    void OpenDatabase();

    std::unique_ptr<TDSoilList> FSoilList;
    std::unique_ptr<TDSoilDataModule> FDataModule;
};

}  // namespace vlk

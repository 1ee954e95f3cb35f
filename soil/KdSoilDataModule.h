#pragma once
// The soil database: the only code that knows its layout. It reads every material with its
// parameter values into a soil list, writes material names back, creates the tables of a new
// database from the table script of its kind, records and checks the database's name and
// version in DBINFO, and finds and runs update scripts.
//
// The tables (InterBase / Access types where they differ):
//
//   DBINFO           DI_NR key, DI_DBNAME CHAR/VARCHAR(64), DI_DBVERSION CHAR/VARCHAR(64)
//   APPLICATIONINFO  AI_NR key, AI_MODULESELECTION BLOB / OLEOBJECT
//   MATERIALS        MA_NR key, MA_NAME CHAR(128), MA_DESCR CHAR(240), MA_INDEX INTEGER
//   PARAMETERNAMES   PN_NR key, PN_NAME CHAR(64)
//   PARAMETERVALUES  PV_NR key, MA_NR -> MATERIALS, PN_NR -> PARAMETERNAMES, PV_VALUE DOUBLE
//   SIGMATAUNAMES    ST_NR key, ST_NAME CHAR(64)
//   SIGMATAUVALUES   SV_NR key, ST_NR -> SIGMATAUNAMES, SV_VALNR, SV_SIGMA, SV_TDES, SV_TCHAR,
//                    SV_TMVAL DOUBLE
//
// Keys come from a generator and a before-insert trigger per table on InterBase, from
// AUTOINCREMENT columns on Access. A value row holds an enumeration as its code counted from 1,
// a boolean as a number (non-zero is true) and a stress table as the ST_NR of its name.
//
// Every error of a named step is appended, with a time stamp, to "KdQrnSoilDatabase.log" in
// the module's own temporary folder and then raised as EDataModuleError with that same line.
// The folder is made when it is first needed (the first log line, or a question for its name);
// the folder and the log go with the module.

#include "KdConnection.h"
#include "KdQuery.h"
#include "RunTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vlk {

class TDSoilList;

class EDataModuleError : public Exception {
public:
    using Exception::Exception;
};

// What the module knows of one row of PARAMETERNAMES.
struct TParameterProperty {
    // PN_NR; -1 for a number that is not known.
    std::int32_t Number = -1;
    // PN_NAME without blanks and control characters around it.
    std::string Name;
    // The soil parameter's kind (0 integer ... 6 set); 3 for a name that is no soil parameter.
    std::uint8_t Kind = 3;
    // The soil parameter's flag; 0 for a name that is no soil parameter.
    std::uint8_t Flag = 0;
};
using TParameterPropertyArray = std::vector<TParameterProperty>;

// A name with the number it stands for (a material with its MA_NR, say), as the module's name
// lists hold them.
struct TDNumberedName {
    std::string Name;
    std::int32_t Number = 0;
};
using TDNumberedNames = std::vector<TDNumberedName>;

// The name and version that a soil database records in DBINFO, and the log's file name.
inline constexpr std::string_view SoilDatabaseName = "QrnSoilBase";
inline constexpr std::string_view SoilDatabaseVersion = "1.0.0.0";
inline constexpr std::string_view SoilDatabaseLogName = "KdQrnSoilDatabase.log";

// The table scripts: statements separated by empty lines, as RunScript takes them.
extern const std::string_view InterBaseTableScript;
extern const std::string_view AccessTableScript;

// The statements of a script: a trimmed line that is empty, or that begins with "/" (and is
// dropped), ends a statement; every other trimmed line belongs to the statement.
std::vector<std::vector<std::string>> SplitScriptStatements(const std::vector<std::string>& Lines);
// The lines of a text; a CR before a line feed is dropped.
std::vector<std::string> SplitLines(std::string_view Text);

class TDSoilDataModule {
public:
    // The connection starts as an Access connection without a database, not connected. The
    // temporary folder is not made yet.
    TDSoilDataModule();
    // Removes the temporary folder with the log, when it was made, then the queries and the
    // connection.
    virtual ~TDSoilDataModule();
    TDSoilDataModule(const TDSoilDataModule&) = delete;
    TDSoilDataModule& operator=(const TDSoilDataModule&) = delete;

    // --- Connection ---
    // Stores the name as given; ".mdb" makes the kind Access, ".gdb" and ".fdb" InterBase, any
    // other extension leaves the kind as it was.
    void SetDatabaseFileName(const std::string& Name);
    // Connects, through the "Database.dir" redirect, unless connected already. False when no
    // connection came of it (no file name, or a kind this system does not support); a failing
    // engine is logged and raised as "InitSQLConnection: " and its message.
    bool InitSQLConnection();
    void Disconnect();
    // A pooled query that nobody holds, its SQL cleared, reserved (InUse) until it is closed;
    // a new one bound to the connection when every pooled query is held.
    TDQuery& GetFreeQuery();

    // --- Reading (each connects first and does nothing more without a connection) ---
    // Replaces the soils of SoilList by one soil per material, named and numbered (MA_NR) by
    // it, with the list's definition and the values the database holds for it, in order of
    // their names.
    void LoadSoils(TDSoilList& SoilList);
    // The materials' trimmed names with their MA_NR, sorted by name without regard to ASCII
    // case; materials of the same name keep the order of their MA_NR.
    void ReadMaterials(TDNumberedNames& Names);
    // The parameter names with their PN_NR, in the order the database gives them.
    void ReadParameterNames(TDNumberedNames& Names);
    // The stress-table names with their ST_NR, in order of ST_NR.
    void ReadSigmaTauNames(TDNumberedNames& Names);
    // Fills ParameterProperties from PARAMETERNAMES and the soil parameter definitions.
    void ReadParameterProperties();
    // The property of PN_NR Number; one with Number -1 and no name when there is none.
    TParameterProperty GetParameterProperty(std::int32_t Number) const;
    // The number of Name (ASCII case ignored) in Names; -1 when absent.
    static std::int32_t ParameterNumberOfName(std::string_view Name, const TDNumberedNames& Names);
    // Sets every value row on the soil of its material. A value that the soil refuses is
    // logged and raised with the material's name and number and the parameter's key.
    void ReadParameterValues(TDSoilList& SoilList);
    // The largest MA_INDEX; 0 for no materials.
    std::int32_t FindMaterialsMaxIndex();
    // Whether the database has a user table of that name, ASCII case ignored; TableName then
    // receives the name as the database writes it. False without a connection.
    bool TableExists(std::string& TableName);

    // --- Name and version ---
    // The trimmed DI_DBVERSION of the database named Name; empty without one or without DBINFO.
    virtual void ReadDbInfoDatabaseVersionByName(const std::string& Name, std::string& Version);
    // Updates the row of Name, or adds one.
    void WriteDbInfoDatabaseVersionByName(const std::string& Name, const std::string& Version);
    // Whether DBINFO holds Name with a version that equals Version or is newer than it.
    bool IsDatabaseVersionCurrent(const std::string& Name, const std::string& Version);

    // --- Writing ---
    // Renames material Number.
    void WriteMaterialNameByKey(std::int32_t Number, const std::string& Name);
    // Deletes the value rows of the materials; nothing for no numbers. Errors pass unlogged.
    void DeleteParameterValues(const std::vector<std::int32_t>& Numbers);
    // Deletes the materials and their value rows in one transaction: true when both went,
    // false (nothing deleted) when either failed. True for no numbers.
    bool DeleteMaterials(const std::vector<std::int32_t>& Numbers);
    // "3, 7, 12".
    static std::string NumberListText(const std::vector<std::int32_t>& Numbers);

    // --- Scripts and updates ---
    // Runs the statements of the lines, each in a transaction of its own, on a fresh
    // connection; the first that fails is rolled back and ends the run with false (not
    // logged). False for lines without a statement.
    bool RunScript(std::vector<std::string> Lines);
    // RunScript on the lines of a file; false when the file does not exist.
    bool RunScriptFile(const std::string& FileName);
    // "IB" for InterBase, "AC" for Access.
    std::string DatabaseKindCode() const;
    // "Update_" + trimmed DbName + "_" + kind code + "_".
    std::string UpdateScriptPrefix(const std::string& DbName) const;
    // The database name of an update script's name (no folder or extension).
    static std::string ScriptDatabaseName(const std::string& ScriptName);
    // The version of an update script's name (no folder or extension).
    std::string ScriptVersion(const std::string& ScriptName, const std::string& DbName) const;
    // Appends to Scripts the update scripts in Folder ("*.sql") for DbName and this kind that
    // bring the database beyond its stored version and not beyond TargetVersion, in ascending
    // order of version (scripts without a version first). True when one of them reaches
    // TargetVersion.
    bool FindUpdateScripts(const std::string& Folder, const std::string& DbName,
                           const std::string& TargetVersion, std::vector<std::string>& Scripts);
    // Runs one update script unless the database has reached its version; records the version
    // when the script ran.
    bool RunUpdateScript(const std::string& FileName);
    // Runs the scripts for DbName in order, up to the first that fails; any error gives false.
    bool RunUpdateScripts(const std::vector<std::string>& Scripts, const std::string& DbName);

    // --- The module's own operations, which a derived module may change ---
    virtual bool CreateTables();
    virtual bool WriteDatabaseInfo();
    virtual void GetSoilDatabaseName(std::string& Name) const;
    virtual void GetSoilDatabaseVersion(std::string& Version) const;
    virtual bool IsSoilDatabase(const std::string& Name);
    virtual bool WriteMaterials(TDSoilList& SoilList);
    // Appends the time-stamped line (and, for a message that speaks of something that does not
    // "exist" or that it could "not find", a hint about the database's kind) to the log, then
    // raises EDataModuleError with the time-stamped line.
    [[noreturn]] virtual void LogError(const std::string& Message);
    virtual bool CheckForUpdates(const std::string& Folder, std::vector<std::string>& Scripts);
    virtual void AddSoilDatabaseName(std::vector<std::string>& List) const;
    virtual void AddSoilDatabaseVersion(std::vector<std::string>& List) const;
    virtual bool IsCurrentVersion();
    virtual bool CreateOrUpdateDatabase(const std::vector<std::string>& Scripts);

    TDConnection& Connection() noexcept { return *FConnection; }
    // The folder of the log, with a trailing '/'; made on the first call (EInOutError when it
    // cannot be).
    const std::string& TempFolder();
    std::string LogFileName() { return TempFolder() + std::string(SoilDatabaseLogName); }
    const std::vector<std::unique_ptr<TDQuery>>& QueryPool() const noexcept { return FQueryPool; }

    // Filled by ReadParameterProperties.
    TParameterPropertyArray ParameterProperties;
    // The database file as given (not redirected).
    std::string DatabaseFileName;
    // The kind to connect with: InterBase until a file name says otherwise.
    TDatabaseKind DatabaseKind = TDatabaseKind::InterBase;
    // What an InterBase connection logs in with. The embedded engine needs no password, so
    // none is kept here.
    std::string InterBaseUserName = "SYSDBA";
    std::string InterBasePassword;

private:
    std::unique_ptr<TDConnection> FConnection;
    // Empty until the folder is made.
    std::string FTempFolder;
    std::vector<std::unique_ptr<TDQuery>> FQueryPool;
};

}  // namespace vlk

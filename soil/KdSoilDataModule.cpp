/*
 * Creates, updates, reads and writes the soil material database, held in an Access or InterBase
 * file, through one connection and a pool of reusable queries. Loading builds one soil per row of
 * MATERIALS and then fills the soils from PARAMETERVALUES, matching on material number; writing
 * brings the rows of MATERIALS in line with a soil list. The layout is made by the scripts below
 * and moved on by update scripts picked by the version stored in DBINFO. The methods open the
 * connection on demand through InitSQLConnection, and failures that go through LogError are logged
 * and raised as EDataModuleError.
 */
#include "KdSoilDataModule.h"

#include "Clock.h"
#include "FileSystem.h"
#include "KdDatabaseUtils.h"
#include "KdFileUtils.h"
#include "KdSoil.h"
#include "KdSoilList.h"
#include "KdSoilParameters.h"
#include "KdUtils.h"
#include "KdWinUtils.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace vlk {

// --- Table scripts --------------------------------------------------------------------------
//
// RunScript splits on empty lines only, so no statement may hold an empty line (a trigger body
// would be cut in two) and comments stay on one line each.

const std::string_view InterBaseTableScript = R"(CREATE TABLE DBINFO (
  DI_NR INTEGER NOT NULL,
  DI_DBNAME CHAR(64),
  DI_DBVERSION CHAR(64),
  CONSTRAINT PK_DBINFO PRIMARY KEY (DI_NR)
)

CREATE GENERATOR DI_NR_GEN

CREATE TRIGGER CREATE_DI_NR FOR DBINFO
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  NEW.DI_NR = GEN_ID(DI_NR_GEN, 1);
END

CREATE TABLE APPLICATIONINFO (
  AI_NR INTEGER NOT NULL,
  AI_MODULESELECTION BLOB SUB_TYPE 0 SEGMENT SIZE 80,
  CONSTRAINT PK_APPLICATIONINFO PRIMARY KEY (AI_NR)
)

CREATE GENERATOR AI_NR_GEN

CREATE TRIGGER CREATE_AI_NR FOR APPLICATIONINFO
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  NEW.AI_NR = GEN_ID(AI_NR_GEN, 1);
END

CREATE TABLE MATERIALS (
  MA_NR INTEGER NOT NULL,
  MA_NAME CHAR(128),
  MA_DESCR CHAR(240),
  MA_INDEX INTEGER,
  CONSTRAINT PK_MATERIALS PRIMARY KEY (MA_NR)
)

CREATE GENERATOR MA_NR_GEN

CREATE TRIGGER CREATE_MA_NR FOR MATERIALS
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  NEW.MA_NR = GEN_ID(MA_NR_GEN, 1);
END

CREATE TABLE PARAMETERNAMES (
  PN_NR INTEGER NOT NULL,
  PN_NAME CHAR(64),
  CONSTRAINT PK_PARAMETERNAMES PRIMARY KEY (PN_NR)
)

CREATE GENERATOR PN_NR_GEN

CREATE TRIGGER CREATE_PN_NR FOR PARAMETERNAMES
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  NEW.PN_NR = GEN_ID(PN_NR_GEN, 1);
END

CREATE TABLE PARAMETERVALUES (
  PV_NR INTEGER NOT NULL,
  MA_NR INTEGER,
  PN_NR INTEGER,
  PV_VALUE DOUBLE PRECISION,
  CONSTRAINT PK_PARAMETERVALUES PRIMARY KEY (PV_NR)
)

CREATE GENERATOR PV_NR_GEN

CREATE TRIGGER CREATE_PV_NR FOR PARAMETERVALUES
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  NEW.PV_NR = GEN_ID(PV_NR_GEN, 1);
END

CREATE TABLE SIGMATAUNAMES (
  ST_NR INTEGER NOT NULL,
  ST_NAME CHAR(64),
  CONSTRAINT PK_SIGMATAUNAMES PRIMARY KEY (ST_NR)
)

CREATE GENERATOR ST_NR_GEN

CREATE TRIGGER CREATE_ST_NR FOR SIGMATAUNAMES
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  NEW.ST_NR = GEN_ID(ST_NR_GEN, 1);
END

CREATE TABLE SIGMATAUVALUES (
  SV_NR INTEGER NOT NULL,
  ST_NR INTEGER,
  SV_VALNR INTEGER,
  SV_SIGMA DOUBLE PRECISION,
  SV_TDES DOUBLE PRECISION,
  SV_TCHAR DOUBLE PRECISION,
  SV_TMVAL DOUBLE PRECISION,
  CONSTRAINT PK_SIGMATAUVALUES PRIMARY KEY (SV_NR)
)

CREATE GENERATOR SV_NR_GEN

CREATE TRIGGER CREATE_SV_NR FOR SIGMATAUVALUES
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  NEW.SV_NR = GEN_ID(SV_NR_GEN, 1);
END

ALTER TABLE PARAMETERVALUES ADD CONSTRAINT FK_PARAMETE_RELATION__MATERIAL
  FOREIGN KEY (MA_NR) REFERENCES MATERIALS (MA_NR)

ALTER TABLE PARAMETERVALUES ADD CONSTRAINT FK_PARAMETE_RELATION__PARAMETE
  FOREIGN KEY (PN_NR) REFERENCES PARAMETERNAMES (PN_NR)

ALTER TABLE SIGMATAUVALUES ADD CONSTRAINT FK_SIGMATAU_RELATION__SIGMATAU
  FOREIGN KEY (ST_NR) REFERENCES SIGMATAUNAMES (ST_NR)
)";

// The Access twin of the script above: the same tables, columns, keys and foreign keys.
// AUTOINCREMENT does what the generator and the BEFORE INSERT trigger do for InterBase, which is
// why the inserts of this module leave the key column out. The same SQL text runs against both
// layouts, so a table or column changed in one script must be changed in the other too. Here too,
// empty lines are what separates the statements.
const std::string_view AccessTableScript = R"(CREATE TABLE DBINFO (
  DI_NR AUTOINCREMENT NOT NULL,
  DI_DBNAME VARCHAR(64),
  DI_DBVERSION VARCHAR(64),
  CONSTRAINT PK_DBINFO PRIMARY KEY (DI_NR)
)

CREATE TABLE APPLICATIONINFO (
  AI_NR AUTOINCREMENT NOT NULL,
  AI_MODULESELECTION OLEOBJECT,
  CONSTRAINT PK_APPLICATIONINFO PRIMARY KEY (AI_NR)
)

CREATE TABLE MATERIALS (
  MA_NR AUTOINCREMENT NOT NULL,
  MA_NAME CHAR(128),
  MA_DESCR CHAR(240),
  MA_INDEX INTEGER,
  CONSTRAINT PK_MATERIALS PRIMARY KEY (MA_NR)
)

CREATE TABLE PARAMETERNAMES (
  PN_NR AUTOINCREMENT NOT NULL,
  PN_NAME CHAR(64),
  CONSTRAINT PK_PARAMETERNAMES PRIMARY KEY (PN_NR)
)

CREATE TABLE PARAMETERVALUES (
  PV_NR AUTOINCREMENT NOT NULL,
  MA_NR INTEGER,
  PN_NR INTEGER,
  PV_VALUE DOUBLE,
  CONSTRAINT PK_PARAMETERVALUES PRIMARY KEY (PV_NR)
)

CREATE TABLE SIGMATAUNAMES (
  ST_NR AUTOINCREMENT NOT NULL,
  ST_NAME CHAR(64),
  CONSTRAINT PK_SIGMATAUNAMES PRIMARY KEY (ST_NR)
)

CREATE TABLE SIGMATAUVALUES (
  SV_NR AUTOINCREMENT NOT NULL,
  ST_NR INTEGER,
  SV_VALNR INTEGER,
  SV_SIGMA DOUBLE,
  SV_TDES DOUBLE,
  SV_TCHAR DOUBLE,
  SV_TMVAL DOUBLE,
  CONSTRAINT PK_SIGMATAUVALUES PRIMARY KEY (SV_NR)
)

ALTER TABLE PARAMETERVALUES ADD CONSTRAINT FK_PARAMETE_RELATION__MATERIAL
  FOREIGN KEY (MA_NR) REFERENCES MATERIALS (MA_NR)

ALTER TABLE PARAMETERVALUES ADD CONSTRAINT FK_PARAMETE_RELATION__PARAMETE
  FOREIGN KEY (PN_NR) REFERENCES PARAMETERNAMES (PN_NR)

ALTER TABLE SIGMATAUVALUES ADD CONSTRAINT FK_SIGMATAU_RELATION__SIGMATAU
  FOREIGN KEY (ST_NR) REFERENCES SIGMATAUNAMES (ST_NR)
)";

namespace {

// Update scripts are a few kilobytes; a larger file is no script of ours.
constexpr std::size_t MaxScriptFileSize = std::size_t{16} * 1024 * 1024;
// Numbers per "in (...)" list: well below the parameter limits of both engines.
constexpr std::size_t NumbersPerStatement = 200;

constexpr char DbInfoTable[] = "DbInfo";
constexpr char MaterialsTable[] = "Materials";

// Closes a query of the pool on every way out, which hands it back to the pool.
class TQueryHold {
public:
    // The hold does not obtain the query, it only closes one that GetFreeQuery has reserved.
    // Methods also call Close themselves once done, so the destructor may meet a query that is
    // closed already. Since Close hands the query back, code that goes on using it afterwards must
    // not call GetFreeQuery in between, or two users could share one query.
    explicit TQueryHold(TDQuery& Query) noexcept : FQuery(Query) {}
    ~TQueryHold() { FQuery.Close(); }
    TQueryHold(const TQueryHold&) = delete;
    TQueryHold& operator=(const TQueryHold&) = delete;

private:
    TDQuery& FQuery;
};

// Runs Step; a failure that is not logged yet is logged under the routine's name and raised.
// One that the module logged already (a failing connection, say) passes on as it is, so that
// every failure leaves one line in the log.
template <class F>
decltype(auto) Logged(TDSoilDataModule& Module, std::string_view Routine, F&& Step)
{
    // Step's result passes straight through, so the same helper serves steps that return a value
    // and steps that return nothing. The handler for EDataModuleError has to stand first: handlers
    // are tried in order, and LogError itself raises that type, so a nested Logged would otherwise
    // write the same failure again.
    try {
        return Step();
    } catch (const EDataModuleError&) {
        throw;
    } catch (const Exception& e) {
        Module.LogError(std::string(Routine) + ": " + e.Message());
        // Only for a derived module whose LogError comes back.
        throw;
    }
}

// The file name without its folder and without its extension.
std::string BaseName(std::string_view FileName)
{
    // Only the last dot counts, so a version in the name survives: "/db/Update_Soil_AC_1.2.sql"
    // gives "Update_Soil_AC_1.2". A name passed without its extension would lose the part after
    // its last dot, here the ".2" of the version.
    const std::size_t slash = FileName.rfind('/');
    std::string_view name = slash == std::string_view::npos ? FileName : FileName.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

// Reads the whole file in pieces of up to 64 KiB. The size is tested before a piece is appended,
// so the text never grows beyond the limit, while a file of exactly 16 MiB still passes. A file
// that cannot be opened or read, or is too large, raises EInOutError and gives no partial text.
std::string ReadScriptFile(const std::string& FileName)
{
    TPlatformFile file;
    std::string reason;
    if (!file.Open(FileName, TPlatformFile::TMode::Read, reason))
        throw EInOutError("Cannot open file \"" + FileName + "\". " + reason);
    std::string text;
    char buffer[65536];
    while (true) {
        const std::ptrdiff_t n = file.Read(buffer, sizeof buffer, reason);
        if (n < 0) throw EInOutError("Cannot read file \"" + FileName + "\". " + reason);
        if (n == 0) break;
        if (text.size() + static_cast<std::size_t>(n) > MaxScriptFileSize)
            throw EInOutError("The script file \"" + FileName + "\" is larger than 16 MiB");
        text.append(buffer, static_cast<std::size_t>(n));
    }
    file.Close(reason);
    return text;
}

// ":MaterialNr0, :MaterialNr1, ..." for the numbers First to First + Count - 1, each set on
// Query.
std::string NumberParameters(TDQuery& Query, const std::vector<std::int32_t>& Numbers, std::size_t First,
                             std::size_t Count)
{
    // The parameter names restart at MaterialNr0 for each list, while First moves through Numbers:
    // with First 200 and Count 2 the text is ":MaterialNr0, :MaterialNr1" and the values are
    // Numbers[200] and Numbers[201]. First + Count must not exceed the size of Numbers. The values
    // are set while the text is being built, before its line is part of Query.SQL.
    std::string list;
    for (std::size_t k = 0; k < Count; ++k) {
        const std::string name = "MaterialNr" + IntToStr(static_cast<std::int64_t>(k));
        if (k) list += ", ";
        list += ":" + name;
        Query.SetParamValue(name, Numbers[First + k]);
    }
    return list;
}

// Runs "<Statement> where ma_nr in (...)" over the numbers, a bounded list at a time.
void DeleteByMaterialNumbers(TDQuery& Query, const char* Statement, const std::vector<std::int32_t>& Numbers)
{
    // With 450 numbers this runs three statements, over 200, 200 and 50 numbers. An empty vector
    // runs none, so the invalid "in ()" cannot arise. The statements are separate, and only a
    // transaction around the call, as in DeleteMaterials, makes them take effect together.
    for (std::size_t first = 0; first < Numbers.size(); first += NumbersPerStatement) {
        const std::size_t count = std::min(NumbersPerStatement, Numbers.size() - first);
        Query.SQL = {Statement};
        Query.SQL.push_back("where ma_nr in (" + NumberParameters(Query, Numbers, first, count) + ")");
        Query.ExecSQL();
        Query.Close();
    }
}

}  // namespace

// --- Scripts as text ------------------------------------------------------------------------

std::vector<std::string> SplitLines(std::string_view Text)
{
    // Empty lines are kept, because SplitScriptStatements needs them as separators, and both line
    // ends are taken: "a\r\n\nb" gives "a", "" and "b". A newline at the very end adds no further
    // empty line, and an empty text gives no lines.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < Text.size()) {
        std::size_t end = Text.find('\n', start);
        if (end == std::string_view::npos) end = Text.size();
        std::string_view line = Text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

// Gathers trimmed lines into a statement until a separator comes. A line of blanks only counts as
// empty, and a line that begins with '/' is dropped and ends the statement as well, so a comment
// line cannot stand inside one. Several separators in a row give no empty statements.
std::vector<std::vector<std::string>> SplitScriptStatements(const std::vector<std::string>& Lines)
{
    std::vector<std::vector<std::string>> statements;
    std::vector<std::string> statement;
    for (const std::string& raw : Lines) {
        std::string line = Trim(raw);
        if (!line.empty() && line[0] != '/') {
            statement.push_back(std::move(line));
        } else if (!statement.empty()) {
            statements.push_back(std::move(statement));
            // A moved-from vector is valid but its content is unspecified; clearing it makes sure
            // that the next statement starts empty.
            statement.clear();
        }
    }
    // The last statement needs no empty line after it.
    if (!statement.empty()) statements.push_back(std::move(statement));
    return statements;
}

// --- Creation -------------------------------------------------------------------------------

TDSoilDataModule::TDSoilDataModule() : FConnection(std::make_unique<TDConnection>())
{
    // Access is only the starting kind of the connection; InitSQLConnection passes the module's
    // DatabaseKind along when it opens the database.
    FConnection->SetDatabaseType(TDatabaseKind::Access);
    FConnection->SetLoginPrompt(false);
}

TDSoilDataModule::~TDSoilDataModule()
{
    // Every file: the log, and whatever else came into the folder. Mostly nothing came, and
    // the folder goes without a look inside.
    std::string reason;
    // Removing a folder fails while it still holds files, and that failure serves as the test for
    // content: only then are the files deleted and the removal tried again. The outcome of the
    // second try is ignored, as a destructor has nobody to report to. Without a temporary folder
    // nothing is touched.
    if (!FTempFolder.empty() && !RemoveDirectory(FTempFolder, reason)) {
        DeleteFiles(FTempFolder, "*.*", faAnyFile);
        RemoveDirectory(FTempFolder, reason);
    }
    // The queries hold a plain pointer to the connection, so they have to be gone before it is
    // destroyed.
    FQueryPool.clear();
    FConnection.reset();
}

const std::string& TDSoilDataModule::TempFolder()
{
    // Most modules log nothing: making and removing a folder for each would cost more than
    // reading the soils from a kept copy.
    if (FTempFolder.empty()) FTempFolder = CreateTempDirectory("SB");
    return FTempFolder;
}

void TDSoilDataModule::SetDatabaseFileName(const std::string& Name)
{
    // The kind follows from the file name. A name that neither test recognises is still stored but
    // leaves DatabaseKind as it was, so the kind of the previous file stays in force. An open
    // connection is not touched: InitSQLConnection looks at the name only when it has to connect.
    DatabaseFileName = Name;
    if (IsAccessDatabaseFile(Name))
        DatabaseKind = TDatabaseKind::Access;
    else if (IsInterbaseDatabaseFile(Name))
        DatabaseKind = TDatabaseKind::InterBase;
}

bool TDSoilDataModule::InitSQLConnection()
{
    // An open connection is kept as it is, so methods can call this first even when their caller
    // did so already. DeleteMaterials depends on that: the nested DeleteParameterValues must work
    // on the connection that carries its transaction.
    if (FConnection->GetConnected()) return true;
    try {
        const std::string mapped = MapDatabaseFileName(DatabaseFileName);
        if (!FConnection->GetConnected()) {
            if (!FConnection->ChangeDatabase(DatabaseKind, mapped, InterBaseUserName, InterBasePassword))
                return false;
            FConnection->SetConnected(true);
        }
    } catch (const Exception& e) {
        // LogError ends by raising, so a failed connection normally reaches the caller as
        // EDataModuleError and not as false. False is left for the quiet cases, such as
        // ChangeDatabase refusing, and callers answer it with an empty result or false of their
        // own.
        LogError("InitSQLConnection: " + e.Message());
    }
    // No file name leaves the connection closed without an error.
    return FConnection->GetConnected();
}

void TDSoilDataModule::Disconnect() { FConnection->Close(); }

TDQuery& TDSoilDataModule::GetFreeQuery()
{
    // A query is free only when it is neither open nor reserved; its old SQL is cleared before it
    // is handed out again. The pool stores pointers, so a reference given out earlier stays valid
    // when the vector grows, which WriteMaterials needs while it holds two queries at once.
    for (const std::unique_ptr<TDQuery>& query : FQueryPool) {
        if (query->GetActive() || query->InUse) continue;
        query->SQL.clear();
        query->InUse = true;
        return *query;
    }
    auto query = std::make_unique<TDQuery>();
    query->SetConnection(FConnection.get());
    // Reserved at once, so that the next call cannot hand it out a second time before it opens.
    query->InUse = true;
    FQueryPool.push_back(std::move(query));
    return *FQueryPool.back();
}

// --- Reading --------------------------------------------------------------------------------

void TDSoilDataModule::LoadSoils(TDSoilList& SoilList)
{
    // The list is emptied before the database is asked, so without a connection it ends up empty
    // and not with its former soils. Materials must come before values, because
    // ReadParameterValues finds its target by the Number set here. Each soil starts with the
    // defaults of its constructor, so a parameter without a row in the database keeps its default.
    SoilList.DeleteAllItems();
    TDNumberedNames names;
    ReadMaterials(names);
    for (const TDNumberedName& material : names) {
        auto soil = std::make_unique<TDSoil>();
        soil->SetName(material.Name);
        soil->Number = material.Number;
        soil->SoilDefinition = SoilList.SoilDefinition;
        SoilList.AddSoil(std::move(soil));
    }
    ReadParameterValues(SoilList);
}

namespace {

// Fills Names from the two columns of a query over a name table.
void ReadNumberedNames(TDSoilDataModule& Module, std::string_view Routine, const char* Sql,
                       const char* NumberField, const char* NameField, TDNumberedNames& Names)
{
    // Cleared before the connection is tried, so that a caller never mistakes names from an
    // earlier read for the content of this database.
    Names.clear();
    if (!Module.InitSQLConnection()) return;
    TDQuery& query = Module.GetFreeQuery();
    TQueryHold hold(query);
    Logged(Module, Routine, [&] {
        query.SQL = {Sql};
        query.Open();
        while (!query.Eof()) {
            // CHAR columns are padded with blanks to their declared width, so a name has to be
            // trimmed before it can be compared with a key or a soil name.
            Names.push_back(
                {Trim(query.FieldByName(NameField).AsString()), query.FieldByName(NumberField).AsInteger()});
            query.Next();
        }
        query.Close();
    });
}

}  // namespace

void TDSoilDataModule::ReadMaterials(TDNumberedNames& Names)
{
    ReadNumberedNames(*this, "ReadMaterials", "SELECT MA_NR, MA_NAME FROM MATERIALS ORDER BY MA_INDEX",
                      "MA_NR", "MA_NAME", Names);
    // Names that differ in case only stand in a fixed order, so that a look-up that ignores
    // case always finds the same one.
    std::stable_sort(Names.begin(), Names.end(), [](const TDNumberedName& A, const TDNumberedName& B) {
        // The material number decides between names that CompareText finds equal: "clay" with
        // number 9 comes after "Clay" with number 4, whatever their index. As MA_NR is the primary
        // key, no two rows tie on both.
        const int order = CompareText(A.Name, B.Name);
        return order != 0 ? order < 0 : A.Number < B.Number;
    });
}

void TDSoilDataModule::ReadParameterNames(TDNumberedNames& Names)
{
    ReadNumberedNames(*this, "ReadParameterNames", "SELECT PN_NR, PN_NAME  FROM ParameterNames", "PN_NR",
                      "PN_NAME", Names);
}

void TDSoilDataModule::ReadSigmaTauNames(TDNumberedNames& Names)
{
    ReadNumberedNames(*this, "ReadSigmaTauNames", "SELECT ST_NAME, ST_NR FROM SIGMATAUNAMES ORDER BY ST_NR",
                      "ST_NR", "ST_NAME", Names);
}

namespace {

// ParameterProperties of the rows of PARAMETERNAMES.
void FillParameterProperties(const TDNumberedNames& Names, TParameterPropertyArray& ParameterProperties)
{
    ParameterProperties.clear();
    for (const TDNumberedName& name : Names) {
        TParameterProperty property;
        property.Number = name.Number;
        property.Name = name.Name;
        // Without the process-wide soil parameters the property keeps the kind and flag it was
        // constructed with. A name those parameters do not know is no error: it becomes pkGeneral
        // with flag 0, so one foreign row in the table does not stop the others from being read.
        if (SoilParameters) {
            try {
                property.Kind = SoilParameters->GetParameterKind(property.Name);
                property.Flag = SoilParameters->GetParameterFlag(property.Name);
            } catch (const EParameterError&) {
                property.Kind = pkGeneral;
                property.Flag = 0;
            }
        }
        ParameterProperties.push_back(std::move(property));
    }
}

}  // namespace

void TDSoilDataModule::ReadParameterProperties()
{
    ParameterProperties.clear();
    TDNumberedNames names;
    ReadNumberedNames(*this, "ReadParameterProperties", "Select PN_NR, PN_NAME from ParameterNames", "PN_NR",
                      "PN_NAME", names);
    FillParameterProperties(names, ParameterProperties);
}

TParameterProperty TDSoilDataModule::GetParameterProperty(std::int32_t Number) const
{
    // A number that is not found gives a default-constructed property and no error, so a caller
    // that must tell the two apart has to look at the result. The answer reflects the last read of
    // the parameter names, not the present state of the database.
    for (const TParameterProperty& property : ParameterProperties)
        if (property.Number == Number) return property;
    return TParameterProperty{};
}

std::int32_t TDSoilDataModule::ParameterNumberOfName(std::string_view Name, const TDNumberedNames& Names)
{
    for (const TDNumberedName& entry : Names)
        if (SameText(entry.Name, Name)) return entry.Number;
    // Callers must test for -1 before they compare it with a number from a row, as
    // ReadParameterValues does; otherwise a row that held -1 would be taken for the parameter that
    // was not found.
    return -1;
}

void TDSoilDataModule::ReadParameterValues(TDSoilList& SoilList)
{
    // Gathers everything the rows refer to first, the stress table names, the parameter names and
    // their kinds, and then goes through the values in one pass. No further query is needed per
    // row, and the soils must already be in the list.
    if (!InitSQLConnection()) return;
    TDNumberedNames stressTables;
    TDNumberedNames parameterNames;
    ReadSigmaTauNames(stressTables);
    ReadParameterNames(parameterNames);
    // The same rows as ReadParameterProperties would read again.
    FillParameterProperties(parameterNames, ParameterProperties);
    const std::int32_t stressTableNr = ParameterNumberOfName("SoilStressTableName", parameterNames);
    const std::int32_t fUndrainedNr = ParameterNumberOfName("SoilFUndrained", parameterNames);

    // The first soil of each number and the first property of each number, as the list's and
    // the module's own look-ups find them, without a search per row.
    std::unordered_map<std::int32_t, TDSoil*> soils;
    // Going backwards lets the first soil win: when items 0 and 3 share a number, item 3 is
    // entered first and item 0 then replaces it. The map holds plain pointers, so no soil may
    // leave the list during the pass.
    for (std::int32_t i = SoilList.Count() - 1; i >= 0; --i)
        soils[SoilList.GetSoil(i)->Number] = SoilList.GetSoil(i);
    std::unordered_map<std::int32_t, const TParameterProperty*> properties;
    // Walked backwards for the same reason as the soils. The entries point into
    // ParameterProperties, so that vector must not be refilled before the loop below has ended.
    for (auto it = ParameterProperties.rbegin(); it != ParameterProperties.rend(); ++it)
        properties[it->Number] = &*it;
    const TParameterProperty unknown;

    TDQuery& query = GetFreeQuery();
    TQueryHold hold(query);
    // The inner join leaves out values whose material has no row in MATERIALS.
    query.SQL = {"select pv.ma_nr, pn_nr, pv_value", " from parametervalues pv",
                 "inner join materials ma on ma.ma_nr=pv.ma_nr"};
    query.Open();
    while (!query.Eof()) {
        // The fields are copied into locals before Next moves the query on. Advancing this early
        // lets the continue below skip a row without looping on it for ever.
        const auto soil = soils.find(query.FieldByName("MA_NR").AsInteger());
        const std::int32_t pn = query.FieldByName("PN_NR").AsInteger();
        const double value = query.FieldByName("PV_VALUE").AsFloat();
        query.Next();
        // A value is passed over when the list has no soil of its number or when its parameter
        // number is 0.
        if (soil == soils.end() || pn == 0) continue;
        const auto found = properties.find(pn);
        const TParameterProperty& property = found == properties.end() ? unknown : *found->second;
        TDSoil& target = *soil->second;
        const bool isStressTable = stressTableNr != -1 && pn == stressTableNr;
        // Two parameters do not go by their own name. A stress table row carries the number of a
        // table, handled separately below, and a value stored as SoilFUndrained is put into
        // SoilCu. The remaining rows use the name from PARAMETERNAMES as the soil key; a key that
        // no field has changes nothing.
        const std::string key = isStressTable ? std::string("SoilStressTableName")
                                : fUndrainedNr != -1 && pn == fUndrainedNr ? std::string("SoilCu")
                                                                           : property.Name;
        // The handler calls LogError, which raises, so the first value a soil refuses ends the
        // whole read. The values set up to then stay in their soils, and the hold closes the query
        // on the way out.
        try {
            if (isStressTable) {
                // The value is the ST_NR of a stress table, so 3.0 looks for the name with number
                // 3. If no table has that number, the number is still stored and the soil's table
                // name stays as it was.
                target.SoilStressTableNr = Round32(value);
                for (const TDNumberedName& table : stressTables) {
                    if (table.Number != target.SoilStressTableNr) continue;
                    target.SoilStressTableName = table.Name;
                    break;
                }
            } else if (property.Kind == pkSet) {
                // The database counts enumeration codes from 1 while the soil holds ordinals from
                // 0, so code 1 of a plain range becomes ordinal 0. SetValue would store the 1
                // itself and so select the next entry.
                target.SetEnumValue(key, value);
            } else {
                // Version 0 marks the data as old: SetValue then applies its rule for version 1000
                // or older, by which a SoilPreconIsotacheType of 1 that arrives this way becomes
                // 2.
                target.SetValue(key, value, 0);
            }
        } catch (const Exception& e) {
            // A value no soil can take is a fault of the database, not a default to fall back on.
            LogError("ReadParameterValues: material \"" + target.Name() + "\" (" + IntToStr(target.Number) +
                     "), parameter \"" + key + "\": " + e.Message());
        }
    }
}

std::int32_t TDSoilDataModule::FindMaterialsMaxIndex()
{
    // WriteMaterials counts upwards from this result to number the rows it adds. Without a
    // connection the answer is 0.
    if (!InitSQLConnection()) return 0;
    TDQuery& query = GetFreeQuery();
    TQueryHold hold(query);
    return Logged(*this, "FindMaterialsMaxIndex", [&] {
        query.SQL = {"Select MAX(MA_INDEX) AS MAXIDMAT from MATERIALS"};
        query.Open();
        const std::int32_t index = query.Eof() ? 0 : query.FieldByName("MAXIDMAT").AsInteger();
        query.Close();
        return index;
    });
}

bool TDSoilDataModule::TableExists(std::string& TableName)
{
    if (!InitSQLConnection()) return false;
    std::vector<std::string> names;
    // Names are compared without regard to case, and on a match TableName is overwritten with the
    // spelling the database uses. Callers therefore pass a local copy of the table name constants.
    // Without a connection the answer is false, the same as for a missing table.
    FConnection->GetTableNames(names, false);
    for (const std::string& name : names) {
        if (!SameText(name, TableName)) continue;
        TableName = name;
        return true;
    }
    return false;
}

// --- Name and version -----------------------------------------------------------------------

void TDSoilDataModule::ReadDbInfoDatabaseVersionByName(const std::string& Name, std::string& Version)
{
    // An empty Version means that there is no connection, no DBINFO table, no row for Name or an
    // empty entry; callers cannot tell these apart. The table is looked for first, so that a
    // database without DBINFO gives an empty version and not a logged error.
    Version.clear();
    Logged(*this, "ReadDbInfoDatabaseVersionByName", [&] {
        std::string table = DbInfoTable;
        if (!TableExists(table)) return;
        TDQuery& query = GetFreeQuery();
        TQueryHold hold(query);
        query.SQL = {"SELECT DI_DBVERSION FROM DbInfo", "WHERE DI_DBNAME = :DbName"};
        query.SetParamValue("DbName", Name);
        query.Open();
        if (!query.Eof()) Version = Trim(query.FieldByName("DI_DBVERSION").AsString());
        query.Close();
    });
}

void TDSoilDataModule::WriteDbInfoDatabaseVersionByName(const std::string& Name, const std::string& Version)
{
    if (!InitSQLConnection()) return;
    TDQuery& query = GetFreeQuery();
    TQueryHold hold(query);
    Logged(*this, "WriteDbInfoDatabaseVersionByName", [&] {
        query.SQL = {"SELECT DI_DBVERSION FROM DbInfo", "WHERE DI_DBNAME = :DbName"};
        query.SetParamValue("DbName", Name);
        query.Open();
        // An UPDATE that matches no row succeeds without changing anything, so the row is looked
        // for first and the result chooses between UPDATE and INSERT.
        const bool exists = !query.Eof();
        query.Close();
        query.SQL.clear();
        if (exists)
            query.SQL = {"UPDATE DbInfo", "SET", "DI_DBVERSION = :Version", "WHERE DI_DBNAME = :DbName"};
        else
            query.SQL = {"INSERT INTO DbInfo", "(DI_DBNAME, DI_DBVERSION)", "VALUES", "(:Name, :Version)"};
        query.SetParamValue("Name", Name);
        query.SetParamValue("Version", Version);
        query.ExecSQL();
        query.Close();
    });
}

void TDSoilDataModule::GetSoilDatabaseName(std::string& Name) const { Name = SoilDatabaseName; }

void TDSoilDataModule::GetSoilDatabaseVersion(std::string& Version) const { Version = SoilDatabaseVersion; }

void TDSoilDataModule::AddSoilDatabaseName(std::vector<std::string>& List) const
{
    List.emplace_back(SoilDatabaseName);
}

void TDSoilDataModule::AddSoilDatabaseVersion(std::vector<std::string>& List) const
{
    List.emplace_back(SoilDatabaseVersion);
}

bool TDSoilDataModule::IsSoilDatabase(const std::string& Name)
{
    // Any stored version for Name is enough. Without one, only the soil database's own name is
    // accepted, and only if the materials table is there. CreateOrUpdateDatabase relies on this to
    // send a database without version to the update scripts instead of creating its tables a
    // second time.
    std::string version;
    ReadDbInfoDatabaseVersionByName(Name, version);
    if (!version.empty()) return true;
    // A soil database made before DBINFO existed.
    if (!SameText(Name, SoilDatabaseName)) return false;
    std::string table = MaterialsTable;
    return TableExists(table);
}

bool TDSoilDataModule::IsCurrentVersion()
{
    return IsDatabaseVersionCurrent(std::string(SoilDatabaseName), std::string(SoilDatabaseVersion));
}

bool TDSoilDataModule::IsDatabaseVersionCurrent(const std::string& Name, const std::string& Version)
{
    // A database without DBINFO is never current, which makes CheckForUpdates look for scripts.
    // Otherwise a version "1.2" of the module is satisfied by a stored "1.2" or "1.3", but not by
    // "1.1".
    std::string table = DbInfoTable;
    if (!TableExists(table)) return false;
    std::string stored;
    ReadDbInfoDatabaseVersionByName(Name, stored);
    // A database newer than the module counts as current.
    return stored == Version || (!stored.empty() && IsOlderVersion(Version, stored));
}

bool TDSoilDataModule::WriteDatabaseInfo()
{
    WriteDbInfoDatabaseVersionByName(std::string(SoilDatabaseName), std::string(SoilDatabaseVersion));
    return true;
}

// --- Writing --------------------------------------------------------------------------------

bool TDSoilDataModule::WriteMaterials(TDSoilList& SoilList)
{
    // Works in three steps whose order matters: existing rows are renamed or marked as gone, the
    // gone ones are deleted together with their values, and soils whose name is still not stored
    // are inserted. Only names, indexes and numbers of materials are written here, no parameter
    // values. The highest index is read before the deletion, so new indexes also lie above those
    // of the deleted rows.
    if (!InitSQLConnection()) return false;
    std::int32_t maxIndex = FindMaterialsMaxIndex();
    TDNumberedNames names;
    ReadMaterials(names);

    // A material whose name no soil has is renamed after the soil that carries its number,
    // or deleted. Soils that were not read from this database may carry numbers of another
    // origin and so rename materials they have nothing to do with: give such soils the
    // number -1 first.
    std::vector<std::int32_t> gone;
    for (std::size_t i = names.size(); i-- > 0;) {
        if (SoilList.FindByName(names[i].Name)) continue;
        if (const TDObject* renamed = SoilList.FindByNumber(names[i].Number)) {
            WriteMaterialNameByKey(names[i].Number, renamed->Name());
            // The local list has to follow the rename. If row 5 "Clay" becomes "Soft clay" but
            // names still said "Clay", the loop below would not find the soil and would insert it
            // a second time.
            names[i].Name = renamed->Name();
        } else {
            gone.push_back(names[i].Number);
        }
    }
    // A failed deletion does not stop the insertion of new soils; it only makes the method return
    // false at the end.
    const bool deleted = DeleteMaterials(gone);

    // Both queries are held for the whole loop, so each insert can be followed by its read-back
    // without setting the SQL again. GetFreeQuery reserves what it returns, so the second call
    // cannot give the same query.
    TDQuery& insert = GetFreeQuery();
    TQueryHold holdInsert(insert);
    TDQuery& readBack = GetFreeQuery();
    TQueryHold holdReadBack(readBack);
    Logged(*this, "WriteMaterials", [&] {
        insert.SQL = {"INSERT INTO MATERIALS", "(MA_NAME , MA_DESCR, MA_INDEX)",
                      "VALUES (:MaterialName, :MaterialDescr, :MaterialIndex)"};
        readBack.SQL = {"SELECT MAX(MA_NR) AS MA_NR FROM MATERIALS", "WHERE MA_INDEX = :MaterialIndex"};
        for (std::int32_t i = 0; i < SoilList.Count(); ++i) {
            TDSoil& soil = *SoilList.GetSoil(i);
            const bool stored = std::any_of(names.begin(), names.end(), [&](const TDNumberedName& N) {
                return SameText(N.Name, soil.Name());
            });
            if (stored) continue;
            // Tested before the increment, since overflowing a signed integer is undefined
            // behaviour. The exception passes through Logged and so ends up in the log as well.
            if (maxIndex == std::numeric_limits<std::int32_t>::max())
                throw EConvertError("No material index is left above " + IntToStr(maxIndex));
            // Every inserted row gets an index above all stored ones, which makes the index a key
            // for reading the row back. With 12 as the highest index the first new soil is written
            // with 13, and the query for index 13 can only find that row and its MA_NR.
            ++maxIndex;
            insert.SetParamValue("MaterialName", soil.Name());
            insert.SetParamValue("MaterialDescr", "");
            insert.SetParamValue("MaterialIndex", maxIndex);
            insert.ExecSQL();
            // The number the database gave the row, by which the soil is found and renamed.
            readBack.SetParamValue("MaterialIndex", maxIndex);
            readBack.Open();
            soil.Number = readBack.FieldByName("MA_NR").AsInteger();
            readBack.Close();
        }
        insert.Close();
    });
    return deleted;
}

void TDSoilDataModule::WriteMaterialNameByKey(std::int32_t Number, const std::string& Name)
{
    if (!InitSQLConnection()) return;
    TDQuery& query = GetFreeQuery();
    TQueryHold hold(query);
    Logged(*this, "WriteMaterialNameByKey", [&] {
        query.SQL = {"UPDATE Materials", "SET", "MA_NAME = :Name ", "WHERE MA_NR = :MaterialNr"};
        query.SetParamValue("Name", Name);
        query.SetParamValue("MaterialNr", Number);
        query.ExecSQL();
        query.Close();
    });
}

void TDSoilDataModule::DeleteParameterValues(const std::vector<std::int32_t>& Numbers)
{
    // An empty list returns before the connection is opened. The method starts no transaction of
    // its own, so DeleteMaterials can run it inside the one it has begun.
    if (Numbers.empty() || !InitSQLConnection()) return;
    TDQuery& query = GetFreeQuery();
    TQueryHold hold(query);
    DeleteByMaterialNumbers(query, "delete from parametervalues", Numbers);
}

bool TDSoilDataModule::DeleteMaterials(const std::vector<std::int32_t>& Numbers)
{
    // Nothing to delete counts as success, even without a connection; WriteMaterials depends on
    // that when no material is gone.
    if (Numbers.empty()) return true;
    if (!InitSQLConnection()) return false;
    // Values and materials go together or not at all.
    bool started = false;
    // A failure inside the block is not raised but reported as false. Leaving the block destroys
    // the hold first, so the query is closed before Rollback is called. The flag tells the handler
    // whether a transaction is open; it is cleared just before Commit, so a failing Commit is not
    // followed by a Rollback.
    try {
        FConnection->StartTransaction();
        started = true;
        // The values must go first: the foreign key from PARAMETERVALUES to MATERIALS does not let
        // a material be deleted while values still refer to it.
        DeleteParameterValues(Numbers);
        TDQuery& query = GetFreeQuery();
        TQueryHold hold(query);
        DeleteByMaterialNumbers(query, "delete from materials", Numbers);
        started = false;
        FConnection->Commit();
        return true;
    } catch (const Exception&) {
        if (started) {
            try {
                FConnection->Rollback();
            } catch (const Exception&) {
                // Closing the connection rolls back as well.
                Disconnect();
            }
        }
        return false;
    }
}

std::string TDSoilDataModule::NumberListText(const std::vector<std::int32_t>& Numbers)
{
    // The numbers 3, 7 and 12 give "3, 7, 12"; an empty list gives an empty text.
    std::string text;
    for (std::size_t k = 0; k < Numbers.size(); ++k) {
        if (k) text += ", ";
        text += IntToStr(Numbers[k]);
    }
    return text;
}

// --- Scripts and updates --------------------------------------------------------------------

bool TDSoilDataModule::RunScript(std::vector<std::string> Lines)
{
    // The script starts on a fresh connection and leaves the module disconnected; the next method
    // that needs the database opens it again. Anything that was open on the old connection is
    // lost, so no query may be in use when this is called.
    Disconnect();
    if (!InitSQLConnection()) return false;
    bool result = false;
    {
        TDQuery& query = GetFreeQuery();
        TQueryHold hold(query);
        // Each statement has a transaction of its own, so a later one can refer to a table that
        // has just been created and committed. The price is that a failure undoes only its own
        // statement: the ones before it stay in the database. The first failure ends the run.
        for (std::vector<std::string>& statement : SplitScriptStatements(Lines)) {
            bool started = false;
            try {
                query.SQL = std::move(statement);
                FConnection->StartTransaction();
                started = true;
                query.ExecSQL();
                query.Close();
                query.SQL.clear();
                started = false;
                FConnection->Commit();
                // True therefore means that at least one statement ran and that none failed; a
                // script without statements gives false.
                result = true;
            } catch (const Exception&) {
                if (started) {
                    try {
                        FConnection->Rollback();
                    } catch (const Exception&) {
                        // Disconnecting below rolls back as well.
                    }
                }
                result = false;
                break;
            }
        }
    }
    Disconnect();
    return result;
}

bool TDSoilDataModule::RunScriptFile(const std::string& FileName)
{
    // A missing file gives false, whereas a file that exists but cannot be read raises from
    // ReadScriptFile.
    if (!FileExists(FileName)) return false;
    return RunScript(SplitLines(ReadScriptFile(FileName)));
}

bool TDSoilDataModule::CreateTables()
{
    const std::string_view script =
        DatabaseKind == TDatabaseKind::InterBase ? InterBaseTableScript : AccessTableScript;
    return RunScript(SplitLines(script));
}

std::string TDSoilDataModule::DatabaseKindCode() const
{
    return DatabaseKind == TDatabaseKind::InterBase ? "IB" : "AC";
}

std::string TDSoilDataModule::UpdateScriptPrefix(const std::string& DbName) const
{
    // For a database named "Soil" in Access this is "Update_Soil_AC_", and a script file is that
    // prefix, the version and ".sql". The kind code keeps scripts for one engine from being
    // offered to the other.
    return "Update_" + Trim(DbName) + "_" + DatabaseKindCode() + "_";
}

std::string TDSoilDataModule::ScriptDatabaseName(const std::string& ScriptName)
{
    // The 7 is the length of "Update_". The name ends at the next underscore, so
    // "Update_Soil_AC_1.2" gives "Soil"; a database name must not hold an underscore itself. A
    // text of 7 characters or fewer gives an empty name.
    std::string rest = ScriptName.size() > 7 ? ScriptName.substr(7) : std::string();
    const std::size_t underscore = rest.find('_');
    if (underscore != std::string::npos) rest.erase(underscore);
    return Trim(rest);
}

std::string TDSoilDataModule::ScriptVersion(const std::string& ScriptName, const std::string& DbName) const
{
    // The version is whatever follows the prefix, cut by length alone: "Update_Soil_AC_" has 15
    // characters, so "Update_Soil_AC_1.2" gives "1.2". A name no longer than the prefix has no
    // version and gives an empty text.
    const std::size_t prefix = UpdateScriptPrefix(DbName).size();
    return Trim(ScriptName.size() > prefix ? std::string_view(ScriptName).substr(prefix)
                                           : std::string_view());
}

bool TDSoilDataModule::FindUpdateScripts(const std::string& Folder, const std::string& DbName,
                                         const std::string& TargetVersion, std::vector<std::string>& Scripts)
{
    const std::string prefix = UpdateScriptPrefix(DbName);
    // No script at all is no error: nothing to run.
    const std::vector<std::string> files = FindFiles(Folder, "*.sql", 0).value_or(std::vector<std::string>());
    std::string dbVersion;
    ReadDbInfoDatabaseVersionByName(DbName, dbVersion);

    struct TScript {
        std::string File;
        std::string Version;
    };
    std::vector<TScript> scripts;
    for (const std::string& file : files) {
        const std::string name = BaseName(file);
        if (name.find(prefix) == std::string::npos) continue;
        std::string version = ScriptVersion(name, DbName);
        // With version 1.1 stored and 1.3 as the target, scripts for 1.0 and 1.1 are dropped as
        // done, 1.2 and 1.3 are taken, and 1.4 is dropped as too new. Without a stored version
        // nothing counts as done, so everything up to the target is taken.
        if (!SameText(ScriptDatabaseName(name), DbName)) continue;
        // A script for a layout newer than the target, or a step the database has made.
        if (IsOlderVersion(TargetVersion, version)) continue;
        if (!dbVersion.empty() && !IsOlderVersion(dbVersion, version)) continue;
        scripts.push_back({file, std::move(version)});
    }
    // Ascending versions; a script without one comes first, and scripts of the same version
    // keep the order in which they were found.
    std::stable_sort(scripts.begin(), scripts.end(), [](const TScript& A, const TScript& B) {
        // Two scripts that both lack a version compare as equal, which a sort needs for a
        // consistent order.
        if (A.Version.empty() || B.Version.empty()) return A.Version.empty() && !B.Version.empty();
        return CompareVersionStrings(A.Version, B.Version, true) < 0;
    });
    // The result says whether the chain ends at the target, by comparing the version texts
    // exactly. The scripts found are handed over even when it does not, and they are appended, so
    // whatever the caller's vector already held stays in front.
    const bool reachesTarget = std::any_of(scripts.begin(), scripts.end(),
                                           [&](const TScript& S) { return S.Version == TargetVersion; });
    for (TScript& script : scripts) Scripts.push_back(std::move(script.File));
    return reachesTarget;
}

bool TDSoilDataModule::CheckForUpdates(const std::string& Folder, std::vector<std::string>& Scripts)
{
    const std::string name(SoilDatabaseName);
    const std::string version(SoilDatabaseVersion);
    // True with no scripts added means that nothing has to be done. False means that no script for
    // the module's version was found, although Scripts may still have received some.
    if (IsDatabaseVersionCurrent(name, version)) return true;
    return FindUpdateScripts(Folder, name, version, Scripts);
}

bool TDSoilDataModule::RunUpdateScript(const std::string& FileName)
{
    // The database name and the version come from the file name alone, so a renamed script would
    // be judged by its new name. The script is run when the database has no stored version for
    // that name or an older one.
    const std::string name = BaseName(FileName);
    const std::string dbName = ScriptDatabaseName(name);
    const std::string version = ScriptVersion(name, dbName);
    const bool result = Logged(*this, "RunUpdateScript (" + FileName + ")", [&] {
        std::string stored;
        ReadDbInfoDatabaseVersionByName(dbName, stored);
        if (stored.empty() || IsOlderVersion(stored, version)) return RunScriptFile(FileName);
        return true;
    });
    // The table is looked for after the run, since a script may be the one that creates it.
    std::string table = DbInfoTable;
    if (result && TableExists(table)) WriteDbInfoDatabaseVersionByName(dbName, version);
    return result;
}

bool TDSoilDataModule::RunUpdateScripts(const std::vector<std::string>& Scripts, const std::string& DbName)
{
    try {
        for (const std::string& script : Scripts) {
            // Scripts for another database are passed over without counting as a failure. The
            // others run in the order given, which has to be ascending by version, as
            // FindUpdateScripts delivers them. The first failure ends the sequence, and the
            // scripts before it keep their effect.
            if (!SameText(ScriptDatabaseName(BaseName(script)), DbName)) continue;
            if (!RunUpdateScript(script)) return false;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TDSoilDataModule::CreateOrUpdateDatabase(const std::vector<std::string>& Scripts)
{
    const std::string name(SoilDatabaseName);
    // An existing soil database only receives the given scripts. A new one is created in the
    // current layout at once, so the scripts are not run; it is stamped with the module's version,
    // so that a later CheckForUpdates finds it current. The stamp is written only when all tables
    // were made.
    if (IsSoilDatabase(name)) return RunUpdateScripts(Scripts, name);
    const bool created = CreateTables();
    if (created) WriteDbInfoDatabaseVersionByName(name, std::string(SoilDatabaseVersion));
    return created;
}

// --- Log ------------------------------------------------------------------------------------

void TDSoilDataModule::LogError(const std::string& Message)
{
    // Builds the line, tries to append it to the log and then raises it, whether or not the log
    // could be written. Callers can therefore count on not coming back from here, and those that
    // catch the exception must not log it again.
    const TLocalTime now = LocalNow();
    const std::string line = Format("%.4d-%.2d-%.2d %.2d:%.2d:%.2d",
                                    {now.Year, now.Month, now.Day, now.Hour, now.Minute, now.Second}) +
                             "  " + Message;
    // The log text may get a second line with a hint when the message speaks of something that
    // does not exist or was not found, as for a missing table. The exception carries only the
    // first line, so the hint stands in the log alone.
    std::string text = line + "\r\n";
    if (Message.find("exist") != std::string::npos || Message.find("not find") != std::string::npos) {
        std::string name;
        GetSoilDatabaseName(name);
        text +=
            "You probably selected a non " + name + " database or an old database with the wrong format.\r\n";
    }
    // A log that cannot be written, or a folder that cannot be made for it, must not hide the
    // error itself.
    std::string logName;
    try {
        logName = LogFileName();
    } catch (const EInOutError&) {
        // The error goes unlogged.
    }
    TPlatformFile log;
    std::string reason;
    if (!logName.empty() && log.Open(logName, TPlatformFile::TMode::Append, reason) &&
        log.WriteAll(text, reason))
        log.Close(reason);
    throw EDataModuleError(line);
}

}  // namespace vlk

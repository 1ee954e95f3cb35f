/*
 * Tests the data module that loads soils from a soil database, writes material names back, and
 * creates and updates the tables by script. The reading tests write rows to a database file, give
 * the module its name, which also picks the database kind, and compare the loaded soils with a
 * default soil. Tests in which scripts or writes succeed use Firebird and look at the result
 * through a connection of their own; Access files serve for reading and for refused writes. Errors
 * reach the caller as EDataModuleError, with the same text as a line in a log in the module's
 * temporary folder, which is removed with the module.
 */
#include "KdSoilDataModule.h"
#include "FirebirdAvailable.h"

#include "Clock.h"
#include "FileSystem.h"
#include "KdFileUtils.h"
#include "KdSoil.h"
#include "KdSoilDefinition.h"
#include "KdSoilList.h"
#include "KdSoilParameters.h"
#include "SoilDatabaseFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <regex>
#include <string>
#include <vector>

using namespace vlk;

namespace {

// Time stamp, two blanks, message.
const std::string StampPattern = R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}  )";
// The log line that follows certain errors. It is compared in full, so it has to stay equal to the
// module's text.
const std::string Hint =
    "You probably selected a non QrnSoilBase database or an old database with the wrong format.";

bool Matches(const std::string& Text, const std::string& Pattern)
{
    // The whole text has to match, not a part of it. A pattern therefore covers everything from
    // the time stamp to the last character, with literal dots and brackets escaped.
    return std::regex_match(Text, std::regex(Pattern));
}

std::vector<std::string> LogLines(TDSoilDataModule& Module)
{
    // The line end that closes the log gives no extra empty entry, so a log of one message
    // compares equal to a list of one.
    std::vector<std::string> lines = SplitLines(FileBytes(Module.LogFileName()));
    return lines;
}

std::string KindName(const ::testing::TestParamInfo<TDatabaseKind>& Info)
{
    // Used as the suffix of the test names, where only letters, digits and underscores are
    // allowed.
    return Info.param == TDatabaseKind::InterBase ? "Firebird" : "Access";
}

// The keys whose fields differ between two soils.
std::vector<std::string> DifferingKeys(const TDSoil& A, const TDSoil& B)
{
    // Goes through the table of soil fields, so a field added there is compared without a change
    // here. Each entry points to a member of TDSoil, and Type tells which of its member pointers
    // applies.
    std::vector<std::string> keys;
    for (const TSoilField& f : SoilFields()) {
        // A field type without a case in the switch would leave this at true, and such a field
        // would never be listed. A new type needs a case of its own.
        bool same = true;
        switch (f.Type) {
            case sftReal:
                same = A.*f.Real == B.*f.Real;
                break;
            // Colours are kept in an integer member, so both types compare through the same
            // pointer.
            case sftInteger:
            case sftColor:
                same = A.*f.Integer == B.*f.Integer;
                break;
            case sftBoolean:
                same = A.*f.Boolean == B.*f.Boolean;
                break;
            case sftEnumeration:
                same = A.*f.Enumeration == B.*f.Enumeration;
                break;
            case sftText:
                same = A.*f.Text == B.*f.Text;
                break;
        }
        if (!same) keys.emplace_back(f.Key);
    }
    // Sorted so that the expected lists can be written alphabetically, whatever the order of the
    // field table.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Sets up the soil parameters once for each suite that uses or inherits this fixture, and drops
// them after its last test. A test that loads soils belongs on this fixture; the plain TEST cases
// below get no such set-up.
class SoilDataModuleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitializeKdSoilParameters(); }
    static void TearDownTestSuite() { FinalizeKdSoilParameters(); }

    TTestFolder Folder;
};

// --- Reading ------------------------------------------------------------------------------

// Padded and non-ASCII names, two names that differ in case only, an MA_INDEX order that is
// not the order of the names, and value rows that must change nothing.
TSoilDbRows ReadingRows(TDatabaseKind Kind)
{
    // The lists are written as number, name, index for materials, as name, number for parameters
    // and stress tables, and as material, parameter, value for the values.
    TSoilDbRows rows;
    rows.Materials = {
        {1, "  Klei  ", 3}, {2, "Zand", 1}, {3, "klei", 2}, {4, "Veen \xC3\xAB", 4}, {5, "Aarde", 5}};
    // Number 8 is SoilPhi with blanks around it and must still be recognised. Number 7, all in
    // lower case, must not set the field, and number 6 is no key of a soil at all.
    rows.ParameterNames = {
        {"SoilGamDry", 1},     {"SoilSoilType", 2}, {"SoilIsAquifer", 3}, {"SoilStressTableName", 4},
        {"SoilFUndrained", 5}, {"NoSuchKey", 6},    {"soilphi", 7},       {" SoilPhi ", 8}};
    rows.StressTables = {{"A name longer than twenty-five characters", 1}, {"Curve B", 2}};
    // The rows are not grouped by material: those of 3 stand before those of 2. Row {1, 8, 30}
    // gives Klei a SoilPhi of 30, while {1, 6, 99} and {3, 7, 40} must leave no trace. {3, 4, 7}
    // points to a stress table that does not exist.
    rows.Values = {{1, 1, 17.5}, {1, 2, 4},  {1, 3, 2}, {1, 4, 1},  {1, 5, 12.5}, {1, 6, 99}, {1, 8, 30},
                   {3, 4, 7},    {3, 7, 40}, {2, 3, 1}, {2, 1, 18}, {2, 2, 2},    {4, 4, 2}};
    // The keys of a Firebird database allow no value rows of unknown parameters or materials.
    if (Kind == TDatabaseKind::Access) rows.Values.insert(rows.Values.end(), {{2, 0, 5}, {99, 1, 50}});
    return rows;
}

// The base fixture is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SoilDataModuleOnKind : public SoilDataModuleTest, public ::testing::WithParamInterface<TDatabaseKind> {
protected:
    // Only decides whether the test can run. The database is made later by Make, because the tests
    // need different rows.
    void SetUp() override
    {
        if (GetParam() == TDatabaseKind::InterBase) VLK_SKIP_WITHOUT_FIREBIRD();
    }
    // Writes the database under a file name that fits the kind and points the module at it. Call
    // it before the module reads anything.
    std::string Make(const TSoilDbRows& Rows, const std::string& Base = "soil")
    {
        const std::string name = KindFileName(GetParam(), Folder.Path(), Base);
        MakeSoilDb(GetParam(), name, Rows);
        Module.SetDatabaseFileName(name);
        return name;
    }

    TDSoilDataModule Module;
    // The soils keep a pointer to this definition. The lists are local to the tests and so are
    // gone before it.
    TDSoilDefinition Keys;
};

TEST_P(SoilDataModuleOnKind, LoadsEveryMaterialWithItsValuesInOrderOfName)
{
    Make(ReadingRows(GetParam()));
    TDSoilList list;
    list.SetSoilDefinition(&Keys);
    // Loading has to empty the list first, or this soil would turn up beside the five from the
    // database.
    list.AddNew(-1)->SetName("left over");
    Module.LoadSoils(list);

    struct TExpected {
        std::string Name;
        std::int32_t Number;
        std::vector<std::string> Changed;
    };
    // The order ignores case, so "klei" stands next to "Klei"; by byte value it would come after
    // "Zand". Changed lists the fields that differ from a new soil. The row for Aarde, without
    // values, shows that loading alone changes nothing.
    const std::vector<TExpected> expected{
        {"Aarde", 5, {}},
        {"Klei",
         1,
         {"SoilCu", "SoilGamDry", "SoilIsAquifer", "SoilPhi", "SoilSoilType", "SoilStressTableName",
          "SoilStressTableNr"}},
        {"klei", 3, {"SoilStressTableNr"}},
        {"Veen \xC3\xAB", 4, {"SoilStressTableName", "SoilStressTableNr"}},
        {"Zand", 2, {"SoilGamDry", "SoilIsAquifer", "SoilSoilType"}},
    };
    // Stops the test on a wrong count, since the loop below uses the same index for both lists.
    ASSERT_EQ(list.Count(), static_cast<std::int32_t>(expected.size()));
    const TDSoil defaults;
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        const TDSoil& soil = *list.GetSoil(i);
        SCOPED_TRACE(expected[i].Name);
        EXPECT_EQ(soil.Name(), expected[i].Name);
        EXPECT_EQ(soil.Number, expected[i].Number);
        EXPECT_EQ(soil.SoilDefinition, &Keys);
        EXPECT_EQ(DifferingKeys(soil, defaults), expected[i].Changed);
    }
    const TDSoil& klei = *list.GetSoil(1);
    EXPECT_EQ(klei.SoilGamDry, 17.5);
    // Both codes checked here are stored one higher than the value in the soil: 4 gives 3, and 2
    // gives 1 for Zand below.
    EXPECT_EQ(klei.SoilSoilType, 3);  // code 4, Clay
    EXPECT_TRUE(klei.SoilIsAquifer);  // any number but 0
    EXPECT_EQ(klei.SoilStressTableNr, 1);
    // The stored name is cut to its first 25 characters, which end just after "twenty".
    EXPECT_EQ(klei.SoilStressTableName, "A name longer than twenty");
    EXPECT_EQ(klei.SoilCu, 12.5);  // given as SoilFUndrained
    EXPECT_EQ(klei.SoilPhi, 30.0);
    // Stress table 7 is not in the database. The number is kept all the same, and the name stays
    // at its default, which is why only the number is listed as changed above.
    EXPECT_EQ(list.GetSoil(2)->SoilStressTableNr, 7);
    EXPECT_EQ(list.GetSoil(3)->SoilStressTableName, "Curve B");
    EXPECT_EQ(list.GetSoil(4)->SoilSoilType, 1);  // code 2, Sand
    EXPECT_EQ(list.GetSoil(4)->SoilGamDry, 18.0);
    // The log is made by the first error. Unknown keys and values of unknown materials are passed
    // over and do not count as errors.
    EXPECT_FALSE(std::filesystem::exists(Module.LogFileName()));
}

TEST_P(SoilDataModuleOnKind, AnEmptyDatabaseGivesNoSoils)
{
    Make(TSoilDbRows{});
    TDSoilList list;
    // This soil has to go even though the database brings nothing in its place.
    list.AddNew(-1);
    Module.LoadSoils(list);
    EXPECT_EQ(list.Count(), 0);
    // With no materials the highest index is NULL, which reads as 0.
    EXPECT_EQ(Module.FindMaterialsMaxIndex(), 0);
}

TEST_P(SoilDataModuleOnKind, NamesAndPropertiesOfTheTables)
{
    Make(ReadingRows(GetParam()));
    TDNumberedNames names;
    Module.ReadMaterials(names);
    std::vector<std::pair<std::string, std::int32_t>> got;
    for (const auto& n : names) got.emplace_back(n.Name, n.Number);
    // The same order as for loaded soils, with the blanks around Klei trimmed off.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, std::int32_t>>{
                       {"Aarde", 5}, {"Klei", 1}, {"klei", 3}, {"Veen \xC3\xAB", 4}, {"Zand", 2}}));
    EXPECT_EQ(Module.FindMaterialsMaxIndex(), 5);

    Module.ReadParameterNames(names);
    // Parameters 7 and 8 both match once case and blanks are ignored, and the earlier one is
    // given.
    EXPECT_EQ(TDSoilDataModule::ParameterNumberOfName("SOILPHI", names), 7);  // the first of either case
    // -1 means not found. That SoilFUndrained fills SoilCu when values are read plays no part in
    // this lookup by name.
    EXPECT_EQ(TDSoilDataModule::ParameterNumberOfName("SoilCu", names), -1);

    Module.ReadParameterProperties();
    ASSERT_EQ(Module.ParameterProperties.size(), 8u);
    const TParameterProperty phi = Module.GetParameterProperty(8);
    // The stored name has blanks around it; the property holds it trimmed.
    EXPECT_EQ(phi.Name, "SoilPhi");
    EXPECT_EQ(phi.Kind, pkFixed);
    EXPECT_EQ(Module.GetParameterProperty(2).Kind, pkSet);
    EXPECT_EQ(Module.GetParameterProperty(3).Kind, pkBoolean);
    // A parameter that is in the table but is no soil key still gets a property, of the general
    // kind and with flag 0. That sets it apart from a number that is not in the table, which gives
    // -1 and an empty name below.
    const TParameterProperty unknown = Module.GetParameterProperty(6);
    EXPECT_EQ(unknown.Name, "NoSuchKey");
    EXPECT_EQ(unknown.Kind, pkGeneral);
    EXPECT_EQ(unknown.Flag, 0);
    const TParameterProperty none = Module.GetParameterProperty(42);
    EXPECT_EQ(none.Number, -1);
    EXPECT_EQ(none.Name, "");

    // The name is passed by reference and comes back in the database's own spelling, so the
    // argument has to be a variable.
    std::string table = "parametervalues";
    EXPECT_TRUE(Module.TableExists(table));
    EXPECT_EQ(table, "PARAMETERVALUES");
    table = "NoTable";
    EXPECT_FALSE(Module.TableExists(table));
}

TEST_P(SoilDataModuleOnKind, ValuesOfMaterialsThatTheListDoesNotHoldAreLeftAlone)
{
    Make(ReadingRows(GetParam()));
    TDSoilList list;
    // Values find their soil by number and not by name: number 2 takes the values of Zand under
    // another name. Rows of the other materials add no soil to the list.
    TDSoil* zand = list.AddNew(-1);
    zand->SetName("Another name");
    zand->Number = 2;
    Module.ReadParameterValues(list);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(zand->SoilGamDry, 18.0);
    EXPECT_TRUE(zand->SoilIsAquifer);
}

TEST_P(SoilDataModuleOnKind, RepeatedReadsKeepThePoolSmall)
{
    Make(ReadingRows(GetParam()));
    TDSoilList list;
    Module.LoadSoils(list);
    // Loading runs several queries one after the other, and one object can serve them all as long
    // as each is closed before the next. A query left open would force a second one into the pool,
    // and the size would no longer be 1.
    const std::size_t pool = Module.QueryPool().size();
    EXPECT_EQ(pool, 1u);
    Module.LoadSoils(list);
    Module.IsCurrentVersion();
    EXPECT_EQ(Module.QueryPool().size(), pool);
    for (const auto& query : Module.QueryPool()) EXPECT_FALSE(query->InUse);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SoilDataModuleOnKind,
                         ::testing::Values(TDatabaseKind::InterBase, TDatabaseKind::Access), KindName);

TEST_F(SoilDataModuleTest, AValueThatTheSoilRefusesIsReportedWithMaterialAndKey)
{
    TSoilDbRows rows;
    rows.Materials = {{1, "Klei", 1}, {2, "Zand", 2}};
    rows.ParameterNames = {{"SoilGamDry", 1}, {"SoilPhi", 2}};
    // The infinity can be stored in the database but is refused by the soil, so the failure comes
    // while the values are read and not while the file is made.
    rows.Values = {{1, 1, 17}, {2, 2, std::numeric_limits<double>::infinity()}};
    WriteSoilDbMdb(Folder.Path() + "soil.mdb", rows);
    TDSoilDataModule module;
    module.SetDatabaseFileName(Folder.Path() + "soil.mdb");
    TDSoilList list;
    const std::string message = MessageOf<EDataModuleError>([&] { module.LoadSoils(list); });
    // After the stamp come the method, the material with its number, the parameter, and then the
    // reason. The reason is matched loosely because its wording belongs to the soil.
    EXPECT_TRUE(Matches(
        message, StampPattern + "ReadParameterValues: material \"Zand\" \\(2\\), parameter \"SoilPhi\": .+"))
        << message;
    // The raised text and the log line are the same, stamp included, and no hint follows this kind
    // of error.
    EXPECT_EQ(LogLines(module), (std::vector<std::string>{message}));
    // The soils stay with the values read before.
    ASSERT_EQ(list.Count(), 2);
    // The refused value is not stored, so SoilPhi is still 0.
    EXPECT_EQ(list.GetSoil(1)->SoilPhi, 0.0);
}

// --- Name and version ---------------------------------------------------------------------

TEST_F(SoilDataModuleTest, NameAndVersionOfADatabase)
{
    struct TCase {
        const char* Name;
        std::optional<std::string> Stored;
        bool SoilDatabase;
        bool Current;
    };
    const std::vector<TCase> cases{
        {"NoDbInfo", std::nullopt, true, false},       {"Current", std::string("1.0.0.0"), true, true},
        {"Newer", std::string("1.0.0.1"), true, true}, {"Older", std::string("0.9"), true, false},
        {"Empty", std::string(""), true, false},       {"NewerMajor", std::string("2"), true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSoilDbRows rows;
        rows.Version = c.Stored;
        // Each case has a file of its own, so no rows or log lines carry over to the next.
        const std::string file = Folder.Path() + c.Name + ".mdb";
        WriteSoilDbMdb(file, rows);
        TDSoilDataModule module;
        module.SetDatabaseFileName(file);
        EXPECT_EQ(module.IsSoilDatabase("QrnSoilBase"), c.SoilDatabase);
        EXPECT_EQ(module.IsSoilDatabase("qrnsoilbase"), c.SoilDatabase);
        EXPECT_FALSE(module.IsSoilDatabase("OtherBase"));
        EXPECT_EQ(module.IsCurrentVersion(), c.Current);
        // A name without a stored version must clear the variable; otherwise the caller would go
        // on with an old value.
        std::string version = "stale";
        module.ReadDbInfoDatabaseVersionByName("QrnSoilBase", version);
        EXPECT_EQ(version, c.Stored.value_or(""));
    }
}

TEST_F(SoilDataModuleTest, AFileWithoutTheTablesIsNoSoilDatabase)
{
    std::string reason;
    // A valid Access file holding one table that has nothing to do with soils.
    ASSERT_TRUE(
        WriteMdbFile(Folder.Path() + "other.mdb", {{"OTHER", {{"X", TMdbType::Long, 0}}, {}}}, reason));
    TDSoilDataModule module;
    module.SetDatabaseFileName(Folder.Path() + "other.mdb");
    // The two questions answer false without raising, whereas loading from the same file raises.
    // Callers can therefore ask before they load.
    EXPECT_FALSE(module.IsSoilDatabase("QrnSoilBase"));
    EXPECT_FALSE(module.IsCurrentVersion());
    const std::string message = MessageOf<EDataModuleError>([&] {
        TDSoilList list;
        module.LoadSoils(list);
    });
    EXPECT_TRUE(Matches(message, StampPattern + "ReadMaterials: .*MATERIALS.*")) << message;
}

// --- Scripts ------------------------------------------------------------------------------

// The first words of each statement, as far as the name of what it makes.
std::vector<std::string> StatementHeads(std::string_view Script)
{
    // Reduces a statement to the start of its first line: "CREATE TABLE MATERIALS (" becomes
    // "CREATE TABLE MATERIALS". A first line without " (" is kept whole, as for a trigger.
    std::vector<std::string> heads;
    for (const auto& statement : SplitScriptStatements(SplitLines(Script))) {
        // Needs at least one line in each statement. The splitter drops empty ones, as a test
        // below checks.
        const std::string& first = statement.front();
        const std::size_t cut = first.find(" (");
        heads.push_back(cut == std::string::npos ? first : first.substr(0, cut));
    }
    return heads;
}

TEST(SoilDataModuleScripts, TheTableScriptsSplitIntoTheirStatements)
{
    std::vector<std::string> interBase;
    std::vector<std::string> access;
    // Each table with the prefix used in the names of its generator and trigger. MATERIALS with MA
    // gives MA_NR_GEN and CREATE_MA_NR.
    const std::vector<std::pair<std::string, std::string>> tables{
        {"DBINFO", "DI"},         {"APPLICATIONINFO", "AI"}, {"MATERIALS", "MA"},
        {"PARAMETERNAMES", "PN"}, {"PARAMETERVALUES", "PV"}, {"SIGMATAUNAMES", "ST"},
        {"SIGMATAUVALUES", "SV"}};
    for (const auto& [table, key] : tables) {
        // Seven tables give three statements each on Firebird and one on Access. With the three
        // foreign keys that makes 24 and 10 statements. The order is part of the check.
        interBase.push_back("CREATE TABLE " + table);
        interBase.push_back("CREATE GENERATOR " + key + "_NR_GEN");
        interBase.push_back("CREATE TRIGGER CREATE_" + key + "_NR FOR " + table);
        access.push_back("CREATE TABLE " + table);
    }
    for (const char* fk : {"ALTER TABLE PARAMETERVALUES ADD CONSTRAINT FK_PARAMETE_RELATION__MATERIAL",
                           "ALTER TABLE PARAMETERVALUES ADD CONSTRAINT FK_PARAMETE_RELATION__PARAMETE",
                           "ALTER TABLE SIGMATAUVALUES ADD CONSTRAINT FK_SIGMATAU_RELATION__SIGMATAU"}) {
        // The foreign keys come after all tables, since each refers to two of them.
        interBase.push_back(fk);
        access.push_back(fk);
    }
    EXPECT_EQ(StatementHeads(InterBaseTableScript), interBase);
    EXPECT_EQ(StatementHeads(AccessTableScript), access);

    // Each trigger keeps its whole body, semicolon and all.
    for (const auto& statement : SplitScriptStatements(SplitLines(InterBaseTableScript))) {
        // A rfind that may only look at position 0 tests for the start of the line, so tables,
        // generators and keys are skipped.
        if (statement.front().rfind("CREATE TRIGGER", 0) != 0) continue;
        // The lines below are read by index up to 5, so a shorter statement has to stop the test
        // here. The semicolon within the body must not have split the trigger.
        ASSERT_EQ(statement.size(), 6u) << statement.front();
        EXPECT_EQ(statement[1], "ACTIVE BEFORE INSERT POSITION 0");
        EXPECT_EQ(statement[3], "BEGIN");
        EXPECT_EQ(statement[5], "END");
    }
}

TEST(SoilDataModuleScripts, StatementsEndAtEmptyLinesAndAtSlashLines)
{
    // Four things end a statement here: an empty line, a line of blanks or tabs only, a single
    // slash, and a line that begins with a slash, whose text is dropped. Blanks at the start of a
    // line and a carriage return at its end are removed.
    const std::vector<std::string> lines{
        "  CREATE TABLE A (",        "X INTEGER)\r", "",   "",        "/", "CREATE TABLE B (Y INTEGER)",
        "/ a comment line, dropped", "SELECT 1",     "\t", "SELECT 2"};
    const std::vector<std::vector<std::string>> expected{
        {"CREATE TABLE A (", "X INTEGER)"}, {"CREATE TABLE B (Y INTEGER)"}, {"SELECT 1"}, {"SELECT 2"}};
    EXPECT_EQ(SplitScriptStatements(lines), expected);
    EXPECT_TRUE(SplitScriptStatements({"", "/", "  ", "/* nothing */"}).empty());
    // Both kinds of line end are taken. The empty line in the middle has to be kept, because it
    // separates statements.
    EXPECT_EQ(SplitLines("a\r\nb\n\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
}

// Starts from a Firebird database without tables. What the module does to it is checked through
// separate connections and not through the module itself.
class SoilDataModuleFirebird : public SoilDataModuleTest {
protected:
    void SetUp() override
    {
        VLK_SKIP_WITHOUT_FIREBIRD();
        File = Folder.Path() + "soil.fdb";
        CreateEmptyFirebird(File);
        Module.SetDatabaseFileName(File);
    }

    std::vector<std::vector<std::string>> Rows(const std::string& Sql, const std::vector<std::string>& Fields)
    {
        // A new connection for each query sees only what the module has committed. It is gone when
        // the call returns, so it does not hold tables that a later step wants to change.
        TDConnection connection;
        ConnectFirebird(connection, File);
        return QueryRows(connection, Sql, Fields);
    }

    // The query has to name its one column N. The values are sorted as text, so the SQL needs no
    // ORDER BY.
    std::vector<std::string> Column(const std::string& Sql)
    {
        std::vector<std::string> values;
        for (const auto& row : Rows(Sql, {"N"})) values.push_back(row[0]);
        std::sort(values.begin(), values.end());
        return values;
    }

    std::string File;
    TDSoilDataModule Module;
};

TEST_F(SoilDataModuleFirebird, ScriptsRunStatementByStatementUpToTheFirstThatFails)
{
    // Three statements: the slash and the comment line separate them, and T2 is spread over three
    // lines. The connection is closed again afterwards.
    EXPECT_TRUE(Module.RunScript({"CREATE TABLE T1 (A INTEGER)", "/", "CREATE TABLE T2 (", "B INTEGER", ")",
                                  "", "/* made by hand */", "INSERT INTO T1 (A) VALUES (1)"}));
    EXPECT_FALSE(Module.Connection().GetConnected());
    // The first statement stays done, the second fails, and the third is not tried. That is why T3
    // is among the tables below and T4 is not.
    EXPECT_FALSE(Module.RunScript({"CREATE TABLE T3 (C INTEGER)", "", "INSERT INTO NO_TABLE VALUES (1)", "",
                                   "CREATE TABLE T4 (D INTEGER)"}));
    // A script without a single statement counts as failed, just like a script file that does not
    // exist.
    EXPECT_FALSE(Module.RunScript({"", "/", "   "}));
    EXPECT_FALSE(Module.RunScriptFile(Folder.Path() + "missing.sql"));
    EXPECT_EQ(Column("SELECT TRIM(RDB$RELATION_NAME) AS N FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0"),
              (std::vector<std::string>{"T1", "T2", "T3"}));
    EXPECT_EQ(Column("SELECT A AS N FROM T1"), (std::vector<std::string>{"1"}));
    // A failing statement is no error of the log.
    EXPECT_FALSE(std::filesystem::exists(Module.LogFileName()));
}

TEST_F(SoilDataModuleFirebird, ANewDatabaseGetsEveryTableKeyAndTriggerAndItsName)
{
    // An empty list of scripts is enough, as the tables come from the module's own script.
    ASSERT_TRUE(Module.CreateOrUpdateDatabase({}));

    const std::vector<std::string> tables{"APPLICATIONINFO", "DBINFO",          "MATERIALS",
                                          "PARAMETERNAMES",  "PARAMETERVALUES", "SIGMATAUNAMES",
                                          "SIGMATAUVALUES"};
    // The system flag keeps Firebird's own tables out of the list.
    EXPECT_EQ(Column("SELECT TRIM(RDB$RELATION_NAME) AS N FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0"),
              tables);
    EXPECT_EQ(Column("SELECT TRIM(RDB$GENERATOR_NAME) AS N FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0"),
              (std::vector<std::string>{"AI_NR_GEN", "DI_NR_GEN", "MA_NR_GEN", "PN_NR_GEN", "PV_NR_GEN",
                                        "ST_NR_GEN", "SV_NR_GEN"}));
    // Before insert (type 1), position 0, active, one per table.
    EXPECT_EQ(Column("SELECT TRIM(RDB$TRIGGER_NAME) || ' ' || TRIM(RDB$RELATION_NAME) AS N FROM RDB$TRIGGERS "
                     "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$TRIGGER_TYPE = 1 AND RDB$TRIGGER_SEQUENCE = 0 "
                     "AND RDB$TRIGGER_INACTIVE = 0"),
              (std::vector<std::string>{"CREATE_AI_NR APPLICATIONINFO", "CREATE_DI_NR DBINFO",
                                        "CREATE_MA_NR MATERIALS", "CREATE_PN_NR PARAMETERNAMES",
                                        "CREATE_PV_NR PARAMETERVALUES", "CREATE_ST_NR SIGMATAUNAMES",
                                        "CREATE_SV_NR SIGMATAUVALUES"}));
    std::vector<std::string> primaryKeys;
    // Each primary key is named after its table. The table names are already sorted, so the
    // expected list is too.
    for (const std::string& t : tables) primaryKeys.push_back("PK_" + t + " " + t);
    EXPECT_EQ(Column("SELECT TRIM(RDB$CONSTRAINT_NAME) || ' ' || TRIM(RDB$RELATION_NAME) AS N "
                     "FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"),
              primaryKeys);
    // Each foreign key with the table it refers to.
    EXPECT_EQ(Column("SELECT TRIM(c.RDB$CONSTRAINT_NAME) || ' ' || TRIM(c.RDB$RELATION_NAME) || ' ' || "
                     "TRIM(p.RDB$RELATION_NAME) AS N FROM RDB$RELATION_CONSTRAINTS c "
                     "JOIN RDB$REF_CONSTRAINTS r ON r.RDB$CONSTRAINT_NAME = c.RDB$CONSTRAINT_NAME "
                     "JOIN RDB$RELATION_CONSTRAINTS p ON p.RDB$CONSTRAINT_NAME = r.RDB$CONST_NAME_UQ "
                     "WHERE c.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"),
              (std::vector<std::string>{"FK_PARAMETE_RELATION__MATERIAL PARAMETERVALUES MATERIALS",
                                        "FK_PARAMETE_RELATION__PARAMETE PARAMETERVALUES PARAMETERNAMES",
                                        "FK_SIGMATAU_RELATION__SIGMATAU SIGMATAUVALUES SIGMATAUNAMES"}));
    // The row was inserted without a look at other rows: the trigger has given it number 1, and
    // the version is the one that counts as current.
    EXPECT_EQ(
        Rows("SELECT DI_NR, DI_DBNAME, DI_DBVERSION FROM DBINFO", {"DI_NR", "DI_DBNAME", "DI_DBVERSION"}),
        (std::vector<std::vector<std::string>>{{"1", "QrnSoilBase", "1.0.0.0"}}));
    EXPECT_TRUE(Module.IsSoilDatabase("QrnSoilBase"));
    EXPECT_TRUE(Module.IsCurrentVersion());

    // The second call finds a soil database and runs its update scripts.
    PutFile(Folder.Path() + "Update_QrnSoilBase_IB_1.0.0.1.sql",
            "CREATE TABLE EXTRA (\r\n  E INTEGER\r\n)\r\n\r\nINSERT INTO EXTRA (E) VALUES (7)\r\n");
    // Belongs to another database by its name. It is passed over without making the update fail,
    // and its table must not appear below.
    PutFile(Folder.Path() + "Update_OtherBase_IB_1.0.0.2.sql", "CREATE TABLE OTHER_ONE (O INTEGER)\n");
    EXPECT_TRUE(Module.CreateOrUpdateDatabase({Folder.Path() + "Update_QrnSoilBase_IB_1.0.0.1.sql",
                                               Folder.Path() + "Update_OtherBase_IB_1.0.0.2.sql"}));
    // The script itself does not touch the version. The new one comes from its file name and is
    // stored in the existing row, so there is still just one.
    EXPECT_EQ(Rows("SELECT DI_DBNAME, DI_DBVERSION FROM DBINFO", {"DI_DBNAME", "DI_DBVERSION"}),
              (std::vector<std::vector<std::string>>{{"QrnSoilBase", "1.0.0.1"}}));
    EXPECT_EQ(Column("SELECT E AS N FROM EXTRA"), (std::vector<std::string>{"7"}));
    EXPECT_EQ(
        Column(
            "SELECT TRIM(RDB$RELATION_NAME) AS N FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'OTHER_ONE'"),
        std::vector<std::string>{});
    // A step the database has made does not run again.
    EXPECT_TRUE(Module.RunUpdateScript(Folder.Path() + "Update_QrnSoilBase_IB_1.0.0.1.sql"));
    // A second run would have failed on the existing table or added another 7. The call still
    // reports success, so a step already made is no obstacle to an update.
    EXPECT_EQ(Column("SELECT E AS N FROM EXTRA"), (std::vector<std::string>{"7"}));
}

TEST_F(SoilDataModuleFirebird, AFailingUpdateScriptStopsTheUpdate)
{
    ASSERT_TRUE(Module.CreateOrUpdateDatabase({}));
    PutFile(Folder.Path() + "Update_QrnSoilBase_IB_1.0.0.1.sql", "CREATE TABLE STEP1 (A INTEGER)\n");
    PutFile(Folder.Path() + "Update_QrnSoilBase_IB_1.0.0.2.sql", "INSERT INTO NO_TABLE VALUES (1)\n");
    PutFile(Folder.Path() + "Update_QrnSoilBase_IB_1.0.0.3.sql", "CREATE TABLE STEP3 (A INTEGER)\n");
    std::vector<std::string> scripts;
    for (const char* v : {"1.0.0.1", "1.0.0.2", "1.0.0.3"})
        scripts.push_back(Folder.Path() + "Update_QrnSoilBase_IB_" + v + ".sql");
    EXPECT_FALSE(Module.RunUpdateScripts(scripts, "qrnsoilbase"));
    EXPECT_EQ(Rows("SELECT DI_DBVERSION FROM DBINFO", {"DI_DBVERSION"}),
              (std::vector<std::vector<std::string>>{{"1.0.0.1"}}));
    EXPECT_EQ(
        Column(
            "SELECT TRIM(RDB$RELATION_NAME) AS N FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING 'STEP'"),
        (std::vector<std::string>{"STEP1"}));
    // One query serves every script.
    EXPECT_EQ(Module.QueryPool().size(), 1u);
}

TEST_F(SoilDataModuleFirebird, WritingMaterialsRenamesDeletesAndAddsByTheDatabasesNumbers)
{
    ASSERT_TRUE(Module.CreateOrUpdateDatabase({}));
    // Changes of the tables' structure want no other attachment to hold them.
    Module.Disconnect();
    {
        // Numbers that differ from the positions, so that a number taken from MA_INDEX shows.
        TDConnection connection;
        ConnectFirebird(connection, File);
        // The next number from the generator is 41, far from any position in the list.
        ExecuteSql(connection, {"SET GENERATOR MA_NR_GEN TO 40"});
    }
    TDSoilList list;
    list.AddNew(-1)->SetName("Klei");
    list.AddNew(-1)->SetName("Zand");
    EXPECT_TRUE(Module.WriteMaterials(list));
    // Writing puts the number that the database gave to each new material into its soil. New soils
    // start at -1, and the next write finds the material again by this number.
    EXPECT_EQ(list.GetSoil(0)->Number, 41);
    EXPECT_EQ(list.GetSoil(1)->Number, 42);
    Module.Disconnect();
    {
        TDConnection connection;
        ConnectFirebird(connection, File);
        ExecuteSql(connection, {"INSERT INTO PARAMETERNAMES (PN_NAME) VALUES ('SoilPhi')"});
        // One value for Zand, number 42, and one for Klei, number 41, so that the write below has
        // something to delete and something to keep.
        ExecuteSql(connection, {"INSERT INTO PARAMETERVALUES (MA_NR, PN_NR, PV_VALUE) VALUES (42, 1, 30)"});
        ExecuteSql(connection, {"INSERT INTO PARAMETERVALUES (MA_NR, PN_NR, PV_VALUE) VALUES (41, 1, 20)"});
    }

    // Klei is renamed by its number, Zand goes with its values, Veen is new.
    list.GetSoil(0)->SetName("Clay");
    // Removing a soil from the list is what deletes its material at the next write: numbers in the
    // database that the list no longer holds go.
    list.RemoveAndFreeItem(list.GetSoil(1));
    list.AddNew(-1)->SetName("Veen");
    EXPECT_TRUE(Module.WriteMaterials(list));
    EXPECT_EQ(list.GetSoil(1)->Number, 43);
    // Clay keeps number 41 and index 1, so it was updated and not added again. Veen gets index 3
    // although it is second in the list; index 2 was Zand's and is not given out again here.
    EXPECT_EQ(Rows("SELECT MA_NR, MA_NAME, MA_INDEX FROM MATERIALS ORDER BY MA_NR",
                   {"MA_NR", "MA_NAME", "MA_INDEX"}),
              (std::vector<std::vector<std::string>>{{"41", "Clay", "1"}, {"43", "Veen", "3"}}));
    // The value of 42 went with its material, and the rename left that of 41 alone.
    EXPECT_EQ(Rows("SELECT MA_NR, PV_VALUE FROM PARAMETERVALUES", {"MA_NR", "PV_VALUE"}),
              (std::vector<std::vector<std::string>>{{"41", "20"}}));

    // A material that cannot go keeps its values too.
    Module.Disconnect();
    {
        TDConnection connection;
        ConnectFirebird(connection, File);
        // This foreign key makes the database refuse to delete material 41.
        ExecuteSql(connection, {"CREATE TABLE HOLDS (MA_NR INTEGER REFERENCES MATERIALS (MA_NR))"});
        ExecuteSql(connection, {"INSERT INTO HOLDS (MA_NR) VALUES (41)"});
    }
    // The values and the material have to go together or not at all. Deleting only the values
    // would leave a material without its data, so the value 20 must still be there afterwards.
    EXPECT_FALSE(Module.DeleteMaterials({41}));
    list.RemoveAndFreeItem(list.GetSoil(0));
    // The list holds only Veen now, so the write tries to delete 41 as well and reports the same
    // failure.
    EXPECT_FALSE(Module.WriteMaterials(list));
    EXPECT_EQ(Rows("SELECT MA_NR, PV_VALUE FROM PARAMETERVALUES", {"MA_NR", "PV_VALUE"}),
              (std::vector<std::vector<std::string>>{{"41", "20"}}));
    EXPECT_EQ(Rows("SELECT MA_NR FROM MATERIALS ORDER BY MA_NR", {"MA_NR"}),
              (std::vector<std::vector<std::string>>{{"41"}, {"43"}}));
    // Nothing to delete is a success.
    EXPECT_TRUE(Module.DeleteMaterials({}));
    // Refused deletions are reported by the result alone; they leave no line in the log.
    EXPECT_FALSE(std::filesystem::exists(Module.LogFileName()));
}

TEST_F(SoilDataModuleTest, AnAccessDatabaseCannotBeWritten)
{
    TSoilDbRows rows;
    rows.Materials = {{1, "Klei", 1}};
    WriteSoilDbMdb(Folder.Path() + "soil.mdb", rows);
    TDSoilDataModule module;
    module.SetDatabaseFileName(Folder.Path() + "soil.mdb");
    // Creating tables and deleting materials answer false on a read-only database, whereas
    // WriteMaterials below raises and logs.
    EXPECT_FALSE(module.CreateTables());
    EXPECT_FALSE(module.DeleteMaterials({1}));

    TDSoilList list;
    module.LoadSoils(list);
    list.AddNew(-1)->SetName("Nieuw");
    const std::string message = MessageOf<EDataModuleError>([&] { module.WriteMaterials(list); });
    EXPECT_TRUE(Matches(
        message,
        StampPattern + "WriteMaterials: Access database \".*soil\\.mdb\" is read-only on this system"))
        << message;
    // The message speaks of neither a missing thing nor a failed search, so no hint follows it.
    EXPECT_EQ(LogLines(module), (std::vector<std::string>{message}));
    // The refused soil keeps -1, so it still counts as new.
    EXPECT_EQ(list.GetSoil(1)->Number, -1);
}

// --- Update scripts -----------------------------------------------------------------------

TEST_F(SoilDataModuleTest, UpdateScriptsOfThisDatabaseKindAndLayoutInOrderOfVersion)
{
    const std::string scripts = Folder.Path() + "scripts/";
    // Among the right names stand scripts of the other kind and of another database, one with an
    // empty version, one with a .txt extension and one without the pattern. The extension .SQL in
    // upper case has to be accepted.
    for (const char* name :
         {"Update_QrnSoilBase_AC_1.0.0.3.sql", "Update_QrnSoilBase_AC_1.0.0.2.SQL",
          "Update_QrnSoilBase_AC_1.0.0.10.sql", "Update_QrnSoilBase_AC_1.0.0.1.sql",
          "Update_QrnSoilBase_AC_1.0.0.0.sql", "Update_QrnSoilBase_AC_1.0.0.11.sql",
          "Update_QrnSoilBase_AC_.sql", "Update_QrnSoilBase_IB_1.0.0.3.sql",
          "Update_OtherBase_AC_1.0.0.3.sql", "Update_QrnSoilBase_AC_1.0.0.4.txt", "notes.sql"})
        PutFile(scripts + name, "SELECT 1\n");
    // Fits by its name, but subfolders are not searched.
    PutFile(scripts + "sub/Update_QrnSoilBase_AC_1.0.0.5.sql", "SELECT 1\n");

    struct TCase {
        const char* Name;
        std::optional<std::string> Stored;
        std::string Target;
        std::vector<std::string> Expected;
        bool Result;
    };
    const std::vector<TCase> cases{
        {"AboveTheStoredVersion",
         std::string("1.0.0.1"),
         "1.0.0.10",
         {"Update_QrnSoilBase_AC_1.0.0.2.SQL", "Update_QrnSoilBase_AC_1.0.0.3.sql",
          "Update_QrnSoilBase_AC_1.0.0.10.sql"},
         true},
        {"TargetNotReached",
         std::string("1.0.0.1"),
         "1.0.0.9",
         {"Update_QrnSoilBase_AC_1.0.0.2.SQL", "Update_QrnSoilBase_AC_1.0.0.3.sql"},
         false},
        {"NoStoredVersion",
         std::nullopt,
         "1.0.0.2",
         {"Update_QrnSoilBase_AC_.sql", "Update_QrnSoilBase_AC_1.0.0.0.sql",
          "Update_QrnSoilBase_AC_1.0.0.1.sql", "Update_QrnSoilBase_AC_1.0.0.2.SQL"},
         true},
        {"NothingLeft", std::string("1.0.0.11"), "1.0.0.11", {}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSoilDbRows rows;
        rows.Version = c.Stored;
        WriteSoilDbMdb(Folder.Path() + c.Name + ".mdb", rows);
        TDSoilDataModule module;
        module.SetDatabaseFileName(Folder.Path() + c.Name + ".mdb");
        // Found scripts are added behind what the list already holds, so a caller that wants only
        // new ones starts with an empty list.
        std::vector<std::string> found{"kept"};
        EXPECT_EQ(module.FindUpdateScripts(scripts, "QrnSoilBase", c.Target, found), c.Result);
        std::vector<std::string> expected{"kept"};
        for (const std::string& name : c.Expected) expected.push_back(scripts + name);
        EXPECT_EQ(found, expected);
    }
}

TEST_F(SoilDataModuleTest, AFolderWithoutScriptsGivesNone)
{
    TSoilDbRows rows;
    // Older than the current version, so there would be something to update if scripts were found.
    rows.Version = "0.9";
    WriteSoilDbMdb(Folder.Path() + "soil.mdb", rows);
    TDSoilDataModule module;
    module.SetDatabaseFileName(Folder.Path() + "soil.mdb");
    std::filesystem::create_directory(Folder.Path() + "empty");
    std::vector<std::string> scripts;
    EXPECT_FALSE(module.CheckForUpdates(Folder.Path() + "empty", scripts));
    // A folder that does not exist is treated like an empty one and raises nothing.
    EXPECT_FALSE(module.CheckForUpdates(Folder.Path() + "missing", scripts));
    EXPECT_TRUE(scripts.empty());
}

TEST(SoilDataModuleScripts, NamesOfUpdateScripts)
{
    TDSoilDataModule module;
    EXPECT_EQ(module.DatabaseKind, TDatabaseKind::InterBase);
    // Blanks around the name are dropped, and the code of the kind is part of the prefix. IB
    // stands there because no file name has changed the kind yet.
    EXPECT_EQ(module.UpdateScriptPrefix(" QrnSoilBase "), "Update_QrnSoilBase_IB_");
    // The extension is compared without regard to case.
    module.SetDatabaseFileName("soil.MDB");
    EXPECT_EQ(module.DatabaseKind, TDatabaseKind::Access);
    module.SetDatabaseFileName("soil.txt");
    EXPECT_EQ(module.DatabaseKind, TDatabaseKind::Access);
    EXPECT_EQ(module.DatabaseKindCode(), "AC");
    // The name is what stands between the first and the second underscore. Without a second
    // underscore it runs to the end, and without any it is empty.
    EXPECT_EQ(TDSoilDataModule::ScriptDatabaseName("Update_QrnSoilBase_AC_1.0.0.1"), "QrnSoilBase");
    EXPECT_EQ(TDSoilDataModule::ScriptDatabaseName("Update_QrnSoilBase"), "QrnSoilBase");
    EXPECT_EQ(TDSoilDataModule::ScriptDatabaseName("Update"), "");
    // What follows the prefix is the version, with the blank at the end removed. A name shorter
    // than the prefix gives an empty version.
    EXPECT_EQ(module.ScriptVersion("Update_QrnSoilBase_AC_1.0.0.1 ", "QrnSoilBase"), "1.0.0.1");
    EXPECT_EQ(module.ScriptVersion("Update_Qrn", "QrnSoilBase"), "");
    // The form that fits between the brackets of an SQL IN. An empty list gives empty text, which
    // SQL does not accept there, so callers must handle that case before they build the statement.
    EXPECT_EQ(TDSoilDataModule::NumberListText({3, 7, 12}), "3, 7, 12");
    EXPECT_EQ(TDSoilDataModule::NumberListText({}), "");
}

// --- Connection and log -------------------------------------------------------------------

TEST_F(SoilDataModuleTest, AMissingFileIsLoggedAndRaisedWithTheSameLine)
{
    TDSoilDataModule module;
    module.SetDatabaseFileName(Folder.Path() + "missing.mdb");
    const std::string message = MessageOf<EDataModuleError>([&] { module.InitSQLConnection(); });
    EXPECT_TRUE(
        Matches(message, StampPattern + "InitSQLConnection: Could not find file '.*missing\\.mdb'\\."))
        << message;
    // "Could not find" in the message brings the hint as a second line. The hint is only in the
    // log, not in the raised text.
    EXPECT_EQ(LogLines(module), (std::vector<std::string>{message, Hint}));

    // A second failure adds its own line.
    const std::string second = MessageOf<EDataModuleError>([&] { module.IsSoilDatabase("QrnSoilBase"); });
    // New lines are added behind the old ones. IsSoilDatabase raises here, because the file cannot
    // be opened at all; for a file that opens but lacks the tables it answers false.
    EXPECT_EQ(LogLines(module), (std::vector<std::string>{message, Hint, second, Hint}));
}

TEST_F(SoilDataModuleTest, NoFileNameGivesNoConnectionAndNoError)
{
    TDSoilDataModule module;
    // The kind is set directly, since no file name is given that could decide it.
    module.DatabaseKind = TDatabaseKind::Access;
    EXPECT_FALSE(module.InitSQLConnection());
    TDSoilList list;
    list.AddNew(-1);
    // Without a connection there is nothing to load, yet the list is emptied all the same. An
    // empty list therefore does not prove that a database was read.
    module.LoadSoils(list);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(module.IsSoilDatabase("QrnSoilBase"));
    TDSoilList soils;
    EXPECT_FALSE(module.WriteMaterials(soils));
    EXPECT_FALSE(std::filesystem::exists(module.LogFileName()));
}

TEST(SoilDataModuleLog, TheHintFollowsOnlyMessagesOfWhatDoesNotExistOrWasNotFound)
{
    // A fixed time makes the stamp predictable. The 890 milliseconds are cut off, not rounded up
    // to second 8.
    SetClockOverride([] { return TLocalTime{2026, 3, 4, 5, 6, 7, 890}; });
    // Puts the real clock back at the end of the scope, also when an assertion or an exception
    // leaves the test early. Otherwise later tests would run with the fixed time.
    struct TClockReset {
        ~TClockReset() { SetClockOverride(nullptr); }
    } reset;
    struct TCase {
        const char* Message;
        bool Hint;
    };
    // The phrases are matched with regard to case: "does not Exist" and "Could Not Find" bring no
    // hint.
    const std::vector<TCase> cases{{"Table MATERIALS does not exist", true},
                                   {"Could not find file 'x.mdb'.", true},
                                   {"It does not Exist", false},
                                   {"Could Not Find it", false},
                                   {"A plain failure", false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message);
        // A new module for each message has a log of its own, so the file holds this case only.
        TDSoilDataModule module;
        EXPECT_EQ(MessageOf<EDataModuleError>([&] { module.LogError(c.Message); }),
                  std::string("2026-03-04 05:06:07  ") + c.Message);
        std::string expected = std::string("2026-03-04 05:06:07  ") + c.Message + "\r\n";
        if (c.Hint) expected += Hint + "\r\n";
        // Compared byte by byte, because every line has to end in a carriage return and a line
        // feed, the last one too.
        EXPECT_EQ(FileBytes(module.LogFileName()), expected);
    }
}

TEST(SoilDataModuleLog, TheTemporaryFolderGoesWithTheModule)
{
    std::string folder;
    {
        TDSoilDataModule module;
        // Asking for the folder makes it, so it exists even before anything is logged.
        folder = module.TempFolder();
        EXPECT_TRUE(DirectoryExists(folder));
        EXPECT_EQ(folder.rfind(TempDirectory() + "SB", 0), 0u) << folder;
        // The closing slash lets callers put a file name straight behind it.
        EXPECT_EQ(folder.back(), '/');
        EXPECT_THROW(module.LogError("once"), EDataModuleError);
        // A file that the module did not write goes with the folder as well.
        PutFile(folder + "no-extension", "x");
        EXPECT_TRUE(FileExists(module.LogFileName()));
    }
    EXPECT_FALSE(DirectoryExists(folder));
    // A module that logged nothing leaves nothing either.
    {
        TDSoilDataModule module;
        folder = module.TempFolder();
        EXPECT_TRUE(DirectoryExists(folder));
    }
    EXPECT_FALSE(DirectoryExists(folder));
}

// The entries of a folder.
std::vector<std::string> EntriesOf(const std::string& Folder)
{
    // The order of a directory listing is not defined. The callers expect one entry at most, so
    // they need no sorting.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(SoilDataModuleLog, TheTemporaryFolderIsMadeWhenTheLogNeedsIt)
{
    TTestFolder temp;
    // Sends the system's temporary folder to an empty one, so that everything the module makes
    // there can be counted.
    const TEnvironmentGuard tmp(TempFolderVariable, temp.Path());
    {
        TDSoilDataModule module;
        module.DatabaseKind = TDatabaseKind::Access;
        // Nothing to log: no folder.
        EXPECT_FALSE(module.InitSQLConnection());
        EXPECT_TRUE(EntriesOf(temp.Path()).empty());
        EXPECT_THROW(module.LogError("once"), EDataModuleError);
        const std::vector<std::string> made = EntriesOf(temp.Path());
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made.front().rfind("SB", 0), 0u) << made.front();
        // As the system gives its temporary folder: on Windows with its own separator.
        EXPECT_EQ(module.TempFolder(), GetTempDirectory() + made.front() + "/");
        // The folder holds the log and nothing else.
        EXPECT_EQ(EntriesOf(module.TempFolder()), std::vector<std::string>{"KdQrnSoilDatabase.log"});
        // The second line goes to the same log.
        EXPECT_THROW(module.LogError("twice"), EDataModuleError);
        EXPECT_EQ(LogLines(module).size(), 2u);
        // The second error used the folder of the first; a new folder for each error would give
        // two entries.
        EXPECT_EQ(EntriesOf(temp.Path()).size(), 1u);
    }
    // The module has just gone out of scope and has taken its folder with it.
    EXPECT_TRUE(EntriesOf(temp.Path()).empty());
    // A module that made no folder removes none, and leaves what else is there.
    PutFile(temp.Path() + "SBother", "x");
    {
        TDSoilDataModule module;
    }
    EXPECT_EQ(EntriesOf(temp.Path()), std::vector<std::string>{"SBother"});
}

TEST(SoilDataModuleLog, AFolderThatCannotBeMadeLeavesTheErrorUnlogged)
{
    TTestFolder temp;
    // Lives through both settings of the variable, so that the second half asks the same module
    // that has failed before.
    TDSoilDataModule module;
    {
        const TEnvironmentGuard tmp(TempFolderVariable, temp.Path() + "missing/");
        // The stamp has 19 characters and two blanks follow it, so the message begins at position
        // 21. The caller gets the real error even though it could not be logged.
        EXPECT_EQ(MessageOf<EDataModuleError>([&] { module.LogError("lost"); }).substr(21), "lost");
        // Asked directly, the failure to make the folder does reach the caller, as an error of its
        // own type.
        EXPECT_THROW(module.TempFolder(), EInOutError);
    }
    // Asked again where a folder can be made, the module makes it then.
    const TEnvironmentGuard tmp(TempFolderVariable, temp.Path());
    // The earlier failure is not remembered. The module tries again and succeeds under the new
    // setting.
    EXPECT_EQ(module.TempFolder().rfind(GetTempDirectory() + "SB", 0), 0u);
    // The message that could not be logged before is not written later.
    EXPECT_FALSE(FileExists(module.LogFileName()));
}

}  // namespace

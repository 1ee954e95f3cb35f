/*
 * Runs one set of query checks against a Firebird and an Access soil database, then checks query,
 * parameter and field objects that need no open database. The fixture builds the database in a
 * folder of its own, connects it and hands the connection to the query. The tests then set the
 * SQL, set the parameters by name, open, read and close, in that order. Expected values rest on
 * the rows that the shared database fixtures write, so a change there breaks tests here. Where the
 * two kinds differ, a test branches on its parameter.
 */
#include "DatabaseFixtures.h"
#include "FirebirdAvailable.h"
#include "KdQuery.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vlk;

namespace {

// One soil database of the kind under test, connected.
class QueryOnKind : public ::testing::TestWithParam<TDatabaseKind> {
protected:
    // For Firebird the helper is given the connection itself; for Access the file is written first
    // and connected here. A failed ASSERT_TRUE leaves SetUp at once, and the test body then does
    // not run on a half-made fixture.
    void SetUp() override
    {
        if (GetParam() == TDatabaseKind::InterBase) {
            VLK_SKIP_WITHOUT_FIREBIRD();
            MakeSoilFirebird(Connection, Folder.Path() + "soil.fdb");
        } else {
            WriteSoilMdb(Folder.Path() + "soil.mdb");
            ASSERT_TRUE(Connection.ChangeDatabase(TDatabaseKind::Access, Folder.Path() + "soil.mdb", "", ""));
            Connection.SetConnected(true);
        }
        Query.SetConnection(&Connection);
    }

    // Every row of the query, each field trimmed as the data module trims it.
    std::vector<std::vector<std::string>> Rows(const std::vector<std::string>& Fields)
    {
        // The query is closed at the end because callers give it new SQL and run it again. No rows
        // give an empty list. NULL and the empty text both come out as "", so tests that must tell
        // them apart use IsNull instead.
        std::vector<std::vector<std::string>> rows;
        Query.Open();
        while (!Query.Eof()) {
            std::vector<std::string> row;
            for (const std::string& f : Fields) row.push_back(Trim(Query.FieldByName(f).AsString()));
            rows.push_back(row);
            Query.Next();
        }
        Query.Close();
        return rows;
    }

    // Members are destroyed in reverse order: query, connection, folder. Keep this order, because
    // the query points at the connection and the connection has a file in the folder open.
    TTestFolder Folder;
    TDConnection Connection;
    TDQuery Query;
};

// Becomes the last part of the test name, which may hold only letters, digits and underscores.
std::string KindName(const ::testing::TestParamInfo<TDatabaseKind>& Info)
{
    return Info.param == TDatabaseKind::InterBase ? "Firebird" : "Access";
}

// One query with its parameters and the rows it must give. Expected follows the order of Fields,
// not that of the SELECT: StressTableNames selects ST_NAME before ST_NR but asks for ST_NR first,
// so its row is "1", "Curve A".
struct TReadCase {
    const char* Name;
    std::vector<std::string> Sql;
    std::vector<std::pair<std::string, TDParamValue>> Params;
    std::vector<std::string> Fields;
    std::vector<std::vector<std::string>> Expected;
};

// The reads of the soil data module, and the parameter rules, on either kind.
const std::vector<TReadCase>& ReadCases()
{
    // Both engines run the same text, so a case may use only SQL that both accept. NameUsedTwice
    // sets one value for :Nr and :nr: with 1, MA_NR finds Klei and MA_INDEX finds Zand, which is
    // first in index order. In ColonInLiteral the colon of '10:30' must not start a parameter. A
    // comparison with NULL is not true, so the unset parameter gives no row.
    static const std::vector<TReadCase> cases{
        {"VersionByName",
         {"SELECT DI_DBVERSION FROM DbInfo", "WHERE DI_DBNAME = :DbName"},
         {{"DbName", "QrnSoilBase"}},
         {"DI_DBVERSION"},
         {{"1.0.0.0"}}},
        {"UnknownNameGivesNoRow",
         {"SELECT DI_DBVERSION FROM DbInfo", "WHERE DI_DBNAME = :DbName"},
         {{"DbName", "Other"}},
         {"DI_DBVERSION"},
         {}},
        {"MaterialsInIndexOrder",
         {"SELECT MA_NR, MA_NAME FROM MATERIALS ORDER BY MA_INDEX"},
         {},
         {"MA_NR", "MA_NAME"},
         {{"2", "Zand"}, {"1", "Klei"}, {"3", "Veen ë €"}}},
        {"ParameterNames",
         {"SELECT PN_NR, PN_NAME  FROM ParameterNames ORDER BY PN_NR"},
         {},
         {"pn_nr", "Pn_Name"},
         {{"1", "SoilGamDry"}, {"2", "SoilCohesion"}, {"3", "SoilStressTableName"}}},
        {"StressTableNames",
         {"SELECT ST_NAME, ST_NR FROM SIGMATAUNAMES ORDER BY ST_NR"},
         {},
         {"ST_NR", "ST_NAME"},
         {{"1", "Curve A"}}},
        {"ValuesJoinedToMaterials",
         {"select pv.ma_nr, pn_nr, pv_value", " from parametervalues pv",
          "inner join materials ma on ma.ma_nr=pv.ma_nr", "order by pv.pv_nr"},
         {},
         {"MA_NR", "PN_NR", "PV_VALUE"},
         {{"1", "1", "17.5"}, {"1", "2", "0.3"}, {"2", "1", "-20.25"}, {"3", "3", "1"}}},
        {"MaxIndex", {"Select MAX(MA_INDEX) AS MAXIDMAT from MATERIALS"}, {}, {"MAXIDMAT"}, {{"3"}}},
        {"MaxOverEmptyTableIsOneNullRow",
         {"Select MAX(SV_VALNR) AS MAXV from SIGMATAUVALUES"},
         {},
         {"MAXV"},
         {{""}}},
        {"NameUsedTwice",
         {"SELECT MA_NAME FROM MATERIALS WHERE MA_NR = :Nr OR MA_INDEX = :nr ORDER BY MA_NR"},
         {{"NR", 1}},
         {"MA_NAME"},
         {{"Klei"}, {"Zand"}}},
        {"ColonInLiteral",
         {"SELECT MA_NAME FROM MATERIALS WHERE MA_NAME <> '10:30' AND MA_NR = :Nr"},
         {{"Nr", 3}},
         {"MA_NAME"},
         {{"Veen ë €"}}},
        {"UnsetParameterIsNull",
         {"SELECT MA_NAME FROM MATERIALS WHERE MA_NR = :Missing"},
         {},
         {"MA_NAME"},
         {}},
        {"StaleParameterIsIgnored",
         {"SELECT MA_NAME FROM MATERIALS WHERE MA_NR = :Nr"},
         {{"Old", 5}, {"Nr", 2}},
         {"MA_NAME"},
         {{"Zand"}}},
        {"NumberListInText",
         {"select ma_nr from materials", "where ma_nr in (1, 3)", "order by ma_nr"},
         {},
         {"MA_NR"},
         {{"1"}, {"3"}}},
    };
    return cases;
}

TEST_P(QueryOnKind, ReadsTheSoilDataModulesQueries)
{
    // One query object serves all cases and nothing here clears its parameters. The name Missing
    // therefore has to stay unused by the other cases, or it would no longer be unset.
    for (const TReadCase& c : ReadCases()) {
        SCOPED_TRACE(c.Name);
        Query.SQL = c.Sql;
        for (const auto& [name, value] : c.Params) Query.SetParamValue(name, value);
        EXPECT_EQ(Rows(c.Fields), c.Expected);
    }
}

TEST_P(QueryOnKind, NumbersReadAsStoredAndNullReadsAsZeroOrEmpty)
{
    Query.SQL = {"SELECT PV_VALUE, MA_NR FROM PARAMETERVALUES WHERE PV_NR = 2"};
    Query.Open();
    // Compared exactly on purpose: 0.1 + 0.2 is 0.30000000000000004, so a value that had gone
    // through rounded text would come back as 0.3 and fail. The same row reads as "0.3" through
    // AsString in the cases above.
    EXPECT_EQ(Query.FieldByName("PV_VALUE").AsFloat(), 0.1 + 0.2);
    EXPECT_EQ(Query.FieldByName("MA_NR").AsInteger(), 1);
    Query.Close();

    Query.SQL = {"SELECT MA_DESCR, MA_NAME FROM MATERIALS WHERE MA_NR = 2"};
    Query.Open();
    // NULL converts to a neutral value of each type without raising, so only IsNull can tell it
    // from a stored zero or empty text.
    const TDField descr = Query.FieldByName("MA_DESCR");
    EXPECT_TRUE(descr.IsNull());
    EXPECT_EQ(descr.AsString(), "");
    EXPECT_EQ(descr.AsInteger(), 0);
    EXPECT_EQ(descr.AsFloat(), 0.0);
    Query.Close();

    // The empty text is not NULL.
    Query.SQL = {"SELECT MA_DESCR FROM MATERIALS WHERE MA_NR = 1"};
    Query.Open();
    EXPECT_FALSE(Query.FieldByName("MA_DESCR").IsNull());
    Query.Close();

    Query.SQL = {"Select MAX(SV_VALNR) AS MAXV from SIGMATAUVALUES"};
    Query.Open();
    // MAX over an empty table still gives one row, holding NULL. The row has to be there before
    // its field is read, hence the ASSERT.
    ASSERT_FALSE(Query.Eof());
    EXPECT_EQ(Query.FieldByName("MAXV").AsInteger(), 0);
}

TEST_P(QueryOnKind, FieldsAreFoundWithoutRegardToCaseAndUnknownOnesRaise)
{
    Query.SQL = {"SELECT MA_NAME FROM MATERIALS WHERE MA_NR = 1"};
    Query.Open();
    EXPECT_EQ(Trim(Query.FieldByName("ma_name").AsString()), "Klei");
    // MA_NR is a column of the table but not of this SELECT, and only selected columns are fields.
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { Query.FieldByName("MA_NR"); }), "Field 'MA_NR' not found");
    // Past the last row every field reads NULL.
    Query.Next();
    EXPECT_TRUE(Query.Eof());
    EXPECT_TRUE(Query.FieldByName("MA_NAME").IsNull());
    // Going back to the first row works after the end has been reached, without opening the query
    // again.
    Query.First();
    EXPECT_FALSE(Query.Eof());
}

TEST_P(QueryOnKind, OpenSetsInUseAndCloseClearsIt)
{
    Query.SQL = {"SELECT MA_NR FROM MATERIALS"};
    // InUse follows the open state. The data module's pool tests look at the same flag, so it has
    // to be cleared whenever the query is no longer open.
    EXPECT_FALSE(Query.InUse);
    Query.Open();
    EXPECT_TRUE(Query.GetActive());
    EXPECT_TRUE(Query.InUse);
    Query.Close();
    EXPECT_FALSE(Query.GetActive());
    EXPECT_FALSE(Query.InUse);
    // A closed query reports its end, so a loop on Eof simply does not run, while asking for a
    // field raises.
    EXPECT_TRUE(Query.Eof());
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { Query.FieldByName("MA_NR"); }),
              "Cannot perform this operation on a closed dataset");
}

TEST_P(QueryOnKind, AStatementThatFailsRaisesTheEnginesMessage)
{
    Query.SQL = {"SELECT NOSUCHCOLUMN FROM MATERIALS"};
    const std::string message = MessageOf<EDatabaseError>([&] { Query.Open(); });
    // Only the column name is looked for, because the rest of the text comes from the engine and
    // may differ between the kinds.
    EXPECT_NE(message.find("NOSUCHCOLUMN"), std::string::npos) << message;
    // A failed Open must leave the query as if it had not been tried; a flag left set would mark
    // it as busy for good.
    EXPECT_FALSE(Query.GetActive());
    EXPECT_FALSE(Query.InUse);
}

TEST_P(QueryOnKind, TableNamesWithAndWithoutSystemTables)
{
    std::vector<std::string> names;
    Connection.GetTableNames(names, false);
    // The comparison covers order and spelling: the names come sorted and in upper case, though
    // queries above write DbInfo and ParameterNames.
    EXPECT_EQ(names, (std::vector<std::string>{"DBINFO", "MATERIALS", "PARAMETERNAMES", "PARAMETERVALUES",
                                               "SIGMATAUNAMES", "SIGMATAUVALUES"}));
    std::vector<std::string> all;
    Connection.GetTableNames(all, true);
    EXPECT_GT(all.size(), names.size());
    // One well-known catalogue table of each engine stands for its system tables, as their full
    // list depends on the engine.
    const std::string system = GetParam() == TDatabaseKind::InterBase ? "RDB$RELATIONS" : "MSysObjects";
    EXPECT_NE(std::find(all.begin(), all.end(), system), all.end());
}

// The writes of the soil data module: on Firebird they are there afterwards; the Access kind
// refuses every one of them.
TEST_P(QueryOnKind, WritesOfTheSoilDataModule)
{
    struct TWrite {
        std::vector<std::string> Sql;
        std::vector<std::pair<std::string, TDParamValue>> Params;
    };
    // The writes run in this order and add up. The fourth removes the values of materials 2 and 3,
    // which are two of the four stored rows, so two are left. The fifth adds a second DbInfo row
    // beside the one whose version the third has changed.
    const std::vector<TWrite> writes{
        {{"INSERT INTO MATERIALS", "(MA_NAME , MA_DESCR, MA_INDEX)",
          "VALUES (:MaterialName, :MaterialDescr, :MaterialIndex)"},
         {{"MaterialName", "Löss"}, {"MaterialDescr", ""}, {"MaterialIndex", 4}}},
        {{"UPDATE Materials", "SET", "MA_NAME = :Name ", "WHERE MA_NR = :MaterialNr"},
         {{"Name", "Klei 2"}, {"MaterialNr", 1}}},
        {{"UPDATE DbInfo", "SET", "DI_DBVERSION = :Version", "WHERE DI_DBNAME = :DbName"},
         {{"Version", "1.0.0.1"}, {"DbName", "QrnSoilBase"}}},
        {{"delete from parametervalues", "where ma_nr in (2, 3)"}, {}},
        {{"INSERT INTO DbInfo", "(DI_DBNAME, DI_DBVERSION)", "VALUES", "(:Name, :Version)"},
         {{"Name", "OtherBase"}, {"Version", "2.0"}}},
    };
    for (const TWrite& w : writes) {
        Query.SQL = w.Sql;
        for (const auto& [name, value] : w.Params) Query.SetParamValue(name, value);
        if (GetParam() == TDatabaseKind::Access) {
            EXPECT_EQ(MessageOf<EDatabaseError>([&] { Query.ExecSQL(); }),
                      "Access database \"" + Folder.Path() + "soil.mdb\" is read-only on this system");
        } else {
            // The result is 0 even for the delete that removes two rows, so it must not be read as
            // the number of rows changed.
            EXPECT_EQ(Query.ExecSQL(), 0);
        }
    }
    Query.SQL = {"SELECT MA_NR, MA_NAME FROM MATERIALS ORDER BY MA_INDEX"};
    const auto materials = Rows({"MA_NR", "MA_NAME"});
    Query.SQL = {"SELECT DI_DBVERSION FROM DbInfo ORDER BY DI_NR"};
    const auto version = Rows({"DI_DBVERSION"});
    Query.SQL = {"SELECT COUNT(*) AS N FROM PARAMETERVALUES"};
    const auto count = Rows({"N"});
    // The refused writes must have left every row as it was, so Access still shows the old name,
    // the old version and all four values.
    if (GetParam() == TDatabaseKind::Access) {
        EXPECT_EQ(materials,
                  (std::vector<std::vector<std::string>>{{"2", "Zand"}, {"1", "Klei"}, {"3", "Veen ë €"}}));
        EXPECT_EQ(version, (std::vector<std::vector<std::string>>{{"1.0.0.0"}}));
        EXPECT_EQ(count, (std::vector<std::vector<std::string>>{{"4"}}));
    } else {
        // The trigger numbered the new material after the generator's start.
        EXPECT_EQ(materials, (std::vector<std::vector<std::string>>{
                                 {"2", "Zand"}, {"1", "Klei 2"}, {"3", "Veen ë €"}, {"11", "Löss"}}));
        EXPECT_EQ(version, (std::vector<std::vector<std::string>>{{"1.0.0.1"}, {"2.0"}}));
        EXPECT_EQ(count, (std::vector<std::vector<std::string>>{{"2"}}));
    }
}

// Each test runs twice, under names such as Kinds/QueryOnKind.WritesOfTheSoilDataModule/Firebird.
INSTANTIATE_TEST_SUITE_P(Kinds, QueryOnKind,
                         ::testing::Values(TDatabaseKind::InterBase, TDatabaseKind::Access), KindName);

// --- Without a database ---------------------------------------------------------------------

TEST(QueryWithoutConnection, EveryUseRaisesButClosingAndParametersDoNot)
{
    TDQuery q;
    q.SQL = {"SELECT 1"};
    const std::string none = "The query has no connection";
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { q.Open(); }), none);
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { q.ExecSQL(); }), none);
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { q.FieldByName("X"); }), none);
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { q.First(); }), none);
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { q.Next(); }), none);
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { q.Eof(); }), none);
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { q.Cancel(); }), none);
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { q.BindDataSet(); }), none);
    // Closing and setting parameters need no connection, so a query can be prepared before it is
    // given one.
    q.Close();
    q.SetParamValue("A", 1);
    EXPECT_EQ(q.GetParams().size(), 1u);
}

TEST(QueryWithoutConnection, AClosedConnectionRaisesInsteadOfRunning)
{
    TDConnection connection;
    TDQuery q;
    q.SetConnection(&connection);
    q.SQL = {"SELECT 1"};
    // A connection that is present but not open has a message of its own, apart from that of a
    // query without a connection.
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { q.Open(); }), "The database connection is not open");
    EXPECT_FALSE(q.InUse);
}

TEST(QueryParameters, NamesCompareWithoutCaseAndStringsAreMemosOnAccess)
{
    TDConnection connection;
    TDQuery q;
    // Set before the query has a connection, then again in other case after it has one. The entry
    // keeps its place and first spelling, "Name", and takes the new value, with the type that goes
    // with the connection.
    q.SetParamValue("Name", "before");
    q.SetConnection(&connection);
    q.SetParamValue("NAME", "Klei");
    q.SetParamValue("Index", 3);
    q.SetParamValue("Value", 2.5);
    ASSERT_EQ(q.GetParams().size(), 3u);
    EXPECT_EQ(q.GetParams()[0].Name, "Name");
    EXPECT_EQ(q.GetParams()[0].Value.Text(), "Klei");
    EXPECT_EQ(q.GetParams()[0].DataType, TDParamType::Memo);
    EXPECT_EQ(q.GetParams()[1].DataType, TDParamType::Integer);
    EXPECT_EQ(q.GetParams()[2].DataType, TDParamType::Float);
    // Equal addresses show that the lookup gives the stored entry itself, neither a copy nor a
    // second entry for the other spelling.
    EXPECT_EQ(&q.FindOrCreateParam("index"), &q.GetParams()[1]);
}

TEST(QueryFields, ConversionsOfTheClassLibrary)
{
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Cutting off would give 2
    // and 3, rounding up 3 and 4, so the pair tells the three apart.
    EXPECT_EQ(TDField("F", TDbValue::OfFloat(2.5)).AsInteger(), 2);
    EXPECT_EQ(TDField("F", TDbValue::OfFloat(3.5)).AsInteger(), 4);
    EXPECT_EQ(TDField("F", TDbValue::OfFloat(0.1 + 0.2)).AsString(), "0.3");
    EXPECT_EQ(TDField("F", TDbValue::OfInteger(-7)).AsString(), "-7");
    EXPECT_EQ(TDField("F", TDbValue::OfText("12")).AsInteger(), 12);
    EXPECT_EQ(TDField("F", TDbValue::OfText("1.25")).AsFloat(), 1.25);
    EXPECT_THROW(TDField("F", TDbValue::OfText("abc")).AsInteger(), EConvertError);
    EXPECT_THROW(TDField("F", TDbValue::OfText("abc")).AsFloat(), EConvertError);
    // 2 to the power 40 is 1099511627776, beyond the largest 32-bit number, 2147483647. It raises
    // instead of being cut to its low bits.
    EXPECT_THROW(TDField("F", TDbValue::OfInteger(std::int64_t{1} << 40)).AsInteger(), EConvertError);
    EXPECT_THROW(TDField("F", TDbValue::OfFloat(1e300)).AsInteger(), EConvertError);
}

}  // namespace

/*
 * Exercises a database connection and the queries registered with it, from parsing connection
 * strings to switching kinds, opening, closing and transactions. The usual path is to choose a
 * kind and a name, connect, attach a query, give it SQL and open it. Connection and query know
 * each other, so several tests check what closing, switching or destroying one does to the other.
 * Tests that need the Firebird engine begin with a skip macro, while the Access tests write a
 * small database into a temporary folder.
 */
#include "DatabaseFixtures.h"
#include "FirebirdAvailable.h"
#include "FirebirdEngine.h"
#include "KdConnection.h"
#include "KdQuery.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vlk;

namespace {

// A new connection starts with this string. It has no Data Source part, so a database name that is
// set later shows up as one part added at the end.
const std::string InitialAccessString = "Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False";

TEST(ConnectionString, PartsSplitOnlyAtDelimitersOutsideQuotes)
{
    struct TCase {
        const char* Text;
        std::vector<std::string> Parts;
    };
    // An empty text gives no parts, yet a delimiter at the end gives an empty last part and one at
    // the start an empty first part. Blanks beside a delimiter stay in the parts. A quoted part
    // loses its outer quotes and keeps its semicolons, and a doubled quote inside becomes one, so
    // 'It''s=x' is read as It's=x.
    const std::vector<TCase> cases{
        {"", {}},
        {"A=1;B=2", {"A=1", "B=2"}},
        {"A=1 ; B=2", {"A=1 ", " B=2"}},
        {"A=1;", {"A=1", ""}},
        {"'Data Source=a;b';C=3", {"Data Source=a;b", "C=3"}},
        {"'It''s=x'", {"It's=x"}},
        {";A", {"", "A"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        TDConnectionStringParts parts;
        parts.SetDelimitedText(c.Text);
        EXPECT_EQ(parts.Parts, c.Parts);
    }
}

TEST(ConnectionString, ValuesRoundTripThroughQuoting)
{
    TDConnectionStringParts parts;
    parts.SetDelimitedText(InitialAccessString);
    // The path holds a quote and a semicolon, the two characters that would break the text if the
    // part were written without quoting. The key is written in lower case and read back as Data
    // Source, so keys must match in any letter case.
    parts.SetValue("data source", "/data/o'brien;soils.mdb");
    const std::string text = parts.DelimitedText();
    // A second object parses the written text, so the check covers both writing and reading and
    // not just a value kept in memory.
    TDConnectionStringParts again;
    again.SetDelimitedText(text);
    EXPECT_EQ(again.Value("Data Source"), "/data/o'brien;soils.mdb");
    EXPECT_EQ(again.Value("Provider"), "Microsoft.Jet.OLEDB.4.0");
    // An empty value removes the part.
    again.SetValue("DATA SOURCE", "");
    // Removal must leave no empty part and no stray delimiter, and the other parts must keep their
    // order.
    EXPECT_EQ(again.DelimitedText(), InitialAccessString);
}

TEST(Connection, StartsAsAClosedAccessConnectionWithoutDataSource)
{
    TDConnection c;
    EXPECT_EQ(c.GetDatabaseType(), TDatabaseKind::Access);
    EXPECT_FALSE(c.GetConnected());
    EXPECT_EQ(c.GetDatabaseName(), "");
    EXPECT_EQ(c.GetAccessConnectionString(), InitialAccessString);
    EXPECT_TRUE(c.GetSupportedKinds().Access);
    // Whether the InterBase kind is there depends on the machine that runs the test, so both
    // outcomes have their own checks.
    if (FirebirdClientLoads()) {
        EXPECT_TRUE(c.GetSupportedKinds().InterBase) << c.InterBaseUnavailableReason();
    } else {
        // Without the client the connection stands all the same, without the InterBase kind.
        EXPECT_FALSE(c.GetSupportedKinds().InterBase);
        EXPECT_NE(c.InterBaseUnavailableReason().find("fbclient.dll"), std::string::npos)
            << c.InterBaseUnavailableReason();
        // A refused change returns false and keeps the current kind, which leaves the connection
        // usable for Access.
        EXPECT_FALSE(c.SetDatabaseType(TDatabaseKind::InterBase));
        EXPECT_EQ(c.GetDatabaseType(), TDatabaseKind::Access);
    }
    // Connecting without a name leaves the connection closed and raises nothing.
    c.SetConnected(true);
    EXPECT_FALSE(c.GetConnected());
    // The position in the array matters here: 0 is the InterBase name and 1 the Access name.
    EXPECT_STREQ(DatabaseKindNames[0], "Interbase");
    EXPECT_STREQ(DatabaseKindNames[1], "Access");
}

TEST(Connection, TheAccessDatabaseNameIsTheDataSourcePart)
{
    TDConnection c;
    c.SetDatabaseName("/soils/base.mdb");
    EXPECT_EQ(c.GetAccessConnectionString(), InitialAccessString + ";Data Source=/soils/base.mdb");
    // The second name must replace the Data Source part. If it were appended, the string would
    // hold two of them.
    c.SetDatabaseName("/soils/other.mdb");
    EXPECT_EQ(c.GetAccessConnectionString(), InitialAccessString + ";Data Source=/soils/other.mdb");
    EXPECT_EQ(c.GetDatabaseName(), "/soils/other.mdb");
}

TEST(Connection, ChangeDatabaseGivesUserAndPasswordOnlyToInterBase)
{
    VLK_SKIP_WITHOUT_FIREBIRD();
    TDConnection c;
    // User and password are passed here too, but for Access they must leave no trace in the
    // string.
    ASSERT_TRUE(c.ChangeDatabase(TDatabaseKind::Access, "/soils/base.mdb", "user", "secret"));
    EXPECT_EQ(c.GetAccessConnectionString(), InitialAccessString + ";Data Source=/soils/base.mdb");
    ASSERT_TRUE(c.ChangeDatabase(TDatabaseKind::InterBase, "/soils/base.fdb", "SYSDBA", "masterkey"));
    EXPECT_EQ(c.GetDatabaseName(), "/soils/base.fdb");
    EXPECT_EQ(c.GetInterBaseParams().Value("User_Name"), "SYSDBA");
    EXPECT_EQ(c.GetInterBaseParams().Value("Password"), "masterkey");
    // The Access string kept its own data source.
    EXPECT_EQ(c.GetAccessConnectionString(), InitialAccessString + ";Data Source=/soils/base.mdb");
    // The login prompt is a switch of the current kind.
    c.SetLoginPrompt(true);
    EXPECT_TRUE(c.GetLoginPrompt());
    ASSERT_TRUE(c.SetDatabaseType(TDatabaseKind::Access));
    EXPECT_FALSE(c.GetLoginPrompt());
}

TEST(Connection, AMissingClientLibraryLeavesOnlyTheAccessKind)
{
    TTestFolder folder;
    WriteSoilMdb(folder.Path() + "soil.mdb");
    // The library path is shared by the whole process, so it is saved here and put back right
    // after the constructor. The connection settles which kinds it supports while it is
    // constructed: the checks below still see the client as missing, although the path is restored
    // by then.
    const std::string saved = FirebirdClientLibrary();
    SetFirebirdClientLibrary(folder.Path() + "libfbclient-missing.so");
    TDConnection c;
    SetFirebirdClientLibrary(saved);

    EXPECT_FALSE(c.GetSupportedKinds().InterBase);
    EXPECT_NE(c.InterBaseUnavailableReason().find("Cannot load the Firebird client library"),
              std::string::npos)
        << c.InterBaseUnavailableReason();
    EXPECT_FALSE(c.SetDatabaseType(TDatabaseKind::InterBase));
    EXPECT_EQ(c.GetDatabaseType(), TDatabaseKind::Access);

    ASSERT_TRUE(c.ChangeDatabase(TDatabaseKind::Access, folder.Path() + "soil.mdb", "", ""));
    c.SetConnected(true);
    TDQuery q;
    q.SetConnection(&c);
    q.SQL = {"SELECT MA_NAME FROM MATERIALS"};
    q.Open();
    // The refused change keeps the kind but still closes the query, so callers cannot count on
    // open queries surviving a false result.
    EXPECT_FALSE(c.ChangeDatabase(TDatabaseKind::InterBase, folder.Path() + "soil.fdb", "", ""));
    EXPECT_FALSE(q.GetActive());
    EXPECT_EQ(c.GetDatabaseType(), TDatabaseKind::Access);
}

// A query open on one database is open on the other one afterwards, showing its rows.
TEST(Connection, ChangeDatabaseReopensTheQueriesOnTheNewDatabase)
{
    VLK_SKIP_WITHOUT_FIREBIRD();
    TTestFolder folder;
    TDConnection c;
    MakeSoilFirebird(c, folder.Path() + "a.fdb");
    // Material 1 gets another name here than in the Access file, so the value read later tells
    // which database the query is showing.
    RunStatement(c, "UPDATE MATERIALS SET MA_NAME = 'Firebird klei' WHERE MA_NR = 1");
    WriteSoilMdb(folder.Path() + "b.mdb");

    // One query gets opened and the other stays closed. The change of database must reopen the
    // first and leave the second as it was.
    TDQuery open, closed;
    open.SetConnection(&c);
    closed.SetConnection(&c);
    open.SQL = {"SELECT MA_NAME FROM MATERIALS WHERE MA_NR = :Nr"};
    // The parameter is set just this once. It has to survive both changes of database, or the
    // reopened query would not find material 1.
    open.SetParamValue("Nr", 1);
    open.Open();
    EXPECT_EQ(Trim(open.FieldByName("MA_NAME").AsString()), "Firebird klei");

    ASSERT_TRUE(c.ChangeDatabase(TDatabaseKind::Access, folder.Path() + "b.mdb", "", ""));
    EXPECT_TRUE(c.GetConnected());
    EXPECT_TRUE(open.GetActive());
    EXPECT_FALSE(closed.GetActive());
    EXPECT_EQ(open.FieldByName("MA_NAME").AsString(), "Klei");

    // And back, through a second Firebird file of its own.
    TDConnection maker;
    MakeSoilFirebird(maker, folder.Path() + "c.fdb");
    RunStatement(maker, "UPDATE MATERIALS SET MA_NAME = 'Klei C' WHERE MA_NR = 1");
    // The update ran outside a transaction and is already committed, so closing loses nothing and
    // c can read Klei C from the file.
    maker.Close();
    ASSERT_TRUE(c.ChangeDatabase(TDatabaseKind::InterBase, folder.Path() + "c.fdb", "", ""));
    EXPECT_TRUE(open.GetActive());
    EXPECT_EQ(Trim(open.FieldByName("MA_NAME").AsString()), "Klei C");
}

TEST(Connection, DisconnectingClosesTheQueries)
{
    TTestFolder folder;
    WriteSoilMdb(folder.Path() + "soil.mdb");
    TDConnection c;
    c.SetDatabaseName(folder.Path() + "soil.mdb");
    c.SetConnected(true);
    TDQuery q;
    q.SetConnection(&c);
    q.SQL = {"SELECT MA_NAME FROM MATERIALS"};
    q.Open();
    c.Close();
    EXPECT_FALSE(c.GetConnected());
    EXPECT_FALSE(q.GetActive());
    // Closing by way of the connection must clear this mark too, not just the active state.
    EXPECT_FALSE(q.InUse);
}

// Queries and connections may go in either order.
TEST(Connection, QueriesAndConnectionsLeaveEachOtherSafely)
{
    VLK_SKIP_WITHOUT_FIREBIRD();
    // Heap objects let the test end each lifetime at a chosen moment, first a query before its
    // connection and then the connection before a query.
    auto c = std::make_unique<TDConnection>();
    auto q1 = std::make_unique<TDQuery>();
    TDQuery q2;
    q1->SetConnection(c.get());
    q2.SetConnection(c.get());
    // Attaching to the same connection again must not list the query twice, so the count stays at
    // two.
    q2.SetConnection(c.get());
    EXPECT_EQ(c->GetQueries().size(), 2u);
    // The destroyed query must take itself off the list, because the changes of kind below walk
    // through that list and would meet a dangling pointer.
    q1.reset();
    EXPECT_EQ(c->GetQueries(), std::vector<TDQuery*>{&q2});
    // Changing the kind closes the registered queries; the freed one is not touched.
    EXPECT_TRUE(c->SetDatabaseType(TDatabaseKind::InterBase));
    EXPECT_TRUE(c->ChangeDatabase(TDatabaseKind::Access, "", "", ""));
    // Now the connection goes first. It must clear the pointer held by q2, so that opening q2
    // raises an ordinary error and does not reach into freed memory.
    c.reset();
    EXPECT_EQ(q2.GetConnection(), nullptr);
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { q2.Open(); }), "The query has no connection");
}

TEST(Connection, QueriesMoveBetweenConnections)
{
    TDConnection a, b;
    TDQuery q;
    q.SetConnection(&a);
    // Attaching to b takes the query off the list of a without a separate detach, so one query is
    // never listed by two connections.
    q.SetConnection(&b);
    EXPECT_TRUE(a.GetQueries().empty());
    EXPECT_EQ(b.GetQueries(), std::vector<TDQuery*>{&q});
    q.SetConnection(nullptr);
    EXPECT_TRUE(b.GetQueries().empty());
}

TEST(Connection, FirebirdTransactions)
{
    VLK_SKIP_WITHOUT_FIREBIRD();
    TTestFolder folder;
    const std::string file = folder.Path() + "soil.fdb";
    {
        // This connection lives only inside the braces. The counts further down come from a new
        // connection and so show what really reached the file.
        TDConnection c;
        MakeSoilFirebird(c, file);
        // The full delete is rolled back and the delete of number 4 is committed, so the count
        // read later is 3. Without the rollback it would be 0.
        c.StartTransaction();
        RunStatement(c, "DELETE FROM PARAMETERVALUES");
        c.Rollback();
        c.StartTransaction();
        // Transactions do not nest. The failed start must leave the running one intact, since the
        // delete and the commit after it still have to work.
        EXPECT_THROW(c.StartTransaction(), EDatabaseError);
        RunStatement(c, "DELETE FROM PARAMETERVALUES WHERE PV_NR = 4");
        c.Commit();
        // The first commit ended the transaction, so a second one has nothing to end and raises.
        EXPECT_THROW(c.Commit(), EDatabaseError);
        // Outside a transaction a change commits at once.
        RunStatement(c, "UPDATE MATERIALS SET MA_INDEX = 9 WHERE MA_NR = 1");
        // A transaction still open when the connection closes is rolled back.
        c.StartTransaction();
        RunStatement(c, "DELETE FROM SIGMATAUNAMES");
        c.Close();
    }
    TDConnection c;
    ASSERT_TRUE(c.ChangeDatabase(TDatabaseKind::InterBase, file, "", ""));
    c.SetConnected(true);
    TDQuery q;
    q.SetConnection(&c);
    q.SQL = {"SELECT COUNT(*) AS N FROM PARAMETERVALUES"};
    q.Open();
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 3);
    q.Close();
    q.SQL = {"SELECT MA_INDEX FROM MATERIALS WHERE MA_NR = 1"};
    q.Open();
    EXPECT_EQ(q.FieldByName("MA_INDEX").AsInteger(), 9);
    q.Close();
    q.SQL = {"SELECT COUNT(*) AS N FROM SIGMATAUNAMES"};
    q.Open();
    // The row is still there only because closing the connection undid the delete that was never
    // committed.
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 1);
}

TEST(Connection, AccessTransactionsAreAllowedButChangeNothing)
{
    TTestFolder folder;
    WriteSoilMdb(folder.Path() + "soil.mdb");
    TDConnection c;
    c.SetDatabaseName(folder.Path() + "soil.mdb");
    // The connection must be open before a transaction can start, for Access as well, although
    // Access transactions have no effect.
    EXPECT_THROW(c.StartTransaction(), EDatabaseError);
    c.SetConnected(true);
    c.StartTransaction();
    c.Commit();
    c.StartTransaction();
    c.Rollback();
    // Starting and ending still have to pair up: the rollback before this one ended the
    // transaction, so this one raises.
    EXPECT_THROW(c.Rollback(), EDatabaseError);
}

TEST(Connection, OpenFailuresRaiseAtConnect)
{
    VLK_SKIP_WITHOUT_FIREBIRD();
    TTestFolder folder;
    PutFile(folder.Path() + "text.mdb", "This is not a database, only a text of some length.\n");
    TDConnection c;
    struct TCase {
        TDatabaseKind Kind;
        std::string Name;
        std::string Expected;
    };
    MakeSoilFirebird(c, folder.Path() + "soil.fdb");
    // The file is closed first because it serves below as a file of the wrong format for Access.
    c.Close();
    // Expected is a fragment looked for in the message and not the whole text. For text.mdb opened
    // as InterBase, naming the file is enough.
    const std::vector<TCase> cases{
        {TDatabaseKind::Access, folder.Path() + "missing.mdb",
         "Could not find file '" + folder.Path() + "missing.mdb'."},
        {TDatabaseKind::Access, folder.Path() + "text.mdb",
         "\"" + folder.Path() + "text.mdb\" is not an Access database"},
        {TDatabaseKind::Access, folder.Path() + "soil.fdb",
         "\"" + folder.Path() + "soil.fdb\" is not an Access database"},
        {TDatabaseKind::Access, folder.Path(), "\"" + folder.Path() + "\" is not an Access database"},
        {TDatabaseKind::InterBase, folder.Path() + "missing.fdb", "No such file or directory"},
        {TDatabaseKind::InterBase, folder.Path() + "text.mdb", folder.Path() + "text.mdb"},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        // Choosing a bad name succeeds while the connection is closed, and the error comes only
        // when connecting. A failed connect leaves it closed again, so each case starts from the
        // same state.
        ASSERT_TRUE(c.ChangeDatabase(k.Kind, k.Name, "", ""));
        const std::string message = MessageOf<EDatabaseError>([&] { c.SetConnected(true); });
        EXPECT_NE(message.find(k.Expected), std::string::npos) << message;
        EXPECT_FALSE(c.GetConnected());
    }
}

}  // namespace

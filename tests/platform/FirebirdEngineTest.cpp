/*
 * Runs the Firebird engine against the real client library, from translating named parameters to
 * reporting locks and a library that will not load. The fixture loads the client before each of
 * its tests; most then create a database file in Folder, open it through an engine made from that
 * client, and run statements on it. Failures come back as a false result with a text in reason.
 * The translation tests need no client, and the tests that do need one are skipped or left empty
 * on Windows.
 */
#include "FirebirdEngine.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <arpa/inet.h>
#include <spawn.h>
#include <sys/wait.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace vlk;

// The environment of this process, handed to posix_spawn below so that the child sees the
// variables set by the test.
extern char** environ;

namespace {

// Each parameter becomes one "?", and the list gets one entry for each "?" in the order of the
// text, spelled as written. So ":x" and ":X" give two entries, "x" and "X", and are not merged.
TEST(TranslateNamedParameters, NamesBecomePositionalOutsideLiteralsAndComments)
{
    struct TCase {
        const char* Sql;
        const char* Expected;
        std::vector<std::string> Names;
    };
    // A colon starts a parameter only where a name can follow it: "A:B" and ":1" stay as they are.
    // CREATE TRIGGER and EXECUTE BLOCK pass through whole, because a colon in their bodies marks a
    // variable of the procedural code; leading blanks do not hide the CREATE. EXECUTE PROCEDURE is
    // translated like any other statement.
    const std::vector<TCase> cases{
        {"SELECT A FROM T WHERE B = :DbName", "SELECT A FROM T WHERE B = ?", {"DbName"}},
        {"WHERE A = :x OR B = :X", "WHERE A = ? OR B = ?", {"x", "X"}},
        {"WHERE T = '10:30' AND A = :a", "WHERE T = '10:30' AND A = ?", {"a"}},
        {"WHERE T = 'it''s :no' AND A = :a", "WHERE T = 'it''s :no' AND A = ?", {"a"}},
        {"SELECT \":x\" FROM T", "SELECT \":x\" FROM T", {}},
        {"SELECT A -- :x\nFROM T /* :y */ WHERE B=:z", "SELECT A -- :x\nFROM T /* :y */ WHERE B=?", {"z"}},
        {"VALUES (:Name, :Version)", "VALUES (?, ?)", {"Name", "Version"}},
        {"SELECT A:B FROM T", "SELECT A:B FROM T", {}},
        {"SELECT 1 FROM T WHERE A = :1", "SELECT 1 FROM T WHERE A = :1", {}},
        {"  create trigger T for X as begin new.A = :v; end",
         "  create trigger T for X as begin new.A = :v; end",
         {}},
        {"EXECUTE BLOCK AS DECLARE v INT; BEGIN SELECT 1 FROM R INTO :v; END",
         "EXECUTE BLOCK AS DECLARE v INT; BEGIN SELECT 1 FROM R INTO :v; END",
         {}},
        {"/* c */ SET GENERATOR G TO 10", "/* c */ SET GENERATOR G TO 10", {}},
        {"EXECUTE PROCEDURE P(:a)", "EXECUTE PROCEDURE P(?)", {"a"}},
        {"WHERE T = 'open", "WHERE T = 'open", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Sql);
        // Starts filled to show that the list is replaced and not added to, even where the
        // statement has no parameters.
        std::vector<std::string> names{"stale"};
        EXPECT_EQ(TranslateNamedParameters(c.Sql, names), c.Expected);
        EXPECT_EQ(names, c.Names);
    }
}

// Gives each test a loaded client and a folder of its own. A failed assertion in SetUp keeps the
// test body from running, so the tests can use Client without checking it. The engines are locals
// of the test bodies and are gone before Folder is destroyed.
class FirebirdEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
#if defined(_WIN32)
        GTEST_SKIP() << "the Windows build is tested without a Firebird client (fbclient.dll)";
#endif
        std::string reason;
        Client = LoadFirebirdClient(reason);
        ASSERT_TRUE(Client) << reason;
    }
    std::shared_ptr<TFirebirdClient> Client;
    TTestFolder Folder;
};

// A name of the form host:path goes to no server: a listener on this machine sees no one.
TEST_F(FirebirdEngine, HostNamesReachNoNetwork)
{
#if !defined(_WIN32)
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0 from the braces above, so the system picks a free one; getsockname reads
    // back which, and it goes into the names below.
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Has to come before the calls to Open: from here on the system queues a connection by itself,
    // without any accept.
    ASSERT_EQ(listen(listener, 4), 0);
    socklen_t size = sizeof address;
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
    const std::string port = std::to_string(ntohs(address.sin_port));

    const auto engine = MakeFirebirdEngine(Client);
    for (const std::string& name :
         {"127.0.0.1/" + port + ":" + Folder.Path() + "x.fdb", "localhost/" + port + ":/x.fdb",
          "inet://127.0.0.1:" + port + "/" + Folder.Path() + "x.fdb"}) {
        SCOPED_TRACE(name);
        std::string reason;
        EXPECT_FALSE(engine->Open({name, "SYSDBA", "masterkey"}, reason));
        EXPECT_FALSE(reason.empty());
        EXPECT_FALSE(engine->IsOpen());
    }
    pollfd waiting{listener, POLLIN, 0};
    // A listening socket becomes readable once a connection waits in its queue. A result of 0
    // means that 100 milliseconds passed with none; 1 would mean that one of the names was
    // dialled.
    EXPECT_EQ(poll(&waiting, 1, 100), 0) << "a connection reached the listener";
    close(listener);
#endif
}

TEST_F(FirebirdEngine, CreatesOnlyNewFiles)
{
    const std::string file = Folder.Path() + "new.fdb";
    std::string reason;
    ASSERT_TRUE(CreateFirebirdDatabase(*Client, file, "", reason)) << reason;
    // The same name again: an existing database must be refused, not replaced, and the reason has
    // to say so.
    EXPECT_FALSE(CreateFirebirdDatabase(*Client, file, "", reason));
    EXPECT_NE(reason.find("exists"), std::string::npos) << reason;
    EXPECT_FALSE(CreateFirebirdDatabase(*Client, "", "", reason));

    const auto engine = MakeFirebirdEngine(Client);
    ASSERT_TRUE(engine->Open({file, "", ""}, reason)) << reason;
    std::vector<std::string> names{"stale"};
    ASSERT_TRUE(engine->TableNames(false, names, reason)) << reason;
    // The engine opens what was created, and the list is emptied of "stale" although there is no
    // table to report.
    EXPECT_TRUE(names.empty());
}

TEST_F(FirebirdEngine, ValuesOfEveryKindGoInAndComeBack)
{
    const std::string file = Folder.Path() + "values.fdb";
    std::string reason;
    ASSERT_TRUE(CreateFirebirdDatabase(*Client, file, "", reason)) << reason;
    const auto engine = MakeFirebirdEngine(Client);
    ASSERT_TRUE(engine->Open({file, "", ""}, reason)) << reason;
    std::int64_t rows = -1;
    ASSERT_TRUE(engine->Execute(
        "CREATE TABLE V (S SMALLINT, L INTEGER, B BIGINT, D DOUBLE PRECISION, N NUMERIC(9,2), "
        "C CHAR(4), V VARCHAR(10), T BLOB SUB_TYPE 1, O BLOB SUB_TYPE 0, F BOOLEAN)",
        {}, rows, reason))
        << reason;
    // The explicit length keeps the zero byte at the front; without it the string would end there
    // and be empty.
    const std::string bytes("\0\1\xff", 3);
    // More than the 65535 bytes that one blob segment can hold, so the text has to travel in
    // several pieces.
    const std::string big(100000, 'x');
    // The values sit at the edges of their columns: the lowest SMALLINT, the lowest INTEGER and a
    // number far beyond 32 bits. The INTEGER is written as a subtraction because 2147483648 does
    // not fit an int. 0.1 + 0.2 needs all the digits of a double.
    const TDbParams params{{"s", TDbValue::OfInteger(-32768)},
                           {"l", TDbValue::OfInteger(-2147483647 - 1)},
                           {"b", TDbValue::OfInteger(-(std::int64_t{1} << 62))},
                           {"d", TDbValue::OfFloat(0.1 + 0.2)},
                           {"n", TDbValue::OfFloat(-12.25)},
                           {"c", TDbValue::OfText("ë")},
                           {"v", TDbValue::OfText("Klei €")},
                           {"t", TDbValue::OfText(big)},
                           {"o", TDbValue::OfBytes(bytes)}};
    ASSERT_TRUE(engine->Execute("INSERT INTO V VALUES (:s, :l, :b, :d, :n, :c, :v, :t, :o, TRUE)", params,
                                rows, reason))
        << reason;
    // The list holds no "missing", so S becomes NULL, and the names the statement does not use are
    // no error. The columns left out have no default and are NULL too.
    ASSERT_TRUE(engine->Execute("INSERT INTO V (S) VALUES (:missing)", params, rows, reason)) << reason;
    TDbResult result;
    // NULLS LAST fixes the order: the filled row is Rows[0] and the row of NULLs is Rows[1].
    ASSERT_TRUE(
        engine->Query("SELECT S, L, B, D, N, C, V, T, O, F FROM V ORDER BY L NULLS LAST", {}, result, reason))
        << reason;
    ASSERT_EQ(result.Rows.size(), 2u);
    EXPECT_EQ(result.Columns, (std::vector<std::string>{"S", "L", "B", "D", "N", "C", "V", "T", "O", "F"}));
    const auto& r = result.Rows[0];
    EXPECT_EQ(r[0].Integer(), -32768);
    EXPECT_EQ(r[1].Integer(), -2147483647 - 1);
    EXPECT_EQ(r[2].Integer(), -(std::int64_t{1} << 62));
    EXPECT_EQ(r[3].Float(), 0.1 + 0.2);
    EXPECT_EQ(r[4].Kind(), TDbValue::TKind::Float);
    // NUMERIC(9,2) is kept as a scaled integer, here -1225, so the value is converted on the way
    // and gets a small tolerance; the double above must match exactly.
    EXPECT_DOUBLE_EQ(r[4].Float(), -12.25);
    // A CHAR(4) keeps its padding to four characters, however wide they are.
    EXPECT_EQ(r[5].Text(), "ë   ");
    EXPECT_EQ(r[6].Text(), "Klei €");
    EXPECT_EQ(r[7].Kind(), TDbValue::TKind::Text);
    EXPECT_EQ(r[7].Text(), big);
    // The subtype of the blob decides the kind: SUB_TYPE 1 comes back as text, SUB_TYPE 0 as
    // bytes.
    EXPECT_EQ(r[8].Kind(), TDbValue::TKind::Bytes);
    EXPECT_EQ(r[8].Text(), bytes);
    // BOOLEAN has no kind of its own here; TRUE arrives as the integer 1.
    EXPECT_EQ(r[9].Integer(), 1);
    // A parameter without a value is NULL, and so is every field of that row.
    for (const auto& v : result.Rows[1]) EXPECT_TRUE(v.IsNull());
}

TEST_F(FirebirdEngine, ReturningGivesItsRowAndErrorsTellTheEngine)
{
    const std::string file = Folder.Path() + "ret.fdb";
    std::string reason;
    ASSERT_TRUE(CreateFirebirdDatabase(*Client, file, "", reason)) << reason;
    const auto engine = MakeFirebirdEngine(Client);
    ASSERT_TRUE(engine->Open({file, "", ""}, reason)) << reason;
    std::int64_t rows = 0;
    ASSERT_TRUE(engine->Execute("CREATE TABLE R (ID INTEGER GENERATED BY DEFAULT AS IDENTITY, NAME CHAR(8))",
                                {}, rows, reason))
        << reason;
    TDbResult result;
    // An insert with RETURNING yields a row, so it goes through Query. The parameter is written
    // ":n" but supplied as "N": values are found without regard to case.
    ASSERT_TRUE(engine->Query("INSERT INTO R (NAME) VALUES (:n) RETURNING ID", {{"N", TDbValue::OfText("a")}},
                              result, reason))
        << reason;
    ASSERT_EQ(result.Rows.size(), 1u);
    EXPECT_EQ(result.Rows[0][0].Integer(), 1);
    // Outside a transaction the insert stayed.
    ASSERT_TRUE(engine->Query("SELECT COUNT(*) FROM R", {}, result, reason)) << reason;
    EXPECT_EQ(result.Rows[0][0].Integer(), 1);

    EXPECT_FALSE(engine->Query("SELECT * FROM NOWHERE", {}, result, reason));
    EXPECT_NE(reason.find("NOWHERE"), std::string::npos) << reason;
    EXPECT_NE(reason.find("; "), std::string::npos) << "the engine's lines are joined: " << reason;
    EXPECT_FALSE(engine->Commit(reason));
    EXPECT_EQ(reason, "No transaction is active");
    // The engine object outlives the connection: a later call fails with a reason of its own.
    engine->Close();
    EXPECT_FALSE(engine->Query("SELECT 1 FROM RDB$DATABASE", {}, result, reason));
    EXPECT_EQ(reason, "The database is not open");
}

#if !defined(_WIN32)
// The other process of the test below: holds the database open until the release file
// appears (ten seconds at most).
void HoldDatabase(const std::shared_ptr<TFirebirdClient>& Client, const std::string& Database,
                  const std::string& Release)
{
    const auto engine = MakeFirebirdEngine(Client);
    std::string reason;
    ASSERT_TRUE(engine->Open({Database, "", ""}, reason)) << reason;
    // Written only after Open has succeeded, so its appearance tells the waiting test that the
    // database is really held. If Open fails, the assertion leaves this function first and the
    // file never appears.
    PutFile(Database + ".held", "");
    // The limit lets this process end even if the test gives up before it writes the release file.
    for (int i = 0; i < 200 && !FileExists(Release); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
}
#endif

// The embedded engine opens a file for one process only; another one is told so.
TEST_F(FirebirdEngine, AFileHeldByAnotherProcessGivesALockError)
{
#if !defined(_WIN32)
    // The test starts its own program a second time. The child finds this variable set, holds the
    // database and returns; the first process finds it unset and goes on below.
    if (const auto held = EnvironmentVariable("VLK_HOLD_DATABASE")) {
        HoldDatabase(Client, *held, EnvironmentVariable("VLK_HOLD_RELEASE").value_or(""));
        return;
    }
    const std::string file = Folder.Path() + "held.fdb";
    std::string reason;
    ASSERT_TRUE(CreateFirebirdDatabase(*Client, file, "", reason)) << reason;
    // Both variables must be set before the spawn, since the child gets its environment at that
    // moment.
    TEnvironmentGuard database("VLK_HOLD_DATABASE", file);
    TEnvironmentGuard release("VLK_HOLD_RELEASE", Folder.Path() + "release");
    // posix_spawn takes pointers to non-const characters, hence strings that can be changed
    // instead of literals. The filter limits the child to this one test.
    std::string self = "/proc/self/exe";
    std::string filter = "--gtest_filter=FirebirdEngine.AFileHeldByAnotherProcessGivesALockError";
    char* argv[] = {self.data(), filter.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, environ), 0);
    // Waits for the child's signal, at most 200 times 50 milliseconds, which is ten seconds.
    // Opening earlier could win the file before the child has it.
    for (int i = 0; i < 200 && !FileExists(file + ".held"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(FileExists(file + ".held"));

    const auto engine = MakeFirebirdEngine(Client);
    EXPECT_FALSE(engine->Open({file, "", ""}, reason));
    EXPECT_NE(reason.find("lock"), std::string::npos) << reason;
    EXPECT_NE(reason.find(file), std::string::npos) << reason;

    // Must come before waitpid, which would otherwise block until the child's own limit runs out.
    PutFile(Folder.Path() + "release", "");
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child's exit code is 0 only if its test passed, so a failure in HoldDatabase shows up
    // here as well.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Once the other process has let go, the file opens.
    EXPECT_TRUE(engine->Open({file, "", ""}, reason)) << reason;
#endif
}

TEST(FirebirdClient, AMissingLibraryIsReportedWithItsName)
{
    const std::string saved = FirebirdClientLibrary();
    SetFirebirdClientLibrary("libvlk-no-such-fbclient.so");
    std::string reason;
    const auto client = LoadFirebirdClient(reason);
    // The library name is shared by the whole process, so it is put back as soon as the load has
    // been tried.
    SetFirebirdClientLibrary(saved);
    EXPECT_FALSE(client);
    EXPECT_NE(reason.find("Cannot load the Firebird client library \"libvlk-no-such-fbclient.so\""),
              std::string::npos)
        << reason;
}

TEST(FirebirdClient, TheLockFolderSettingIsMadeAndHandedToTheEngine)
{
#if defined(_WIN32)
    GTEST_SKIP() << "the Windows build is tested without a Firebird client (fbclient.dll)";
#endif
    TTestFolder folder;
    // Two levels that do not exist yet: the parent folder has to be made along with the last one.
    const std::string lock = folder.Path() + "lock/deeper";
    TEnvironmentGuard environment("FIREBIRD_LOCK", std::nullopt);
    const std::string savedLibrary = FirebirdClientLibrary();
    const std::string savedLock = FirebirdLockFolder();
    // A name of its own, so the library loads anew here and takes the folder.
    SetFirebirdClientLibrary("libfbclient.so");
    SetFirebirdLockFolder(lock);
    std::string reason;
    const auto client = LoadFirebirdClient(reason);
    SetFirebirdClientLibrary(savedLibrary);
    // Both settings are restored before the assertion, which would leave the test on a failed load
    // and pass them on to later tests.
    SetFirebirdLockFolder(savedLock);
    ASSERT_TRUE(client) << reason;
    EXPECT_TRUE(DirectoryExists(lock));
    // The engine learns of the folder through this environment variable, which loading the client
    // has to set.
    EXPECT_EQ(EnvironmentVariable("FIREBIRD_LOCK").value_or(""), lock);
}

}  // namespace

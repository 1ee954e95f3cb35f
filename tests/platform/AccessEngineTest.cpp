#include "AccessEngine.h"
#include "FileSystem.h"
#include "MdbWriter.h"
#include "TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace vlk;

namespace {

class AccessEngine : public ::testing::Test {
protected:
    // Writes the tables to a file of the test folder and opens it.
    void OpenTables(const std::vector<TMdbTable>& Tables)
    {
        File = Folder.Path() + "fixture.mdb";
        std::string reason;
        ASSERT_TRUE(WriteMdbFile(File, Tables, reason)) << reason;
        ASSERT_TRUE(Engine->Open({File, "", ""}, reason)) << reason;
    }
    TDbResult Select(const std::string& Sql, const TDbParams& Params = {})
    {
        TDbResult result;
        std::string reason;
        EXPECT_TRUE(Engine->Query(Sql, Params, result, reason)) << reason;
        return result;
    }

    // Files that are no Jet database are refused before libmdb sees them.
    void ExpectOnlyJetFilesOpened()
    {
        struct TCase {
            const char* Name;
            std::string Bytes;
        };
        std::string jetHeader(4096, '\0');
        jetHeader.replace(4, 15, "Standard Jet DB");
        const std::vector<TCase> cases{
            {"Empty", ""},
            {"Zeros", std::string(8192, '\0')},
            {"Text", "Standard Jet DB, or so a text file claims\n"},
            {"ShiftedSignature", std::string(5, '\0') + "Standard Jet DB" + std::string(100, '\0')},
            {"FirstByteNotZero", "\x01" + jetHeader.substr(1)},
        };
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Name);
            const std::string file = Folder.Path() + c.Name + ".mdb";
            PutFile(file, c.Bytes);
            std::string reason;
            EXPECT_FALSE(Engine->Open({file, "", ""}, reason));
            EXPECT_EQ(reason, "\"" + file + "\" is not an Access database");
            EXPECT_FALSE(Engine->IsOpen());
        }
        std::string reason;
#if !defined(_WIN32)  // no devices of that kind on Windows
        EXPECT_FALSE(Engine->Open({"/dev/zero", "", ""}, reason));
        EXPECT_EQ(reason, "\"/dev/zero\" is not an Access database");
#endif
        // A missing file is not looked for along $MDBPATH.
        OpenTables({{"T", {{"A", TMdbType::Long, 0}}, {}}});
        Engine->Close();
        TEnvironmentGuard path("MDBPATH", Folder.Path());
        EXPECT_FALSE(Engine->Open({"fixture.mdb", "", ""}, reason));
        EXPECT_EQ(reason, "Could not find file 'fixture.mdb'.");
    }

    TTestFolder Folder;
    std::string File;
    std::unique_ptr<TDatabaseEngine> Engine = MakeAccessEngine();
};

TDbValue I(std::int64_t V) { return TDbValue::OfInteger(V); }
TDbValue F(double V) { return TDbValue::OfFloat(V); }
TDbValue T(std::string V) { return TDbValue::OfText(std::move(V)); }

TEST_F(AccessEngine, ValuesReadAsStored)
{
    OpenTables({{"Values",
                 {{"Small", TMdbType::Integer, 0},
                  {"Big", TMdbType::Long, 0},
                  {"Real", TMdbType::Double, 0},
                  {"Flag", TMdbType::Boolean, 0},
                  {"Name", TMdbType::Text, 20},
                  {"Note", TMdbType::Memo, 0},
                  {"Blob", TMdbType::Ole, 0}},
                 {{I(-2), I(-2147483647 - 1), F(0.1 + 0.2), I(1), T("Klei ë €"), T("Røgede sild"),
                   TDbValue::OfBytes(std::string("\0\1\xfe", 3))},
                  {I(-32768), I(7), F(-1e-300), I(0), T(""), TDbValue(), TDbValue()},
                  {TDbValue(), TDbValue(), TDbValue(), I(0), TDbValue(), T(""), TDbValue()}}}});
    const TDbResult r = Select("SELECT * FROM \"values\" ORDER BY rowid");
    EXPECT_EQ(r.Columns, (std::vector<std::string>{"Small", "Big", "Real", "Flag", "Name", "Note", "Blob"}));
    ASSERT_EQ(r.Rows.size(), 3u);
    EXPECT_EQ(r.Rows[0][0].Integer(), -2);
    EXPECT_EQ(r.Rows[0][1].Integer(), -2147483647 - 1);
    EXPECT_EQ(r.Rows[0][2].Float(), 0.1 + 0.2);
    EXPECT_EQ(r.Rows[0][3].Integer(), 1);
    EXPECT_EQ(r.Rows[0][4].Text(), "Klei ë €");
    EXPECT_EQ(r.Rows[0][5].Text(), "Røgede sild");
    EXPECT_EQ(r.Rows[0][6].Kind(), TDbValue::TKind::Bytes);
    EXPECT_EQ(r.Rows[0][6].Text(), std::string("\0\1\xfe", 3));
    EXPECT_EQ(r.Rows[1][0].Integer(), -32768);
    EXPECT_EQ(r.Rows[1][2].Float(), -1e-300);
    EXPECT_EQ(r.Rows[1][3].Integer(), 0);
    // The empty text is not NULL.
    EXPECT_EQ(r.Rows[1][4].Kind(), TDbValue::TKind::Text);
    EXPECT_TRUE(r.Rows[1][5].IsNull());
    for (int c : {0, 1, 2, 4, 6}) EXPECT_TRUE(r.Rows[2][static_cast<std::size_t>(c)].IsNull()) << c;
    EXPECT_EQ(r.Rows[2][5].Kind(), TDbValue::TKind::Text);
}

// Memo text comes through libmdb's own conversion, which must give UTF-8 also for characters
// beyond Latin-1; a file whose name is not ASCII opens too.
TEST_F(AccessEngine, TextBeyondLatin1InAFileWhoseNameIsNotAscii)
{
    std::string reason;
    ASSERT_TRUE(ForceDirectories(Folder.Path() + "Bodem \xC3\xA9", 0700, reason)) << reason;
    File = Folder.Path() + "Bodem \xC3\xA9/grond \xC3\xA9.mdb";
    ASSERT_TRUE(WriteMdbFile(
        File,
        {{"T",
          {{"Name", TMdbType::Text, 20}, {"Note", TMdbType::Memo, 0}},
          {{T("\xE2\x82\xAC \xCE\xA9 \xE4\xB8\xAD"), T("Klei \xE2\x82\xAC \xCE\xA9 \xE4\xB8\xAD")}}}},
        reason))
        << reason;
    ASSERT_TRUE(Engine->Open({File, "", ""}, reason)) << reason;
    const TDbResult r = Select("SELECT Name, Note FROM T");
    ASSERT_EQ(r.Rows.size(), 1u);
    EXPECT_EQ(r.Rows[0][0].Text(), "\xE2\x82\xAC \xCE\xA9 \xE4\xB8\xAD");
    EXPECT_EQ(r.Rows[0][1].Text(), "Klei \xE2\x82\xAC \xCE\xA9 \xE4\xB8\xAD");
}

TEST_F(AccessEngine, TablesOfManyPagesAndTextThatComparesWithoutCase)
{
    TMdbTable big{"Big", {{"N", TMdbType::Long, 0}, {"Name", TMdbType::Text, 40}}, {}};
    for (int n = 0; n < 3000; ++n) big.Rows.push_back({I(n), T("Row " + std::to_string(n) + " ë")});
    OpenTables({big});
    TDbResult r = Select("SELECT COUNT(*), SUM(N), MAX(Name) FROM Big");
    EXPECT_EQ(r.Rows[0][0].Integer(), 3000);
    EXPECT_EQ(r.Rows[0][1].Integer(), 2999 * 3000 / 2);
    r = Select("SELECT N FROM big WHERE Name = :name", {{"NAME", T("ROW 2999 ë")}});
    ASSERT_EQ(r.Rows.size(), 1u);
    EXPECT_EQ(r.Rows[0][0].Integer(), 2999);
}

TEST_F(AccessEngine, EveryChangeIsRefused)
{
    OpenTables({{"T", {{"A", TMdbType::Long, 0}}, {{I(1)}}}});
    const std::string readOnly = "Access database \"" + File + "\" is read-only on this system";
    for (const char* sql :
         {"INSERT INTO T VALUES (2)", "UPDATE T SET A = 3", "DELETE FROM T", "CREATE TABLE U (B)",
          "DROP TABLE T", "CREATE TEMP TABLE U (B)", "PRAGMA query_only=OFF", "PRAGMA writable_schema=ON",
          "ATTACH DATABASE 'copy.db' AS c", "ALTER TABLE T ADD COLUMN B"}) {
        SCOPED_TRACE(sql);
        std::string reason;
        std::int64_t rows = -1;
        EXPECT_FALSE(Engine->Execute(sql, {}, rows, reason));
        EXPECT_EQ(reason, readOnly);
        TDbResult result;
        EXPECT_FALSE(Engine->Query(sql, {}, result, reason));
        EXPECT_EQ(reason, readOnly);
    }
    EXPECT_EQ(Select("SELECT A FROM T").Rows.size(), 1u);
    EXPECT_FALSE(FileExists(Folder.Path() + "copy.db"));
    EXPECT_FALSE(FileExists("copy.db"));
    // Reading is allowed through Execute too, and changes no row.
    std::string reason;
    std::int64_t rows = -1;
    EXPECT_TRUE(Engine->Execute("SELECT A FROM T", {}, rows, reason)) << reason;
    EXPECT_EQ(rows, 0);
    // Only one statement at a time.
    TDbResult result;
    EXPECT_FALSE(Engine->Query("SELECT A FROM T; DELETE FROM T", {}, result, reason));
    EXPECT_TRUE(Engine->Query("SELECT A FROM T;", {}, result, reason)) << reason;
}

TEST_F(AccessEngine, OnlyJetFilesAreOpened) { ExpectOnlyJetFilesOpened(); }

// --- Damaged files ------------------------------------------------------------------------
// The writer's layout: 4 KiB pages, page 1 the usage maps' rows, page 3 the first user table's
// definition; a data page's row k starts at the offset stored at 14 + 2k and ends where row
// k - 1 starts (row 0 at the end of the page).

constexpr std::size_t PageSize = 4096;
constexpr std::size_t CatalogDefinition = 2 * PageSize;
constexpr std::size_t FirstTableDefinition = 3 * PageSize;
constexpr std::size_t ColumnCount = 45;
constexpr std::size_t UsageMapPointer = 55;

std::uint32_t Get32(const std::string& Bytes, std::size_t At)
{
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k)
        v = (v << 8) | static_cast<unsigned char>(Bytes[At + static_cast<std::size_t>(k)]);
    return v;
}

void Put16(std::string& Bytes, std::size_t At, std::uint32_t Value)
{
    Bytes[At] = static_cast<char>(Value & 0xFF);
    Bytes[At + 1] = static_cast<char>((Value >> 8) & 0xFF);
}

// Where the row-offset field of a row pointer's row lies, and where the row ends.
std::size_t RowOffsetField(std::uint32_t Pointer)
{
    return (Pointer >> 8) * PageSize + 14 + 2 * (Pointer & 0xFF);
}
std::uint32_t RowEnd(const std::string& Bytes, std::uint32_t Pointer)
{
    const std::size_t field = RowOffsetField(Pointer);
    return (Pointer & 0xFF) == 0 ? PageSize : (Get32(Bytes, field - 2) & 0x1FFF);
}

TEST_F(AccessEngine, DamagedFilesAreRefusedWithAReason)
{
    struct TCase {
        const char* Name;
        void (*Damage)(std::string& Bytes);
        const char* Reason;
        // What a later libmdb, which refuses the definition itself, gives instead.
        const char* LaterReason = nullptr;
    };
    const TCase cases[] = {
        {"a usage map of no bytes",
         [](std::string& Bytes) {
             const std::uint32_t map = Get32(Bytes, FirstTableDefinition + UsageMapPointer);
             Put16(Bytes, RowOffsetField(map), RowEnd(Bytes, map));
         },
         "its usage map cannot be read", "its definition cannot be read"},
        // The catalog's own map is the first row of its page, which cannot be emptied: it is
        // pointed at the table's, emptied.
        {"a catalog whose usage map has no bytes",
         [](std::string& Bytes) {
             const std::uint32_t map = Get32(Bytes, FirstTableDefinition + UsageMapPointer);
             Put16(Bytes, RowOffsetField(map), RowEnd(Bytes, map));
             for (std::size_t k = 0; k < 4; ++k)
                 Bytes[CatalogDefinition + UsageMapPointer + k] =
                     Bytes[FirstTableDefinition + UsageMapPointer + k];
         },
         nullptr},
        {"a definition of 256 columns",
         [](std::string& Bytes) { Put16(Bytes, FirstTableDefinition + ColumnCount, 256); },
         "it has more than 255 columns"},
    };
    std::string bytes;
    std::string reason;
    ASSERT_TRUE(MakeMdbFile({{"T", {{"A", TMdbType::Long, 0}}, {{I(1)}, {I(2)}}}}, bytes, reason)) << reason;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string damaged = bytes;
        c.Damage(damaged);
        ASSERT_NE(damaged, bytes);
        const std::string file = Folder.Path() + "damaged.mdb";
        PutFile(file, damaged);
        EXPECT_FALSE(Engine->Open({file, "", ""}, reason));
        // No reason: the catalog, the list of the tables, cannot be read.
        const std::string table = "Cannot read the table \"T\" of the Access database \"" + file + "\": ";
        if (c.Reason && c.LaterReason)
            EXPECT_THAT(reason, ::testing::AnyOf(table + c.Reason, table + c.LaterReason));
        else if (c.Reason)
            EXPECT_EQ(reason, table + c.Reason);
        else
            EXPECT_EQ(reason, "Cannot read the table list of the Access database \"" + file + "\"");
        EXPECT_FALSE(Engine->IsOpen());
    }
}

TEST_F(AccessEngine, TableNamesAndIdentifiersFromTheFile)
{
    OpenTables({{"Materials", {{"MA_NR", TMdbType::Long, 0}}, {{I(1)}}},
                {"odd \"name\"; DROP",
                 {{"col \"x\"", TMdbType::Long, 0}, {"select", TMdbType::Text, 5}},
                 {{I(5), T("ab")}}},
                {"empty", {{"A", TMdbType::Long, 0}}, {}}});
    std::vector<std::string> names;
    std::string reason;
    ASSERT_TRUE(Engine->TableNames(false, names, reason));
    EXPECT_EQ(names, (std::vector<std::string>{"empty", "Materials", "odd \"name\"; DROP"}));
    ASSERT_TRUE(Engine->TableNames(true, names, reason));
    EXPECT_EQ(names, (std::vector<std::string>{"empty", "Materials", "MSysObjects", "odd \"name\"; DROP"}));
    const TDbResult r = Select("SELECT \"col \"\"x\"\"\", \"select\" FROM \"odd \"\"name\"\"; DROP\"");
    ASSERT_EQ(r.Rows.size(), 1u);
    EXPECT_EQ(r.Rows[0][0].Integer(), 5);
    EXPECT_EQ(r.Rows[0][1].Text(), "ab");
    EXPECT_TRUE(Select("SELECT * FROM empty").Rows.empty());
    const TDbResult max = Select("SELECT MAX(A) AS M FROM empty");
    ASSERT_EQ(max.Rows.size(), 1u);
    EXPECT_TRUE(max.Rows[0][0].IsNull());
    Engine->Close();
    EXPECT_FALSE(Engine->TableNames(false, names, reason));
}

}  // namespace

// --- Copies kept between connections ------------------------------------------------------

class KeptAccessCopies : public AccessEngine {
protected:
    KeptAccessCopies() { InitializeAccessSnapshots(); }
    ~KeptAccessCopies() override
    {
        Engine->Close();
        FinalizeAccessSnapshots();
    }
    static std::vector<TMdbTable> Soils(const char* Name, std::int64_t Value)
    {
        return {{"Materials",
                 {{"MA_NR", TMdbType::Long, 0}, {"MA_NAME", TMdbType::Text, 20}},
                 {{I(Value), T(Name)}}},
                {"Extra", {{"A", TMdbType::Long, 0}}, {{I(1)}}}};
    }
    // The one row of Materials as "name number".
    std::string Material()
    {
        const TDbResult r = Select("SELECT MA_NAME, MA_NR FROM Materials");
        if (r.Rows.size() != 1) return "rows: " + std::to_string(r.Rows.size());
        return r.Rows[0][0].Text() + " " + std::to_string(r.Rows[0][1].Integer());
    }
    void Reopen(const std::string& Name)
    {
        Engine->Close();
        std::string reason;
        ASSERT_TRUE(Engine->Open({Name, "", ""}, reason)) << reason;
    }
};

TEST_F(KeptAccessCopies, TheSameBytesGiveTheKeptCopy)
{
    OpenTables(Soils("Clay", 1));
    EXPECT_EQ(Material(), "Clay 1");
    const std::uint64_t before = AccessSnapshotsReused();
    Reopen(File);
    EXPECT_EQ(AccessSnapshotsReused(), before + 1);
    EXPECT_EQ(Material(), "Clay 1");
    std::vector<std::string> names;
    std::string reason;
    ASSERT_TRUE(Engine->TableNames(true, names, reason));
    EXPECT_EQ(names, (std::vector<std::string>{"Extra", "Materials", "MSysObjects"}));
    // A second connection while the first holds the copy reads the file itself.
    std::unique_ptr<TDatabaseEngine> other = MakeAccessEngine();
    ASSERT_TRUE(other->Open({File, "", ""}, reason)) << reason;
    EXPECT_EQ(AccessSnapshotsReused(), before + 1);
    other->Close();
    Reopen(File);
    EXPECT_EQ(AccessSnapshotsReused(), before + 2);
    EXPECT_EQ(Material(), "Clay 1");
}

// Size and time stamps alike prove nothing: the bytes decide.
TEST_F(KeptAccessCopies, AFileOfOtherBytesIsReadAgain)
{
    namespace fs = std::filesystem;
    OpenTables(Soils("Clay", 1));
    EXPECT_EQ(Material(), "Clay 1");
    Engine->Close();
    const auto stamp = fs::last_write_time(File);
    std::string changed;
    std::string reason;
    ASSERT_TRUE(MakeMdbFile(Soils("Sand", 2), changed, reason)) << reason;
    ASSERT_EQ(changed.size(), FileBytes(File).size());
    ASSERT_NE(changed, FileBytes(File));
    PutFile(File, changed);
    fs::last_write_time(File, stamp);
    const std::uint64_t before = AccessSnapshotsReused();
    Reopen(File);
    EXPECT_EQ(AccessSnapshotsReused(), before);
    EXPECT_EQ(Material(), "Sand 2");
    // And the copy of the new bytes is the one kept now.
    Reopen(File);
    EXPECT_EQ(AccessSnapshotsReused(), before + 1);
    EXPECT_EQ(Material(), "Sand 2");
}

// The file read whole for the copy answers for its signature as well.
TEST_F(KeptAccessCopies, OnlyJetFilesAreOpened)
{
    ExpectOnlyJetFilesOpened();
    // A file that had a kept copy and then became something else.
    Engine->Close();
    const std::string good = FileBytes(File);
    PutFile(File, "Standard Jet DB" + good);
    std::string reason;
    EXPECT_FALSE(Engine->Open({File, "", ""}, reason));
    EXPECT_EQ(reason, "\"" + File + "\" is not an Access database");
    EXPECT_FALSE(Engine->IsOpen());
    // The copy of the good bytes is still kept, and taken when they come back.
    const std::uint64_t before = AccessSnapshotsReused();
    PutFile(File, good);
    Reopen(File);
    EXPECT_EQ(AccessSnapshotsReused(), before + 1);
}

// The kept bytes are compared as the file is read: a file that holds them and more, or only
// the start of them, is another file.
TEST_F(KeptAccessCopies, AFileLongerOrShorterThanTheKeptBytesIsAnother)
{
    OpenTables(Soils("Clay", 1));
    Engine->Close();
    const std::string good = FileBytes(File);
    const std::uint64_t before = AccessSnapshotsReused();
    for (const std::string& other : {good + std::string(70000, '\0'), good.substr(0, good.size() - 1)}) {
        SCOPED_TRACE(other.size());
        PutFile(File, other);
        std::string reason;
        // The file opens as a new copy or not at all; the kept one is never given for it.
        if (Engine->Open({File, "", ""}, reason)) Engine->Close();
        EXPECT_EQ(AccessSnapshotsReused(), before);
    }
}

// A query that only reads tables may give the rows of its earlier run with the same values;
// those must be the rows of exactly these values.
TEST_F(KeptAccessCopies, ARepeatedQueryGivesTheRowsOfItsOwnValues)
{
    OpenTables({{"Materials",
                 {{"MA_NR", TMdbType::Long, 0}, {"MA_NAME", TMdbType::Text, 20}},
                 {{I(1), T("Clay")}, {I(2), T("Sand")}}}});
    // A copy taken again keeps the runs of its queries.
    Reopen(File);
    const std::string sql = "SELECT MA_NR FROM Materials WHERE MA_NAME = :Name";
    const auto numberOf = [&](TDbParams Params) {
        const TDbResult r = Select(sql, Params);
        return r.Rows.size() == 1 ? r.Rows[0][0].Integer() : -static_cast<std::int64_t>(r.Rows.size());
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(numberOf({{"Name", T("Clay")}}), 1);
        EXPECT_EQ(numberOf({{"Name", T("Sand")}}), 2);
        EXPECT_EQ(numberOf({{"Name", T("Peat")}}), 0);
        EXPECT_EQ(numberOf({}), 0);
        EXPECT_EQ(numberOf({{"Name", TDbValue()}}), 0);
    }
    // Values alike in number but not in kind or sign give their own rows.
    struct TCase {
        const char* Name;
        TDbValue Value;
        TDbValue::TKind Kind;
    };
    const std::vector<TCase> cases{{"Integer", I(1), TDbValue::TKind::Integer},
                                   {"Float", F(1.0), TDbValue::TKind::Float},
                                   {"Text", T("1"), TDbValue::TKind::Text},
                                   {"Zero", F(0.0), TDbValue::TKind::Float},
                                   {"NegativeZero", F(-0.0), TDbValue::TKind::Float}};
    for (int round = 0; round < 2; ++round) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(round));
            const TDbResult r = Select("SELECT :V AS V", {{"V", c.Value}});
            EXPECT_EQ(r.Columns, std::vector<std::string>{"V"});
            ASSERT_EQ(r.Rows.size(), 1u);
            EXPECT_EQ(r.Rows[0][0].Kind(), c.Kind);
            if (c.Kind == TDbValue::TKind::Float) {
                EXPECT_EQ(std::signbit(r.Rows[0][0].Float()), std::signbit(c.Value.Float()));
            }
        }
    }
}

// A function or a transaction runs every time.
TEST_F(KeptAccessCopies, QueriesOfMoreThanTablesRunEveryTime)
{
    OpenTables({{"T", {{"A", TMdbType::Long, 0}}, {{I(1)}}}});
    Reopen(File);
    std::vector<std::int64_t> drawn;
    for (int k = 0; k < 3; ++k) {
        const TDbResult r = Select("SELECT random() AS R FROM T");
        ASSERT_EQ(r.Rows.size(), 1u);
        drawn.push_back(r.Rows[0][0].Integer());
    }
    EXPECT_FALSE(drawn[0] == drawn[1] && drawn[1] == drawn[2]);
    TDbResult result;
    std::string reason;
    EXPECT_TRUE(Engine->Query("BEGIN", {}, result, reason)) << reason;
    EXPECT_FALSE(Engine->Query("BEGIN", {}, result, reason));
    EXPECT_TRUE(Engine->Query("COMMIT", {}, result, reason)) << reason;
    EXPECT_FALSE(Engine->Query("COMMIT", {}, result, reason));
    // Run again on the copy taken once more.
    Reopen(File);
    EXPECT_TRUE(Engine->Query("BEGIN", {}, result, reason)) << reason;
    EXPECT_FALSE(Engine->Query("BEGIN", {}, result, reason));
    EXPECT_TRUE(Engine->Query("COMMIT", {}, result, reason)) << reason;
}

TEST_F(KeptAccessCopies, AFileGoneOrDamagedFailsAsWithoutACopy)
{
    OpenTables(Soils("Clay", 1));
    Engine->Close();
    const std::string good = FileBytes(File);
    std::string damaged = good;
    Put16(damaged, FirstTableDefinition + ColumnCount, 256);
    PutFile(File, damaged);
    std::string reason;
    EXPECT_FALSE(Engine->Open({File, "", ""}, reason));
    EXPECT_THAT(reason, ::testing::StartsWith("Cannot read the table \""));
    EXPECT_FALSE(Engine->IsOpen());
    std::string removeReason;
    ASSERT_TRUE(DeleteFile(File, removeReason)) << removeReason;
    EXPECT_FALSE(Engine->Open({File, "", ""}, reason));
    EXPECT_EQ(reason, "Could not find file '" + File + "'.");
    // The good bytes again, under the same name: whatever was kept, the file is what counts.
    PutFile(File, good);
    Reopen(File);
    EXPECT_EQ(Material(), "Clay 1");
}

TEST_F(KeptAccessCopies, AKeptCopyStaysReadOnlyAndKnowsItsFileName)
{
    OpenTables(Soils("Clay", 1));
    Engine->Close();
    // The same bytes under another name are another file.
    const std::string copy = Folder.Path() + "copy.mdb";
    PutFile(copy, FileBytes(File));
    const std::uint64_t before = AccessSnapshotsReused();
    Reopen(copy);
    EXPECT_EQ(AccessSnapshotsReused(), before);
    Reopen(copy);
    EXPECT_EQ(AccessSnapshotsReused(), before + 1);
    std::string reason;
    std::int64_t rows = -1;
    EXPECT_FALSE(Engine->Execute("DELETE FROM Materials", {}, rows, reason));
    EXPECT_EQ(reason, AccessReadOnlyMessage(copy));
    // A statement kept prepared runs again with new values, and refused ones stay refused.
    const std::string sql = "SELECT MA_NR FROM Materials WHERE MA_NAME = :Name";
    TDbResult r;
    ASSERT_TRUE(Engine->Query(sql, {{"Name", T("CLAY")}}, r, reason)) << reason;
    EXPECT_EQ(r.Rows.size(), 1u);
    ASSERT_TRUE(Engine->Query(sql, {{"Name", T("Sand")}}, r, reason)) << reason;
    EXPECT_TRUE(r.Rows.empty());
    ASSERT_TRUE(Engine->Query(sql, {}, r, reason)) << reason;
    EXPECT_TRUE(r.Rows.empty());
    EXPECT_FALSE(Engine->Execute("DELETE FROM Materials", {}, rows, reason));
    EXPECT_EQ(reason, AccessReadOnlyMessage(copy));
    Reopen(copy);
    EXPECT_EQ(Material(), "Clay 1");
}

// A transaction of SQLite's own, left open, goes with the connection.
TEST_F(KeptAccessCopies, ACopyLeftInATransactionIsNotKept)
{
    OpenTables(Soils("Clay", 1));
    std::string reason;
    std::int64_t rows = -1;
    ASSERT_TRUE(Engine->Execute("BEGIN", {}, rows, reason)) << reason;
    const std::uint64_t before = AccessSnapshotsReused();
    Reopen(File);
    EXPECT_EQ(AccessSnapshotsReused(), before);
    ASSERT_TRUE(Engine->Execute("BEGIN", {}, rows, reason)) << reason;
    ASSERT_TRUE(Engine->Execute("COMMIT", {}, rows, reason)) << reason;
    Reopen(File);
    EXPECT_EQ(AccessSnapshotsReused(), before + 1);
    EXPECT_EQ(Material(), "Clay 1");
}

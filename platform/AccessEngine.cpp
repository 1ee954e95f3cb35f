#include "AccessEngine.h"

#include "FileSystem.h"
#include "WholeFile.h"

// mdbtools.h wraps <glib.h> in extern "C", which glib's C++ parts do not survive: glib first.
#include <glib.h>
#include <mdbtools.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>

namespace vlk {

std::string AccessReadOnlyMessage(const std::string& FileName)
{
    return "Access database \"" + FileName + "\" is read-only on this system";
}

namespace {

// Values that libmdb gives only as text (memo on long-value pages, old text, rare types) are
// bound to buffers of this size.
constexpr std::size_t BindSize = 1024 * 1024;
constexpr unsigned MaxColumns = 255;

std::string QuoteIdentifier(std::string_view Name)
{
    std::string out = "\"";
    for (char c : Name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

void AppendUtf8(std::string& Out, std::uint32_t C)
{
    if (C < 0x80) {
        Out += static_cast<char>(C);
    } else if (C < 0x800) {
        Out += static_cast<char>(0xC0 | (C >> 6));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        Out += static_cast<char>(0xE0 | (C >> 12));
        Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    } else {
        Out += static_cast<char>(0xF0 | (C >> 18));
        Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    }
}

// Text of a JET4 file: UCS-2LE, or "compressed" after FF FE, where single bytes stand for
// characters below 256 and each zero byte switches between that and two-byte characters.
std::string DecodeJet4Text(const unsigned char* P, std::size_t N)
{
    std::vector<std::uint16_t> units;
    if (N >= 2 && P[0] == 0xFF && P[1] == 0xFE) {
        bool compressed = true;
        std::size_t i = 2;
        while (i < N) {
            if (P[i] == 0) {
                compressed = !compressed;
                ++i;
            } else if (compressed) {
                units.push_back(P[i++]);
            } else if (i + 1 < N) {
                units.push_back(static_cast<std::uint16_t>(P[i] | (P[i + 1] << 8)));
                i += 2;
            } else {
                break;
            }
        }
    } else {
        for (std::size_t i = 0; i + 1 < N; i += 2)
            units.push_back(static_cast<std::uint16_t>(P[i] | (P[i + 1] << 8)));
    }
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::uint64_t LittleEndian(const unsigned char* P, int Bytes)
{
    std::uint64_t v = 0;
    for (int k = Bytes - 1; k >= 0; --k) v = (v << 8) | P[k];
    return v;
}

double DoubleOf(const unsigned char* P)
{
    const std::uint64_t bits = LittleEndian(P, 8);
    double d = 0;
    std::memcpy(&d, &bits, 8);
    return d;
}

enum class TStore { Integer, Real, Text, Blob };

TStore StoreOf(int Type)
{
    switch (Type) {
        case MDB_BOOL:
        case MDB_BYTE:
        case MDB_INT:
        case MDB_LONGINT:
            return TStore::Integer;
        case MDB_MONEY:
        case MDB_FLOAT:
        case MDB_DOUBLE:
        case MDB_DATETIME:
            return TStore::Real;
        case MDB_BINARY:
        case MDB_OLE:
            return TStore::Blob;
        default:
            return TStore::Text;
    }
}

// Values read through libmdb's text form: memo (it follows long-value pages), OLE (libmdb reads
// the object of a bound column), text of JET3 files (in the file's code page) and the rare
// types that are not decoded here.
bool NeedsText(int Type, bool Jet3)
{
    switch (Type) {
        case MDB_BOOL:
        case MDB_BYTE:
        case MDB_INT:
        case MDB_LONGINT:
        case MDB_MONEY:
        case MDB_FLOAT:
        case MDB_DOUBLE:
        case MDB_DATETIME:
        case MDB_BINARY:
            return false;
        case MDB_TEXT:
            return Jet3;
        default:
            return true;
    }
}

// One SQLite statement, finalised at the end.
class TStatement {
public:
    TStatement() = default;
    ~TStatement() { sqlite3_finalize(FStmt); }
    TStatement(const TStatement&) = delete;
    TStatement& operator=(const TStatement&) = delete;
    sqlite3_stmt** Out() noexcept { return &FStmt; }
    sqlite3_stmt* Get() const noexcept { return FStmt; }
    void Release() noexcept { FStmt = nullptr; }

private:
    sqlite3_stmt* FStmt = nullptr;
};

class TMdbFile {
public:
    explicit TMdbFile(MdbHandle* Handle) : FHandle(Handle) {}
    ~TMdbFile()
    {
        if (FHandle) mdb_close(FHandle);
    }
    TMdbFile(const TMdbFile&) = delete;
    TMdbFile& operator=(const TMdbFile&) = delete;
    MdbHandle* Get() const noexcept { return FHandle; }

private:
    MdbHandle* FHandle;
};

// The SQLite copy of one file, with the tables it was given and the statements prepared on it.
struct TSnapshot {
    TSnapshot() = default;
    ~TSnapshot()
    {
        for (const TPrepared& p : Prepared) sqlite3_finalize(p.Statement);
        if (Db) sqlite3_close(Db);
    }
    TSnapshot(const TSnapshot&) = delete;
    TSnapshot& operator=(const TSnapshot&) = delete;

    // The rows of one run of a statement, with the values bound to its parameters in order.
    struct TRun {
        std::vector<TDbValue> Bound;
        TDbResult Result;
    };
    struct TPrepared {
        std::string Sql;
        sqlite3_stmt* Statement;
        // It only reads tables: no function (random(), the clock) and no transaction, so the
        // same values give the same rows on a copy that nothing changes.
        bool Repeatable;
        std::vector<TRun> Runs;
    };
    sqlite3* Db = nullptr;
    std::vector<std::string> Tables;
    std::vector<std::string> SystemTables;
    // Statements stay prepared for the life of the copy, which nothing can change; the soil
    // reads run the same few again and again.
    std::vector<TPrepared> Prepared;
    // Set by the authorizer when it refused a step of the statement being prepared.
    bool Refused = false;
    // Set by the authorizer when it allowed a step other than reading a table.
    bool MoreThanReading = false;
    // What the kept runs hold, roughly in bytes.
    std::size_t KeptRunBytes = 0;
    // Taken again by a later connection. Only such a copy keeps runs: a process that reads
    // the file once would only pay for them.
    bool Reused = false;
};

// Runs kept per statement, and what all kept runs of one copy may hold.
constexpr std::size_t MaxRunsPerStatement = 4;
constexpr std::size_t MaxKeptRunBytes = std::size_t{8} * 1024 * 1024;

// The same value to bind: the same kind and the same bits.
bool SameDbValue(const TDbValue& A, const TDbValue& B) noexcept
{
    if (A.Kind() != B.Kind()) return false;
    switch (A.Kind()) {
        case TDbValue::TKind::Null:
            return true;
        case TDbValue::TKind::Integer:
            return A.Integer() == B.Integer();
        case TDbValue::TKind::Float: {
            const double a = A.Float();
            const double b = B.Float();
            return std::memcmp(&a, &b, sizeof a) == 0;
        }
        default:
            return A.Text() == B.Text();
    }
}

bool SameDbValues(const std::vector<TDbValue>& A, const std::vector<TDbValue>& B) noexcept
{
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), SameDbValue);
}

// Roughly the bytes a result holds.
std::size_t ResultBytes(const TDbResult& Result) noexcept
{
    std::size_t bytes = sizeof Result;
    for (const std::string& column : Result.Columns) bytes += sizeof column + column.size();
    for (const std::vector<TDbValue>& row : Result.Rows) {
        bytes += sizeof row + row.size() * sizeof(TDbValue);
        for (const TDbValue& value : row) bytes += value.Text().size();
    }
    return bytes;
}

// Statements kept prepared on one copy; others are prepared for each run.
constexpr std::size_t MaxPrepared = 32;

// The bytes of a file of at most AccessSnapshotFileLimit bytes.
bool ReadFileBytes(const std::string& Name, std::string& Bytes)
{
    std::string ignored;
    return ReadWholeFile(Name, AccessSnapshotFileLimit, Bytes, ignored);
}

// The copy that the last connection to close left behind, with the bytes of the file it was
// made from.
struct TSnapshotStore {
    std::mutex Lock;
    std::string FileName;
    std::string Bytes;
    std::unique_ptr<TSnapshot> Snapshot;
    std::uint64_t Reused = 0;
};

TSnapshotStore* SnapshotStore = nullptr;

// The file holds exactly these bytes, compared as they are read, without a copy of their own.
bool FileHolds(const std::string& Name, const std::string& Bytes)
{
    TPlatformFile file;
    std::string ignored;
    if (!file.Open(Name, TPlatformFile::TMode::Read, ignored)) return false;
    char buffer[65536];
    std::size_t compared = 0;
    for (;;) {
        const std::ptrdiff_t n = file.Read(buffer, sizeof buffer, ignored);
        if (n < 0) return false;
        if (n == 0) break;
        const auto count = static_cast<std::size_t>(n);
        if (count > Bytes.size() - compared || std::memcmp(buffer, Bytes.data() + compared, count) != 0)
            return false;
        compared += count;
    }
    return compared == Bytes.size();
}

// The kept copy of the file, when the file still holds the bytes it was made from, with those
// bytes; none otherwise, and the store keeps what it kept.
std::unique_ptr<TSnapshot> TakeSnapshot(const std::string& FileName, std::string& Bytes)
{
    if (!SnapshotStore) return nullptr;
    std::unique_ptr<TSnapshot> taken;
    std::string takenBytes;
    {
        const std::lock_guard<std::mutex> hold(SnapshotStore->Lock);
        if (!SnapshotStore->Snapshot || SnapshotStore->FileName != FileName) return nullptr;
        // Taken out while the file is read, so that no other connection has it meanwhile.
        taken = std::move(SnapshotStore->Snapshot);
        takenBytes = std::move(SnapshotStore->Bytes);
        SnapshotStore->FileName.clear();
        SnapshotStore->Bytes = std::string();
    }
    const bool same = FileHolds(FileName, takenBytes);
    const std::lock_guard<std::mutex> hold(SnapshotStore->Lock);
    if (same) {
        ++SnapshotStore->Reused;
        Bytes = std::move(takenBytes);
        return taken;
    }
    // Back where it was, unless another connection has left its copy there meanwhile.
    if (!SnapshotStore->Snapshot) {
        SnapshotStore->Snapshot = std::move(taken);
        SnapshotStore->FileName = FileName;
        SnapshotStore->Bytes = std::move(takenBytes);
    }
    return nullptr;
}

void KeepSnapshot(std::unique_ptr<TSnapshot> Snapshot, std::string FileName, std::string Bytes) noexcept
{
    if (!SnapshotStore) return;
    std::unique_ptr<TSnapshot> replaced;
    try {
        const std::lock_guard<std::mutex> hold(SnapshotStore->Lock);
        replaced = std::move(SnapshotStore->Snapshot);
        SnapshotStore->Snapshot = std::move(Snapshot);
        SnapshotStore->FileName = std::move(FileName);
        SnapshotStore->Bytes = std::move(Bytes);
    } catch (...) {
        // A lock that cannot be had keeps nothing; the copy is freed below.
    }
}

class TAccessEngine final : public TDatabaseEngine {
public:
    TAccessEngine() = default;
    ~TAccessEngine() override { Close(); }

    bool Open(const TDbOpenParams& Params, std::string& Reason) override
    {
        Close();
        const std::string& name = Params.DatabaseName;
        if (!CheckFile(name, Reason)) return false;
        // A copy is kept, and taken again, only for a file read whole here: its bytes are what
        // proves it unchanged. Those of a kept copy began with the signature, and those read
        // here begin with it, which then needs no read of its own.
        std::string bytes;
        if (std::unique_ptr<TSnapshot> kept = TakeSnapshot(name, bytes)) {
            Adopt(std::move(kept), name);
            FBytes = std::move(bytes);
            FKeepable = true;
            return true;
        }
        const bool keepable = SnapshotStore && ReadFileBytes(name, bytes);
        if (keepable ? !HasSignature(bytes) : !CheckSignature(name, Reason)) {
            if (keepable) Reason = NotAccessMessage(name);
            return false;
        }
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            Reason = db ? sqlite3_errmsg(db) : "SQLite could not make a database in memory";
            sqlite3_close(db);
            return false;
        }
        auto snapshot = std::make_unique<TSnapshot>();
        snapshot->Db = db;
        FSnapshot = std::move(snapshot);
        FDb = db;
        FFileName = name;
        if (!Snapshot(name, Reason)) {
            Close();
            return false;
        }
        // Set once for the life of the copy: setting it again would make SQLite prepare every
        // kept statement anew.
        sqlite3_set_authorizer(FDb, &TAccessEngine::Authorize, FSnapshot.get());
        // A file that changed while libmdb read it gives a copy that is not kept.
        if (keepable) {
            std::string after;
            if (ReadFileBytes(name, after) && after == bytes) {
                FBytes = std::move(bytes);
                FKeepable = true;
            }
        }
        return true;
    }

    void Close() noexcept override
    {
        // A copy with a transaction of SQLite's own still open is not kept.
        if (FSnapshot && FKeepable && sqlite3_get_autocommit(FDb))
            KeepSnapshot(std::move(FSnapshot), std::move(FFileName), std::move(FBytes));
        FSnapshot.reset();
        FDb = nullptr;
        FBytes = std::string();
        FKeepable = false;
        FInTransaction = false;
    }

    bool IsOpen() const noexcept override { return FDb != nullptr; }

    bool Query(std::string_view Sql, const TDbParams& Params, TDbResult& Result, std::string& Reason) override
    {
        Result = TDbResult{};
        return Run(Sql, Params, &Result, Reason);
    }

    bool Execute(std::string_view Sql, const TDbParams& Params, std::int64_t& RowsAffected,
                 std::string& Reason) override
    {
        RowsAffected = 0;
        const sqlite3_int64 before = FDb ? sqlite3_total_changes64(FDb) : 0;
        if (!Run(Sql, Params, nullptr, Reason)) return false;
        RowsAffected = sqlite3_total_changes64(FDb) - before;
        return true;
    }

    // Nothing can change, so a transaction has nothing to keep or undo.
    bool StartTransaction(std::string& Reason) override
    {
        if (!CheckOpen(Reason)) return false;
        FInTransaction = true;
        return true;
    }
    bool Commit(std::string& Reason) override { return EndTransaction(Reason); }
    bool Rollback(std::string& Reason) override { return EndTransaction(Reason); }
    bool InTransaction() const noexcept override { return FInTransaction; }

    bool TableNames(bool SystemTables, std::vector<std::string>& Names, std::string& Reason) override
    {
        Names.clear();
        if (!CheckOpen(Reason)) return false;
        Names = FSnapshot->Tables;
        if (SystemTables)
            Names.insert(Names.end(), FSnapshot->SystemTables.begin(), FSnapshot->SystemTables.end());
        SortDbNames(Names);
        return true;
    }

private:
    void Adopt(std::unique_ptr<TSnapshot> Kept, const std::string& Name)
    {
        FSnapshot = std::move(Kept);
        FSnapshot->Reused = true;
        FDb = FSnapshot->Db;
        FFileName = Name;
    }

    static int Authorize(void* Snapshot, int Action, const char*, const char*, const char*, const char*)
    {
        switch (Action) {
            case SQLITE_SELECT:
            case SQLITE_READ:
                return SQLITE_OK;
            case SQLITE_FUNCTION:
            case SQLITE_RECURSIVE:
            case SQLITE_TRANSACTION:
                static_cast<TSnapshot*>(Snapshot)->MoreThanReading = true;
                return SQLITE_OK;
            default:
                // Also every PRAGMA, so that none can lift the refusal.
                static_cast<TSnapshot*>(Snapshot)->Refused = true;
                return SQLITE_DENY;
        }
    }

    bool CheckOpen(std::string& Reason) const
    {
        if (FDb) return true;
        Reason = "The database is not open";
        return false;
    }

    bool EndTransaction(std::string& Reason)
    {
        if (!CheckOpen(Reason)) return false;
        if (!FInTransaction) {
            Reason = "No transaction is active";
            return false;
        }
        FInTransaction = false;
        return true;
    }

    // libmdb opens nearly any file (and looks along $MDBPATH for a missing one), so only a
    // regular file that begins as a Jet or ACE database reaches it.
    static std::string NotAccessMessage(const std::string& Name)
    {
        return "\"" + Name + "\" is not an Access database";
    }

    // The file exists and is a regular one.
    static bool CheckFile(const std::string& Name, std::string& Reason)
    {
        // A regular file exists; only a name that is none needs the finer questions.
        if (!Name.empty() && IsRegularFile(Name)) return true;
        if (Name.empty() || (!FileExists(Name) && !DirectoryExists(Name))) {
            Reason = "Could not find file '" + Name + "'.";
            return false;
        }
        Reason = NotAccessMessage(Name);
        return false;
    }

    // The first bytes of a file are those of a Jet or ACE database.
    static bool HasSignature(std::string_view Head)
    {
        constexpr std::size_t size = 20;
        if (Head.size() < size || Head[0] != 0) return false;
        const std::string_view signature = Head.substr(4, 15);
        return signature == "Standard Jet DB" || signature == "Standard ACE DB";
    }

    // Reads the first bytes of the file for HasSignature.
    static bool CheckSignature(const std::string& Name, std::string& Reason)
    {
        TPlatformFile file;
        std::string why;
        if (!file.Open(Name, TPlatformFile::TMode::Read, why)) {
            Reason = "Cannot open the Access database \"" + Name + "\": " + why;
            return false;
        }
        std::array<char, 20> head{};
        std::size_t got = 0;
        while (got < head.size()) {
            const std::ptrdiff_t n = file.Read(head.data() + got, head.size() - got, why);
            if (n < 0) {
                Reason = "Cannot read the Access database \"" + Name + "\": " + why;
                return false;
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        file.Close(why);
        if (!HasSignature(std::string_view(head.data(), got))) {
            Reason = NotAccessMessage(Name);
            return false;
        }
        return true;
    }

    bool SqliteFail(std::string& Reason) const
    {
        Reason = sqlite3_errmsg(FDb);
        return false;
    }

    bool Exec(const std::string& Sql, std::string& Reason)
    {
        char* message = nullptr;
        if (sqlite3_exec(FDb, Sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            Reason = message ? message : sqlite3_errmsg(FDb);
            sqlite3_free(message);
            return false;
        }
        return true;
    }

    // libmdb follows a table's usage map to its data pages without looking whether it has one:
    // a map of no bytes leaves none, which it reads through.
    static bool HasUsageMap(const MdbTableDef& Table) { return Table.usage_map && Table.map_sz >= 1; }

    // The same for the catalog, which libmdb reads from its definition on page 2 as a whole.
    static bool CatalogHasUsageMap(MdbHandle* Mdb)
    {
        MdbCatalogEntry catalog{};
        catalog.mdb = Mdb;
        catalog.object_type = MDB_TABLE;
        catalog.table_pg = 2;
        std::memcpy(catalog.object_name, "MSysObjects", sizeof "MSysObjects");
        MdbTableDef* table = mdb_read_table(&catalog);
        if (!table) return false;
        const bool has = HasUsageMap(*table);
        mdb_free_tabledef(table);
        return has;
    }

    bool Snapshot(const std::string& Name, std::string& Reason)
    {
        TMdbFile mdb(mdb_open(Name.c_str(), MDB_NOFLAGS));
        if (!mdb.Get()) {
            Reason = "Cannot open the Access database \"" + Name + "\"";
            return false;
        }
        mdb_set_bind_size(mdb.Get(), BindSize);
        if (!CatalogHasUsageMap(mdb.Get()) || !mdb_read_catalog(mdb.Get(), MDB_TABLE)) {
            Reason = "Cannot read the table list of the Access database \"" + Name + "\"";
            return false;
        }
        if (!Exec("BEGIN", Reason)) return false;
        for (unsigned i = 0; i < mdb.Get()->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb.Get()->catalog, i));
            if (entry->object_type != MDB_TABLE) continue;
            if (mdb_is_system_table(entry)) {
                FSnapshot->SystemTables.emplace_back(entry->object_name);
                continue;
            }
            if (!mdb_is_user_table(entry)) continue;
            if (!CopyTable(mdb.Get(), entry, Reason)) {
                Reason = "Cannot read the table \"" + std::string(entry->object_name) +
                         "\" of the Access database \"" + Name + "\": " + Reason;
                return false;
            }
        }
        return Exec("COMMIT", Reason);
    }

    bool CopyTable(MdbHandle* Mdb, MdbCatalogEntry* Entry, std::string& Reason)
    {
        MdbTableDef* table = mdb_read_table(Entry);
        if (!table) {
            Reason = "its definition cannot be read";
            return false;
        }
        struct TFreeTable {
            MdbTableDef* T;
            ~TFreeTable() { mdb_free_tabledef(T); }
        } freeTable{table};
        if (!HasUsageMap(*table)) {
            Reason = "its usage map cannot be read";
            return false;
        }
        // Access keeps at most 255 columns in a table; each text-bound one takes a buffer of
        // BindSize, so a definition that claims thousands would take gigabytes.
        if (table->num_cols > MaxColumns) {
            Reason = "it has more than " + std::to_string(MaxColumns) + " columns";
            return false;
        }
        if (!mdb_read_columns(table)) {
            Reason = "its columns cannot be read";
            return false;
        }
        const unsigned count = table->num_cols;
        if (count == 0) return true;
        std::vector<MdbColumn*> columns(count);
        std::string create = "CREATE TABLE " + QuoteIdentifier(Entry->object_name) + " (";
        std::string insert = "INSERT INTO " + QuoteIdentifier(Entry->object_name) + " VALUES (";
        for (unsigned c = 0; c < count; ++c) {
            columns[c] = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
            if (c) {
                create += ", ";
                insert += ", ";
            }
            create += QuoteIdentifier(columns[c]->name);
            switch (StoreOf(columns[c]->col_type)) {
                case TStore::Integer:
                    create += " INTEGER";
                    break;
                case TStore::Real:
                    create += " REAL";
                    break;
                case TStore::Text:
                    create += " TEXT COLLATE NOCASE";
                    break;
                case TStore::Blob:
                    create += " BLOB";
                    break;
            }
            insert += '?';
        }
        if (!Exec(create + ")", Reason)) return false;
        TStatement statement;
        if (sqlite3_prepare_v2(FDb, (insert + ")").c_str(), -1, statement.Out(), nullptr) != SQLITE_OK)
            return SqliteFail(Reason);

        // Only the values that are not read from the row itself are bound to text. libmdb ends
        // what it writes there with a zero byte and gives its length, so the buffers need no
        // clearing: filling a megabyte per column cost more than reading a small table.
        const bool jet3 = Mdb->f->jet_version == MDB_VER_JET3;
        std::vector<std::unique_ptr<char[]>> buffers(count);
        std::vector<int> lengths(count, 0);
        mdb_rewind_table(table);
        for (unsigned c = 0; c < count; ++c) {
            const int type = columns[c]->col_type;
            if (NeedsText(type, jet3)) {
                buffers[c].reset(new char[BindSize]);
                buffers[c][0] = '\0';
                mdb_bind_column(table, static_cast<int>(c + 1), buffers[c].get(), &lengths[c]);
            }
        }
        std::vector<MdbField> fields(count);
        sqlite3_stmt* st = statement.Get();
        while (mdb_fetch_row(table)) {
            int start = 0;
            size_t length = 0;
            if (mdb_find_row(Mdb, static_cast<int>(table->cur_row) - 1, &start, &length) != 0 ||
                mdb_crack_row(table, start & 0x1fff, length, fields.data()) < 0) {
                Reason = "a row cannot be read";
                return false;
            }
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            for (unsigned c = 0; c < count; ++c) {
                const int slot = static_cast<int>(c + 1);
                if (!BindValue(Mdb, columns[c], fields[c], jet3, buffers[c].get(), lengths[c], st, slot,
                               Reason))
                    return false;
            }
            if (sqlite3_step(st) != SQLITE_DONE) return SqliteFail(Reason);
        }
        FSnapshot->Tables.emplace_back(Entry->object_name);
        return true;
    }

    bool BindValue(MdbHandle* Mdb, MdbColumn* Column, const MdbField& Field, bool Jet3, const char* Buffer,
                   int Length, sqlite3_stmt* St, int Slot, std::string& Reason)
    {
        const int type = Column->col_type;
        const auto* p = static_cast<const unsigned char*>(Field.value);
        const std::size_t size = Field.siz < 0 ? 0 : static_cast<std::size_t>(Field.siz);
        if (type == MDB_BOOL)
            return sqlite3_bind_int(St, Slot, Field.is_null ? 0 : 1) == SQLITE_OK || SqliteFail(Reason);
        if (Field.is_null) return sqlite3_bind_null(St, Slot) == SQLITE_OK || SqliteFail(Reason);
        auto need = [&](std::size_t Bytes) {
            if (size >= Bytes && p) return true;
            Reason = "the value of the column \"" + std::string(Column->name) + "\" is too short";
            return false;
        };
        int rc = SQLITE_OK;
        switch (type) {
            case MDB_BYTE:
                if (!need(1)) return false;
                rc = sqlite3_bind_int64(St, Slot, p[0]);
                break;
            case MDB_INT:
                if (!need(2)) return false;
                rc = sqlite3_bind_int64(St, Slot, static_cast<std::int16_t>(LittleEndian(p, 2)));
                break;
            case MDB_LONGINT:
                if (!need(4)) return false;
                rc = sqlite3_bind_int64(St, Slot, static_cast<std::int32_t>(LittleEndian(p, 4)));
                break;
            case MDB_MONEY:
                if (!need(8)) return false;
                rc = sqlite3_bind_double(
                    St, Slot, static_cast<double>(static_cast<std::int64_t>(LittleEndian(p, 8))) / 10000.0);
                break;
            case MDB_FLOAT: {
                if (!need(4)) return false;
                const auto bits = static_cast<std::uint32_t>(LittleEndian(p, 4));
                float f = 0;
                std::memcpy(&f, &bits, 4);
                rc = sqlite3_bind_double(St, Slot, f);
                break;
            }
            case MDB_DOUBLE:
            case MDB_DATETIME:
                if (!need(8)) return false;
                rc = sqlite3_bind_double(St, Slot, DoubleOf(p));
                break;
            case MDB_BINARY:
                rc = sqlite3_bind_blob64(St, Slot, p ? p : reinterpret_cast<const unsigned char*>(""), size,
                                         SQLITE_TRANSIENT);
                break;
            case MDB_OLE: {
                std::size_t oleSize = 0;
                void* ole = mdb_ole_read_full(Mdb, Column, &oleSize);
                if (!ole) {
                    rc = sqlite3_bind_zeroblob(St, Slot, 0);
                    break;
                }
                rc = sqlite3_bind_blob64(St, Slot, ole, oleSize, SQLITE_TRANSIENT);
                std::free(ole);
                break;
            }
            case MDB_TEXT:
                if (!Jet3) {
                    const std::string text = DecodeJet4Text(p, p ? size : 0);
                    rc = sqlite3_bind_text64(St, Slot, text.data(), text.size(), SQLITE_TRANSIENT,
                                             SQLITE_UTF8);
                    break;
                }
                [[fallthrough]];
            case MDB_MEMO:
                if (!Jet3 && type == MDB_MEMO && size >= 12 && (LittleEndian(p, 4) & 0x80000000u)) {
                    // Stored within the row.
                    const std::string text = DecodeJet4Text(p + 12, size - 12);
                    rc = sqlite3_bind_text64(St, Slot, text.data(), text.size(), SQLITE_TRANSIENT,
                                             SQLITE_UTF8);
                    break;
                }
                [[fallthrough]];
            default: {
                std::size_t n = Length < 0 || !Buffer ? 0 : static_cast<std::size_t>(Length);
                if (n > BindSize) n = BindSize;
                if (n) n = ::strnlen(Buffer, n);
                rc = sqlite3_bind_text64(St, Slot, Buffer, n, SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
        }
        return rc == SQLITE_OK || SqliteFail(Reason);
    }

    bool Run(std::string_view Sql, const TDbParams& Params, TDbResult* Result, std::string& Reason)
    {
        if (!CheckOpen(Reason)) return false;
        FSnapshot->Refused = false;
        TStatement statement;
        sqlite3_stmt* st = nullptr;
        TSnapshot::TPrepared* kept = nullptr;
        for (TSnapshot::TPrepared& p : FSnapshot->Prepared)
            if (p.Sql == Sql) {
                st = p.Statement;
                kept = &p;
                break;
            }
        if (!st) {
            FSnapshot->MoreThanReading = false;
            const char* tail = nullptr;
            const int rc =
                sqlite3_prepare_v2(FDb, Sql.data(), static_cast<int>(Sql.size()), statement.Out(), &tail);
            if (rc != SQLITE_OK || FSnapshot->Refused) {
                if (FSnapshot->Refused) {
                    Reason = AccessReadOnlyMessage(FFileName);
                    return false;
                }
                return SqliteFail(Reason);
            }
            if (!statement.Get()) {
                Reason = "The statement is empty";
                return false;
            }
            if (tail) {
                for (const char* t = tail; t < Sql.data() + Sql.size(); ++t)
                    if (static_cast<unsigned char>(*t) > ' ' && *t != ';') {
                        Reason = "Only one statement can run at a time";
                        return false;
                    }
            }
            st = statement.Get();
            if (FSnapshot->Prepared.size() < MaxPrepared) {
                FSnapshot->Prepared.push_back({std::string(Sql), st, !FSnapshot->MoreThanReading, {}});
                kept = &FSnapshot->Prepared.back();
                statement.Release();
            }
        }
        // A kept statement is left as a fresh one: no row pending, no value bound.
        struct TRewind {
            sqlite3_stmt* St;
            bool Kept;
            ~TRewind()
            {
                if (!Kept) return;
                sqlite3_reset(St);
                sqlite3_clear_bindings(St);
            }
        } rewind{st, statement.Get() == nullptr};
        const int parameters = sqlite3_bind_parameter_count(st);
        // A query that ran with these values before gives the rows it gave then.
        const bool repeatable = Result && kept && kept->Repeatable;
        std::vector<TDbValue> values;
        if (repeatable) values.reserve(static_cast<std::size_t>(std::max(parameters, 0)));
        for (int i = 1; i <= parameters; ++i) {
            const char* name = sqlite3_bind_parameter_name(st, i);
            const TDbValue* value = name && name[0] ? FindDbParam(Params, name + 1) : nullptr;
            if (repeatable) values.push_back(value && !value->IsNull() ? *value : TDbValue());
            int bound = SQLITE_OK;
            if (!value || value->IsNull()) {
                bound = sqlite3_bind_null(st, i);
            } else {
                switch (value->Kind()) {
                    case TDbValue::TKind::Integer:
                        bound = sqlite3_bind_int64(st, i, value->Integer());
                        break;
                    case TDbValue::TKind::Float:
                        bound = sqlite3_bind_double(st, i, value->Float());
                        break;
                    case TDbValue::TKind::Text:
                        bound = sqlite3_bind_text64(st, i, value->Text().data(), value->Text().size(),
                                                    SQLITE_TRANSIENT, SQLITE_UTF8);
                        break;
                    default:
                        bound = sqlite3_bind_blob64(st, i, value->Text().data(), value->Text().size(),
                                                    SQLITE_TRANSIENT);
                        break;
                }
            }
            if (bound != SQLITE_OK) return SqliteFail(Reason);
        }
        if (repeatable) {
            for (const TSnapshot::TRun& run : kept->Runs)
                if (SameDbValues(run.Bound, values)) {
                    *Result = run.Result;
                    return true;
                }
        }
        const int columns = sqlite3_column_count(st);
        if (Result) {
            for (int c = 0; c < columns; ++c) {
                const char* name = sqlite3_column_name(st, c);
                Result->Columns.emplace_back(name ? name : "");
            }
        }
        while (true) {
            const int step = sqlite3_step(st);
            if (step == SQLITE_DONE) break;
            if (step != SQLITE_ROW) {
                if (FSnapshot->Refused) {
                    Reason = AccessReadOnlyMessage(FFileName);
                    return false;
                }
                return SqliteFail(Reason);
            }
            if (!Result) continue;
            std::vector<TDbValue> row;
            row.reserve(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(st, c)) {
                    case SQLITE_INTEGER:
                        row.push_back(TDbValue::OfInteger(sqlite3_column_int64(st, c)));
                        break;
                    case SQLITE_FLOAT:
                        row.push_back(TDbValue::OfFloat(sqlite3_column_double(st, c)));
                        break;
                    case SQLITE_TEXT: {
                        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                        row.push_back(TDbValue::OfText(std::string(
                            text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, c)))));
                        break;
                    }
                    case SQLITE_BLOB: {
                        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, c));
                        row.push_back(TDbValue::OfBytes(std::string(
                            bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(st, c)))));
                        break;
                    }
                    default:
                        row.emplace_back();
                        break;
                }
            }
            Result->Rows.push_back(std::move(row));
        }
        if (repeatable && FSnapshot->Reused && kept->Runs.size() < MaxRunsPerStatement) {
            const std::size_t bytes = ResultBytes(*Result);
            if (bytes <= MaxKeptRunBytes - FSnapshot->KeptRunBytes) {
                kept->Runs.push_back({std::move(values), *Result});
                FSnapshot->KeptRunBytes += bytes;
            }
        }
        return true;
    }

    std::unique_ptr<TSnapshot> FSnapshot;
    // FSnapshot's database.
    sqlite3* FDb = nullptr;
    std::string FFileName;
    // The bytes the copy was made from, when it may be kept after closing.
    std::string FBytes;
    bool FKeepable = false;
    bool FInTransaction = false;
};

}  // namespace

std::unique_ptr<TDatabaseEngine> MakeAccessEngine() { return std::make_unique<TAccessEngine>(); }

void InitializeAccessSnapshots()
{
    if (!SnapshotStore) SnapshotStore = new TSnapshotStore;
}

void FinalizeAccessSnapshots()
{
    delete SnapshotStore;
    SnapshotStore = nullptr;
}

std::uint64_t AccessSnapshotsReused()
{
    if (!SnapshotStore) return 0;
    const std::lock_guard<std::mutex> hold(SnapshotStore->Lock);
    return SnapshotStore->Reused;
}

}  // namespace vlk

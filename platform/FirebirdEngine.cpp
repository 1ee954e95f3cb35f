/*
 * Runs SQL on a Firebird database through the C client library, which is loaded at run time rather
 * than linked. Loading fills a table of function pointers that every engine call goes through. An
 * engine must be opened before it runs statements; each statement joins the transaction the caller
 * started, or gets one of its own that ends with it. On the way in, :name markers become ? and
 * values are bound by position; on the way out, column buffers become rows of values, with blobs
 * read in full. Failures come back as false or null with a text in Reason.
 */
#include "FirebirdEngine.h"

#include "DynamicLibrary.h"
#include "FileSystem.h"

#include <ibase.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>

namespace vlk {

// --- Settings and loading ---------------------------------------------------------------------

namespace {

// An empty LockFolder means that the FIREBIRD_LOCK environment variable decides, if it is set at
// all.
struct TSettings {
#if defined(_WIN32)
    std::string ClientLibrary = "fbclient.dll";
#else
    std::string ClientLibrary = "libfbclient.so.2";
#endif
    std::string LockFolder;
};

// Made at first use and kept for the life of the process, so that no object at namespace
// scope needs a constructor or a destructor.
TSettings& Settings()
{
    static TSettings* settings = new TSettings;
    return *settings;
}

}  // namespace

std::string FirebirdClientLibrary() { return Settings().ClientLibrary; }
// Takes effect at the next load that uses the settings; engines already made keep the client they
// hold.
void SetFirebirdClientLibrary(const std::string& Name) { Settings().ClientLibrary = Name; }
std::string FirebirdLockFolder() { return Settings().LockFolder; }
void SetFirebirdLockFolder(const std::string& Folder) { Settings().LockFolder = Folder; }

// This one list both declares the members of TFirebirdClient and looks them up in the loaded
// library, so a new client function needs only a new entry here. Each entry is required: loading
// fails if the library lacks it.
#define VLK_FIREBIRD_FUNCTIONS(X)  \
    X(isc_attach_database)         \
    X(isc_detach_database)         \
    X(isc_create_database)         \
    X(isc_start_transaction)       \
    X(isc_commit_transaction)      \
    X(isc_rollback_transaction)    \
    X(isc_dsql_allocate_statement) \
    X(isc_dsql_prepare)            \
    X(isc_dsql_describe)           \
    X(isc_dsql_describe_bind)      \
    X(isc_dsql_execute)            \
    X(isc_dsql_execute2)           \
    X(isc_dsql_fetch)              \
    X(isc_dsql_free_statement)     \
    X(isc_dsql_sql_info)           \
    X(isc_open_blob2)              \
    X(isc_create_blob2)            \
    X(isc_get_segment)             \
    X(isc_put_segment)             \
    X(isc_close_blob)              \
    X(isc_cancel_blob)             \
    X(isc_vax_integer)             \
    X(fb_interpret)

class TFirebirdClient {
public:
// The type comes from the declaration in ibase.h. The leading :: is needed because the member has
// the same name as the function, and decltype does not evaluate its operand, so nothing has to be
// linked.
#define VLK_DECLARE(name) decltype(&::name) name = nullptr;
    VLK_FIREBIRD_FUNCTIONS(VLK_DECLARE)
#undef VLK_DECLARE
};

std::shared_ptr<TFirebirdClient> LoadFirebirdClient(std::string& Reason)
{
    return LoadFirebirdClient(FirebirdClientLibrary(), FirebirdLockFolder(), Reason);
}

// Returns the client for Library, loading it at most once per name with success. A failed load is
// not remembered, so a later call tries again. Null comes back with Reason filled.
std::shared_ptr<TFirebirdClient> LoadFirebirdClient(const std::string& Library, const std::string& LockFolder,
                                                    std::string& Reason)
{
    // A client library stays loaded: its engine keeps threads of its own that must not lose
    // their code.
    static auto* loaded = new std::map<std::string, std::shared_ptr<TFirebirdClient>>;
    const std::string& name = Library;
    // A known name returns before LockFolder is looked at, so the folder counts only for the call
    // that really loads the library.
    if (auto it = loaded->find(name); it != loaded->end()) return it->second;

    std::string lockFolder = LockFolder;
    // The order of choice is the argument, then the variable already in the environment, then
    // nothing, in which case no folder is made and the environment stays as it is.
    if (lockFolder.empty()) lockFolder = EnvironmentVariable("FIREBIRD_LOCK").value_or(std::string());
    if (!lockFolder.empty()) {
        std::string why;
        // The mode 0770 gives the owner and the group full access and others none, so processes of
        // one group can share the folder.
        if (!DirectoryExists(lockFolder) && !ForceDirectories(lockFolder, 0770, why)) {
            Reason = "Cannot create the Firebird lock folder \"" + lockFolder + "\": " + why;
            return nullptr;
        }
        // Set before the library is loaded, so the library finds the folder from its first moment
        // on. The change holds for the whole process.
        SetEnvironmentVariable("FIREBIRD_LOCK", lockFolder);
    }

    std::string why;
    void* handle = LoadDynamicLibrary(name, why);
    if (!handle) {
        Reason = "Cannot load the Firebird client library \"" + name + "\": " + why;
        return nullptr;
    }
    auto client = std::make_shared<TFirebirdClient>();
// The return in this macro leaves LoadFirebirdClient itself. The client enters the map only after
// the last function is found, so a half-filled table is never handed out.
#define VLK_RESOLVE(fn)                                                                     \
    client->fn = reinterpret_cast<decltype(client->fn)>(DynamicLibrarySymbol(handle, #fn)); \
    if (!client->fn) {                                                                      \
        FreeDynamicLibrary(handle);                                                         \
        Reason = "The Firebird client library \"" + name + "\" lacks the function " #fn;    \
        return nullptr;                                                                     \
    }
    VLK_FIREBIRD_FUNCTIONS(VLK_RESOLVE)
#undef VLK_RESOLVE
    (*loaded)[name] = client;
    return client;
}

// --- Parameters -------------------------------------------------------------------------------

namespace {

// Plain ASCII ranges keep the result independent of the locale. A byte of a multi-byte UTF-8
// character is therefore no part of a name.
bool IsIdentStart(char C) noexcept { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; }
// The dollar sign is allowed after the first character, as in RDB$RELATIONS.
bool IsIdentChar(char C) noexcept { return IsIdentStart(C) || (C >= '0' && C <= '9') || C == '$'; }

// Skips blanks and comments from i; the position of the next other character.
std::size_t SkipBlanks(std::string_view S, std::size_t I)
{
    while (I < S.size()) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // pass for blanks in the test below.
        const auto c = static_cast<unsigned char>(S[I]);
        if (c <= ' ') {
            ++I;
        } else if (S.compare(I, 2, "--") == 0) {
            while (I < S.size() && S[I] != '\n') ++I;
        } else if (S.compare(I, 2, "/*") == 0) {
            const std::size_t end = S.find("*/", I + 2);
            I = end == std::string_view::npos ? S.size() : end + 2;
        } else {
            break;
        }
    }
    return I;
}

std::string WordAt(std::string_view S, std::size_t& I)
{
    std::string word;
    while (I < S.size() && IsIdentChar(S[I])) {
        char c = S[I++];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        word += c;
    }
    return word;
}

// Tells whether the statement must reach the engine unchanged. Bodies of procedures, triggers and
// blocks write :name for their own variables, and turning those into ? would break them. EXECUTE
// alone does not decide: EXECUTE BLOCK is left as it is, while EXECUTE PROCEDURE still gets its
// parameters translated.
bool TakesNoParameters(std::string_view Sql)
{
    std::size_t i = SkipBlanks(Sql, 0);
    const std::string first = WordAt(Sql, i);
    static constexpr std::array<std::string_view, 9> definitions{
        "CREATE", "ALTER", "RECREATE", "DROP", "DECLARE", "COMMENT", "GRANT", "REVOKE", "SET"};
    for (std::string_view word : definitions)
        if (first == word) return true;
    if (first == "EXECUTE") {
        i = SkipBlanks(Sql, i);
        return WordAt(Sql, i) == "BLOCK";
    }
    return false;
}

}  // namespace

// Replaces each :name by ? and puts the names into Names in the order of the markers. From "a =
// :id AND b = ':x' OR c = :id" comes "a = ? AND b = ':x' OR c = ?" with Names holding id twice.
// BindInputs pairs names and markers by position, which holds only if the text has no ? of its
// own.
std::string TranslateNamedParameters(std::string_view Sql, std::vector<std::string>& Names)
{
    Names.clear();
    if (TakesNoParameters(Sql)) return std::string(Sql);
    std::string out;
    out.reserve(Sql.size());
    std::size_t i = 0;
    while (i < Sql.size()) {
        const char c = Sql[i];
        if (c == '\'' || c == '"') {
            // A literal or a quoted name; a doubled quote stays inside it.
            std::size_t end = i + 1;
            while (end < Sql.size() && Sql[end] != c) ++end;
            // Steps over the closing quote, or stops at the end of the text if there is none. A
            // doubled quote needs no special case: 'it''s' is copied as two literals standing side
            // by side.
            end = end < Sql.size() ? end + 1 : end;
            out.append(Sql.substr(i, end - i));
            i = end;
        } else if (Sql.compare(i, 2, "--") == 0 || Sql.compare(i, 2, "/*") == 0) {
            // SkipBlanks also passes the blanks and comments that follow, and all of it is copied
            // as it stands, so a colon in a comment never becomes a parameter.
            const std::size_t end = SkipBlanks(Sql, i);
            out.append(Sql.substr(i, end - i));
            i = end;
        } else if (c == ':' && i + 1 < Sql.size() && IsIdentStart(Sql[i + 1]) &&
                   (i == 0 || !IsIdentChar(Sql[i - 1]))) {
            std::size_t end = i + 1;
            while (end < Sql.size() && IsIdentChar(Sql[end])) ++end;
            // The name is stored without its colon and in the case it was written. A colon before
            // a digit, or right behind a name character as in x:y, does not get here and is copied
            // as plain text.
            Names.emplace_back(Sql.substr(i + 1, end - i - 1));
            out += '?';
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// --- The engine -------------------------------------------------------------------------------

namespace {

using TStatus = std::array<ISC_STATUS, 20>;

// The first element is 1 when an error code follows, and the second is that code, which is zero on
// success. Testing both keeps a vector that carries only warnings from counting as an error.
bool Failed(const TStatus& S) noexcept { return S[0] == 1 && S[1] != 0; }

// Each call of fb_interpret writes one message and moves p to the next, returning 0 when none is
// left. The messages are joined with "; ".
std::string StatusText(const TFirebirdClient& Client, const TStatus& Status)
{
    std::string text;
    std::array<char, 1024> buffer{};
    const ISC_STATUS* p = Status.data();
    while (Client.fb_interpret(buffer.data(), static_cast<unsigned>(buffer.size()), &p) > 0) {
        if (!text.empty()) text += "; ";
        text += buffer.data();
    }
    return text.empty() ? std::string("unknown Firebird error") : text;
}

// Parameter blocks: one byte of kind, one of length, then the bytes.
class TParamBlock {
public:
    explicit TParamBlock(char Version) { FBytes.push_back(Version); }
    bool AddText(char Item, std::string_view Value, std::string& Reason)
    {
        // The length has to fit into its single byte. Nothing has been appended at this point, so
        // the block stays well formed after a refusal.
        if (Value.size() > 255) {
            Reason = "A connection setting is longer than 255 bytes";
            return false;
        }
        FBytes.push_back(Item);
        FBytes.push_back(static_cast<char>(Value.size()));
        FBytes.insert(FBytes.end(), Value.begin(), Value.end());
        return true;
    }
    // The value is written lowest byte first, whatever the byte order of the machine. 4096 is
    // 0x1000 and becomes 00 10 00 00 after its length byte 4.
    void AddNumber(char Item, std::uint32_t Value)
    {
        FBytes.push_back(Item);
        FBytes.push_back(4);
        for (int k = 0; k < 4; ++k) FBytes.push_back(static_cast<char>((Value >> (8 * k)) & 0xFF));
    }
    const char* Data() const noexcept { return FBytes.data(); }
    short Size() const noexcept { return static_cast<short>(FBytes.size()); }

private:
    std::vector<char> FBytes;
};

// Only the engine in this process: a host:path name is refused instead of being sent to a server.
constexpr std::string_view LocalEngineOnly = "Providers=Engine12";
// The most that ReadBlob gathers for one value, so that a single column cannot take memory without
// bound.
constexpr std::size_t MaxBlobBytes = 64u * 1024 * 1024;
// The client takes the length of the name as a signed short, and 32767 is the largest value that
// fits.
constexpr std::size_t MaxNameBytes = 32767;

// Adds what attaching and creating have in common. An empty user name or password is left out of
// the block instead of being sent as an empty item. UTF8 as the connection character set makes
// texts travel as UTF-8 in both directions.
bool ConnectionBlock(TParamBlock& Block, const std::string& UserName, const std::string& Password,
                     std::string& Reason)
{
    if (!UserName.empty() && !Block.AddText(isc_dpb_user_name, UserName, Reason)) return false;
    if (!Password.empty() && !Block.AddText(isc_dpb_password, Password, Reason)) return false;
    return Block.AddText(isc_dpb_lc_ctype, "UTF8", Reason) &&
           Block.AddText(isc_dpb_config, LocalEngineOnly, Reason);
}

// An XSQLDA with room for Count variables.
class TSqlda {
public:
    explicit TSqlda(int Count) { Resize(Count); }
    // Drops whatever the area held, descriptions included, so the statement must be described
    // again afterwards. Pointers taken from Get before the call may no longer be valid.
    void Resize(int Count)
    {
        // XSQLDA already contains one variable, so XSQLDA_LENGTH makes sense only from 1 up.
        if (Count < 1) Count = 1;
        // The size is rounded up to whole units, which also gives the block the alignment that the
        // structure needs. With units of 16 bytes, 100 bytes become (100 + 15) / 16 = 7 units.
        FStorage.assign((XSQLDA_LENGTH(Count) + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t),
                        std::max_align_t{});
        Get()->version = SQLDA_VERSION1;
        Get()->sqln = static_cast<ISC_SHORT>(Count);
    }
    XSQLDA* Get() noexcept { return reinterpret_cast<XSQLDA*>(FStorage.data()); }

private:
    std::vector<std::max_align_t> FStorage;
};

// Data buffers of the variables of one XSQLDA.
struct TBuffers {
    std::vector<std::vector<std::int64_t>> Data;
    std::vector<ISC_SHORT> Indicators;
    // Must run before Bind and once the number of variables is final: Bind stores addresses of
    // these elements in the XSQLDA, and another call would leave them dangling. For the same
    // reason the object has to outlive each use of that XSQLDA.
    void Prepare(XSQLDA& Da)
    {
        Data.assign(static_cast<std::size_t>(Da.sqld), {});
        Indicators.assign(static_cast<std::size_t>(Da.sqld), 0);
    }
    char* Bind(XSQLDA& Da, int I, std::size_t Bytes)
    {
        auto& d = Data[static_cast<std::size_t>(I)];
        // Eight-byte words keep the buffer aligned for numbers, and the two extra words leave room
        // behind the data. 10 bytes give 10 / 8 + 2 = 3 words, and 0 bytes still give a real
        // buffer.
        d.assign(Bytes / 8 + 2, 0);
        Da.sqlvar[I].sqldata = reinterpret_cast<ISC_SCHAR*>(d.data());
        Da.sqlvar[I].sqlind = &Indicators[static_cast<std::size_t>(I)];
        return reinterpret_cast<char*>(d.data());
    }
};

// Counts characters by skipping continuation bytes, whose top bits are 10. The two bytes C3 A9
// count as one character.
std::size_t Utf8Length(std::string_view S)
{
    std::size_t n = 0;
    for (char c : S)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// Used when a number goes into a blob. to_chars ignores the locale, so the decimal sign is a point
// everywhere, and it writes the shortest text that reads back as the same number. The value must
// be an integer or a float.
std::string NumberText(const TDbValue& Value)
{
    std::array<char, 64> buffer{};
    const auto r = Value.Kind() == TDbValue::TKind::Integer
                       ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), Value.Integer())
                       : std::to_chars(buffer.data(), buffer.data() + buffer.size(), Value.Float());
    return std::string(buffer.data(), r.ptr);
}

class TFirebirdEngine final : public TDatabaseEngine {
public:
    explicit TFirebirdEngine(std::shared_ptr<TFirebirdClient> Client) : FClient(std::move(Client)) {}
    ~TFirebirdEngine() override { Close(); }

    // An earlier connection is closed first, even when the new one then fails. FDb is set only
    // after success, so a failed Open leaves the engine closed.
    bool Open(const TDbOpenParams& Params, std::string& Reason) override
    {
        Close();
        if (Params.DatabaseName.empty()) {
            Reason = "No database name is given";
            return false;
        }
        if (Params.DatabaseName.size() > MaxNameBytes) {
            Reason = "The database name is too long";
            return false;
        }
        TParamBlock dpb(isc_dpb_version1);
        if (!ConnectionBlock(dpb, Params.UserName, Params.Password, Reason)) return false;
        TStatus status{};
        // The client expects a zero handle when it attaches; it fills it in on success.
        isc_db_handle db = 0;
        FClient->isc_attach_database(status.data(), static_cast<short>(Params.DatabaseName.size()),
                                     Params.DatabaseName.c_str(), &db, dpb.Size(), dpb.Data());
        if (Failed(status)) {
            Reason = StatusText(*FClient, status);
            return false;
        }
        FDb = db;
        return true;
    }

    void Close() noexcept override
    {
        TStatus status{};
        // The transaction has to end first, because a database with an active transaction cannot
        // be detached. Uncommitted work is lost. Errors are ignored and both handles are zeroed in
        // any case, so a second call does nothing.
        if (FTr) FClient->isc_rollback_transaction(status.data(), &FTr);
        FTr = 0;
        if (FDb) FClient->isc_detach_database(status.data(), &FDb);
        FDb = 0;
    }

    bool IsOpen() const noexcept override { return FDb != 0; }

    bool Query(std::string_view Sql, const TDbParams& Params, TDbResult& Result, std::string& Reason) override
    {
        // Clears rows of an earlier query. When the call returns false, Result may already hold
        // the rows read before the failure.
        Result = TDbResult{};
        return Run(Sql, Params, &Result, Reason);
    }

    bool Execute(std::string_view Sql, const TDbParams& Params, std::int64_t& RowsAffected,
                 std::string& Reason) override
    {
        // Not counted: the callers of this kind never read it.
        RowsAffected = 0;
        // Without a result the rows of a SELECT are still fetched to the end, but they are not
        // converted and blobs are not read.
        return Run(Sql, Params, nullptr, Reason);
    }

    bool StartTransaction(std::string& Reason) override
    {
        if (!CheckOpen(Reason)) return false;
        if (FTr) {
            Reason = "A transaction is already active";
            return false;
        }
        return Begin(FTr, Reason);
    }

    bool Commit(std::string& Reason) override { return End(true, Reason); }
    bool Rollback(std::string& Reason) override { return End(false, Reason); }
    bool InTransaction() const noexcept override { return FTr != 0; }

    bool TableNames(bool SystemTables, std::vector<std::string>& Names, std::string& Reason) override
    {
        Names.clear();
        std::string sql = "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$VIEW_BLR IS NULL";
        if (!SystemTables) sql += " AND (RDB$SYSTEM_FLAG IS NULL OR RDB$SYSTEM_FLAG = 0)";
        TDbResult result;
        // Goes through Query, so it sees the uncommitted changes of an active transaction.
        if (!Query(sql, {}, result, Reason)) return false;
        for (const auto& row : result.Rows) {
            // The name column is a CHAR and arrives padded with blanks, which are no part of the
            // name.
            std::string name = row[0].Text();
            while (!name.empty() && name.back() == ' ') name.pop_back();
            Names.push_back(std::move(name));
        }
        SortDbNames(Names);
        return true;
    }

private:
    bool CheckOpen(std::string& Reason) const
    {
        if (FDb) return true;
        Reason = "The database is not open";
        return false;
    }

    // Starts a transaction and leaves its handle in Tr, or zero on failure. Read committed with
    // record versions lets readers see the last committed row while another transaction is
    // changing it. With nowait, a conflicting update fails at once instead of waiting for the
    // other side.
    bool Begin(isc_tr_handle& Tr, std::string& Reason)
    {
        static constexpr std::array<char, 5> tpb{isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                                 isc_tpb_rec_version, isc_tpb_nowait};
        TStatus status{};
        Tr = 0;
        FClient->isc_start_transaction(status.data(), &Tr, 1, &FDb, static_cast<int>(tpb.size()), tpb.data());
        if (Failed(status)) {
            Tr = 0;
            Reason = StatusText(*FClient, status);
            return false;
        }
        return true;
    }

    // Ends the caller's transaction. Whatever the outcome, FTr is zero once a transaction was
    // found, so the caller need not roll back after a failed Commit.
    bool End(bool CommitIt, std::string& Reason)
    {
        if (!CheckOpen(Reason)) return false;
        if (!FTr) {
            Reason = "No transaction is active";
            return false;
        }
        TStatus status{};
        if (CommitIt)
            FClient->isc_commit_transaction(status.data(), &FTr);
        else
            FClient->isc_rollback_transaction(status.data(), &FTr);
        if (Failed(status)) {
            Reason = StatusText(*FClient, status);
            // A transaction that could not commit is given up, so the next one can start.
            TStatus ignored{};
            // After a failed commit the client keeps the handle, and the transaction would stay
            // open in the engine without this call. The separate status vector leaves the first
            // error untouched.
            if (FTr) FClient->isc_rollback_transaction(ignored.data(), &FTr);
            FTr = 0;
            return false;
        }
        FTr = 0;
        return true;
    }

    // Without a transaction of the caller, the statement gets one that is committed on success and
    // rolled back on failure. It lives in the local handle, so FTr and InTransaction do not show
    // it. Inside the caller's transaction a failure ends nothing: the caller decides what happens
    // to the earlier work.
    bool Run(std::string_view Sql, const TDbParams& Params, TDbResult* Result, std::string& Reason)
    {
        if (!CheckOpen(Reason)) return false;
        const bool own = FTr == 0;
        isc_tr_handle tr = FTr;
        if (own && !Begin(tr, Reason)) return false;
        bool ok = RunIn(tr, Sql, Params, Result, Reason);
        if (own) {
            TStatus status{};
            if (ok) {
                FClient->isc_commit_transaction(status.data(), &tr);
                if (Failed(status)) {
                    Reason = StatusText(*FClient, status);
                    ok = false;
                }
            }
            // A successful commit zeroes the handle. It is still set here if the statement failed
            // or the commit did, and both cases need the rollback.
            if (tr) {
                TStatus ignored{};
                FClient->isc_rollback_transaction(ignored.data(), &tr);
            }
        }
        return ok;
    }

    // Returns false so that callers can fill Reason and leave in one statement.
    bool Fail(const TStatus& Status, std::string& Reason) const
    {
        Reason = StatusText(*FClient, Status);
        return false;
    }

    // Takes one statement from text to rows: prepare, learn its kind, bind inputs, give each
    // column a buffer, execute and fetch. The order matters, because the buffers depend on what
    // the engine describes and the way of executing depends on the kind. Tr must already be
    // active.
    bool RunIn(isc_tr_handle& Tr, std::string_view Sql, const TDbParams& Params, TDbResult* Result,
               std::string& Reason)
    {
        std::vector<std::string> names;
        const std::string text = TranslateNamedParameters(Sql, names);
        TStatus status{};
        isc_stmt_handle st = 0;
        FClient->isc_dsql_allocate_statement(status.data(), &FDb, &st);
        if (Failed(status)) return Fail(status, Reason);
        // Drops the statement on every way out, and before Run commits or rolls back. It holds a
        // reference to st because the handle can change after this point.
        struct TFree {
            TFirebirdClient& Client;
            isc_stmt_handle& St;
            ~TFree()
            {
                TStatus ignored{};
                if (St) Client.isc_dsql_free_statement(ignored.data(), &St, DSQL_drop);
            }
        } freeStatement{*FClient, st};

        // Sixteen is only a first guess that spares most statements a second description. With 20
        // columns, sqld is 20 and sqln 16, so the area grows and is described again.
        TSqlda out(16);
        // Longer texts go by their terminating zero.
        const auto length = static_cast<unsigned short>(text.size() <= 0xFFFF ? text.size() : 0);
        // The 3 is the SQL dialect, the same one that CreateFirebirdDatabase gives to a new
        // database. In it double quotes enclose names, not texts.
        FClient->isc_dsql_prepare(status.data(), &Tr, &st, length, text.c_str(), 3, out.Get());
        if (Failed(status)) return Fail(status, Reason);
        if (out.Get()->sqld > out.Get()->sqln) {
            out.Resize(out.Get()->sqld);
            FClient->isc_dsql_describe(status.data(), &st, 1, out.Get());
            if (Failed(status)) return Fail(status, Reason);
        }
        int type = 0;
        if (!StatementType(st, type, Reason)) return false;

        TSqlda in(static_cast<int>(names.size()));
        FClient->isc_dsql_describe_bind(status.data(), &st, 1, in.Get());
        if (Failed(status)) return Fail(status, Reason);
        // The engine's count decides, not the number of names. A statement passed on untranslated
        // can have markers although names is empty.
        if (in.Get()->sqld > in.Get()->sqln) {
            in.Resize(in.Get()->sqld);
            FClient->isc_dsql_describe_bind(status.data(), &st, 1, in.Get());
            if (Failed(status)) return Fail(status, Reason);
        }
        TBuffers inputs;
        if (!BindInputs(Tr, *in.Get(), names, Params, inputs, Reason)) return false;
        // Null tells the client that the statement has no inputs.
        XSQLDA* inDa = in.Get()->sqld > 0 ? in.Get() : nullptr;

        // The reference is taken only now, because a Resize above may have moved the area.
        XSQLDA& o = *out.Get();
        TBuffers outputs;
        outputs.Prepare(o);
        for (int i = 0; i < o.sqld; ++i) {
            XSQLVAR& v = o.sqlvar[i];
            std::size_t bytes = static_cast<std::size_t>(v.sqllen < 0 ? 0 : v.sqllen);
            // A VARCHAR is preceded by its length in two bytes, which sqllen does not include.
            if ((v.sqltype & ~1) == SQL_VARYING) bytes += 2;
            outputs.Bind(o, i, bytes);
        }
        const bool selects = type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
        if (selects) {
            FClient->isc_dsql_execute(status.data(), &Tr, &st, 1, inDa);
            if (Failed(status)) return Fail(status, Reason);
            while (true) {
                const ISC_STATUS rc = FClient->isc_dsql_fetch(status.data(), &st, 1, &o);
                // 100 is the code for no more rows. It is tested before the status because it is
                // the normal end of the loop.
                if (rc == 100) break;
                if (Failed(status) || rc != 0) return Fail(status, Reason);
                if (Result && !AddRow(Tr, o, *Result, Reason)) return false;
            }
        } else if (o.sqld > 0) {
            // A procedure's or a RETURNING clause's one row.
            FClient->isc_dsql_execute2(status.data(), &Tr, &st, 1, inDa, &o);
            if (Failed(status)) return Fail(status, Reason);
            if (Result && !AddRow(Tr, o, *Result, Reason)) return false;
        } else {
            FClient->isc_dsql_execute(status.data(), &Tr, &st, 1, inDa);
            if (Failed(status)) return Fail(status, Reason);
        }
        // Columns are filled even when no row came back, so an empty result still has its
        // headings. An alias goes before the column's own name. The cut at 31 keeps the read
        // inside the fixed name arrays of XSQLVAR.
        if (Result) {
            for (int i = 0; i < o.sqld; ++i) {
                const XSQLVAR& v = o.sqlvar[i];
                const short n = v.aliasname_length > 0 ? v.aliasname_length : v.sqlname_length;
                const char* p = v.aliasname_length > 0 ? v.aliasname : v.sqlname;
                Result->Columns.emplace_back(p, static_cast<std::size_t>(n < 0 ? 0 : (n > 31 ? 31 : n)));
            }
        }
        return true;
    }

    // The answer is the item byte, a length of two bytes and then the value, both lowest byte
    // first. With 04 00 at positions 1 and 2, len is 4 and the value starts at position 3. RunIn
    // needs the kind to choose between a cursor and a single execution.
    bool StatementType(isc_stmt_handle& St, int& Type, std::string& Reason)
    {
        const char items[] = {isc_info_sql_stmt_type};
        std::array<char, 16> buffer{};
        TStatus status{};
        FClient->isc_dsql_sql_info(status.data(), &St, sizeof items, items, static_cast<short>(buffer.size()),
                                   buffer.data());
        if (Failed(status)) return Fail(status, Reason);
        if (buffer[0] != isc_info_sql_stmt_type) {
            Reason = "The engine did not tell the kind of the statement";
            return false;
        }
        const auto len = static_cast<short>(FClient->isc_vax_integer(buffer.data() + 1, 2));
        if (len < 1 || len > 4) {
            Reason = "The engine did not tell the kind of the statement";
            return false;
        }
        Type = static_cast<int>(FClient->isc_vax_integer(buffer.data() + 3, len));
        return true;
    }

    // Gives each marker a value and overwrites the described type with the type of the value,
    // leaving the conversion to the column's type to the engine. Each type is sent in its odd,
    // nullable form, so the indicator is read and must be set in every branch.
    bool BindInputs(isc_tr_handle& Tr, XSQLDA& In, const std::vector<std::string>& Names,
                    const TDbParams& Params, TBuffers& Buffers, std::string& Reason)
    {
        Buffers.Prepare(In);
        for (int i = 0; i < In.sqld; ++i) {
            XSQLVAR& v = In.sqlvar[i];
            const auto index = static_cast<std::size_t>(i);
            const TDbValue* value = index < Names.size() ? FindDbParam(Params, Names[index]) : nullptr;
            const int described = v.sqltype & ~1;
            // A marker for which no value is found is sent as NULL, not refused, so a misspelt
            // name shows up only in the outcome of the statement.
            if (!value || value->IsNull()) {
                v.sqltype = static_cast<ISC_SHORT>(described | 1);
                Buffers.Bind(In, i, static_cast<std::size_t>(v.sqllen < 8 ? 8 : v.sqllen));
                *v.sqlind = -1;
                continue;
            }
            const bool isText =
                value->Kind() == TDbValue::TKind::Text || value->Kind() == TDbValue::TKind::Bytes;
            const std::string text = isText ? value->Text() : NumberText(*value);
            if (described == SQL_BLOB) {
                char* data = Buffers.Bind(In, i, sizeof(ISC_QUAD));
                // The buffer carries only the blob's identifier, and WriteBlob fills it in place.
                // The content goes ahead of the statement in the same transaction; numbers are
                // stored as their text.
                if (!WriteBlob(Tr, text, *reinterpret_cast<ISC_QUAD*>(data), Reason)) return false;
                v.sqltype = SQL_BLOB | 1;
            } else if (value->Kind() == TDbValue::TKind::Integer) {
                char* data = Buffers.Bind(In, i, 8);
                const std::int64_t n = value->Integer();
                std::memcpy(data, &n, 8);
                v.sqltype = SQL_INT64 | 1;
                // The described scale must go. For a NUMERIC(9,2) column it is -2, and an integer
                // 5 sent with it would mean 0.05 instead of 5.
                v.sqlscale = 0;
                v.sqllen = 8;
            } else if (value->Kind() == TDbValue::TKind::Float) {
                char* data = Buffers.Bind(In, i, 8);
                const double d = value->Float();
                std::memcpy(data, &d, 8);
                v.sqltype = SQL_DOUBLE | 1;
                v.sqlscale = 0;
                v.sqllen = 8;
            } else {
                // sqllen is a signed short, so a longer text could not state its length. Blob
                // parameters have left by the branch above and are not bound by this limit.
                if (text.size() > 32767) {
                    Reason = "A text parameter is longer than 32767 bytes";
                    return false;
                }
                char* data = Buffers.Bind(In, i, text.size());
                std::memcpy(data, text.data(), text.size());
                // For a text the subtype names the character set. On a column of another type it
                // means something else, such as the kind of a decimal number, and must not be read
                // as one. Text columns keep the character set they were described with.
                if (described != SQL_TEXT && described != SQL_VARYING) v.sqlsubtype = 0;
                if (value->Kind() == TDbValue::TKind::Bytes) v.sqlsubtype = 1;  // octets
                v.sqltype = SQL_TEXT | 1;
                v.sqlscale = 0;
                v.sqllen = static_cast<ISC_SHORT>(text.size());
            }
            *v.sqlind = 0;
        }
        return true;
    }

    // Stores Bytes as a new blob and leaves its identifier in Id. Empty input skips the loop and
    // makes a blob of length zero, which differs from NULL.
    bool WriteBlob(isc_tr_handle& Tr, std::string_view Bytes, ISC_QUAD& Id, std::string& Reason)
    {
        TStatus status{};
        isc_blob_handle blob = 0;
        Id = ISC_QUAD{};
        FClient->isc_create_blob2(status.data(), &FDb, &Tr, &blob, &Id, 0, nullptr);
        if (Failed(status)) return Fail(status, Reason);
        while (!Bytes.empty()) {
            // A segment's length is an unsigned short, so long content is split. 100000 bytes go
            // as three segments of 32768 and one of 1696.
            const std::size_t n = Bytes.size() < 32768 ? Bytes.size() : 32768;
            FClient->isc_put_segment(status.data(), &blob, static_cast<unsigned short>(n), Bytes.data());
            if (Failed(status)) {
                TStatus ignored{};
                // Discards the unfinished blob. The status goes to a separate vector so that Fail
                // reports the original error.
                FClient->isc_cancel_blob(ignored.data(), &blob);
                return Fail(status, Reason);
            }
            Bytes.remove_prefix(n);
        }
        FClient->isc_close_blob(status.data(), &blob);
        if (Failed(status)) return Fail(status, Reason);
        return true;
    }

    // Appends the blob's content to Bytes, so the caller passes an empty string. Needs the
    // transaction in which the row was read.
    bool ReadBlob(isc_tr_handle& Tr, ISC_QUAD Id, std::string& Bytes, std::string& Reason)
    {
        TStatus status{};
        isc_blob_handle blob = 0;
        FClient->isc_open_blob2(status.data(), &FDb, &Tr, &blob, &Id, 0, nullptr);
        if (Failed(status)) return Fail(status, Reason);
        std::array<char, 32768> segment{};
        bool ok = true;
        while (true) {
            unsigned short got = 0;
            const ISC_STATUS rc = FClient->isc_get_segment(
                status.data(), &blob, &got, static_cast<unsigned short>(segment.size()), segment.data());
            if (rc == isc_segstr_eof) break;
            // isc_segment means that the segment is longer than the buffer and the next call
            // brings more of it. It is no error, although it appears in the status vector, so the
            // return code is tested here instead of Failed.
            if (rc != 0 && rc != isc_segment) {
                ok = Fail(status, Reason);
                break;
            }
            // Checked before appending, so Bytes never grows beyond the limit. The loop is left
            // with break, not return, because the blob still has to be closed.
            if (Bytes.size() + got > MaxBlobBytes) {
                Reason = "A binary object is larger than 64 MiB";
                ok = false;
                break;
            }
            Bytes.append(segment.data(), got);
        }
        TStatus ignored{};
        FClient->isc_close_blob(ignored.data(), &blob);
        return ok;
    }

    // Turns the current contents of the column buffers into one row. The next fetch overwrites
    // these buffers, so every value is copied. The row joins Result only when all its columns are
    // converted.
    bool AddRow(isc_tr_handle& Tr, XSQLDA& Out, TDbResult& Result, std::string& Reason)
    {
        std::vector<TDbValue> row;
        row.reserve(static_cast<std::size_t>(Out.sqld));
        for (int i = 0; i < Out.sqld; ++i) {
            const XSQLVAR& v = Out.sqlvar[i];
            const int type = v.sqltype & ~1;
            // The lowest bit of sqltype says that the column can be NULL, and only then does a
            // negative indicator count.
            if ((v.sqltype & 1) && v.sqlind && *v.sqlind < 0) {
                row.emplace_back();
                continue;
            }
            const char* data = v.sqldata;
            const std::size_t len = static_cast<std::size_t>(v.sqllen < 0 ? 0 : v.sqllen);
            // Fixed-point numbers arrive as integers with a negative scale: 12345 with scale -2
            // becomes 12345 / 100 = 123.45. Such values become floats, so very long ones lose
            // digits; scale 0 stays an exact integer.
            auto scaled = [&](std::int64_t N) {
                if (v.sqlscale >= 0) return TDbValue::OfInteger(N);
                return TDbValue::OfFloat(static_cast<double>(N) / std::pow(10.0, -v.sqlscale));
            };
            switch (type) {
                case SQL_TEXT: {
                    std::string s(data, len);
                    // A CHAR of n characters comes as n times the widest character; it reads as
                    // n characters, padded with blanks as the engine pads it.
                    const int charset = v.sqlsubtype & 0xFF;
                    const std::size_t width = charset == 4 ? 4 : (charset == 3 ? 3 : 1);
                    if (width > 1) {
                        // A CHAR(5) in UTF-8 holding "ab" arrives as 20 bytes. 20 / 4 gives 5
                        // characters; after the blanks are cut 2 remain, and 3 blanks are put
                        // back.
                        const std::size_t chars = len / width;
                        while (!s.empty() && s.back() == ' ') s.pop_back();
                        const std::size_t have = Utf8Length(s);
                        if (have < chars) s.append(chars - have, ' ');
                    }
                    row.push_back(TDbValue::OfText(std::move(s)));
                    break;
                }
                case SQL_VARYING: {
                    ISC_SHORT n = 0;
                    // memcpy reads the length without asking for alignment. The value is then held
                    // between 0 and the declared size, so the copy stays inside the buffer.
                    std::memcpy(&n, data, 2);
                    const std::size_t size =
                        n < 0 ? 0 : (static_cast<std::size_t>(n) > len ? len : static_cast<std::size_t>(n));
                    row.push_back(TDbValue::OfText(std::string(data + 2, size)));
                    break;
                }
                case SQL_SHORT: {
                    std::int16_t n = 0;
                    std::memcpy(&n, data, 2);
                    row.push_back(scaled(n));
                    break;
                }
                case SQL_LONG: {
                    std::int32_t n = 0;
                    std::memcpy(&n, data, 4);
                    row.push_back(scaled(n));
                    break;
                }
                case SQL_INT64: {
                    std::int64_t n = 0;
                    std::memcpy(&n, data, 8);
                    row.push_back(scaled(n));
                    break;
                }
                case SQL_FLOAT: {
                    float f = 0;
                    std::memcpy(&f, data, 4);
                    row.push_back(TDbValue::OfFloat(f));
                    break;
                }
                case SQL_DOUBLE:
                case SQL_D_FLOAT: {
                    double d = 0;
                    std::memcpy(&d, data, 8);
                    row.push_back(TDbValue::OfFloat(d));
                    break;
                }
                case SQL_BOOLEAN:
                    // There is no boolean kind on this path, so true reads as 1 and false as 0.
                    row.push_back(TDbValue::OfInteger(data[0] != 0 ? 1 : 0));
                    break;
                case SQL_NULL:
                    row.emplace_back();
                    break;
                case SQL_BLOB: {
                    ISC_QUAD id{};
                    std::memcpy(&id, data, sizeof id);
                    std::string bytes;
                    // Read at once, because the identifier is of no use to the caller after Run
                    // has ended its own transaction.
                    if (!ReadBlob(Tr, id, bytes, Reason)) return false;
                    row.push_back(v.sqlsubtype == isc_blob_text ? TDbValue::OfText(std::move(bytes))
                                                                : TDbValue::OfBytes(std::move(bytes)));
                    break;
                }
                // One such column fails the whole query. Dates, times and timestamps end here, so
                // a query has to cast them, for example to VARCHAR.
                default:
                    Reason =
                        "The column " +
                        std::string(
                            v.sqlname,
                            static_cast<std::size_t>(
                                v.sqlname_length > 31 ? 31 : (v.sqlname_length < 0 ? 0 : v.sqlname_length))) +
                        " has a type that is not supported (" + std::to_string(type) + ")";
                    return false;
            }
        }
        Result.Rows.push_back(std::move(row));
        return true;
    }

    std::shared_ptr<TFirebirdClient> FClient;
    // Zero means closed. The client's functions take its address, and IsOpen and CheckOpen rely on
    // it.
    isc_db_handle FDb = 0;
    // Holds only a transaction begun by StartTransaction; zero otherwise.
    isc_tr_handle FTr = 0;
};

}  // namespace

// The engine starts closed and shares ownership of the client. Client must not be null, because
// Open calls through it without a test.
std::unique_ptr<TDatabaseEngine> MakeFirebirdEngine(std::shared_ptr<TFirebirdClient> Client)
{
    return std::make_unique<TFirebirdEngine>(std::move(Client));
}

// Creates the database file and detaches from it again, so an engine has to be opened on it
// afterwards. No password is sent, and an empty user name stands for SYSDBA.
bool CreateFirebirdDatabase(TFirebirdClient& Client, const std::string& FileName, const std::string& UserName,
                            std::string& Reason)
{
    if (FileName.empty() || FileName.size() > MaxNameBytes) {
        Reason = "The database name is empty or too long";
        return false;
    }
    TParamBlock dpb(isc_dpb_version1);
    // The last item makes UTF8 the default character set of the database itself, besides that of
    // this connection.
    if (!ConnectionBlock(dpb, UserName.empty() ? std::string("SYSDBA") : UserName, std::string(), Reason) ||
        !dpb.AddText(isc_dpb_set_db_charset, "UTF8", Reason))
        return false;
    dpb.AddNumber(isc_dpb_sql_dialect, 3);
    dpb.AddNumber(isc_dpb_page_size, 4096);
    TStatus status{};
    isc_db_handle db = 0;
    Client.isc_create_database(status.data(), static_cast<short>(FileName.size()), FileName.c_str(), &db,
                               dpb.Size(), dpb.Data(), 0);
    if (Failed(status)) {
        Reason = StatusText(Client, status);
        return false;
    }
    // If detaching fails, the result is false although the database has already been created.
    Client.isc_detach_database(status.data(), &db);
    if (Failed(status)) {
        Reason = StatusText(Client, status);
        return false;
    }
    return true;
}

}  // namespace vlk

#pragma once
// One connection to a database of either kind, InterBase or Access, and the list of queries
// that run on it, which follow it when its kind or database changes.
//
// The InterBase kind runs on the embedded Firebird engine and is supported only where its
// client library can be loaded; the Access kind reads .mdb files and cannot change them. Every
// failure of an engine raises EDatabaseError with the engine's message.

#include "RunTime.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vlk {

class TDatabaseEngine;
class TDQuery;

enum class TDatabaseKind : std::uint8_t { InterBase = 0, Access = 1 };

// Display names of the kinds; nothing in the system reads them.
inline constexpr std::array<const char*, 2> DatabaseKindNames{"Interbase", "Access"};

struct TDatabaseKinds {
    bool InterBase = false;
    bool Access = false;
    bool Contains(TDatabaseKind Kind) const noexcept
    {
        return Kind == TDatabaseKind::InterBase ? InterBase : Access;
    }
};

// A database engine failed, or a connection or query was used in a way it cannot be.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// The ';'-separated name=value parts of an Access connection string. A part that holds ';'
// or the quote character ' is quoted with ', and a quote within it doubled; blanks split
// nothing.
class TDConnectionStringParts {
public:
    void SetDelimitedText(std::string_view Text);
    std::string DelimitedText() const;
    // The value after the first '=' of the first part whose name equals Name without regard
    // to ASCII case; empty when there is none.
    std::string Value(std::string_view Name) const;
    // Replaces that part by Name=Value, or appends it; an empty Value removes the part.
    void SetValue(std::string_view Name, std::string_view Value);

    std::vector<std::string> Parts;
};

class TDConnection {
public:
    // Takes the InterBase client library as the settings name it now; the library is loaded
    // when the InterBase kind is first asked for. The connection starts as an Access
    // connection, closed, without a database.
    TDConnection();
    // Closes the connection; the queries still registered lose it and are closed.
    ~TDConnection();
    TDConnection(const TDConnection&) = delete;
    TDConnection& operator=(const TDConnection&) = delete;

    TDatabaseKinds GetSupportedKinds() const;
    // Why the InterBase kind is not supported; empty when it is.
    const std::string& InterBaseUnavailableReason() const;

    // False, and nothing changes, for an unsupported kind. Another kind closes the connection
    // and every registered query first.
    bool SetDatabaseType(TDatabaseKind Kind);
    TDatabaseKind GetDatabaseType() const noexcept { return FKind; }

    bool GetConnected() const noexcept;
    // Connecting without a database name does nothing; connecting raises the engine's error.
    // Disconnecting closes the registered queries and rolls back an open transaction.
    void SetConnected(bool Value);
    void Close() { SetConnected(false); }

    // InterBase: the database name. Access: the "Data Source" of the connection string.
    std::string GetDatabaseName() const;
    void SetDatabaseName(const std::string& Name);
    // InterBase: the parameter "User_Name"; Access: the part "User ID".
    void SetUserName(const std::string& Name);
    // InterBase: the parameter "Password"; Access: the part "Password".
    void SetPassword(const std::string& Value);
    // A stored switch of the current kind; no dialog is ever shown.
    void SetLoginPrompt(bool Value);
    bool GetLoginPrompt() const noexcept;

    // The Access connection string and the InterBase parameters (name=value lines).
    const std::string& GetAccessConnectionString() const noexcept { return FAccessConnectionString; }
    const TDConnectionStringParts& GetInterBaseParams() const noexcept { return FInterBaseParams; }

    void RegisterQuery(TDQuery* Query);
    void UnregisterQuery(TDQuery* Query);
    const std::vector<TDQuery*>& GetQueries() const noexcept { return FQueries; }

    // Moves the connection and its queries to another kind and database: the queries that were
    // open are open again afterwards, on the new database, and the connection is connected
    // again when it was. Only the InterBase kind takes the user name and password. False, with
    // the queries left closed, for an unsupported kind.
    bool ChangeDatabase(TDatabaseKind Kind, const std::string& DatabaseName, const std::string& UserName,
                        const std::string& Password);

    // Outside an explicit transaction every change commits at once.
    void StartTransaction();
    void Commit();
    void Rollback();

    // The tables of the open database, sorted without regard to ASCII case.
    void GetTableNames(std::vector<std::string>& List, bool SystemTables);

    // The engine of the current kind, connected; raises when the connection is closed.
    TDatabaseEngine& ConnectedEngine();

private:
    TDatabaseEngine* CurrentEngine() const noexcept;
    // The InterBase engine, its client library loaded on the first call; none when it cannot be.
    TDatabaseEngine* InterBaseEngine() const;
    void CloseQueries();

    std::unique_ptr<TDatabaseEngine> FAccess;
    // Loaded only when asked for: an Access connection, as every soil read makes, never needs it.
    mutable std::unique_ptr<TDatabaseEngine> FInterBase;
    mutable std::string FInterBaseReason;
    mutable bool FInterBaseLoaded = false;
    std::string FInterBaseLibrary;
    std::string FInterBaseLockFolder;
    TDatabaseKind FKind = TDatabaseKind::Access;
    bool FHasKind = false;
    std::string FAccessConnectionString;
    std::string FInterBaseDatabaseName;
    TDConnectionStringParts FInterBaseParams;
    bool FAccessLoginPrompt = false;
    bool FInterBaseLoginPrompt = false;
    std::vector<TDQuery*> FQueries;
};

}  // namespace vlk

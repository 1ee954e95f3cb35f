/*
 * Connects queries to one of two database engines, Access or InterBase, and edits the delimited
 * strings that hold connection settings. The current kind decides which engine is used and where
 * names and passwords are stored: in separate InterBase fields or as parts of the Access
 * connection string. A kind must therefore be chosen before its settings are written. Registered
 * queries are plain pointers that the connection closes when the database closes or changes, and
 * that it notifies when it is destroyed. Engine failures come back as a reason text and are raised
 * as EDatabaseError.
 */
#include "KdConnection.h"

#include "AccessEngine.h"
#include "DatabaseEngine.h"
#include "FirebirdEngine.h"
#include "KdQuery.h"

#include <algorithm>

namespace vlk {

// --- Connection string ------------------------------------------------------------------------

namespace {

constexpr char Delimiter = ';';
constexpr char Quote = '\'';

// The part name of Name=Value; the whole part when it holds no '='.
std::string_view PartName(std::string_view Part)
{
    const std::size_t eq = Part.find('=');
    return eq == std::string_view::npos ? Part : Part.substr(0, eq);
}

}  // namespace

// Splits at semicolons, except inside a part that starts with a quote. The text a=1;'b=x;y'; gives
// three parts: a=1, then b=x;y, then an empty one. A quote further on in a part is an ordinary
// character, so a='x;y' is split at its semicolon.
void TDConnectionStringParts::SetDelimitedText(std::string_view Text)
{
    Parts.clear();
    std::size_t i = 0;
    while (i < Text.size()) {
        std::string part;
        if (Text[i] == Quote) {
            // Up to the closing quote; a doubled quote stands for one.
            ++i;
            // Without a closing quote the part runs to the end of the text.
            while (i < Text.size()) {
                if (Text[i] == Quote) {
                    if (i + 1 < Text.size() && Text[i + 1] == Quote) {
                        part += Quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                part += Text[i++];
            }
        } else {
            // find answers npos, the largest size_t, when no delimiter follows; min turns that
            // into the end of the text.
            const std::size_t end = std::min(Text.find(Delimiter, i), Text.size());
            part.assign(Text.substr(i, end - i));
            i = end;
        }
        Parts.push_back(std::move(part));
        if (i < Text.size() && Text[i] == Delimiter) {
            ++i;
            // A delimiter at the very end is followed by one more, empty part; without it
            // DelimitedText would lose that last semicolon.
            if (i == Text.size()) Parts.emplace_back();
        }
    }
}

std::string TDConnectionStringParts::DelimitedText() const
{
    std::string text;
    for (std::size_t k = 0; k < Parts.size(); ++k) {
        if (k) text += Delimiter;
        const std::string& part = Parts[k];
        // Parts with a delimiter or a quote are quoted as a whole, name included, because
        // SetDelimitedText recognises a quote just at the start of a part. Password=a;b is written
        // as 'Password=a;b', and a quote inside is doubled.
        if (part.find(Delimiter) == std::string::npos && part.find(Quote) == std::string::npos) {
            text += part;
            continue;
        }
        text += Quote;
        for (char c : part) {
            if (c == Quote) text += Quote;
            text += c;
        }
        text += Quote;
    }
    return text;
}

// Answers the first part with that name, cut at its first '=', so the value itself may contain
// more of them. Parts without '=' are skipped, since PartName would take their whole text for a
// name. A missing name and an empty value both give an empty string.
std::string TDConnectionStringParts::Value(std::string_view Name) const
{
    for (const std::string& part : Parts)
        if (part.find('=') != std::string::npos && SameText(PartName(part), Name))
            return part.substr(part.find('=') + 1);
    return std::string();
}

// Changes the first part with that name and leaves the order of the parts alone; a new name goes
// to the end. An empty value removes the part instead of storing "Name=".
void TDConnectionStringParts::SetValue(std::string_view Name, std::string_view Value)
{
    auto it = std::find_if(Parts.begin(), Parts.end(), [&](const std::string& Part) {
        return Part.find('=') != std::string::npos && SameText(PartName(Part), Name);
    });
    if (Value.empty()) {
        if (it != Parts.end()) Parts.erase(it);
        return;
    }
    std::string part = std::string(Name) + "=" + std::string(Value);
    if (it == Parts.end())
        Parts.push_back(std::move(part));
    else
        *it = std::move(part);
}

// --- Connection -------------------------------------------------------------------------------

namespace {

void SetConnectionStringPart(std::string& ConnectionString, std::string_view Name, std::string_view Value)
{
    TDConnectionStringParts parts;
    parts.SetDelimitedText(ConnectionString);
    parts.SetValue(Name, Value);
    ConnectionString = parts.DelimitedText();
}

}  // namespace

TDConnection::TDConnection()
    : FAccess(MakeAccessEngine()),
      FInterBaseLibrary(FirebirdClientLibrary()),
      FInterBaseLockFolder(FirebirdLockFolder()),
      FAccessConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False")
{
    // Needs FAccess, which the initialiser list has set by now. Without an Access engine the call
    // returns false before it chooses a kind.
    SetDatabaseType(TDatabaseKind::Access);
}

TDatabaseEngine* TDConnection::InterBaseEngine() const
{
    if (!FInterBaseLoaded) {
        // Set before the attempt, so a client library that fails to load is not tried again by
        // this connection and the reason of that one attempt is kept.
        FInterBaseLoaded = true;
        if (auto client = LoadFirebirdClient(FInterBaseLibrary, FInterBaseLockFolder, FInterBaseReason)) {
            FInterBase = MakeFirebirdEngine(std::move(client));
            FInterBaseReason.clear();
        }
    }
    return FInterBase.get();
}

const std::string& TDConnection::InterBaseUnavailableReason() const
{
    // Forces the load attempt, without which there would be no reason to report yet.
    InterBaseEngine();
    return FInterBaseReason;
}

TDConnection::~TDConnection()
{
    // This walks FQueries itself, so LoseConnection must not call UnregisterQuery, which would
    // change the vector during the loop.
    for (TDQuery* query : FQueries) query->LoseConnection();
    FQueries.clear();
    if (FAccess) FAccess->Close();
    if (FInterBase) FInterBase->Close();
}

TDatabaseKinds TDConnection::GetSupportedKinds() const
{
    TDatabaseKinds kinds;
    // Asking for the supported kinds triggers the load of the InterBase client if it has not been
    // tried.
    kinds.InterBase = InterBaseEngine() != nullptr;
    kinds.Access = FAccess != nullptr;
    return kinds;
}

TDatabaseEngine* TDConnection::CurrentEngine() const noexcept
{
    if (!FHasKind) return nullptr;
    // Reads FInterBase without loading it: SetDatabaseType chooses InterBase after InterBaseEngine
    // has delivered an engine.
    return FKind == TDatabaseKind::InterBase ? FInterBase.get() : FAccess.get();
}

void TDConnection::CloseQueries()
{
    // Works on a copy, so the loop stays valid if closing a query changes the registration.
    const std::vector<TDQuery*> queries = FQueries;
    for (TDQuery* query : queries) query->SetActive(false);
}

bool TDConnection::SetDatabaseType(TDatabaseKind Kind)
{
    // Checked first, so that a kind without an engine is refused while the current kind and its
    // open database stay as they are.
    if (!(Kind == TDatabaseKind::InterBase ? InterBaseEngine() != nullptr : FAccess != nullptr)) return false;
    // The kind already in use succeeds without closing anything.
    if (FHasKind && Kind == FKind) return true;
    if (TDatabaseEngine* engine = CurrentEngine()) engine->Close();
    FKind = Kind;
    FHasKind = true;
    CloseQueries();
    return true;
}

bool TDConnection::GetConnected() const noexcept
{
    const TDatabaseEngine* engine = CurrentEngine();
    return engine && engine->IsOpen();
}

void TDConnection::SetConnected(bool Value)
{
    TDatabaseEngine* engine = CurrentEngine();
    if (!engine) return;
    if (!Value) {
        CloseQueries();
        engine->Close();
        return;
    }
    // Opening an open connection, or one without a database name, does nothing and raises nothing;
    // GetConnected tells the result.
    if (engine->IsOpen() || GetDatabaseName().empty()) return;
    TDbOpenParams params;
    params.DatabaseName = GetDatabaseName();
    if (FKind == TDatabaseKind::InterBase) {
        params.UserName = FInterBaseParams.Value("User_Name");
        params.Password = FInterBaseParams.Value("Password");
    }
    std::string reason;
    if (!engine->Open(params, reason)) throw EDatabaseError(reason);
}

std::string TDConnection::GetDatabaseName() const
{
    if (FKind == TDatabaseKind::InterBase) return FInterBaseDatabaseName;
    TDConnectionStringParts parts;
    parts.SetDelimitedText(FAccessConnectionString);
    return parts.Value("Data Source");
}

// Changes just the stored setting; an open database stays open until the connection is closed and
// opened again. For Access, an empty name removes the "Data Source" part.
void TDConnection::SetDatabaseName(const std::string& Name)
{
    if (FKind == TDatabaseKind::InterBase)
        FInterBaseDatabaseName = Name;
    else
        SetConnectionStringPart(FAccessConnectionString, "Data Source", Name);
}

void TDConnection::SetUserName(const std::string& Name)
{
    if (FKind == TDatabaseKind::InterBase)
        FInterBaseParams.SetValue("User_Name", Name);
    else
        SetConnectionStringPart(FAccessConnectionString, "User ID", Name);
}

void TDConnection::SetPassword(const std::string& Value)
{
    if (FKind == TDatabaseKind::InterBase)
        FInterBaseParams.SetValue("Password", Value);
    else
        SetConnectionStringPart(FAccessConnectionString, "Password", Value);
}

// Each kind has its own switch, so changing the kind brings back the value last set for it.
void TDConnection::SetLoginPrompt(bool Value)
{
    (FKind == TDatabaseKind::InterBase ? FInterBaseLoginPrompt : FAccessLoginPrompt) = Value;
}

bool TDConnection::GetLoginPrompt() const noexcept
{
    return FKind == TDatabaseKind::InterBase ? FInterBaseLoginPrompt : FAccessLoginPrompt;
}

void TDConnection::RegisterQuery(TDQuery* Query)
{
    // Null and repeated registrations are ignored, so a query appears once and is closed and
    // reopened once.
    if (Query && std::find(FQueries.begin(), FQueries.end(), Query) == FQueries.end())
        FQueries.push_back(Query);
}

void TDConnection::UnregisterQuery(TDQuery* Query)
{
    FQueries.erase(std::remove(FQueries.begin(), FQueries.end(), Query), FQueries.end());
}

// Closes everything, switches to the new database and restores the former state: the connection is
// reopened if it was open, and the queries that were active are opened again. wasActive runs
// parallel to the copied query list. An error while connecting leaves the queries closed.
bool TDConnection::ChangeDatabase(TDatabaseKind Kind, const std::string& DatabaseName,
                                  const std::string& UserName, const std::string& Password)
{
    const bool wasConnected = GetConnected();
    const std::vector<TDQuery*> queries = FQueries;
    std::vector<bool> wasActive;
    for (TDQuery* query : queries) {
        wasActive.push_back(query->GetActive());
        query->SetActive(false);
    }
    // Needed when the kind stays the same, because SetDatabaseType then returns early and would
    // leave the former database open.
    if (TDatabaseEngine* engine = CurrentEngine()) engine->Close();
    // On false the queries and the former database are already closed and are not reopened here.
    if (!SetDatabaseType(Kind)) return false;
    // The setters write to the store of the current kind, so they have to follow the switch.
    SetDatabaseName(DatabaseName);
    // For Access the two arguments are ignored, and its connection string keeps the user and
    // password it had.
    if (Kind != TDatabaseKind::Access) {
        SetUserName(UserName);
        SetPassword(Password);
    }
    if (wasConnected) SetConnected(true);
    for (std::size_t k = 0; k < queries.size(); ++k) {
        // A query freed while it was reopened is no longer registered.
        if (std::find(FQueries.begin(), FQueries.end(), queries[k]) == FQueries.end()) continue;
        queries[k]->SetConnection(this);
        queries[k]->BindDataSet();
        if (wasActive[k]) queries[k]->Open();
    }
    return true;
}

// Raises when no kind is chosen or the engine is closed, so the transaction and table-name methods
// can use the reference without checks of their own.
TDatabaseEngine& TDConnection::ConnectedEngine()
{
    TDatabaseEngine* engine = CurrentEngine();
    if (!engine || !engine->IsOpen()) throw EDatabaseError("The database connection is not open");
    return *engine;
}

void TDConnection::StartTransaction()
{
    std::string reason;
    if (!ConnectedEngine().StartTransaction(reason)) throw EDatabaseError(reason);
}

void TDConnection::Commit()
{
    std::string reason;
    if (!ConnectedEngine().Commit(reason)) throw EDatabaseError(reason);
}

void TDConnection::Rollback()
{
    std::string reason;
    if (!ConnectedEngine().Rollback(reason)) throw EDatabaseError(reason);
}

void TDConnection::GetTableNames(std::vector<std::string>& List, bool SystemTables)
{
    std::string reason;
    if (!ConnectedEngine().TableNames(SystemTables, List, reason)) throw EDatabaseError(reason);
}

}  // namespace vlk

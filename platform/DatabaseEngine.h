#pragma once
// What the database engines share: a value of a field or parameter, a result set fetched in
// full, named parameters, and the interface every engine offers. Nothing here raises: each
// call answers false with the engine's reason, and the callers choose their own errors.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vlk {

// A value of a field or of a parameter: NULL, a whole number, a float, a text (UTF-8) or the
// bytes of a binary object.
class TDbValue {
public:
    enum class TKind { Null, Integer, Float, Text, Bytes };

    TDbValue() = default;
    static TDbValue OfInteger(std::int64_t Value);
    static TDbValue OfFloat(double Value);
    static TDbValue OfText(std::string Value);
    static TDbValue OfBytes(std::string Value);

    TKind Kind() const noexcept { return FKind; }
    bool IsNull() const noexcept { return FKind == TKind::Null; }
    std::int64_t Integer() const noexcept { return FInteger; }
    double Float() const noexcept { return FFloat; }
    // The text or the bytes; empty for the other kinds.
    const std::string& Text() const noexcept { return FText; }

private:
    TKind FKind = TKind::Null;
    std::int64_t FInteger = 0;
    double FFloat = 0;
    std::string FText;
};

// Rows of a query, fetched in full when it ran.
struct TDbResult {
    // The names of the result columns, as the engine gives them.
    std::vector<std::string> Columns;
    // One value per column in every row.
    std::vector<std::vector<TDbValue>> Rows;
};

struct TDbParam {
    std::string Name;
    TDbValue Value;
};
// Named parameters; a statement's parameter takes the value of the first entry whose name
// equals its own without regard to ASCII case, and NULL when there is none. Entries that the
// statement does not name are ignored.
using TDbParams = std::vector<TDbParam>;
const TDbValue* FindDbParam(const TDbParams& Params, std::string_view Name) noexcept;

struct TDbOpenParams {
    std::string DatabaseName;
    std::string UserName;
    std::string Password;
};

class TDatabaseEngine {
public:
    virtual ~TDatabaseEngine() = default;
    TDatabaseEngine() = default;
    TDatabaseEngine(const TDatabaseEngine&) = delete;
    TDatabaseEngine& operator=(const TDatabaseEngine&) = delete;

    // Opens the database; an open database is closed first.
    virtual bool Open(const TDbOpenParams& Params, std::string& Reason) = 0;
    // Closes it; an explicit transaction still open is rolled back. Nothing happens when closed.
    virtual void Close() noexcept = 0;
    virtual bool IsOpen() const noexcept = 0;

    // Runs a statement and fetches every row it gives.
    virtual bool Query(std::string_view Sql, const TDbParams& Params, TDbResult& Result,
                       std::string& Reason) = 0;
    // Runs a statement that gives no rows; RowsAffected as far as the engine counts them.
    virtual bool Execute(std::string_view Sql, const TDbParams& Params, std::int64_t& RowsAffected,
                         std::string& Reason) = 0;

    // Outside an explicit transaction every statement commits on its own.
    virtual bool StartTransaction(std::string& Reason) = 0;
    virtual bool Commit(std::string& Reason) = 0;
    virtual bool Rollback(std::string& Reason) = 0;
    virtual bool InTransaction() const noexcept = 0;

    // The names of the tables, system tables too when asked, sorted without regard to ASCII case.
    virtual bool TableNames(bool SystemTables, std::vector<std::string>& Names, std::string& Reason) = 0;
};

// ASCII-only comparison without regard to case, for names of parameters and tables.
bool SameDbName(std::string_view A, std::string_view B) noexcept;
void SortDbNames(std::vector<std::string>& Names);

}  // namespace vlk

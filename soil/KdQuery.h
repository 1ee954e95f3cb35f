#pragma once
// One query with its own SQL lines and named parameters, run on whichever kind of database
// its connection has. Opening fetches every row, so moving through them is the same on both
// kinds. Parameters are written :Name in the SQL; names compare without regard to ASCII case,
// a name may appear more than once, a parameter that is not set is NULL, and parameters that
// the SQL does not name are ignored.

#include "DatabaseEngine.h"
#include "KdConnection.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vlk {

// The value of one field of the current row, read as the class library's fields read: NULL
// gives 0, 0.0 and the empty text. A CHAR value keeps the blanks that pad it.
class TDField {
public:
    TDField(std::string Name, TDbValue Value) : FName(std::move(Name)), FValue(std::move(Value)) {}
    const std::string& FieldName() const noexcept { return FName; }
    const TDbValue& Value() const noexcept { return FValue; }
    bool IsNull() const noexcept { return FValue.IsNull(); }
    // Numbers as the run-time writes them (15 significant digits), bytes as they are.
    std::string AsString() const;
    // A float is rounded (halves to even); a text must be a whole number. Out of the 32-bit
    // range, or not a number, raises EConvertError.
    std::int32_t AsInteger() const;
    // A text must be a number with '.' or the process-wide decimal separator.
    double AsFloat() const;

private:
    std::string FName;
    TDbValue FValue;
};

// A value given to a parameter, from any integer, float or text.
struct TDParamValue {
    TDbValue Value;
    TDParamValue() = default;
    TDParamValue(TDbValue V) : Value(std::move(V)) {}
    template <class T>
    requires(std::is_integral_v<T>) TDParamValue(T V)
        : Value(TDbValue::OfInteger(static_cast<std::int64_t>(V)))
    {}
    TDParamValue(double V) : Value(TDbValue::OfFloat(V)) {}
    TDParamValue(const char* V) : Value(TDbValue::OfText(V)) {}
    TDParamValue(std::string V) : Value(TDbValue::OfText(std::move(V))) {}
    TDParamValue(std::string_view V) : Value(TDbValue::OfText(std::string(V))) {}
};

enum class TDParamType { Unknown, Integer, Float, String, Memo, Bytes };

struct TDParam {
    std::string Name;
    TDbValue Value;
    // Of the value; a text set on an Access connection is a memo.
    TDParamType DataType = TDParamType::Unknown;
};

class TDQuery {
public:
    // Without a connection, closed, not in use, with no SQL.
    TDQuery() = default;
    // Leaves its connection.
    ~TDQuery();
    TDQuery(const TDQuery&) = delete;
    TDQuery& operator=(const TDQuery&) = delete;

    // Leaves the old connection, closed, and registers with the new one (none allowed).
    void SetConnection(TDConnection* Connection);
    TDConnection* GetConnection() const noexcept { return FConnection; }
    // The query follows its connection's kind; nothing more to bind. Raises without a connection.
    void BindDataSet();

    bool GetActive() const noexcept { return FActive; }
    // Opening runs the SQL and fetches its rows; closing drops them. Both set InUse.
    void SetActive(bool Value);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }

    // The field of that name in the current row (ASCII case ignored); NULL past the last row.
    // An unknown name raises.
    TDField FieldByName(std::string_view Name) const;
    void First();
    void Next();
    // Past the last row, also for a closed query.
    bool Eof() const;
    // Nothing is edited through a query, so nothing is to undo.
    void Cancel();

    // Runs the SQL; the rows it changed on the Access kind, 0 on the InterBase kind.
    std::int32_t ExecSQL();

    TDParam& FindOrCreateParam(std::string_view Name);
    void SetParamValue(std::string_view Name, const TDParamValue& Value);
    const std::vector<TDParam>& GetParams() const noexcept { return FParams; }

    // The SQL lines.
    std::vector<std::string> SQL;
    // True while open, or while the soil data module's pool hands the query out.
    bool InUse = false;

private:
    friend class TDConnection;
    // The connection is going away.
    void LoseConnection() noexcept;
    TDConnection& RequireConnection() const;
    const TDbResult& RequireOpen() const;
    std::string SqlText() const;
    TDbParams EngineParams() const;

    TDConnection* FConnection = nullptr;
    bool FActive = false;
    TDbResult FResult;
    std::size_t FRow = 0;
    std::vector<TDParam> FParams;
};

}  // namespace vlk

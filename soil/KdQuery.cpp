/*
 * Runs SQL against the engine of the attached connection and serves the fetched rows from memory.
 * Opening joins the SQL lines, copies the parameters and keeps the whole result; FRow is then the
 * cursor that the field and navigation methods share. SQL and parameters are read only at that
 * moment or by ExecSQL, so a change made while the query is open shows after closing and opening
 * again. Query and connection hold pointers to each other, so attaching registers, destruction
 * unregisters, and a connection that goes first calls LoseConnection.
 */
#include "KdQuery.h"

#include "FloatFormat.h"

#include <limits>

namespace vlk {

// --- Fields -----------------------------------------------------------------------------------

std::string TDField::AsString() const
{
    switch (FValue.Kind()) {
        case TDbValue::TKind::Null:
            return std::string();
        case TDbValue::TKind::Integer:
            return IntToStr(FValue.Integer());
        case TDbValue::TKind::Float:
            return FloatToStr(FValue.Float());
        default:
            // Text and bytes both end here and come back unchanged, padding blanks included.
            return FValue.Text();
    }
}

std::int32_t TDField::AsInteger() const
{
    switch (FValue.Kind()) {
        case TDbValue::TKind::Null:
            return 0;
        case TDbValue::TKind::Integer:
            // Checked before the narrowing cast, which would otherwise wrap: 2147483648 raises
            // instead of turning into -2147483648.
            if (FValue.Integer() < std::numeric_limits<std::int32_t>::min() ||
                FValue.Integer() > std::numeric_limits<std::int32_t>::max())
                throw EConvertError("'" + IntToStr(FValue.Integer()) + "' is not a valid integer value");
            return static_cast<std::int32_t>(FValue.Integer());
        case TDbValue::TKind::Float:
            return Round32(FValue.Float());
        default:
            // Trimmed because a padded CHAR value such as "12  " must still read as 12.
            return StrToInt(Trim(FValue.Text()));
    }
}

double TDField::AsFloat() const
{
    switch (FValue.Kind()) {
        case TDbValue::TKind::Null:
            return 0;
        case TDbValue::TKind::Integer:
            return static_cast<double>(FValue.Integer());
        case TDbValue::TKind::Float:
            return FValue.Float();
        default: {
            double d = 0;
            // The point is tried first, so "1.5" reads alike under every process-wide separator;
            // "1,5" needs the second attempt and a comma as that separator.
            if (TryStrToFloat(FValue.Text(), d, '.') || TryStrToFloat(FValue.Text(), d)) return d;
            throw EConvertError("'" + FValue.Text() + "' is not a valid floating point value");
        }
    }
}

// --- Query ------------------------------------------------------------------------------------

TDQuery::~TDQuery()
{
    if (FConnection) FConnection->UnregisterQuery(this);
}

void TDQuery::LoseConnection() noexcept
{
    // No UnregisterQuery here, since the connection itself is the caller. SQL and parameters stay,
    // so the query can be opened again on another connection.
    FConnection = nullptr;
    FActive = false;
    InUse = false;
    FResult = TDbResult{};
    FRow = 0;
}

void TDQuery::SetConnection(TDConnection* Connection)
{
    // Setting the same connection again returns early and keeps an open result open.
    if (Connection == FConnection) return;
    SetActive(false);
    if (FConnection) FConnection->UnregisterQuery(this);
    FConnection = Connection;
    if (FConnection) FConnection->RegisterQuery(this);
}

TDConnection& TDQuery::RequireConnection() const
{
    if (!FConnection) throw EDatabaseError("The query has no connection");
    return *FConnection;
}

void TDQuery::BindDataSet() { RequireConnection(); }

std::string TDQuery::SqlText() const
{
    std::string text;
    // Every line ends in a newline, so the last word of one line cannot run into the first of the
    // next.
    for (const std::string& line : SQL) {
        text += line;
        text += '\n';
    }
    return text;
}

TDbParams TDQuery::EngineParams() const
{
    TDbParams params;
    params.reserve(FParams.size());
    // Only name and value go to the engine; DataType stays behind.
    for (const TDParam& p : FParams) params.push_back({p.Name, p.Value});
    return params;
}

void TDQuery::SetActive(bool Value)
{
    // Closing needs no connection and may be repeated without harm to the state.
    if (!Value) {
        FActive = false;
        InUse = false;
        FResult = TDbResult{};
        FRow = 0;
        return;
    }
    if (FActive) return;
    TDatabaseEngine& engine = RequireConnection().ConnectedEngine();
    TDbResult result;
    std::string reason;
    // The rows arrive in a local result, so a failed query raises with this object still closed
    // and nothing half filled.
    if (!engine.Query(SqlText(), EngineParams(), result, reason)) throw EDatabaseError(reason);
    FResult = std::move(result);
    FRow = 0;
    FActive = true;
    InUse = true;
}

const TDbResult& TDQuery::RequireOpen() const
{
    RequireConnection();
    if (!FActive) throw EDatabaseError("Cannot perform this operation on a closed dataset");
    return FResult;
}

// Where two columns share a name, the first one wins. The field holds its own copies, so it keeps
// its value after Next or Close.
TDField TDQuery::FieldByName(std::string_view Name) const
{
    const TDbResult& result = RequireOpen();
    for (std::size_t c = 0; c < result.Columns.size(); ++c) {
        if (!SameText(result.Columns[c], Name)) continue;
        if (FRow < result.Rows.size()) return TDField(result.Columns[c], result.Rows[FRow][c]);
        return TDField(result.Columns[c], TDbValue());
    }
    throw EDatabaseError("Field '" + std::string(Name) + "' not found");
}

void TDQuery::First()
{
    RequireOpen();
    FRow = 0;
}

void TDQuery::Next()
{
    const TDbResult& result = RequireOpen();
    // Stops one past the end: with 3 rows FRow runs 0, 1, 2, 3 and then stays at 3.
    if (FRow < result.Rows.size()) ++FRow;
}

bool TDQuery::Eof() const
{
    RequireConnection();
    return !FActive || FRow >= FResult.Rows.size();
}

void TDQuery::Cancel() { RequireConnection(); }

std::int32_t TDQuery::ExecSQL()
{
    TDConnection& connection = RequireConnection();
    TDatabaseEngine& engine = connection.ConnectedEngine();
    std::int64_t rows = 0;
    std::string reason;
    if (!engine.Execute(SqlText(), EngineParams(), rows, reason)) throw EDatabaseError(reason);
    if (connection.GetDatabaseType() == TDatabaseKind::InterBase) return 0;
    // A count above the 32-bit range is capped at 2147483647 rather than wrapped.
    return rows > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                           : static_cast<std::int32_t>(rows);
}

TDParam& TDQuery::FindOrCreateParam(std::string_view Name)
{
    for (TDParam& p : FParams)
        if (SameText(p.Name, Name)) return p;
    // A new parameter starts as NULL. Adding one can move the vector's storage, so a reference
    // returned earlier must not be used after another name is added.
    FParams.push_back(TDParam{std::string(Name), TDbValue(), TDParamType::Unknown});
    return FParams.back();
}

void TDQuery::SetParamValue(std::string_view Name, const TDParamValue& Value)
{
    TDParam& param = FindOrCreateParam(Name);
    param.Value = Value.Value;
    switch (Value.Value.Kind()) {
        case TDbValue::TKind::Null:
            param.DataType = TDParamType::Unknown;
            break;
        case TDbValue::TKind::Integer:
            param.DataType = TDParamType::Integer;
            break;
        case TDbValue::TKind::Float:
            param.DataType = TDParamType::Float;
            break;
        case TDbValue::TKind::Bytes:
            param.DataType = TDParamType::Bytes;
            break;
        case TDbValue::TKind::Text:
            // Decided when the value is set: a later change of connection does not retype the
            // parameter, and without a connection a text is a String.
            param.DataType = FConnection && FConnection->GetDatabaseType() == TDatabaseKind::Access
                                 ? TDParamType::Memo
                                 : TDParamType::String;
            break;
    }
}

}  // namespace vlk

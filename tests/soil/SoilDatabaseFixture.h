/*
 * Turns one TSoilDbRows into a database of the requested kind, so a test can run the same checks
 * on either. MakeSoilDb chooses the path: for Access the rows become table descriptions written in
 * one go, for Firebird they are inserted one by one after the tables exist. Both paths number the
 * parameter values from 1 in the order given and put no rows into SIGMATAUVALUES. A setup step
 * that reports failure raises an Exception with its reason, so a test doesn't go on with half a
 * database. ExecuteSql and QueryRows also work on a connection the caller already has.
 */
#pragma once
// Soil databases of both kinds with the same rows: an Access file written by the fixture
// writer, and a Firebird database whose tables the soil data module's own script made, filled
// through a connection with the numbers the rows give.

#include "FirebirdEngine.h"
#include "KdConnection.h"
#include "KdQuery.h"
#include "KdSoilDataModule.h"
#include "MdbWriter.h"
#include "RunTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace vlk;

struct TSoilDbRows {
    struct TMaterial {
        std::int32_t Nr;
        std::string Name;
        std::int32_t Index;
    };
    // Material and Parameter are the numbers of a material and a parameter name (MA_NR and PN_NR),
    // not positions in the vectors. Nothing here checks that they exist.
    struct TValue {
        std::int32_t Material;
        std::int32_t Parameter;
        double Value;
    };
    // The DBINFO row of "QrnSoilBase"; none leaves the table out altogether.
    std::optional<std::string> Version = std::string("1.0.0.0");
    std::vector<TMaterial> Materials;
    // Name with PN_NR.
    std::vector<TDNumberedName> ParameterNames;
    // The order counts: the first value gets PV_NR 1, the second 2, and so on.
    std::vector<TValue> Values;
    // Name with ST_NR.
    std::vector<TDNumberedName> StressTables;
};

// The fields of a row have to follow the order of the columns listed for its table, since nothing
// else ties them together. Text columns give their length; the others have 0.
inline std::vector<TMdbTable> SoilDbTables(const TSoilDbRows& Rows)
{
    auto I = [](std::int64_t V) { return TDbValue::OfInteger(V); };
    auto T = [](const std::string& V) { return TDbValue::OfText(V); };
    std::vector<TMdbTable> tables;
    if (Rows.Version)
        tables.push_back({"DBINFO",
                          {{"DI_NR", TMdbType::Long, 0},
                           {"DI_DBNAME", TMdbType::Text, 64},
                           {"DI_DBVERSION", TMdbType::Text, 64}},
                          {{I(1), T("QrnSoilBase"), T(*Rows.Version)}}});
    tables.push_back(
        {"APPLICATIONINFO", {{"AI_NR", TMdbType::Long, 0}, {"AI_MODULESELECTION", TMdbType::Ole, 0}}, {}});
    TMdbTable materials{"MATERIALS",
                        {{"MA_NR", TMdbType::Long, 0},
                         {"MA_NAME", TMdbType::Text, 128},
                         {"MA_DESCR", TMdbType::Text, 240},
                         {"MA_INDEX", TMdbType::Long, 0}},
                        {}};
    for (const auto& m : Rows.Materials) materials.Rows.push_back({I(m.Nr), T(m.Name), T(""), I(m.Index)});
    // The vector takes a copy, so the rows have to be filled in before this line. The same holds
    // for the tables below.
    tables.push_back(materials);
    TMdbTable names{"PARAMETERNAMES", {{"PN_NR", TMdbType::Long, 0}, {"PN_NAME", TMdbType::Text, 64}}, {}};
    for (const auto& n : Rows.ParameterNames) names.Rows.push_back({I(n.Number), T(n.Name)});
    tables.push_back(names);
    TMdbTable values{"PARAMETERVALUES",
                     {{"PV_NR", TMdbType::Long, 0},
                      {"MA_NR", TMdbType::Long, 0},
                      {"PN_NR", TMdbType::Long, 0},
                      {"PV_VALUE", TMdbType::Double, 0}},
                     {}};
    // Counting from k + 1 matches the numbers MakeSoilDbFirebird gives, so a value has the same
    // key in both kinds.
    for (std::size_t k = 0; k < Rows.Values.size(); ++k)
        values.Rows.push_back({I(static_cast<std::int64_t>(k + 1)), I(Rows.Values[k].Material),
                               I(Rows.Values[k].Parameter), TDbValue::OfFloat(Rows.Values[k].Value)});
    tables.push_back(values);
    TMdbTable stress{"SIGMATAUNAMES", {{"ST_NR", TMdbType::Long, 0}, {"ST_NAME", TMdbType::Text, 64}}, {}};
    for (const auto& s : Rows.StressTables) stress.Rows.push_back({I(s.Number), T(s.Name)});
    tables.push_back(stress);
    tables.push_back({"SIGMATAUVALUES",
                      {{"SV_NR", TMdbType::Long, 0},
                       {"ST_NR", TMdbType::Long, 0},
                       {"SV_VALNR", TMdbType::Long, 0},
                       {"SV_SIGMA", TMdbType::Double, 0},
                       {"SV_TDES", TMdbType::Double, 0},
                       {"SV_TCHAR", TMdbType::Double, 0},
                       {"SV_TMVAL", TMdbType::Double, 0}},
                      {}});
    return tables;
}

inline void WriteSoilDbMdb(const std::string& FileName, const TSoilDbRows& Rows)
{
    std::string reason;
    if (!WriteMdbFile(FileName, SoilDbTables(Rows), reason)) throw Exception(reason);
}

inline void ExecuteSql(TDConnection& Connection, const std::vector<std::string>& Sql,
                       const std::vector<std::pair<std::string, TDParamValue>>& Params = {})
{
    TDQuery q;
    q.SetConnection(&Connection);
    q.SQL = Sql;
    // The name is given without its colon: "N" fills :N in the statement.
    for (const auto& [name, value] : Params) q.SetParamValue(name, value);
    q.ExecSQL();
}

// Every row of a query, the fields as text without the blanks that pad them.
inline std::vector<std::vector<std::string>> QueryRows(TDConnection& Connection, const std::string& Sql,
                                                       const std::vector<std::string>& Fields)
{
    TDQuery q;
    q.SetConnection(&Connection);
    q.SQL = {Sql};
    q.Open();
    std::vector<std::vector<std::string>> rows;
    while (!q.Eof()) {
        std::vector<std::string> row;
        // Numbers come back as text too, so a caller compares strings. The fields of a row are in
        // the order of Fields, and a query without rows gives an empty result.
        for (const std::string& field : Fields) row.push_back(Trim(q.FieldByName(field).AsString()));
        rows.push_back(std::move(row));
        q.Next();
    }
    return rows;
}

// Opens a Firebird database with the embedded engine as the data module does.
inline void ConnectFirebird(TDConnection& Connection, const std::string& FileName)
{
    // The kind and file have to be set before the connection is opened. A false result means the
    // kind can't be used here, and the connection knows why.
    if (!Connection.ChangeDatabase(TDatabaseKind::InterBase, FileName, "SYSDBA", ""))
        throw Exception("no InterBase kind: " + Connection.InterBaseUnavailableReason());
    Connection.SetConnected(true);
}

inline void CreateEmptyFirebird(const std::string& FileName)
{
    std::string reason;
    // The client library has to be loaded first and stay loaded while the database is made. Both
    // steps leave their failure text in the same reason.
    const auto client = LoadFirebirdClient(reason);
    if (!client) throw Exception(reason);
    if (!CreateFirebirdDatabase(*client, FileName, "", reason)) throw Exception(reason);
}

// A new Firebird database made by the data module's own table script, with the rows. Every row
// keeps its number: the generator is set just below it, so the trigger gives it that number.
inline void MakeSoilDbFirebird(const std::string& FileName, const TSoilDbRows& Rows)
{
    CreateEmptyFirebird(FileName);
    {
        // The inner block destroys the module before the connection below opens the same file.
        TDSoilDataModule module;
        module.SetDatabaseFileName(FileName);
        if (!module.CreateTables()) throw Exception("the table script failed on " + FileName);
    }
    TDConnection connection;
    ConnectFirebird(connection, FileName);
    // Key is the column prefix. A material with Nr 7 sets MA_NR_GEN to 6, and the insert that
    // follows draws 7. As this is done for each row, the numbers may have gaps and come in any
    // order.
    auto insert = [&](const std::string& Key, std::int64_t Number, const std::string& Sql,
                      const std::vector<std::pair<std::string, TDParamValue>>& Params) {
        ExecuteSql(connection, {"SET GENERATOR " + Key + "_NR_GEN TO " + IntToStr(Number - 1)});
        ExecuteSql(connection, {Sql}, Params);
    };
    // The table script has made DBINFO by now, so leaving it out means dropping it, whereas the
    // Access path doesn't create it at all.
    if (Rows.Version)
        insert("DI", 1, "INSERT INTO DBINFO (DI_DBNAME, DI_DBVERSION) VALUES (:N, :V)",
               {{"N", "QrnSoilBase"}, {"V", *Rows.Version}});
    else
        ExecuteSql(connection, {"DROP TABLE DBINFO"});
    for (const auto& m : Rows.Materials)
        insert("MA", m.Nr, "INSERT INTO MATERIALS (MA_NAME, MA_DESCR, MA_INDEX) VALUES (:N, '', :I)",
               {{"N", m.Name}, {"I", m.Index}});
    for (const auto& n : Rows.ParameterNames)
        insert("PN", n.Number, "INSERT INTO PARAMETERNAMES (PN_NAME) VALUES (:N)", {{"N", n.Name}});
    for (const auto& s : Rows.StressTables)
        insert("ST", s.Number, "INSERT INTO SIGMATAUNAMES (ST_NAME) VALUES (:N)", {{"N", s.Name}});
    // Values come last, when the materials and parameter names they refer to are already in place.
    for (std::size_t k = 0; k < Rows.Values.size(); ++k)
        insert(
            "PV", static_cast<std::int64_t>(k + 1),
            "INSERT INTO PARAMETERVALUES (MA_NR, PN_NR, PV_VALUE) VALUES (:M, :P, :V)",
            {{"M", Rows.Values[k].Material}, {"P", Rows.Values[k].Parameter}, {"V", Rows.Values[k].Value}});
}

// The soil database of the kind at FileName.
inline void MakeSoilDb(TDatabaseKind Kind, const std::string& FileName, const TSoilDbRows& Rows)
{
    // Any kind other than InterBase gets an Access file. KindFileName makes the same choice for
    // the extension, so the two have to change together.
    if (Kind == TDatabaseKind::InterBase)
        MakeSoilDbFirebird(FileName, Rows);
    else
        WriteSoilDbMdb(FileName, Rows);
}

// Folder has to end with its separator, as none is added: "out/" and "soil" give "out/soil.fdb"
// for InterBase.
inline std::string KindFileName(TDatabaseKind Kind, const std::string& Folder, const std::string& Base)
{
    return Folder + Base + (Kind == TDatabaseKind::InterBase ? ".fdb" : ".mdb");
}

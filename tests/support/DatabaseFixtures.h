/*
 * Builds the soil fixtures from one list of tables in memory, so that a value read from the Access
 * file can be compared with the same value read from Firebird. WriteSoilMdb hands the list to the
 * file writer in a single call. MakeSoilFirebird creates the database, connects, runs the table
 * script and then turns each row into an INSERT with named parameters. The Firebird columns are
 * spelled out separately in SoilInterBaseScript, so a table or column added to Tables must be
 * added there under the same name. Failures reported through a reason text are raised as
 * Exception.
 */
#pragma once
// Small soil databases of both kinds with the same rows: an Access file written by the
// fixture writer and a Firebird database made empty and then filled through a connection.

#include "FirebirdEngine.h"
#include "KdConnection.h"
#include "KdQuery.h"
#include "MdbWriter.h"

#include <cmath>
#include <string>
#include <vector>

using namespace vlk;

// The rows every fixture holds. MATERIALS stand in the order of MA_NR; MA_INDEX orders them
// Zand, Klei, Veen. SIGMATAUVALUES is empty.
struct TSoilFixtureRows {
    static std::vector<TMdbTable> Tables()
    {
        auto I = [](std::int64_t V) { return TDbValue::OfInteger(V); };
        auto F = [](double V) { return TDbValue::OfFloat(V); };
        auto T = [](std::string V) { return TDbValue::OfText(std::move(V)); };
        std::vector<TMdbTable> t;
        t.push_back({"DBINFO",
                     {{"DI_NR", TMdbType::Long, 0},
                      {"DI_DBNAME", TMdbType::Text, 64},
                      {"DI_DBVERSION", TMdbType::Text, 64}},
                     {{I(1), T("QrnSoilBase"), T("1.0.0.0")}}});
        // Klei and Veen have an empty MA_DESCR while that of Zand is null, so a reader that merges
        // the two shows up. The last name has 8 characters but 11 bytes in UTF-8, which tells
        // character counts from byte counts.
        t.push_back({"MATERIALS",
                     {{"MA_NR", TMdbType::Long, 0},
                      {"MA_NAME", TMdbType::Text, 128},
                      {"MA_DESCR", TMdbType::Text, 240},
                      {"MA_INDEX", TMdbType::Long, 0}},
                     {{I(1), T("Klei"), T(""), I(2)},
                      {I(2), T("Zand"), TDbValue(), I(1)},
                      {I(3), T("Veen ë €"), T(""), I(3)}}});
        t.push_back({"PARAMETERNAMES",
                     {{"PN_NR", TMdbType::Long, 0}, {"PN_NAME", TMdbType::Text, 64}},
                     {{I(1), T("SoilGamDry")}, {I(2), T("SoilCohesion")}, {I(3), T("SoilStressTableName")}}});
        // 0.1 + 0.2 is 0.30000000000000004 as a double, so a value that passes through rounded
        // decimal text comes back different. The MA_NR values 1, 2 and 3 must exist in MATERIALS,
        // because the Firebird script enforces that reference.
        t.push_back({"PARAMETERVALUES",
                     {{"PV_NR", TMdbType::Long, 0},
                      {"MA_NR", TMdbType::Long, 0},
                      {"PN_NR", TMdbType::Long, 0},
                      {"PV_VALUE", TMdbType::Double, 0}},
                     {{I(1), I(1), I(1), F(17.5)},
                      {I(2), I(1), I(2), F(0.1 + 0.2)},
                      {I(3), I(2), I(1), F(-20.25)},
                      {I(4), I(3), I(3), F(1)}}});
        t.push_back({"SIGMATAUNAMES",
                     {{"ST_NR", TMdbType::Long, 0}, {"ST_NAME", TMdbType::Text, 64}},
                     {{I(1), T("Curve A")}}});
        // Without rows the insert loop of MakeSoilFirebird does nothing here; the table exists
        // there through the script alone.
        t.push_back({"SIGMATAUVALUES",
                     {{"SV_NR", TMdbType::Long, 0},
                      {"ST_NR", TMdbType::Long, 0},
                      {"SV_VALNR", TMdbType::Long, 0},
                      {"SV_SIGMA", TMdbType::Double, 0},
                      {"SV_TDES", TMdbType::Double, 0},
                      {"SV_TCHAR", TMdbType::Double, 0},
                      {"SV_TMVAL", TMdbType::Double, 0}},
                     {}});
        return t;
    }
};

inline void WriteSoilMdb(const std::string& FileName)
{
    std::string reason;
    if (!WriteMdbFile(FileName, TSoilFixtureRows::Tables(), reason)) throw Exception(reason);
}

// The InterBase table script of the soil database, one statement per entry, with the
// generators and before-insert triggers that number the rows.
inline std::vector<std::string> SoilInterBaseScript()
{
    // The CHAR lengths equal the text lengths in Tables(). CHAR is a fixed-length type, so
    // Firebird stores "Klei" padded with blanks to the 128 characters of MA_NAME.
    std::vector<std::string> script{
        "CREATE TABLE DBINFO (DI_NR INTEGER NOT NULL, DI_DBNAME CHAR(64), DI_DBVERSION CHAR(64), "
        "CONSTRAINT PK_DBINFO PRIMARY KEY (DI_NR))",
        "CREATE TABLE MATERIALS (MA_NR INTEGER NOT NULL, MA_NAME CHAR(128), MA_DESCR CHAR(240), MA_INDEX "
        "INTEGER, "
        "CONSTRAINT PK_MATERIALS PRIMARY KEY (MA_NR))",
        "CREATE TABLE PARAMETERNAMES (PN_NR INTEGER NOT NULL, PN_NAME CHAR(64), "
        "CONSTRAINT PK_PARAMETERNAMES PRIMARY KEY (PN_NR))",
        "CREATE TABLE PARAMETERVALUES (PV_NR INTEGER NOT NULL, MA_NR INTEGER, PN_NR INTEGER, "
        "PV_VALUE DOUBLE PRECISION, CONSTRAINT PK_PARAMETERVALUES PRIMARY KEY (PV_NR))",
        "CREATE TABLE SIGMATAUNAMES (ST_NR INTEGER NOT NULL, ST_NAME CHAR(64), "
        "CONSTRAINT PK_SIGMATAUNAMES PRIMARY KEY (ST_NR))",
        "CREATE TABLE SIGMATAUVALUES (SV_NR INTEGER NOT NULL, ST_NR INTEGER, SV_VALNR INTEGER, "
        "SV_SIGMA DOUBLE PRECISION, SV_TDES DOUBLE PRECISION, SV_TCHAR DOUBLE PRECISION, "
        "SV_TMVAL DOUBLE PRECISION, CONSTRAINT PK_SIGMATAUVALUES PRIMARY KEY (SV_NR))",
    };
    for (const char* key : {"DI", "MA", "PN", "PV", "ST", "SV"}) {
        const std::string k = key;
        // The last branch takes whatever key is not named before it, so a new key needs its own
        // branch or its trigger lands on SIGMATAUVALUES.
        const char* table = k == "DI"   ? "DBINFO"
                            : k == "MA" ? "MATERIALS"
                            : k == "PN" ? "PARAMETERNAMES"
                            : k == "PV" ? "PARAMETERVALUES"
                            : k == "ST" ? "SIGMATAUNAMES"
                                        : "SIGMATAUVALUES";
        script.push_back("CREATE GENERATOR " + k + "_NR_GEN");
        // The trigger draws a number only when the row brings none: an insert with MA_NR 3 keeps 3
        // and leaves MA_NR_GEN where it was. That is why MakeSoilFirebird moves the generators of
        // the filled tables to 10 afterwards, so that their next unnumbered row gets 11. The body
        // goes to the server as one statement, so its inner semicolons need no other terminator.
        script.push_back("CREATE TRIGGER CREATE_" + k + "_NR FOR " + table +
                         "\nACTIVE BEFORE INSERT POSITION 0\nAS\nBEGIN\n  IF (NEW." + k +
                         "_NR IS NULL) THEN NEW." + k + "_NR = GEN_ID(" + k + "_NR_GEN, 1);\nEND");
    }
    // This reference is already in force when the rows are inserted, so MATERIALS has to stand
    // before PARAMETERVALUES in Tables(). PN_NR and ST_NR have no such constraint.
    script.push_back(
        "ALTER TABLE PARAMETERVALUES ADD CONSTRAINT FK_PARAMETE_RELATION__MATERIAL FOREIGN KEY (MA_NR) "
        "REFERENCES MATERIALS (MA_NR)");
    return script;
}

// Runs one statement in a query of its own. Parameters are matched by name, and only their name
// and value are used; the type in TDParam is not passed on.
inline void RunStatement(TDConnection& Connection, const std::string& Sql,
                         const std::vector<TDParam>& Params = {})
{
    TDQuery q;
    q.SetConnection(&Connection);
    q.SQL = {Sql};
    for (const TDParam& p : Params) q.SetParamValue(p.Name, TDParamValue(p.Value));
    q.ExecSQL();
}

// A new Firebird database with the soil tables and the rows of TSoilFixtureRows, written
// through the connection's own queries. The connection is left connected to it.
inline void MakeSoilFirebird(TDConnection& Connection, const std::string& FileName)
{
    std::string reason;
    const auto client = LoadFirebirdClient(reason);
    if (!client) throw Exception(reason);
    // The database has to exist before the connection is pointed at it and opened; the script then
    // runs on that open connection.
    if (!CreateFirebirdDatabase(*client, FileName, "", reason)) throw Exception(reason);
    if (!Connection.ChangeDatabase(TDatabaseKind::InterBase, FileName, "", ""))
        throw Exception("no InterBase kind");
    Connection.SetConnected(true);
    for (const std::string& statement : SoilInterBaseScript()) RunStatement(Connection, statement);
    for (const TMdbTable& table : TSoilFixtureRows::Tables()) {
        for (const auto& row : table.Rows) {
            std::string names, values;
            std::vector<TDParam> params;
            // For MATERIALS this gives the names "MA_NR, MA_NAME, ..." and the values ":MA_NR,
            // :MA_NAME, ...". Passing values as parameters keeps nulls, accents and the full
            // precision of doubles out of the SQL text. A row must hold a value for each column,
            // since row[c] is not range checked.
            for (std::size_t c = 0; c < table.Columns.size(); ++c) {
                names += (c ? ", " : "") + table.Columns[c].Name;
                values += (c ? ", :" : ":") + table.Columns[c].Name;
                params.push_back({table.Columns[c].Name, row[c], TDParamType::Unknown});
            }
            RunStatement(Connection, "INSERT INTO " + table.Name + " (" + names + ") VALUES (" + values + ")",
                         params);
        }
    }
    // The rows came with their numbers; the generators go on after them.
    for (const char* key : {"DI", "MA", "PN", "PV", "ST"})
        RunStatement(Connection, std::string("SET GENERATOR ") + key + "_NR_GEN TO 10");
}

// The fixture writer's files, read back by libmdb directly rather than through the Access
// engine, so that the fixtures are known to be valid to the real reader.
#include "MdbWriter.h"
#include "TestSupport.h"
#include "WholeFile.h"

#include <glib.h>
#include <mdbtools.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace vlk;

namespace {

// The three lists run in parallel: index i means the same table in each, and Rows[i][r][c] is
// column c of row r.
struct TReadBack {
    std::vector<std::string> Tables;
    std::vector<std::vector<std::pair<std::string, int>>> Columns;  // name, libmdb type
    std::vector<std::vector<std::vector<std::string>>> Rows;        // libmdb's text of each value
};

// Copies everything into strings before the handle is closed, because names and values belong to
// libmdb. The checks are EXPECT ones since ASSERT needs a function that returns void; a file that
// does not open therefore gives an empty result, which the caller's own checks then report.
TReadBack ReadWithLibmdb(const std::string& File)
{
    TReadBack back;
    MdbHandle* mdb = mdb_open(File.c_str(), MDB_NOFLAGS);
    EXPECT_TRUE(mdb);
    if (!mdb) return back;
    EXPECT_EQ(mdb->f->jet_version, static_cast<guint32>(MDB_VER_JET4));
    EXPECT_TRUE(mdb_read_catalog(mdb, MDB_TABLE));
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        // The catalog also lists the system tables of the file; only the user's tables are
        // compared.
        if (entry->object_type != MDB_TABLE || !mdb_is_user_table(entry)) continue;
        back.Tables.emplace_back(entry->object_name);
        MdbTableDef* table = mdb_read_table(entry);
        // Fills table->columns, which the loop below indexes, so it has to come before the
        // binding.
        mdb_read_columns(table);
        std::vector<std::pair<std::string, int>> columns;
        // libmdb keeps the bound addresses and writes to them at each fetch. Both vectors get
        // their full size here and must not be resized while rows are read.
        std::vector<std::vector<char>> buffers(table->num_cols, std::vector<char>(MDB_BIND_SIZE));
        std::vector<int> lengths(table->num_cols);
        for (unsigned c = 0; c < table->num_cols; ++c) {
            auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
            columns.emplace_back(column->name, column->col_type);
            // libmdb counts bound columns from 1, while the columns array starts at 0.
            mdb_bind_column(table, static_cast<int>(c + 1), buffers[c].data(), &lengths[c]);
        }
        back.Columns.push_back(columns);
        std::vector<std::vector<std::string>> rows;
        mdb_rewind_table(table);
        while (mdb_fetch_row(table)) {
            std::vector<std::string> row;
            // The next fetch overwrites the buffers, so each value is copied now. It is read up to
            // the first NUL, which suits the text forms compared here but not binary data.
            for (unsigned c = 0; c < table->num_cols; ++c) row.emplace_back(buffers[c].data());
            rows.push_back(row);
        }
        back.Rows.push_back(rows);
        mdb_free_tabledef(table);
    }
    mdb_close(mdb);
    return back;
}

TEST(MdbWriter, LibmdbReadsTablesTypesAndEveryRow)
{
    TTestFolder folder;
    TMdbTable many{"Many rows", {{"N", TMdbType::Long, 0}, {"Text", TMdbType::Text, 30}}, {}};
    // The Long values alone take 12000 bytes, so the rows cannot fit in one 4096-byte page and the
    // reader has to follow the table over several. The accented text adds characters of two and
    // three UTF-8 bytes.
    for (int n = 0; n < 3000; ++n)
        many.Rows.push_back({TDbValue::OfInteger(n), TDbValue::OfText("Klei ë € " + std::to_string(n))});
    // One row covers seven column types. 70000 does not fit in 16 bits, so a Long stored too
    // narrowly would show. The last table has a column but no rows.
    const std::vector<TMdbTable> tables{
        {"Types",
         {{"B", TMdbType::Boolean, 0},
          {"I", TMdbType::Integer, 0},
          {"L", TMdbType::Long, 0},
          {"D", TMdbType::Double, 0},
          {"T", TMdbType::Text, 10},
          {"M", TMdbType::Memo, 0},
          {"O", TMdbType::Ole, 0}},
         {{TDbValue::OfInteger(1), TDbValue::OfInteger(-5), TDbValue::OfInteger(70000),
           TDbValue::OfFloat(2.5), TDbValue::OfText("Ab"), TDbValue::OfText("Memo ë"),
           TDbValue::OfBytes("xy")}}},
        many,
        {"Empty", {{"A", TMdbType::Long, 0}}, {}},
    };
    const std::string file = folder.Path() + "f.mdb";
    std::string reason;
    ASSERT_TRUE(WriteMdbFile(file, tables, reason)) << reason;
    const std::string bytes = FileBytes(file);
    // A Jet 4 file consists of whole pages of 4096 bytes.
    ASSERT_EQ(bytes.size() % 4096, 0u);
    EXPECT_EQ(bytes.substr(4, 15), "Standard Jet DB");
    // The masked block of the definition page, as Access masks it.
    EXPECT_EQ(bytes.substr(0x18, 8), "\xb5\x6f\x03\x62\x61\x08\xc2\x55");
    EXPECT_EQ(bytes.substr(0x3C, 2), "\x9f\x46");

    const TReadBack back = ReadWithLibmdb(file);
    EXPECT_EQ(back.Tables, (std::vector<std::string>{"Types", "Many rows", "Empty"}));
    // Stops the test here if a table is missing, since the checks below index all three.
    ASSERT_EQ(back.Rows.size(), 3u);
    EXPECT_EQ(back.Columns[0], (std::vector<std::pair<std::string, int>>{{"B", MDB_BOOL},
                                                                         {"I", MDB_INT},
                                                                         {"L", MDB_LONGINT},
                                                                         {"D", MDB_DOUBLE},
                                                                         {"T", MDB_TEXT},
                                                                         {"M", MDB_MEMO},
                                                                         {"O", MDB_OLE}}));
    // The double at index 3 and the OLE value at index 6 are checked by column type only, not by
    // their text.
    ASSERT_EQ(back.Rows[0].size(), 1u);
    EXPECT_EQ(back.Rows[0][0][0], "1");
    EXPECT_EQ(back.Rows[0][0][1], "-5");
    EXPECT_EQ(back.Rows[0][0][2], "70000");
    EXPECT_EQ(back.Rows[0][0][4], "Ab");
    EXPECT_EQ(back.Rows[0][0][5], "Memo ë");
    ASSERT_EQ(back.Rows[1].size(), 3000u);
    // The last row shows that number and text still belong together after all the page changes.
    EXPECT_EQ(back.Rows[1][2999][0], "2999");
    EXPECT_EQ(back.Rows[1][2999][1], "Klei ë € 2999");
    EXPECT_TRUE(back.Rows[2].empty());
}

// Each case breaks one rule in a table of its own. MakeMdbFile builds the bytes in memory, so no
// folder is needed.
TEST(MdbWriter, RefusesWhatTheFormatCannotHold)
{
    struct TCase {
        const char* Name;
        TMdbTable Table;
        // A part of the expected message is enough, as it is searched for within the reason.
        const char* Reason;
    };
    // The limits are passed by small, traceable amounts where possible: 3 characters in a column
    // of 2, and 40000 where a signed 16-bit integer ends at 32767. The four-byte UTF-8 sequence
    // encodes a character above U+FFFF, which UTF-16 can only hold as a surrogate pair. The memo
    // of 3000 characters takes 6000 bytes at two bytes each, more than a page of 4096.
    const std::vector<TCase> cases{
        {"NoColumns", {"T", {}, {}}, "a table needs 1 to 255 columns"},
        {"TextTooLong",
         {"T", {{"A", TMdbType::Text, 2}}, {{TDbValue::OfText("abc")}}},
         "a text is longer than its column"},
        {"OutsideTheBasicPlane",
         {"T", {{"A", TMdbType::Text, 8}}, {{TDbValue::OfText("\xf0\x9f\x98\x80")}}},
         "basic plane"},
        {"ByteOrderMark", {"T", {{"A", TMdbType::Text, 8}}, {{TDbValue::OfText("\xef\xbb\xbfx")}}}, "U+FEFF"},
        {"IntegerRange", {"T", {{"A", TMdbType::Integer, 0}}, {{TDbValue::OfInteger(40000)}}}, "16 bits"},
        {"NullBoolean", {"T", {{"A", TMdbType::Boolean, 0}}, {{TDbValue()}}}, "a Boolean needs 0 or 1"},
        {"WrongCount",
         {"T", {{"A", TMdbType::Long, 0}}, {{TDbValue(), TDbValue()}}},
         "2 values for 1 columns"},
        {"RowLargerThanAPage",
         {"T", {{"A", TMdbType::Memo, 0}}, {{TDbValue::OfText(std::string(3000, 'x'))}}},
         "does not fit in one page"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string bytes, reason;
        EXPECT_FALSE(MakeMdbFile({c.Table}, bytes, reason));
        EXPECT_NE(reason.find(c.Reason), std::string::npos) << reason;
    }
}

TEST(MdbDescription, ReadsTablesColumnsAndRows)
{
    std::vector<TMdbTable> tables;
    std::string reason;
    // A bracketed name opens a table, the next line declares its columns, and tabs separate the
    // values of a row. The text mixes CRLF and LF line ends, and both must be accepted. In the
    // values, backslash-t stands for a tab, backslash-N for null and a doubled backslash for one.
    ASSERT_TRUE(
        ReadMdbDescription("# comment\r\n[T one]\r\nA Long, B Text(5), C Double, D Boolean, E OLE, F Memo\r\n"
                           "1\tx\\ty\t2.5\ttrue\t0x00ff\t\\N\r\n-2\t\t-1e3\t0\t\t\\\\\r\n[E]\nZ Integer\n",
                           tables, reason))
        << reason;
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].Name, "T one");
    ASSERT_EQ(tables[0].Columns.size(), 6u);
    EXPECT_EQ(tables[0].Columns[1].Type, TMdbType::Text);
    EXPECT_EQ(tables[0].Columns[1].Length, 5);
    ASSERT_EQ(tables[0].Rows.size(), 2u);
    EXPECT_EQ(tables[0].Rows[0][1].Text(), "x\ty");
    EXPECT_EQ(tables[0].Rows[0][2].Float(), 2.5);
    EXPECT_EQ(tables[0].Rows[0][3].Integer(), 1);
    // The length is given because the expected bytes start with a NUL, at which a plain literal
    // would end.
    EXPECT_EQ(tables[0].Rows[0][4].Text(), std::string("\0\xff", 2));
    EXPECT_TRUE(tables[0].Rows[0][5].IsNull());
    EXPECT_EQ(tables[0].Rows[1][0].Integer(), -2);
    // An empty text field is an empty text and not null; null has to be written out, as in the
    // last column of the first row.
    EXPECT_EQ(tables[0].Rows[1][1].Text(), "");
    EXPECT_EQ(tables[0].Rows[1][5].Text(), "\\");
    EXPECT_TRUE(tables[1].Rows.empty());

    // In order: columns before any table name, an unknown type, a text in a Long column, two
    // values for one column, a table without a column line, a length that is no number, and
    // hexadecimal with an odd number of digits.
    for (const char* bad : {"A Long\n", "[T]\nA Lung\n", "[T]\nA Long\nx\n", "[T]\nA Long\n1\t2\n", "[T]\n",
                            "[T]\nA Text(x)\n", "[T]\nA OLE\n0x0\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ReadMdbDescription(bad, tables, reason));
        EXPECT_FALSE(reason.empty());
    }
}

}  // namespace

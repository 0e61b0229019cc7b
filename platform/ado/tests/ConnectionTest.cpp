/*
 * Exercises ado::Connection against scratch databases made by createDatabase. Each test opens a
 * Connection on a file and runs statements written in Jet's dialect through Execute, which returns
 * a disconnected Recordset, or ExecuteAction, which returns a row count. It then compares field
 * names, types, sizes and values with what the statement should give once translated to SQLite.
 * Failures are caught with errorOf and checked by number, source and description. Many tests then
 * read the table again to show that a failed statement stored nothing and that the connection
 * still answers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "CommaDecimalLocale.h"
#include "ComError.h"
#include "Connection.h"
#include "Conversions.h"
#include "ErrorNumber.h"
#include "ScratchDatabase.h"

namespace {

using ado::Connection;
using ado::DataType;
using ado::testing::createDatabase;
using ado::testing::kDefaultsTable;
using ado::testing::ScratchFolder;
using tally::testing::errorOf;
using vb::Variant;

namespace adoerr = ado::adoerr;
namespace fs = std::filesystem;

class ConnectionTest : public ::testing::Test {
protected:
    ConnectionTest() {
        // Name is VARCHAR(20) COLLATE NOCASE UNIQUE, so 'Truck' and 'TRUCK' collide; the
        // duplicate-key test relies on this.
        createDatabase(path(), std::string(kDefaultsTable) +
                                   "CREATE TABLE tblItems (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                                   " Name VARCHAR(20) COLLATE NOCASE UNIQUE, Life DOUBLE, Code SMALLINT,"
                                   " Qty LONG, Rate SINGLE, Price CURRENCY, Placed DATETIME, Listed YESNO,"
                                   " Notes MEMO TEXT);");
    }
    // A path only: building the fixture creates the file, but a Connection is opened separately in
    // each test, and a test may open several.
    fs::path path() const { return folder.file("Depr.mdb"); }

    ScratchFolder folder;
};

// Checks the DataType and DefinedSize that the declared column types map to, in select-list order,
// with the inserted values read back; #3/1/2005# is month first and True is stored as a yes/no.
TEST_F(ConnectionTest, FieldsCarryTheAdoTypeAndSizeOfTheDeclaredColumnType) {
    Connection db(path());
    db.ExecuteAction("insert into tblItems (Name, Life, Code, Qty, Rate, Price, Placed, Listed, Notes) "
                     "values ('Truck', 5, 3, 70000, 0.5, 12.25, #3/1/2005#, True, 'n')");
    const ado::RecordsetPtr rs = db.Execute("select id, Name, Life, Code, Qty, Rate, Price, Placed, Listed, Notes "
                                            "from tblItems");
    // One row per selected column; value is compared with Variant equality, so an int16 and an
    // int32 of the same number are expected separately.
    struct Expected {
        const char* name;
        DataType type;
        long size;
        Variant value;
    };
    const Expected expected[] = {
        {"id", DataType::Integer, 4, Variant(std::int32_t{1})},
        {"Name", DataType::VarWChar, 20, Variant("Truck")},
        {"Life", DataType::Double, 8, Variant(5.0)},
        {"Code", DataType::SmallInt, 2, Variant(std::int16_t{3})},
        {"Qty", DataType::Integer, 4, Variant(std::int32_t{70000})},
        {"Rate", DataType::Single, 4, Variant(0.5)},
        {"Price", DataType::Currency, 8, Variant(12.25)},
        {"Placed", DataType::Date, 8, Variant(vb::Date(2005, 3, 1))},
        {"Listed", DataType::Boolean, 2, Variant(true)},
        {"Notes", DataType::LongVarWChar, 536870910, Variant("n")},
    };
    // ASSERT rather than EXPECT, because the loop indexes expected[i] up to FieldCount and would
    // read past the array on a mismatch.
    ASSERT_EQ(rs->FieldCount(), static_cast<long>(std::size(expected)));
    for (long i = 0; i < rs->FieldCount(); ++i) {
        SCOPED_TRACE(expected[i].name);
        const ado::Field field = rs->field(i);
        EXPECT_EQ(field.Name(), expected[i].name);
        EXPECT_EQ(field.Type(), expected[i].type);
        EXPECT_EQ(field.DefinedSize(), expected[i].size);
        EXPECT_EQ(field.Value(), expected[i].value);
    }
}

// Columns the database cannot declare get their type from the values read: Sum(Qty) over one row
// with 3 is an Integer 3; Sum(Life) over 2.5 is a Double; Name + ' x' is text 'a x'; Max(Notes)
// over a Null memo reads as Null.
TEST_F(ConnectionTest, ComputedColumnsTakeTheirTypeFromTheirValues) {
    Connection db(path());
    db.ExecuteAction("insert into tblItems (Name, Life, Qty) values ('a', 2.5, 3)");
    const ado::RecordsetPtr rs =
        db.Execute("select Sum(Qty) as total, Sum(Life), Name + ' x', count(*), Max(Notes) from tblItems");
    EXPECT_EQ(rs->fieldInfo(0).type, DataType::Integer);
    // The alias "total" is looked up by name; index 1 has no alias, so it is read by position.
    EXPECT_EQ((*rs)["total"], Variant(std::int32_t{3}));
    EXPECT_EQ(rs->fieldInfo(1).type, DataType::Double);
    EXPECT_EQ((*rs)[1], Variant(2.5));
    EXPECT_EQ(rs->fieldInfo(2).type, DataType::VarWChar);
    EXPECT_EQ((*rs)[2], Variant("a x"));
    EXPECT_EQ(rs->fieldInfo(3).type, DataType::Integer);
    EXPECT_TRUE((*rs)[4].isNull());
}

TEST_F(ConnectionTest, YesNoReadsAnyNonZeroNumberAsTrue) {
    Connection db(path());
    // Four rows ordered a, b, c, d hold -1, 2, 0 and Null, so the expected list is true, true,
    // false, Null.
    db.ExecuteAction("insert into tblItems (Name, Listed) values ('a', -1), ('b', 2), ('c', 0), ('d', Null)");
    const ado::RecordsetPtr rs = db.Execute("select Listed from tblItems order by Name");
    std::vector<Variant> values;
    // The lower-case "listed" finds the field Listed, because lookup by name ignores case.
    for (; !rs->EOF_(); rs->MoveNext()) values.push_back((*rs)["listed"]);
    EXPECT_EQ(values, (std::vector<Variant>{Variant(true), Variant(true), Variant(false), Variant::null()}));
}

// The Recordset is taken out of the block, so the Connection is destroyed before any field is
// read.
TEST_F(ConnectionTest, RecordsetStaysReadableAfterTheConnectionIsGone) {
    ado::RecordsetPtr rs;
    {
        Connection db(path());
        rs = db.Execute("select [DefaultYear], StartUp_Help from tblDefaults");
    }
    // Both lookups work on the copied rows: "defaultyear" matches [DefaultYear] without regard to
    // case, and index 1 is StartUp_Help.
    EXPECT_EQ((*rs)["defaultyear"], Variant(std::int16_t{2005}));
    EXPECT_EQ((*rs)[1], Variant(true));
}

TEST_F(ConnectionTest, StatementsAreTranslatedBeforeTheyRun) {
    // Three rows: 'a' with #03/2005# (read as 2005-03-01) and Yes, 'b' with # 12/31/2005# (leading
    // blank allowed) and No, 'c' with Null life in 1900.
    Connection db(path());
    EXPECT_EQ(db.ExecuteAction("insert into tblItems (Name, Life, Placed, Listed) values "
                               "('a', 5, #03/2005#, Yes), ('b', 27.5, # 12/31/2005#, No), ('c', Null, #1/1/1900#, No)"),
              3);
    // Only 'a' is in 2005 and Listed, so one row comes back. [Years  ] is an alias that keeps its
    // blanks. [Name  ] as a bare item reads column Name but keeps "Name  " as the heading.
    const ado::RecordsetPtr rs = db.Execute("select Name, Life + ' years' as [Years  ], [Name  ] from tblItems "
                                            "where DatePart('YYYY', Placed) = 2005 and Listed = True");
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ((*rs)["Years  "], Variant("5 years"));
    EXPECT_EQ((*rs)["Name  "], Variant("a"));
    // Life + '-' becomes text concatenation: 5.0 prints as "5-" without a fraction, 27.5 as
    // "27.5-", and a Null Life gives a Null result.
    EXPECT_EQ(db.Execute("select Life + '-' from tblItems order by Name")->rows(),
              (std::vector<std::vector<Variant>>{{Variant("5-")}, {Variant("27.5-")}, {Variant::null()}}));
    // 'B' finds the row 'b' because Name is COLLATE NOCASE; the date comes back as a vb::Date.
    EXPECT_EQ(db.Execute("select Placed from tblItems where Name = 'B'")->field(0L).Value(),
              Variant(vb::Date(2005, 12, 31)));
    // Only 'c' (1/1/1900) lies before 2000, so one row is deleted; "Delete *" is accepted.
    EXPECT_EQ(db.ExecuteAction("Delete * from tblItems where Placed < #1/1/2000#"), 1);
}

// A user with German regional settings: amounts pasted into statements and dates in either stored form keep their
// value, and amounts come back into text with a period.
TEST_F(ConnectionTest, PastedNumbersAndDatesKeepTheirValueInAGermanLocale) {
    // The locale object switches the process to comma decimals for this test only. Its destructor
    // restores the previous setting when the test ends.
    const tally::testing::CommaDecimalLocale locale;
    Connection db(path());
    // The pasted 2.5 and 1234.5 come from the program's own number-to-text conversions. Row 'a'
    // takes a #…# date, while row 'b' takes the date as a quoted text '3/1/2005'.
    db.ExecuteAction("insert into tblItems (Name, Life, Price, Placed) values ('a', " + vb::NumberText(2.5) + ", " +
                     Variant(1234.5).toString() + ", #3/1/2005#), ('b', 0.1, 0, '3/1/2005')");
    const ado::RecordsetPtr rs =
        db.Execute("select Life, typeof(Life), Price, Placed, Life + ' years' from tblItems order by Name");
    EXPECT_EQ(rs->rows(), (std::vector<std::vector<Variant>>{
                              {Variant(2.5), Variant("real"), Variant(1234.5), Variant(vb::Date(2005, 3, 1)),
                               Variant("2.5 years")},
                              {Variant(0.1), Variant("real"), Variant(0.0), Variant(vb::Date(2005, 3, 1)),
                               Variant("0.1 years")}}));
    // Only 'a' (2.5) passes Life > 0.5, so the one-row sum is 2.5; the 0.5 in the statement must
    // also survive the comma locale.
    EXPECT_EQ(db.Execute("select Sum(Life) from tblItems where Life > 0.5")->field(0L).Value(), Variant(2.5));
}

TEST_F(ConnectionTest, DatePartHandlesTheCommonIntervalsAndNull) {
    Connection db(path());
    // Each interval is taken from one ISO date text: 'q' of August gives quarter 3. A Null
    // argument yields Null rather than an error.
    const ado::RecordsetPtr rs = db.Execute("select DatePart('yyyy', '2005-08-14'), datepart('q', '2005-08-14'), "
                                            "DatePart('m', '2005-08-14'), DatePart('d', '2005-08-14'), "
                                            "DatePart('yyyy', Null)");
    EXPECT_EQ(rs->rows().front(), (std::vector<Variant>{Variant(std::int32_t{2005}), Variant(std::int32_t{3}),
                                                         Variant(std::int32_t{8}), Variant(std::int32_t{14}),
                                                         Variant::null()}));
    // A text that is not a date fails the whole statement with the provider's error instead of
    // giving Null.
    EXPECT_EQ(errorOf([&] { db.Execute("select DatePart('yyyy', 'not a date')"); }).number(), adoerr::ProviderError);
}

// A number beyond the last day makes DatePart fail inside SQLite; the failure must come back as the statement's
// error, and the connection must stay usable.
TEST_F(ConnectionTest, DatePartOfANumberOutOfTheDateRangeFailsTheStatementOnly) {
    Connection db(path());
    // 'far' holds a day number beyond the date range; 'near' holds one the last query reads as
    // 2005.
    db.ExecuteAction("insert into tblItems (Name, Life) values ('far', 99999999), ('near', 38412)");
    // The failing value comes by three routes: a literal, a stored column and a huge negative
    // number. Each must raise the provider's error with the engine's source.
    for (const char* sql : {"select DatePart('yyyy', 99999999)", "select DatePart('yyyy', Life) from tblItems",
                            "select DatePart('yyyy', -1e300)"}) {
        SCOPED_TRACE(sql);
        const tally::ComError e = errorOf([&] { db.Execute(sql); });
        EXPECT_EQ(e.number(), adoerr::ProviderError);
        EXPECT_EQ(e.source(), "Microsoft JET Database Engine");
    }
    // After the failures a transaction must still start and commit, and removing 'far' lets the
    // final select over all rows succeed.
    ado::Transaction transaction(db);
    db.ExecuteAction("delete from tblItems where Name = 'far'");
    transaction.commit();
    EXPECT_FALSE(db.inTransaction());
    // A fraction is a time of day, on either side of day 0: -1.5 is noon on 12/29/1899.
    EXPECT_EQ(db.Execute("select DatePart('yyyy', Life), DatePart('d', -1.5) from tblItems")->rows(),
              (std::vector<std::vector<Variant>>{{Variant(std::int32_t{2005}), Variant(std::int32_t{29})}}));
}

// The count covers rows changed by this statement only: DDL, a select run as an action, a delete
// that matches nothing and a drop all give 0, while the update skips 'b' and gives 2.
TEST_F(ConnectionTest, ActionCountsOnlyTheRowsThatStatementChanged) {
    Connection db(path());
    EXPECT_EQ(db.ExecuteAction("insert into tblItems (Name) values ('a'), ('b'), ('c')"), 3);
    EXPECT_EQ(db.ExecuteAction("create table tblMore (x LONG)"), 0);
    EXPECT_EQ(db.ExecuteAction("update tblItems set Life = 5 where Name <> 'b'"), 2);
    EXPECT_EQ(db.ExecuteAction("select * from tblItems"), 0);
    EXPECT_EQ(db.ExecuteAction("delete from tblItems where Name = 'none'"), 0);
    EXPECT_EQ(db.ExecuteAction("drop table tblMore"), 0);
}

// The join matches tblReport rows (1,1) and (1,2) to the 2005 use rows (100 and 200); the 2004 row
// is filtered out by WHERE, and the company-2 row has no partner, so it keeps Null and No.
TEST_F(ConnectionTest, UpdateWithAJoinChangesTheTargetRowsOnly) {
    createDatabase(folder.file("join.mdb"),
                   std::string(kDefaultsTable) +
                       "CREATE TABLE tblUse (Company_Id LONG, [Vehicle #] SMALLINT, Year SMALLINT, Miles LONG);"
                       "CREATE TABLE tblReport (Company_Id LONG, [Vehicle #] SMALLINT, Miles LONG, Shown YESNO);"
                       "INSERT INTO tblUse VALUES (1, 1, 2005, 100), (1, 2, 2005, 200), (1, 1, 2004, 50);"
                       "INSERT INTO tblReport VALUES (1, 1, Null, 0), (1, 2, Null, 0), (2, 1, Null, 0);");
    Connection db(folder.file("join.mdb"));
    db.ExecuteAction("UPDATE tblUse INNER JOIN tblReport ON (tblUse.Company_Id = tblReport.Company_Id) AND "
                     "(tblUse.[Vehicle #] = tblReport.[Vehicle #]) SET tblReport.Miles = [tblUse].Miles, "
                     "tblReport.Shown = Yes WHERE (((tblUse.Year)= 2005))");
    EXPECT_EQ(db.Execute("select Miles, Shown from tblReport order by Company_Id, [Vehicle #]")->rows(),
              (std::vector<std::vector<Variant>>{{Variant(std::int32_t{100}), Variant(true)},
                                                 {Variant(std::int32_t{200}), Variant(true)},
                                                 {Variant::null(), Variant(false)}}));
}

// 'TRUCK' duplicates 'Truck' under the NOCASE unique index and raises the DuplicateKey number, not
// the general provider error.
TEST_F(ConnectionTest, FailuresRaiseTheProviderErrorWithTheDuplicateKeyNumberForAUniqueIndex) {
    Connection db(path());
    db.ExecuteAction("insert into tblItems (Name) values ('Truck')");
    const tally::ComError duplicate = errorOf([&] { db.ExecuteAction("insert into tblItems (Name) values ('TRUCK')"); });
    EXPECT_EQ(duplicate.number(), adoerr::DuplicateKey);
    EXPECT_EQ(duplicate.source(), "Microsoft JET Database Engine");

    // A missing table, a misspelled keyword, two statements in one, blank text and an unknown
    // column all raise ProviderError with the engine's source.
    for (const char* bad : {"select * from tblNothing", "selec 1", "select 1; select 2", "   ", "insert into "
                                                                                               "tblItems (Nope) values (1)"}) {
        SCOPED_TRACE(bad);
        const tally::ComError e = errorOf([&] { db.Execute(bad); });
        EXPECT_EQ(e.number(), adoerr::ProviderError);
        EXPECT_EQ(e.source(), "Microsoft JET Database Engine");
    }
    // None of the failed statements left a row: only the first 'Truck' is counted.
    EXPECT_EQ(db.Execute("select count(*) from tblItems")->field(0L).Value(), Variant(std::int32_t{1}));
}

// Jet refused a text longer than its column, in any table whatever its names hold; SQLite stored it. A row an
// earlier version left over-long still takes changes to its other columns, its text written back unchanged.
TEST(TextSize, ATextLongerThanItsColumnIsRefusedAndNothingOfTheStatementIsStored) {
    // A table whose name holds blanks, '#' and '%' shows the guard quotes names. Row 1 already
    // holds 15 characters in a VARCHAR(10) column.
    ScratchFolder folder;
    createDatabase(folder.file("Depr.mdb"),
                   std::string(kDefaultsTable) +
                       "CREATE TABLE [t #%] (id LONG, [Miles #] VARCHAR(10), Story MEMO, Qty LONG);"
                       "INSERT INTO [t #%] VALUES (1, '123456789012345', Null, 0);");
    Connection db(folder.file("Depr.mdb"));
    // ten fits the column's size of 10; eleven exceeds it by one.
    const std::string ten(10, '9'), eleven(11, '9');
    const struct {
        std::string sql;
        bool refused;
    } cases[] = {
        {"insert into [t #%] values (2, '1', Null, 0), (3, '" + eleven + "', Null, 0)", true},
        {"update [t #%] set [Miles #] = '" + eleven + "', Qty = 5", true},
        {"update [t #%] set Qty = 6", false},
        {"update [t #%] set [Miles #] = '123456789012345', Qty = 7", false},
        {"insert into [t #%] values (4, '" + ten + "', '" + std::string(5000, 's') + "', 0)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.substr(0, 60));
        // The rows are taken before each case so that a refused statement can be shown to have
        // changed none of them.
        const auto before = db.Execute("select * from [t #%]")->rows();
        if (!c.refused) {
            EXPECT_EQ(db.ExecuteAction(c.sql), 1);
            continue;
        }
        const tally::ComError e = errorOf([&] { db.ExecuteAction(c.sql); });
        EXPECT_EQ(e.number(), adoerr::FieldTooSmall);
        EXPECT_EQ(e.description(), "The field is too small to accept the amount of data you attempted to add. Try "
                                   "inserting or pasting less data.");
        EXPECT_EQ(db.Execute("select * from [t #%]")->rows(), before);
    }
    // Row 1 keeps its 15 characters and ends with Qty 7 from the last accepted update; row 4 is
    // the only insert that went through. Rows 2 and 3 are absent.
    EXPECT_EQ(db.Execute("select [Miles #], Qty, length(Story) from [t #%] order by id")->rows(),
              (std::vector<std::vector<Variant>>{
                  {Variant("123456789012345"), Variant(std::int32_t{7}), Variant::null()},
                  {Variant(ten), Variant(std::int32_t{0}), Variant(std::int32_t{5000})}}));
}

// SQLite would read these as parameters that nothing binds and store Null; Jet refused them.
TEST_F(ConnectionTest, AStatementWithParametersIsRefusedAndChangesNothing) {
    // The five statements use SQLite's parameter forms ($, ?, :, @), including -$5. Each must fail
    // with the missing-parameter text and leave Qty at 7.
    Connection db(path());
    db.ExecuteAction("insert into tblItems (Name, Qty) values ('Truck', 7)");
    for (const char* sql : {"update tblItems set Qty = $50000 where Name = 'Truck'",
                            "update tblItems set Qty = -$5 where Name = 'Truck'",
                            "update tblItems set Qty = ? where Name = 'Truck'",
                            "update tblItems set Qty = :a where Name = 'Truck'",
                            "update tblItems set Qty = @a where Name = 'Truck'"}) {
        SCOPED_TRACE(sql);
        const tally::ComError e = errorOf([&] { db.ExecuteAction(sql); });
        EXPECT_EQ(e.number(), adoerr::ProviderError);
        EXPECT_EQ(e.description(), "No value given for one or more required parameters.");
    }
    EXPECT_EQ(db.Execute("select Qty from tblItems")->field(0L).Value(), Variant(std::int32_t{7}));
    // The same marks inside a text literal are plain characters, so the update succeeds and stores
    // them as written.
    EXPECT_EQ(db.ExecuteAction("update tblItems set Notes = '$5 ? :a @a' where Name = 'Truck'"), 1);
    EXPECT_EQ(db.Execute("select Notes from tblItems")->field(0L).Value(), Variant("$5 ? :a @a"));
}

TEST_F(ConnectionTest, OpensInRollbackJournalMode) {
    createDatabase(folder.file("wal.mdb"), std::string(kDefaultsTable) + "PRAGMA journal_mode=WAL;");
    Connection db(folder.file("wal.mdb"));
    EXPECT_EQ(db.Execute("PRAGMA journal_mode")->field(0L).Value(), Variant("delete"));
}

TEST(ConnectionOpen, AMissingFileFailsAtTheFirstStatementAndIsNeverCreated) {
    ScratchFolder folder;
    const fs::path missing = folder.file("Depr.mdb");
    // Constructing the Connection does not open the file, so a missing file shows up only at the
    // first statement.
    Connection db(missing);  // no error yet
    // Two attempts: the second must fail the same way, with the file name in the description,
    // rather than reuse a half-opened state.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const tally::ComError e = errorOf([&] { db.Execute("select * from tblDefaults"); });
        EXPECT_EQ(e.number(), adoerr::CannotOpenDatabase);
        EXPECT_NE(e.description().find("Depr.mdb"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(missing));
    // The folder staying empty shows that no database or journal file was created beside the
    // missing one.
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(ConnectionOpen, AFileThatIsNotTheProgramsDatabaseFailsAndStaysAsItWas) {
    ScratchFolder folder;
    {
        // A file of text, an empty file, and a real SQLite file without the program's tables are
        // all to be refused.
        std::ofstream(folder.file("text.mdb")) << std::string(4096, 'x');
        std::ofstream(folder.file("empty.mdb"));
    }
    createDatabase(folder.file("other.mdb"), "CREATE TABLE t (a);");
    for (const char* name : {"text.mdb", "empty.mdb", "other.mdb"}) {
        SCOPED_TRACE(name);
        const auto size = fs::file_size(folder.file(name));
        Connection db(folder.file(name));
        // For other.mdb, inserting into t would succeed if the file were accepted. The error
        // therefore shows the check runs before any statement.
        const tally::ComError e = errorOf([&] { db.ExecuteAction("insert into t values (1)"); });
        EXPECT_EQ(e.number(), adoerr::CannotOpenDatabase);
        EXPECT_EQ(e.description(), "Unrecognized database format '" + folder.file(name).string() + "'.");
        // The unchanged size shows that nothing was written to a refused file.
        EXPECT_EQ(fs::file_size(folder.file(name)), size);
    }
}

TEST(ConnectionOpen, AForeignFileInWalModeIsRefusedWithoutBeingWritten) {
    ScratchFolder folder;
    const fs::path foreign = folder.file("other.mdb");
    createDatabase(foreign, "PRAGMA journal_mode=WAL; CREATE TABLE t (a); INSERT INTO t VALUES (1);");
    const auto bytesOf = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string before = bytesOf(foreign);
    // Stops the test if the created file is not in WAL mode, since the byte comparison below would
    // then not cover the WAL case.
    ASSERT_EQ(before.substr(18, 2), std::string("\x02\x02"));  // the header's mark of a WAL-mode file
    {
        Connection db(foreign);
        // Open is called directly, so the refusal comes from opening itself. The block then closes
        // the Connection before the bytes are read again.
        EXPECT_EQ(errorOf([&] { db.Open(); }).number(), adoerr::CannotOpenDatabase);
    }
    EXPECT_EQ(bytesOf(foreign), before);
}

TEST_F(ConnectionTest, TransactionRollsBackUnlessCommitted) {
    Connection db(path());
    {
        ado::Transaction transaction(db);
        db.ExecuteAction("insert into tblItems (Name) values ('kept')");
        // A second Transaction on a connection that already has one raises the provider's error;
        // the outer one still commits 'kept'.
        EXPECT_EQ(errorOf([&] { ado::Transaction nested(db); }).number(), adoerr::ProviderError);
        transaction.commit();
    }
    try {
        ado::Transaction transaction(db);
        db.ExecuteAction("insert into tblItems (Name) values ('lost')");
        // 'kept' already exists, so this insert raises. The Transaction is left uncommitted, and
        // leaving the try block rolls back 'lost' as well.
        db.ExecuteAction("insert into tblItems (Name) values ('kept')");  // duplicate: raises
        transaction.commit();
    } catch (const tally::ComError&) {
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(db.Execute("select Name from tblItems")->rows(), (std::vector<std::vector<Variant>>{{Variant("kept")}}));
}

}  // namespace

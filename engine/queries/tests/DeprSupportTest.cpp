// Asset records, section 179 storage, lookups and the engine's error convention.

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "ComError.h"
#include "CompanyGuard.h"
#include "db.h"
#include "QueryFixture.h"

namespace tally::testing {
namespace {

using DeprSupportQueries = QueryTest;

TEST_F(DeprSupportQueries, AddAssetReturnsTheNewNumberAndGetAssetReadsItBack) {
    // Two companies, so the lookup at the end can be checked against the wrong owner.
    const std::int32_t acme = addCompany("Acme Tools"), bay = addCompany("Bay Bakery");
    const std::int32_t first = addAsset({.company = acme, .name = "Lathe", .life = 27.5, .vehicle = 0});
    const std::int32_t second =
        addAsset({.company = bay, .name = "Oven", .business = 0.75, .classId = 2, .type179 = true});
    // Asset numbers are handed out one after another, even across companies.
    EXPECT_EQ(second, first + 1);

    const ado::RecordsetPtr asset = deprSupport.GetAsset(second, bay);
    ASSERT_EQ(asset->RecordCount(), 1);
    EXPECT_EQ((*asset)["Asset_name"].toString(), "Oven");
    EXPECT_EQ((*asset)["method"].toString(), "MACRS");
    EXPECT_EQ((*asset)["depr_class_id"].toLong(), 2);
    // Field 17 is read by position as well as by name, for callers that read the class id by its
    // index.
    EXPECT_EQ((*asset)[17].toLong(), 2);
    EXPECT_DOUBLE_EQ((*asset)["bussiness_percent"].toDouble(), 0.75);
    EXPECT_EQ((*asset)["In_Service_date"].toDate(), vb::Date(2020, 3, 1));
    // An unsold asset carries the notSoldDate marker, not a Null.
    EXPECT_EQ((*asset)["sold_date"].toDate(), vb::notSoldDate());
    EXPECT_EQ((*asset)["Type_179"].toBool(), true);
    EXPECT_EQ(deprSupport.GetAsset(second, acme)->RecordCount(), 0) << "another company's asset";
}

TEST_F(DeprSupportQueries, FailuresCarryTheClassAndMethodTags) {
    try {
        // The value list is too short, so the insert fails and the engine raises a ComError tagged
        // with its class and method.
        deprSupport.AddAsset("1, 'too few values'");
        FAIL() << "a malformed value list must raise";
    } catch (const ComError& e) {
        EXPECT_EQ(e.tagClass(), "DeprSupport");
        EXPECT_EQ(e.tagOperation(), "AddAsset");
    }
    // Year 0 lists every year, so this shows no row of any year was left behind by the failed
    // insert.
    EXPECT_EQ(companies.GetAssetList(1, 0)->RecordCount(), 0) << "nothing inserted";
}

TEST_F(DeprSupportQueries, Save179InsertsThenUpdatesTheYearsRow) {
    const std::int32_t acme = addCompany("Acme Tools");
    // Counts the year's tblMisc4562Data rows: 0 before the first save and 1 after it.
    EXPECT_EQ(deprSupport.CheckForMisc4562(kYear, acme), 0);
    EXPECT_TRUE(deprSupport.Save179(5000, kYear, acme));
    EXPECT_EQ(deprSupport.CheckForMisc4562(kYear, acme), 1);
    EXPECT_EQ(deprSupport.Get179CarryOver(acme, kYear), 5000);

    // The inserted row's other columns take defaults the form can read.
    ado::RecordsetPtr row = deprSupport.GetMisc4562DataForMaint(acme, kYear);
    ASSERT_EQ(row->RecordCount(), 1);
    EXPECT_EQ(row->field("Other Depr").Value().toDouble(), 0);
    EXPECT_EQ(row->field("Exclude 179").Value().toBool(), false);

    // Another column is set directly, so the second save can be shown to touch only the
    // carry-over.
    database.exec("UPDATE tblMisc4562Data SET [179 Income Limit] = 70000 where Company_Id = " + std::to_string(acme));
    // A negative carry-over is stored as given, and the year keeps a single row.
    EXPECT_TRUE(deprSupport.Save179(-300, kYear, acme));
    EXPECT_EQ(deprSupport.CheckForMisc4562(kYear, acme), 1);
    EXPECT_EQ(deprSupport.Get179CarryOver(acme, kYear), -300);
    EXPECT_EQ(deprSupport.Get179IncomeLimit(acme, kYear), 70000) << "the update leaves other columns alone";

    // A save for the next year adds a second row instead of changing the first.
    deprSupport.Save179(10, kYear + 1, acme);
    // Year 0 returns the rows of all years. A year with no row gives an empty recordset, not an
    // error.
    EXPECT_EQ(deprSupport.GetMisc4562DataForMaint(acme, 0)->RecordCount(), 2);
    // The query names this column "Year" followed by two blanks, so it must be looked up with
    // them.
    EXPECT_EQ(columnNumbers(deprSupport.GetMisc4562DataForMaint(acme, 0), "Year  "), (std::vector<double>{2020, 2021}));
    EXPECT_EQ(deprSupport.GetMisc4562DataForMaint(acme, kYear + 5)->RecordCount(), 0);
}

TEST_F(DeprSupportQueries, ClassItemTextWritesWholeLivesWithoutDecimals) {
    const ado::RecordsetPtr types = deprSupport.GetTypes(kMacrs);
    std::vector<std::string> texts;
    for (types->MoveFirst(); !types->EOF_(); types->MoveNext()) texts.push_back((*types)[0].toString());
    // Each item is the description, 50 blanks, then the life: a whole life such as 5 without
    // decimals, 27.5 with its one.
    const std::string blanks(50, ' ');
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Computers and peripheral equipment" + blanks + "5-N/A\\0"),
              texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Residential rental property" + blanks + "27.5-N/A\\0"),
              texts.end());
    // The list comes back in text order.
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end()));
    EXPECT_EQ(columnText(deprSupport.GetTypes(kAmortize), "Id").size(), 1u);
}

TEST_F(DeprSupportQueries, LifeListsMatchMethodNamesWithoutCaseAndTakeAnyText) {
    // The method name matches regardless of letter case.
    EXPECT_EQ(deprSupport.GetLives("macrs")->RecordCount(), deprSupport.GetLives("MACRS")->RecordCount());
    EXPECT_GT(deprSupport.GetLives("MACRS")->RecordCount(), 0);
    // A name with an apostrophe must neither break the statement nor match anything. A text shaped
    // to make the condition always true must match no row either.
    EXPECT_EQ(deprSupport.GetLives("O'Brien")->RecordCount(), 0);
    EXPECT_EQ(deprSupport.GetLives("x' or 'a' = 'a")->RecordCount(), 0);
}

TEST_F(DeprSupportQueries, AssetListOfOneYearKeepsItsFirstAndLastDay) {
    const std::int32_t acme = addCompany("Acme Tools");
    // Assets on the first and last day of 2020, and on the days just outside it.
    for (const auto& [name, date] : {std::pair{"Dec 2019", "12/31/2019"}, std::pair{"Jan 2020", "01/01/2020"},
                                     std::pair{"Dec 2020", "12/31/2020"}, std::pair{"Jan 2021", "01/01/2021"}}) {
        addAsset({.company = acme, .name = name, .inService = date});
    }
    // Both boundary days of 2020 are inside the year and the neighbouring days are not.
    EXPECT_EQ(columnText(companies.GetAssetList(acme, kYear), "Asset_name"),
              (std::vector<std::string>{"Dec 2020", "Jan 2020"}));
    // Year 0 takes every asset regardless of its date.
    EXPECT_EQ(companies.GetAssetList(acme, 0)->RecordCount(), 4);
}

TEST_F(DeprSupportQueries, MidQuarterCostsCountTheLastQuarterAndLivesBelow26) {
    const std::int32_t acme = addCompany("Acme Tools");
    addAsset({.company = acme, .name = "September", .cost = 1000, .inService = "09/30/2020"});
    addAsset({.company = acme, .name = "October", .cost = 2000, .inService = "10/01/2020", .method = kListed});
    addAsset({.company = acme, .name = "Building", .cost = 5000, .inService = "11/01/2020", .life = 39});
    addAsset({.company = acme, .name = "Half", .cost = 5, .inService = "12/01/2020", .business = 0.5});
    // September 30 falls before the last quarter and the 39-year building is left out, leaving
    // 2000 + 5 × 0.5 = 2002.5, which rounds to the even 2002.
    EXPECT_EQ(deprSupport.Get4QtrAssetCost(acme, kYear), 2002) << "2002.5 rounds half to even";
    // The year total also leaves out the building: 1000 + 2000 + 2.5 = 3002.5, rounded to the even
    // 3002.
    EXPECT_EQ(deprSupport.GetTotalAssetCost(acme, kYear), 3002);
}

// Table maintenance refuses to delete a class while its count is above 0; a large count must not overflow.
TEST_F(DeprSupportQueries, ClassUseCountIsNotLimitedTo16Bits) {
    // A second connection inserts the rows directly, far faster than 40000 engine saves.
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(database.path().c_str(), &handle), SQLITE_OK);
    const char* bulk =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
        "INSERT INTO tblAssets (Company_Id, Asset_name, In_Service_date, depr_class_id) "
        "SELECT 1, 'Chair', '2020-01-01', 7 FROM n";
    EXPECT_EQ(sqlite3_exec(handle, bulk, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(handle);
    sqlite3_close(handle);
    // 40000 is beyond 32767, the largest value a 16-bit signed count could hold.
    EXPECT_EQ(deprSupport.CheckClassId(7), 40000);
    EXPECT_EQ(deprSupport.CheckClassId(8), 0);
}

// The company was deleted (by another copy of the program, or a restore took it away) while it was still the
// current one: nothing more is stored for it, through any of the engine's saves.
TEST_F(DeprSupportQueries, EverySaveForACompanyTheRegisterDoesNotHoldIsRefusedAndStoresNothing) {
    const std::int32_t gone = addCompany("Cedar Cafe");
    const std::int32_t asset = addAsset({.company = gone, .name = "Oven"});
    // The company is deleted directly, so its asset row stays while the register no longer holds
    // the company.
    database.exec("Delete from tblCompany where id = " + std::to_string(gone));
    const std::string company = std::to_string(gone);
    // Every row tied to the company across the five tables that the saves below write to.
    const std::string owned = "(select count(*) from tblAssets where Company_Id = " + company +
                              ") + (select count(*) from tblDepr where client_num = " + company +
                              ") + (select count(*) from tblAutoUse where Company_Id = " + company +
                              ") + (select count(*) from tblAutoQuestions where Company_Id = " + company +
                              ") + (select count(*) from tblMisc4562Data where Company_Id = " + company + ")";
    // The asset's cost joined with that row count. One text comparison then catches both a changed
    // cost and any added row.
    const std::string stored = "select cost || '|' || " + owned + " from tblAssets where Asset_num = " +
                               std::to_string(asset);
    const std::string before = engine::db().ReturnValue(stored).toString();

    const std::vector<std::pair<const char*, std::function<void()>>> saves{
        {"a new asset", [&] { addAsset({.company = gone, .name = "Mixer"}); }},
        {"an asset's change", [&] { engine::db().ExecuteSqlCount("Update tblAssets set Cost = 5 where Asset_num = " +
                                                                 std::to_string(asset)); }},
        {"a depreciation row", [&] { addDepr(gone, asset, kYear, 100); }},
        {"vehicle use", [&] { autos.AddAutoUse(company + ", 2020, 1, '10', '0', '0', False, False, False", gone,
                                               kYear, 1); }},
        {"the questionnaire", [&] { autos.AddAutoQst(company + ", 2020, False, False, False, False, False"); }},
        {"Form 4562 data", [&] { deprSupport.Save179(100, kYear, gone); }},
    };
    // Each save must raise a ComError naming the missing company, and leave the stored snapshot
    // exactly as before.
    for (const auto& [what, save] : saves) {
        try {
            save();
            // Reached only when the save returned without raising.
            ADD_FAILURE() << what << " was stored";
        } catch (const ComError& e) {
            EXPECT_NE(e.description().find(engine::kCompanyNotInRegisterText), std::string::npos)
                << what << ": " << e.description();
        }
        EXPECT_EQ(engine::db().ReturnValue(stored).toString(), before) << what;
    }
}

}  // namespace
}  // namespace tally::testing

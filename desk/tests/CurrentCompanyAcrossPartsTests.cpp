// The current company is a company of the register, under the name the register gives it, whatever changed the
// register since the program took it: a restore of a backup without it or with another company under its id, and
// a rename in Companies/Clients.
#include <filesystem>

#include <QListWidget>

#include "CurrentCompany.h"
#include "ListView.h"
#include "WholeDeskTest.h"
#include "frmCompany.h"

namespace tally::desk::testing {
namespace {

class CurrentCompany : public WholeDeskTest {
protected:
    // File > Backup Database into the scratch home.
    void backUp() {
        prompts_->answerFile(QString::fromStdString(backup_.string()));
        menu("mnuBackupDb");
        ASSERT_EQ(status(), "Database was successfully backup.");
    }
    void restore() {
        prompts_->answerFile(QString::fromStdString(backup_.string()));
        menu("mnuRestoreDb");
        ASSERT_EQ(status(), "Database was successfully restored.");
    }
    QString reportCaption(const char* item) {
        menuForYear(item, QStringLiteral("2024"));
        const std::vector<frmDocument*> reports = reportWindows();
        return reports.empty() ? QString() : caption(*reports.back());
    }

    const std::filesystem::path backup_ = home_.path() / "DEPR.MDB";
};

// Cedar Cafe was added and picked after the backup; the restored register does not hold it. Cancelling the picker
// leaves the first company of its list current, and a new asset goes to that company.
TEST_F(CurrentCompany, ARestoreWithoutTheCurrentCompanyLeavesACompanyOfTheRegisterCurrent) {
    const std::int32_t acme = addCompany("Acme Hauling");
    backUp();
    const std::int32_t cedar = addCompany("Cedar Cafe");
    MakeCompanyCurrent(cedar, QStringLiteral("Cedar Cafe"));
    prompts_->clearRecords();

    ModalScript script;
    script.expect<frmCompany>([](frmCompany& picker) {
        EXPECT_EQ(picker.lstPickClient().count(), 2);
        picker.cmdCancel().click();
    });
    restore();
    EXPECT_TRUE(script.allShown());
    EXPECT_EQ(prompts_->messageTexts(),
              QStringList{"The company/client \"Cedar Cafe\" that was current is not in this register. Please select "
                          "a company/client."});
    EXPECT_EQ(glngCompanyId, acme);
    EXPECT_EQ(mainWindow()->windowTitle(), "Tallyvane  for - Acme Hauling");

    open();
    addMacrsAsset(QStringLiteral("Espresso machine"), QStringLiteral("03/2024"), QStringLiteral("8000"));
    EXPECT_EQ(status(), "Asset Added");
    EXPECT_EQ(count("select Company_Id from tblAssets where Asset_name = 'Espresso machine'"), acme);
    EXPECT_EQ(count("select count(*) from tblAssets where Company_Id not in (select id from tblCompany)"), 0);
    EXPECT_EQ(count("select count(*) from tblDepr where client_num not in (select id from tblCompany)"), 0);
}

// The backup holds Old Freight under the id of the current Acme Hauling: the register's name is shown.
TEST_F(CurrentCompany, ARestoreWithAnotherCompanyUnderTheCurrentIdShowsTheRegistersName) {
    const std::int32_t id = addCompany("Old Freight");
    addVehicle(id, "Truck", 1, 2024);
    backUp();
    exec("Update tblCompany set [Company Name] = 'Acme Hauling' where id = " + std::to_string(id));
    MakeCompanyCurrent(id, QStringLiteral("Acme Hauling"));
    prompts_->clearRecords();

    restore();
    EXPECT_TRUE(prompts_->messages.empty()) << prompts_->messageTexts().join('\n').toStdString();
    EXPECT_EQ(glngCompanyId, id);
    EXPECT_EQ(mainWindow()->windowTitle(), "Tallyvane  for - Old Freight");
    EXPECT_EQ(reportCaption("mnuAssetWorkSheet"), "2024 - Depreciation WorkSheet for Old Freight");
}

TEST_F(CurrentCompany, ARenameInCompaniesClientsShowsAtOnce) {
    exec("Update tblCompany set Owner = 'Pat', [Tax Id] = '12-3456789' where id = 1");
    addVehicle(1, "Van", 1, 2024);
    menu("mnuCompanyMaint");
    frmMaint* maint = maintenanceWindow();
    ASSERT_TRUE(maint);
    ASSERT_EQ(maint->lvMain().rowCount(), 1);
    maint->lvMain().selectRow(maint->lvMain().row(0));
    maint->mskEdit(0)->selectAll();
    QTest::keyClicks(maint->mskEdit(0), QStringLiteral("Sample Holdings"));
    maint->cmdSave().click();
    ASSERT_EQ(maint->lblStatusBar().text(), "Record Updated.");

    EXPECT_EQ(gstrCompanyName, "Sample Holdings");
    EXPECT_EQ(mainWindow()->windowTitle(), "Tallyvane  for - Sample Holdings");
    EXPECT_EQ(reportCaption("mnuAssetWorkSheet"), "2024 - Depreciation WorkSheet for Sample Holdings");
}

}  // namespace
}  // namespace tally::desk::testing

// The way back from a register damaged while the program was closed: start-up names it, and File > Restore
// Database puts a backup in its place that every window then works on without a restart.
#include <filesystem>

#include "AssetTestSupport.h"
#include "RegisterDamage.h"
#include "modDatabase.h"

namespace tally::desk::testing {
namespace {

class DamagedRegisterAtStart : public AssetWindowTest {
protected:
    void SetUp() override { startProgram(); }

    // A backup taken while the register was whole, then a page of the register's table list zeroed.
    void seed() override {
        std::filesystem::create_directory(home_.path() / "backups");
        std::filesystem::copy_file(database_.path(), backup_);
        engine::db().Disconnect();
        tally::testing::ZeroedTableListPage damage(database_.path());
        engine::modDatabase::UseDatabaseFile(database_.path().string());
    }

    const std::filesystem::path backup_ = home_.path() / "backups" / "DEPR.MDB";
};

TEST_F(DamagedRegisterAtStart, StartUpNamesTheRestoreAfterWhichTheAssetWindowSavesWithoutARestart) {
    const QStringList boxes = prompts_->messageTexts();
    ASSERT_EQ(boxes.size(), 3) << boxes.join('\n').toStdString();
    for (const QString& box : boxes) {
        EXPECT_TRUE(box.contains(QStringLiteral("The register '%1' is damaged or cannot be read: File > Restore "
                                                "Database puts a backup in its place.")
                                     .arg(QString::fromStdString(database_.path().string()))))
            << box.toStdString();
    }

    prompts_->clearRecords();
    prompts_->answerFile(QString::fromStdString(backup_.string()));
    mainWindow()->findChild<QAction*>(QStringLiteral("mnuRestoreDb"))->trigger();
    expectRestored(1);

    DisplayMsg({});
    open();
    EXPECT_TRUE(prompts_->messages.empty()) << prompts_->messageTexts().join('\n').toStdString();
    EXPECT_EQ(f->txtInService->Text(), "07/2024");
    addMacrsAsset(QStringLiteral("Copier"), QStringLiteral("03/2024"), QStringLiteral("10000"));
    EXPECT_EQ(status(), "Asset Added");
    EXPECT_EQ(count("select count(*) from tblAssets where Asset_name = 'Copier'"), 1);
}

}  // namespace
}  // namespace tally::desk::testing

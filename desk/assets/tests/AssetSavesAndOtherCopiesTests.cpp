// The asset window saving what another running copy of the program changed after the window read it: an asset
// deleted there is not brought back by an update here, and two new vehicles never share a number.

#include "AssetTestSupport.h"
#include "OtherCopies.h"
#include "modDatabase.h"

namespace tally::desk::testing {
namespace {

using tally::testing::RegisterWriterProcess;

class AssetSavesAndOtherCopies : public AssetWindowTest {
protected:
    // The second copy's one change, waited for until it has ended.
    static void inSecondCopy(const char* mode, const std::string& argument) {
        RegisterWriterProcess secondCopy(engine::modDatabase::DatabasePath(), mode, argument);
        EXPECT_EQ(secondCopy.waitForExit(), 0);
        EXPECT_TRUE(secondCopy.errors().empty()) << secondCopy.errors().front();
    }
};

TEST_F(AssetSavesAndOtherCopies, AnUpdateOfAnAssetDeletedByAnotherCopyIsRefusedAndStoresNothing) {
    addMacrsAsset(QStringLiteral("Copier"), QStringLiteral("03/2024"), QStringLiteral("10000"));
    ASSERT_EQ(status(), "Asset Added");
    retrieveLast();
    const std::string asset = f->lblAssetId->text().toStdString();
    ASSERT_FALSE(asset.empty());

    inSecondCopy("delete-asset", asset);
    ASSERT_EQ(count("select count(*) from tblAssets where Asset_num = " + asset), 0);

    type(f->txtCost, QStringLiteral("12000"));
    leave();
    click(f->cmdSave);
    EXPECT_EQ(status(), "The asset is no longer in the register: another copy of the program deleted it. Nothing "
                        "was saved.");
    EXPECT_EQ(statusColour(), 255);
    EXPECT_EQ(count("select count(*) from tblAssets where Asset_num = " + asset), 0);
    EXPECT_EQ(count("select count(*) from tblDepr where asset_num = " + asset), 0);
    // The window keeps what was typed.
    EXPECT_EQ(f->lblAssetId->text().toStdString(), asset);
    EXPECT_EQ(f->txtCost->text(), "12000");
}

TEST_F(AssetSavesAndOtherCopies, TwoCopiesEachAddingAVehicleEndWithTwoNumbers) {
    std::vector<std::pair<int, int>> vehicleChecks;
    partServices().vehicleDocsOk = [&](std::int16_t year, std::int16_t vehicle) {
        vehicleChecks.emplace_back(year, vehicle);
        return true;
    };
    const std::string automobiles = value("select ID from tblDeprClass where Description = 'Automobiles'").toString();
    type(f->txtDescription, QStringLiteral("Sedan"));
    choose(f->cboMethod, QStringLiteral("Listed"));
    choose(f->cboClass, QStringLiteral("Automobiles"));
    leave();
    ASSERT_EQ(f->lblAutoNum->text(), "1");
    type(f->txtInService, QStringLiteral("062024"));
    type(f->txtCost, QStringLiteral("20000"));
    leave();

    // The other copy was shown number 1 as well and saves first.
    inSecondCopy("add-vehicle", automobiles);
    ASSERT_EQ(count("select vehicle_num from tblAssets where Asset_name = 'Second copy car'"), 1);

    click(f->cmdSave);
    EXPECT_EQ(status(), "Asset Added");
    EXPECT_EQ(prompts_->messageTexts().join(QLatin1Char('|')),
              "Vehicle # 1 was taken by another asset meanwhile: this vehicle is saved as Vehicle # 2.");
    EXPECT_EQ(count("select vehicle_num from tblAssets where Asset_name = 'Sedan'"), 2);
    EXPECT_EQ(count("select count(*) from tblAssets where vehicle_num = 1"), 1);
    EXPECT_EQ(vehicleChecks, (std::vector<std::pair<int, int>>{{2024, 2}}));

    // Edited, the vehicle keeps the number it is stored under.
    retrieve(QStringLiteral("Sedan"));
    ASSERT_EQ(f->lblAutoNum->text(), "2");
    type(f->txtCost, QStringLiteral("21000"));
    leave();
    click(f->cmdSave);
    EXPECT_EQ(status(), "Asset Updated");
    EXPECT_EQ(count("select vehicle_num from tblAssets where Asset_name = 'Sedan'"), 2);
    EXPECT_EQ(count("select cost from tblAssets where Asset_name = 'Sedan'"), 21000);
}

}  // namespace
}  // namespace tally::desk::testing

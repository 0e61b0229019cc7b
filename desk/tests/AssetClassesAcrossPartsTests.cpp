// The asset classes as the asset window offers them while table maintenance, or another running copy of the
// program, changes them: the window's class list follows the register, and a save never stores a class the
// register no longer holds.

#include "ListView.h"
#include "MaskedEdit.h"
#include "OtherCopies.h"
#include "WholeDeskTest.h"

namespace tally::desk::testing {
namespace {

class AssetClassesAcrossParts : public WholeDeskTest {
protected:
    static QStringList classesOffered(const frmAsset& form) {
        QStringList names;
        for (int i = 0; i < form.cboClass->count(); ++i)
            names << form.cboClass->itemText(i).section(QString(50, u' '), 0, 0);
        return names;
    }
    static void pickRow(frmMaint& maint, const QString& description) {
        ui::ListView& list = maint.lvMain();
        for (int i = 0; i < list.rowCount(); ++i)
            if (ui::ListView::cellText(list.row(i), 1) == description) return list.selectRow(list.row(i));
        FAIL() << description.toStdString();
    }
    static std::string classId(const char* description) {
        return value(std::string("select ID from tblDeprClass where Description = '") + description + "'")
            .toString();
    }
};

TEST_F(AssetClassesAcrossParts, AClassDeletedWhileTheAssetWindowIsOpenIsNeverStoredWithAnAsset) {
    const std::string furniture = classId("Office furniture and fixtures");
    type(f->txtDescription, QStringLiteral("Desk"));
    choose(f->cboMethod, QStringLiteral("MACRS"));
    choose(f->cboClass, QStringLiteral("Office furniture"));
    leave();
    ASSERT_EQ(f->cboLife->text(), "7");

    // Maintenance > Asset Classes: an unused class deleted, the chosen one's life changed to 5.
    menu("mnuClassMaint");
    frmMaint* maint = maintenanceWindow();
    ASSERT_TRUE(maint);
    pickRow(*maint, QStringLiteral("Land improvements"));
    prompts_->answerMessage(ui::mb::OK);
    maint->cmdDelete().click();
    ASSERT_EQ(maint->lblStatusBar().text(), "Record Deleted");
    pickRow(*maint, QStringLiteral("Office furniture and fixtures"));
    maint->mskEdit(2)->selectAll();
    QTest::keyClick(maint->mskEdit(2), Qt::Key_Delete);
    QTest::keyClicks(maint->mskEdit(2), QStringLiteral("5"));
    maint->cmdSave().click();
    ASSERT_EQ(maint->lblStatusBar().text(), "Record Updated.");

    // Back in the asset window: the deleted class is no longer offered, the chosen one stays with its new life.
    mainWindow()->mdiArea().setActiveSubWindow(assetSubWindow(*f));
    EXPECT_FALSE(classesOffered(*f).contains(QStringLiteral("Land improvements")));
    EXPECT_TRUE(f->cboClass->text().startsWith(QStringLiteral("Office furniture and fixtures")));
    EXPECT_EQ(f->cboLife->text(), "5");

    // A class another running copy deletes after it was picked: Apply refuses it and stores nothing.
    choose(f->cboClass, QStringLiteral("Computers and peripheral equipment"));
    type(f->txtInService, QStringLiteral("032024"));
    type(f->txtCost, QStringLiteral("1200"));
    leave();
    {
        tally::testing::RegisterWriterProcess secondCopy(engine::modDatabase::DatabasePath(), "delete-class",
                                                         classId("Computers and peripheral equipment"));
        ASSERT_EQ(secondCopy.waitForExit(), 0);
    }
    click(f->cmdSave);
    EXPECT_EQ(status(), "The asset class \"Computers and peripheral equipment\" is no longer in the register: pick "
                        "another Class.");
    EXPECT_EQ(statusColour(), 255);
    EXPECT_EQ(count("select count(*) from tblAssets"), 0);
    EXPECT_EQ(count("select count(*) from tblDepr"), 0);
    EXPECT_EQ(f->cboClass->listIndex(), -1);
    EXPECT_FALSE(classesOffered(*f).contains(QStringLiteral("Computers and peripheral equipment")));

    choose(f->cboClass, QStringLiteral("Office furniture"));
    leave();
    click(f->cmdSave);
    EXPECT_EQ(status(), "Asset Added");
    EXPECT_EQ(value("select depr_class_id from tblAssets").toString(), furniture);
    EXPECT_EQ(value("select life from tblAssets").toLong(), 5);
}

}  // namespace
}  // namespace tally::desk::testing

// Saving the asset on the window: validation, the stored values, the vehicle limits, the row and its recalculated
// schedule in one transaction, the vehicle-use check of a new vehicle, and the reset for the next asset.
#include "AssetFieldRules.h"
#include "AssetRecord.h"
#include "AssetRules.h"
#include "CalcDepr.h"
#include "ComError.h"
#include "Conversions.h"
#include "Depr.h"
#include "DeprSupport.h"
#include "DesktopState.h"
#include "ErrorReport.h"
#include "PartServices.h"
#include "Prompts.h"
#include "RegisterChecks.h"
#include "StatusLine.h"
#include "db.h"
#include "frmAsset.h"
#include "modDatabase.h"

namespace tally::desk::Depr {

using assets::setForeColour;

using assets::val;

namespace {

// Why the transaction was rolled back, when it was not an error raised by the engine.
struct SaveStopped {
    // Thrown inside the transaction so that it rolls back, and caught outside it to report; this
    // text goes on the status line.
    QString message;
    QString colour = {};  // of the status line: empty for its usual colour
    // Set when the chosen class was deleted, so the window's class list is brought up to date
    // after the report.
    bool classGone = false;
};

// Status-line colour for the messages that stop a save.
const QString kRedText = QStringLiteral("255");

// Amounts are read with Val, so a blank field stores 0. Life, convention, share and dates are
// decided by the caller and passed in, so the vehicle check and the row use the same values. A
// list with nothing chosen has a negative listIndex and stores 0.
assets::AssetRecord recordFromWindow(frmAsset& f, double life, std::int16_t convention, double fraction,
                                     const vb::Date& inService, const vb::Date& sold) {
    assets::AssetRecord r;
    r.companyId = glngCompanyId;
    r.description = f.txtDescription->text();
    r.cost = val(f.txtCost->text());
    r.allowance = val(f.lbl30Allowance->text());
    r.amount179 = val(f.txt179Amt->text());
    r.inService = inService;
    r.methodId = f.cboMethod->selectedData();
    r.life = life;
    r.convention = convention;
    r.otherDeductions = val(f.txtOtherDeductions->text());
    r.businessFraction = fraction;
    r.soldDate = sold;
    r.soldAmount = val(f.txtDispositionAmt->text());
    r.notes = TrimBlanks(f.txtNotes->text());
    r.classId = f.cboClass->listIndex() >= 0 ? f.cboClass->selectedData() : 0;
    r.lifeId = f.cboLife->listIndex() >= 0 ? f.cboLife->listIndex() : 0;
    // Only the Amortize method carries an amortization code.
    r.amortizeCode = f.cboMethod->text() == QLatin1String("Amortize") ? DetermineAmortizeCode(f) : 0;
    // The number as shown; AddorUpdate replaces it inside the transaction with the one actually
    // free.
    r.vehicleNumber = val(f.lblAutoNum->text());
    r.actualMethod = f.lblShowMethod->text();
    r.type179 = f.chk179->isChecked();
    return r;
}

// The vehicle limits of the in-service year; false when the save must stop.
bool vehicleLimitsAllow(frmAsset& f, const QString& autoType, std::int16_t year) {
    using Kind = assets::VehicleLimitDecision::Kind;
    const std::int16_t code = assets::vehicleAllowanceCode(f.chkBonus->isChecked(), f.chk50Bonus->isChecked(),
                                                           f.chk100Bonus->isChecked(), f.lbl30Allowance->text());
    // The engine's code for the vehicle type, year and allowance code is judged against the
    // business share and the typed 179 and allowance figures.
    const auto decision = assets::vehicleLimitDecision(CheckMaxAutoRates(autoType, year, code),
                                                       GetBuisnessPecent(f), val(f.txt179Amt->text()),
                                                       val(f.lbl30Allowance->text()));
    const QString zeroTitle = QStringLiteral("Zero Vehicle Bonus Max Limit.");
    switch (decision.kind) {
        case Kind::MissingLimits:
            DisplayMsg(QStringLiteral("Use menu Maintenance\\Auto Max Limits to enter ") +
                           QStringLiteral("the maximun vehicle deprication amount for this year."),
                       kRedText);
            return false;
        case Kind::AskZero30:
            return ui::prompts().msgBox(
                       QStringLiteral("30% Bonus depreciation was taken for this vehicle, but the max bonus limit is "
                                      "zero. Use menu Maintenance\\Auto Max Limits to change values. Do you want to "
                                      "continue?"),
                       ui::mb::YesNo, zeroTitle) == ui::mb::Yes;
        case Kind::AskZero50:
            return ui::prompts().msgBox(
                       QStringLiteral("50% Bonus depreciation was taken for this vehicle, but the max bonus rate is "
                                      "zero. Use menu Maintenance\\Auto Max Limits to change values. Do you want to "
                                      "continue?"),
                       ui::mb::YesNo, zeroTitle) == ui::mb::Yes;
        case Kind::Over179:
            DisplayMsg(QStringLiteral("179 amount needs to be less the (max auto rate x Business %) of ") +
                           assets::numberText(decision.limit),
                       kRedText);
            return false;
        // The adjusted allowance is written into the caption and the basis is worked out again
        // before AddorUpdate reads the record from the window. The stored allowance and basis are
        // therefore the adjusted ones, and the save goes on.
        case Kind::AdjustAllowance:
            f.lbl30Allowance->setText(assets::numberText(decision.allowance));
            CalculateCostBasis(f);
            ui::prompts().msgBox(
                QStringLiteral("The Special Depr Allowance was adjusted to be equal to the (max auto rate x Business "
                               "%) of ") +
                assets::numberText(decision.limit));
            return true;
        case Kind::Proceed: return true;
    }
    return true;
}

// The schedule of the saved asset; false when the calculation reports failure.
bool recalculate(frmAsset& f, std::int32_t assetNumber, const assets::AssetRecord& r, const QString& autoType) {
    const assets::CalculationPlan plan = assets::calculationPlan(f.cboMethod->text(), r.life, r.businessFraction);
    // With no positive basis and no vehicle type there is nothing to depreciate. Only a Listed
    // asset with a 179 amount still gets its zero schedule written. Every other such asset counts
    // as done.
    if (!(val(f.lblCostBasis->text()) > 0 || !autoType.isEmpty())) {
        if (val(f.txt179Amt->text()) > 0 && f.cboMethod->text() == QLatin1String("Listed"))
            return engine::CalcDepr().DoZeroListed(glngCompanyId, assetNumber, r.inService);
        return true;
    }
    // The net cost is the basis as shown in its whole-number caption, not worked out again.
    const double netCost = vb::CDbl(f.lblCostBasis->text().toStdString());
    const std::int32_t salesAmount = vb::CLng(r.soldAmount);
    const std::string vehicle = autoType.toStdString();
    // MACRS gets the 179 amount and the allowance. The other known formulas go to DoDepr with a
    // whole life; Macrs31 and Macrs27 already carry 32 and 28. A method in neither set calculates
    // nothing and counts as success.
    if (plan.method == QLatin1String("MACRS"))
        return engine::CalcDepr().DoMacrsDepr(netCost, plan.life, r.allowance, glngCompanyId, assetNumber,
                                              r.convention, r.inService, r.soldDate, vehicle,
                                              vb::CLng(r.amount179), salesAmount, r.businessFraction);
    for (const char* formula : {"ADS", "Amortize", "Macrs31", "Macrs39", "Macrs27", "S/L"})
        if (plan.method == QLatin1String(formula))
            return engine::CalcDepr().DoDepr(netCost, vb::CInt(plan.life), r.convention, glngCompanyId, assetNumber,
                                             r.inService, r.soldDate, vb::Variant(plan.method.toStdString()),
                                             salesAmount, vehicle, r.businessFraction);
    return true;
}

}  // namespace

// Validates, decides the stored values, checks vehicle limits, then writes the row and its
// schedule in one transaction. After that it reports the result and resets the window for the next
// asset. It returns true only when the asset was saved; each stop shows its own message first.
// ValidateAsset reports a problem through gblnAssetInvalid rather than by raising.
bool AddorUpdate(frmAsset& f, bool bCheck179) {
    try {
        ValidateAsset(f, bCheck179);
        if (f.state.gblnAssetInvalid) return false;

        const double life = DetermineLife(f);
        const std::int16_t convention = DetermineConvention(f);
        const double fraction = GetBuisnessPecent(f);
        const vb::Date sold = DetermineSoldDate(f);
        const QString autoType = DetermineAutoType(f);
        // The in-service text must be a date. Raising sends the save to the error report at the
        // end, before anything is written.
        const auto inService = assets::monthYearDate(f.txtInService->Text());
        if (!inService) raiseVbError(vberr::TypeMismatch);
        const auto year = static_cast<std::int16_t>(inService->year());

        // Every type but "N" is checked against the year's vehicle limits. Any stop there happens
        // before the record is read or anything is written.
        if (autoType != QLatin1String("N") && !vehicleLimitsAllow(f, autoType, year)) return false;

        assets::AssetRecord record = recordFromWindow(f, life, convention, fraction, *inService, sold);
        const bool editing = gblnEditAsset;
        // An edit writes to the asset shown. A new asset has 0 until AddAsset gives it a number.
        std::int32_t assetNumber = editing ? vb::CLng(val(f.lblAssetId->text())) : 0;
        // Kept so the number stored can be compared with the one the user saw.
        const std::int32_t shownVehicle = vb::CLng(record.vehicleNumber);

        // The row and its schedule land together: a failed write or calculation leaves the database as it was
        // and the window as typed. What the window read earlier is checked again in here, where no other copy of
        // the program can change it before the write.
        try {
            engine::inOneTransaction([&] {
                // The class list on the window may be stale, so the register decides.
                if (record.classId != 0 && !assets::classInRegister(record.classId))
                    throw SaveStopped{assets::classGoneMessage(f.cboClass->text()), kRedText, true};
                record.vehicleNumber =
                    assets::vehicleNumberToStore(glngCompanyId, assetNumber, shownVehicle, year);
                if (editing) {
                    const std::string sql = assets::assetUpdateStatement(record, assetNumber).toStdString();
                    // No row updated means the row is gone, and the whole save is undone.
                    if (engine::db().ExecuteSqlCount(sql) == 0)
                        throw SaveStopped{QStringLiteral("The asset is no longer in the register: another copy "
                                                         "of the program deleted it. Nothing was saved."),
                                          kRedText};
                } else {
                    // AddAsset gives 0 when the insert failed.
                    assetNumber = engine::DeprSupport().AddAsset(assets::assetValueList(record).toStdString());
                    if (assetNumber == 0) throw SaveStopped{QStringLiteral("An Error occured.")};
                }
                // The schedule is calculated inside the same transaction, so a failed calculation
                // also takes back the row.
                if (!recalculate(f, assetNumber, record, autoType))
                    throw SaveStopped{QStringLiteral("An Error calculating depreciation.") +
                                      QStringLiteral(" The asset was not saved.")};
            });
        } catch (const SaveStopped& stopped) {
            DisplayMsg(stopped.message, stopped.colour);
            // The list no longer offers the class, and none is chosen: the user picks another.
            if (stopped.classGone) AssetFieldRules::followClassList(f);
            return false;
        }

        // Once committed, the window and the user are told if the vehicle was stored under another
        // number.
        const auto storedVehicle = static_cast<std::int32_t>(record.vehicleNumber);
        if (storedVehicle != shownVehicle) {
            f.lblAutoNum->setText(QString::number(storedVehicle));
            ui::prompts().msgBox(QStringLiteral("Vehicle # ") + QString::number(shownVehicle) +
                                 QStringLiteral(" was taken by another asset meanwhile: this vehicle is saved as "
                                                "Vehicle # ") +
                                 QString::number(storedVehicle) + QStringLiteral("."));
        }

        // A new asset joins the search list and shows its id, which also switches on the buttons
        // that need one.
        if (!editing) {
            AddNewAssetToCboBox(f, assetNumber);
            f.setAssetId(QString::number(assetNumber));
        }
        // Only switches the schedule button on when the reports part is present.
        f.enableDeprSchedule(true);
        const QString outcome = editing ? QStringLiteral("Asset Updated") : QStringLiteral("Asset Added");
        DisplayMsg(outcome);
        // Kept so cmdNew_Click can show it again after its own reset.
        f.state.saveOutcome = outcome;

        // A vehicle just added is checked for its use records by the vehicle-use part, for its in-service year.
        // Without that part nothing is asked here; the saved asset stands either way.
        if (!f.lblAutoNum->text().isEmpty() && !editing) {
            // Optional service; it gets the number actually stored.
            if (const auto& vehicleDocsOk = partServices().vehicleDocsOk)
                vehicleDocsOk(year, vb::CInt(storedVehicle));
        }

        // Resets the window for the next asset; the saved asset is no longer the one being edited.
        NewAsset(f);
        f.state.gblnAssetLoaded = false;
        SetEditAsset(false);
        // The reset clears the status line; the outcome of the save stays on it.
        DisplayMsg(outcome);
        return true;
    } catch (...) {
        // Any other error, whether raised by validation, a Determine routine or the engine, ends
        // up here and counts as not saved.
        showError(QStringLiteral("Error in AddorUpdate. "), currentError(), ErrorLayout::Source);
        return false;
    }
}

// Removes the asset row and its depreciation rows in one transaction. Depreciation rows are
// matched on client_num against the company id. A statement that fails raises, which undoes both.
// The window is cleared only after the deletion commits.
bool DeleteAsset(frmAsset& f, std::int32_t assetNumber, std::int32_t companyId) {
    try {
        const std::string asset = std::to_string(assetNumber);
        const std::string company = std::to_string(companyId);
        engine::inOneTransaction([&] {
            engine::db database;
            if (!database.ExecuteSql("Delete * from tblAssets where asset_num = " + asset + " and company_id = " +
                                     company))
                raiseVbError(vberr::InvalidProcedureCall, "DeleteAsset");
            if (!database.ExecuteSql("Delete * from tblDepr where asset_num = " + asset + " and client_num = " +
                                     company))
                raiseVbError(vberr::InvalidProcedureCall, "DeleteAsset");
        });
    } catch (...) {
        // Nothing was deleted: the window keeps the asset.
        showError(QStringLiteral("Error in DeleteAsset "), currentError(), ErrorLayout::Blank);
        return false;
    }
    RemoveAssetFromCboBox(f, assetNumber);
    NewAsset(f);
    SetEditAsset(false);
    return true;
}

}  // namespace tally::desk::Depr

/*
 * Holds the asset window's field behaviour as free rules, plus the tables and signal wiring that
 * attach them. validateRules gives the window a rule for each field, run when the focus leaves it;
 * keyWatched and onKey filter and echo keys. connectEdits and connectClicks tie Qt signals to
 * marking the asset changed and to the check-box, option and drop-down rules. Many rules branch on
 * the method list's text (Straight Line, Listed, MACRS, ADS, Amortize) to switch the class and
 * life lists, the 179 tick and amount, the rate boxes and the convention, and they leave the
 * figures to Depr.
 */
#include "AssetFieldRules.h"

#include <array>
#include <functional>

#include <QKeyEvent>

#include "AssetRules.h"
#include "Conversions.h"
#include "ComboRoutines.h"
#include "DesktopState.h"
#include "Depr.h"
#include "Format.h"
#include "KeyAscii.h"
#include "StatusLine.h"
#include "TypingLimit.h"
#include "Variant.h"
#include "frmAsset.h"

namespace tally::desk {

using namespace assets;

namespace {

// True when the method list's shown text is one of the names; the rules group methods with it, for
// example {"Listed", "MACRS"}.
bool methodIs(const frmAsset& f, std::initializer_list<const char*> names) { return isOneOf(f.cboMethod->text(), names); }

// Switches only whether the boxes can be clicked and leaves their ticks as they are; boxesOff is
// the variant that also unticks them.
void enableRateBoxes(frmAsset& f, bool on) {
    for (QCheckBox* box : f.rateBoxes()) box->setEnabled(on);
}

// Enables the rate boxes and ticks 179. When the tick actually changes, the chk179 toggled
// connection in connectClicks switches the amount box on and reworks the cost basis.
void boxesOn(frmAsset& f) {
    enableRateBoxes(f, true);
    f.chk179->setChecked(true);
}

// Each box that was ticked fires its toggled handler on unticking, which clears the allowance
// label again, reworks the cost basis and marks the asset dirty.
void boxesOff(frmAsset& f) {
    f.lbl30Allowance->clear();
    for (QCheckBox* box : f.rateBoxes()) {
        box->setChecked(false);
        box->setEnabled(false);
    }
    f.chk179->setChecked(false);
}

// Clears the amount when switching off, so a 179 amount never stays behind in a disabled box.
void amount179On(frmAsset& f, bool on) {
    if (!on) f.txt179Amt->clear();
    switchField(*f.txt179Amt, on);
}

// Whether the life allows the 179 tick and the allowance boxes: a class life below 26 years, a life chosen in the
// life list below 21.
bool boxesAllowedForLife(frmAsset& f) {
    // With a class chosen, a life of 27.5 gives false and 20 gives true; with no class and a life
    // of 25 from the list, the limit is 21, so false.
    const double life = Depr::DetermineLife(f);
    return f.cboClass->listIndex() >= 0 ? life < 26 : life < 21;
}

void recomputeAndCheck(frmAsset& f) {
    Depr::Recompute(f);
    // The 179 totals are checked only in the window's 179 mode; the plain recompute runs either
    // way.
    if (f.mblnShow179) Depr::Check179Totals(f);
}

// The life as a 16-bit whole number, 0 when the text is no number.
std::int16_t lifeNumber(const QString& text) {
    // The text parses as a whole number; anything unparsable, an empty box included, gives 0.
    const auto number = vb::parseNumber(text.toStdString());
    return number ? vb::CInt(*number) : std::int16_t{0};
}

// The convention and the class list are switched off first. Straight Line, or a method typed that
// is not in the list, therefore leaves both off. The final line switches the convention back on
// for ADS, Listed and MACRS.
void cboMethodValidate(frmAsset& f) {
    Depr::ConventionOnOff(f, false);
    switchField(*f.cboClass, false);
    const QString method = f.cboMethod->text();
    // A negative list index means the text matches no list entry, so no class or life list is
    // filled for it.
    if (f.cboMethod->listIndex() >= 0 && method != QLatin1String("Straight Line")) {
        Depr::PopulateTypeCbo(f, f.cboMethod->selectedData());
        switchField(*f.cboClass, true);
        Depr::PopulateLifeCbo(f, method);
        if (method == QLatin1String("Listed")) switchField(*f.cboLife, false);
        // Listed and MACRS offer Section 179 and the allowance; any other listed method switches
        // the tick, the amount and the rate boxes off.
        if (methodIs(f, {"Listed", "MACRS"})) {
            f.chk179->setChecked(true);
            amount179On(f, true);
            enableRateBoxes(f, true);
        } else {
            f.chk179->setChecked(false);
            amount179On(f, false);
            enableRateBoxes(f, false);
        }
        // Runs after the 179 tick and the rate boxes are set, so the basis is worked out with
        // their new state.
        Depr::CalculateCostBasis(f);
    }
    switchField(*f.txtAmorizeCode, method == QLatin1String("Amortize"));
    Depr::ConventionOnOff(f, methodIs(f, {"ADS", "Listed", "MACRS"}));
}

// Nothing happens unless a class was picked from the list.
void cboClassValidate(frmAsset& f) {
    if (f.cboClass->listIndex() < 0) return;
    // Mid-month is on only for a life over 27: 27.5 or 39 turns it on, 15 turns it off.
    if (methodIs(f, {"ADS", "MACRS"})) Depr::MidMonthOnOff(f, Depr::DetermineLife(f) > 27);
    // ADS never gets the boxes here; Listed and MACRS get them below a 26-year life.
    if (methodIs(f, {"Listed", "MACRS"}) && Depr::DetermineLife(f) < 26)
        boxesOn(f);
    else
        boxesOff(f);
    // A vehicle keeps a number it already has and gets the next free one only when the label is
    // empty; the "N" type clears the number.
    if (Depr::DetermineAutoType(f) != QLatin1String("N")) {
        if (f.lblAutoNum->text().isEmpty()) f.lblAutoNum->setText(Depr::GetNextVehicleNum(f));
    } else {
        f.lblAutoNum->clear();
    }
    if (f.cboMethod->text() == QLatin1String("Amortize"))
        f.txtAmorizeCode->setText(numberText(Depr::DetermineAmortizeCode(f)));
    else
        f.txtAmorizeCode->clear();
    const double classLife = classLifeValue(f.cboClass->text());
    // A class that yields no positive life leaves no life chosen.
    if (classLife <= 0) {
        f.cboLife->setListIndex(-1);
    } else {
        // A class life the list does not offer is written into the box, so the save stores the class's life.
        const int index = f.cboLife->findText(numberText(classLife));
        if (index >= 0)
            f.cboLife->setListIndex(index);
        else
            f.cboLife->setText(numberText(classLife));
    }
    // The label follows the method and the life now in the box, including a life just written in
    // from the class.
    f.lblShowMethod->setText(Depr::ShowMethod(f.cboMethod->text(), lifeNumber(f.cboLife->text())));
}

// Picking a life by hand for Listed, ADS or MACRS unchooses the class, so the life typed wins over
// the class's life.
void cboLifeValidate(frmAsset& f) {
    DisplayMsg(QString());
    if (methodIs(f, {"Listed", "ADS", "MACRS"})) f.cboClass->setListIndex(-1);
    const double life = val(f.cboLife->text());
    if (methodIs(f, {"ADS", "MACRS"})) Depr::MidMonthOnOff(f, life > 27);
    // Only MACRS below 21 gets the boxes here: a MACRS life of 20 turns them on, 25 turns them
    // off, and Listed is always off.
    if (f.cboMethod->text() == QLatin1String("MACRS") && life < 21)
        boxesOn(f);
    else
        boxesOff(f);
    f.lblShowMethod->setText(Depr::ShowMethod(f.cboMethod->text(), lifeNumber(f.cboLife->text())));
}

void businessPercentValidate(frmAsset& f) {
    if (methodIs(f, {"Listed", "MACRS"})) {
        const double fraction = Depr::GetBuisnessPecent(f);
        // The limit includes 50% itself: a fraction of exactly 0.5 takes this branch.
        if (fraction <= 0.5) {
            DisplayMsg(QStringLiteral("If Business Percent is 50% or less.") +
                           QStringLiteral(" ADS will be used instead of MACRS."),
                       QStringLiteral("32768"));
            f.lblShowMethod->setText(QStringLiteral("S/L"));
            f.chk179->setChecked(false);
            amount179On(f, false);
            boxesOff(f);
        } else {
            // The method shown follows the life, as the class and life rules show it.
            f.lblShowMethod->setText(Depr::ShowMethod(f.cboMethod->text(), lifeNumber(f.cboLife->text())));
            // Section 179 and the special allowance stay off for a life the class and life rules keep them off
            // for: a building must not be stored as a 179 asset nor take the allowance.
            if (boxesAllowedForLife(f)) {
                f.chk179->setChecked(true);
                amount179On(f, true);
                enableRateBoxes(f, true);
            }
        }
    }
    // Runs for every method, not only Listed and MACRS.
    Depr::Recompute(f);
}

void inServiceValidate(frmAsset& f) {
    // Reset to black before the check, so an earlier error colour does not linger.
    setForeColour(*f.lblInService, kBlack);
    // When no in-service year comes out, the 179 deduction is not redone and no vehicle number is
    // handed out.
    if (!Depr::InServiceYear(f)) return;
    if (f.mblnShow179) {
        f.txtYear->clear();
        Depr::Do179Deduction(f);
    }
    // A vehicle keeps the number it has: its use records are filed under it.
    if (Depr::DetermineAutoType(f) != QLatin1String("N") && f.lblAutoNum->text().isEmpty())
        f.lblAutoNum->setText(Depr::GetNextVehicleNum(f));
}

void yearValidate(frmAsset& f) {
    DisplayMsg(QString());
    setForeColour(*f.txtYear, kBlue);
    const QString year = f.txtYear->text();
    // A year of one to three characters, such as 205, turns red and stops before the list reloads;
    // an empty box passes the check.
    if (!year.isEmpty() && year.size() < 4) {
        DisplayMsg(QStringLiteral("Invalid year."), QStringLiteral("255"));
        setForeColour(*f.txtYear, kRed);
        return;
    }
    // The asset list reloads for the company and year typed, then the 179 deduction is redone in
    // 179 mode.
    Depr::GetAssetList(f, glngCompanyId, vb::CInt(val(year)));
    if (f.mblnShow179) Depr::Do179Deduction(f);
}

// Codes below 32 are control keys such as Backspace and always pass; a minus sign or a comma is
// refused.
bool numericKey(int code) { return code < 32 || code == '.' || (code >= '0' && code <= '9'); }

void echoAmount(const QLineEdit& box) {
    // Shows the amount with thousands grouping on the status line while it is typed.
    DisplayMsg(QString::fromStdString(vb::Format(vb::Variant(box.text().toStdString()), "###,###,###,###")));
}

// A typed character beyond a box's length is dropped (text put in by the program may be longer).
bool beyondMaxLength(const QWidget* field, int code) {
    // Only line edits have a length to check. Control codes never count, so Backspace still works
    // at the limit.
    const auto* edit = qobject_cast<const QLineEdit*>(field);
    return edit && code >= 32 && ui::TypingLimit::refuses(*edit);
}

}  // namespace

// The lambdas hold the form by pointer, so the map must not be used after the form is gone.
std::map<QWidget*, std::function<void()>> AssetFieldRules::validateRules(frmAsset& f) {
    frmAsset* form = &f;
    return {
        {f.cboMethod, [form] { cboMethodValidate(*form); }},
        {f.cboClass, [form] { cboClassValidate(*form); }},
        {f.cboLife, [form] { cboLifeValidate(*form); }},
        {f.txtCost, [form] { recomputeAndCheck(*form); }},
        {f.txt179Amt, [form] { recomputeAndCheck(*form); }},
        {f.txtOtherDeductions, [form] { recomputeAndCheck(*form); }},
        {f.txtBusinessPercent, [form] { businessPercentValidate(*form); }},
        {f.txtInService, [form] { inServiceValidate(*form); }},
        {f.txtAssetID, [] { DisplayMsg(QString()); }},
        {f.txtYear, [form] { yearValidate(*form); }},
    };
}

std::vector<QWidget*> AssetFieldRules::keyWatched(frmAsset& f) {
    // Lists exactly the fields onKey has a branch for; a field added there must be added here for
    // its keys to reach onKey.
    return {f.txtCost, f.txt179Amt, f.txtOtherDeductions, f.txtDispositionAmt, f.txtBusinessPercent,
            f.txtDescription, f.txtNotes, f.mskSold, f.txtInService, f.cboLife, f.txtAssetID, f.txtYear};
}

// textEdited fires only for the user's own edits, not for setText, so the window filling a field
// does not mark the asset changed.
void AssetFieldRules::connectEdits(frmAsset& f) {
    frmAsset* form = &f;
    const std::array<QLineEdit*, 11> assetFields = {
        f.txtDescription, f.txtCost,          f.txt179Amt,    f.txtOtherDeductions, f.txtBusinessPercent,
        f.txtNotes,       f.txtDispositionAmt, f.txtInService, f.mskSold,            f.txtAmorizeCode,
        f.cboLife->lineEdit()};
    for (QLineEdit* field : assetFields)
        QObject::connect(field, &QLineEdit::textEdited, form, [form] { form->fieldChanged(); });
    // Connected after the loop, so the description is marked changed before it is noted as typed.
    QObject::connect(f.txtDescription, &QLineEdit::textEdited, form, [form] { form->noteDescriptionTyped(); });
}

std::vector<QWidget*> AssetFieldRules::selectOnFocus(frmAsset& f) {
    return {f.txtCost, f.txtBusinessPercent, f.txtDescription, f.txtInService};
}

void AssetFieldRules::followClassList(frmAsset& f) {
    // Without a type chosen the class list is filled when one is.
    if (f.cboMethod->listIndex() < 0 || f.cboMethod->text() == QLatin1String("Straight Line")) return;
    const bool chosen = f.cboClass->listIndex() >= 0;
    // The id and text are taken before the list is refilled, because refilling drops the
    // selection.
    const std::int32_t chosenId = chosen ? f.cboClass->selectedData() : 0;
    const QString chosenText = f.cboClass->text();
    Depr::PopulateTypeCbo(f, f.cboMethod->selectedData());
    if (!chosen) return;
    // The search goes by id, so a class renamed in the register is still found, and its new text
    // then triggers the class rule.
    const int index = f.cboClass->findData(chosenId);
    if (index < 0) {
        // A new vehicle's number came with the class.
        if (!gblnEditAsset) f.lblAutoNum->clear();
        DisplayMsg(classGoneMessage(chosenText), QStringLiteral("255"));
        return;
    }
    f.cboClass->setListIndex(index);
    // The class rule is rerun only on a dirty form, so viewing an asset does not mark it changed.
    if (f.cboClass->text() != chosenText && f.mblnDirty) cboClassValidate(f);
}

// Called for key presses and other key events. down is true only for KeyPress; press means
// keyAscii gave a character code, so a key up has press false and runs the !down parts.
bool AssetFieldRules::onKey(frmAsset& f, QWidget* field, QKeyEvent* event) {
    // Tab moves the focus on: the field it leaves sees no key.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) return false;
    // Shift, Ctrl or Alt pressed on its own (the start of Alt+N for New) edits nothing.
    if (ui::isModifierKey(event->key())) return false;
    const bool down = event->type() == QEvent::KeyPress;
    const int code = down ? ui::keyAscii(*event) : -1;
    const bool press = code >= 0;
    auto filterNumeric = [&] {
        if (numericKey(code)) return false;
        beeper()();
        return true;
    };
    // The length check comes first; combined with ||, a key already dropped for length skips
    // filterNumeric and so does not beep.
    bool drop = press && beyondMaxLength(field, code);

    if (field == f.txtCost) {
        if (down) DisplayMsg(QString());
        if (press) drop = drop || filterNumeric();
        // On key up the status line echoes the whole amount and the asset is marked changed.
        if (!down) {
            echoAmount(*f.txtCost);
            f.fieldChanged();
        }
    } else if (field == f.txt179Amt || field == f.txtOtherDeductions || field == f.txtDispositionAmt) {
        if (press) drop = drop || filterNumeric();
        if (!down) {
            echoAmount(*static_cast<QLineEdit*>(field));
            f.fieldChanged();
        }
    } else if (field == f.txtBusinessPercent) {
        if (down) {
            f.fieldChanged();
            DisplayMsg(QString());
        }
        if (press) {
            drop = drop || filterNumeric();
            f.fieldChanged();
        }
    } else if (field == f.txtDescription) {
        if (down) {
            f.fieldChanged();
            f.noteDescriptionTyped();
        }
    } else if (field == f.txtNotes) {
        if (press) f.fieldChanged();
    } else if (field == f.mskSold) {
        // Any character or key up marks the sold date changed.
        if (press || !down) f.fieldChanged();
    } else if (field == f.txtInService) {
        if (press) {
            DisplayMsg(QString());
            f.fieldChanged();
        }
    } else if (field == f.cboLife) {
        if (press) {
            drop = filterNumeric();
            f.fieldChanged();
        }
        // On key up the life rule drops the class for Listed, ADS and MACRS, as picking a life
        // does.
        if (!down) {
            DisplayMsg(QString());
            if (methodIs(f, {"Listed", "ADS", "MACRS"})) f.cboClass->setListIndex(-1);
        }
    } else if (field == f.txtAssetID) {
        // A digit typed into the asset id unchooses the asset list and clears the year; these are
        // other ways of picking an asset. A '.' passes through without either effect.
        if (press && code >= '0' && code <= '9' && !drop) {
            f.cboAssets->setListIndex(-1);
            f.txtYear->clear();
        } else if (press && code >= 32 && code != '.' && !(code >= '0' && code <= '9')) {
            beeper()();
            drop = true;
        }
    } else if (field == f.txtYear) {
        // Every printable key but '.' clears the asset id, even one refused with a beep.
        if (press && code >= 32 && code != '.') {
            if (!(code >= '0' && code <= '9')) {
                beeper()();
                drop = true;
            }
            f.txtAssetID->clear();
        }
    }
    // True tells the caller to drop the key.
    return drop;
}

void AssetFieldRules::connectClicks(frmAsset& f) {
    frmAsset* form = &f;
    // Each rule runs behind the window's error box: a figure too large for a number raises while it is worked out.
    const auto guardedRule = [form](const char* where, std::function<void()> rule) {
        // The returned callable runs the rule inside runGuarded, named by where.
        return [form, where, rule = std::move(rule)] { form->runGuarded(where, rule); };
    };
    // The rates 0.3, 0.5 and 1.0 go with the three allowance boxes.
    const std::array<std::pair<QCheckBox*, double>, 3> rates = {
        std::pair{f.chkBonus, 0.3}, std::pair{f.chk50Bonus, 0.5}, std::pair{f.chk100Bonus, 1.0}};
    for (const auto& [box, rate] : rates) {
        // Structured bindings are copied into init-captures, because a lambda cannot capture them
        // directly.
        QObject::connect(box, &QCheckBox::toggled, form, [form, guardedRule, box = box, rate = rate](bool ticked) {
            guardedRule("chkBonus_Click", [form, box, rate, ticked] {
                if (ticked) {
                    // The other boxes are unticked first, and their handlers clear the label. The
                    // allowance worked out after that is the one left on show.
                    for (QCheckBox* other : form->rateBoxes())
                        if (other != box) other->setChecked(false);
                    Depr::CalculateAllowance(*form, rate);
                } else {
                    form->lbl30Allowance->clear();
                }
                form->cmdSave->setEnabled(true);
                Depr::CalculateCostBasis(*form);
                form->mblnDirty = true;
            })();
        });
    }
    QObject::connect(f.chk179, &QCheckBox::toggled, form, [form, guardedRule](bool ticked) {
        guardedRule("chk179_Click", [form, ticked] {
            amount179On(*form, ticked);
            form->cmdSave->setEnabled(true);
            Depr::CalculateCostBasis(*form);
            form->mblnDirty = true;
        })();
    });
    // toggled fires for the option turned off as well as the one turned on, so checking on keeps
    // it to a single fieldChanged call for each change.
    for (QRadioButton* option : f.optConvention)
        QObject::connect(option, &QRadioButton::toggled, form, [form, guardedRule](bool on) {
            if (on) guardedRule("optConvention_Click", [form] { form->fieldChanged(); })();
        });
    // Resets everything that depends on the method before a new one is picked; leaving the list
    // then refills the class and life lists.
    QObject::connect(f.cboMethod, &VbCombo::dropDown, form, guardedRule("cboMethod_DropDown", [form] {
        switchField(*form->cboLife, true);
        form->cboLife->clear();
        form->cboClass->setListIndex(-1);
        switchField(*form->cboClass, true);
        DisplayMsg(QString());
        form->fieldChanged();
        form->txtAmorizeCode->clear();
        form->lblShowMethod->clear();
    }));
    QObject::connect(f.cboClass, &VbCombo::dropDown, form, guardedRule("cboClass_DropDown", [form] {
        // For MACRS and ADS the life text is blanked, so that picking a class fills it again.
        if (methodIs(*form, {"MACRS", "ADS"})) form->cboLife->setText(QString());
        DisplayMsg(QString());
        form->fieldChanged();
        // The list offers the classes as they are now, whatever changed them since they were read.
        followClassList(*form);
    }));
    QObject::connect(f.cboLife, &VbCombo::dropDown, form, guardedRule("cboLife_DropDown", [form] {
        DisplayMsg(QString());
        form->fieldChanged();
    }));
    // Picking an asset from the list and typing its id are alternatives, so the id is cleared.
    QObject::connect(f.cboAssets, &VbCombo::dropDown, form, guardedRule("cboAssets_DropDown", [form] {
        form->txtAssetID->clear();
        DisplayMsg(QString());
    }));
}

}  // namespace tally::desk

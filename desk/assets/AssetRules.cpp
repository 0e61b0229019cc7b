/*
 * Turns the asset window's texts and figures into numbers, captions and decisions without touching
 * a widget or the database. Qt text is converted to std::string for the vb helpers, so two kinds
 * of reading appear: Val style, which takes the leading number and gives 0 when there is none, and
 * CDbl style, which raises when there is no number. Which one a function uses decides whether bad
 * input becomes a zero or an error. The class text is cut from its right end by fixed widths, so
 * its figures must stay at the end of the item. Structs such as Section179Result and
 * VehicleLimitDecision carry the outcome back for the window code to act on.
 */
#include "AssetRules.h"

#include <algorithm>

#include "ComError.h"
#include "Conversions.h"
#include "Format.h"
#include "Strings.h"

namespace tally::desk::assets {

namespace {

// Qt text in the form the vb string and number helpers take.
std::string utf8(const QString& text) { return text.toStdString(); }

// The part of the class text's last 13 characters before its first "-" (the whole window when there is none).
std::string lifePart(const QString& classText) {
    // Cutting from the right keeps the description's length out of the result. InStr is 1-based
    // and gives 0 when nothing is found, so dash - 1 is the count of characters before the dash.
    // Example: the window "  5-N\100" has its dash at 4, and the result is "  5".
    const std::string window = vb::Right(utf8(classText), 13);
    const long dash = vb::InStr(window, "-");
    return dash > 0 ? vb::Left(window, dash - 1) : window;
}

}  // namespace

double val(const QString& text) { return vb::Val(utf8(text)); }

QString numberText(double value) { return QString::fromStdString(vb::NumberText(value)); }

double businessFraction(const QString& text) {
    // The fraction test comes first so that ".75" is not scaled down again. An empty text means
    // full business use, and it is checked before Val, which would give 0. Example: "12.5" gives
    // 12.5 x 0.01 = 0.125, and "7.5" does not start with "0.", so it gives 0.075.
    if (text.startsWith(QLatin1Char('.')) || text.startsWith(QLatin1String("0."))) return val(text);
    if (text.isEmpty()) return 1;
    return val(text) * 0.01;
}

QString businessPercentText(double fraction) {
    const double percent = fraction * 100;
    // For fraction 0.005 the percent is 0.5, which is inside (-1, 1) and not zero, so the fraction
    // itself is shown: "0.005" loses its leading zero and becomes ".005". businessFraction reads
    // that back as 0.005 because it starts with ".". Shown as the percent "0.5", it would be read
    // back as 0.5.
    if (percent > -1 && percent < 1 && fraction != 0) {
        QString text = numberText(fraction);
        if (text.startsWith(QLatin1String("0."))) text.remove(0, 1);
        return text;
    }
    // Rounding to 10 decimals removes floating noise from the multiplication, so 0.07 shows as "7"
    // and not as 7.000000000000001.
    return numberText(vb::Round(percent, 10));
}

// CDbl raises on a life part that is no number. classLifeValue below reads the same part with Val
// and gives 0 instead.
double classLife(const QString& classText) { return vb::CDbl(lifePart(classText)); }

double classLifeValue(const QString& classText) { return vb::Val(lifePart(classText)); }

QString classGoneMessage(const QString& classText) {
    // The description comes first, then 50 blanks, then the figures.
    const QString description = classText.section(QString(50, QLatin1Char(' ')), 0, 0).trimmed();
    return QStringLiteral("The asset class \"") + description +
           QStringLiteral("\" is no longer in the register: pick another Class.");
}

QString classVehicleType(const QString& classText) {
    // The same 13-character window as lifePart, so the type is the one character right after the
    // life's dash. Example: "  5-N\100" has its dash at 4, and Mid(window, 5, 1) gives "N".
    const std::string window = vb::Right(utf8(classText), 13);
    const long dash = vb::InStr(window, "-");
    if (dash == 0) return {};
    return QString::fromStdString(vb::Mid(window, dash + 1, 1));
}

double classAmortizeCode(const QString& classText) {
    // The window is 17 characters, wider than the life window, so that it reaches back to the
    // backslash. With no backslash this raises Type mismatch itself. Otherwise the code is the up
    // to 3 characters after it: "  5-N\100" has its backslash at 6, which gives 100.
    const std::string window = vb::Right(utf8(classText), 17);
    const long slash = vb::InStr(window, "\\");
    if (slash == 0) raiseVbError(vberr::TypeMismatch);
    return vb::CDbl(vb::Mid(window, slash + 1, 3));
}

double costBasis(double cost, double fraction, double s179, double allowance, double other) {
    // Example: cost 10000, fraction 0.75, s179 1000, allowance 500 and other 0 give 7500 - 1500 =
    // 6000.
    return cost * fraction - (s179 + allowance + other);
}

QString costBasisCaption(double basis) { return QString::fromStdString(vb::Format(basis, "##0")); }

QString allowanceCaption(double cost, double fraction, double other, double s179, double rate) {
    // The allowance is left out because it is the figure being worked out. The sign is judged by
    // reading the caption back, so "-250" becomes "0". Example: cost 10000, fraction 1, other
    // 2000, s179 3000 and rate 0.5 give (10000 - 5000) x 0.5 = 2500.
    const QString caption = numberText((cost * fraction - (other + s179)) * rate);
    return val(caption) < 0 ? QStringLiteral("0") : caption;
}

QString showMethod(const QString& method, int life) {
    if (method == QLatin1String("MACRS") || method == QLatin1String("Listed")) {
        // For MACRS and Listed, lives 3 to 10 are declining balance at 200 and lives 15 and 20 at
        // 150. Lives above 20 are straight line. Any other life, such as 0 or 4, shows nothing.
        switch (life) {
            case 3: case 5: case 7: case 10: return QStringLiteral("200 DB");
            case 15: case 20: return QStringLiteral("150 DB");
            default: return life > 20 ? QStringLiteral("S/L") : QString();
        }
    }
    if (method == QLatin1String("ADS") || method == QLatin1String("S/L")) return QStringLiteral("S/L");
    if (method == QLatin1String("Amortize")) return QStringLiteral("Amortize");
    return {};
}

std::int16_t conventionCode(bool frameEnabled, const std::array<bool, 3>& ticked) {
    // A disabled frame gives 4 whatever is ticked. Otherwise the lowest ticked index wins: {false,
    // true, true} gives 2.
    if (!frameEnabled) return 4;
    for (std::size_t i = 0; i < ticked.size(); ++i)
        if (ticked[i]) return static_cast<std::int16_t>(i + 1);
    return 0;
}

std::optional<vb::Date> monthYearDate(const QString& text) {
    // The size test comes before text[2] so that the index always exists. The digit loop then
    // keeps out anything toInt could take that is not a digit, such as a sign or the mask's
    // blanks. Four digits cap the year at 9999. Example: "03/2021" gives 1 March 2021.
    if (text.size() != 7 || text[2] != QLatin1Char('/')) return std::nullopt;
    bool monthOk = false;
    bool yearOk = false;
    const int month = text.left(2).toInt(&monthOk);
    const int year = text.mid(3).toInt(&yearOk);
    for (const QChar c : text.left(2) + text.mid(3))
        if (!c.isDigit()) return std::nullopt;
    if (!monthOk || !yearOk || month < 1 || month > 12 || year < 1900) return std::nullopt;
    return vb::Date(year, month, 1);
}

// An empty or half-typed mask is no date, so it gives the not-sold date.
vb::Date soldDate(const QString& maskText) { return monthYearDate(maskText).value_or(vb::notSoldDate()); }

Section179Result check179(const Section179Figures& f) {
    Section179Result result;
    // With no threshold the result stays all zero and computed stays false.
    if (f.threshold == 0) return result;
    result.computed = true;
    // Worked example: limit 1,000,000, threshold 2,500,000 and cost total 2,600,000 give excess
    // 100,000 and reduced 900,000. An income limit of 500,000 is at or below reduced, so allowed
    // is 500,000. With carryover 50,000, adjusted = min(950,000, 500,000) = 500,000. A total179 of
    // 600,000 leaves remaining -100,000, which sets overLimit.
    const double excess = std::max(0.0, vb::Round(f.costTotal - f.threshold));
    const double reduced = std::max(0.0, vb::Round(f.limit - excess));
    double allowed = reduced;
    // An income limit of 0 means there is none, so the reduced limit stands.
    if (f.incomeLimit != 0 && f.incomeLimit <= reduced) allowed = std::max(0.0, vb::Round(f.incomeLimit));
    result.adjusted = std::min(reduced + f.carryover, allowed);
    result.remaining = result.adjusted - f.total179;
    // With nothing assigned to 179 there is nothing to be over, even when remaining is negative.
    result.overLimit = f.total179 != 0 && result.remaining < 0;
    return result;
}

CalculationPlan calculationPlan(const QString& windowMethod, double life, double fraction) {
    // Listed property at exactly 0.51 or more goes to MACRS; 0.5 goes to ADS.
    if (windowMethod == QLatin1String("Listed"))
        return {fraction < 0.51 ? QStringLiteral("ADS") : QStringLiteral("MACRS"), life};
    if (windowMethod == QLatin1String("MACRS")) {
        // The real-property lives get their own formula names and whole lives, 32 and 28. Any
        // MACRS life above 39, such as 50, is calculated as ADS.
        if (life == 31.5) return {QStringLiteral("Macrs31"), 32};
        if (life == 27.5) return {QStringLiteral("Macrs27"), 28};
        if (life == 39) return {QStringLiteral("Macrs39"), 39};
        if (life > 39) return {QStringLiteral("ADS"), life};
    }
    return {windowMethod, life};
}

int bonusBoxForRatio(double ratio) {
    // Rounding to two places lets a ratio such as 0.4999 tick the 50 box. Ratios not near 0.3, 0.5
    // or 1 tick none.
    const double rounded = vb::Round(ratio, 2);
    if (rounded == 0.5) return 50;
    if (rounded == 1) return 100;
    if (rounded == 0.3) return 30;
    return 0;
}

std::int16_t vehicleAllowanceCode(bool box30, bool box50, bool box100, const QString& allowanceCaption) {
    // The 30 box wins over the others. Any other box, or an allowance caption with text in it,
    // gives 5.
    if (box30) return 3;
    if (box50 || box100 || !allowanceCaption.isEmpty()) return 5;
    return 0;
}

VehicleLimitDecision vehicleLimitDecision(std::int32_t code, double fraction, double s179Text,
                                          double allowanceText) {
    using Kind = VehicleLimitDecision::Kind;
    // Zero and negative codes are signals from the engine, not limits. Negative codes other than
    // -3 and -5 let the save go on.
    if (code == 0) return {Kind::MissingLimits};
    if (code == -3) return {Kind::AskZero30};
    if (code == -5) return {Kind::AskZero50};
    if (code < 0) return {Kind::Proceed};
    // CLng makes both figures whole before they are compared.
    const std::int32_t s179 = vb::CLng(s179Text);
    const std::int32_t allowance = vb::CLng(allowanceText);
    // Example: code 10000 and fraction 0.8 give a limit of 8000. A 179 amount of 9000 gives
    // Over179. A 179 amount of 3000 with allowance 4000 totals 7000, which is within the limit, so
    // the save proceeds. With allowance 6000 the total is 9000, so the allowance is cut to 8000 -
    // 3000 = 5000.
    const double limit = code * fraction;
    if (limit < s179) return {Kind::Over179, limit};
    if (limit >= static_cast<double>(s179) + allowance) return {Kind::Proceed, limit};
    return {Kind::AdjustAllowance, limit, limit - s179};
}

MidQuarterResult midQuarter(double yearTotal, double fourthQuarter) {
    MidQuarterResult result;
    // The zero test avoids dividing by zero. Example: 50,000 of 100,000 gives 0.5, which requires
    // mid-quarter; exactly 0.4 does not.
    result.share = yearTotal != 0 ? fourthQuarter / yearTotal : 0;
    result.required = result.share > 0.4;
    return result;
}

bool isOneOf(const QString& method, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (method == QLatin1String(name)) return true;
    return false;
}

bool isMacrsLife(double life) {
    // The comparison is exact. 27.5 and 31.5 are exact in binary, so typed lives match.
    for (double allowed : {3.0, 5.0, 7.0, 10.0, 15.0, 20.0, 27.5, 31.5, 39.0, 50.0})
        if (life == allowed) return true;
    return false;
}

}  // namespace tally::desk::assets

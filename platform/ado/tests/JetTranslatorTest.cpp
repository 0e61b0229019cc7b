/*
 * Checks translateJetSql, which rewrites a statement in Jet's dialect into text SQLite runs. Each
 * value-parameterized Case pairs an input with its exact expected output. Every suite instantiated
 * on TranslatesJetSql runs two tests: the translation itself, and a second pass over the output
 * that must change nothing. Separate tests cover a comma-decimal locale, malformed date literals
 * that must raise the provider's error mentioning a date, and every prefix of long statements,
 * which must translate or raise.
 */
#include <gtest/gtest.h>

#include "CommaDecimalLocale.h"
#include "ComError.h"
#include "JetTranslator.h"
#include "Recordset.h"

namespace {

using ado::translateJetSql;

// One case: the Jet input and the exact SQLite text expected, both compared as whole strings.
struct Case {
    const char* jet;
    const char* sqlite;
};

// Lets GoogleTest print a failing parameter as its input statement instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.jet; }

class TranslatesJetSql : public ::testing::TestWithParam<Case> {};

TEST_P(TranslatesJetSql, ToSqlite) { EXPECT_EQ(translateJetSql(GetParam().jet), GetParam().sqlite); }

// Translating the output again must give the same text. So a date already in quotes, a 1 from
// True, or [Year] AS [Year  ] must not be rewritten a second time.
TEST_P(TranslatesJetSql, AndLeavesItsOwnOutputAlone) {
    const std::string once = translateJetSql(GetParam().jet);
    EXPECT_EQ(translateJetSql(once), once);
}

// Month-first dates become quoted ISO text. Blanks inside the #…# are allowed, a month/year form
// takes day 1, and a short year is padded to four digits. A # inside a text literal or a bracketed
// name is left alone.
INSTANTIATE_TEST_SUITE_P(
    DateLiterals, TranslatesJetSql,
    ::testing::Values(
        Case{"select * from tblAssets where sold_date = #01/01/1900#",
             "select * from tblAssets where sold_date = '1900-01-01'"},
        Case{"where sold_date = # 01/01/1900# or x", "where sold_date = '1900-01-01' or x"},
        Case{"between #1/1/2005# and #12/31/2005#", "between '2005-01-01' and '2005-12-31'"},
        Case{"Values(1, #03/2005#, #2/29/2008 #)", "Values(1, '2005-03-01', '2008-02-29')"},
        Case{"between #1/1/230# and #12/31/0230#", "between '0230-01-01' and '0230-12-31'"},
        Case{"Values('#03/2005#', [Vehicle #], [Amortize #])", "Values('#03/2005#', [Vehicle #], [Amortize #])"}));

// True/Yes become 1 and False/No become 0 in any case. The same word is left alone in a string,
// inside brackets, after a table-name dot, or as an alias.
INSTANTIATE_TEST_SUITE_P(
    YesNoWords, TranslatesJetSql,
    ::testing::Values(
        Case{"Update tblDefaults set StartUp_Help = True", "Update tblDefaults set StartUp_Help = 1"},
        Case{"where Type_179 = true and [Group Assets] = no", "where Type_179 = 1 and [Group Assets] = 0"},
        Case{"Values(7, 2008,2, '15000', True, FALSE, Yes)", "Values(7, 2008,2, '15000', 1, 0, 1)"},
        Case{"select 'Yes', [No Personal Use], t.No, x as Yes from t", "select 'Yes', [No Personal Use], t.No, x as Yes from t"}));

// Brackets lose their trailing blanks everywhere, since SQLite's column has none. A bare
// select-list item, even in a subquery, gets an AS with the original blanks so the heading still
// matches.
INSTANTIATE_TEST_SUITE_P(
    BracketedNamesWithTrailingBlanks, TranslatesJetSql,
    ::testing::Values(
        // A bare select-list item keeps its blanks as the heading; everywhere else the name is the bare column.
        Case{" Select [Year  ], [Maximum Amount], [Threshold Cost] , ID from tblMax179 order by [Year  ]",
             " Select [Year] AS [Year  ], [Maximum Amount], [Threshold Cost] , ID from tblMax179 order by [Year]"},
        Case{"select DISTINCT tblCompany.[State  ], [Zip Code ] from tblCompany",
             "select DISTINCT tblCompany.[State] AS [State  ], [Zip Code] AS [Zip Code ] from tblCompany"},
        Case{"select Year as [Year      ], Sum([Cost  ]) from t", "select Year as [Year      ], Sum([Cost]) from t"},
        Case{"Update tblMax179 Set [Year  ] = 2005 Where ID  = 3", "Update tblMax179 Set [Year] = 2005 Where ID  = 3"},
        Case{"select x from (select [Life    ] from t) where [Life    ] > 0",
             "select x from (select [Life] AS [Life    ] from t) where [Life] > 0"},
        Case{"select 'a [Year  ] b' from t", "select 'a [Year  ] b' from t"}));

// A name starting with digits is bracketed, wherever it appears, so SQLite does not read it as a
// number. Real numbers such as 2.5, .5, 1e5 and 0x1F stay as they are.
INSTANTIATE_TEST_SUITE_P(
    NamesThatBeginWithDigits, TranslatesJetSql,
    ::testing::Values(
        Case{"INSERT INTO tblAssets (Company_Id, 179_deduction, [Allowance 30 %]) Values(1, 2.5, .5)",
             "INSERT INTO tblAssets (Company_Id, [179_deduction], [Allowance 30 %]) Values(1, 2.5, .5)"},
        Case{"select sum(0) as 179_deduction, 1e5, 0x1F, [263A Cost] from t",
             "select sum(0) as [179_deduction], 1e5, 0x1F, [263A Cost] from t"}));

// The star right after DELETE is dropped and the keyword is written in capitals. A star used for
// multiplication is kept.
INSTANTIATE_TEST_SUITE_P(
    DeleteStar, TranslatesJetSql,
    ::testing::Values(Case{"Delete * from tblDepr where asset_num = 5", "DELETE FROM tblDepr where asset_num = 5"},
                      Case{"delete  *  FROM tblAutoUseReport ", "DELETE  FROM tblAutoUseReport "},
                      Case{"delete from t where a = 2 * 3", "delete from t where a = 2 * 3"}));

// Mid becomes substr only as a call, with or without a blank before the parenthesis. A column
// called Mid, qualified or not, and the word in a string stay.
INSTANTIATE_TEST_SUITE_P(
    MidFunction, TranslatesJetSql,
    ::testing::Values(Case{"SELECT Mid(tblAssets.Asset_name, 1, 50), mid ([x]) FROM tblAssets",
                           "SELECT substr(tblAssets.Asset_name, 1, 50), substr ([x]) FROM tblAssets"},
                      Case{"select t.Mid, Mid from t where n = 'Mid(a)'", "select t.Mid, Mid from t where n = 'Mid(a)'"}));

// A + with a text literal on either side becomes ||, and each non-literal operand on that chain is
// wrapped in VbText. Example: Max(x + 'a') becomes Max(VbText(x) || 'a'). A + between two columns
// or numbers stays arithmetic.
INSTANTIATE_TEST_SUITE_P(
    TextConcatenation, TranslatesJetSql,
    ::testing::Values(
        Case{"SELECT tblDeprClass.Description + '  ' + [Life] + '-' + [If Auto - Type] +'\\' + [Amortize #], "
             "tblDeprClass.Id FROM tblDeprClass",
             "SELECT VbText(tblDeprClass.Description) || '  ' || VbText([Life]) || '-' || VbText([If Auto - Type]) "
             "||'\\' || VbText([Amortize #]), tblDeprClass.Id FROM tblDeprClass"},
        Case{"select Max(x + 'a') as y, Cost + other_deductions, -1 + 2 from t where n = 'b' + c",
             "select Max(VbText(x) || 'a') as y, Cost + other_deductions, -1 + 2 from t where n = 'b' || VbText(c)"},
        Case{"select (a * 2) + ' each', Sum(a + b) from t", "select VbText((a * 2)) || ' each', Sum(a + b) from t"}));

// UPDATE a INNER JOIN b ON cond SET … WHERE w becomes UPDATE target SET … FROM other WHERE (cond)
// AND (w). The target is the table the SET columns name. Their table prefix is dropped, and Yes
// still becomes 1.
INSTANTIATE_TEST_SUITE_P(
    UpdateWithJoin, TranslatesJetSql,
    ::testing::Values(
        Case{"UPDATE tblAutoUse INNER JOIN tblAutoUseReport ON (tblAutoUse.Company_Id = tblAutoUseReport.Company_Id) "
             "AND (tblAutoUse.[Vehicle #] = tblAutoUseReport.[Vehicle #]) SET tblAutoUseReport.[Business Miles] = "
             "[tblAutoUse].[Business Miles], tblAutoUseReport.[5 % Owner] = [tblAutoUse].[Driver 5 percent Owner], "
             "tblAutoUseReport.Display_Data = Yes WHERE (((tblAutoUse.Year)= 2005))",
             "UPDATE tblAutoUseReport SET [Business Miles] = [tblAutoUse].[Business Miles], [5 % Owner] = "
             "[tblAutoUse].[Driver 5 percent Owner], Display_Data = 1 FROM tblAutoUse WHERE "
             "((tblAutoUse.Company_Id = tblAutoUseReport.Company_Id) AND (tblAutoUse.[Vehicle #] = "
             "tblAutoUseReport.[Vehicle #])) AND ((((tblAutoUse.Year)= 2005)))"},
        Case{"update a inner join b on a.k = b.k set a.x = b.x", "UPDATE a SET x = b.x FROM b WHERE (a.k = b.k)"},
        Case{"Update tblAssets set notes = 'inner join' where Asset_num = 1",
             "Update tblAssets set notes = 'inner join' where Asset_num = 1"}));

// Text already in SQLite's form is left alone: a doubled quote, a double-quoted name, a backtick,
// the || operator, and words after a -- comment.
INSTANTIATE_TEST_SUITE_P(
    LiteralsAndNativeText, TranslatesJetSql,
    ::testing::Values(
        Case{"select 'it''s #1/1/2005# + Yes', \"True\" from t where n = 'O`Hara'",
             "select 'it''s #1/1/2005# + Yes', \"True\" from t where n = 'O`Hara'"},
        Case{"SELECT a || b, [x y] FROM t -- True\nWHERE d = '2005-01-01'",
             "SELECT a || b, [x y] FROM t -- True\nWHERE d = '2005-01-01'"}));

// Under comma decimals, 2.5 and 1234.5 must pass through as typed, and both date forms still read
// month first.
TEST(JetDateLiterals, DatesAreMonthFirstAndNumbersPassUnchangedInAGermanLocale) {
    const tally::testing::CommaDecimalLocale locale;
    EXPECT_EQ(translateJetSql("Values(2.5, #3/1/2005#, #03/2005#, 1234.5)"),
              "Values(2.5, '2005-03-01', '2005-03-01', 1234.5)");
}

// Each input must raise rather than be guessed. The cases are a month of 13, February 30, a two-
// or three-digit year with a leading zero, a day-first date, an ISO date, text, an empty pair of
// marks, and a date with no closing mark.
TEST(JetDateLiterals, MalformedDatesRaiseInsteadOfGuessing) {
    for (const char* sql : {"where d = #13/1/2005#", "where d = #2/30/2005#", "where d = #1/1/05#", "where d = #1/1/099#",
                            "where d = #31/12/2005#", "where d = #2005-01-01#", "where d = #abc#", "where d = ##",
                            "where d = #1/1/2005"}) {
        SCOPED_TRACE(sql);
        // ADD_FAILURE records a case that translated without raising, and the loop goes on with
        // the remaining inputs.
        try {
            translateJetSql(sql);
            ADD_FAILURE() << "no error";
        } catch (const tally::ComError& e) {
            EXPECT_EQ(e.number(), ado::adoerr::ProviderError);
            EXPECT_EQ(e.source(), "Microsoft JET Database Engine");
            EXPECT_NE(e.description().find("date"), std::string::npos);
        }
    }
}

}  // namespace

namespace {

// Statements cut off anywhere (a half-typed maintenance value, a truncated paste) must give text or the provider's
// error, never a crash.
TEST(JetTranslatorRobustness, EveryPrefixOfAStatementTranslatesOrRaises) {
    // Three statements that mix join updates, bracketed blanks, concatenation, digit names, dates,
    // doubled quotes, a delete star and a comment. Every prefix is cut from each, from the empty
    // string to the full text.
    const std::string statements[] = {
        "UPDATE tblAutoUse INNER JOIN tblAutoUseReport ON (tblAutoUse.Company_Id = tblAutoUseReport.Company_Id) SET "
        "tblAutoUseReport.[Business Miles] = [tblAutoUse].[Business Miles], Display_Data = Yes WHERE "
        "(((tblAutoUse.Year)= 2005));",
        "select [Year  ], Description + ' ' + [Life] as x, 179_deduction from t where d = #1/1/2005# and 'a''b' = [c]",
        "Delete * from tblDepr where asset_num = 5 -- done\n",
    };
    for (const std::string& statement : statements) {
        for (std::size_t length = 0; length <= statement.size(); ++length) {
            const std::string prefix = statement.substr(0, length);
            try {
                // Only a ComError may escape; any other exception or a crash fails the test.
                translateJetSql(prefix);
            } catch (const tally::ComError&) {
            }
        }
    }
}

}  // namespace

/*
 * Checks the texts of three languages against the sources that use them, against each other and
 * against the number format. One helper gathers the keys that the sources ask for, another reduces
 * a text to the placeholders it takes, and the tests compare the results over one list of
 * languages. English is the measure for the keys and placeholders of the others. The last test
 * formats real sentences, so it sets the current language before it asks for them.
 */
#include "foundation/common/files.h"
#include "foundation/common/formats.h"
#include "foundation/lang/texts.h"
#include "support/app_test.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <functional>
#include <set>

namespace karvon {
namespace {

const QStringList Languages{"english", "czech", "slovak"};

// Finds calls such as lng::Dialogs("DBFilePagesDamaged") by pattern and returns the pair of
// section and key. Only a literal straight after the bracket is found, so a key that is picked at
// run time, as in lng::Other(kinds[i]), does not come up here.
std::set<std::pair<QString, QString>> KeysInSources() {
    const QRegularExpression use(R"re(lng::(\w+)\(\s*"([^"]+)")re");
    std::set<std::pair<QString, QString>> keys;
    for (QDirIterator files(KARVON_SOURCE_DIR, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();) {
        for (const auto& match : use.globalMatch(QString::fromUtf8(ReadFile(files.next()))))
            keys.emplace(match.captured(1), match.captured(2));
    }
    return keys;
}

/// The types of a text's placeholders, by argument.
std::map<int, QChar> Placeholders(const QString& text) {
    // "%%" comes first so that an escaped percent sign is used up as a whole and captures no type.
    // Otherwise "%%d" would count as a placeholder.
    static const QRegularExpression placeholder(R"(%%|%(?:(\d+):)?-?\d*(?:\.\d+)?([sdfng]))");
    std::map<int, QChar> types;
    int next = 0;
    for (const auto& match : placeholder.globalMatch(text)) {
        // A number before the colon names the argument, and unnumbered placeholders go on from
        // there. "%d of %s" and "%1:s, %0:d" both give 0: d and 1: s, so a translation may change
        // the order of its words.
        if (match.hasCaptured(1))
            next = match.captured(1).toInt();
        if (match.hasCaptured(2))
            types[next++] = match.captured(2).front();
    }
    return types;
}

using LanguageFiles = test::AppTest;

TEST_F(LanguageFiles, HoldEveryKeyThatTheCodeUses) {
    const auto keys = KeysInSources();
    // Without this, a wrong folder or pattern would find no key and the loops below would pass
    // without checking anything.
    ASSERT_FALSE(keys.empty());
    for (const QString& language : Languages) {
        // A missing key is turned into an empty text, so both fail alike.
        for (const auto& [section, key] : keys)
            EXPECT_NE(LanguageFile(language).value(section, key).value_or(""), "")
                << language << ": " << section << '/' << key;
    }
}

TEST_F(LanguageFiles, AgreeInKeysAndPlaceholders) {
    const IniFile& english = LanguageFile("english");
    for (const QString& language : Languages) {
        const IniFile& file = LanguageFile(language);
        // Sections and keys have to agree before the texts are compared, because the value of each
        // key is dereferenced in both files.
        ASSERT_EQ(file.sections(), english.sections());
        for (const QString& section : file.sections()) {
            ASSERT_EQ(file.keys(section), english.keys(section)) << language;
            for (const QString& key : file.keys(section))
                EXPECT_EQ(Placeholders(*file.value(section, key)), Placeholders(*english.value(section, key)))
                    << language << ": " << key;
        }
    }
}

TEST_F(LanguageFiles, AreSortedAndNameNoKeyTwice) {
    for (const QString& language : Languages) {
        QString previous;
        for (const QString& line :
             QString::fromUtf8(ReadFile(LangFilePath(language))).split('\n', Qt::SkipEmptyParts)) {
            // A heading leaves the key empty, so the order starts afresh in each section. Lower
            // case makes keys that differ only in case equal, and the strict comparison below then
            // rejects a repeated key as well as a misplaced one.
            const QString key = line.startsWith('[') ? QString() : line.section('=', 0, 0).toLower();
            EXPECT_TRUE(key.isEmpty() || previous < key) << language << ": " << line;
            previous = key;
        }
    }
}

TEST_F(LanguageFiles, CountsInSentencesAreGroupedAsAmountsAre) {
    // Beside "2 106 000,00 Kč" a count must not read "2000 položek".
    const QString thousands = FormatNumber(20'000);
    // If numbers were not grouped at all, the comparisons below would prove nothing.
    ASSERT_NE(thousands, "20000");
    SetCurrentLanguage("czech");
    EXPECT_EQ(ItemCountText(2000), FormatNumber(2000) + " položek");
    EXPECT_EQ(lng::Dialogs("dlgRBTripsCount").format(20'000), "Jízd: " + thousands);
    EXPECT_EQ(lng::Dialogs("dlgRBShownTrips").format(20'000, 20'000), "Jízd: " + thousands + " z " + thousands);
    EXPECT_THAT(lng::Dialogs("dlgValUncoveredMileage").format(20'000, 1, 1).toStdString(),
                testing::StartsWith(("Kilometry nepokryté jízdami: " + thousands).toStdString()));
    EXPECT_THAT(lng::Dialogs("dlgAnomOdoGap").format(5, 20'000, 20'005).toStdString(),
                testing::HasSubstr(("končí na " + thousands).toStdString()));

    // Every count, distance and reading of these sentences is 20 000 here; a batch's number is an id.
    static constexpr int n = 20'000;
    // Each sentence is a function because it is formatted again after every change of language.
    // The number beside it is how often the grouped 20 000 must appear: dlgReconSavedSuccess takes
    // it twice but shows it grouped once, as the other is a batch's number.
    const std::pair<std::function<QString()>, int> cases[]{
        {[] { return lng::Dialogs("dlgRBEGapAfterWarning").format(n, n, n); }, 3},
        {[] { return lng::Dialogs("dlgRBEGapBeforeWarning").format(n, n, n); }, 3},
        {[] { return lng::Dialogs("dlgReconEndOdoCollision").format(n, n, "5.4.2026"); }, 2},
        {[] { return lng::Dialogs("dlgReconGapsSummary").format(n, n); }, 2},
        {[] { return lng::Dialogs("dlgReconNegativeDelta").format("1.1.2026", n, n, n); }, 3},
        {[] { return lng::Dialogs("dlgReconPreviewSummary").format(n, n, n, "km", n, "km", n, "km"); }, 5},
        {[] { return lng::Dialogs("dlgReconPreviewWarnings").format(n, n); }, 2},
        {[] { return lng::Dialogs("dlgReconRoutesCount").format(n); }, 1},
        {[] { return lng::Dialogs("dlgReconSavedSuccess").format(n, n); }, 1},
        {[] { return lng::Dialogs("dlgReconBatchDeleteConfirm").format(n, n); }, 1},
        {[] { return lng::Dialogs("dlgValSummaryFmt").format(n, n); }, 2},
        {[] { return lng::Dialogs("dlgValPrintErrorsFound").format(n, n); }, 2},
        {[] { return lng::Dialogs("dlgValUnrealisticRange").format(n, n, 50, "l"); }, 2},
        {[] { return lng::Dialogs("dlgValFuelBalanceExceeded").format("9,50", "l", n, "9,0", "l"); }, 1},
        {[] { return lng::Dialogs("DBFilePagesDamaged").format(n, 3); }, 1},
    };
    for (const QString& language : Languages) {
        SetCurrentLanguage(language);
        for (const auto& [sentence, grouped] : cases)
            EXPECT_EQ(sentence().count(thousands), grouped) << language << ": " << sentence();
    }
}

} // namespace
} // namespace karvon

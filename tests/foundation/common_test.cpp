#include "foundation/common/error.h"
#include "foundation/common/exchange_sort.h"
#include "foundation/common/files.h"
#include "foundation/common/formats.h"
#include "foundation/common/ini_file.h"
#include "foundation/common/leftovers.h"
#include "foundation/common/paths.h"
#include "foundation/common/pdf.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/units.h"
#include "foundation/common/vat.h"
#include "foundation/common/zip_writer.h"
#include "foundation/lang/texts.h"
#include "support/app_test.h"
#include "support/heap.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace karvon {
namespace {

using testing::ElementsAre;
using Common = test::AppTest;

TEST_F(Common, MoneyRoundsHalfAwayFromZero) {
    const std::pair<double, double> cases[]{
        {2.675, 2.68}, {-2.675, -2.68}, {0.004999, 0},     {0.005, 0.01},
        {1.005, 1.01}, {INFINITY, 0},   {std::nan(""), 0}, {1234567.885, 1234567.89}};
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(Round2(value), rounded) << value;
    EXPECT_EQ(FormatAmount(-0.001), "0,00");
    EXPECT_EQ(FormatAmount(-1234567.885), "-1\u00a0234\u00a0567,89");
    EXPECT_EQ(FormatTrimmed(100, 6), "100");
    EXPECT_EQ(FormatTrimmed(25.30, 6), "25,3");
}

// No line parts a figure from its unit: no-break spaces within, and word joiners on both sides of a slash, where a line
// could otherwise end. Files get the text without the joiners.
TEST_F(Common, AFigureWithItsUnitIsOneWord) {
    const QString joined = QString(WordJoiner) + '/' + WordJoiner;
    settings::Currency.set("Kč");
    const std::pair<QString, QString> cases[]{
        {FigureWithUnit("6,50", "l/100 km"), "6,50\u00a0l" + joined + "100\u00a0km"},
        {FigureWithUnit("12", "mpg (UK)"), "12\u00a0mpg\u00a0(UK)"},
        {FigureWithUnit("+1,5", "%"), "+1,5\u00a0%"},
        {WithCurrency("2,50", "km"), "2,50\u00a0Kč" + joined + "km"},
        {WithCurrency("1\u00a0200,00", "měs."), "1\u00a0200,00\u00a0Kč" + joined + "měs."},
        {WithCurrency("35,90"), "35,90\u00a0Kč"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text, expected);
    EXPECT_EQ(WithoutWordJoiners(cases[0].first), "6,50\u00a0l/100\u00a0km");

    SetFormatLocale(QLocale::c());
    settings::Currency.set("");
    EXPECT_EQ(WithCurrency("2,50", "km"), "2,50" + joined + "km");
    EXPECT_EQ(WithCurrency("2,50"), "2,50");
}

TEST_F(Common, AmountsAreReadWithEitherSeparator) {
    const std::pair<QString, double> cases[]{
        {"1 234,50", 1234.5}, {"1\u00a0234,50", 1234.5},
        {"1.234,50", 1234.5}, {"1,234.50", 1234.5},
        {"1,234", 1.234},     {"1.234", 1.234},
        {"-12,30", -12.3},    {"12,345,678", 0},
        {"abc", 0},           {"", 0},
        {"nan", 0},           {"inf", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseAmount(text), value) << text;
}

TEST_F(Common, VatSplitCompletesWhatWasEntered) {
    EXPECT_EQ(FillVatSplit(false, 121, 50, 21, true), (TVatSplit{121, 121, 0}));
    EXPECT_EQ(FillVatSplit(true, 121, 50, 21, true), (TVatSplit{121, 50, 21}));
    EXPECT_EQ(FillVatSplit(true, 121, 130, 21, true), (TVatSplit{121, 100, 21}));
    EXPECT_EQ(FillVatSplit(true, 121, 50, 21, false), (TVatSplit{121, 100, 21}));
    EXPECT_EQ(FillVatSplit(true, 0, 100, 23, false), (TVatSplit{123, 100, 23}));
    EXPECT_EQ(FillVatSplit(true, 121, 100, -5, true), (TVatSplit{121, 121, 0}));
}

TEST_F(Common, VatRatesFollowJurisdictionAndDate) {
    EXPECT_EQ(StatutoryVatRate(Jurisdiction::SK, {2024, 12, 31}), 20);
    EXPECT_THAT(FillVatRateList(Jurisdiction::CZ, {.withHistoric = true}), ElementsAre(21, 12, 15, 10, 0));
    EXPECT_THAT(FillVatRateList(Jurisdiction::SK, {.standardOnly = true, .withHistoric = true}),
                ElementsAre(23, 20, 0));

    SetCurrentLanguage("Slovensky");
    EXPECT_EQ(DefaultVatRate(), 23);
    settings::TaxJurisdiction.set("cz");
    EXPECT_EQ(DefaultVatRate(), 21);
}

TEST_F(Common, UnitsConvertOnlyWhatIsShown) {
    EXPECT_EQ(FormatConsumption(0), " - ");
    EXPECT_EQ(FormatDistance(1000), "1\u00a0000");
    UseConsumptionUnit(ConsumptionUnit::MpgUk);
    EXPECT_EQ(FormatConsumption(5), "56,50");
    EXPECT_EQ(FormatDistance(100), "62,14");
    EXPECT_EQ(FormatVolume(40), "8,80");
}

TEST_F(Common, ShortDatesKeepTheLocalesOrderWithAFullYear) {
    const std::pair<QString, QString> cases[]{
        {"cs_CZ", "05.03.2025"}, {"sk_SK", "05.03.2025"}, {"en_US", "03/05/2025"}, {"C", "2025-03-05"}};
    for (const auto& [locale, text] : cases) {
        SetFormatLocale(QLocale(locale));
        EXPECT_EQ(FormatDate({2025, 3, 5}), text);
        EXPECT_EQ(QDate(2025, 3, 5).toString(ShortDatePattern()), text);
    }
}

TEST_F(Common, TimesAndMomentsArePadded) {
    SetFormatLocale(QLocale("cs_CZ"));
    const std::pair<QDateTime, QString> cases[]{
        {{{2025, 3, 5}, {7, 4}}, "05.03.2025 07:04"},
        {{{2025, 12, 31}, {23, 59, 59}}, "31.12.2025 23:59"},
        {{{987, 1, 1}, {0, 0}}, "01.01.0987 00:00"},
        {{{12025, 10, 10}, {10, 10}}, "10.10.12025 10:10"},
        {{}, ""},
    };
    for (const auto& [moment, text] : cases) {
        EXPECT_EQ(FormatDateTime(moment), text);
        EXPECT_EQ(FormatTime(moment.time()), text.section(' ', 1));
    }
}

TEST_F(Common, PlaceholdersSurviveATranslatorsMistakes) {
    EXPECT_EQ(FormatText("%s: %d, %.1f %%", "a", 7, 2.25), "a: 7, 2,3 %");
    EXPECT_EQ(FormatText("[%-4s][%3d][%.2d]", "a", 7, 5), "[a   ][  7][05]");
    EXPECT_EQ(FormatText("%1:s %0:s %s", "a", "b"), "b a b");
    EXPECT_EQ(FormatText("%s %s", "%s", "b"), "%s b");
    EXPECT_EQ(FormatText("%d %s %s 5 % %", "text", 1.5), "text 1,5 %s 5 % %");
}

TEST_F(Common, ExchangeSortKeepsTheTieOrderOfThePlainOne) {
    QRandomGenerator random(1);
    const auto byKey = [](const auto& left, const auto& right) { return left.first < right.first; };
    for (int size = 0; size < 200; ++size) {
        std::vector<std::pair<int, int>> plain;
        for (int i = 0; i < size; ++i)
            plain.emplace_back(random.bounded(1 + size % 9), i);
        auto fast = plain;
        ExchangeSort(fast, byKey);
        for (int i = 0; i < size; ++i) {
            for (int j = i + 1; j < size; ++j) {
                if (byKey(plain[j], plain[i]))
                    std::swap(plain[i], plain[j]);
            }
        }
        ASSERT_EQ(fast, plain);
    }
}

TEST_F(Common, NamesCannotLeaveTheirFolder) {
    EXPECT_EQ(SafeFileName(" Škoda/1?\t"), "Škoda_1__");
    EXPECT_EQ(BareFileName("../../x"), "x");
    EXPECT_EQ(BareFileName("C:\\scan\\a.pdf"), "a.pdf");
    EXPECT_EQ(BareFileName("a/.."), "");
}

// A kill while an archive is written leaves only a file that the next start knows for a killed run's, and until the
// archive is whole an older one of its name stays as it was.
TEST_F(Common, AnArchiveIsWrittenUnderAMarkedNameAndTakesTheOlderOnesRights) {
    const QString folder = path("pack/");
    EnsureFolder(folder);
    QByteArray noise(4 << 20, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    WriteFile(path("noise.bin"), noise);
    WriteFile(folder + "pack.zip", "older");
    QFile(folder + "pack.zip").setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);

    QStringList strangers;
    qsizetype looks = 0;
    const auto look = [&](double) {
        ++looks;
        EXPECT_EQ(ReadFile(folder + "pack.zip"), "older");
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
            if (name != "pack.zip" && !name.startsWith(AsideFilePrefix + RunMark() + '-'))
                strangers << name;
        }
    };
    ASSERT_TRUE(WriteZip(folder + "pack.zip", {{path("noise.bin"), "noise.bin"}}, look));
    EXPECT_GT(looks, 2);
    strangers.removeDuplicates();
    EXPECT_THAT(strangers, testing::IsEmpty());
    EXPECT_THAT(QDir(folder).entryList(QDir::Files | QDir::Hidden), ElementsAre("pack.zip"));
    EXPECT_EQ(QFile(folder + "pack.zip").permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_FALSE(FirstCutXmlEntry(folder + "pack.zip"));
}

/// A folder such as a user chooses, outside the program's own and the temporary one.
QTemporaryDir FolderOfTheUsers() {
    return QTemporaryDir(QDir::cleanPath(QDir::tempPath() + "/../karvon-users-XXXXXX"));
}

// A file written aside into a folder that the user chose, where a killed run left it, is cleared by the next start
// as in the program's own folders; those of this run and of another that runs stay.
TEST_F(Common, TheStartClearsWhatAKilledRunWroteAsideIntoAFolderOfTheUsers) {
    const QTemporaryDir users = FolderOfTheUsers();
    const QString chosen = users.filePath("Výkazy pro úřad");
    EnsureFolder(chosen);
    const auto runOf = [](QProcess& process) {
        process.start("sleep", {"60"});
        EXPECT_TRUE(process.waitForStarted());
        return RunMarkOf(process.processId()).value_or(QString());
    };
    QProcess ended;
    QProcess running;
    const QString endedName = AsideFilePrefix + runOf(ended) + "-1.zip.a1b2c3";
    const QString runningName = AsideFilePrefix + runOf(running) + "-2";
    ended.kill();
    ended.waitForFinished();
    const QString ours = QFileInfo(AsidePathIn(chosen)).fileName();
    for (const QString& name : {endedName, runningName, ours})
        WriteFile(chosen + '/' + name, "part");

    RemoveLeftoversOfEndedRuns();
    EXPECT_THAT(QDir(chosen).entryList(QDir::Files), testing::UnorderedElementsAre(runningName, ours));
    running.kill();
    running.waitForFinished();
}

// A pack killed on its way to a memory stick, and a start while the stick is out: the start after the one that finds
// the stick back clears the work file.
TEST_F(Common, AFolderThatIsAwayAtTheStartIsClearedOnceItIsBack) {
    const QTemporaryDir media = FolderOfTheUsers();
    const QString stick = media.filePath("stick");
    EnsureFolder(stick);
    QProcess ended;
    ended.start("sleep", {"60"});
    ASSERT_TRUE(ended.waitForStarted());
    const QString endedName = AsideFilePrefix + RunMarkOf(ended.processId()).value_or(QString()) + "-1.zip.a1b2c3";
    ended.kill();
    ended.waitForFinished();
    std::ignore = AsidePathIn(stick);
    WriteFile(stick + '/' + endedName, "part");

    ASSERT_TRUE(QDir().rename(stick, media.filePath("pulled out")));
    RemoveLeftoversOfEndedRuns();
    ASSERT_TRUE(QDir().rename(media.filePath("pulled out"), stick));
    RemoveLeftoversOfEndedRuns();
    EXPECT_THAT(QDir(stick).entryList(QDir::Files), testing::IsEmpty());
    // Once cleared, it is remembered no longer.
    EXPECT_FALSE(QFile::exists(path(".karvon-aside-folders")));
}

// Work folders of the program's own, in its folders or the temporary one, go whole when done or at the start: once
// gone, they are no folders that are away, and are not remembered for good.
TEST_F(Common, AWorkFolderThatIsGoneIsRememberedNoLonger) {
    const QTemporaryDir elsewhere = FolderOfTheUsers();
    const QString work[]{path("karvon.fdb.work"), QDir::temp().filePath("karvon-document-work"),
                         elsewhere.filePath("chosen")};
    for (const QString& folder : work) {
        EnsureFolder(folder);
        std::ignore = AsidePathIn(folder);
        QDir(folder).removeRecursively();
    }
    RemoveLeftoversOfEndedRuns();
    EXPECT_EQ(QString::fromUtf8(ReadFile(path(".karvon-aside-folders"))), work[2] + '\n');
}

// A browser's helpers empty their environment and outlive the browser that a kill ended with its run; they still
// name their profile in their arguments, some in a long title written over them, and the start that clears the
// profile's folder ends them first, or they would make it again. A program of the user's that shows a page of the
// folder, as the user's own browser does when the program has none, names a file in it and is left alone.
TEST_F(Common, TheStartEndsWhatStillWritesIntoAnEndedRunsFolderBeforeItGoes) {
    QProcess ended;
    ended.start("sleep", {"60"});
    ASSERT_TRUE(ended.waitForStarted());
    const QString folder =
        QDir::temp().filePath(PdfFolderPrefix + RunMarkOf(ended.processId()).value_or(QString()) + "-1");
    ended.kill();
    ended.waitForFinished();
    EnsureFolder(folder);
    const QString makeProfile = "while :; do mkdir -p \"$1/Default\"; sleep 0.01; done";
    QProcess helper;
    helper.start("env", {"-i", "/bin/sh", "-c", makeProfile, "sh", "--user-data-dir=" + folder});
    QProcess retitled;
    retitled.setWorkingDirectory(folder);
    retitled.start("env", {"-i", "/bin/bash", "-c", "exec -a \"$0\" sh -c \"$1\"",
                           "browser --type=zygote --user-data-dir=" + folder + " --no-first-run",
                           "while :; do mkdir -p Default; sleep 0.01; done"});
    QProcess viewer;
    viewer.start("sh", {"-c", "sleep 60", "viewer", folder + "/export.html"});
    const auto killAll = qScopeGuard([&] {
        for (QProcess* process : {&helper, &retitled, &viewer}) {
            process->kill();
            process->waitForFinished();
        }
    });
    ASSERT_TRUE(helper.waitForStarted() && retitled.waitForStarted() && viewer.waitForStarted());
    QThread::msleep(100);

    RemoveLeftovers(QDir::tempPath(), PdfFolderPrefix);
    EXPECT_TRUE(helper.waitForFinished(5000));
    EXPECT_TRUE(retitled.waitForFinished(5000));
    QThread::msleep(300);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_FALSE(viewer.waitForFinished(100));
    QDir(folder).removeRecursively();
}

// A kill may come at any instant while a PDF's folder is made or removed, and the start after it clears only what it
// knows for a run's: no such instant may leave a folder that bears no mark.
TEST_F(Common, AFolderForAPdfBearsItsRunsMarkAtEveryInstant) {
    ASSERT_FALSE(RunMark().isEmpty());
    const auto left = [] {
        return QDir::temp().entryList({QString(PdfFolderPrefix) + '*'},
                                      QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    QRandomGenerator random(11);
    for (int kill = 0; kill < 100; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;)
                PdfFolder folder;
        }
        ::usleep(random.bounded(200, 3000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The child carries this process's mark.
        RemoveLeftovers(QDir::tempPath(), PdfFolderPrefix, true);
        ASSERT_THAT(left(), testing::IsEmpty()) << "after kill " << kill;
    }
}

TEST_F(Common, SettingsKeepForeignContentAndSurviveDamage) {
    WriteFile(path("own.ini"),
              "\xEF\xBB\xBF[Obecne]\r\n; note\r\nMRIZKA = 1\r\nVelikostPisma=big\r\n\xFF\x01junk\r\n[x]\nb=1=2\na=");
    OpenSettings(path("own.ini"));
    EXPECT_TRUE(settings::GridLines.get());
    EXPECT_EQ(settings::ListFontSize.get(), 8);

    settings::GridLines.set(false);
    settings::AverageConsumption.set(8.09);
    WriteSetting<QString>("x", "c", "two\n[lines]");
    FlushSettings();
    EXPECT_EQ(QString(ReadFile(path("own.ini"))),
              "[Obecne]\n; note\nMRIZKA=0\nVelikostPisma=big\nPrumSpotrebaHodnota=8.09\n\n"
              "[x]\nb=1=2\na=\nc=two [lines]\n");

    OpenSettings(path("missing folder/own.ini"));
    settings::GridLines.set(true);
    EXPECT_THROW(FlushSettings(), FileError);
}

// A settings file that grew to hundreds of thousands of sections still loads in a moment, with its sections found
// without regard to case and written back in their order.
TEST_F(Common, SettingsWithManySectionsLoadInOnePass) {
    constexpr int Sections = 300'000;
    QByteArray content;
    for (int i = 0; i < Sections; ++i)
        content += "[Okno" + QByteArray::number(i) + "]\nSirka=" + QByteArray::number(i) + "\n";
    content += "[okno7]\nVyska=5\n";
    IniFile ini = IniFile::parse(content);
    EXPECT_EQ(ini.sections().size(), Sections);
    EXPECT_EQ(ini.value("OKNO299999", "sirka"), "299999");
    EXPECT_EQ(ini.keys("okno7"), QStringList({"Sirka", "Vyska"}));

    ini.removeSection("Okno1");
    ini.setValue("okno2", "Vyska", "9");
    ini.setValue("Nove", "a", "1");
    EXPECT_EQ(ini.serialize().left(50), "[Okno0]\nSirka=0\n\n[Okno2]\nSirka=2\nVyska=9\n\n[Okno3]\n");
    EXPECT_TRUE(ini.serialize().endsWith("[Nove]\na=1\n"));
    EXPECT_EQ(ini.value("okno1", "Sirka"), std::nullopt);
}

// A loaded file holds a few words a line beside its own bytes, not strings and hash nodes for each line.
TEST_F(Common, SettingsInMemoryTakeLittleMoreThanTheirBytes) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps no count";
#else
    QByteArray content;
    for (int i = 0; i < 100'000; ++i) {
        const QByteArray n = QByteArray::number(i);
        content += "[Okno" + n + "]\nSirka=" + n + "\nStav=maximalizovano\nPoznamka=okno cislo " + n + "\n\n";
    }
    const auto allocated = test::HeapInUse;
    const size_t before = allocated();
    const IniFile ini = IniFile::parse(content);
    EXPECT_LT(allocated() - before, 4 * size_t(content.size()));
    EXPECT_EQ(ini.value("OKNO99999", "stav"), "maximalizovano");
#endif
}

// Blanks of any kind are trimmed as in text, and bytes that are not UTF-8 are written back as they came.
TEST_F(Common, SettingsTrimEveryBlankAndKeepForeignBytes) {
    IniFile ini = IniFile::parse("[ Sekce\u00a0]\n\u2003Klíč\u00a0= hodnota\u3000\nCesta=C:\\\xe9t\xe9\n\u00a0\n");
    EXPECT_EQ(ini.value("sekce", "KLÍČ"), "hodnota");
    EXPECT_EQ(ini.value("Sekce", "Cesta"), "C:\\\ufffdt\ufffd");
    EXPECT_EQ(ini.serialize("\r\n"), "[Sekce]\r\nKlíč=hodnota\r\nCesta=C:\\\xe9t\xe9\r\n");

    ini.setValue("SEKCE", "klíč", "nová\nhodnota");
    ini.removeKey("sekce", "cesta");
    ini.setValue("sekce", "Cesta", "D:");
    EXPECT_EQ(ini.serialize(), "[Sekce]\nKlíč=nová hodnota\nCesta=D:\n");

    // Only the file's first mark is no character.
    EXPECT_EQ(IniFile::parse("\xEF\xBB\xBF[S]\n\xEF\xBB\xBFk=1\nk=2\n").keys("s"),
              QStringList({QChar::ByteOrderMark + QString("k"), "k"}));
}

// A file far larger than any the program writes is not read, and stays byte for byte as it was.
TEST_F(Common, SettingsFileBeyondTheLimitIsLeftAsItIs) {
    QByteArray content = "[obecne]\nMrizka=1\n";
    while (content.size() < SettingsFileLimit)
        content += "[Okno" + QByteArray::number(content.size()) + "]\nSirka=1\n";
    content.truncate(SettingsFileLimit);
    WriteFile(path("big.ini"), content);
    OpenSettings(path("big.ini"));
    EXPECT_TRUE(settings::GridLines.get());
    EXPECT_EQ(RefusedSettingsSize(), std::nullopt);

    content += '\n';
    WriteFile(path("big.ini"), content);
    OpenSettings(path("big.ini"));
    EXPECT_EQ(RefusedSettingsSize(), SettingsFileLimit + 1);
    EXPECT_FALSE(settings::GridLines.get());
    settings::GridLines.set(true);
    EXPECT_TRUE(settings::GridLines.get());
    EXPECT_THROW(FlushSettings(), FileError);
    EXPECT_EQ(ReadFile(path("big.ini")), content);
}

TEST_F(Common, LanguageFileIsReadAgainWhenItChanges) {
    const auto restore = qScopeGuard([programDir = ProgramDir()] { SetProgramDir(programDir); });
    SetProgramDir(DataDir());
    EnsureFolder(AppPath("lang"));
    WriteFile(AppPath("lang") + "own.lng", "\xEF\xBB\xBF[Other]\nKey=A\\nB\nOdd=Error");
    EXPECT_EQ(Translate("other", "KEY", " Own "), "A\nB");
    EXPECT_EQ(TranslateDef("Other", "Odd", " Own ", "fallback"), "fallback");

    WriteFile(AppPath("lang") + "own.lng", "[Other]\nKey=changed");
    EXPECT_TRUE(QTest::qWaitFor([] { return Translate("Other", "Key", " Own ") == "changed"; }));
}

} // namespace
} // namespace karvon

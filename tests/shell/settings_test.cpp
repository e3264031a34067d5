/*
 * Runs the settings dialog from the real main window, with a scripted user operating its widgets
 * by object name. Every test goes through the two fixture helpers: one leaves the dialog
 * unconfirmed, the other presses OK last. The callback runs while the dialog is open, so checks
 * inside it see the dialog's own state. Checks after the helper returns see what was kept, in the
 * ini file, the settings or the window.
 */
#include "foundation/common/files.h"
#include "foundation/common/paths.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/settings/refuelling.h"
#include "foundation/common/units.h"
#include "shell/settings/settings_dialog.h"
#include "shell/shell_test.h"
#include "support/small_disk.h"
#include "trips/rates/travel_rates.h"
#include "ui/grid/grid_view.h"

#include <QtWidgets>

#include <unistd.h>

namespace karvon {
namespace {

using namespace test;
using testing::ElementsAre;

class SettingsDialog : public ShellTest {
protected:
    // Confirming with a missing export folder produces a message that it will be created. Making
    // the folder first keeps that message out of tests that compare messages.
    SettingsDialog() { EnsureFolder(ExportDir()); }

    void edit(const std::function<void(QDialog&)>& operate) {
        // The window opens only on the first use, so a test can add vehicles and set settings
        // beforehand. A window that is already open is kept.
        if (!window_)
            start();
        // The callback has to be queued before the command runs, because the dialog opens and
        // closes within that command. Returning without a press of OK counts as a cancel.
        user_.willUse<TfmNastaveni>(operate);
        run(Command::Settings);
    }

    void editAndConfirm(const std::function<void(QDialog&)>& operate) {
        edit([&](QDialog& dialog) {
            operate(dialog);
            Click(dialog, "btOk");
        });
    }

    QString savedText(const QString& section, const QString& key) {
        return IniFile::parse(ReadFile(path("karvon.ini"))).value(section, key).value_or("<none>");
    }
};

TEST_F(SettingsDialog, SavesWhatItShowsAndNothingOnCancel) {
    // These two values are never touched in the dialog. They must come back from it unchanged, as
    // 15 and 3 in the table below.
    settings::DefaultVatRate.set(15);
    settings::DefaultStation.set(3);
    editAndConfirm([](QDialog& dialog) {
        auto& index = Find<QListWidget>(dialog, "lbNastaveni");
        for (int page = 0; page < index.count(); ++page) {
            index.setCurrentRow(page);
            Snapshot(dialog, "settings " + QString::number(page));
        }
        Click(dialog, "cbMrizka");
        // The letter is dropped and the digits stay, so "1x20" is saved as 120.
        Type(dialog, "edKMU", "1x20");
    });
    // The defaults button is pressed but not confirmed, so Mrizka must still be 1 and PocetZaloh
    // 10. Confirmed further down, the same button turns both into 0.
    edit([](QDialog& dialog) { Click(dialog, "btStandardObecne"); });
    const char* expected[][3] = {{"obecne", "Mrizka", "1"},
                                 {"obecne", "PocetZaloh", "10"},
                                 {"vozidla", "UdrzbaKm", "120"},
                                 {"cerpani", "StandardniPumpa", "3"},
                                 {"dph", "VychoziSazbaDPH", "15"},
                                 {"lokalizace", "Jazyk", "<none>"},
                                 {"lokalizace", "Kodovani", "<none>"},
                                 {"lokalizace", "Mena", "<none>"}};
    for (const auto& [section, key, value] : expected)
        EXPECT_EQ(savedText(section, key), value) << key;

    editAndConfirm([](QDialog& dialog) { Click(dialog, "btStandardObecne"); });
    EXPECT_EQ(savedText("obecne", "Mrizka"), "0");
    EXPECT_EQ(savedText("obecne", "PocetZaloh"), "0");
}

TEST_F(SettingsDialog, APastedDistanceHorizonKeepsItsDigitsAsTypingDoes) {
    editAndConfirm([](QDialog& dialog) {
        // A paste reaches the inner line edit in one piece and not key by key, so the letter has
        // to be filtered there too: "3q4" becomes 34.
        QGuiApplication::clipboard()->setText("3q4");
        auto* field = Find<QSpinBox>(dialog, "edKMU").findChild<QLineEdit*>();
        field->selectAll();
        field->paste();
    });
    EXPECT_EQ(savedText("vozidla", "UdrzbaKm"), "34");
}

TEST_F(SettingsDialog, ALanguageAndAVehicleTakeEffectAtOnce) {
    addVehicle("Astra");
    const int other = addVehicle("Berlingo", {{"spz", "1A1"}});
    // Sets a period other than the default, so that the last check can show that confirming
    // brought the default back.
    start().selection().setPeriod({2026, 6});
    editAndConfirm([](QDialog& dialog) {
        auto& languages = Find<QListWidget>(dialog, "lbJazyky");
        languages.setCurrentItem(languages.findItems("Čeština", Qt::MatchExactly).value(0));
        Choose(dialog, "cboVozidlo", "Berlingo");
        Click(dialog, "cbSPZvSeznamuVozidel");
    });
    EXPECT_EQ(Find<QMenu>(*window_, "mmNastroje").title(), "&Nástroje");
    EXPECT_EQ(TextOf(*window_, "btnUkazPrehled"), "Přehled");
    EXPECT_EQ(TextOf(*window_, "cboObdobi"), "Poslední měsíc");
    EXPECT_EQ(TextOf(*window_, "cboAuto"), " [1A1] Berlingo");
    EXPECT_EQ(window_->selection().vehicle().id, other);
    EXPECT_EQ(window_->selection().period(), Period());
}

TEST_F(SettingsDialog, ShowsTheLanguageInUseAsChosen) {
    // Reads the selected items and not the current one, since a Qt list can have a current item
    // that is not selected.
    const auto chosen = [](const QDialog& dialog) {
        QStringList names;
        for (const QListWidgetItem* item : Find<QListWidget>(dialog, "lbJazyky").selectedItems())
            names << item->text();
        return names;
    };
    editAndConfirm([&](QDialog& dialog) {
        EXPECT_THAT(chosen(dialog), ElementsAre("English"));
        auto& languages = Find<QListWidget>(dialog, "lbJazyky");
        languages.setCurrentItem(languages.findItems("Čeština", Qt::MatchExactly).value(0));
    });
    edit([&](QDialog& dialog) {
        EXPECT_THAT(chosen(dialog), ElementsAre("Čeština"));
        EXPECT_THAT(TextOf(dialog, "lblJazyk").toStdString(), testing::HasSubstr("Čeština"));
    });
}

TEST_F(SettingsDialog, TheAverageIsShownInTheUnitAndStoredInLitres) {
    settings::MarkAboveAverage.set(true);
    settings::AverageConsumption.set(8.09);
    editAndConfirm([](QDialog& dialog) {
        EXPECT_TRUE(Find<QCheckBox>(dialog, "cbTolerance").isChecked());
        Click(dialog, "cbTolerance");
        // With the box unticked the field reads 8,00 and no longer the 8.09 set above. The later
        // conversions start from this 8.
        EXPECT_EQ(TextOf(dialog, "udPrumSpotreba"), "8,00");
    });
    edit([](QDialog& dialog) {
        Choose(dialog, "cboJednotkaSpotreby", "MPG (UK)");
        // 8 litres per 100 km are 282.48 / 8 = 35.31 miles per imperial gallon.
        EXPECT_EQ(TextOf(dialog, "udPrumSpotreba"), "35,31");
    });
    EXPECT_TRUE(MetricUnits()) << "Cancel brings the saved unit back";

    editAndConfirm([](QDialog& dialog) {
        Choose(dialog, "cboJednotkaSpotreby", "MPG (US)");
        // 8 litres are 235.21458 / 8 = 29.40 miles per US gallon, and six steps of 0.1 make 30.00.
        // The setting must then hold 235.21458 / 30, about 7.84 litres.
        Find<QDoubleSpinBox>(dialog, "udPrumSpotreba").stepBy(6);
    });
    EXPECT_NEAR(settings::AverageConsumption.get(), 235.21458 / 30, 1e-9);
    EXPECT_EQ(VolumeUnit(), "gal");
}

TEST_F(SettingsDialog, TheEuroGetsThreeDecimalsAndNoCurrencyIsTheSystems) {
    editAndConfirm([](QDialog& dialog) {
        Click(dialog, "cbMenaZeSystemu");
        Type(dialog, "cboMena", "€");
    });
    EXPECT_EQ(savedText("lokalizace", "DesMistaCenaL"), "3");
    EXPECT_EQ(savedText("lokalizace", "Mena"), "€");
    // An emptied currency removes the key instead of saving an empty text.
    editAndConfirm([](QDialog& dialog) { Type(dialog, "cboMena", ""); });
    EXPECT_EQ(savedText("lokalizace", "Mena"), "<none>");
}

TEST_F(SettingsDialog, ANewDatabaseFolderWaitsForTheNextStart) {
    const QString open = db_.path();
    user_.willChoose(path("elsewhere"));
    user_.willAnswerYes();
    editAndConfirm([](QDialog& dialog) {
        Click(dialog, "ledDBCestaVybrat");
        Type(dialog, "ledExportCesta", "");
        Type(dialog, "cboKodovani", "WIN1250");
    });
    EXPECT_EQ(user_.takeMessages().last(), lng::Dialogs("CharsetDBReconnect").text());
    // Backups follow the new database folder at once, while the open connection stays on the old
    // file.
    EXPECT_EQ(BackupDir(), path("elsewhere/backup/"));
    EXPECT_EQ(ExportDir(), path("export/"));
    EXPECT_EQ(db_.path(), open);
    EXPECT_TRUE(db_.isOpen());
}

TEST_F(SettingsDialog, TheColumnLayoutOfThisRunStaysAndTheNetPriceFollowsTheVatSetting) {
    start().showPage(PageId::Refuelling);
    // Looks the header up on each call, because `start` destroys the window and a kept pointer
    // would dangle.
    const auto columns = [this] { return Find<GridView>(*window_->page(PageId::Refuelling), "VSTS").header(); };
    constexpr int NetPrice = 10;
    columns()->resizeSection(0, 211);
    EXPECT_TRUE(columns()->isSectionHidden(NetPrice));

    editAndConfirm([](QDialog& dialog) { Click(dialog, "cbPlatceDPH"); });
    // Opening and cancelling the dialog must disturb neither the width nor the column just shown.
    edit([](QDialog&) {});
    EXPECT_EQ(columns()->sectionSize(0), 211);
    EXPECT_FALSE(columns()->isSectionHidden(NetPrice));

    // Each call saves the layout of the open window and builds a new one, so the width has to
    // survive being saved, restored and saved again.
    start();
    start();
    EXPECT_EQ(columns()->sectionSize(0), 211);
    editAndConfirm([](QDialog& dialog) { Click(dialog, "cbPlatceDPH"); });
    EXPECT_TRUE(columns()->isSectionHidden(NetPrice));
}

TEST_F(SettingsDialog, TheSelfEmployedModeIsKeptOnlyWhenConfirmedAndSurvivesARestart) {
    edit([](QDialog& dialog) { Find<QCheckBox>(dialog, "cbRezimOSVC").setChecked(true); });
    EXPECT_FALSE(IsSelfEmployedMode());
    editAndConfirm([](QDialog& dialog) { Find<QCheckBox>(dialog, "cbRezimOSVC").setChecked(true); });
    EXPECT_TRUE(IsSelfEmployedMode());

    start();
    edit([](QDialog& dialog) { EXPECT_TRUE(Find<QCheckBox>(dialog, "cbRezimOSVC").isChecked()); });
}

TEST_F(SettingsDialog, DeletesOneRememberedNoteOrWithShiftAll) {
    for (const QString note : {"a", "b", "c"})
        WriteSetting(settings::RefuellingNotesSection, note, note);
    edit([&](QDialog& dialog) {
        Choose(dialog, "cboPosledniTextyTankovani", "b");
        Click(dialog, "btSmazatPosledniTextyTankovani");
        // Checked while the dialog is still open: the deletion is written at once and does not
        // wait for OK.
        EXPECT_THAT(SettingsIni().keys(settings::RefuellingNotesSection), ElementsAre("a", "c"));
        user_.heldKeys = Qt::ShiftModifier;
        Click(dialog, "btSmazatPosledniTextyTankovani");
    });
    EXPECT_EQ(savedText(settings::RefuellingNotesSection, "c"), "<none>");
}

TEST_F(SettingsDialog, EachFolderIsMadeOrTheDialogSaysWhyNotAndKeepsTheSetting) {
    WriteFile(path("a file"), "x");
    EnsureFolder(path("closed"));
    QFile::setPermissions(path("closed"), QFile::ReadOwner | QFile::ExeOwner);
    // Gives the write right back however the test ends, so that the folder can be cleaned up.
    const auto reopen = qScopeGuard(
        [this] { QFile::setPermissions(path("closed"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    const test::SmallDisk disk;

    const QString notAFolder = " cannot be used (a part of the path is not a folder).";
    // `message` is all messages of one confirmation joined by '|', so an empty one means that the
    // dialog said nothing.
    struct Case {
        const char* field;
        QString folder;
        QString message;
        bool made;
    };
    std::vector<Case> cases{
        {"ledExportCesta", path("new/export"), "The folder for exports does not exist and will be created.", true},
        {"ledExportCesta", path("export"), "", true},
        {"ledExportCesta", path("a file/export"), "The folder " + path("a file/export") + notAFolder, false},
        {"ledExportCesta", path("a file"), "The folder " + path("a file") + notAFolder, false},
        {"ledBkpCesta", path("new/backup"), "", true},
        {"ledBkpCesta", path("a file/backup"), "The folder " + path("a file/backup") + notAFolder, false},
        {"ledDBCesta", path("a file/data"), "The folder " + path("a file/data") + notAFolder, false},
    };
    // Rights hold nobody back who runs as root; a disk that takes no writes holds back everyone.
    if (geteuid() != 0)
        cases.push_back({"ledExportCesta", path("closed/export"),
                         "Karvon has no right to write in " + path("closed/export") + '.', false});
    if (disk.available()) {
        const QString folder = disk.readOnlyFolder() + "/export";
        cases.push_back(
            {"ledExportCesta", folder, "The folder " + folder + " is on a disk that takes no writes.", false});
    }

    for (const Case& row : cases) {
        SCOPED_TRACE(row.folder.toStdString());
        editAndConfirm([&](QDialog& dialog) { Type(dialog, row.field, row.folder); });
        EXPECT_EQ(user_.takeMessages().join('|'), row.message);
        EXPECT_EQ(QFileInfo(row.folder).isDir(), row.made);
        const std::map<QString, QString> keys{
            {"ledExportCesta", "export"}, {"ledBkpCesta", "zalohy"}, {"ledDBCesta", "databaze"}};
        // The path is saved, with a slash added, even when the folder could not be made.
        EXPECT_EQ(savedText("adresare", keys.at(row.field)), row.folder + '/');
        // Returns to the standard folders, so that an unusable folder from this row is not
        // reported again in the next.
        editAndConfirm([](QDialog& dialog) { Click(dialog, "btStandardAdresare"); });
    }
}

} // namespace
} // namespace karvon

/*
 * Pins down the words in which failures of the system reach the user. The first test asks for the
 * reason of single error codes in three languages. The second provokes real failures with files
 * and folders, catches the FileError and compares the whole message, so it also covers which path
 * the error carries.
 */
#include "foundation/common/files.h"
#include "foundation/common/zip_writer.h"
#include "foundation/lang/failure_texts.h"
#include "foundation/lang/texts.h"
#include "support/app_test.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

namespace karvon {
namespace {

using SystemReasons = test::AppTest;

TEST_F(SystemReasons, AreToldInTheLanguageOfTheInterface) {
    // One error code with its text in each language. Codes that mean the same to a user share a
    // text, such as ENOSPC and EDQUOT.
    struct Case {
        int code;
        QString english, czech, slovak;
    };
    const std::vector<Case> cases{
        {ENOSPC, "there is no space left on the disk", "na disku už není místo", "na disku už nie je miesto"},
        {EDQUOT, "there is no space left on the disk", "na disku už není místo", "na disku už nie je miesto"},
        {EACCES, "access is not allowed", "přístup není povolen", "prístup nie je povolený"},
        {EPERM, "access is not allowed", "přístup není povolen", "prístup nie je povolený"},
        {EROFS, "the disk takes no writes", "na disk nelze zapisovat", "na disk nemožno zapisovať"},
        {ENOTDIR, "a part of the path is not a folder", "část cesty není složka", "časť cesty nie je priečinok"},
        {ENOENT, "no such file or folder", "soubor nebo složka neexistuje", "súbor alebo priečinok neexistuje"},
        {EFBIG, "the file is too large", "soubor je příliš velký", "súbor je príliš veľký"},
        {EMFILE, "too many files are open", "je otevřeno příliš mnoho souborů", "je otvorených príliš veľa súborov"},
        {ENFILE, "too many files are open", "je otevřeno příliš mnoho souborů", "je otvorených príliš veľa súborov"},
    };
    // Pairs each language with a pointer to the member that holds its texts, so one loop can
    // compare all three columns of the table.
    for (const auto& [language, pick] : std::vector<std::pair<QString, QString Case::*>>{
             {"english", &Case::english}, {"czech", &Case::czech}, {"slovak", &Case::slovak}}) {
        SetCurrentLanguage(language);
        for (const Case& reason : cases)
            EXPECT_EQ(SystemReason(reason.code), reason.*pick) << language << ": " << std::strerror(reason.code);
        // The rest in the system's words, which name what users hardly meet.
        EXPECT_EQ(SystemReason(EXDEV), QString::fromLocal8Bit(std::strerror(EXDEV))) << language;
    }
}

TEST_F(SystemReasons, OfFailedReadsAndWritesAreToldInTheLanguageOfTheInterface) {
    // A plain file stands where a folder is expected, so every path below it fails with the same
    // reason, a part of the path that is not a folder.
    const QString blocker = path("export");
    WriteFile(blocker, "not a folder");
    SetCurrentLanguage("czech");
    // Whether the folder is to be made or written into, it is the folder that cannot be used.
    const std::vector<std::pair<std::function<void()>, QString>> writes{
        {[&] { WriteFile(blocker + "/logbook.csv", "x"); }, blocker},
        {[&] { EnsureFolder(blocker); }, blocker},
        {[&] { EnsureFolder(blocker, FileAccess::Private); }, blocker},
        {[&] { EnsureFolder(blocker + "/pack"); }, blocker + "/pack"},
        {[&] { WriteZip(blocker + "/pack.zip", {{.file = path("nothing"), .name = "nothing"}}); }, blocker},
    };
    // The folder beside each write is the one that the message must name: for a file it is the
    // folder around it, for "/pack" the new folder itself. The zip is also given an entry that
    // does not exist, yet the message must still be about the target folder.
    for (const auto& [write, folder] : writes) {
        try {
            write();
            // A call that throws nothing would otherwise pass unnoticed, as the comparison is made
            // only in the handler.
            ADD_FAILURE() << "written under a file";
        } catch (const FileError& error) {
            EXPECT_EQ(FileFailureText(error), QString("Složku %1 nelze použít (část cesty není složka).").arg(folder));
        }
    }
    try {
        ReadFile(path("missing.csv"));
        ADD_FAILURE() << "read a missing file";
    } catch (const FileError& error) {
        EXPECT_EQ(FileFailureText(error), path("missing.csv") + ": soubor nebo složka neexistuje");
    }
}

} // namespace
} // namespace karvon

#include "foundation/common/leftovers.h"

#include "foundation/common/paths.h"
#include "foundation/common/process.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace karvon {
namespace {

QByteArray ReadSmallFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ? file.read(4096) : QByteArray();
}

/// Tells this start of the machine from the earlier ones, in which the same process may have started at the same time.
QString BootMark() {
    static const QString mark = [] {
        QString id = QString::fromLatin1(ReadSmallFile("/proc/sys/kernel/random/boot_id")).left(8).toLower();
        return QRegularExpression("[0-9a-f]{8}").match(id).hasMatch() ? id : QString(8, u'0');
    }();
    return mark;
}

/// When the process started, in ticks of the clock since the machine started; none when it does not run.
std::optional<QString> StartOf(qint64 pid) {
    // "pid (name) state …", where the name may hold any character; the start is the twenty-second field.
    const QByteArray line = ReadSmallFile(QString("/proc/%1/stat").arg(pid));
    const qsizetype nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0)
        return {};
    const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
    if (fields.size() < 20 || fields[0] == "Z" || fields[0] == "X")
        return {};
    return QString::fromLatin1(fields[19]);
}

/// Matches a marked name after its prefix: the process, its start and the machine's start.
const QRegularExpression& MarkPattern() {
    static const QRegularExpression pattern("^(\\d+)-(\\d+)-([0-9a-f]{8})-");
    return pattern;
}

/// The file inside a folder that holds its mark.
constexpr char MarkFileName[] = ".karvon-run";

enum class Run { Unknown, Ours, Running, Ended };

/// Whose an entry is, and the mark that says so.
std::pair<Run, QString> RunOf(const QFileInfo& entry, const QString& prefix) {
    // The match keeps the text that it was given, which a view would not.
    QRegularExpressionMatch match = MarkPattern().match(entry.fileName().mid(prefix.size()));
    if (!match.hasMatch() && entry.isDir())
        match = MarkPattern().match(QString::fromLatin1(ReadSmallFile(entry.filePath() + '/' + MarkFileName)) + '-');
    if (!match.hasMatch())
        return {Run::Unknown, {}};
    const QString mark = match.captured(0).chopped(1);
    if (mark == RunMark())
        return {Run::Ours, mark};
    if (match.captured(3) != BootMark())
        return {Run::Ended, mark};
    return {RunMarkOf(match.captured(1).toLongLong()) == mark ? Run::Running : Run::Ended, mark};
}

} // namespace

QString RunMark() {
    static const QString mark = RunMarkOf(QCoreApplication::applicationPid()).value_or(QString());
    return mark;
}

std::optional<QString> RunMarkOf(qint64 pid) {
    const std::optional<QString> start = StartOf(pid);
    if (!start)
        return {};
    return QString("%1-%2-%3").arg(pid).arg(*start, BootMark());
}

QString MarkedName(const QString& prefix) {
    return prefix + RunMark() + '-' + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

bool MarkAsThisRuns(const QString& folder) {
    QFile file(folder + '/' + MarkFileName);
    const QByteArray mark = RunMark().toLatin1();
    return !mark.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(mark) == mark.size() &&
           file.flush();
}

namespace {

/// Gives `from` the name `to` unless something already bears it.
bool RenameUnlessTaken(const QString& from, const QString& to) {
    return ::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, QFile::encodeName(to).constData(),
                       RENAME_NOREPLACE) == 0;
}

} // namespace

QString NewShortMarkedFolder(const QString& parent, const QString& prefix) {
    const QDir folder(parent);
    const QString made = folder.filePath(MarkedName(prefix));
    if (::mkdir(QFile::encodeName(made).constData(), S_IRWXU) != 0)
        return {};
    if (!MarkAsThisRuns(made))
        return made;
    constexpr QStringView Letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr int NameLength = 6;
    constexpr int Tries = 100;
    for (int attempt = 0; attempt < Tries; ++attempt) {
        QString name = prefix;
        for (int letter = 0; letter < NameLength; ++letter)
            name += Letters[QRandomGenerator::global()->bounded(int(Letters.size()))];
        const QString shortPath = folder.filePath(name);
        if (RenameUnlessTaken(made, shortPath))
            return shortPath;
        if (errno != EEXIST)
            break;
    }
    return made;
}

namespace {

/// The folders that files were written aside into since the start, a line each.
constexpr char AsideFoldersName[] = ".karvon-aside-folders";

std::mutex asideFoldersLock;
/// What the file of the folders holds, once read.
std::optional<std::set<QString>> asideFolders;

QString AsideFoldersFile() {
    return DataDir().isEmpty() ? QString() : DataDir() + AsideFoldersName;
}

QStringList RememberedAsideFolders() {
    QFile file(AsideFoldersFile());
    if (AsideFoldersFile().isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

/// Whether `folder` is `outer` or lies within it.
bool Within(const QString& folder, const QString& outer) {
    const QString whole = QDir::cleanPath(outer);
    const QString inner = QDir::cleanPath(folder);
    return !whole.isEmpty() && (inner == whole || inner.startsWith(whole + '/'));
}

/// The program's own folders, which the start always clears; a work folder made within one goes whole with what the
/// run wrote into it.
bool IsProgramsOwn(const QString& folder) {
    const QString owned[]{QDir::tempPath(), DataDir(),      ConfiguredDatabaseDir(),
                          BackupDir(),      TemplatesDir(), ExportDir()};
    return std::ranges::any_of(owned, [&](const QString& outer) { return Within(folder, outer); });
}

/// Adds the folder to the file before anything is written into it, for good even when the program is killed next.
/// Where the data folder cannot be written, nothing is remembered, and the file is written all the same. The
/// temporary folder's work folders are cleared whole by their names.
void RememberAsideFolder(const QString& folder) {
    if (Within(folder, QDir::tempPath()))
        return;
    const std::lock_guard lock(asideFoldersLock);
    if (!asideFolders) {
        const QStringList remembered = RememberedAsideFolders();
        asideFolders.emplace(remembered.begin(), remembered.end());
    }
    if (AsideFoldersFile().isEmpty() || folder.contains(u'\n') || asideFolders->contains(folder))
        return;
    const int descriptor = ::open(QFile::encodeName(AsideFoldersFile()).constData(),
                                  O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0)
        return;
    const QByteArray line = folder.toUtf8() + '\n';
    if (::write(descriptor, line.constData(), size_t(line.size())) == line.size() && ::fdatasync(descriptor) == 0)
        asideFolders->insert(folder);
    ::close(descriptor);
}

} // namespace

QString AsidePathIn(const QString& folder) {
    const QString absolute = QDir(folder).absolutePath();
    RememberAsideFolder(absolute);
    return QDir(absolute).filePath(MarkedName(AsideFilePrefix));
}

void RemoveMarkedFolder(const QString& folder, const QString& prefix) {
    const QString marked = QFileInfo(folder).absoluteDir().filePath(MarkedName(prefix));
    QDir(RenameUnlessTaken(folder, marked) ? marked : folder).removeRecursively();
}

void RemoveLeftovers(const QString& folder, const QString& prefix, bool ownToo) {
    const QFileInfoList entries = QDir(folder).entryInfoList({prefix + '*'}, QDir::AllEntries | QDir::NoSymLinks |
                                                                                 QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const auto [run, mark] = RunOf(entry, prefix);
        if (entry.ownerId() != ::getuid() || !(run == Run::Ended || (ownToo && run == Run::Ours)))
            continue;
        if (!entry.isDir()) {
            QFile::remove(entry.filePath());
            continue;
        }
        // A browser that a killed run started may outlive it for a moment, writing into the folder.
        if (run == Run::Ended)
            EndProgramsOfRun(mark, entry.filePath());
        // Under a name of this run's: the mark inside goes first, and what a straggler writes there meanwhile must not
        // keep the folder for good.
        RemoveMarkedFolder(entry.filePath(), prefix);
    }
}

void RemoveLeftoversOfEndedRuns() {
    for (const char* prefix : {PdfFolderPrefix, PackFolderPrefix, CheckFolderPrefix})
        RemoveLeftovers(QDir::tempPath(), prefix);
    // A file written aside lies beside its target: a settings file, a database copy, a backup, a template, an export,
    // or a file in a folder that the user chose.
    const std::lock_guard lock(asideFoldersLock);
    const QStringList remembered = RememberedAsideFolders();
    QStringList folders = remembered;
    folders << DataDir() << ConfiguredDatabaseDir() << BackupDir() << TemplatesDir() << ExportDir();
    std::set<QString> cleared;
    for (const QString& folder : std::as_const(folders)) {
        if (!folder.isEmpty() && cleared.insert(QDir::cleanPath(folder)).second)
            RemoveLeftovers(folder, AsideFilePrefix);
    }
    if (AsideFoldersFile().isEmpty())
        return;
    // No instance but this one uses the data folder, and it has written nothing aside yet. A folder that is away, on a
    // disk not mounted now, is cleared at a start that finds it back; one of the program's own that is gone was a
    // work folder, removed whole. Of those away, the latest few are kept, which bounds the list.
    constexpr qsizetype MostAway = 50;
    QStringList awayFolders;
    for (const QString& folder : remembered) {
        if (!QFileInfo(folder).isDir() && !IsProgramsOwn(folder))
            awayFolders << folder;
    }
    QByteArray away;
    for (const QString& folder : awayFolders.mid(std::max<qsizetype>(0, awayFolders.size() - MostAway)))
        away += folder.toUtf8() + '\n';
    asideFolders.reset();
    if (away.isEmpty()) {
        QFile::remove(AsideFoldersFile());
        return;
    }
    // Written aside by hand, as the writers that would do it remember folders under the lock held here. Where that
    // fails, they are remembered no longer, as where the data folder cannot be written at all.
    const QByteArray aside = QFile::encodeName(QDir(DataDir()).filePath(MarkedName(AsideFilePrefix)));
    const int descriptor = ::open(aside.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    const bool written = descriptor >= 0 && ::write(descriptor, away.constData(), size_t(away.size())) == away.size() &&
                         ::fdatasync(descriptor) == 0;
    if (descriptor >= 0)
        ::close(descriptor);
    if (!written || ::rename(aside.constData(), QFile::encodeName(AsideFoldersFile()).constData()) != 0) {
        ::unlink(aside.constData());
        QFile::remove(AsideFoldersFile());
    }
}

} // namespace karvon

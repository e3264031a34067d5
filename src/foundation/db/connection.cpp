#include "foundation/db/connection.h"

#include "foundation/common/files.h"
#include "foundation/common/leftovers.h"
#include "foundation/common/paths.h"
#include "foundation/common/settings/general.h"
#include "foundation/db/client.h"
#include "foundation/db/services.h"
#include "foundation/db/transaction.h"
#include "foundation/lang/texts.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtEndian>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvon::db {
namespace {

constexpr quint32 PageSize = 8192;

QByteArray ClientFileName(const QString& path) {
    // The client library would take what precedes a colon for a host name.
    if (path.contains(':'))
        throw DatabaseError(lng::Dialogs("DBPathHasColon").format(path));
    PrepareClientEnvironment();
    return QFile::encodeName(path);
}

/// The engine finds a lost or overwritten page only when a read reaches it, such as the trips of one vehicle, and until
/// then writes into the file as if it were whole. Every page that the page inventories mark as used has a header that
/// names its type and its own number; a page of zeros, or one written elsewhere, has not.
struct PageDamage {
    qint64 count = 0;
    qint64 first = 0;
    qint64 blank = 0; ///< Of them, pages of zeros, which a kill or a full disk leaves where nothing refers to them.
};

PageDamage ScanPages(QFile& file, qint64 pageSize) {
    enum PageType : uchar { Header = 1, Inventory = 2, LastType = 10 };
    constexpr qint64 NumberOffset = 12;
    constexpr qint64 BitsOffset = 28;
    const qint64 pagesInFile = file.size() / pageSize;
    const qint64 pagesPerInventory = (pageSize - BitsOffset) * 8;
    if (pagesInFile < 2 || pagesPerInventory <= 0)
        return {};
    const uchar* const pages = file.map(0, pagesInFile * pageSize);
    if (!pages)
        return {};
    const auto unmap = qScopeGuard([&] { file.unmap(const_cast<uchar*>(pages)); });

    const auto inventoryOf = [&](qint64 sequence) { return sequence == 0 ? 1 : sequence * pagesPerInventory - 1; };
    const auto fits = [&](qint64 number, PageType type) {
        const uchar* page = pages + number * pageSize;
        quint32 written = 0;
        std::memcpy(&written, page + NumberOffset, sizeof(written));
        const bool typeFits = type != 0 ? page[0] == type : page[0] > Inventory && page[0] <= LastType;
        return typeFits && written == number;
    };
    PageDamage damage;
    const auto note = [&](qint64 number) {
        if (damage.count++ == 0)
            damage.first = number;
    };
    for (qint64 sequence = 0; inventoryOf(sequence) < pagesInFile; ++sequence) {
        const qint64 inventory = inventoryOf(sequence);
        if (!fits(inventory, Inventory)) {
            note(inventory);
            continue;
        }
        const uchar* bits = pages + inventory * pageSize + BitsOffset;
        const qint64 firstPage = sequence * pagesPerInventory;
        const qint64 lastPage = std::min(firstPage + pagesPerInventory, pagesInFile);
        for (qint64 number = firstPage; number < lastPage; ++number) {
            const qint64 bit = number - firstPage;
            // A set bit is a free page.
            if (bits[bit >> 3] & (1 << (bit & 7)))
                continue;
            const bool isInventory = number == inventory || number == inventoryOf(sequence + 1);
            const PageType expected = number == 0 ? Header : isInventory ? Inventory : PageType(0);
            if (!fits(number, expected)) {
                note(number);
                damage.blank += pages[number * pageSize] == 0 && expected == PageType(0);
            }
        }
    }
    return damage;
}

/// Copies a file without its bytes passing through the program, which takes a large database a fraction of the time.
/// Throws `FileError` when the file cannot be read, `WriteError` when the copy finds no room or no rights.
void CopyWithinTheSystem(const QString& source, const QString& target) {
    const int input = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (input < 0)
        throw FileError(source, errno);
    const auto closeInput = qScopeGuard([&] { ::close(input); });
    const int output = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (output < 0)
        throw WriteError(target, errno);
    const auto closeOutput = qScopeGuard([&] { ::close(output); });
    struct stat status {};
    if (::fstat(input, &status) != 0)
        throw FileError(source, errno);
    for (off_t left = status.st_size; left > 0;) {
        const ssize_t copied = ::copy_file_range(input, nullptr, output, nullptr, size_t(left), 0);
        if (copied > 0) {
            left -= copied;
            continue;
        }
        const int failure = copied == 0 ? EIO : errno;
        // Some file systems copy only by reading and writing.
        if (failure == EXDEV || failure == ENOSYS || failure == EOPNOTSUPP || failure == EINVAL) {
            if (QFile::remove(target) && QFile::copy(source, target))
                return;
            ThrowWhenUnwritable(QFileInfo(target).absolutePath());
        }
        throw WriteError(target, failure);
    }
}

} // namespace

std::optional<QString> FindDamagedPages(QFile& file, qint64 pageSize, const BlankPagesUnused& unused) {
    const PageDamage damage = ScanPages(file, pageSize);
    if (damage.count == 0 || (damage.blank == damage.count && unused && unused()))
        return std::nullopt;
    return lng::Dialogs("DBFilePagesDamaged").format(damage.count, damage.first);
}

std::optional<QString> FindDamagedPages(const QString& path, const BlankPagesUnused& unused) {
    constexpr qint64 PageSizeOffset = 16;
    QFile file(path);
    quint16 pageSize = 0;
    if (!file.open(QIODevice::ReadOnly) || !file.seek(PageSizeOffset) ||
        file.read(reinterpret_cast<char*>(&pageSize), sizeof(pageSize)) != sizeof(pageSize))
        return std::nullopt;
    return FindDamagedPages(file, qFromLittleEndian(pageSize), unused);
}

bool CopyReadsEveryPage(const QString& path) {
    // A copy that finds no room is told as such: it says nothing of the file.
    const QString folder = NewTempFolder(CheckFolderPrefix);
    const auto removeFolder = qScopeGuard([&] { QDir(folder).removeRecursively(); });
    const QString copy = QDir(folder).filePath("check.fdb");
    CopyWithinTheSystem(path, copy);
    try {
        // The engine's check follows every page that the catalogue, a pointer page, an index or a blob refers to, and
        // fails on one that lies beyond the end of the file.
        return ValidatesWithoutErrors(copy);
    } catch (const Error&) {
        return false;
    }
}

QString DbAdminPassword() {
    return settings::DbAdminPassword.get();
}

Connection::~Connection() {
    rollBackAll();
    if (isOpen())
        isc_detach_database(Status(), &handle_);
}

void Connection::setPath(const QString& path) {
    close();
    path_ = QFileInfo(path).absoluteFilePath();
}

void Connection::open() {
    if (isOpen())
        return;
    const QByteArray file = ClientFileName(path_);
    const QByteArray parameters = AttachParameters();
    Status status;
    isc_attach_database(status, 0, file, &handle_, static_cast<short>(parameters.size()), parameters);
    ConfineEngine();
    status.check();
    ++generation_;
    startRevision();
}

void Connection::checkIntact() {
    // The engine takes a file's length for its size, so a file cut short opens and fails only at the first read of a
    // lost page. The first page inventory knows the lowest free page, and a file that ends before it may have lost its
    // end. A full disk leaves the same sign: the pages were taken but never written, and nothing refers to them.
    // The engine's check of every page, record and index tells the two apart; on a copy, since the engine writes even
    // while it only reads.
    constexpr qint64 InventoryPage = 1;
    constexpr char InventoryType = 2;
    constexpr qint64 LowestFreeOffset = 16;
    const char items[]{isc_info_page_size, isc_info_end};
    std::array<char, 16> answer{};
    Status status;
    isc_database_info(status, &handle_, sizeof(items), items, static_cast<short>(answer.size()), answer.data());
    status.check();
    if (answer[0] != isc_info_page_size)
        return;
    const qint64 pageSize =
        isc_vax_integer(answer.data() + 3, static_cast<short>(isc_vax_integer(answer.data() + 1, 2)));
    QFile file(path_);
    if (pageSize <= 0 || !file.open(QIODevice::ReadOnly) || !file.seek(InventoryPage * pageSize))
        return;
    const QByteArray inventory = file.read(LowestFreeOffset + sizeof(quint32));
    if (inventory.size() < LowestFreeOffset + qsizetype(sizeof(quint32)) || inventory[0] != InventoryType)
        return;
    quint32 lowestFree = 0;
    std::memcpy(&lowestFree, inventory.constData() + LowestFreeOffset, sizeof(lowestFree));
    const qint64 needed = qint64(lowestFree) * pageSize;
    if (needed > file.size() && !CopyReadsEveryPage(path_))
        throw DatabaseError(lng::Dialogs("DBFileCutShort").format(file.size() / (1024 * 1024), needed / (1024 * 1024)),
                            isc_io_read_err, true);
    const auto unused = [this] { return CopyReadsEveryPage(path_); };
    if (const std::optional<QString> damage = FindDamagedPages(file, pageSize, unused))
        throw DatabaseError(*damage, isc_io_read_err, true);
}

void Connection::create() {
    close();
    const QByteArray file = ClientFileName(path_);
    EnsureFolder(QFileInfo(path_).absolutePath());
    QFile::remove(path_);

    QByteArray parameters = AttachParameters();
    AppendNumber(parameters, isc_dpb_page_size, PageSize);
    AppendParameter(parameters, isc_dpb_set_db_charset, "UTF8");
    AppendNumber(parameters, isc_dpb_force_write, 1);
    Status status;
    isc_create_database(status, 0, file, &handle_, static_cast<short>(parameters.size()), parameters, 0);
    ConfineEngine();
    status.check();
    // The engine makes its files readable by the group, whatever the umask.
    MakePrivate(path_);
    ++generation_;
    startRevision();
}

void Connection::close() {
    if (!isOpen())
        return;
    rollBackAll();
    Status status;
    isc_detach_database(status, &handle_);
    status.check();
}

void Connection::drop() {
    open(); // A connection that a failed job left closed must not make the deletion a silent no-op.
    rollBackAll();
    Status status;
    isc_drop_database(status, &handle_);
    status.check();
}

void Connection::startRevision() {
    static std::atomic<qint64> lastRevision;
    revision_ = ++lastRevision;
}

void Connection::rollBackAll() {
    while (!transactions_.empty())
        transactions_.back()->rollback();
}

} // namespace karvon::db

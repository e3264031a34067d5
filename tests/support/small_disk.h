#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <utility>

namespace karvon::test {

/// Two small disks for as long as it lives: one that can be filled to the last byte, and one that takes no writes,
/// whoever runs the tests. They are mounted in a mount namespace of their own, which a helper process holds, and
/// reached through that process's view of the files, so that the real writers meet the real errors. Where the system
/// allows no such namespace, `available()` is false.
class SmallDisk {
public:
    SmallDisk();
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool available() const { return !root_.isEmpty(); }
    /// Why it is not available.
    const QString& failure() const { return failure_; }

    /// An empty folder on the disk that `fill` fills; give each writer its own.
    QString folder(const QString& name) const;
    /// A folder on the disk that takes no writes.
    QString readOnlyFolder() const;
    /// Writes until no byte more fits.
    void fill() const;

    /// Runs the test that calls it once more, inside the disks' own namespace, where `temporaryFolder` on them is the
    /// temporary folder: Qt resolves the path of its temporary folder, which this process's view of the disks loses.
    /// Returns the run's exit code and output; see `FullTemporaryFolder`.
    std::pair<int, QString> rerunWithTemporaryFolder(const QString& temporaryFolder) const;

private:
    QTemporaryDir mounts_;
    QProcess holder_;
    QString root_;
    QString failure_;
};

/// In a test run by `rerunWithTemporaryFolder`, the temporary folder to use; empty otherwise.
QString FullTemporaryFolder();

} // namespace karvon::test

/// For the start of a test that needs the disks.
#define KARVON_NEED_SMALL_DISK(disk)                                                                                   \
    if (!(disk).available())                                                                                           \
    GTEST_SKIP() << qPrintable((disk).failure())

#pragma once

// Where exports go and how they get there. Every failure throws.

#include "report/format.h"

#include <QByteArray>
#include <QString>

namespace karvon::report {

/// "<export folder>/<safe name> (<date and time>).<extension>"
QString ExportPath(const QString& name, Format format);

/// Square brackets turned into round ones, since spreadsheets mistake them for a link to a file.
QString WithRoundBrackets(QString name);

/// A file written under a temporary name in its target's folder, which is created when missing.
/// Until `commit` an older target stays whole, and without it nothing is left behind.
class FileAside {
public:
    explicit FileAside(const QString& target);
    ~FileAside();
    Q_DISABLE_COPY_MOVE(FileAside)

    /// Where to write.
    const QString& path() const { return path_; }
    const QString& target() const { return target_; }
    void commit();

private:
    QString target_;
    QString path_;
};

/// Writes a whole file or none, creating its folder when missing.
void SaveExportFile(const QString& path, const QByteArray& content);

} // namespace karvon::report

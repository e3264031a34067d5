/*
 * Keeps the settings file as one parsed copy in memory that typed reads and writes go through.
 * `OpenSettings` fills it, `ReadSetting` and `WriteSetting` turn its text into values and back
 * without touching the disk, and `FlushSettings` saves it when its text differs from what was last
 * loaded or saved. `OpenSettings` must come first: it replaces the whole state, so anything
 * written before it is lost.
 */
#include "foundation/common/settings/setting.h"

#include "foundation/common/error.h"
#include "foundation/common/files.h"

#include <QFile>
#include <QLocale>

#include <cmath>

namespace karvon {
namespace {

struct SettingsFile {
    QString path;
    IniFile ini;
    // The serialized `ini` as of the last load or save. It is not the raw content of the file, so
    // a mere difference in layout causes no write.
    QByteArray flushed;
    /// Set when a file exists that could not be read, and must therefore not be replaced by our defaults.
    std::optional<FileError> readFailure;
    std::optional<qint64> refusedSize;
};

SettingsFile& File() {
    static SettingsFile file;
    return file;
}

// Text that does not fit `T` gives nullopt, which lets the caller fall back to its default. A bool
// may be true or false in any letter case, or a whole number where 0 is false; a double may have a
// decimal comma, so "24,5" reads as 24.5.
template <typename T>
std::optional<T> Parse(QString text) {
    bool ok = false;
    if constexpr (std::is_same_v<T, QString>) {
        return text;
    } else if constexpr (std::is_same_v<T, bool>) {
        text = text.toLower();
        if (text == "true" || text == "false")
            return text == "true";
        const bool value = text.toInt(&ok) != 0;
        return ok ? std::optional(value) : std::nullopt;
    } else if constexpr (std::is_same_v<T, int>) {
        const int value = text.toInt(&ok);
        return ok ? std::optional(value) : std::nullopt;
    } else {
        const double value = text.replace(',', '.').toDouble(&ok);
        return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
    }
}

} // namespace

IniFile& SettingsIni() {
    return File().ini;
}

void OpenSettings(const QString& path) {
    SettingsFile& file = File() = {.path = path};
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        const FileError failure = SystemFileError(path, source.errorString());
        // A file that does not exist is no failure: the defaults apply and a later flush may
        // create it.
        if (source.exists())
            file.readFailure = failure;
    } else if (QByteArray content = source.read(SettingsFileLimit + 1); content.size() > SettingsFileLimit) {
        // The read stops one byte past the limit, which proves the excess without loading the
        // rest. The larger figure is kept in case `size()` reports less than was read.
        file.refusedSize = std::max(source.size(), qint64(content.size()));
        file.readFailure = FileError(path, QString("larger than %1 MB, left as it is").arg(SettingsFileLimit >> 20));
    } else {
        file.ini = IniFile::parse(content);
    }
    file.flushed = file.ini.serialize();
}

std::optional<qint64> RefusedSettingsSize() {
    return File().refusedSize;
}

void FlushSettings() {
    SettingsFile& file = File();
    const QByteArray content = file.ini.serialize();
    if (file.path.isEmpty() || content == file.flushed)
        return;
    // Tested after the comparison, so a file that could not be read raises its error only once
    // there is a change to save.
    if (file.readFailure)
        throw *file.readFailure;
    WriteFile(file.path, content, FileAccess::Private);
    // Not reached when the write throws, so the next flush tries again.
    file.flushed = content;
}

template <typename T>
std::optional<T> ReadSetting(const QString& section, const QString& key) {
    const std::optional<QString> text = SettingsIni().value(section, key);
    return text ? Parse<T>(*text) : std::nullopt;
}

// A double is written with a decimal point and the fewest digits that read back as the same value,
// a bool as 1 or 0.
template <typename T>
void WriteSetting(const QString& section, const QString& key, const T& value) {
    if constexpr (std::is_same_v<T, QString>)
        SettingsIni().setValue(section, key, value);
    else if constexpr (std::is_same_v<T, double>)
        SettingsIni().setValue(section, key, QString::number(value, 'f', QLocale::FloatingPointShortest));
    else
        SettingsIni().setValue(section, key, QString::number(static_cast<int>(value)));
}

// The template bodies are visible only here, so each type that a `Setting` uses needs its
// instantiation below, or the program does not link.
template std::optional<bool> ReadSetting(const QString&, const QString&);
template std::optional<int> ReadSetting(const QString&, const QString&);
template std::optional<double> ReadSetting(const QString&, const QString&);
template std::optional<QString> ReadSetting(const QString&, const QString&);
template void WriteSetting(const QString&, const QString&, const bool&);
template void WriteSetting(const QString&, const QString&, const int&);
template void WriteSetting(const QString&, const QString&, const double&);
template void WriteSetting(const QString&, const QString&, const QString&);

} // namespace karvon

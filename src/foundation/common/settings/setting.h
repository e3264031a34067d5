#pragma once

#include "foundation/common/ini_file.h"

#include <type_traits>

namespace karvon {

/// `karvon.ini` in memory; empty until `OpenSettings`. Changes reach the disk with `FlushSettings`.
IniFile& SettingsIni();

/// Many times the largest settings file the program writes. A larger one is damaged or not ours, and reading it
/// would cost the memory of a database.
inline constexpr qint64 SettingsFileLimit = 4 << 20;

/// A missing, unreadable or damaged file gives the defaults, and so does one larger than `SettingsFileLimit`.
void OpenSettings(const QString& path);

/// The size of the file that `OpenSettings` refused as too large, if it did. That file is never written over.
std::optional<qint64> RefusedSettingsSize();

/// Writes the file in one step when something changed. Throws `FileError`.
void FlushSettings();

// Typed access to keys whose names are composed at run time. `T` is bool, int, double or QString; a value that is
// not of that type counts as missing.
template <typename T>
std::optional<T> ReadSetting(const QString& section, const QString& key);
template <typename T>
void WriteSetting(const QString& section, const QString& key, const T& value);

/// One key of the settings file. Each is declared once, in the headers of this folder.
template <typename T>
struct Setting {
    const char* section;
    const char* key;
    std::conditional_t<std::is_same_v<T, QString>, const char*, T> fallback{};

    std::optional<T> stored() const { return ReadSetting<T>(section, key); }
    T get() const { return stored().value_or(T(fallback)); }
    void set(const T& value) const { WriteSetting<T>(section, key, value); }
    void remove() const { SettingsIni().removeKey(section, key); }
};

} // namespace karvon

/*
 * Finds the texts of the interface in the language files and picks the words that depend on a
 * count or a month. A lookup goes from TextKey through Translate to LanguageFile, which caches
 * each parsed file for the life of the program and lets Refresh read it again when its time or
 * size has changed. A missing key yields "Error" and is reported to the handler, if one is set.
 */
#include "foundation/lang/texts.h"

#include "foundation/common/formats.h"
#include "foundation/common/paths.h"
#include "foundation/common/settings/general.h"

#include <QDeadlineTimer>
#include <QDir>

#include <cmath>
#include <map>

namespace karvon {
namespace {

const QString MissingText = QStringLiteral("Error");

std::function<void(const QString&, const QString&)> missingTextHandler;

struct CachedFile {
    IniFile ini;
    QDateTime modified;
    // No file has this size, so the first Refresh parses even when the file is missing and its
    // time is as invalid as the default one.
    qint64 size = -1;
    /// Asking the file system for each of a report's thousands of texts would cost more than the report.
    QDeadlineTimer trustedUntil;
};

void Refresh(CachedFile& cached, const QString& language) {
    const QFileInfo info(LangFilePath(language));
    // Set before the early return, so that an unchanged file is left alone for another half second
    // too. An edit can take that long to show.
    cached.trustedUntil.setRemainingTime(std::chrono::milliseconds(500));
    if (info.lastModified() == cached.modified && info.size() == cached.size)
        return;
    QFile file(info.filePath());
    cached.ini = IniFile::parse(info.isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    cached.modified = info.lastModified();
    cached.size = info.size();
}

} // namespace

QString LangFilePath(const QString& language) {
    const QString name = language.trimmed();
    if (name.isEmpty())
        return {};
    // A name may come with its suffix: "Czech.lng" is cut to "Czech" and gets ".lng" back. The
    // lower-case spelling is tried second, for file systems that tell the cases apart.
    const QString fileName = QFileInfo(name).completeBaseName() + ".lng";
    for (const QString& candidate : {fileName, fileName.toLower()}) {
        if (QFile::exists(AppPath("lang") + candidate))
            return AppPath("lang") + candidate;
    }
    return {};
}

QStringList InstalledLanguages() {
    QStringList names;
    for (const QFileInfo& file : QDir(AppPath("lang")).entryInfoList({"*.lng"}, QDir::Files, QDir::Name))
        names << file.completeBaseName();
    return names;
}

// A new entry starts with an expired timer, so its first use reads the file. Map entries do not
// move, so the reference stays valid, but a later call may refresh what it refers to.
const IniFile& LanguageFile(const QString& language) {
    static std::map<QString, CachedFile> files;
    CachedFile& cached = files[language];
    if (cached.trustedUntil.hasExpired())
        Refresh(cached, language);
    return cached.ini;
}

QString Translate(const QString& section, const QString& key, const QString& language) {
    if (std::optional<QString> text = LanguageFile(language).value(section, key))
        return text->replace(QLatin1String("\\n"), QLatin1String("\n"));
    if (missingTextHandler)
        missingTextHandler(section, key);
    return MissingText;
}

QString TranslateDef(const QString& section, const QString& key, const QString& language, const QString& fallback) {
    const QString text = Translate(section, key, language);
    return text.isEmpty() || text == MissingText ? fallback : text;
}

bool LanguageIsCzech() {
    const QString value = LanguageFile().value("Translation", "cs").value_or(QString());
    return value == "1" || value.compare("true", Qt::CaseInsensitive) == 0;
}

QString WebLanguage() {
    return LanguageFile().value("Translation", "WebLng").value_or("en");
}

QString LangCharset() {
    return LanguageFile().value("Translation", "Charset").value_or("UTF8");
}

void SetMissingTextHandler(std::function<void(const QString&, const QString&)> handler) {
    missingTextHandler = std::move(handler);
}

QString TextKey::menuText() const {
    if (isNull())
        return {};
    return fallback ? TranslateDef(section, key, CurrentLanguage(), fallback) : Translate(section, key);
}

QString TextKey::text() const {
    QString found = menuText();
    // The section's name decides, so a new menu section has to begin with "Menu" for its labels to
    // lose the "&".
    return QLatin1String(section).startsWith(QLatin1String("Menu")) ? WithoutMnemonic(found) : found;
}

QString WithoutMnemonic(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        // The character after "&" is copied without being examined: "&Save && Exit" becomes "Save
        // & Exit". An "&" at the very end has nothing to mark and is kept.
        if (text[at] == u'&' && at + 1 < text.size())
            ++at;
        plain += text[at];
    }
    return plain;
}

QString CountWord(qsizetype count, const CountForms& forms) {
    const qsizetype size = count < 0 ? -count : count;
    if (size == 1)
        return forms.one;
    return size >= 2 && size <= 4 ? forms.few : forms.many;
}

QString CountText(qsizetype count, const CountForms& forms) {
    return FormatNumber(static_cast<double>(count), 0) + ' ' + CountWord(count, forms);
}

QString CountText(double value, int decimals, const CountForms& forms) {
    // With no decimals 2.5 rounds to 3 and takes the form for 2 to 4; with one decimal it takes
    // the decimal form.
    if (decimals <= 0)
        return CountText(static_cast<qsizetype>(std::llround(value)), forms);
    return FormatFixed(value, decimals) + ' ' + forms.decimal.text();
}

QString ItemWord(qsizetype count) {
    return CountWord(count, counted::Items);
}

QString ItemCountText(qsizetype count) {
    return GroupedCount(count) + ' ' + ItemWord(count);
}

QString MonthName(int month) {
    // Holds keys rather than strings, so the static array still follows a change of language.
    static constexpr std::array names{
        lng::Other("January"),   lng::Other("February"), lng::Other("March"),    lng::Other("April"),
        lng::Other("May"),       lng::Other("June"),     lng::Other("July"),     lng::Other("August"),
        lng::Other("September"), lng::Other("October"),  lng::Other("November"), lng::Other("December"),
    };
    if (month < 1 || month > 12)
        return {};
    return settings::SystemMonthNames.get() ? CapitalizeFirst(FormatLocale().standaloneMonthName(month))
                                            : names[month - 1].text();
}

} // namespace karvon

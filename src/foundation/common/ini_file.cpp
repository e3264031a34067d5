#include "foundation/common/ini_file.h"

#include <algorithm>

namespace karvon {
namespace {

bool SameName(const QString& left, const QString& right) {
    return left.compare(right, Qt::CaseInsensitive) == 0;
}

QString LookupKey(const QString& section, const QString& key) {
    return (section + '\n' + key).toCaseFolded();
}

QString OneLine(QString text) {
    return text.replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ').trimmed();
}

} // namespace

IniFile IniFile::parse(const QByteArray& content) {
    QString text = QString::fromUtf8(content);
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);

    IniFile ini;
    Section* section = nullptr;
    for (const QString& rawLine : text.replace('\r', '\n').split('\n', Qt::SkipEmptyParts)) {
        const QString line = rawLine.trimmed();
        const qsizetype equals = line.indexOf('=');
        if (line.startsWith('[') && line.endsWith(']')) {
            section = &ini.ensureSection(line.mid(1, line.size() - 2).trimmed());
        } else if (section && line.startsWith(';')) {
            section->lines.push_back({{}, line});
        } else if (section && equals > 0) {
            Line entry{line.left(equals).trimmed(), line.mid(equals + 1).trimmed()};
            const QString lookup = LookupKey(section->name, entry.key);
            if (ini.values_.contains(lookup))
                continue;
            ini.values_.insert(lookup, entry.value);
            section->lines.push_back(std::move(entry));
        }
    }
    return ini;
}

QByteArray IniFile::serialize(const QString& lineEnd) const {
    QString text;
    for (const Section& section : sections_) {
        if (!text.isEmpty())
            text += lineEnd;
        text += '[' + section.name + ']' + lineEnd;
        for (const Line& line : section.lines)
            text += (line.key.isEmpty() ? line.value : line.key + '=' + line.value) + lineEnd;
    }
    return text.toUtf8();
}

QStringList IniFile::sections() const {
    QStringList names;
    for (const Section& section : sections_)
        names << section.name;
    return names;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList names;
    const Section* found = findSection(section);
    if (!found)
        return names;
    for (const Line& line : found->lines) {
        if (!line.key.isEmpty())
            names << line.key;
    }
    return names;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    const auto found = values_.constFind(LookupKey(section, key));
    return found == values_.cend() ? std::nullopt : std::optional(*found);
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    const Line entry{OneLine(key), OneLine(value)};
    if (entry.key.isEmpty())
        return;
    std::vector<Line>& lines = ensureSection(section).lines;
    const auto found = std::ranges::find_if(lines, [&](const Line& line) { return SameName(line.key, entry.key); });
    if (found == lines.end())
        lines.push_back(entry);
    else
        found->value = entry.value;
    values_.insert(LookupKey(section, entry.key), entry.value);
}

void IniFile::removeKey(const QString& section, const QString& key) {
    if (values_.remove(LookupKey(section, key)))
        std::erase_if(ensureSection(section).lines, [&](const Line& line) { return SameName(line.key, key); });
}

void IniFile::removeSection(const QString& section) {
    for (const QString& key : keys(section))
        values_.remove(LookupKey(section, key));
    if (!sectionIndex_.remove(section.toCaseFolded()))
        return;
    std::erase_if(sections_, [&](const Section& s) { return SameName(s.name, section); });
    sectionIndex_.clear();
    for (size_t i = 0; i < sections_.size(); ++i)
        sectionIndex_.insert(sections_[i].name.toCaseFolded(), i);
}

const IniFile::Section* IniFile::findSection(const QString& name) const {
    const auto found = sectionIndex_.constFind(name.toCaseFolded());
    return found == sectionIndex_.cend() ? nullptr : &sections_[*found];
}

IniFile::Section& IniFile::ensureSection(const QString& name) {
    if (const Section* found = findSection(name))
        return sections_[size_t(found - sections_.data())];
    sectionIndex_.insert(name.toCaseFolded(), sections_.size());
    return sections_.emplace_back(Section{name, {}});
}

} // namespace karvon

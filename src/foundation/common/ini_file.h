#pragma once

#include <QHash>
#include <QStringList>

#include <optional>
#include <vector>

namespace karvon {

/// INI text in memory. Names are matched without regard to case, order and comments are kept, and values are raw:
/// nothing is quoted or escaped. Of two equal keys the first counts.
class IniFile {
public:
    /// Accepts any bytes: UTF-8 with or without a byte-order mark and either line end. Other lines are skipped.
    static IniFile parse(const QByteArray& content);
    QByteArray serialize(const QString& lineEnd = "\n") const;

    QStringList sections() const;
    QStringList keys(const QString& section) const;
    std::optional<QString> value(const QString& section, const QString& key) const;

    /// Line breaks cannot be stored and become blanks.
    void setValue(const QString& section, const QString& key, const QString& value);
    void removeKey(const QString& section, const QString& key);
    void removeSection(const QString& section);

private:
    /// A comment has no key.
    struct Line {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        std::vector<Line> lines;
    };

    Section& ensureSection(const QString& name);
    const Section* findSection(const QString& name) const;

    std::vector<Section> sections_;
    /// Where each section stands in `sections_`, by its case-folded name, so that a file of many sections loads
    /// in one pass.
    QHash<QString, size_t> sectionIndex_;
    QHash<QString, QString> values_;
};

} // namespace karvon

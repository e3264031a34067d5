#pragma once

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace karvon {

/// INI text in memory. Names are matched without regard to case, order and comments are kept, and values are raw:
/// nothing is quoted or escaped. Of two equal keys the first counts.
///
/// The file's bytes are kept once, and every name and value is a stretch of them, so that a file takes little more
/// memory than its size and loads in one pass however many sections it has.
class IniFile {
public:
    /// Accepts any bytes: UTF-8 with or without a byte-order mark and either line end. Other lines are skipped.
    /// Bytes that are not UTF-8 are read as replacement characters but written back as they stood.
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
    static constexpr uint32_t None = UINT32_MAX;

    /// A stretch of `text_`.
    struct Span {
        uint32_t offset = 0;
        uint32_t size = 0;
    };
    /// A comment has no key and keeps its text as the value; a removed line belongs to no section. The lines of a
    /// section are chained in their order.
    struct Line {
        Span key;
        Span value;
        uint32_t section = None;
        uint32_t next = None;
    };
    struct Section {
        Span name;
        uint32_t first = None;
        uint32_t last = None;
        bool removed = false;
    };

    /// Ids by the hash of their case-folded name, open addressing. Ids that were removed stay until the next load;
    /// the caller's match tells them apart.
    class NameIndex {
    public:
        template <typename Matches>
        uint32_t find(uint32_t hash, const Matches& matches) const;
        void insert(uint32_t hash, uint32_t id);

    private:
        struct Slot {
            uint32_t hash = 0;
            uint32_t id = None;
        };
        void grow();

        std::vector<Slot> slots_;
        size_t used_ = 0;
    };

    QString text(Span span) const;
    Span append(const QString& text);

    uint32_t findSection(const QString& foldedName) const;
    uint32_t findLine(uint32_t section, const QString& foldedKey) const;
    /// `stored` is where the name already stands in `text_`.
    uint32_t ensureSection(const QString& name, std::optional<Span> stored = {});
    void appendLine(uint32_t section, Line line, uint32_t keyHash);

    QByteArray text_;
    std::vector<Section> sections_;
    std::vector<Line> lines_;
    NameIndex sectionIndex_;
    NameIndex lineIndex_;
};

} // namespace karvon

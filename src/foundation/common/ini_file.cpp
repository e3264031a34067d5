/*
 * Keeps INI text as one byte buffer, with sections and lines as small records that point into it
 * by offset. Parsing fills the records in one pass. A lookup folds the name's case, hashes it,
 * probes an index and compares the decoded name only where the hashes agree. Changes append new
 * bytes to the buffer and redirect the record, while removals only mark it, so the ids held by the
 * indexes and chains stay valid. Writing out walks each section's chain and passes over what is
 * marked.
 */
#include "foundation/common/ini_file.h"

#include <QHashFunctions>

#include <algorithm>
#include <cstring>
#include <utility>

namespace karvon {
namespace {

// The pair goes first, so that a Windows line end becomes one blank and not two. Trimming matches
// what `parse` would do to the text on the next load.
QString OneLine(QString text) {
    return text.replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ').trimmed();
}

// The index picks slots by the low bits, so the high bits are folded down into them before the
// upper half is cut off.
uint32_t Mixed(size_t hash) {
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdULL;
    hash ^= hash >> 33;
    return static_cast<uint32_t>(hash);
}

uint32_t NameHash(const QString& foldedName) {
    return Mixed(qHash(foldedName, QHashSeed::globalSeed()));
}

// The section takes part in the hash, so that a key repeated in many sections does not pile up in
// one run of slots. The key must be case-folded in the same way for storing and for searching.
uint32_t KeyHash(uint32_t section, const QString& foldedKey) {
    return Mixed(qHash(foldedKey, QHashSeed::globalSeed()) ^ (size_t(section) * 0x9e3779b97f4a7c15ULL));
}

/// The length of the UTF-8 sequence that starts with `lead`; a stray byte counts as one.
int SequenceLength(uchar lead) {
    if (lead >= 0xf0)
        return 4;
    if (lead >= 0xe0)
        return 3;
    if (lead >= 0xc0)
        return 2;
    return 1;
}

/// Whether these bytes are one white-space character, as `QString::trimmed` sees it.
bool IsBlank(const char* data, qsizetype size) {
    // As Latin-1, 0x85 and 0xA0 would count as spaces, but alone they are not valid UTF-8, hence
    // the ASCII limit.
    if (size == 1)
        return QChar::isSpace(uchar(data[0])) && uchar(data[0]) < 0x80;
    const QString character = QString::fromUtf8(data, size);
    return character.size() == 1 && character[0] != QChar::ReplacementCharacter && character[0].isSpace();
}

bool IsByteOrderMark(const char* data, qsizetype size) {
    return size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0;
}

} // namespace

// Probes from the hash's slot onwards until an empty one. The loop ends because `insert` always
// leaves empty slots. An id that `matches` refuses, such as a removed one, does not stop the
// search.
template <typename Matches>
uint32_t IniFile::NameIndex::find(uint32_t hash, const Matches& matches) const {
    if (slots_.empty())
        return None;
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.id == None)
            return None;
        if (slot.hash == hash && matches(slot.id))
            return slot.id;
    }
}

void IniFile::NameIndex::insert(uint32_t hash, uint32_t id) {
    // Keeps the table at most three quarters full. Of 16 slots, 12 may be used (12 * 4 = 48), and
    // the 13th entry (52 > 48) doubles the table first. An empty table grows on its first entry.
    if ((used_ + 1) * 4 > slots_.size() * 3)
        grow();
    const size_t mask = slots_.size() - 1;
    size_t i = hash & mask;
    while (slots_[i].id != None)
        i = (i + 1) & mask;
    slots_[i] = {hash, id};
    ++used_;
}

// Sizes go 16, 32, 64 and so on: the mask in `find` and `insert` works only for powers of two. The
// stored hashes spare decoding the names again, and `insert` counts `used_` anew.
void IniFile::NameIndex::grow() {
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(std::max<size_t>(16, slots_.size() * 2)));
    used_ = 0;
    for (const Slot& slot : old) {
        if (slot.id != None)
            insert(slot.hash, slot.id);
    }
}

IniFile IniFile::parse(const QByteArray& content) {
    IniFile ini;
    ini.text_ = content;
    const char* data = content.constData();
    // Offsets are 32 bits; no settings or language file comes near that.
    const qsizetype end = std::min<qsizetype>(content.size(), None);
    ini.lines_.reserve(size_t(std::count(data, data + end, '\n')) + 1);

    // Strips blanks at both ends of a byte range, moving by whole characters so that no UTF-8
    // sequence is split.
    const auto trimmed = [&](qsizetype from, qsizetype to) {
        while (from < to) {
            const qsizetype length = std::min<qsizetype>(SequenceLength(uchar(data[from])), to - from);
            if (!IsBlank(data + from, length))
                break;
            from += length;
        }
        // Steps back over continuation bytes to the lead byte. For "x" followed by C2 A0, it goes
        // from A0 to C2, sees a no-break space and cuts both bytes.
        while (from < to) {
            qsizetype start = to - 1;
            while (start > from && to - start < 4 && (uchar(data[start]) & 0xc0) == 0x80)
                --start;
            if (!IsBlank(data + start, to - start))
                break;
            to = start;
        }
        return Span{uint32_t(from), uint32_t(to - from)};
    };

    // Until the first section header this stays None, and comments and keys are skipped.
    uint32_t section = None;
    // Up to two marks are skipped, as this reader always did.
    qsizetype next = 0;
    for (int mark = 0; mark < 2 && IsByteOrderMark(data + next, end - next); ++mark)
        next += 3;
    while (next < end) {
        const qsizetype start = next;
        while (next < end && data[next] != '\n' && data[next] != '\r')
            ++next;
        // The increment steps over the line break. The two characters of "\r\n" thus yield an
        // extra empty line, which the next check drops.
        const Span line = trimmed(start, next++);
        if (line.size == 0)
            continue;
        const char* first = data + line.offset;
        const char* equals = static_cast<const char*>(std::memchr(first, '=', line.size));
        // Tested before the equals sign, so "[a=b]" is a section named "a=b".
        if (first[0] == '[' && first[line.size - 1] == ']') {
            const Span name = trimmed(line.offset + 1, line.offset + line.size - 1);
            // A header that repeats an earlier name, in whatever case, continues that section, and
            // its lines join the same chain.
            section = ini.ensureSection(ini.text(name), name);
        } else if (section != None && first[0] == ';') {
            ini.appendLine(section, {.value = line}, 0);
        } else if (section != None && equals && equals > first) {
            const auto at = qsizetype(equals - data);
            const Span key = trimmed(line.offset, at);
            const QString folded = ini.text(key).toCaseFolded();
            // A later duplicate is not stored at all, so `serialize` does not write it back.
            if (ini.findLine(section, folded) == None)
                ini.appendLine(section, {.key = key, .value = trimmed(at + 1, line.offset + line.size)},
                               KeyHash(section, folded));
        }
    }
    return ini;
}

// Copies names and values as bytes without decoding them. The layout is made anew: blanks around
// the equals sign go, and one empty line separates sections, so "[s]" and " a = 1 " come out as
// "[s]" and "a=1".
QByteArray IniFile::serialize(const QString& lineEnd) const {
    const QByteArray end = lineEnd.toUtf8();
    QByteArray bytes;
    bytes.reserve(text_.size() + qsizetype(sections_.size() + lines_.size()) * end.size());
    const auto add = [&](Span span) { bytes.append(text_.constData() + span.offset, span.size); };
    for (const Section& section : sections_) {
        if (section.removed)
            continue;
        if (!bytes.isEmpty())
            bytes += end;
        bytes += '[';
        add(section.name);
        bytes += ']' + end;
        for (uint32_t id = section.first; id != None; id = lines_[id].next) {
            const Line& line = lines_[id];
            // A removed line stays linked, as the chain leads through it to the lines that follow.
            if (line.section == None)
                continue;
            if (line.key.size > 0) {
                add(line.key);
                bytes += '=';
            }
            add(line.value);
            bytes += end;
        }
    }
    return bytes;
}

QStringList IniFile::sections() const {
    QStringList names;
    for (const Section& section : sections_) {
        if (!section.removed)
            names << text(section.name);
    }
    return names;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList names;
    const uint32_t found = findSection(section.toCaseFolded());
    if (found == None)
        return names;
    for (uint32_t id = sections_[found].first; id != None; id = lines_[id].next) {
        if (lines_[id].section != None && lines_[id].key.size > 0)
            names << text(lines_[id].key);
    }
    return names;
}

// A missing key gives nothing, while "a=" gives an empty text.
std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    const uint32_t found = findSection(section.toCaseFolded());
    const uint32_t line = found == None ? None : findLine(found, key.toCaseFolded());
    return line == None ? std::nullopt : std::optional(text(lines_[line].value));
}

// A key that is blank after cleaning is ignored before the section is looked up, so no empty
// section arises from it.
void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    const QString name = OneLine(key);
    if (name.isEmpty())
        return;
    const QString text = OneLine(value);
    const uint32_t owner = ensureSection(section);
    const QString folded = name.toCaseFolded();
    if (const uint32_t found = findLine(owner, folded); found != None) {
        // An equal value adds no bytes. A changed one is appended, and the old bytes stay in the
        // buffer unused.
        if (this->text(lines_[found].value) != text)
            lines_[found].value = append(text);
        return;
    }
    const Span storedKey = append(name);
    appendLine(owner, {.key = storedKey, .value = append(text)}, KeyHash(owner, folded));
}

// Without a section the line no longer matches in `findLine`. Setting the key again therefore adds
// a new line at the section's end.
void IniFile::removeKey(const QString& section, const QString& key) {
    const uint32_t found = findSection(section.toCaseFolded());
    if (const uint32_t line = found == None ? None : findLine(found, key.toCaseFolded()); line != None)
        lines_[line].section = None;
}

// The lines are left as they are, since they can be reached only through their section. A section
// added later under this name gets a new id and starts empty.
void IniFile::removeSection(const QString& section) {
    if (const uint32_t found = findSection(section.toCaseFolded()); found != None)
        sections_[found].removed = true;
}

QString IniFile::text(Span span) const {
    // The decoder would drop a byte-order mark that starts a name; inside a file it is a character like any other.
    const char* start = text_.constData() + span.offset;
    qsizetype marks = 0;
    while (IsByteOrderMark(start + 3 * marks, span.size - 3 * marks))
        ++marks;
    return QString(marks, QChar::ByteOrderMark) + QString::fromUtf8(start + 3 * marks, span.size - 3 * marks);
}

// Growing may move the buffer, which is why spans hold offsets and not pointers.
IniFile::Span IniFile::append(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    const Span span{uint32_t(text_.size()), uint32_t(bytes.size())};
    text_ += bytes;
    return span;
}

// Expects a name that is already case-folded, as it is compared with the folded stored one.
uint32_t IniFile::findSection(const QString& foldedName) const {
    return sectionIndex_.find(NameHash(foldedName), [&](uint32_t id) {
        return !sections_[id].removed && text(sections_[id].name).toCaseFolded() == foldedName;
    });
}

uint32_t IniFile::findLine(uint32_t section, const QString& foldedKey) const {
    return lineIndex_.find(KeyHash(section, foldedKey), [&](uint32_t id) {
        const Line& line = lines_[id];
        return line.section == section && line.key.size > 0 && text(line.key).toCaseFolded() == foldedKey;
    });
}

// With `stored`, the parser's section names point at the bytes already loaded instead of being
// appended a second time.
uint32_t IniFile::ensureSection(const QString& name, std::optional<Span> stored) {
    const QString folded = name.toCaseFolded();
    if (const uint32_t found = findSection(folded); found != None)
        return found;
    const auto id = uint32_t(sections_.size());
    sections_.push_back({.name = stored ? *stored : append(name)});
    sectionIndex_.insert(NameHash(folded), id);
    return id;
}

// The id is the line's place in `lines_`, where the sections may be mixed, so order within a
// section comes from the chain alone. A comment has no key and stays out of the index, which makes
// its hash irrelevant.
void IniFile::appendLine(uint32_t section, Line line, uint32_t keyHash) {
    const auto id = uint32_t(lines_.size());
    line.section = section;
    lines_.push_back(line);
    Section& owner = sections_[section];
    if (owner.last == None)
        owner.first = id;
    else
        lines_[owner.last].next = id;
    owner.last = id;
    if (line.key.size > 0)
        lineIndex_.insert(keyHash, id);
}

} // namespace karvon

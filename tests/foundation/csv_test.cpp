#include "foundation/common/csv.h"
#include "foundation/common/formats.h"
#include "support/app_test.h"

namespace karvon {
namespace {

using Csv = test::AppTest;

TEST_F(Csv, DecodesEveryEncoding) {
    using enum TextEncoding;
    const struct {
        const char* hex;
        TextEncoding choice;
        const char* text;
        const char* name;
    } cases[] = {
        {"c5a1c5a5", Automatic, "šť", "UTF-8"},
        {"efbbbfc5a1c5a5", Automatic, "šť", "UTF-8 (BOM)"},
        {"9a9d", Automatic, "šť", "Windows-1250"},
        {"fffe61016501", Automatic, "šť", "UTF-16 LE (BOM)"},
        {"feff01610165", Automatic, "šť", "UTF-16 BE (BOM)"},
        {"61006200", Automatic, "ab", "UTF-8"},
        {"b9bb", Iso88592, "šť", "ISO-8859-2"},
        {"61016501", Utf16Le, "šť", "UTF-16 LE"},
        {"01610165", Utf16Be, "šť", "UTF-16 BE"},
        {"", Automatic, "", "UTF-8"},
    };
    for (const auto& c : cases) {
        const DecodedText decoded = DecodeText(QByteArray::fromHex(c.hex), c.choice);
        EXPECT_EQ(decoded.text, c.text) << c.hex;
        EXPECT_EQ(decoded.encodingName, c.name) << c.hex;
    }
    EXPECT_EQ(DecodeText("{%encoding iso-8859-2}\xB9", Automatic).encodingName, "ISO-8859-2");
}

TEST_F(Csv, SplitsOutsideQuotesOnly) {
    const CsvRecords records = SplitCsvLines(u"a;\"x\r\n\"\"y\"\r\n\nb\rc\n");
    EXPECT_EQ(records.lines, QStringList({"a;\"x\r\n\"\"y\"", "", "b", "c"}));
    EXPECT_EQ(records.openQuoteLine, 0);
    EXPECT_EQ(SplitCsvFields(u" a ;\"b;\"\"c\"\"\";\"\";", u';'), QStringList({"a", "b;\"c\"", "", ""}));
    EXPECT_EQ(SplitCsvFields(u"5\" disc;x", u';'), QStringList{"5 disc;x"});

    EXPECT_EQ(DetectDelimiter({"a;b,c"}), u';');
    EXPECT_EQ(DetectDelimiter({"\"a;;\",b\tc"}), u',');
    EXPECT_EQ(DetectDelimiter({"a\tb"}), u'\t');
    EXPECT_EQ(DetectDelimiter({}), u';');
}

// A quote still open at the end names the line where it opened, counting line breaks inside quotes too.
TEST_F(Csv, FindsTheQuoteThatNeverCloses) {
    const std::pair<const char16_t*, qsizetype> cases[] = {
        {u"a;b\r\n1;Shell \"Praha 5\r\n2;x\r\n3;y\r\n", 2},
        {u"a;\"x\r\ny\";b\n\rc;\"d", 4},
        {u"a;\"\"\"", 1},
        {u"a;\"\"\"\"\n", 0},
        {u"\"a\r\n\r\nb\"\r\n", 0},
        // A doubled quote on a later line does not move where the open one began.
        {u"a;\"x\n\"\"y\nz", 1},
    };
    for (const auto& [text, line] : cases)
        EXPECT_EQ(SplitCsvLines(text).openQuoteLine, line) << QString::fromUtf16(text).toStdString();
}

// A quote from the middle of a field that runs over a line break takes the rows up to the next such quote with it.
// Quoted fields that begin with their quote may hold line breaks; a quote inside a field may stay on its line.
TEST_F(Csv, FindsAStrayQuoteThatRunsOverLines) {
    const std::pair<const char16_t*, qsizetype> cases[] = {
        {u"a;b\r\n1;Shell \"Praha 5\r\n2;x\r\n3;Shell \"Brno\r\n4;y\r\n", 2},
        {u"a;b\n1;x\n2,5\" tyre\n3;y\n4;2\" rim\n", 3},
        {u"a;b\n1;Shell \"Praha 5\" a.s.\n2;\"x\ny\"\n3;  \"p\nq\"\n4,\"r\n\"\n5\t\"s\n\"", 0},
        {u"a;\"\"\"x\ny\"", 0},
    };
    for (const auto& [text, line] : cases)
        EXPECT_EQ(SplitCsvLines(text).strayQuoteLine, line) << QString::fromUtf16(text).toStdString();
}

TEST_F(Csv, NormalisesHeadersAndPlates) {
    EXPECT_EQ(NormalizeHeader(" ČÁSTKA (Kč) Ľôß "), "castka (kc) los");
    EXPECT_EQ(NormalizePlate(" 1ab 23-45č"), "1AB2345");
}

TEST_F(Csv, ReadsTheCommonDateNotations) {
    for (const char* text :
         {"31.12.2024", "2024-12-31T08:15:00", "31/12/2024", "31.12.24", "2024.12.31", " 31.12.2024 10:30"})
        EXPECT_EQ(ParseImportDate(text), QDate(2024, 12, 31)) << text;
    EXPECT_EQ(ParseImportDate("1.2.99"), QDate(2099, 2, 1));
    for (const char* text : {"", "1. 2. 2024", "30.2.2024", "12/31/2024", "1.2", "-1.2.2024", "Datum"})
        EXPECT_EQ(ParseImportDate(text), std::nullopt) << text;

    SetFormatLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(ParseImportDate("12/31/2024"), QDate(2024, 12, 31));
}

} // namespace
} // namespace karvon

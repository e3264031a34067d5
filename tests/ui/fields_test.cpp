#include "support/app_test.h"
#include "support/widgets.h"
#include "ui/fields/date_fields.h"
#include "ui/fields/lookup_fields.h"
#include "ui/fields/text_fields.h"

#include <QSignalSpy>
#include <QTest>

namespace karvon {
namespace {

using namespace test;
using Fields = AppTest;

TEST_F(Fields, NumbersTakeOnlyWhatBelongsToThem) {
    QWidget window;
    auto* digits = new DigitsField("digits", 4, &window);
    auto* amount = new AmountField("amount", 8, &window);
    Show(window);

    Type(window, "digits", "-1a2,3456");
    EXPECT_EQ(digits->value(), 1234);
    Type(window, "amount", "12.5,0x");
    EXPECT_EQ(amount->text(), "12,50");
    EXPECT_TRUE(amount->isModified());

    for (const auto& [pasted, kept] : {std::pair{"1 234,50 Kč", "1234,50"},
                                       {"1,234.50", "1234,50"},
                                       {"12.50", "12,50"},
                                       {"1.234.567", "1234567"},
                                       {"1234567890", "12345678"}}) {
        amount->clear();
        amount->insert(pasted);
        EXPECT_EQ(amount->text(), kept) << pasted;
    }
    for (const auto& [pasted, kept] : {std::pair{"12,5 km", 12}, {"12.50", 12}, {"1.234", 1234}}) {
        digits->clear();
        digits->insert(pasted);
        EXPECT_EQ(digits->value(), kept) << pasted;
    }
}

// An amount shown rounded comes back whole until its text changes; a figure that the form works out comes back as
// shown.
TEST_F(Fields, AnAmountComesBackAsItWasGivenUntilItsTextChanges) {
    QWidget window;
    auto* rate = new AmountField("rate", 10, &window);
    Show(window);

    const double stored = 76.43 / 30'000;
    rate->setTrimmedValue(stored, 6);
    EXPECT_EQ(rate->text(), "0,002548");
    EXPECT_EQ(rate->value(), stored);
    rate->setValue(stored, 2);
    EXPECT_EQ(rate->value(), stored);

    Type(window, "rate", "0,002548");
    EXPECT_EQ(rate->value(), 0.002548);
    rate->setRoundedValue(stored, 6);
    EXPECT_EQ(rate->value(), 0.002548);
    rate->setValue(std::nullopt);
    EXPECT_EQ(rate->optionalValue(), std::nullopt);
}

TEST_F(Fields, ARefusedKeyIsNoEdit) {
    DigitsField field("digits", 3);
    field.setValue(123);
    const QSignalSpy edits(&field, &QLineEdit::textEdited);
    QTest::keyClick(&field, '4');
    field.selectAll();
    QTest::keyClick(&field, 'x');
    EXPECT_EQ(field.value(), 123);
    EXPECT_EQ(edits.count(), 0);
}

TEST_F(Fields, LimitsBindTheUserButNeverCutLoadedText) {
    TextField line("line", 3);
    line.setValue("abcde");
    QTest::keyClick(&line, Qt::Key_End);
    QTest::keyClick(&line, 'f');
    EXPECT_EQ(line.value(), "abcde");
    QTest::keyClick(&line, Qt::Key_Backspace);
    EXPECT_EQ(line.value(), "abcd");

    MemoField memo("memo", 4);
    const QSignalSpy edits(&memo, &MemoField::edited);
    memo.setValue("abcdef");
    EXPECT_EQ(memo.value(), "abcdef");
    memo.setValue("yz");
    EXPECT_EQ(edits.count(), 0);
    memo.insertPlainText("😀bcd");
    EXPECT_EQ(memo.value(), "😀byz");
    EXPECT_EQ(edits.count(), 1);
}

TEST_F(Fields, ADateStaysBlankUntilChangedAndTakesWhatIsTyped) {
    QWidget window;
    auto* field = new DateField("date", &window);
    auto* after = new QLineEdit(&window);
    const QSignalSpy edits(field, &DateField::edited);
    field->setValue({});
    Show(window);
    field->setFocus();
    // Blank, the field is one stop for Tab, and lets the focus go on.
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    field->setFocus();
    field->clearFocus();
    EXPECT_FALSE(field->value().isValid());
    EXPECT_EQ(edits.count(), 0);

    field->setFocus();
    QTest::keyClicks(field, "03.02.1980");
    field->clearFocus();
    EXPECT_EQ(field->value(), QDate(1980, 2, 3));

    for (const auto& [typed, date] : {std::pair{"31.12.2025", QDate(2025, 12, 31)},
                                      {"31122025", QDate(2025, 12, 31)},
                                      {"1.1.2020", QDate(2020, 1, 1)},
                                      {"29.2.2028", QDate(2028, 2, 29)},
                                      {"17", QDate(2026, 2, 17)}}) {
        field->setValue(QDate(2026, 2, 5));
        field->setFocus();
        field->setSelectedSection(QDateEdit::DaySection);
        QTest::keyClicks(field, typed);
        field->clearFocus();
        EXPECT_EQ(field->value(), date) << typed;
    }
}

TEST_F(Fields, ALookupKeepsItsIdAndNeverChoosesByItself) {
    LookupCombo combo("combo");
    combo.setItems({{7, "a"}, {9, "b"}});
    EXPECT_EQ(combo.currentId(), 0);
    combo.selectId(9);
    combo.setItems({{9, "renamed"}, {7, "a"}});
    combo.prependItem({-1, "all"});
    EXPECT_EQ(combo.currentId(), 9);
    combo.setItems({{7, "a"}});
    EXPECT_EQ(combo.currentIndex(), -1);
}

} // namespace
} // namespace karvon

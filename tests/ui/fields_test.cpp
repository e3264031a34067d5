/*
 * Checks how the input fields treat keys, pasted text and values set by the program. The tests
 * draw one line throughout: what the user enters is filtered, limited and reported as an edit,
 * while what the program loads is kept whole and raises no edit. Date and time fields are typed
 * into from several starting points, because the part chosen on entry decides where the digits go.
 */
#include "support/app_test.h"
#include "support/widgets.h"
#include "ui/fields/date_fields.h"
#include "ui/fields/lookup_fields.h"
#include "ui/fields/text_fields.h"
#include "ui/fields/time_field.h"

#include <QLineEdit>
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

    // The sign, the letter and the comma are refused one by one, and the limit of 4 stops after
    // 1234. In the amount the point becomes the decimal comma and the second separator is refused.
    Type(window, "digits", "-1a2,3456");
    EXPECT_EQ(digits->value(), 1234);
    Type(window, "amount", "12.5,0x");
    EXPECT_EQ(amount->text(), "12,50");
    EXPECT_TRUE(amount->isModified());

    // With two kinds of separator the last one is the decimal; one that repeats, as in 1.234.567,
    // only groups thousands. Text that is too long is cut to the 8 characters allowed.
    for (const auto& [pasted, kept] : {std::pair{"1 234,50 Kč", "1234,50"},
                                       {"1,234.50", "1234,50"},
                                       {"12.50", "12,50"},
                                       {"1.234.567", "1234567"},
                                       {"1234567890", "12345678"}}) {
        amount->clear();
        amount->insert(pasted);
        EXPECT_EQ(amount->text(), kept) << pasted;
    }
    // A whole number loses its decimals, so 12.50 gives 12, not 1250. Three digits after the point
    // are read as a thousands group: 1.234 gives 1234.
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

    // About 0.00254767, which no display of six decimals can hold, so a value read back from the
    // text would differ.
    const double stored = 76.43 / 30'000;
    rate->setTrimmedValue(stored, 6);
    EXPECT_EQ(rate->text(), "0,002548");
    EXPECT_EQ(rate->value(), stored);
    rate->setValue(stored, 2);
    EXPECT_EQ(rate->value(), stored);

    // Typing the very text that was shown still counts as a change: from then on the text gives
    // the value.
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
    // With everything selected, a refused key must not delete the selection either.
    field.selectAll();
    QTest::keyClick(&field, 'x');
    EXPECT_EQ(field.value(), 123);
    EXPECT_EQ(edits.count(), 0);
}

TEST_F(Fields, LimitsBindTheUserButNeverCutLoadedText) {
    TextField line("line", 3);
    // Five characters in a field for three: more are refused, but deleting works even while the
    // text is still over the limit.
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
    // Two characters of four are taken, so only two of the inserted ones fit. The emoji counts as
    // one, though it takes two UTF-16 units. The text goes in at the start, where setValue left
    // the cursor.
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
    // Passing through a blank field must not fill in a date.
    field->setFocus();
    field->clearFocus();
    EXPECT_FALSE(field->value().isValid());
    EXPECT_EQ(edits.count(), 0);

    field->setFocus();
    QTest::keyClicks(field, "03.02.1980");
    field->clearFocus();
    EXPECT_EQ(field->value(), QDate(1980, 2, 3));

    // Each starts from 5 February 2026 with the day chosen. Day 31 does not exist in February, nor
    // 29 February in 2026, so the day has to be accepted before the month and year are typed. "17"
    // alone changes only the day.
    for (const auto& [typed, date] : {std::pair{"31.12.2025", QDate(2025, 12, 31)},
                                      {"31122025", QDate(2025, 12, 31)},
                                      {"1.1.2020", QDate(2020, 1, 1)},
                                      {"29.2.2028", QDate(2028, 2, 29)},
                                      {"17", QDate(2026, 2, 17)}}) {
        field->setValue(QDate(2026, 2, 5));
        field->setFocus();
        field->setSelectedSection(QDateEdit::DaySection);
        QTest::keyClicks(field, typed);
        // Leaving the field completes the entry before the value is read.
        field->clearFocus();
        EXPECT_EQ(field->value(), date) << typed;
    }
}

// However the user comes into a time, digits fill the hours and then the minutes, and a separator moves on.
TEST_F(Fields, ATimeTakesWhatIsTypedAfterAClickATabOrSelectingAll) {
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* before = new QLineEdit;
    QTimeEdit* field = MakeTimeField("time");
    layout->addWidget(before);
    layout->addWidget(field);
    Show(window);
    auto* text = field->findChild<QLineEdit*>();
    // A point just after this many characters of the text, where a click lands in the hours or the minutes.
    const auto at = [&](int characters) {
        return QPoint(2 + text->fontMetrics().horizontalAdvance(text->text().left(characters)), text->height() / 2);
    };
    // Clicked as the window system delivers a click, through the window.
    const auto click = [&](int characters) {
        const QPoint point = text->mapTo(&window, at(characters));
        QTest::mouseMove(window.windowHandle(), point);
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, point);
    };

    // A click into a field that already has the focus, one part of it chosen, must choose the part under it too.
    enum class Way { ClickOnTheHours, ClickOnTheMinutes, Tab, SelectAll, TabThenClickOnTheMinutes, MinutesThenHours };
    // Starts from the neighbouring field each time, so that the time field is always entered
    // afresh.
    const auto enter = [&](Way way) {
        before->setFocus();
        switch (way) {
        case Way::ClickOnTheHours:
            QTest::mouseClick(text, Qt::LeftButton, {}, at(1));
            break;
        case Way::ClickOnTheMinutes:
            QTest::mouseClick(text, Qt::LeftButton, {}, at(4));
            break;
        case Way::Tab:
            QTest::keyClick(before, Qt::Key_Tab);
            break;
        // The click leaves the minutes chosen; after selecting all, digits must start at the hours
        // again.
        case Way::SelectAll:
            QTest::mouseClick(text, Qt::LeftButton, {}, at(4));
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            break;
        case Way::TabThenClickOnTheMinutes:
            QTest::keyClick(before, Qt::Key_Tab);
            click(4);
            break;
        case Way::MinutesThenHours:
            click(4);
            click(1);
            break;
        }
        EXPECT_TRUE(field->hasFocus());
    };

    // Each case starts at 12:15, so a part that is not typed shows through: "23" in the hours
    // gives 23:15 and "7" in the minutes 12:07. A separator ends the hours early: "7.5" is 7:05.
    const struct {
        Way way;
        const char* typed;
        QTime time;
    } cases[]{
        {Way::ClickOnTheHours, "0930", {9, 30}},
        {Way::ClickOnTheHours, "9:30", {9, 30}},
        {Way::ClickOnTheHours, "09:30", {9, 30}},
        {Way::ClickOnTheHours, "7.5", {7, 5}},
        {Way::ClickOnTheHours, "23", {23, 15}},
        {Way::ClickOnTheMinutes, "45", {12, 45}},
        {Way::ClickOnTheMinutes, "7", {12, 7}},
        {Way::Tab, "0930", {9, 30}},
        {Way::Tab, "9:30", {9, 30}},
        {Way::Tab, "09:30", {9, 30}},
        {Way::Tab, "1:05", {1, 5}},
        {Way::SelectAll, "0930", {9, 30}},
        {Way::SelectAll, "9:30", {9, 30}},
        {Way::SelectAll, "09:30", {9, 30}},
        {Way::SelectAll, "07:15", {7, 15}},
        {Way::SelectAll, "2359", {23, 59}},
        {Way::TabThenClickOnTheMinutes, "45", {12, 45}},
        {Way::TabThenClickOnTheMinutes, "7", {12, 7}},
        {Way::MinutesThenHours, "0930", {9, 30}},
        {Way::MinutesThenHours, "8", {8, 15}},
    };
    for (const auto& [way, typed, time] : cases) {
        field->setTime({12, 15});
        enter(way);
        QTest::keyClicks(field, typed);
        EXPECT_EQ(field->time().toString("HH:mm"), time.toString("HH:mm"))
            << typed << " after way " << static_cast<int>(way);
    }
    // Tab leaves the time once its minutes are in.
    enter(Way::Tab);
    QTest::keyClicks(field, "0930");
    // A single Tab must go to the next widget, not to another part of the time.
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(field->time(), QTime(9, 30));
    EXPECT_FALSE(field->hasFocus());
}

TEST_F(Fields, ALookupKeepsItsIdAndNeverChoosesByItself) {
    LookupCombo combo("combo");
    combo.setItems({{7, "a"}, {9, "b"}});
    // An id of 0 means that nothing is chosen; filling the list does not pick its first item.
    EXPECT_EQ(combo.currentId(), 0);
    combo.selectId(9);
    // The choice follows the id, not the row: 9 moves from second to first and then, behind the
    // prepended item, to second again.
    combo.setItems({{9, "renamed"}, {7, "a"}});
    combo.prependItem({-1, "all"});
    EXPECT_EQ(combo.currentId(), 9);
    // When the chosen id is gone, the field goes blank rather than falling to a neighbour.
    combo.setItems({{7, "a"}});
    EXPECT_EQ(combo.currentIndex(), -1);
}

} // namespace
} // namespace karvon

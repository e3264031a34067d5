/*
 * Provides the base for the settings pages and the controls that they share. Each make function
 * creates a control, shows the stored value in it and registers a function that writes it back;
 * some also register one that restores a default. Saving runs the writers, and the defaults button
 * runs the resets, which change only the controls until the page is saved. The sections sit in a
 * scrolling area, with the button below it.
 */
#include "shell/settings/settings_page.h"

#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/fields/text_fields.h"
#include "ui/icons.h"
#include "ui/prompts.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>

namespace karvon {
namespace {

/// A page's sections, which scroll down when the window has no room for all of them, so that the page's own button
/// below them stays in sight. Otherwise it asks for the whole of them.
class SectionsArea : public RemeasuringScrollArea {
public:
    SectionsArea() {
        setBackgroundRole(QPalette::Window);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    // The bar's width is added even while no bar is shown, so that its appearance does not cover
    // part of the sections.
    QSize sizeHint() const override { return widget()->sizeHint() + QSize(bar(), 0); }

    // Across it needs the whole of its sections and room for the bar; down, a few lines will do.
    QSize minimumSizeHint() const override {
        const QSize least = widget()->minimumSizeHint();
        // Sections 400 pixels high with a font height of 16 need only 128 here, while sections 90
        // high keep their 90.
        return {least.width() + bar(), std::min(least.height(), 8 * fontMetrics().height())};
    }

private:
    int bar() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }
};

} // namespace

ColorButton::ColorButton(const Setting<int>& setting) : fallback_(setting.fallback) {
    setIconSize({44, 14});
    setToolTip(lng::Settings("RMBDefaultColour"));
    setValue(setting.get());
    connect(this, &QToolButton::clicked, this, &ColorButton::choose);
}

// The number is kept exactly as stored and converted only for the swatch, so an untouched colour
// is saved back unchanged.
void ColorButton::setValue(int stored) {
    value_ = stored;
    QPixmap swatch(iconSize());
    swatch.fill(FromStoredColor(stored));
    setIcon(swatch);
}

void ColorButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton)
        setValue(fallback_);
    // The base class still needs the event: it turns a left release into the click that opens the
    // dialog.
    QToolButton::mouseReleaseEvent(event);
}

void ColorButton::choose() {
    QColorDialog dialog(FromStoredColor(value_), this);
    // Cancelling the dialog leaves the value as it was.
    if (RunModal(dialog))
        setValue(ToStoredColor(dialog.currentColor()));
}

SettingsPage::SettingsPage(const QString& title) : sections_(new QVBoxLayout) {
    setWindowTitle(title);
    auto* body = new QWidget;
    body->setLayout(sections_);
    sections_->setContentsMargins({});
    // The stretch keeps the sections at the top and has to stay last; addSection counts on it.
    sections_->addStretch();
    auto* scroll = new SectionsArea;
    scroll->setWidget(body);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(scroll, 1);
}

void SettingsPage::save() {
    for (const auto& write : writers_)
        write();
}

QFormLayout* SettingsPage::addSection(const QString& title) {
    auto* box = new QGroupBox(title);
    // Inserts in front of the closing stretch. With the stretch alone the count is 1 and the first
    // section goes to 0; the second goes to 1, so sections appear in the order they were added.
    sections_->insertWidget(sections_->count() - 1, box);
    auto* form = new QFormLayout(box);
    form->setSpacing(5);
    return form;
}

QCheckBox* SettingsPage::makeCheck(const QString& name, const QString& caption, const Setting<bool>& setting,
                                   Default<bool> reset) {
    auto* box = Make<QCheckBox>(name, MenuText(caption), this);
    box->setChecked(setting.get());
    // Captured by value, because the writer runs long after this call has ended.
    onSave([box, setting] { setting.set(box->isChecked()); });
    // Asks whether a default was given, not what it is: a default of false still registers a reset
    // that unticks the box.
    if (reset)
        onDefaults([box, reset] { box->setChecked(*reset); });
    return box;
}

QSpinBox* SettingsPage::makeNumber(const QString& name, const Setting<int>& setting, Range range, Default<int> reset) {
    auto* box = Make<DigitsSpinBox>(name);
    // The range has to be set before the value, which is then forced into it: with 1 to 12, a
    // stored 0 shows as 1.
    box->setRange(range.lowest, range.highest);
    // Stepping up from the highest value leads to the lowest, from 12 to 1 for months.
    box->setWrapping(true);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(fontMetrics().horizontalAdvance('0') * 10);
    box->setValue(setting.get());
    onSave([box, setting] {
        // Takes over a number that was typed but not yet committed, so that value does not return
        // the old one.
        box->interpretText();
        setting.set(box->value());
    });
    if (reset)
        onDefaults([box, reset] { box->setValue(*reset); });
    return box;
}

ColorButton* SettingsPage::makeColor(const QString& name, const Setting<int>& setting) {
    auto* button = Make<ColorButton>(name, setting);
    onSave([button, setting] { setting.set(button->value()); });
    onDefaults([button, setting] { button->setValue(setting.fallback); });
    return button;
}

void SettingsPage::addHidden(const QString& name, const QString& caption, const Setting<bool>& setting, bool value) {
    QCheckBox* box = makeCheck(name, caption, setting, true);
    box->setChecked(value);
    box->hide();
}

void SettingsPage::addDefaultsButton(const QString& name) {
    QPushButton* button = MakeButton(name, lng::Buttons("Defaults"), IconName{"edit-reset"});
    // The cast holds because the constructor gives the page a QVBoxLayout. The button goes below
    // the scrolling area and so stays in sight.
    static_cast<QVBoxLayout*>(layout())->addWidget(button, 0, Qt::AlignRight);
    connect(button, &QPushButton::clicked, this, [this] {
        // The list is gone through at the time of the click, so controls registered after the
        // button are reset too.
        for (const auto& reset : resets_)
            reset();
    });
}

void EnableWith(QCheckBox* box, std::initializer_list<QWidget*> controls) {
    for (QWidget* control : controls) {
        control->setEnabled(box->isChecked());
        // The toggled signal also comes when code ticks the box, so the controls follow a return
        // to defaults as well.
        QObject::connect(box, &QCheckBox::toggled, control, &QWidget::setEnabled);
    }
}

QWidget* MakeTip(const QString& text) {
    QLabel* tip = MakeLabel(text);
    SetTextColor(tip, colors::MutedText);
    return tip;
}

} // namespace karvon

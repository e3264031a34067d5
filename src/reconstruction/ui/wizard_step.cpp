/*
 * Supplies what the wizard's pages share: buttons whose commands report their failures, and
 * legends that pair a colour swatch with its meaning.
 */
#include "reconstruction/ui/wizard_step.h"

#include "foundation/common/units.h"
#include "report/captions.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace karvon {
namespace {

QLabel* MakeSwatch(const QColor& color) {
    constexpr int side = 13;
    auto* swatch = new QLabel;
    QPixmap square(side, side);
    // An invalid colour stands for a row without a background of its own, so the swatch takes the
    // palette's base colour.
    square.fill(color.isValid() ? color : swatch->palette().color(QPalette::Base));
    QPainter painter(&square);
    painter.setPen(colors::MutedText);
    // A one-pixel outline covers one pixel more than the given size, so 12 fills the 13 pixels; 13
    // would lose the right and bottom edges.
    painter.drawRect(0, 0, side - 1, side - 1);
    painter.end();
    swatch->setPixmap(square);
    return swatch;
}

} // namespace

QPushButton* WizardStep::makeCommand(const QString& name, const QString& text, IconName icon,
                                     std::function<void()> command) {
    QPushButton* button = MakeButton(name, text, icon);
    connect(button, &QPushButton::clicked, this, guarded(std::move(command)));
    return button;
}

std::function<void()> WizardStep::guarded(std::function<void()> command) {
    // The command is moved into the returned function, which may therefore outlive the caller's
    // copy but not this step.
    return [this, command = std::move(command)] { RunGuarded(this, lng::Dialogs("CantObtainData"), command); };
}

QWidget* WizardStep::makeLegend(const QString& name, std::initializer_list<LegendEntry> entries) {
    auto* legend = Make<QWidget>(name);
    QHBoxLayout* row = Beside({});
    legend->setLayout(row);
    for (const LegendEntry& entry : entries) {
        row->addWidget(MakeSwatch(entry.color));
        row->addWidget(MakeLabel(entry.text));
        row->addSpacing(10);
    }
    row->addStretch();
    return legend;
}

QString DistanceCaption() {
    return report::WithUnit(lng::Other("ColDistance"), DistanceUnit());
}

} // namespace karvon

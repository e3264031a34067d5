/*
 * Shows in one coloured row what is due for the current vehicle and for the others, with a button
 * for deadlines and one for notes. showAlerts picks the state, showState paints it, and showNotes
 * sets the notes button; clicks are only passed on as signals. The strip keeps no alerts, and its
 * texts are looked up on each call, so new data or another language needs a new call.
 */
#include "shell/dashboard/alert_strip.h"

#include "foundation/lang/texts.h"
#include "ui/controls.h"
#include "ui/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace karvon {
namespace {

constexpr QColor DueText{255, 0, 0};
constexpr QColor ElsewhereText{180, 95, 0};
/// Darker than the usual muted grey, which reads poorly on the strip's tinted background.
constexpr QColor NothingText{85, 85, 85};

/// More lines of names than this would push the timeline out of a small window; the tool tip has them all.
constexpr int MostLinesOfNames = 3;

} // namespace

struct AlertStrip::Look {
    QColor background;
    QColor text;
    IconName icon;
};

AlertStrip::AlertStrip()
    : picture_(MakeLabel()), text_(MakeLabel({}, "lblUpozorneniText")),
      others_(new FewLinesLabel("lblOstatniVozidla", MostLinesOfNames)),
      resolve_(MakeButton("btnVyresitUpozorneni", {}, icons::Deadline)),
      notes_(MakeToolButton("btnPripominky", IconName{"notifications"}, {})) {
    setObjectName("pnlSemafor");
    // Without this the background colour that showState puts in the palette would not be painted.
    setAutoFillBackground(true);
    setFrameShape(QFrame::StyledPanel);
    text_->setWordWrap(true);
    SetBold(text_);
    others_->setAlignment(Qt::AlignTop);
    notes_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    notes_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    notes_->setMinimumHeight(resolve_->sizeHint().height());
    SetBold(notes_);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(text_);
    texts->addWidget(others_);
    QHBoxLayout* row = Beside({picture_, resolve_, notes_});
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(10);
    // The texts go between the picture and the buttons, and their stretch gives them the spare
    // width.
    row->insertLayout(1, texts, 1);
    setLayout(row);

    connect(resolve_, &QPushButton::clicked, this, &AlertStrip::resolveClicked);
    connect(notes_, &QToolButton::clicked, this, &AlertStrip::notesClicked);
}

void AlertStrip::showAlerts(const Alerts& alerts) {
    static constexpr Look fine{{230, 249, 230}, {0, 128, 0}, {"data-success"}};
    static constexpr Look dueElsewhere{{255, 243, 215}, ElsewhereText, {"data-warning"}};
    static constexpr Look due{{250, 230, 230}, DueText, {"data-warning"}};
    // The first match wins, so the vehicle's own deadlines outrank those of others. Three
    // deadlines show their number, a single one its text; with none, deadlines elsewhere give the
    // second look, and only when those are missing too does the strip turn green.
    if (alerts.deadlines.size() > 1)
        showState(due, lng::Dialogs("DashMultipleWarnings").format(alerts.deadlines.size()));
    else if (alerts.deadlines.size() == 1)
        showState(due, lng::Dialogs("DashWarning").text() + ": " + alerts.deadlines.first());
    else if (!alerts.otherVehicles.isEmpty())
        showState(dueElsewhere, lng::Dialogs("DashCurrentVehicleOk"));
    else
        showState(fine, lng::Dialogs("DashAllOk"));

    others_->setWholeText(lng::Dialogs("DashOtherVehicles").text() + ": " + alerts.otherVehicles.join(", "));
    others_->setToolTip(HintText(others_->wholeText()));
    others_->setVisible(!alerts.otherVehicles.isEmpty());
    resolve_->setText(lng::Dialogs("DashResolveAlerts"));
    // Deadlines of other vehicles alone do not bring up this button.
    resolve_->setVisible(!alerts.deadlines.isEmpty());
    showNotes(alerts);
}

void AlertStrip::showNothing(const QString& text) {
    // Empty alerts hide the names and both buttons. The look must be set afterwards, since this
    // call paints the green state.
    showAlerts({});
    showState({{230, 224, 224}, NothingText, {"data-information"}}, text);
}

void AlertStrip::showState(const Look& look, const QString& text) {
    // Roles not set here are still inherited from the parent.
    QPalette colors;
    colors.setColor(QPalette::Window, look.background);
    colors.setColor(QPalette::WindowText, look.text);
    setPalette(colors);
    picture_->setPixmap(look.icon.icon().pixmap(32));
    text_->setText(text);
}

void AlertStrip::showNotes(const Alerts& alerts) {
    // Own notes take precedence and the two counts are not added: 2 own and 5 others show 2 in
    // DueText, 0 own and 5 others show 5 in ElsewhereText, and 0 of both hides the button.
    const int count = alerts.ownNotes > 0 ? alerts.ownNotes : alerts.otherNotes;
    notes_->setVisible(count > 0);
    notes_->setText(QString::number(count));
    notes_->setToolTip(FormatText("%s (%d)", lng::Dialogs("dlgNoteCaption").text(), count));
    SetTextColor(notes_, alerts.ownNotes > 0 ? DueText : ElsewhereText);
}

} // namespace karvon

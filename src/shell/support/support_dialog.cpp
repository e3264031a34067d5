/*
 * Lets the user write to the support, look at the diagnostics that would go along, and send both.
 * The constructor starts with the general diagnostics; WriteToAuthor then adds the summary and
 * after it the failure, before the form is shown. That order matters, because setExtraDiagnostics
 * builds diagnostics_ anew and would drop a failure added earlier. save checks and sends the
 * message, and returns true only when the service has accepted it.
 */
#include "shell/support/support_dialog.h"

#include "foundation/common/settings/services.h"
#include "shell/support/diagnostics.h"
#include "ui/controls.h"
#include "ui/fields/text_fields.h"
#include "ui/guard.h"
#include "ui/icons.h"
#include "ui/online.h"

#include <QtWidgets>

namespace karvon {
namespace {

constexpr IconName SendIcon{"mail-send"};

// Read-only view of the diagnostics as they stand when it is opened.
class DiagnosticsPreview : public Dialog {
public:
    DiagnosticsPreview(QWidget* parent, const QString& diagnostics)
        : Dialog(parent, lng::Dialogs("dlgContactDiagPreviewTitle")) {
        auto* text = Make<QPlainTextEdit>("moDiag", diagnostics);
        text->setReadOnly(true);
        content()->addWidget(text);
        QPushButton* ok = MakeButton("btOk", lng::Buttons("OK"), icons::Ok);
        buttons()->addButton(ok, QDialogButtonBox::AcceptRole);
        ok->setDefault(true);
        ok->setFocus();
        resize(480, 300);
    }
};

} // namespace

TfrmNapsatAutorovi::TfrmNapsatAutorovi(QWidget* parent)
    : Dialog(parent, lng::Dialogs("dlgContactCaption")), diagnostics_(BuildDiagnostics()),
      email_(new TextField("edEmail")), subject_(Make<QComboBox>("cboPredmet")), text_(new MemoField("moZprava")),
      attachDiagnostics_(Make<QCheckBox>("cbPrilozitDiag", lng::Dialogs("dlgContactAttachDiag").text())) {
    QLabel* introduction = MakeLabel(lng::Dialogs("dlgContactInfo"), "lblInfo");
    introduction->setWordWrap(true);
    // Offers the address of the last accepted message, which save has stored.
    email_->setValue(settings::ContactEmail.get().trimmed());
    subject_->addItems({lng::Dialogs("dlgContactSubjBug"), lng::Dialogs("dlgContactSubjQuestion"),
                        lng::Dialogs("dlgContactSubjSuggestion"), lng::Dialogs("dlgContactSubjOther")});
    QLabel* textCaption = MakeLabel(WithColon(lng::Dialogs("dlgContactMessage")), "lblZprava");
    // The caption stands outside the form layout, so it is tied to its field by hand.
    textCaption->setBuddy(text_);
    text_->setVisibleLines(8);
    text_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    attachDiagnostics_->setChecked(true);
    // The handler reads diagnostics_ at the click, because the text still changes after the
    // constructor.
    QLabel* preview = MakeLink("lblDiagNahled", lng::Dialogs("dlgContactShowDiag"), [this] { showDiagnostics(); });

    auto* form = new QFormLayout;
    AddField(form, lng::Dialogs("dlgContactYourEmail"), email_);
    AddField(form, lng::Dialogs("dlgContactSubject"), subject_);
    content()->addWidget(introduction);
    content()->addLayout(form);
    content()->addWidget(textCaption);
    content()->addWidget(text_, 1);
    content()->addLayout(Beside({attachDiagnostics_, nullptr, preview}));
    addButtons();
    // The larger value wins in each direction: a hint of 460x450 opens the form at 500x450.
    resize(sizeHint().expandedTo({500, 410}));
    (email_->isEmpty() ? static_cast<QWidget*>(email_) : text_)->setFocus();
}

void TfrmNapsatAutorovi::addButtons() {
    // Not the accepting button, which Enter in the address would press before the message is written.
    QPushButton* send = MakeButton("btnOdeslat", lng::Dialogs("dlgContactBtnSend"), SendIcon);
    buttons()->addButton(send, QDialogButtonBox::ActionRole);
    // A button with the action role does not close or accept a dialog by itself, so its click is
    // led to accept here.
    connect(send, &QPushButton::clicked, this, &Dialog::accept);
    buttons()->addButton(MakeButton("btnZrusit", lng::Buttons("Cancel"), icons::Cancel), QDialogButtonBox::RejectRole);
}

// Starts again from the general diagnostics, so a second call replaces the earlier extra text
// instead of adding to it. A blank text adds nothing.
void TfrmNapsatAutorovi::setExtraDiagnostics(const QString& extra) {
    diagnostics_ = BuildDiagnostics();
    if (!extra.trimmed().isEmpty())
        diagnostics_ += extra.trimmed() + "\r\n";
}

void TfrmNapsatAutorovi::prefillFromError(const Failure& failure) {
    const QString error = FormatText("Kontext: %s\r\nVyjimka: %s - %s", failure.context.trimmed(),
                                     failure.kind.trimmed(), failure.message.trimmed());
    // Row 0 is the bug report, so the constructor has to keep that subject first.
    subject_->setCurrentIndex(0);
    // The error becomes part of the message itself, so it is sent even when the diagnostics are
    // not attached.
    text_->setValue("\r\n\r\n---\r\n" + error);
    text_->moveCursor(QTextCursor::Start);
    // The same error is not listed twice when the summary or an earlier call has already brought
    // it.
    if (!diagnostics_.contains(error))
        diagnostics_ += error + "\r\n";
}

void TfrmNapsatAutorovi::showDiagnostics() {
    DiagnosticsPreview preview(this, diagnostics_);
    RunModal(preview);
}

bool TfrmNapsatAutorovi::save() {
    // One object is checked, sent and, when the sending fails, offered for copying, so all three
    // work with the same text. With the box unticked the diagnostics are an empty string.
    const SupportMessage message{email_->value(), subject_->currentText(),
                                 text_->value().trimmed().replace("\n", "\r\n"),
                                 attachDiagnostics_->isChecked() ? diagnostics_ : QString()};
    if (const std::optional<Problem> problem = CheckSupportMessage(message)) {
        ShowProblem(this, *problem);
        return false;
    }
    const SupportOutcome outcome = send(message);
    switch (outcome.state) {
    case SupportOutcome::State::Accepted:
        // Stored only after acceptance, so an address from a refused or undelivered message does
        // not replace the last good one.
        settings::ContactEmail.set(message.email);
        SaveSettingsFile(this);
        ShowInformation(this, outcome.text);
        return true;
    case SupportOutcome::State::Refused:
        ShowErrorMessage(this, outcome.text);
        break;
    case SupportOutcome::State::NotDelivered:
        // This may close the form through reject. False is still the right result afterwards, as
        // nothing was delivered.
        offerToCopy(message, outcome.text);
        break;
    case SupportOutcome::State::Cancelled:
        break;
    }
    return false;
}

SupportOutcome TfrmNapsatAutorovi::send(const SupportMessage& message) {
    const WaitCursor wait;
    // With the buttons off, a second click cannot send the message again while the answer is
    // awaited. The guard turns them on however the function is left.
    buttons()->setEnabled(false);
    const auto enableAgain = qScopeGuard([this] { buttons()->setEnabled(true); });
    return SendSupportMessage(message);
}

void TfrmNapsatAutorovi::offerToCopy(const SupportMessage& message, const QString& reason) {
    // Must match the place of the copy button in the list given to the question below.
    constexpr int copyButton = 0;
    const QString address = settings::SupportEmail.get().trimmed();
    const TextKey text =
        address.isEmpty() ? lng::Dialogs("dlgContactErrSendFailedNoAddress") : lng::Dialogs("dlgContactErrSendFailed");
    const Message question{Message::Kind::Error,
                           text.format(reason, address),
                           lng::Dialogs("dlgContactErrSendFailedTitle"),
                           {lng::Dialogs("dlgContactCopyAndClose"), lng::Buttons("OK")}};
    if (Ask(this, question) != copyButton)
        return;
    // Without an address the empty lines at the start are trimmed away and the copy begins with
    // the subject.
    QGuiApplication::clipboard()->setText((address + "\r\n\r\n" + message.subject + "\r\n" + message.text).trimmed());
    // Not accept, which would start the sending again.
    reject();
}

void WriteToAuthor(QWidget* parent, const QString& summary, const Failure* failure) {
    TfrmNapsatAutorovi form(parent);
    form.setExtraDiagnostics(summary);
    if (failure)
        form.prefillFromError(*failure);
    RunModal(form);
}

} // namespace karvon

#pragma once

#include "shell/support/support_message.h"
#include "ui/dialog.h"

class QCheckBox;
class QComboBox;

namespace karvon {

class MemoField;
class TextField;
struct Failure;

/// The form for a message to the product's support.
class TfrmNapsatAutorovi : public Dialog {
public:
    explicit TfrmNapsatAutorovi(QWidget* parent);

    /// Follows the general diagnostics.
    void setExtraDiagnostics(const QString& extra);

    /// Puts the failure below the place where the user types, and into the diagnostics.
    void prefillFromError(const Failure& failure);

protected:
    bool save() override;

private:
    void addButtons();
    void showDiagnostics();
    SupportOutcome send(const SupportMessage& message);
    void offerToCopy(const SupportMessage& message, const QString& reason);

    QString diagnostics_;
    TextField* email_;
    QComboBox* subject_;
    MemoField* text_;
    QCheckBox* attachDiagnostics_;
};

/// Shows the form with a `DiagnosticSummary`, and about a failure when one is given.
void WriteToAuthor(QWidget* parent, const QString& summary, const Failure* failure = nullptr);

} // namespace karvon

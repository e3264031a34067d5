/*
 * Runs the user's commands under a guard and turns whatever they throw into one outcome.
 * `RunGuarded` catches the exception and gives damage of the database file to the innermost
 * `DamageWatch`, if one lives. Otherwise `ShowErrorReport` offers the failure to the window's
 * damage handler and, if that declines, asks with a message box that may lead on to the support
 * handler. The handlers and the current watch are shared by the whole file, so a handler has to be
 * set before the failure it is meant for.
 */
#include "ui/guard.h"

#include "foundation/common/error.h"
#include "foundation/common/settings/setting.h"
#include "foundation/db/connection.h"
#include "foundation/lang/failure_texts.h"
#include "ui/prompts.h"

#include <QWidget>

namespace karvon {
namespace {

// There is one window for each handler, and a later call replaces the former. Once the window is
// destroyed its pointer is null and matches no parent, so the handler left behind is not used.
QPointer<QWidget> supportWindow;
std::function<void(const Failure&)> supportHandler;
QPointer<QWidget> damageWindow;
std::function<void(const QString&)> damageHandler;

bool IsDamage(const std::exception& error) {
    const auto* failure = dynamic_cast<const db::DatabaseError*>(&error);
    return failure && failure->damaged();
}

/// Hands a damage of the file to the window's handler once: the reads that fail while it asks are the same damage.
bool HandOverDamage(QWidget* parent, const std::exception& error) {
    static bool handling = false;
    if (!parent || parent->window() != damageWindow || !damageHandler || !IsDamage(error))
        return false;
    if (!handling) {
        handling = true;
        // Resets the flag even when the handler throws; otherwise later damage would be swallowed
        // in silence.
        const auto done = qScopeGuard([] { handling = false; });
        // A copy, so that the function outlives a call of `SetDamageHandler` made while it runs.
        const auto handler = damageHandler;
        handler(ErrorMessage(error));
    }
    // Also true for a failure that arrives while the handler runs, so no report opens on top of
    // it.
    return true;
}
DamageWatch* damageWatch = nullptr;

/// The engine's failure in the user's words, where it told the cause.
QString PlainReason(const std::exception& error) {
    const auto* failure = dynamic_cast<const db::DatabaseError*>(&error);
    return failure ? failure->reason() : QString();
}

} // namespace

QString ErrorReason(const std::exception& error) {
    if (const auto* write = dynamic_cast<const WriteError*>(&error))
        return WriteFailureText(*write);
    // Empty for other exceptions and when the engine named no cause; both go on to the general
    // line below.
    if (const QString plain = PlainReason(error); !plain.isEmpty())
        return plain + '\n' + lng::Dialogs("EngineDetail").format(ErrorMessage(error));
    const auto* file = dynamic_cast<const FileError*>(&error);
    return lng::Dialogs("ReasonErrorDescription", "Reason (%s): %s")
        .format(ErrorKind(error), file ? FileFailureText(*file) : ErrorMessage(error));
}

QString FailureText(const std::exception& error) {
    if (const auto* file = dynamic_cast<const FileError*>(&error))
        return FileFailureText(*file);
    if (const QString plain = PlainReason(error); !plain.isEmpty())
        return plain + '\n' + lng::Dialogs("EngineDetail").format(ErrorMessage(error));
    return ErrorMessage(error);
}

void ShowErrorReport(QWidget* parent, const QString& context, const std::exception& error,
                     const ErrorReportOptions& options) {
    if (HandOverDamage(parent, error))
        return;
    QStringList lines{context, ErrorReason(error), options.closing};
    lines.removeAll(QString());
    Message report{Message::Kind::Error, lines.join('\n'),
                   options.title.isEmpty() ? lng::Dialogs("Error", "Error").text() : options.title};
    // Escape counts as button 0, so it can't start the support message, which is button 1.
    report.escapeButton = 0;
    const auto& support = parent && parent->window() == supportWindow ? supportHandler : options.support;
    if (support)
        report.buttons = {lng::Buttons("OK", "OK"), lng::MenuHelp("WriteToAuthor", "&Write to the author")};
    if (Ask(parent, report) == 1)
        support({context, ErrorKind(error), ErrorMessage(error)});
}

void SetSupportHandler(QWidget* window, std::function<void(const Failure&)> handler) {
    supportWindow = window;
    supportHandler = std::move(handler);
}

void SetDamageHandler(QWidget* window, std::function<void(const QString&)> handler) {
    damageWindow = window;
    damageHandler = std::move(handler);
}

// Watches form a chain through `outer_`, so they must end in the reverse order of their creation,
// as nested scopes do.
DamageWatch::DamageWatch() : outer_(std::exchange(damageWatch, this)) {}

DamageWatch::~DamageWatch() {
    damageWatch = outer_;
}

bool RunGuarded(QWidget* parent, const QString& context, const std::function<void()>& command,
                const ErrorReportOptions& options) {
    try {
        command();
        return true;
    } catch (const db::DatabaseError& error) {
        if (error.damaged() && damageWatch) {
            // Only the innermost watch learns of the damage: with B created inside A, `A.damage()`
            // stays empty. Later failures don't overwrite the first message.
            if (!damageWatch->damage_)
                damageWatch->damage_ = error.message();
            return false;
        }
        ShowErrorReport(parent, context, error, options);
    } catch (const std::exception& error) {
        ShowErrorReport(parent, context, error, options);
    } catch (...) {
        ShowErrorReport(parent, context, Error(lng::Other("UnknownError")), options);
    }
    return false;
}

bool SaveSettingsFile(QWidget* parent) {
    return RunGuarded(parent, lng::Dialogs("CantWriteSettingsFile"), FlushSettings);
}

bool EnsureFolderOrSay(QWidget* parent, const QString& folder, FileAccess access) {
    try {
        // Only a `FileError` is handled here; any other exception goes on to the caller.
        EnsureFolder(folder, access);
        return true;
    } catch (const FileError& failure) {
        ShowWarning(parent, FileFailureText(failure));
        return false;
    }
}

} // namespace karvon

#pragma once

#include "foundation/common/files.h"
#include "foundation/lang/texts.h"

#include <exception>
#include <functional>
#include <optional>

class QWidget;

namespace karvon {

/// What went wrong, in the three pieces of an error report.
struct Failure {
    QString context;
    QString kind;
    QString message;
};

struct ErrorReportOptions {
    QString title;
    /// The last line; a null key leaves it out.
    TextKey closing = lng::Dialogs("RepeatOrContactAuthor");
    /// Offers the support message in a report that is not the main window's.
    std::function<void(const Failure&)> support;
};

/// The reason line of an error report.
QString ErrorReason(const std::exception& error);

/// What went wrong on its own: a failed write in words, else the message.
QString FailureText(const std::exception& error);

/// The error report. The main window's own also offers to write to the author.
void ShowErrorReport(QWidget* parent, const QString& context, const std::exception& error,
                     const ErrorReportOptions& options = {});

/// Makes the reports of this window, and of its pages, offer the support message.
void SetSupportHandler(QWidget* window, std::function<void(const Failure&)> handler);

/// Makes the failures of this window, and of its pages, that come of a damaged database file go to the handler, which
/// says so plainly and offers a way out, in place of the error report.
void SetDamageHandler(QWidget* window, std::function<void(const QString& reason)> handler);

/// Runs a command so that no exception reaches the event loop. Unwinding rolls its transaction back and takes its
/// wait notice down before the report is shown. Returns whether it ran to its end.
bool RunGuarded(QWidget* parent, const QString& context, const std::function<void()>& command,
                const ErrorReportOptions& options = {});

/// While it lives, a command that fails because the database file is damaged is not reported: its message is kept for
/// the one who watches, who tells the user what to do about the file instead.
class DamageWatch {
public:
    DamageWatch();
    ~DamageWatch();
    DamageWatch(const DamageWatch&) = delete;
    DamageWatch& operator=(const DamageWatch&) = delete;

    /// The message of the first damage seen so far.
    std::optional<QString> damage() const { return damage_; }

private:
    friend bool RunGuarded(QWidget*, const QString&, const std::function<void()>&, const ErrorReportOptions&);

    DamageWatch* outer_;
    std::optional<QString> damage_;
};

/// Writes the settings file now, and reports a failure.
bool SaveSettingsFile(QWidget* parent);

/// Creates a folder that the settings name, with its parents, unless it is there. When it cannot be made, or the path
/// names a file, says so with the folder and the system's reason. Returns whether the folder is there.
bool EnsureFolderOrSay(QWidget* parent, const QString& folder, FileAccess access = FileAccess::Shared);

} // namespace karvon

#pragma once

#include "foundation/common/process.h"

#include <QStringList>
#include <QUrl>

class QDialog;
class QWidget;

namespace karvon {

struct Message {
    enum class Kind { Information, Warning, Error, Question };

    Kind kind = Kind::Information;
    QString text;
    QString title;       ///< The kind's standard title when empty.
    QStringList buttons; ///< OK alone when empty.
    int defaultButton = 0;
    int escapeButton = -1; ///< Also the answer of the close box; the last button when below 0.
};

struct FileChoice {
    enum class Kind { Open, Save, Folder };

    Kind kind = Kind::Open;
    QString title;
    QString start; ///< A folder, or the proposed file.
    QStringList filters;
    QString defaultSuffix;
};

/// The one seam through which the program waits for its user. Tests put their own in its place; all other code uses
/// the functions of prompts.h.
class Prompter {
public:
    virtual ~Prompter() = default;

    static Prompter& current();

    /// Null brings the real one back.
    static void install(Prompter* prompter);

    /// Returns the position of the button chosen.
    virtual int ask(QWidget* parent, const Message& message);

    /// Empty when cancelled.
    virtual QString choose(QWidget* parent, const FileChoice& choice);

    /// Returns the dialog's result.
    virtual int run(QDialog& dialog);

    /// With the desktop's program; `verdict` learns whether it could, at once or later from the event loop.
    virtual void open(const QUrl& url, OpenVerdict verdict);
    virtual Qt::KeyboardModifiers modifiers();
};

} // namespace karvon

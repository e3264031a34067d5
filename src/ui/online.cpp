/*
 * Shows a cancellable notice over slow HTTP requests and opens web pages after checking what they
 * need. The notice takes part only once `InstallHttpWaitNotice` has registered `WaitWithNotice`. A
 * site page passes from `RequireSetting` to `OpenWebPage` and on to `OpenUrl`; a check that
 * refuses tells the user and ends the chain.
 */
#include "ui/online.h"

#include "foundation/common/settings/services.h"
#include "foundation/common/urls.h"
#include "foundation/lang/service_texts.h"
#include "foundation/lang/texts.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/icons.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace karvon {
namespace {

using namespace std::chrono_literals;

/// A quick answer comes without a notice flashing up.
constexpr auto NoticeDelay = 400ms;
/// What the window manager puts beside a title: the icon, the buttons and the margins.
constexpr int TitleBarRoom = 160;

/// The small notice would otherwise cut its own title short.
void FitTitle(QWidget& window) {
    QFont title = window.font();
    // Bold is usually the wider face, so the width also suits a bold title bar: a title of 200
    // pixels gives a minimum of 360.
    title.setBold(true);
    window.setMinimumWidth(QFontMetrics(title).horizontalAdvance(window.windowTitle()) + TitleBarRoom);
}

void WaitWithNotice(HttpWait& wait) {
    if (wait.waitFor(NoticeDelay, false))
        return;
    // An open modal dialog comes first as the parent, so that the notice stands above it.
    QWidget* window = QApplication::activeModalWidget();
    QDialog notice(window ? window : QApplication::activeWindow());
    notice.setObjectName("dlgHttpWait");
    notice.setWindowTitle(lng::Dialogs("dlgHttpWaitTitle"));
    notice.setWindowModality(Qt::ApplicationModal);
    FitTitle(notice);
    auto* layout = new QVBoxLayout(&notice);
    layout->addWidget(Make<QLabel>("lbWait", lng::Dialogs("dlgHttpWaiting").text()));
    QPushButton* cancel = MakeButton("btStorno", lng::Buttons("Cancel"), icons::Cancel);
    layout->addWidget(cancel, 0, Qt::AlignRight);
    // Esc and the close box reject the notice as well.
    QObject::connect(cancel, &QPushButton::clicked, &notice, &QDialog::reject);
    QObject::connect(&notice, &QDialog::rejected, &notice, [&wait] { wait.cancel(); });
    // The wait cursor of the command would hide that the notice takes clicks.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    // Declared after `notice`, so the cursor is restored before the notice is destroyed.
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    notice.show();
    // `show` does not block; this call keeps the function, and with it the notice on the stack,
    // alive until the wait ends.
    wait.waitFor(std::nullopt, true);
}

} // namespace

void InstallHttpWaitNotice() {
    SetHttpWaiter(WaitWithNotice);
}

bool RequireSetting(QWidget* parent, const Setting<QString>& setting) {
    // A setting of blanks alone counts as missing.
    const bool filled = !setting.get().trimmed().isEmpty();
    if (!filled)
        ShowWarning(parent, MissingSettingText(setting));
    return filled;
}

void OpenWebPage(QWidget* parent, const QString& url) {
    if (!IsWebUrl(url))
        return ShowErrorMessage(parent, lng::Dialogs("CantOpenWebPage").format(url));
    OpenUrl(parent, QUrl(url));
}

void OpenSitePage(QWidget* parent, const QString& czech, const QString& slovak, const QString& english) {
    // Any language other than these two gets the English page.
    const QString path = WebLanguage() == "cz" ? czech : WebLanguage() == "sk" ? slovak : english;
    if (RequireSetting(parent, settings::ProductSite))
        OpenWebPage(parent, ServiceUrl(settings::ProductSite, path));
}

QLabel* MakeLink(const QString& name, const QString& text, const std::function<void()>& follow) {
    const QString color = ReadableText(QPalette().color(QPalette::Link)).name();
    // Escaping keeps a text such as "A & B" from being read as markup. The target is a mere
    // placeholder, since a click runs `follow`.
    auto* link = Make<QLabel>(name, "<a href='#' style='color:" + color + "'>" + text.toHtmlEscaped() + "</a>");
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The label is the context, so the connection ends with it; whatever `follow` captures must
    // live as long.
    QObject::connect(link, &QLabel::linkActivated, link, follow);
    return link;
}

} // namespace karvon

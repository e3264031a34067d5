#include "ui/online.h"

#include "foundation/common/settings/services.h"
#include "foundation/common/urls.h"
#include "foundation/lang/service_texts.h"
#include "foundation/lang/texts.h"
#include "ui/colors.h"
#include "ui/controls.h"

#include <QLabel>

namespace karvon {

bool RequireSetting(QWidget* parent, const Setting<QString>& setting) {
    const bool filled = !setting.get().trimmed().isEmpty();
    if (!filled)
        ShowWarning(parent, MissingSettingText(setting));
    return filled;
}

void OpenWebPage(QWidget* parent, const QString& url) {
    if (!IsWebUrl(url) || !OpenUrl(QUrl(url)))
        ShowErrorMessage(parent, lng::Dialogs("CantOpenWebPage").format(url));
}

void OpenSitePage(QWidget* parent, const QString& czech, const QString& slovak, const QString& english) {
    const QString path = WebLanguage() == "cz" ? czech : WebLanguage() == "sk" ? slovak : english;
    if (RequireSetting(parent, settings::ProductSite))
        OpenWebPage(parent, ServiceUrl(settings::ProductSite, path));
}

QLabel* MakeLink(const QString& name, const QString& text, const std::function<void()>& follow) {
    const QString color = ReadableText(QPalette().color(QPalette::Link)).name();
    auto* link = Make<QLabel>(name, "<a href='#' style='color:" + color + "'>" + text.toHtmlEscaped() + "</a>");
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    QObject::connect(link, &QLabel::linkActivated, link, follow);
    return link;
}

} // namespace karvon

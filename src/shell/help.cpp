/*
 * Opens the help and the product page on the web in the user's language. Both entry points pass
 * one path per language to OpenSitePage, which needs the site's setting before it opens anything.
 */
#include "shell/help.h"

#include "foundation/common/settings/services.h"
#include "foundation/common/urls.h"
#include "foundation/lang/texts.h"
#include "ui/online.h"

namespace karvon {
namespace {

void OpenSitePage(QWidget* parent, const QString& czech, const QString& slovak, const QString& english) {
    // Languages other than these two get the English page.
    const QString path = WebLanguage() == "cz" ? czech : WebLanguage() == "sk" ? slovak : english;
    if (RequireSetting(parent, settings::ProductSite))
        OpenWebPage(parent, ServiceUrl(settings::ProductSite, path));
}

} // namespace

void OpenHelp(QWidget* parent, const QString& anchor) {
    // No anchor adds no bare '#'; "trips" becomes "#trips".
    const QString place = anchor.isEmpty() ? anchor : '#' + anchor;
    OpenSitePage(parent, "/help/napoveda.html" + place, "/help/napoveda-sk.html" + place, "/help/napoveda-en.html");
}

void OpenProductPage(QWidget* parent) {
    OpenSitePage(parent, "/", "/sk.html", "/en.html");
}

} // namespace karvon

/*
 * Hands the addresses of a page in three languages to OpenSitePage; an anchor `fuel` becomes
 * `#fuel`, an empty one adds nothing.
 */
#include "ui/help.h"

#include "ui/online.h"

namespace karvon {

void OpenHelp(QWidget* parent, const QString& anchor) {
    const QString place = anchor.isEmpty() ? anchor : '#' + anchor;
    OpenSitePage(parent, "/help/napoveda.html" + place, "/help/napoveda-sk.html" + place, "/help/napoveda-en.html");
}

void OpenProductPage(QWidget* parent) {
    OpenSitePage(parent, "/", "/sk.html", "/en.html");
}

} // namespace karvon

#include "ui/icons.h"

#include "ui/colors.h"

namespace karvon {

QIcon IconName::icon() const {
    return name ? QIcon::fromTheme(name) : QIcon();
}

void InitIcons() {
    const QString breeze = IsDarkTheme() ? "breeze-dark" : "breeze";
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << "/usr/share/icons");
    QIcon::setFallbackThemeName(breeze);
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == "hicolor")
        QIcon::setThemeName(breeze);
}

} // namespace karvon

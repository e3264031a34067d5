/*
 * Turns an icon name into a QIcon. A bundled SVG of that name wins and is painted in the palette's
 * current text colour; any other name goes to the desktop theme, with Breeze as the fallback.
 * InitIcons has to run before the first lookup, because it registers the bundled resources and the
 * theme paths.
 */
#include "ui/icons.h"

#include "foundation/common/files.h"
#include "ui/colors.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>

#include <array>

// The resources of a static library are linked only when named, and from outside any namespace.
static void LoadIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace karvon {
namespace {

/// Draws one of our own icons in the theme's text colour, so that it reads on light and dark alike.
class OwnIconEngine : public QIconEngine {
public:
    explicit OwnIconEngine(QByteArray svg) : svg_(std::move(svg)) {}

    QIconEngine* clone() const override { return new OwnIconEngine(svg_); }

    void paint(QPainter* painter, const QRect& area, QIcon::Mode mode, QIcon::State) override {
        const auto role = mode == QIcon::Selected ? QPalette::HighlightedText : QPalette::WindowText;
        const QColor color = QGuiApplication::palette().color(QPalette::Active, role);
        // The replacement works on a copy, so svg_ keeps its placeholder and can be drawn again in
        // another colour.
        QSvgRenderer renderer(QByteArray(svg_).replace("currentColor", color.name().toLatin1()));
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        painter->save();
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.35);
        renderer.render(painter, area);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const int side = std::min(size.width(), size.height());
        // The palette's key is part of the cache key, so a change of theme draws the icon anew.
        // The state is left out because paint ignores it.
        QPixmap& pixmap = drawn_[{side, mode, QGuiApplication::palette().cacheKey()}];
        if (pixmap.isNull() && side > 0) {
            pixmap = QPixmap(side, side);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            paint(&painter, pixmap.rect(), mode, state);
        }
        return pixmap;
    }

private:
    QByteArray svg_;
    std::map<std::tuple<int, QIcon::Mode, qint64>, QPixmap> drawn_;
};

} // namespace

QIcon IconName::icon() const {
    if (!name)
        return {};
    const QString own = QString(":/icons/%1.svg").arg(name);
    return QFile::exists(own) ? QIcon(new OwnIconEngine(ReadFile(own))) : QIcon::fromTheme(name);
}

void InitIcons() {
    LoadIconResources();
    const QString breeze = IsDarkTheme() ? "breeze-dark" : "breeze";
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << "/usr/share/icons");
    QIcon::setFallbackThemeName(breeze);
    // "hicolor" is the bare fallback theme of the desktop standard, so it counts here as having no
    // theme.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == "hicolor")
        QIcon::setThemeName(breeze);
}

QIcon OnLightBackground(const QIcon& icon, const QColor& color) {
    constexpr int lightEnough = 160;
    if (icon.isNull() || !IsDarkTheme())
        return icon;
    QIcon drawn;
    // Both sizes have to pass the test: if either is too dark on average, the original icon is
    // returned whole. Pixels of lightness 200 and 100 average 150, below 160, so such an icon
    // stays as it is.
    for (const int side : {16, 32}) {
        QImage image = icon.pixmap(side).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        qint64 lightness = 0;
        qint64 opaque = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() > 128) {
                    lightness += pixel.lightness();
                    ++opaque;
                }
            }
        }
        if (opaque == 0 || lightness / opaque < lightEnough)
            return icon;
        QPainter painter(&image);
        // SourceIn keeps the alpha of the image and takes only the colour from the fill, so the
        // shape and its smooth edges survive.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), color);
        painter.end();
        drawn.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return drawn;
}

IconName VehicleTypeIcon(int type) {
    // In the order of VehicleType; a type that a user added has the neutral picture.
    constexpr std::array names{"vehicle-car",     "vehicle-van",        "vehicle-lorry",
                               "vehicle-other",   "vehicle-motorcycle", "vehicle-bus",
                               "vehicle-tractor", "vehicle-trailer",    "vehicle-construction"};
    // Types count from 1: type 1 takes names[0], while 0 or 10 falls outside the nine names.
    return {type >= 1 && type <= std::ssize(names) ? names[type - 1] : "vehicle-other"};
}

} // namespace karvon

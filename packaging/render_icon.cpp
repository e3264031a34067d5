// Draws the program's SVG logo as the PNG files of an icon theme: render_icon <svg> <folder> <size>...
// writes <folder>/<size>x<size>/apps/karvon.png for each size.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    // The program's own name counts too, so four means an SVG, a folder and at least one size.
    if (arguments.size() < 4) {
        std::fputs("usage: render_icon <svg> <folder> <size>...\n", stderr);
        return 2;
    }
    QSvgRenderer renderer(arguments[1]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", qPrintable(arguments[1]));
        return 1;
    }
    for (const QString& argument : arguments.mid(3)) {
        // Text that is no number becomes 0, which the check below turns into an error.
        const int size = argument.toInt();
        const QString folder = QString("%1/%2x%2/apps").arg(arguments[2]).arg(size);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds random memory, which would show wherever the logo is transparent.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        // The painter must let go of the image before it is saved.
        painter.end();
        // The size is tested first, so a bad one creates no folder. Icons already written for
        // earlier sizes stay.
        if (size <= 0 || !QDir().mkpath(folder) || !image.save(folder + "/karvon.png")) {
            std::fprintf(stderr, "render_icon: cannot write the %s pixel icon into %s\n", qPrintable(argument),
                         qPrintable(folder));
            return 1;
        }
    }
    return 0;
}

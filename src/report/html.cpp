/*
 * Assembles pages from fragments in which plain text is escaped on its conversion to Html, while
 * markup passes only through Html::raw. AppendEscaped does the escaping, Tag wraps content in an
 * element, and HtmlPage gathers the lines in one string until finish hands it over.
 */
#include "report/html.h"

#include "foundation/common/formats.h"
#include "report/captions.h"

#include <QStringBuilder>

namespace karvon::report {

QString HtmlEscape(const QString& text) {
    QString markup;
    AppendEscaped(markup, text);
    return markup;
}

void AppendEscaped(QString& markup, QStringView text) {
    // Start of the run not yet copied, so that plain stretches are appended whole: "a<b" gives "a"
    // and "&lt;" at index 1, then the tail "b". Quotes pass unchanged, so the result suits text
    // between tags but not an attribute value.
    qsizetype plain = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t character = text[at].unicode();
        const QLatin1StringView entity = character == u'&'   ? QLatin1StringView("&amp;")
                                         : character == u'<' ? QLatin1StringView("&lt;")
                                         : character == u'>' ? QLatin1StringView("&gt;")
                                                             : QLatin1StringView();
        // What keeps a unit whole on screen stays out of files.
        if (entity.isEmpty() && character != WordJoiner)
            continue;
        markup.append(text.sliced(plain, at - plain)).append(entity);
        plain = at + 1;
    }
    markup.append(text.sliced(plain));
}

Html Html::raw(QString markup) {
    Html html;
    html.markup_ = std::move(markup);
    return html;
}

Html& Html::operator+=(const Html& other) {
    markup_ += other.markup_;
    return *this;
}

Html Tag(const QString& nameAndAttributes, const Html& content) {
    // Without a space indexOf gives -1, for which left returns the whole text, so a bare "tr"
    // closes as "tr".
    const QStringView name = QStringView(nameAndAttributes).left(nameAndAttributes.indexOf(u' '));
    return Html::raw(u'<' % nameAndAttributes % u'>' % content.markup() % u"</" % name % u'>');
}

HtmlPage::HtmlPage(const QString& title, const QStringList& styleRules) {
    add(Html::raw(R"(<!DOCTYPE html><html><head><meta charset="utf-8">)"));
    add(Tag("title", title));
    open("style");
    // Rules go in raw, because browsers do not decode entities inside a style element.
    for (const QString& rule : styleRules)
        add(Html::raw("  " + rule));
    close("style");
    add(Html::raw("</head><body>"));
}

void HtmlPage::add(const Html& line) {
    text_ += line.markup() % u"\r\n";
}

void HtmlPage::open(const QString& nameAndAttributes) {
    add(Html::raw('<' + nameAndAttributes + '>'));
}

void HtmlPage::close(const QString& name) {
    add(Html::raw("</" + name + '>'));
}

void HtmlPage::addPrintFooter() {
    const Html site = ProductSite().isEmpty() ? Html() : Html::raw(" &bull; ") + ProductSite();
    add(Tag(R"(div class="footer")", FooterText() + site));
}

// Moves the text out, so it must be the last call on a page.
QString HtmlPage::finish() {
    add(Html::raw("</body></html>"));
    return std::move(text_);
}

} // namespace karvon::report

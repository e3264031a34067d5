#pragma once

#include <QString>
#include <QStringList>

namespace karvon::report {

/// A text made safe to stand between tags.
QString HtmlEscape(const QString& text);

/// Markup, as opposed to plain text. Plain texts convert to it by being escaped, so whatever goes
/// into a page is safe unless it was marked with `Html::raw`.
class Html {
public:
    Html() = default;
    Html(const QString& text) : markup_(HtmlEscape(text)) {}
    Html(const char* text) : Html(QString(text)) {}
    static Html raw(QString markup);

    const QString& markup() const { return markup_; }
    bool isEmpty() const { return markup_.isEmpty(); }
    Html& operator+=(const Html& other);
    friend Html operator+(Html left, const Html& right) { return left += right; }

private:
    QString markup_;
};

/// Appends the text with "&", "<" and ">" escaped, as `Html` holds it.
void AppendEscaped(QString& markup, QStringView text);

/// `Tag("td class=\"num\"", text)` gives <td class="num">text</td>.
Html Tag(const QString& nameAndAttributes, const Html& content = {});

/// A whole document, built line by line.
class HtmlPage {
public:
    /// Writes the head, with a line for each style rule, and opens the body.
    HtmlPage(const QString& title, const QStringList& styleRules);

    void add(const Html& line);
    /// A line that `write` appends straight to the page, for the rows that a long report has by the thousand.
    template <typename Write>
    void addWritten(const Write& write) {
        write(text_);
        text_ += u"\r\n";
    }
    /// For tags whose content takes several lines.
    void open(const QString& nameAndAttributes);
    void close(const QString& name);
    /// When and with what the page was made, in a "footer" block meant for paper.
    void addPrintFooter();
    /// Closes the body and returns the page, with CR LF after every line.
    QString finish();

private:
    QString text_;
};

/// The "font-family" declaration of all our pages.
inline const QString FontFamily =
    R"(font-family: -apple-system, BlinkMacSystemFont, "Segoe UI", Roboto, Arial, sans-serif;)";

} // namespace karvon::report

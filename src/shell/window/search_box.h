#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace karvon {

/// The search field with its button, which searches, or clears the search in force. Typing alone starts no search.
class SearchBox : public QWidget {
    Q_OBJECT

public:
    SearchBox();

    /// Whether the page shown is being searched.
    void setInForce(bool inForce);
    void clear();
    /// Shows the search in force, unless the user is typing another.
    void showSearch(const QString& text);
    void applyTexts();

signals:
    /// An empty text ends the search.
    void searchRequested(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool buttonClears() const { return inForce_ && !edited_; }
    void btnHledatClick();
    void edHledatChange();
    void submit();
    void updateButton();

    QLineEdit* field_;
    QToolButton* button_;
    bool inForce_ = false;
    bool edited_ = false;
};

} // namespace karvon

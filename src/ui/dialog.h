#pragma once

#include <QDialog>

#include <functional>
#include <vector>

class QBoxLayout;
class QDialogButtonBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace karvon {

class FittingScrollArea;

/// The frame of every dialog: content above, a row of buttons below. Enter presses the accepting button, Esc rejects.
/// The window opens within the screen's free area; content taller or wider than that scrolls, and the row of buttons
/// stays in sight.
class Dialog : public QDialog {
    Q_OBJECT

public:
    Dialog(QWidget* parent, const QString& title);

    /// Closes only when `save` succeeds; a failure is reported with "CantSaveData" and the input stays.
    void accept() override;

    /// A minimum size in pixels never lets the window squeeze its texts, nor grow it beyond the screen.
    void setVisible(bool visible) override;

protected:
    QVBoxLayout* content() const { return content_; }
    QDialogButtonBox* buttons() const { return buttons_; }

    /// A window whose content grows after it opened is moved back within the screen.
    void resizeEvent(QResizeEvent* event) override;

    /// The row of the buttons, which never scrolls: a status or a progress goes in front of them.
    QHBoxLayout* foot() const { return foot_; }

    /// What stays above the content when it scrolls, such as a heading with a command of the whole window.
    QVBoxLayout* head() const { return head_; }

    // The buttons btOk, btUlozit, btStorno and btZavrit; each returns the first it adds. Add them after the content,
    // so that they come last in the tab order.
    QPushButton* addOkCancel();
    QPushButton* addSaveCancel();
    QPushButton* addClose();

    /// Groups laid out side by side that go one below the other on a screen too narrow for them, where scrolling down
    /// is easier than scrolling across. Layouts handed over in turn are stacked in that order, each only while the
    /// content is still too wide.
    void stackWhenNarrow(QBoxLayout* groups) { stackable_.push_back(groups); }

    /// The button btNapoveda, which F1 presses too.
    void addHelp(std::function<void()> showHelp);

    /// Checks and stores the input; false keeps the dialog open.
    virtual bool save() { return true; }

private:
    QPushButton* addAcceptAndCancel(QPushButton* accepting);
    void fitToScreen();

    QVBoxLayout* head_;
    QVBoxLayout* content_;
    FittingScrollArea* scroll_;
    QHBoxLayout* foot_;
    QDialogButtonBox* buttons_;
    std::vector<QBoxLayout*> stackable_;
};

} // namespace karvon

#pragma once

#include "shell/window/page_id.h"

#include <QWidget>

class QButtonGroup;
class QScrollArea;
class QToolButton;

namespace karvon {

/// The left-hand menu: a button for each page, and Exit. In a low window it scrolls between two arrows.
class SideMenu : public QWidget {
    Q_OBJECT

public:
    SideMenu();

    void setOffered(PageId page, bool offered);
    void setCurrent(PageId page);
    void applyTexts();

signals:
    void pageChosen(PageId page);
    void exitChosen();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* makeArrow(const QString& name, Qt::ArrowType arrow, int step);
    void updateMenuScroll();

    QButtonGroup* pages_;
    QToolButton* exit_;
    QScrollArea* clip_;
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace karvon

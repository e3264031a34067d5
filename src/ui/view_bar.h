#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;

namespace karvon {

/// The bar above a page that shows its records as a list or as a tree, with the choice of the tree's grouping.
class ViewBar : public QWidget {
    Q_OBJECT

public:
    /// `subject` goes into the controls' names: btn…Seznam, btn…Strom and cboSeskupit….
    explicit ViewBar(const QString& subject);

    /// Takes up the present language; the chosen grouping stays.
    void applyTexts(const QStringList& groupings);

    bool isTree() const;

    /// The position among the groupings.
    int grouping() const;

signals:
    /// The user chose another view or grouping.
    void changed();

private:
    QToolButton* list_;
    QToolButton* tree_;
    QLabel* caption_;
    QComboBox* grouping_;
};

} // namespace karvon

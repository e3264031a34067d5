#pragma once

#include "foundation/common/lookup.h"

#include <QComboBox>

#include <functional>
#include <optional>

class QLineEdit;

namespace karvon {

/// A drop-down list of names that stand for ids. `activated` tells of the user's choice.
class LookupCombo : public QComboBox {
public:
    explicit LookupCombo(const QString& name, QWidget* parent = nullptr);

    /// Keeps the chosen id when it is still there; otherwise nothing is chosen.
    void setItems(const LookupItems& items);

    /// Puts a fixed entry such as "all" or "leave unchanged" first.
    void prependItem(const LookupItem& item);

    /// 0 while nothing is chosen.
    int currentId() const { return currentData().toInt(); }

    /// Chooses nothing, and returns false, when no entry has the id.
    bool selectId(int id);
    void selectIdOrFirst(int id);
    void selectNone() { setCurrentIndex(-1); }
};

/// The name of a record that is chosen in a window of its own, with buttons to choose and to clear it.
class PickerField : public QWidget {
    Q_OBJECT

public:
    /// Shows the window; nothing when it was cancelled.
    using Picker = std::function<std::optional<LookupItem>()>;

    /// The text has the object name `name`, the buttons `name` + "Vybrat" and `name` + "Smazat".
    PickerField(const QString& name, Picker pick, QWidget* parent = nullptr);

    /// Id 0 stands for none.
    const LookupItem& value() const { return value_; }
    int currentId() const { return value_.id; }
    void setValue(const LookupItem& item);

    /// For a bulk edit: starts with this entry, and clearing an empty field brings it back.
    void offerKeepUnchanged(const LookupItem& keep);

signals:
    /// The user chose or cleared the record.
    void edited();

private:
    void take(const LookupItem& item);

    LookupItem value_;
    LookupItem keep_;
    QLineEdit* text_;
};

} // namespace karvon

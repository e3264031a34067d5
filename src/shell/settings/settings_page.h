#pragma once

#include "foundation/common/settings/setting.h"
#include "foundation/lang/texts.h"

#include <QToolButton>

#include <functional>

class QCheckBox;
class QFormLayout;
class QSpinBox;
class QVBoxLayout;

namespace karvon {

/// Shows a colour. A click opens the colour dialog, a right click brings the default back.
class ColorButton : public QToolButton {
public:
    explicit ColorButton(const Setting<int>& setting);

    /// As the settings store it.
    int value() const { return value_; }
    void setValue(int stored);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void choose();

    int fallback_;
    int value_ = 0;
};

/// One page of the settings dialog. The controls that it makes show a setting and write it back on `save`.
class SettingsPage : public QWidget {
public:
    explicit SettingsPage(const QString& title);

    virtual void save();

protected:
    /// What "Return to defaults" puts into a control; without one, the control is left alone.
    template <typename T>
    using Default = std::optional<T>;

    struct Range {
        int lowest;
        int highest;
    };

    QFormLayout* addSection(const QString& title);

    QCheckBox* makeCheck(const QString& name, const QString& caption, const Setting<bool>& setting,
                         Default<bool> reset = {});
    QSpinBox* makeNumber(const QString& name, const Setting<int>& setting, Range range, Default<int> reset = {});
    ColorButton* makeColor(const QString& name, const Setting<int>& setting);

    /// A setting that is kept and reset, but no longer shown.
    void addHidden(const QString& name, const QString& caption, const Setting<bool>& setting, bool value);

    void onSave(std::function<void()> write) { writers_.push_back(std::move(write)); }
    void onDefaults(std::function<void()> reset) { resets_.push_back(std::move(reset)); }
    void addDefaultsButton(const QString& name);

private:
    QVBoxLayout* sections_;
    std::vector<std::function<void()>> writers_;
    std::vector<std::function<void()>> resets_;
};

/// The controls are enabled while the box is ticked.
void EnableWith(QCheckBox* box, std::initializer_list<QWidget*> controls);

/// Grey small print beside or below a control.
QWidget* MakeTip(const QString& text);

} // namespace karvon

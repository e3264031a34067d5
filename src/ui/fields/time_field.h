#pragma once

#include "ui/controls.h"

#include <QTimeEdit>

namespace karvon {

/// Hours and minutes on the 24-hour clock.
inline QTimeEdit* MakeTimeField(const QString& name) {
    auto* field = Make<QTimeEdit>(name);
    field->setDisplayFormat("HH:mm");
    field->setWrapping(true);
    return field;
}

} // namespace karvon

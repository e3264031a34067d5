#pragma once

#include <QStringList>

#include <functional>

class QToolButton;

namespace karvon {

/// A button whose menu offers the remembered notes, after any fixed entries.
QToolButton* MakeNotesButton(std::function<void(const QString&)> take, const QStringList& fixedEntries = {});

} // namespace karvon

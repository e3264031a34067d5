#pragma once

#include <QStringList>

// Putting texts together.
namespace karvon {

/// The texts that are not empty, with the separator between them.
inline QString Joined(QStringList texts, const QString& separator = " | ") {
    texts.removeAll(QString());
    return texts.join(separator);
}

/// "Label: value", whether or not the label carries its colon.
inline QString Labelled(const QString& label, const QString& value) {
    return label + (label.endsWith(u':') ? " " : ": ") + value;
}

} // namespace karvon

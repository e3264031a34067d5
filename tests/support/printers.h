/*
 * Makes failed checks readable: `PrintTo` shows a string in quotes and dates in ISO form, moments
 * down to the millisecond, while the stream operator writes text without quotes.
 */
#pragma once

#include <QDateTime>
#include <QString>

#include <ostream>

// How GoogleTest shows Qt's values.

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QDate& date, std::ostream* out) {
    *out << date.toString(Qt::ISODate).toStdString();
}

inline void PrintTo(const QDateTime& moment, std::ostream* out) {
    *out << moment.toString(Qt::ISODateWithMs).toStdString();
}

inline std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}

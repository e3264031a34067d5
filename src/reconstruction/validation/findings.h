/*
 * Carries findings from the checks to whoever shows them: a check makes one FindingSink per
 * record, and each sink appends to the same caller's list.
 */
#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace karvon {

/// Errors sort first.
enum class FindingSeverity { Error, Warning };

/// The kind of record in which a finding is put right.
enum class FindingKind { Trip, Refuelling, Vehicle };

struct TLogbookValidationItem {
    FindingSeverity severity = FindingSeverity::Error;
    FindingKind kind = FindingKind::Trip;
    int recordId = 0;
    QDate date;
    QString text;

    bool isError() const { return severity == FindingSeverity::Error; }
    QString severityText() const;
    QString recordKindText() const;
    QString dateText() const;
};
using TLogbookValidationItems = std::vector<TLogbookValidationItem>;

/// Adds findings about one record.
struct FindingSink {
    // A reference, so the list must outlive the sink; it also lets the const methods append.
    TLogbookValidationItems& findings;
    FindingKind kind;
    int recordId;
    QDate date;

    void error(const QString& text) const { add(true, text); }
    void warning(const QString& text) const { add(false, text); }
    void add(bool isError, const QString& text) const {
        // Filled by position, so the order must match the fields of TLogbookValidationItem.
        findings.push_back({isError ? FindingSeverity::Error : FindingSeverity::Warning, kind, recordId, date, text});
    }

    // Gives a copy for another day of the same record, such as a trip's arrival.
    FindingSink on(QDate otherDate) const { return {findings, kind, recordId, otherDate}; }
};

} // namespace karvon

#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace karvon {

struct ProcessOptions {
    /// The program is killed when it runs longer; without a value it may take as long as it needs.
    std::optional<std::chrono::milliseconds> timeout = {};
    /// Variables added to our own environment: the place for passwords, which arguments would show.
    QMap<QString, QString> environment = {};
    /// Ours when empty.
    QString workingDirectory = {};
};

struct ProcessResult {
    enum class End { Exited, NotStarted, Crashed, TimedOut };

    End end = End::NotStarted;
    int exitCode = -1;
    /// Standard output and standard error together; for a program that did not start, the reason.
    QString output;

    bool succeeded() const { return end == End::Exited && exitCode == 0; }
};

/// Runs a program to its end with its standard input closed. Meanwhile windows keep painting, and
/// the user's input is held back.
ProcessResult RunProcess(const QString& program, const QStringList& arguments, const ProcessOptions& options = {});

} // namespace karvon

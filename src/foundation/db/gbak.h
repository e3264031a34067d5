#pragma once

#include <QStringList>

#include <functional>

#include <optional>

namespace karvon::db {

/// Firebird's backup tool comes in two versions: only the previous engine's can read the old on-disk structure.
enum class GbakMode { OldEngine, Current };

/// The old tool is looked for in `gbak21`; the current one beside the program, then on PATH.
QString GbakPath(GbakMode mode);

/// Runs the tool as the administrator and waits, painting windows but taking no input. Returns why it failed, if it
/// did.
[[nodiscard]] std::optional<QString> RunGbak(GbakMode mode, const QStringList& arguments);

/// Runs the tool as `RunGbak` does, its last argument being the file it writes. When it fails, a folder left without
/// room for that file throws `WriteError`, as the program's own writers do; any other failure throws what `failure`
/// makes of the tool's words.
void RunGbakOrThrow(GbakMode mode, const QStringList& arguments,
                    const std::function<QString(const QString& output)>& failure);

} // namespace karvon::db

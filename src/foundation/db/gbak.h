#pragma once

#include <QStringList>

#include <optional>

namespace karvon::db {

/// Firebird's backup tool comes in two versions: only the previous engine's can read the old on-disk structure.
enum class GbakMode { OldEngine, Current };

/// The old tool is looked for in `gbak21`; the current one beside the program, then on PATH.
QString GbakPath(GbakMode mode);

/// Runs the tool as the administrator and waits, painting windows but taking no input. Returns why it failed, if it
/// did.
[[nodiscard]] std::optional<QString> RunGbak(GbakMode mode, const QStringList& arguments);

} // namespace karvon::db

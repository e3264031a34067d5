#pragma once

#include <QByteArray>

#include <ibase.h>

// The bare client library, for this folder alone.
namespace karvon::db {

/// Receives the outcome of one call of the client library.
class Status {
public:
    operator ISC_STATUS*() { return vector_; }

    bool failed() const { return vector_[0] == 1 && vector_[1] != 0; }

    /// Throws `DatabaseError` when the call failed.
    void check() const;

private:
    bool tellsOfDamage() const;
    /// The cause in the user's words, where the engine names one that the user can act on.
    QString reason() const;

public:
private:
    ISC_STATUS_ARRAY vector_{};
};

/// Sets up what the engine reads from the process; call it before attaching or starting one of Firebird's tools.
void PrepareClientEnvironment();

/// Undoes what the engine does to the whole process; call it after attaching, whether or not that succeeded.
void ConfineEngine();

/// Appends an item with a one-byte length to a parameter block.
void AppendParameter(QByteArray& block, int tag, const QByteArray& value);
void AppendNumber(QByteArray& block, int tag, quint32 value);

/// The parameter block that attaches the administrator to a database.
QByteArray AttachParameters();

} // namespace karvon::db

/*
 * Cuts typed SQL into statements and runs them. A scanner walks the text once, drops comments and
 * takes quoted parts whole, so that a terminator inside them does not count; the query test and
 * both ways of running start from its list. A query is read completely into strings, while a
 * script runs in a transaction that is replaced at each COMMIT, ROLLBACK or schema change.
 */
#include "foundation/db/sql_script.h"

#include "foundation/db/transaction.h"

#include <QRegularExpression>

namespace karvon::db {
namespace {

// Without the multiline option, `^` and `$` mean the ends of the whole statement, so a line inside
// a longer one cannot pass for a COMMIT.
QRegularExpression Keywords(const char* pattern) {
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}

/// The length of what `text` starts with when that runs from `opening` to `closing`, or to the end; else 0.
qsizetype EnclosedLength(QStringView text, QStringView opening, QStringView closing) {
    if (!text.startsWith(opening))
        return 0;
    const qsizetype end = text.indexOf(closing, opening.size());
    return end < 0 ? text.size() : end + closing.size();
}

/// Takes the first statement off the text.
QString TakeStatement(QStringView& text, const QString& terminator) {
    QString statement;
    while (!text.isEmpty()) {
        if (const qsizetype comment = EnclosedLength(text, u"--", u"\n") + EnclosedLength(text, u"/*", u"*/")) {
            statement += text.front() == '-' ? '\n' : ' ';
            text = text.sliced(comment);
        } else if (text.startsWith(terminator)) {
            text = text.sliced(terminator.size());
            break;
        } else {
            // At least one character is taken, which keeps the loop moving. A doubled quote needs
            // no case of its own: `'it''s'` goes over as `'it'` and then `'s'`.
            const qsizetype length =
                std::max({qsizetype{1}, EnclosedLength(text, u"'", u"'"), EnclosedLength(text, u"\"", u"\"")});
            statement += text.first(length);
            text = text.sliced(length);
        }
    }
    return statement.trimmed();
}

/// An attached document is no text, and a whole table of them would fill the memory.
QString CellText(const Row& row, int column) {
    constexpr qsizetype LongestText = 4000;
    const QString text = row.text(column).left(LongestText);
    return text.contains(QChar::Null) || text.contains(QChar::ReplacementCharacter) ? "(BLOB)" : text;
}

/// Returns whether the statement changed the schema.
bool Execute(Transaction& transaction, const QString& sql) {
    Statement statement(transaction, sql);
    statement.execute();
    // A procedure that returns rows does its work only as they are fetched.
    while (statement.next()) {
    }
    return statement.isDdl();
}

} // namespace

QStringList SplitSqlScript(const QString& script) {
    static const QRegularExpression setTerm = Keywords(R"(^SET\s+TERM(?:INATOR)?\s+(\S+)$)");
    QStringList statements;
    QString terminator = ";";
    for (QStringView rest = script; !rest.isEmpty();) {
        const QString statement = TakeStatement(rest, terminator);
        // With ";" in force, `SET TERM ^ ;` arrives as `SET TERM ^` and makes "^" the terminator;
        // `SET TERM ; ^` turns it back.
        if (const QRegularExpressionMatch match = setTerm.match(statement); match.hasMatch())
            terminator = match.captured(1);
        else if (!statement.isEmpty())
            statements << statement;
    }
    return statements;
}

bool IsQuery(const QString& sql) {
    static const QRegularExpression query = Keywords(R"(^(SELECT|WITH)\b)");
    const QStringList statements = SplitSqlScript(sql);
    return statements.size() == 1 && statements.front().contains(query);
}

QueryResult RunSqlQuery(Connection& connection, const QString& sql) {
    return Write(connection, [&](Transaction& transaction) {
        Statement statement(transaction, SplitSqlScript(sql).value(0));
        statement.execute();
        QueryResult result;
        // Read before the first row, so that an empty result still has its column names.
        for (int column = 0; column < statement.columnCount(); ++column)
            result.columns << statement.columnName(column);
        while (statement.next()) {
            QStringList& row = result.rows.emplace_back();
            for (int column = 0; column < statement.columnCount(); ++column)
                row << CellText(statement, column);
        }
        return result;
    });
}

void RunSqlScript(Connection& connection, const QString& script) {
    static const QRegularExpression commit = Keywords(R"(^COMMIT(\s+WORK)?(\s+RETAIN(\s+SNAPSHOT)?)?$)");
    static const QRegularExpression rollback = Keywords(R"(^ROLLBACK(\s+WORK)?(\s+RETAIN(\s+SNAPSHOT)?)?$)");
    std::optional<Transaction> transaction(std::in_place, connection);
    for (const QString& statement : SplitSqlScript(script)) {
        if (statement.contains(rollback)) {
            // Replacing the transaction without a commit drops its work. `ROLLBACK TO` a savepoint
            // does not match the pattern and is executed like other statements.
            transaction.emplace(connection);
        } else if (statement.contains(commit) || Execute(*transaction, statement)) {
            // A schema change also commits the rows written before it: after INSERT, CREATE TABLE
            // and ROLLBACK, both the row and the table remain.
            transaction->commit();
            transaction.emplace(connection);
        }
    }
    transaction->commit();
}

} // namespace karvon::db

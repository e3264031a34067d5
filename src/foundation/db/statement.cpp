/*
 * Runs SQL with named parameters through the Firebird client and reads its results as Qt and C++
 * values. Constructing a statement replaces the names by positional markers, prepares the SQL and
 * sets up the column buffers; executing it encodes the given values, and each fetch then fills
 * those same buffers, from which the row's readers convert on demand. A value must therefore be
 * read before the next fetch. The shared data points at handles inside the connection and the
 * transaction, so both must outlive the statement. Executing also notes in the transaction whether
 * it changed existing rows or the schema.
 */
#include "foundation/db/statement.h"

#include "foundation/common/clock.h"
#include "foundation/common/numbers.h"
#include "foundation/db/client.h"
#include "foundation/db/named_parameters.h"
#include "foundation/db/transaction.h"

#include <QScopeGuard>
#include <QStringList>

#include <cmath>
#include <cstring>

namespace karvon::db {
namespace {

/// Firebird counts days from 17 November 1858 and the time of day in tenths of a millisecond.
constexpr qint64 JulianDayOfEpoch = 2400001;
constexpr int TicksPerMillisecond = 10;
constexpr short Utf8Charset = 4;
constexpr unsigned short BlobSegment = 32768;
// A fetch returns this at the end of the rows. It is not an error, so it has to be told apart
// before the status is checked.
constexpr ISC_STATUS EndOfCursor = 100;

int TypeOf(const XSQLVAR& variable) {
    // The lowest bit of a type only says that the variable may be NULL, so it is masked out before
    // comparing with the SQL_ constants.
    return variable.sqltype & ~1;
}

template <typename T>
T Load(const XSQLVAR& variable) {
    T value;
    // Copying the bytes avoids reading through a cast pointer, as the character buffer is neither
    // typed nor sure to be aligned for T.
    std::memcpy(&value, variable.sqldata, sizeof value);
    return value;
}

template <typename T>
QByteArray Bytes(const T& value) {
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

double PowerOfTen(int exponent) {
    // An exponent of 0 or below gives 1, so a column without decimals is left unscaled.
    double power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

/// The digits of a whole or fixed-point column, before its scale is applied.
std::optional<qint64> Unscaled(const XSQLVAR& column) {
    switch (TypeOf(column)) {
    case SQL_BOOLEAN:
        return Load<FB_BOOLEAN>(column);
    case SQL_SHORT:
        return Load<ISC_SHORT>(column);
    case SQL_LONG:
        return Load<ISC_LONG>(column);
    case SQL_INT64:
        return Load<ISC_INT64>(column);
    default:
        return std::nullopt;
    }
}

/// The client library's description of a statement's columns or parameters, with room for their values.
class Descriptor {
public:
    Descriptor() { reserve(1); }

    XSQLDA* get() { return reinterpret_cast<XSQLDA*>(memory_.data()); }
    int count() { return get()->sqld; }
    XSQLVAR& operator[](int position) { return *(get()->sqlvar + position); }

    void describe(decltype(isc_dsql_describe) function, isc_stmt_handle& statement) {
        Status status;
        function(status, &statement, SQLDA_VERSION1, get());
        status.check();
        // The library reports the full count even when the room is too small. With room for one
        // and five columns, the first call yields 5, room is made for five, and the second call
        // fills them in.
        if (count() > get()->sqln) {
            reserve(count());
            return describe(function, statement);
        }
        values_.resize(count());
        nulls_.resize(count());
    }

    /// Points a variable at its value.
    void store(int position, QByteArray value, bool isNull) {
        XSQLVAR& variable = (*this)[position];
        // The descriptor owns the bytes and the variable merely points into them, so a pointer
        // holds until the next store at this position or the next describe.
        values_[position] = std::move(value);
        nulls_[position] = isNull ? -1 : 0;
        // Without the nullable bit the library would not look at the indicator set below.
        variable.sqltype |= 1;
        variable.sqldata = values_[position].data();
        variable.sqlind = &nulls_[position];
    }

private:
    void reserve(int count) {
        // The division drops a remainder, so one more element makes sure that the whole structure
        // fits. Assigning also wipes the old description, which is why the caller has to describe
        // again.
        memory_.assign(XSQLDA_LENGTH(count) / sizeof(std::max_align_t) + 1, {});
        get()->version = SQLDA_VERSION1;
        get()->sqln = static_cast<short>(count);
    }

    std::vector<std::max_align_t> memory_;
    std::vector<QByteArray> values_;
    std::vector<short> nulls_;
};

/// A parameter value in the client library's terms.
struct Encoded {
    short type;
    QByteArray bytes;
    short scale = 0;
    short subtype = 0;
};

} // namespace

QString IdsIn(const QString& column, const std::vector<int>& ids, Parameters& parameters) {
    QStringList placeholders;
    placeholders.reserve(std::ssize(ids));
    for (const int id : ids) {
        // The number is the count of placeholders so far: ids 7 and 9 for column "id" give "id IN
        // (:id0, :id1)", with 7 under "id0" and 9 under "id1". The caller's other parameters must
        // not use these names.
        const QByteArray name = column.toLatin1() + QByteArray::number(placeholders.size());
        placeholders << ':' + QString::fromLatin1(name);
        parameters.push_back({name, id});
    }
    return column + " IN (" + placeholders.join(", ") + ')';
}

struct Row::Data {
    ~Data() {
        // This also frees the handle when the constructor of Statement throws after allocating it,
        // because its base Row is complete by then and gets destroyed.
        if (handle)
            isc_dsql_free_statement(Status(), &handle, DSQL_drop);
    }

    const XSQLVAR& column(Field field);
    QByteArray readBlob(ISC_QUAD id) const;
    ISC_QUAD writeBlob(const QByteArray& content) const;
    Encoded encode(const Value& value, const XSQLVAR& declared) const;
    QByteArray info(char item, qsizetype room = 64);
    int countRows(std::initializer_list<char> ways);

    isc_db_handle* database = nullptr;
    isc_tr_handle* transaction = nullptr;
    // Points at the transaction's own flag, which makes its commit start a new revision.
    bool* rewritesRows = nullptr;
    isc_stmt_handle handle = 0;
    int type = 0;
    QByteArrayList parameterNames;
    // The parameters as the engine described them. Executing overwrites the type and scale in
    // `parameters`, so later runs need this copy.
    std::vector<XSQLVAR> declaredParameters;
    Descriptor parameters;
    Descriptor columns;
    int lastColumn = 0;
    bool cursorOpen = false;
    // Set when the execution itself delivered a row into the buffers, with no cursor to fetch
    // from.
    bool returnedRowWaiting = false;
};

const XSQLVAR& Row::Data::column(Field field) {
    const int count = columns.count();
    // A field given by name has position -1 and so goes on to the search.
    if (field.position >= 0 && field.position < count)
        return columns[field.position];
    // Columns are mostly read in their order, so the search starts where the last one ended.
    for (int step = 0, position = lastColumn; step < count;
         ++step, position = position + 1 < count ? position + 1 : 0) {
        const XSQLVAR& candidate = columns[position];
        // The alias is not taken to be zero-terminated, and comparing the lengths first keeps "id"
        // from matching a longer name that begins with it.
        if (std::cmp_equal(candidate.aliasname_length, field.name.size()) &&
            qstrnicmp(candidate.aliasname, field.name.data(), field.name.size()) == 0) {
            lastColumn = position;
            return candidate;
        }
    }
    throw DatabaseError("No column " + QString::fromLatin1(field.name.data(), std::ssize(field.name)));
}

QByteArray Row::Data::readBlob(ISC_QUAD id) const {
    Status status;
    isc_blob_handle blob = 0;
    isc_open_blob2(status, database, transaction, &blob, &id, 0, nullptr);
    status.check();
    const auto closer = qScopeGuard([&] { isc_close_blob(Status(), &blob); });

    QByteArray content;
    QByteArray segment(BlobSegment, Qt::Uninitialized);
    for (;;) {
        unsigned short length = 0;
        const ISC_STATUS result = isc_get_segment(status, &blob, &length, BlobSegment, segment.data());
        if (result == isc_segstr_eof)
            return content;
        // `isc_segment` means that the segment was longer than the buffer: the part read is kept
        // and the next call brings the rest.
        if (result != isc_segment)
            status.check();
        content.append(segment.constData(), length);
    }
}

ISC_QUAD Row::Data::writeBlob(const QByteArray& content) const {
    Status status;
    isc_blob_handle blob = 0;
    ISC_QUAD id{};
    isc_create_blob2(status, database, transaction, &blob, &id, 0, nullptr);
    status.check();
    // If a write throws, the unfinished blob is discarded. After a successful close there is
    // nothing left to cancel, hence the dismissal below.
    auto canceller = qScopeGuard([&] { isc_cancel_blob(Status(), &blob); });
    for (qsizetype written = 0; written < content.size(); written += BlobSegment) {
        // 70000 bytes go out as segments of 32768, 32768 and 4464. Empty content writes no segment
        // but still gives a valid, empty blob.
        const auto length = static_cast<unsigned short>(std::min<qsizetype>(BlobSegment, content.size() - written));
        isc_put_segment(status, &blob, length, content.constData() + written);
        status.check();
    }
    isc_close_blob(status, &blob);
    status.check();
    canceller.dismiss();
    return id;
}

// A value is sent in a type that suits the value, and the engine converts it to the column's. The
// declaration matters only for blobs and for the number of decimals.
Encoded Row::Data::encode(const Value& value, const XSQLVAR& declared) const {
    const auto encodeBytes = [&](const QByteArray& bytes) -> Encoded {
        // The length of a text parameter is a short, so anything above 32767 bytes travels as a
        // blob even if the column is not one.
        if (TypeOf(declared) == SQL_BLOB || bytes.size() > std::numeric_limits<short>::max())
            return {SQL_BLOB, Bytes(writeBlob(bytes))};
        return {SQL_TEXT, bytes, 0, Utf8Charset};
    };
    const auto encodeDate = [](QDate date) { return static_cast<ISC_DATE>(date.toJulianDay() - JulianDayOfEpoch); };

    if (const auto* whole = std::get_if<qint64>(&value.data))
        return {SQL_INT64, Bytes(*whole)};
    if (const auto* number = std::get_if<double>(&value.data)) {
        const int decimals = -declared.sqlscale;
        // The negated form also refuses NaN, for which every comparison is false. The limit lies
        // below 2^63, so the scaled number fits into 64 bits.
        if (!(std::abs(*number) * PowerOfTen(decimals) < 9e18))
            throw DatabaseError("Numeric value is out of range");
        if (decimals <= 0)
            return {SQL_DOUBLE, Bytes(*number)};
        // For a column with two decimals, 12.5 is sent as the whole number 1250 with scale -2,
        // which spares the engine a binary fraction.
        return {SQL_INT64, Bytes(std::llround(RoundTo(*number, decimals) * PowerOfTen(decimals))), declared.sqlscale};
    }
    if (const auto* text = std::get_if<QString>(&value.data))
        return encodeBytes(text->toUtf8());
    if (const auto* bytes = std::get_if<QByteArray>(&value.data))
        return encodeBytes(*bytes);
    if (const auto* date = std::get_if<QDate>(&value.data))
        return {SQL_TYPE_DATE, Bytes(encodeDate(*date))};
    if (const auto* moment = std::get_if<QDateTime>(&value.data)) {
        const auto time = static_cast<ISC_TIME>(moment->time().msecsSinceStartOfDay() * TicksPerMillisecond);
        return {SQL_TIMESTAMP, Bytes(ISC_TIMESTAMP{encodeDate(moment->date()), time})};
    }
    // What is left is NULL. The blank is just a filler, as `execute` sets the NULL indicator for
    // it.
    return {SQL_TEXT, " "};
}

/// The body of one information item; it follows the item's tag and two bytes of length.
QByteArray Row::Data::info(char item, qsizetype room) {
    QByteArray reply(room, 0);
    Status status;
    isc_dsql_sql_info(status, &handle, 1, &item, static_cast<short>(reply.size()), reply.data());
    status.check();
    // If the reply does not start with the requested tag, the result is empty, which callers read
    // as no information.
    return reply.front() == item ? reply.mid(3, isc_vax_integer(reply.constData() + 1, 2)) : QByteArray();
}

/// The rows that the last execution touched in any of these ways.
int Row::Data::countRows(std::initializer_list<char> ways) {
    const QByteArray counts = info(isc_info_sql_records);
    int total = 0;
    // Each entry is a tag, two bytes of length and the number itself, so an entry with a four-byte
    // number moves the position by 7. The bound keeps the header of an entry inside the reply.
    for (qsizetype position = 0; position + 3 < counts.size() && counts[position] != isc_info_end;) {
        const auto length = static_cast<short>(isc_vax_integer(counts.constData() + position + 1, 2));
        if (std::ranges::count(ways, counts[position]) > 0)
            total += isc_vax_integer(counts.constData() + position + 3, length);
        position += 3 + length;
    }
    return total;
}

Row::Row() : d_(std::make_unique<Data>()) {}

Row::~Row() = default;

bool Row::isNull(Field field) const {
    return *d_->column(field).sqlind < 0;
}

int Row::integer(Field field) const {
    return ClampToInt(bigint(field));
}

qint64 Row::bigint(Field field) const {
    const XSQLVAR& column = d_->column(field);
    if (*column.sqlind < 0)
        return 0;
    const std::optional<qint64> digits = Unscaled(column);
    // Whole numbers are returned exactly. Others pass through a double and are rounded half away
    // from zero: 12.50 is stored as 1250 with scale -2, becomes 12.5 and reads as 13.
    return digits && column.sqlscale == 0 ? *digits : std::llround(real(field));
}

double Row::real(Field field) const {
    const XSQLVAR& column = d_->column(field);
    if (*column.sqlind < 0)
        return 0;
    if (const std::optional<qint64> digits = Unscaled(column))
        return static_cast<double>(*digits) / PowerOfTen(-column.sqlscale);
    if (TypeOf(column) == SQL_DOUBLE)
        return Load<double>(column);
    return TypeOf(column) == SQL_FLOAT ? Load<float>(column) : ParseAmount(text(field));
}

QString Row::text(Field field) const {
    const XSQLVAR& column = d_->column(field);
    if (*column.sqlind < 0)
        return {};
    switch (TypeOf(column)) {
    case SQL_VARYING:
        // A VARCHAR's buffer begins with its length in two bytes, and the text follows without a
        // terminator.
        return QString::fromUtf8(column.sqldata + sizeof(ISC_USHORT), Load<ISC_USHORT>(column));
    case SQL_TEXT: {
        // CHAR is filled with blanks up to the column's length. Text that is all blanks has no
        // last character to find and becomes empty.
        const std::string_view padded(column.sqldata, column.sqllen);
        const std::size_t last = padded.find_last_not_of(' ');
        return QString::fromUtf8(padded.data(), last == std::string_view::npos ? 0 : static_cast<qsizetype>(last) + 1);
    }
    case SQL_BLOB:
        return QString::fromUtf8(blob(field));
    case SQL_TYPE_DATE:
        return date(field).toString(Qt::ISODate);
    case SQL_TYPE_TIME:
        return QTime::fromMSecsSinceStartOfDay(static_cast<int>(Load<ISC_TIME>(column) / TicksPerMillisecond))
            .toString();
    case SQL_TIMESTAMP:
        return dateTime(field).toString("yyyy-MM-dd HH:mm:ss");
    case SQL_DOUBLE:
    case SQL_FLOAT:
        // Fifteen significant digits hide the binary noise of a double: 0.1 + 0.2 reads as 0.3.
        return QString::number(real(field), 'g', 15);
    default:
        // A fixed-point number keeps the decimals of its column, so 1250 with scale -2 reads as
        // "12.50".
        return column.sqlscale == 0 ? QString::number(Unscaled(column).value_or(0))
                                    : QString::number(real(field), 'f', -column.sqlscale);
    }
}

QDate Row::date(Field field) const {
    const XSQLVAR& column = d_->column(field);
    if (*column.sqlind < 0 || (TypeOf(column) != SQL_TYPE_DATE && TypeOf(column) != SQL_TIMESTAMP))
        return {};
    // A timestamp begins with its date, so the same load serves both types.
    return QDate::fromJulianDay(Load<ISC_DATE>(column) + JulianDayOfEpoch);
}

QDateTime Row::dateTime(Field field) const {
    const QDate day = date(field);
    if (!day.isValid())
        return {};
    const XSQLVAR& column = d_->column(field);
    // A plain date has no time of day and counts as midnight.
    const ISC_TIME ticks = TypeOf(column) == SQL_TIMESTAMP ? Load<ISC_TIMESTAMP>(column).timestamp_time : 0;
    return WallTime(day, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ticks / TicksPerMillisecond)));
}

QByteArray Row::blob(Field field) const {
    const XSQLVAR& column = d_->column(field);
    if (*column.sqlind < 0)
        return {};
    // `text` in turn calls `blob` for blob columns only, so the two never call each other in a
    // circle.
    return TypeOf(column) == SQL_BLOB ? d_->readBlob(Load<ISC_QUAD>(column)) : text(field).toUtf8();
}

int Row::columnCount() const {
    return d_->columns.count();
}

QString Row::columnName(int position) const {
    const XSQLVAR& column = d_->column(position);
    return QString::fromUtf8(column.aliasname, column.aliasname_length);
}

Statement::Statement(Transaction& transaction, const QString& sql) {
    const PositionalSql positional = ToPositional(sql.toUtf8());
    d_->database = &transaction.connection().handle_;
    d_->transaction = &transaction.handle_;
    d_->rewritesRows = &transaction.rewritesRows_;
    d_->parameterNames = positional.names;

    Status status;
    isc_dsql_allocate_statement(status, d_->database, &d_->handle);
    status.check();
    isc_dsql_prepare(status, d_->transaction, &d_->handle, 0, positional.sql, SQL_DIALECT_V6, nullptr);
    status.check();
    const QByteArray type = d_->info(isc_info_sql_stmt_type);
    d_->type = isc_vax_integer(type, static_cast<short>(type.size()));

    d_->parameters.describe(isc_dsql_describe_bind, d_->handle);
    // This copy must be taken before the first execution changes the variables.
    for (int i = 0; i < d_->parameters.count(); ++i)
        d_->declaredParameters.push_back(d_->parameters[i]);
    d_->columns.describe(isc_dsql_describe, d_->handle);
    // The length of a VARCHAR leaves out its two-byte prefix, so each buffer gets room for it. All
    // columns start as NULL, and every fetch reuses these buffers.
    for (int i = 0; i < d_->columns.count(); ++i)
        d_->columns.store(i, QByteArray(d_->columns[i].sqllen + qsizetype{sizeof(ISC_USHORT)}, 0), true);
}

Statement::~Statement() = default;

void Statement::execute(const Parameters& parameters) {
    // A cursor left open by the previous run has to be closed before the statement can run again.
    close();
    for (int i = 0; i < d_->parameters.count(); ++i) {
        const QByteArray name = d_->parameterNames.value(i);
        // A name that stands several times in the SQL finds the same value each time; if the list
        // holds a name twice, the first one counts.
        const auto given = std::ranges::find(parameters, name, &Parameter::name);
        if (given == parameters.end())
            throw DatabaseError("No value for parameter :" + QString::fromLatin1(name));

        Encoded encoded = d_->encode(given->value, d_->declaredParameters[i]);
        XSQLVAR& variable = d_->parameters[i];
        variable.sqltype = encoded.type;
        variable.sqlsubtype = encoded.subtype;
        variable.sqlscale = encoded.scale;
        variable.sqllen = static_cast<short>(encoded.bytes.size());
        // Storing comes after the type is set, because it adds the nullable bit that the
        // assignment above would clear.
        d_->parameters.store(i, std::move(encoded.bytes), std::holds_alternative<std::monostate>(given->value.data));
    }

    // Firebird reports statements that return a single row, such as an INSERT with RETURNING, as
    // procedure calls. Their row arrives with the execution, while a SELECT opens a cursor.
    const bool returnsOneRow = d_->type == isc_info_sql_stmt_exec_procedure && columnCount() > 0;
    Status status;
    isc_dsql_execute2(status, d_->transaction, &d_->handle, SQLDA_VERSION1, d_->parameters.get(),
                      returnsOneRow ? d_->columns.get() : nullptr);
    status.check();
    d_->returnedRowWaiting = returnsOneRow;
    d_->cursorOpen = !returnsOneRow && columnCount() > 0;
    // Inserts alone do not count as rewriting. Once the flag is set it stays, which saves asking
    // the engine for the counts again.
    if (!d_->cursorOpen && !*d_->rewritesRows)
        *d_->rewritesRows = isDdl() || d_->countRows({isc_info_req_update_count, isc_info_req_delete_count}) > 0;
}

bool Statement::next() {
    // Without a cursor, a waiting row is reported exactly once; after that, and for statements
    // without a result, the answer is false.
    if (!d_->cursorOpen)
        return std::exchange(d_->returnedRowWaiting, false);
    Status status;
    if (isc_dsql_fetch(status, &d_->handle, SQLDA_VERSION1, d_->columns.get()) == EndOfCursor) {
        close();
        return false;
    }
    status.check();
    return true;
}

void Statement::close() {
    if (std::exchange(d_->cursorOpen, false))
        isc_dsql_free_statement(Status(), &d_->handle, DSQL_close);
}

int Statement::rowsAffected() {
    return d_->countRows({isc_info_req_insert_count, isc_info_req_update_count, isc_info_req_delete_count});
}

QString Statement::plan() {
    // A plan can be far longer than the default room, and the size must still fit the short that
    // `info` passes on.
    constexpr qsizetype Room = 16 * 1024;
    return QString::fromUtf8(d_->info(isc_info_sql_get_plan, Room)).trimmed();
}

bool Statement::isDdl() const {
    return d_->type == isc_info_sql_stmt_ddl;
}

QString OfVehicle(const std::vector<int>* ids, Parameters& parameters) {
    // A null pointer means all records of the vehicle, whereas an empty list would give an invalid
    // "IN ()". The caller adds the value of `:aid` itself in both cases.
    if (!ids)
        return "aid = :aid";
    // "+ 0" keeps the engine from the vehicle's index, which would have it visit every record of the vehicle.
    return "aid + 0 = :aid AND " + IdsIn("id", *ids, parameters);
}

} // namespace karvon::db

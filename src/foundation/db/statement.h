#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <concepts>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace karvon::db {

class Transaction;

/// A parameter's value. An empty optional and an invalid date are NULL; a bool or an enum is its number; a null
/// `QString` is the empty text. A number is rounded half away from zero to its column's scale.
struct Value {
    Value() = default;
    Value(std::nullopt_t) {}
    template <typename T>
    requires std::integral<T> || std::is_enum_v<T> Value(T number) : data(static_cast<qint64>(number)) {}
    Value(double number) : data(number) {}
    Value(const char* text) : data(QString(text)) {}
    Value(QString text) : data(std::move(text)) {}
    Value(QByteArray bytes) : data(std::move(bytes)) {}
    Value(QDate date) : data(date.isValid() ? Data(date) : Data()) {}
    Value(const QDateTime& moment) : data(moment.isValid() ? Data(moment) : Data()) {}
    template <typename T>
    Value(const std::optional<T>& value) : Value(value ? Value(*value) : Value()) {}

    using Data = std::variant<std::monostate, qint64, double, QString, QByteArray, QDate, QDateTime>;
    Data data;
};

/// NULL for an id that is not above 0.
inline Value IdOrNull(int id) {
    return id > 0 ? Value(id) : Value();
}

/// The value of `:name` in a statement, wherever and however often it stands.
struct Parameter {
    QByteArray name;
    Value value;
};
using Parameters = std::vector<Parameter>;

/// "column IN (:column0, :column1, …)" for some ids, whose values it adds to `parameters`. The list must not be empty.
QString IdsIn(const QString& column, const std::vector<int>& ids, Parameters& parameters);
/// The condition for a vehicle's records ("aid = :aid"), or for those of them with the ids, whose values it adds to
/// the parameters. Given ids, of which there must be one at least, the engine looks them up by their key instead of
/// walking all the vehicle's records.
QString OfVehicle(const std::vector<int>* ids, Parameters& parameters);

/// A result column, by position from 0 or by name in any letter case.
struct Field {
    Field(int position) : position(position) {}
    Field(const char* name) : name(name) {}
    Field(const QByteArray& name) : name(name.constData()) {}

    int position = -1;
    std::string_view name;
};

/// The present row of a result. NULL reads as 0, empty or invalid; use `optional` to tell it apart.
class Row {
public:
    bool isNull(Field field) const;
    int integer(Field field) const;
    qint64 bigint(Field field) const;
    bool flag(Field field) const { return bigint(field) != 0; }
    double real(Field field) const;
    /// Any column as text, independent of the locale; CHAR is right-trimmed.
    QString text(Field field) const;
    QDate date(Field field) const;
    /// In the form of `WallTime`.
    QDateTime dateTime(Field field) const;
    QByteArray blob(Field field) const;

    template <typename T>
    T get(Field field) const {
        if constexpr (std::same_as<T, bool>)
            return flag(field);
        else if constexpr (std::integral<T> || std::is_enum_v<T>)
            return static_cast<T>(bigint(field));
        else if constexpr (std::same_as<T, double>)
            return real(field);
        else if constexpr (std::same_as<T, QString>)
            return text(field);
        else if constexpr (std::same_as<T, QDate>)
            return date(field);
        else if constexpr (std::same_as<T, QDateTime>)
            return dateTime(field);
        else
            return blob(field);
    }

    template <typename T>
    std::optional<T> optional(Field field) const {
        return isNull(field) ? std::nullopt : std::optional<T>(get<T>(field));
    }

    int columnCount() const;
    QString columnName(int position) const;

protected:
    Row();
    ~Row();

    struct Data;
    std::unique_ptr<Data> d_;
};

/// A prepared statement. Most code lets `Transaction` run its SQL instead.
class Statement : public Row {
public:
    Statement(Transaction& transaction, const QString& sql);
    ~Statement();
    Q_DISABLE_COPY_MOVE(Statement)

    /// Every parameter of the statement must be given; others are ignored.
    void execute(const Parameters& parameters = {});

    /// Moves to the next row of the result, or to the row of a RETURNING clause.
    bool next();

    /// Abandons the rest of the result.
    void close();

    int rowsAffected();
    bool isDdl() const;

    /// How the engine means to find the rows, such as "PLAN (JIZDY INDEX (IDX_JIZDY_AID_KAM))".
    QString plan();
};

} // namespace karvon::db

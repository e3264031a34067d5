#include "foundation/db/services.h"

#include "foundation/common/files.h"
#include "foundation/db/client.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <QtEndian>

namespace karvon::db {
namespace {

template <typename Number>
QByteArray Tagged(char tag, Number number) {
    const Number littleEndian = qToLittleEndian(number);
    return tag + QByteArray(reinterpret_cast<const char*>(&littleEndian), sizeof littleEndian);
}

QByteArray TaggedBytes(char tag, const QByteArray& bytes) {
    return Tagged(tag, static_cast<quint16>(bytes.size())) + bytes;
}

/// The parameter block that starts a service.
class Request {
public:
    explicit Request(char action) : block_(1, action) {}

    Request& file(char tag, const QString& path) {
        block_ += TaggedBytes(tag, QFile::encodeName(path));
        return *this;
    }

    Request& options(quint32 flags) {
        block_ += Tagged(isc_spb_options, flags);
        return *this;
    }

    Request& verbose() {
        block_ += char{isc_spb_verbose};
        return *this;
    }

    const QByteArray& block() const { return block_; }

private:
    QByteArray block_;
};

struct Reply {
    QByteArray line; ///< An empty line of the output arrives as one blank.
    quint32 bytesWanted = 0;
    bool moreToCome = false;

    bool isLast() const { return line.isEmpty() && bytesWanted == 0 && !moreToCome; }
};

Reply ParseReply(const char* items) {
    Reply reply;
    if (*items == isc_info_svc_stdin) {
        reply.bytesWanted = qFromLittleEndian<quint32>(items + 1);
        items += 1 + sizeof(quint32);
    }
    if (*items == isc_info_svc_line) {
        reply.line = QByteArray(items + 1 + sizeof(quint16), qFromLittleEndian<quint16>(items + 1));
        items += 1 + sizeof(quint16) + reply.line.size();
    }
    reply.moreToCome =
        *items == isc_info_truncated || *items == isc_info_data_not_ready || *items == isc_info_svc_timeout;
    return reply;
}

/// An empty block tells the service that the input has ended.
QByteArray InputBlock(QIODevice& input, quint32 bytesWanted) {
    constexpr quint32 LargestBlock = 32'000;
    return TaggedBytes(isc_info_svc_line, input.read(std::min(bytesWanted, LargestBlock)));
}

class ServiceManager {
public:
    ServiceManager() {
        PrepareClientEnvironment();
        QByteArray login;
        login.append(char{isc_spb_version}).append(char{isc_spb_current_version});
        AppendParameter(login, isc_spb_user_name, AdminUser);
        AppendParameter(login, isc_spb_password, DbAdminPassword().toUtf8());
        AppendParameter(login, isc_spb_config, "Providers=Engine12");
        Status status;
        isc_service_attach(status, 0, "service_mgr", &handle_, static_cast<unsigned short>(login.size()), login);
        ConfineEngine();
        status.check();
    }
    ~ServiceManager() { isc_service_detach(Status(), &handle_); }
    Q_DISABLE_COPY_MOVE(ServiceManager)

    /// `input` is what the service reads as the file "stdin".
    void run(const Request& request, const Progress& output, QIODevice* input = nullptr) {
        Status status;
        isc_service_start(status, &handle_, nullptr, static_cast<unsigned short>(request.block().size()),
                          request.block());
        status.check();
        for (Reply reply = query({}); !reply.isLast();) {
            if (output && !reply.line.isEmpty())
                output(QString::fromUtf8(reply.line));
            reply = query(input && reply.bytesWanted > 0 ? InputBlock(*input, reply.bytesWanted) : QByteArray());
        }
    }

private:
    Reply query(const QByteArray& input) {
        constexpr std::array<char, 2> Items{isc_info_svc_stdin, isc_info_svc_line};
        std::array<char, 8192> answer{};
        Status status;
        isc_service_query(status, &handle_, nullptr, static_cast<unsigned short>(input.size()), input, Items.size(),
                          Items.data(), answer.size(), answer.data());
        status.check();
        return ParseReply(answer.data());
    }

    isc_svc_handle handle_ = 0;
};

/// A check that runs past the end of a cut file never detaches. The engine would then go on serving that file under
/// its name, even after another has taken its place.
void EndAbandonedAttachment(const QString& database, bool ignoredChecksums) {
    QByteArray parameters = AttachParameters();
    AppendNumber(parameters, isc_dpb_damaged, ignoredChecksums); // Only the same mode may join it.
    isc_db_handle attachment = 0;
    if (isc_attach_database(Status(), 0, QFile::encodeName(database), &attachment,
                            static_cast<short>(parameters.size()), parameters) != 0)
        return;
    isc_tr_handle transaction = 0;
    isc_start_transaction(Status(), &transaction, 1, &attachment, 0, nullptr);
    isc_dsql_execute_immediate(Status(), &attachment, &transaction, 0,
                               "DELETE FROM mon$attachments WHERE mon$attachment_id <> CURRENT_CONNECTION",
                               SQL_DIALECT_V6, nullptr);
    isc_rollback_transaction(Status(), &transaction);
    isc_detach_database(Status(), &attachment);

    // The engine ends it on a thread of its own.
    for (const QDeadlineTimer patience(std::chrono::seconds(5)); IsAttached(database) && !patience.hasExpired();)
        QThread::msleep(10);
}

void RunRepair(const QString& database, quint32 options, const Progress& output) {
    try {
        ServiceManager().run(Request(isc_action_svc_repair).file(isc_spb_dbname, database).options(options), output);
    } catch (const DatabaseError&) {
        if (IsAttached(database))
            EndAbandonedAttachment(database, options & isc_spb_rpr_ignore_checksum);
        throw;
    }
}

} // namespace

void ReadHeaderPage(const QString& database, const Progress& output) {
    ServiceManager().run(Request(isc_action_svc_db_stats).file(isc_spb_dbname, database).options(isc_spb_sts_hdr_pages),
                         output);
}

void ValidateDatabase(const QString& database, const Progress& output) {
    RunRepair(database, isc_spb_rpr_validate_db | isc_spb_rpr_full, output);
}

bool ValidatesWithoutErrors(const QString& database) {
    // "Summary of validation errors": the check got through the whole file and found errors or warnings, which it
    // counts apart. The client's headers have no name for it.
    constexpr long ValidationSummary = 335740952;
    // On a busy machine the engine now and then hands the summary over before it has added its counts. A summary
    // without them tells errors from warnings no more than no answer does, so the check is run again, and a file
    // that never shows its counts is not taken for sound.
    constexpr int Attempts = 3;
    static const QRegularExpression counts("Number of [^\n]*:\\s*\\d");
    static const QRegularExpression errors("Number of [^\n]* errors\\s*:\\s*[1-9]");
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        QString report;
        try {
            // Finds a blank or foreign page of data, of an index or of a blob as the full check does, in two thirds
            // of the time.
            RunRepair(database, isc_spb_rpr_validate_db, [&](const QString& line) { report += line + '\n'; });
            return !errors.match(report).hasMatch();
        } catch (const DatabaseError& error) {
            if (error.code() != ValidationSummary)
                return false;
            report += error.message();
        }
        if (counts.match(report).hasMatch())
            return !errors.match(report).hasMatch();
    }
    return false;
}

void MendDatabase(const QString& database, const Progress& output) {
    RunRepair(database, isc_spb_rpr_mend_db | isc_spb_rpr_full | isc_spb_rpr_ignore_checksum, output);
}

void WriteLogicalBackup(const QString& database, const QString& backup, const Progress& output) {
    // The service writes into the file it finds, keeping its rights; its own would follow the umask.
    CreatePrivateFile(backup);
    ServiceManager().run(
        Request(isc_action_svc_backup).file(isc_spb_dbname, database).file(isc_spb_bkp_file, backup).verbose(), output);
}

void RestoreLogicalBackup(const QString& backup, const QString& database, const Progress& output) {
    // Left to open a cut backup itself, the service would ask our terminal for the next volume and then report success.
    QFile input(backup);
    if (!input.open(QIODevice::ReadOnly))
        throw SystemFileError(backup, input.errorString());
    ServiceManager().run(Request(isc_action_svc_restore)
                             .file(isc_spb_bkp_file, "stdin")
                             .file(isc_spb_dbname, database)
                             .options(isc_spb_res_replace)
                             .verbose(),
                         output, &input);
}

} // namespace karvon::db

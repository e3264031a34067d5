/*
 * Carries out the commands on trips, from the first read to the finished change. The commands for
 * one trip differ in the function that prepares the trip, and RunEditor then shows it in the modal
 * editor. The commands for several trips first pass them all through ChangeableIds, so that either
 * the whole selection goes on or none of it. Work runs inside RunGuarded, with the result in a
 * local outside the lambda that means "nothing changed" until the work succeeds.
 */
#include "trips/ui/commands.h"

#include "foundation/vehicle_rules/vehicle_dates.h"
#include "trips/bulk_edit.h"
#include "trips/ui/editor_dialog.h"
#include "ui/guard.h"
#include "ui/prompts.h"
#include "ui/refusal.h"

namespace karvon {
namespace {

using Mode = TfmJizdyEdit::Mode;

/// Opens the editor on the trip that `prepare` gives, if any, and returns the id under which it was saved.
std::optional<int> RunEditor(QWidget* parent, db::Connection& db, Mode mode,
                             const std::function<std::optional<Trip>(db::Transaction&)>& prepare) {
    // Stays empty when the trip is gone, when the user cancels and when the work ends early.
    std::optional<int> id;
    RunGuarded(parent, lng::Dialogs("CantObtainData"), [&] {
        const std::optional<Trip> trip = db::Read(db, prepare);
        if (!trip)
            return;
        TfmJizdyEdit editor(parent, db, mode, *trip);
        // The id counts only after acceptance; before that, recordId() still gives the id of the
        // trip passed in.
        if (RunModal(editor))
            id = editor.recordId();
    });
    return id;
}

/// The ids of the trips; none, and the user is told, when one of them may not be touched.
std::vector<int> ChangeableIds(QWidget* parent, db::Connection& db, int vehicleId, const std::vector<TJizda>& trips) {
    const VehicleDates dates = db::Read(db, LoadVehicleDates, vehicleId);
    std::vector<int> ids;
    for (const TJizda& trip : trips) {
        // The first refusal drops the ids gathered so far: if the second of three trips is
        // refused, the third is not checked and none is returned.
        if (Refused(parent, CheckVehicleDateEdit(dates, trip.departure.date(), trip.arrival.date())))
            return {};
        ids.push_back(trip.id);
    }
    return ids;
}

void ShowCollisions(QWidget* parent, const QStringList& collisions) {
    // This has its own guard because the trips are already changed by now, and a failure here
    // concerns just the log file.
    RunGuarded(parent, lng::Dialogs("CantCreateFile"), [&] {
        const QString path = SaveCollisionLog(collisions);
        ShowInformation(parent, lng::Dialogs("dlgRBECollidingDriversLogSaved"));
        OpenFile(parent, path);
    });
}

} // namespace

std::optional<int> NewTrip(QWidget* parent, db::Connection& db, int vehicleId, int afterTripId) {
    return RunEditor(parent, db, Mode::New,
                     [&](db::Transaction& tx) { return ProposeTrip(tx, vehicleId, afterTripId); });
}

std::optional<int> PasteTrip(QWidget* parent, db::Connection& db, int vehicleId, int sourceId) {
    return RunEditor(parent, db, Mode::Copy, [&](db::Transaction& tx) {
        const std::optional<Trip> source = LoadTrip(tx, sourceId);
        // An empty source is passed on as it is, which makes RunEditor stop before it opens the
        // editor.
        return source ? CopyOfTrip(*source, vehicleId) : source;
    });
}

std::optional<int> ReturnTrip(QWidget* parent, db::Connection& db, int vehicleId, int sourceId) {
    return RunEditor(parent, db, Mode::ReturnTrip, [&](db::Transaction& tx) {
        const std::optional<Trip> source = LoadTrip(tx, sourceId);
        return source ? ReturnOfTrip(*source, vehicleId) : source;
    });
}

bool EditTrip(QWidget* parent, db::Connection& db, int id) {
    return RunEditor(parent, db, Mode::Edit, [&](db::Transaction& tx) { return LoadTrip(tx, id); }).has_value();
}

bool MultiEditTrips(QWidget* parent, db::Connection& db, int vehicleId, const std::vector<TJizda>& trips) {
    bool saved = false;
    RunGuarded(parent, lng::Dialogs("CantObtainData"), [&] {
        std::vector<int> ids = ChangeableIds(parent, db, vehicleId, trips);
        if (ids.empty())
            return;
        TfmJizdyEdit editor(parent, db, std::move(ids));
        saved = RunModal(editor);
        if (!editor.driverCollisions().isEmpty())
            ShowCollisions(parent, editor.driverCollisions());
    });
    return saved;
}

bool DeleteSelectedTrips(QWidget* parent, db::Connection& db, int vehicleId, const std::vector<TJizda>& trips) {
    bool deleted = false;
    RunGuarded(parent, lng::Dialogs("CantDelRecord"), [&] {
        const std::vector<int> ids = ChangeableIds(parent, db, vehicleId, trips);
        // The dates were checked first, so the user is not asked to confirm a deletion that would
        // then be refused.
        if (ids.empty() || !ConfirmDeletionOf(parent, ids.size()))
            return;
        db::Write(db, DeleteTrips, ids);
        // Set after the write returns, so a write that throws leaves the result false.
        deleted = true;
    });
    return deleted;
}

} // namespace karvon

#pragma once

#include "foundation/common/problem.h"
#include "foundation/lang/texts.h"
#include "trips/rates/rate_set.h"

#include <array>
#include <variant>

// A rate set as the texts of its editor.
namespace karvon {

struct RateField {
    const char* name; ///< Of its control.
    TextKey caption;
    double TSazbyNahrad::*value;
};

inline constexpr std::array RateFields{
    RateField{"ledAmortAuto", lng::Dialogs("dlgRatesAmortCar"), &TSazbyNahrad::carRate},
    RateField{"ledAmortMoto", lng::Dialogs("dlgRatesAmortMoto"), &TSazbyNahrad::singleTrackRate},
    RateField{"ledCenaBenzin", lng::Dialogs("dlgRatesFuelPetrol95"), &TSazbyNahrad::petrol95Price},
    RateField{"ledCenaBenzin98", lng::Dialogs("dlgRatesFuelPetrol98"), &TSazbyNahrad::petrol98Price},
    RateField{"ledCenaNafta", lng::Dialogs("dlgRatesFuelDiesel"), &TSazbyNahrad::dieselPrice},
    RateField{"ledCenaElektrina", lng::Dialogs("dlgRatesFuelElectric"), &TSazbyNahrad::electricityPrice},
};

struct RateForm {
    QDate validFrom;
    QString source;
    std::array<QString, RateFields.size()> values;
    /// From and to in hours, amount, and reduction per meal. An empty row is no band.
    std::vector<QStringList> bands;
};

/// Has at least three rows for bands.
RateForm RateFormOf(const TSazbyNahrad& rates);

std::variant<TSazbyNahrad, Problem> ReadRateForm(const RateForm& form, Jurisdiction country);

/// What makes a set unusable, naming the value or band: a rate beyond reason, or bands that are not valid or out of
/// order. The editor, rate files and imports all hold a set to it.
std::optional<Problem> CheckRates(const TSazbyNahrad& rates);

} // namespace karvon

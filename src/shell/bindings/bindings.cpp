/*
 * Runs the bind function of each feature in turn. BindTrips must stay ahead of BindValidation,
 * which looks up the logbook page that BindTrips adds.
 */
#include "shell/bindings/bindings.h"

namespace karvon {

void BindFeatures(TfmMain& window) {
    BindDashboard(window);
    BindSettings(window);
    BindUtilities(window);
    BindDatabase(window);
    BindSupport(window);
    BindRegisters(window);
    BindRefuelling(window);
    BindTrips(window);
    BindRates(window);
    BindFinances(window);
    BindMaintenance(window);
    BindReconstruction(window);
    BindValidation(window);
    BindStatistics(window);
    BindTax(window);
}

} // namespace karvon

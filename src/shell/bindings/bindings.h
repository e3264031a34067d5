#pragma once

namespace karvon {

class TfmMain;

/// Gives the main window the pages and commands of every feature.
void BindFeatures(TfmMain& window);

// One file of this folder each.
void BindDashboard(TfmMain& window);
void BindSettings(TfmMain& window);
void BindUtilities(TfmMain& window);
void BindDatabase(TfmMain& window);
void BindSupport(TfmMain& window);
void BindRegisters(TfmMain& window);
void BindRefuelling(TfmMain& window);
void BindTrips(TfmMain& window);
void BindRates(TfmMain& window);
void BindFinances(TfmMain& window);
void BindMaintenance(TfmMain& window);
void BindReconstruction(TfmMain& window);
void BindValidation(TfmMain& window);
void BindStatistics(TfmMain& window);
void BindTax(TfmMain& window);

} // namespace karvon

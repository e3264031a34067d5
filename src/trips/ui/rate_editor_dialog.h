#pragma once

#include "trips/rates/rate_form.h"
#include "trips/rates/rate_update.h"
#include "ui/dialog.h"

#include <memory>

class QComboBox;
class QLabel;
class QTableWidget;

namespace karvon {

class DateField;
class TextField;
struct SavedRates;

/// Shows, edits, imports and updates the travel-allowance rates of a rate directory.
class TfmSazbyEdit : public Dialog {
public:
    TfmSazbyEdit(QWidget* parent, const QString& directory);

private:
    QWidget* makePeriodGroup();
    QWidget* makeRatesGroup();
    QWidget* makeBandsGroup();
    QWidget* makeOnlineGroup();
    void addButtons();

    Jurisdiction country() const;
    void selectCountry(Jurisdiction country);
    void loadPeriods(QDate wanted = {});
    void showRates();
    RateForm readForm() const;

    void btUlozitClick();
    void btImportJSONClick();
    void btStahnoutAktualizaciClick();
    void finishImport(const SavedRates& saved);

    void checkOnline(bool quiet);
    void showUpdate(const RatesUpdate& update);

    QString directory_;
    std::vector<QDate> periods_;
    QDate shownValidFrom_;
    RatesUpdate update_;
    /// Owns the running check, so that a new one, or the end of the dialog, drops its answer.
    std::unique_ptr<QObject> onlineCheck_;

    QComboBox* country_;
    QComboBox* period_;
    DateField* validFrom_;
    TextField* source_;
    std::array<TextField*, RateFields.size()> values_;
    QTableWidget* bands_;
    QLabel* status_;
    QPushButton* download_;
};

} // namespace karvon

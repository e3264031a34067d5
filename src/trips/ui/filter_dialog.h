#pragma once

#include "trips/logbook_filter.h"
#include "trips/routing/known_places.h"
#include "ui/dialog.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;

namespace karvon {

class DateRangeField;
class PickerField;

/// The filter of the logbook.
class TfmFiltrJizdy : public Dialog {
public:
    /// Starts with the texts and the trip type in force. The dates offer the period, or today; the driver and the
    /// customer have to be picked anew.
    TfmFiltrJizdy(QWidget* parent, db::Connection& db, const KnownPlaces& places, const TJizdyFiltrParams& filter,
                  Period period);

    TJizdyFiltrParams filter() const;

private:
    struct TextRow {
        TextCriterion TJizdyFiltrParams::*criterion;
        QLineEdit* text;
        QCheckBox* partial;
    };

    void addMonthPresets();
    void addPlace(const QString& name, const QString& caption, const QStringList& places,
                  TextCriterion TJizdyFiltrParams::*criterion);
    void addText(QWidget* field, QLineEdit* text, const QString& caption, TextCriterion TJizdyFiltrParams::*criterion);

    QFormLayout* form_;
    DateRangeField* dates_;
    QComboBox* type_;
    PickerField* driver_;
    PickerField* customer_;
    std::vector<TextRow> texts_;
};

} // namespace karvon

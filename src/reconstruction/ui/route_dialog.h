#pragma once

#include "foundation/lang/texts.h"
#include "reconstruction/route_template.h"
#include "reconstruction/ui/distance_field.h"
#include "ui/dialog.h"

#include <array>

class QCheckBox;

namespace karvon {

/// In the order of a template's `AllowedDays`.
inline constexpr std::array WeekdayNames{
    lng::Other("Monday"), lng::Other("Tuesday"),  lng::Other("Wednesday"), lng::Other("Thursday"),
    lng::Other("Friday"), lng::Other("Saturday"), lng::Other("Sunday"),
};

/// Edits one route template.
class RouteDialog : public Dialog {
public:
    RouteDialog(QWidget* parent, const QString& title, const TReconRouteTemplate& route, RouteDistances& distances);

    /// Nothing while the origin or the destination is empty.
    std::optional<TReconRouteTemplate> route() const;

private:
    QLayout* makeDays();
    void roundTripClick(bool roundTrip);
    void endWhereItStarts();

    const TReconRouteTemplate original_;
    TextField* from_;
    TextField* to_;
    TextField* via_;
    DistanceField* distance_;
    QCheckBox* roundTrip_;
    TextField* purpose_;
    std::array<QCheckBox*, WeekdayNames.size()> days_{};
    QString lastDestination_; ///< Comes back when the round trip is switched on again.
};

} // namespace karvon

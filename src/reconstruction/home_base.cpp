/*
 * Stores one home base per vehicle in the settings and tells a real place from the default text.
 */
#include "reconstruction/home_base.h"

#include "foundation/common/settings/setting.h"
#include "foundation/lang/texts.h"

namespace karvon {
namespace {

constexpr char Section[] = "RekonstrukceJizd";

// Vehicle 7 gets "Sidlo_7". Places already saved are found by this exact key.
QString KeyOf(int vehicleId) {
    return "Sidlo_" + QString::number(vehicleId);
}

} // namespace

QString DefaultHomeBase() {
    return lng::Dialogs("dlgReconDefaultHomeBase");
}

QString SavedHomeBase(int vehicleId) {
    return ReadSetting<QString>(Section, KeyOf(vehicleId)).value_or(QString()).trimmed();
}

void SaveHomeBase(int vehicleId, const QString& place) {
    WriteSetting(Section, KeyOf(vehicleId), place);
}

// Ignores case and outer spaces, so a retyped default still does not count as real.
bool IsRealHomeBase(const QString& place) {
    return !place.trimmed().isEmpty() && place.trimmed().compare(DefaultHomeBase(), Qt::CaseInsensitive) != 0;
}

} // namespace karvon

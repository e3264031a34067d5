/*
 * Points the program at a temporary folder and opens the settings there before the consumption
 * unit is loaded; an environment variable can replace English with another language for a run.
 */
#include "support/app_test.h"

#include "foundation/common/clock.h"
#include "foundation/common/formats.h"
#include "foundation/common/language.h"
#include "foundation/common/paths.h"
#include "foundation/common/settings/setting.h"
#include "foundation/common/units.h"

namespace karvon::test {

AppTest::AppTest() {
    SetDataDir(folder_.path());
    OpenSettings(path("karvon.ini"));
    SetCurrentLanguage(qEnvironmentVariable("KARVON_SHOT_LANGUAGE", "english"));
    SetFormatLocale(QLocale(QLocale::Czech));
    LoadConsumptionUnit();
    FixClock(WallTime({2026, 6, 15}, {12, 0}));
}

} // namespace karvon::test
